#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ve {

/// What became of the store file when it was opened.
enum class StoreState {
    FINE,         ///< read and writable
    RECOVERED,    ///< the file could not be read: it was set aside and a new, empty store made
    READ_ONLY,    ///< read, but nothing can be written: progress will not be saved
    MEMORY_ONLY,  ///< no file could be used: everything is kept in memory for this run only
};

/// The state after the last open, with the path the unreadable file was moved to (RECOVERED) and,
/// for every state but FINE, a short reason.
struct StoreStatus {
    StoreState state = StoreState::FINE;
    std::string setAsidePath;
    std::string reason;
};

/// Strings stored by key in "userdata.sqlite" in the writable folder, table
/// kv(key TEXT PRIMARY KEY, value TEXT NOT NULL). Every set is its own committed transaction, so a
/// crash leaves the old or the new value. A file that cannot be read (damaged, not a store, a kv
/// table of another shape, a folder in its place) is renamed aside with a time stamp, with its
/// journal, and a new store is made. A store locked by another process is waited for; when the
/// file still cannot be used the store lives in memory. Each of these is said once on stderr.
class KeyValueStore {
public:
    /// How long a statement waits for another process's lock before it gives up.
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 2000;
    /// How long open keeps retrying a store locked by another process before it falls back.
    static constexpr int DEFAULT_OPEN_PATIENCE_MS = 10000;

    /// The store of the writable folder, opened on first use.
    static KeyValueStore& getInstance();
    /// True once the shared store exists (asking does not open it).
    static bool hasInstance();
    /// Starts opening the shared store on a thread of its own, so a screen can be drawn while a
    /// store another process holds locked is waited for; getInstance() then waits for that open.
    /// Does nothing when the store is open or opening (and in a browser, which opens at once).
    static void startOpening();
    /// False only while the shared store is still opening on its thread.
    static bool isReady();
    /// Closes the shared store so the next getInstance() reopens it (tests, a changed data folder).
    static void resetInstance();

    /// Opens (or creates) a store file, recovering from a damaged one; false means it fell back to
    /// memory. getStatus() tells the details.
    bool open(const std::string& filePath);
    void close();
    bool isPersistent() const;
    /// What the last open found and did.
    const StoreStatus& getStatus() const;
    /// True the first time it is asked after each open: whoever tells the player about the status
    /// asks first, so it is told once.
    bool claimStatusNotice();
    /// Applies to the open store and to later opens.
    void setBusyTimeout(int milliseconds);
    void setOpenPatience(int milliseconds);

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    /// False when the value could not be written. Writes to a store file report to StoreWriteWatch,
    /// so a failing disk is said once for the process (and again once when writes work again).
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
