#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ve {

/// Strings stored by key in "userdata.sqlite" in the writable folder, table
/// kv(key TEXT PRIMARY KEY, value TEXT NOT NULL). Every set is its own committed transaction, so a
/// crash leaves the old or the new value. When the file cannot be opened the store lives in memory
/// and says so once on stderr.
class KeyValueStore {
public:
    /// The store of the writable folder, opened on first use.
    static KeyValueStore& getInstance();
    /// Closes the shared store so the next getInstance() reopens it (tests, a changed data folder).
    static void resetInstance();

    /// Opens (or creates) a store file; false means it fell back to memory.
    bool open(const std::string& filePath);
    void close();
    bool isPersistent() const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    /// False when the value could not be written (the first such failure is also said on stderr,
    /// so a lost save never passes silently).
    bool setStringForKey(const std::string& key, const std::string& value);
    bool deleteValueForKey(const std::string& key);
    /// Every set is already durable; kept for callers that flush.
    void flush() {}
    /// Called after every write that reached the store file (where the file system itself must be
    /// told to keep it, as in a browser); none by default.
    static void setWriteObserver(std::function<void()> observer);

    KeyValueStore();
    ~KeyValueStore();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
