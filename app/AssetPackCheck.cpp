/*
 * Checks a list of pack files against the engine's file lookup and decides whether the game can
 * start. run() passes the game's own list to check(), which sorts the misses into sounds and
 * everything else, and report() picks its message and its verdict from those two lists. The lookup
 * goes through the shared FileUtils, so search paths and sub-folder order must be set before run()
 * is called.
 */
#include "app/AssetPackCheck.h"

#include "data/AssetPackFiles.h"
#include "engine/files/FileDelivery.h"
#include "engine/files/FileUtils.h"

namespace {

bool isSound(const std::string& path) { return path.rfind("sound/", 0) == 0; }

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back;
// "a/b/c.png" gives "c.png".
std::string bareName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Found as the game asks for it: by bare name through the sub-folders, or by its path in the pack;
// or on its way (a browser page fetches pictures as the screens need them).
bool isFound(const ve::FileUtils& files, const std::string& path) {
    return ve::FileDelivery::getInstance().isComing(path) || !files.fullPathForFilename(path).empty() ||
           !files.fullPathForFilename(bareName(path)).empty();
}

std::string firstNames(const std::vector<std::string>& paths) {
    std::string names;
    for (std::size_t i = 0; i < paths.size() && i < AssetPackCheck::NAMES_SHOWN; ++i) {
        names += (i ? ", " : "") + paths[i];
    }
    // Five missing names are listed in full; a sixth turns into the dots.
    if (paths.size() > AssetPackCheck::NAMES_SHOWN) names += ", ...";
    return names;
}

std::string joined(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
    return text.empty() ? "(no folder)" : text;
}

}  // namespace

AssetPackReport AssetPackCheck::check(const std::vector<std::string>& packFiles) {
    const ve::FileUtils& files = ve::FileUtils::getInstance();
    AssetPackReport found;
    found.expected = packFiles.size();
    found.searched = files.getSearchPaths();
    for (const std::string& path : packFiles) {
        if (isFound(files, path)) continue;
        (isSound(path) ? found.missingSounds : found.missing).push_back(path);
    }
    return found;
}

bool AssetPackCheck::report(const AssetPackReport& found, std::FILE* out) {
    const std::size_t missing = found.missing.size() + found.missingSounds.size();
    if (missing == 0) return true;
    if (found.missing.empty()) {
        std::fprintf(out, "velmora: %zu sound files are missing from the asset pack (%s); playing without them\n",
                     missing, firstNames(found.missingSounds).c_str());
        return true;
    }
    // Sounds go last, so the names that stop the game are shown first: with 3 pictures and 10
    // sounds missing, the message counts 13 and names the 3 pictures and 2 sounds.
    std::vector<std::string> all = found.missing;
    all.insert(all.end(), found.missingSounds.begin(), found.missingSounds.end());
    // An empty pack list cannot get here as "all missing", since zero misses returned above.
    if (missing == found.expected) {
        std::fprintf(out, "velmora: no asset pack found: all %zu of its files are missing (%s)\n", missing,
                     firstNames(all).c_str());
    } else {
        std::fprintf(out, "velmora: the asset pack is incomplete: %zu of its %zu files are missing (%s)\n", missing,
                     found.expected, firstNames(all).c_str());
    }
    std::fprintf(out, "velmora: looked in %s; give the pack's folder with --assets DIR or VELMORA_ASSETS\n",
                 joined(found.searched).c_str());
    return false;
}

bool AssetPackCheck::run() { return report(check(assetPackFiles()), stderr); }
