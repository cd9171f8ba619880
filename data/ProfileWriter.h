#pragma once
// Writing the save document to the store file away from the frame loop: a committed store write
// waits for the disk (about 15 ms, most of a frame), which a level in play must not feel.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ve {
class KeyValueStore;
}

/// One thread with its own connection to the store file. Documents are written in the order
/// posted; a posted one not yet begun is replaced by the next, so the file ends with the latest.
class ProfileWriter {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    /// The process's writer (its thread starts with the first post and ends at exit).
    static ProfileWriter& getInstance();
    ~ProfileWriter();

    /// Queues these key-value pairs for the store file at path.
    void post(const std::string& path, Values values);
    /// True while something posted is not written yet.
    bool isBusy() const;
    /// The values of the last post (what the file holds once the writer is idle).
    Values lastPosted() const;
    /// Waits until everything posted is written; call before touching the store from this thread.
    void flush();
    /// Waits like flush(), then closes its connection and forgets the last post, as a new writer.
    void resetState();

private:
    struct Job {
        std::string path;
        Values values;
    };
    ProfileWriter() = default;
    void run();
    void write(const Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    Values lastPosted_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
    // Used by the writer's thread only.
    std::unique_ptr<ve::KeyValueStore> store_;
    std::string storePath_;
};
