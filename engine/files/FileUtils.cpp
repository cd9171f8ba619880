// File lookup over search roots and ordered sub-folders, file reading and the player's data folder.
#include "engine/files/FileUtils.h"
#include "engine/base/ResetRegistry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/base/AppName.h"
#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"

#ifndef VE_BUILD_ASSET_DIR
#define VE_BUILD_ASSET_DIR ""
#endif

namespace fs = std::filesystem;

namespace ve {
namespace {

// The error_code overload turns a failure, such as a folder that may not be entered, into false
// instead of an exception.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Stops at one character so that "/" stays the root; "/a//" becomes "/a". Roots cleaned this way
// can be compared as plain strings.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

/// A relative asset name may hold sub-folders but never "..", an empty name or a NUL byte.
bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(name)) {
        // Whole path parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
        if (part == "..") return false;
    }
    return true;
}

std::string executableFolder() {
    std::error_code error;
    // On Linux this link names the running program. Where it cannot be read the result is "", and
    // searchPathsFor then leaves out the roots next to the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// True for a folder inside the tree the build pack buildAssets was generated in (its parent folder).
bool isInsideBuildTree(const std::string& folder, const std::string& buildAssets) {
    const std::string buildTree = fs::path(buildAssets).parent_path().string();
    if (buildTree.empty() || folder.empty()) return false;
    // The added slash keeps siblings out: with buildAssets "/b/out/assets" the tree is "/b/out",
    // so "/b/out/bin" is inside but "/b/out2" is not.
    return folder == buildTree || folder.rfind(buildTree + "/", 0) == 0;
}

std::string defaultDataFolder() {
    std::string xdg = envOrEmpty("XDG_DATA_HOME");
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (!xdg.empty() && xdg.front() == '/') return withoutTrailingSlashes(xdg) + "/" + getAppName();
    std::string home = envOrEmpty("HOME");
    // With neither variable usable, the data folder ends up under /tmp/.local/share.
    if (home.empty()) home = "/tmp";
    return withoutTrailingSlashes(home) + "/.local/share/" + getAppName();
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    // Registered once, on the first call, after the instance exists. The second callback describes
    // the lookup's state as text: the roots, then the sub-folders.
    static const ResetRegistration reset(
        "engine: file lookup", RESET_SERVICES, [] { instance.resetToDefaults(); },
        [] {
            std::string paths;
            for (const std::string& path : instance.getSearchPaths()) paths += path + ";";
            for (const std::string& folder : instance.getSearchResolutionsOrder()) paths += folder + ",";
            return paths;
        });
    return instance;
}

FileUtils::FileUtils() : roots_(defaultSearchPaths()) {}

std::vector<std::string> FileUtils::defaultSearchPaths() {
    return searchPathsFor(executableFolder(), envOrEmpty(appEnvironmentVariable("ASSETS").c_str()), VE_BUILD_ASSET_DIR);
}

std::vector<std::string> FileUtils::searchPathsFor(const std::string& exeFolder, const std::string& envAssets,
                                                   const std::string& buildAssets) {
    // The order here is the search priority, so the folder from the environment wins over the
    // packs found by location.
    std::vector<std::string> candidates{envAssets};
    if (!exeFolder.empty()) {
        candidates.push_back(exeFolder + "/assets");
        // For a program in /usr/bin this gives /usr/share/<app name>.
        candidates.push_back((fs::path(exeFolder).parent_path() / "share" / getAppName()).string());
        // A game installed as Debian lays games out: /usr/games/<name>, /usr/share/games/<name>.
        candidates.push_back((fs::path(exeFolder).parent_path() / "share" / "games" / getAppName()).string());
    }
    // The build tree's pack serves the programs built there; a copy of the game taken elsewhere
    // must bring its own pack rather than lean on a build tree it may not find on another machine.
    if (isInsideBuildTree(exeFolder, buildAssets)) candidates.push_back(buildAssets);

    std::vector<std::string> roots;
    for (auto& candidate : candidates) {
        if (candidate.empty()) continue;
        std::string root = withoutTrailingSlashes(candidate);
        bool seen = false;
        // A repeated root keeps its first, higher-priority place; a second copy would only repeat
        // the same failed lookups.
        for (const auto& existing : roots) seen = seen || existing == root;
        if (!seen) roots.push_back(root);
    }
    return roots;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& roots) {
    roots_.clear();
    for (const auto& root : roots) {
        if (!root.empty()) roots_.push_back(withoutTrailingSlashes(root));
    }
    // Cached paths were found under the old roots and could now name the wrong file.
    clearCache();
}

void FileUtils::addSearchPath(const std::string& root, bool front) {
    if (root.empty()) return;
    std::string clean = withoutTrailingSlashes(root);
    if (front) {
        roots_.insert(roots_.begin(), clean);
    } else {
        roots_.push_back(clean);
    }
    clearCache();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& subFolders) {
    subFolders_.clear();
    for (const auto& folder : subFolders) {
        // A refused sub-folder is skipped without a message, and the others keep their order.
        if (isSafeRelativeName(folder)) subFolders_.push_back(withoutTrailingSlashes(folder));
    }
    clearCache();
}

// Matters most with trusted listings: a file that came after its folder was listed stays unfound
// until the listings are dropped here.
void FileUtils::purgeCachedEntries() { clearCache(); }

void FileUtils::setListingsTrusted(bool trusted) {
    listingsTrusted_ = trusted;
    clearCache();
}

void FileUtils::resetToDefaults() {
    // Worked out again rather than restored from a copy, so a changed environment variable takes
    // effect.
    roots_ = defaultSearchPaths();
    subFolders_.clear();
    listingsTrusted_ = false;
    writablePath_.clear();
    // Forgetting the created folder makes the next getWritablePath check the disk again, even if
    // the path is the same.
    createdFolder_.clear();
    clearCache();
}

// Takes cacheMutex_ itself, and std::mutex is not recursive, so a caller must not hold it.
// Dropping refusedLists_ also means that an oversized property list is reported again after a
// purge.
void FileUtils::clearCache() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    cache_.clear();
    listings_.clear();
    refusedLists_.clear();
}

std::vector<fs::path> FileUtils::candidates(const std::string& name) const {
    std::vector<fs::path> paths;
    for (const auto& root : roots_) {
        // Root order outranks sub-folder order. With roots A, B and sub-folders x, y, the name n
        // is tried as A/x/n, A/y/n, A/n, B/x/n, B/y/n, B/n.
        for (const auto& folder : subFolders_) paths.push_back(fs::path(root) / folder / name);
        paths.push_back(fs::path(root) / name);
    }
    return paths;
}

// Looks in the listing of the folder that directly holds the file: for "a/b.png" under root R that
// is the listing of R/a. The lock is held while the folder is read, so two threads never list it
// at the same time.
bool FileUtils::listed(const fs::path& path) const {
    const std::string folder = path.parent_path().string();
    std::lock_guard<std::mutex> lock(cacheMutex_);
    auto listing = listings_.find(folder);
    if (listing == listings_.end()) {
        std::unordered_set<std::string> names;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            names.insert(it->path().filename().string());
        }
        // A folder that is missing or cannot be opened is stored with an empty listing, so it is
        // not tried again until the cache is cleared.
        listing = listings_.emplace(folder, std::move(names)).first;
    }
    return listing->second.count(path.filename().string()) > 0;
}

std::string FileUtils::searchRoots(const std::string& name) const {
    for (const fs::path& path : candidates(name)) {
        // Trusted listings stand for the folder: one read each instead of a call per candidate.
        if (listingsTrusted_ && !listed(path)) continue;
        // Checked even after a listing match, because listings hold the names of folders as well
        // as files.
        if (isRegularFile(path)) return path.string();
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // An absolute path bypasses the roots, the name check and the cache; it only has to be an
    // existing regular file.
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    if (!isSafeRelativeName(name)) {
        engineLog("FileUtils: refusing the file name \"%s\"", name.c_str());
        return "";
    }
    {
        // The lock ends with this block. searchRoots may call listed, which takes the same mutex,
        // so holding it across the search would deadlock. Two threads may therefore search for one
        // name at once, and each stores what it found.
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto hit = cache_.find(name);
        if (hit != cache_.end()) return hit->second;
    }
    std::string found = searchRoots(name);
    // Only hits are kept, so a file that appears later is still found.
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        cache_[name] = found;
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    // A missing file, an unreadable one and an empty one look the same to the caller.
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> bytes = getDataFromFile(name);
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> FileUtils::propertyListText(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        engineLog("FileUtils: property list \"%s\" not found", name.c_str());
        return std::nullopt;
    }
    std::error_code error;
    // The size is asked before any byte is read, so an oversized file never reaches memory. If the
    // size cannot be found out, the file is read all the same.
    const std::uintmax_t size = fs::file_size(path, error);
    // The limit is 8 << 20, or 8388608 bytes; a file of exactly that size is still read.
    if (!error && size > MAX_PROPERTY_LIST_BYTES) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        // insert reports true only for a path not yet in the set, which limits the message to one
        // per file until the cache is cleared.
        if (refusedLists_.insert(path).second) {
            std::fprintf(stderr,
                         "%s: the property list %s is %ju bytes, more than the %ju MiB one may have; it is not read\n",
                         getAppName().c_str(), path.c_str(), size, MAX_PROPERTY_LIST_BYTES >> 20);
        }
        return std::nullopt;
    }
    return getStringFromFile(path);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    const std::optional<std::string> text = propertyListText(name);
    return text ? parsePropertyListDictionary(*text) : ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    const std::optional<std::string> text = propertyListText(name);
    if (!text) return {};
    Value root = parsePropertyList(*text);
    // A list whose root is a dictionary, for example, gives an empty vector and a log line.
    if (root.getType() != Value::Type::VECTOR) {
        engineLog("FileUtils: property list \"%s\" holds no array", name.c_str());
        return {};
    }
    return root.asValueVector();
}

std::string FileUtils::getWritablePath() const {
    std::string folder = writablePath_.empty() ? defaultDataFolder() : writablePath_;
    // createdFolder_ remembers the last folder made, so repeated calls cost no file-system work,
    // while a change through setWritablePath is noticed here by itself.
    if (createdFolder_ != folder) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error || !isDirectory(folder)) {
            // A failure is not remembered, so the next call tries again. The path is returned
            // either way, and the caller meets the failure when it opens a file there.
            engineLog("FileUtils: cannot create the data folder %s (%s)", folder.c_str(), error.message().c_str());
        } else {
            createdFolder_ = folder;
        }
    }
    return folder + "/";
}

void FileUtils::setWritablePath(const std::string& folder) {
    // Nothing is created yet; that waits for getWritablePath.
    writablePath_ = folder.empty() ? "" : withoutTrailingSlashes(folder);
}

}  // namespace ve
