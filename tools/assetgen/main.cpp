// assetgen: draws and synthesises the whole asset pack.
//   assetgen --out DIR [--only SUBSTRING] [--icons DIR]
//   (--only writes just the matching files, for art work; --icons also writes the desktop's icons)
//   assetgen --list FILE                     (writes the pack's paths as C string literals, one a
//                                            line, for the game's start-up check; no pack)
// The output is the same bytes on every run: no clock, no unseeded randomness.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Manifest.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

struct Options {
    std::string out;
    std::string only;
    std::string icons;
    std::string list;
};

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            o.out = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            o.only = argv[++i];
        else if (a == "--icons" && i + 1 < argc)
            o.icons = argv[++i];
        else if (a == "--list" && i + 1 < argc)
            o.list = argv[++i];
        else
            return false;
    }
    return o.out.empty() != o.list.empty();
}

bool checkUnique(const Manifest& m) {
    std::set<std::string> seen;
    bool ok = true;
    for (const auto& f : m) {
        if (!seen.insert(f.name).second) {
            std::fprintf(stderr, "assetgen: %s is listed twice\n", f.name.c_str());
            ok = false;
        }
    }
    return ok;
}

/// Writes every file on a few threads; each file is independent of the others.
bool writeAll(const Manifest& m, const Options& o) {
    for (const auto& f : m) fs::create_directories(fs::path(o.out) / f.folder);
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < m.size(); i = next++) {
            const auto& f = m[i];
            if (!o.only.empty() && f.relativePath().find(o.only) == std::string::npos) continue;
            if (!writeAsset(f, (fs::path(o.out) / f.relativePath()).string())) ok = false;
        }
    };
    const unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    return ok;
}

bool writeManifestList(const Manifest& m, const std::string& out) {
    std::ofstream list(fs::path(out) / "manifest.txt", std::ios::binary);
    for (const auto& f : m) list << f.relativePath() << "\n";
    return static_cast<bool>(list);
}

// Pack paths are plain folder and file names (letters, digits, '_', '-', '.', '/'), so they need
// no escaping inside quotes.
bool writeLiteralList(const Manifest& m, const std::string& path) {
    std::ofstream list(path, std::ios::binary);
    for (const auto& f : m) list << '"' << f.relativePath() << "\",\n";
    return static_cast<bool>(list);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: assetgen --out DIR [--only SUBSTRING] [--icons DIR] | --list FILE\n");
        return 2;
    }
    const Manifest m = buildManifest();
    if (!checkUnique(m)) return 1;
    if (!o.list.empty()) {
        if (writeLiteralList(m, o.list)) return 0;
        std::fprintf(stderr, "assetgen: cannot write %s\n", o.list.c_str());
        return 1;
    }
    if (!writeAll(m, o)) return 1;
    if (!writeManifestList(m, o.out)) {
        std::fprintf(stderr, "assetgen: cannot write the manifest list\n");
        return 1;
    }
    if (!o.icons.empty() && !writeHicolorIcons(o.icons)) return 1;
    return 0;
}
