#pragma once
// Whether saving works, for the whole process: every connection to the store file reports its
// writes here, so a full disk is told once (not once per connection), and so is its end.
#include <mutex>
#include <string>
#include <vector>

namespace ve {

/// A change in whether writes reach the store file.
struct StoreWriteChange {
    bool failing = false;  ///< true: writes fail from now on; false: they work again
    std::string reason;    ///< why they fail ("the disk is full"); empty when they work again
};

/// The outcome of every write to a store file, from any thread. Each change (working → failing,
/// failing → working) is said once on stderr and queued for whoever tells the player.
class StoreWriteWatch {
public:
    /// The process's watch.
    static StoreWriteWatch& getInstance();

    /// One write's outcome; reason says why a failed one failed.
    void noteWrite(bool ok, const std::string& reason = "");
    /// The changes since the last call, oldest first.
    std::vector<StoreWriteChange> takeChanges();
    /// True while the last write failed.
    bool isFailing() const;
    /// Back to a new process's state: working, nothing queued.
    void reset();

private:
    StoreWriteWatch() = default;
    mutable std::mutex mutex_;
    bool failing_ = false;
    std::vector<StoreWriteChange> changes_;
};

}  // namespace ve
