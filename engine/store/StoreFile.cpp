/*
 * Tells whether a store path can be written and moves an unreadable store, with its companion
 * files, to a new name in the same folder. The journal calls bracket an open: holdJournal comes
 * first, its result goes to setStoreAside if the store proves damaged, and releaseJournal ends the
 * sequence. File system errors come back as return values, not exceptions.
 */
#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace ve {

namespace fs = std::filesystem;

namespace {

/// The files a store may have beside it; each moves with it so the copy opens as it was.
constexpr const char* COMPANION_SUFFIXES[] = {"-journal", "-wal", "-shm"};

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

/// "folder/userdata-damaged-<stamp>.sqlite", with "-2", "-3"... when that name is taken.
std::string freeAsideName(const fs::path& path) {
    const std::string base = (path.parent_path() / path.stem()).string() + "-damaged-" + timeStamp();
    const std::string extension = path.extension().string();
    std::string candidate = base + extension;
    std::error_code ignored;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ignored)) && n < 1000; ++n) {
        candidate = base + "-" + std::to_string(n) + extension;
    }
    return candidate;
}

}  // namespace

bool isNotAFile(const std::string& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    // A missing path gives false, so a new store can still be made there; links are followed to
    // their target.
    return fs::exists(status) && !fs::is_regular_file(status);
}

bool isReadOnlyPlace(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    // As this process is allowed now (effective rights), not as its user would be.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) return true;
    // The folder was tested first because SQLite creates its journal there. A missing file is not
    // read-only.
    return access(path.c_str(), F_OK) == 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

std::string holdJournal(const std::string& path) {
    const std::string journal = path + COMPANION_SUFFIXES[0];
    const std::string held = path + ".held-journal";
    std::error_code failure;
    // A link left by an earlier run would make create_hard_link fail.
    fs::remove(held, failure);
    if (!fs::is_regular_file(journal, failure)) return "";
    fs::create_hard_link(journal, held, failure);
    return failure ? "" : held;
}

void releaseJournal(const std::string& held) {
    std::error_code ignored;
    if (!held.empty()) fs::remove(held, ignored);
}

std::string setStoreAside(const std::string& path, const std::string& heldJournal, std::string& error) {
    const std::string aside = freeAsideName(path);
    std::error_code failure;
    fs::rename(path, aside, failure);
    if (failure) {
        error = failure.message();
        return "";
    }
    // The store itself has moved by now; a companion that cannot follow does not undo that.
    for (const char* suffix : COMPANION_SUFFIXES) {
        std::error_code ignored;
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    std::error_code ignored;
    // The held link fills in only when no journal came along in the loop. Once renamed,
    // releaseJournal finds nothing to remove.
    if (!heldJournal.empty() && !fs::exists(aside + COMPANION_SUFFIXES[0], ignored)) {
        fs::rename(heldJournal, aside + COMPANION_SUFFIXES[0], ignored);
    }
    return aside;
}

}  // namespace ve
