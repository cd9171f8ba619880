#pragma once
// Files of the asset pack that arrive while the game runs: a browser page fetches its pictures and
// its music in packs as the screens need them. Without a fetcher every file is there from the start.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace ve {

/// Which files are still to come and how to ask for them. Main thread only.
class FileDelivery {
public:
    /// Fetches the files holding these names (bare names or paths in the pack), then calls done on
    /// the main thread. A fetch that fails does not call done: the fetcher says so to the player.
    using Fetcher = std::function<void(const std::vector<std::string>& names, std::function<void()> done)>;

    static FileDelivery& getInstance();

    /// Installs the fetcher and the files still to come, as paths in the pack ("image/ninja/Run_001.png").
    void setFetcher(Fetcher fetcher, const std::vector<std::string>& comingPaths);
    /// Whether a file, by its path in the pack or its bare name, is still to come.
    bool isComing(const std::string& name) const;
    /// The names of these that are there now, in their order.
    std::vector<std::string> present(const std::vector<std::string>& names) const;
    /// Calls ready once none of these files is still to come: at once when none is, else when the
    /// fetcher has brought them (and the file lookup has forgotten it did not find them).
    void whenPresent(const std::vector<std::string>& names, std::function<void()> ready);
    /// Back to a new process's state: no fetcher, nothing to come.
    void reset();

private:
    FileDelivery() = default;
    void arrived(const std::vector<std::string>& names);

    Fetcher fetcher_;
    /// Paths and bare names of the files still to come.
    std::unordered_set<std::string> coming_;
};

}  // namespace ve
