/*
 * Works on reports by name: sorting by name puts them in order of age, which decides what is
 * pruned and which crash counts as newest. Whether the player was told is kept on disk, as a
 * marker file inside the report's folder, so it outlasts the run.
 */
#include "util/ReportFolders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace reports {
namespace {

constexpr const char* TOLD_FILE = "told";

}  // namespace

std::vector<std::string> listOldestFirst(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    // Directory iteration comes in no set order, so "oldest first" rests on this sort and on
    // fixed-width time stamps.
    std::sort(names.begin(), names.end());
    return names;
}

std::uintmax_t bytesOf(const std::string& path) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        const std::uintmax_t size = fs::file_size(path, error);
        return error ? 0 : size;
    }
    std::uintmax_t total = 0;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) total += it->file_size(sizeError);
    }
    return total;
}

void removeOldest(const std::string& folder, const std::string& prefix, size_t keep, std::uintmax_t bytes) {
    const std::vector<std::string> names = listOldestFirst(folder, prefix);
    std::vector<std::uintmax_t> sizes;
    std::uintmax_t total = 0;
    for (const std::string& name : names) {
        sizes.push_back(bytesOf(folder + "/" + name));
        total += sizes.back();
    }
    // With 7 names and keep 5, the entries at i = 0 and 1 go by count; from i = 2 on, only a total
    // above bytes removes more, even the newest.
    for (size_t i = 0; i < names.size() && (names.size() - i > keep || total > bytes); ++i) {
        std::error_code error;
        fs::remove_all(folder + "/" + names[i], error);
        total -= sizes[i];
    }
}

std::string untoldCrashReport(const std::string& dataFolder) {
    const std::vector<std::string> crashes = listOldestFirst(dataFolder, CRASH_PREFIX);
    if (crashes.empty()) return "";
    // Only the newest crash is considered; an older untold one stays unreported.
    std::string folder = dataFolder + crashes.back();
    std::error_code error;
    if (!fs::is_directory(folder, error) || fs::exists(folder + "/" + TOLD_FILE, error)) return "";
    return folder;
}

void markTold(const std::string& reportFolder) {
    // Only the file's existence is checked later, not its text.
    std::ofstream(reportFolder + "/" + TOLD_FILE) << "the player was told\n";
}

}  // namespace reports
