#pragma once
// Finding asset files by bare name, and reading them.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Value.h"

namespace ve {

/// Resolves a file name against search roots × ordered sub-folders: for each root, each sub-folder
/// in order, then the root itself. Hits are cached; a missing file gives "" (never a crash).
class FileUtils {
public:
    /// The largest property list read (sprite sheets, particle and body files are property lists):
    /// a bigger one is refused with a message on stderr, once per file, so a hostile file cannot
    /// take hundreds of megabytes to read.
    static constexpr std::uintmax_t MAX_PROPERTY_LIST_BYTES = std::uintmax_t{8} << 20;

    static FileUtils& getInstance();

    /// The roots to search (the app's asset folder by default: NAME_ASSETS (see AppName.h), then
    /// "assets" next to the executable, then, for a program inside the build tree, the build
    /// tree's asset folder).
    void setSearchPaths(const std::vector<std::string>& roots);
    void addSearchPath(const std::string& root, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return roots_; }
    /// The sub-folders tried under every root, in order.
    void setSearchResolutionsOrder(const std::vector<std::string>& subFolders);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return subFolders_; }

    /// The full path of a file, or "" when it is nowhere. An existing absolute path is returned as is;
    /// a relative name with a ".." part is refused, so a name never leads out of the search roots.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    /// The file's bytes; empty when missing.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    /// A property list's root dictionary or array; empty when missing, malformed or larger than
    /// MAX_PROPERTY_LIST_BYTES.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;

    /// The folder for the player's data ($XDG_DATA_HOME/<app name>, else ~/.local/share/<app name>,
    /// unless set), created on first use; ends with '/'.
    std::string getWritablePath() const;
    /// Uses this folder for the player's data (--data-dir); "" goes back to the default.
    void setWritablePath(const std::string& folder);
    void purgeCachedEntries();
    /// For roots whose files do not change while the program runs (a browser page's preloaded pack,
    /// whose file system answers each call slowly): each folder is listed once and a name is looked
    /// up in the listings, not with a file-system call per candidate folder. A file added later is
    /// then found only after purgeCachedEntries(). Off by default.
    void setListingsTrusted(bool trusted);
    /// Back to the state of a new process: default roots, no sub-folders, the default data folder,
    /// nothing cached.
    void resetToDefaults();
    /// The default roots as found now (environment, next to the executable, build tree).
    static std::vector<std::string> defaultSearchPaths();
    /// The default roots for an executable in exeFolder: envAssets, exeFolder/assets, the
    /// installed pack exeFolder/../share/<app name> or exeFolder/../share/games/<app name>, and
    /// buildAssets only for a program inside the
    /// build tree that holds it (an installed copy never reads the build tree). Empty ones drop.
    static std::vector<std::string> searchPathsFor(const std::string& exeFolder, const std::string& envAssets,
                                                   const std::string& buildAssets);

private:
    FileUtils();
    std::vector<std::string> roots_;
    std::vector<std::string> subFolders_;
    void clearCache();
    std::string searchRoots(const std::string& name) const;
    /// The text of the property list name; nothing when it is missing (said in the log) or too
    /// large (said on stderr once).
    std::optional<std::string> propertyListText(const std::string& name) const;
    /// Where name may be, in search order.
    std::vector<std::filesystem::path> candidates(const std::string& name) const;
    /// Whether the listing of the path's folder names it (read once, kept until the cache is cleared).
    bool listed(const std::filesystem::path& path) const;

    // The loader and audio threads may look names up too.
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> cache_;
    /// The property lists refused for their size, each said once.
    mutable std::unordered_set<std::string> refusedLists_;
    bool listingsTrusted_ = false;
    /// Folder → the names in it (when trusted).
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> listings_;
    std::string writablePath_;
    mutable std::string createdFolder_;
};

}  // namespace ve
