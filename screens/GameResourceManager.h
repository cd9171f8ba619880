#pragma once
#include <map>
#include <string>
#include <vector>

class ResourceLoadingDelegate;
namespace ve {
class Texture2D;
}

/// Preloads pictures into the texture cache, at most four at a time, reporting progress to one
/// delegate; remembers for the whole run which files it has loaded.
class GameResourceManager {
public:
    static GameResourceManager* getInstance();
    /// A fresh manager (tests); the game uses getInstance().
    GameResourceManager();
    virtual ~GameResourceManager() = default;

    virtual ResourceLoadingDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(ResourceLoadingDelegate* delegate) { delegate_ = delegate; }
    /// Stops telling delegate if it is the one told (a screen going away); any other stays.
    void forgetDelegate(const ResourceLoadingDelegate* delegate) {
        if (getDelegate() == delegate) setDelegate(nullptr);
    }
    /// Loads exactly these files (shuffled with rand()).
    void loadEnemyListConcurrently(const std::vector<std::string>& files);
    /// Loads the pictures of these enemy kinds that are not loaded yet.
    void loadEnemyListConcurrently(const std::vector<int>& kinds);
    /// As the kinds list, and also every picture of the game scene and what follows a level that the
    /// texture cache does not hold yet: nothing is then decoded once the level has started.
    void loadLevelListConcurrently(const std::vector<int>& kinds);
    /// The completion of the request at position.
    void imageLoadedConcurrently(ve::Texture2D* texture, int position);
    /// Whether the register counts the file as loaded.
    bool isLoaded(const std::string& file) const;
    const std::vector<std::string>& getCurrentList() const { return list_; }

private:
    void request(int position);
    /// The pictures of these kinds, less (about half of) those already loaded.
    std::vector<std::string> enemyNamesToLoad(const std::vector<int>& kinds) const;
    /// Starts names, or reports the finish at once when there are none.
    void loadNamesOrFinish(const std::vector<std::string>& names);
    ResourceLoadingDelegate* delegate_ = nullptr;
    std::vector<std::string> list_;
    int total_ = 0, doneCount_ = 0;
    std::vector<bool> done_, requested_;
    std::map<std::string, bool> loaded_;
    /// Bumped with every new list, so a late answer for an earlier list is ignored.
    unsigned generation_ = 0;
};
