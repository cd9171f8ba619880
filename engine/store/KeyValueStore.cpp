// The key-value store on SQLite: prepared statements with bound parameters, one committed
// transaction per write, an unreadable file set aside for a new one, and an in-memory database
// when no file can be used.
#include "engine/store/KeyValueStore.h"
#include "engine/base/ResetRegistry.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "engine/base/AppName.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreWriteWatch.h"

namespace ve {
namespace {

constexpr const char* STORE_FILE = "userdata.sqlite";
constexpr const char* CREATE_TABLE = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* TABLE_COLUMNS = "SELECT name FROM pragma_table_info('kv')";
constexpr const char* SELECT_VALUE = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* UPSERT_VALUE =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_VALUE = "DELETE FROM kv WHERE key = ?1";
/// Pause between two tries at a store another process holds locked.
constexpr int LOCK_RETRY_PAUSE_MS = 50;

KeyValueStore* shared = nullptr;
std::function<void()> writeObserver;

/// The shared store while it opens on its own thread; joined at exit at the latest.
struct SharedOpening {
    std::thread thread;
    std::atomic<bool> done{false};
    KeyValueStore* store = nullptr;  ///< made by the thread; shared once adopted
    // An exit while another program still holds the store does not wait out the patience.
    ~SharedOpening() {
        if (thread.joinable()) done ? thread.join() : thread.detach();
    }
};
SharedOpening opening;

/// Takes the store the opening thread made as the shared one, waiting for it when it is still at it.
void adoptOpenedStore() {
    if (!opening.thread.joinable()) return;
    opening.thread.join();
    if (!shared)
        shared = opening.store;
    else
        delete opening.store;
    opening.store = nullptr;
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

/// How one try at opening a file ended.
enum class Attempt { OPENED, LOCKED, DAMAGED, FAILED };

/// Locks pass; damage stays. Everything else (no room, no permission, I/O) is not the file's fault.
Attempt attemptFor(int code) {
    switch (code & 0xFF) {
        case SQLITE_OK: return Attempt::OPENED;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Attempt::LOCKED;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA: return Attempt::DAMAGED;
        default: return Attempt::FAILED;
    }
}

/// Why a write failed, in the player's words where the cause is a common one.
std::string writeFailureReason(sqlite3* db) {
    switch (sqlite3_errcode(db) & 0xFF) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_IOERR: return "the disk could not be written";
        case SQLITE_READONLY: return "the saved game is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program holds the saved game";
        default: return sqlite3_errmsg(db);
    }
}

/// The first line that says something of a check's report (its lines may name the database first).
std::string firstLineOf(const std::string& report) {
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = std::min(report.find('\n', start), report.size());
        std::string line = report.substr(start, end - start);
        if (!line.empty() && line.rfind("***", 0) != 0) return line;
        start = end + 1;
    }
    return report;
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool persistent = false;
    int busyTimeoutMs = DEFAULT_BUSY_TIMEOUT_MS;
    int openPatienceMs = DEFAULT_OPEN_PATIENCE_MS;
    StoreStatus status;
    bool statusNoticeClaimed = false;
    std::string why;  ///< the reason of the last failed try

    ~Impl() { closeDatabase(); }

    void closeDatabase() {
        for (sqlite3_stmt** statement : {&select, &upsert, &remove}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        persistent = false;
    }

    /// Ends a try: the database is closed and why says what went wrong.
    Attempt failed(Attempt attempt, const std::string& reason = "") {
        why = !reason.empty() ? reason : db ? sqlite3_errmsg(db) : "out of memory";
        if (why.empty()) why = "unknown error";
        closeDatabase();
        return attempt;
    }
    Attempt failedWith(int code) { return failed(attemptFor(code)); }

    /// Reads every page; a store that fails this is damaged, whatever its header says.
    Attempt checkPages() {
        sqlite3_stmt* check = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        std::string firstProblem;
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(check);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (code == SQLITE_ROW && text && firstProblem.empty() && std::string(text) != "ok") {
                firstProblem = firstLineOf(text);
            }
        }
        sqlite3_finalize(check);
        if (code != SQLITE_DONE) return failedWith(code);
        if (!firstProblem.empty()) return failed(Attempt::DAMAGED, firstProblem);
        return Attempt::OPENED;
    }

    /// The kv table's column names (none when there is no table yet).
    std::set<std::string> tableColumns(int& code) {
        std::set<std::string> names;
        sqlite3_stmt* columns = nullptr;
        code = sqlite3_prepare_v2(db, TABLE_COLUMNS, -1, &columns, nullptr);
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(columns);
            if (code == SQLITE_ROW) names.insert(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
        }
        sqlite3_finalize(columns);
        if (code == SQLITE_DONE) code = SQLITE_OK;
        return names;
    }

    /// One try: open, check every page and the table's shape, make the table, prepare the statements.
    Attempt openDatabase(const std::string& path, bool readOnly) {
        closeDatabase();
        int flags =
            (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
        if (int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr)) return failedWith(code);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        if (Attempt pages = checkPages(); pages != Attempt::OPENED) return pages;
        int code = SQLITE_OK;
        std::set<std::string> columns = tableColumns(code);
        if (code != SQLITE_OK) return failedWith(code);
        if (!columns.empty() && columns != std::set<std::string>{"key", "value"}) {
            return failed(Attempt::DAMAGED, "the kv table has other columns");
        }
        if (columns.empty() && readOnly) return failed(Attempt::FAILED, "read-only and empty");
        if (!readOnly) {
            if (int made = sqlite3_exec(db, CREATE_TABLE, nullptr, nullptr, nullptr)) return failedWith(made);
        }
        for (auto [text, statement] :
             {std::pair{SELECT_VALUE, &select}, {UPSERT_VALUE, &upsert}, {DELETE_VALUE, &remove}}) {
            int prepared = sqlite3_prepare_v2(db, text, -1, statement, nullptr);
            // The pages read and the columns are right, so a statement refused is a table of another shape.
            if (prepared == SQLITE_ERROR) return failed(Attempt::DAMAGED);
            if (prepared) return failedWith(prepared);
        }
        return Attempt::OPENED;
    }

    /// Tries until the store is not locked any more or patience runs out.
    Attempt openWaitingForLocks(const std::string& path, bool readOnly) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(openPatienceMs);
        Attempt attempt = openDatabase(path, readOnly);
        while (attempt == Attempt::LOCKED && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(LOCK_RETRY_PAUSE_MS));
            attempt = openDatabase(path, readOnly);
        }
        return attempt;
    }

    /// Opens path as well as it can and records how in status; true when the file is in use.
    bool openFile(const std::string& path) {
        status = StoreStatus();
        statusNoticeClaimed = false;
        bool readOnly = !isNotAFile(path) && isReadOnlyPlace(path);
        const std::string heldJournal = readOnly ? "" : holdJournal(path);
        Attempt attempt = isNotAFile(path) ? failed(Attempt::DAMAGED, "a folder is where the store should be")
                                           : openWaitingForLocks(path, readOnly);
        if (attempt == Attempt::DAMAGED && !readOnly) {
            std::string moveError;
            status.setAsidePath = setStoreAside(path, heldJournal, moveError);
            status.reason = why;
            if (status.setAsidePath.empty()) {
                why = "it could not be moved aside: " + moveError;
            } else {
                std::fprintf(stderr, "%s: the store %s could not be read (%s); it was kept as %s and a new one made\n",
                             getAppName().c_str(), path.c_str(), status.reason.c_str(), status.setAsidePath.c_str());
                attempt = openDatabase(path, false);
            }
        }
        releaseJournal(heldJournal);
        if (attempt == Attempt::OPENED) {
            readOnly = readOnly || sqlite3_db_readonly(db, "main") == 1;
            persistent = !readOnly;
            status.state = readOnly                       ? StoreState::READ_ONLY
                           : !status.setAsidePath.empty() ? StoreState::RECOVERED
                                                          : StoreState::FINE;
            if (readOnly) {
                status.reason = "the store cannot be written";
                std::fprintf(stderr, "%s: the store %s is read-only; progress will not be saved\n",
                             getAppName().c_str(), path.c_str());
            }
            return true;
        }
        status.state = StoreState::MEMORY_ONLY;
        status.reason = why;
        std::fprintf(stderr, "%s: cannot open the store %s (%s); keeping data in memory for this run\n",
                     getAppName().c_str(), path.c_str(), why.c_str());
        openDatabase(":memory:", false);
        return false;
    }

    /// Runs one bound write statement inside its own committed transaction.
    bool write(sqlite3_stmt* statement) {
        bool done = false;
        std::string reason;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            done = sqlite3_step(statement) == SQLITE_DONE;
            done = done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            // The reason before the rollback, which would replace it with its own success.
            if (!done) reason = writeFailureReason(db);
            if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            reason = writeFailureReason(db);
        }
        if (!done) engineLog("KeyValueStore: write failed (%s)", reason.c_str());
        // A read-only store said so when it opened, and one in memory has no file to fail.
        if (persistent) StoreWriteWatch::getInstance().noteWrite(done, reason);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (done && persistent && writeObserver) writeObserver();
        return done;
    }
};

namespace {
std::string sharedStorePath() { return FileUtils::getInstance().getWritablePath() + STORE_FILE; }
}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static const ResetRegistration reset(
        "engine: key-value store", RESET_SERVICES, [] { resetInstance(); }, [] { return madeOrNone(shared); });
    adoptOpenedStore();
    if (!shared) {
        shared = new KeyValueStore();
        shared->open(sharedStorePath());
    }
    return *shared;
}

bool KeyValueStore::hasInstance() { return shared != nullptr; }

void KeyValueStore::startOpening() {
#ifndef __EMSCRIPTEN__
    if (shared || opening.thread.joinable()) return;
    opening.done = false;
    opening.thread = std::thread([path = sharedStorePath()] {
        auto* store = new KeyValueStore();
        store->open(path);
        opening.store = store;
        opening.done = true;
    });
#endif
}

bool KeyValueStore::isReady() { return shared || !opening.thread.joinable() || opening.done.load(); }

void KeyValueStore::resetInstance() {
    adoptOpenedStore();
    delete shared;
    shared = nullptr;
}

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::open(const std::string& filePath) {
    if (!filePath.empty()) return impl_->openFile(filePath);
    impl_->status = StoreStatus{StoreState::MEMORY_ONLY, "", "no file name"};
    impl_->statusNoticeClaimed = false;
    impl_->openDatabase(":memory:", false);
    return false;
}

void KeyValueStore::setWriteObserver(std::function<void()> observer) { writeObserver = std::move(observer); }

void KeyValueStore::close() { impl_->closeDatabase(); }

bool KeyValueStore::isPersistent() const { return impl_->persistent; }

const StoreStatus& KeyValueStore::getStatus() const { return impl_->status; }

bool KeyValueStore::claimStatusNotice() {
    if (impl_->statusNoticeClaimed) return false;
    impl_->statusNoticeClaimed = true;
    return true;
}

void KeyValueStore::setBusyTimeout(int milliseconds) {
    impl_->busyTimeoutMs = milliseconds;
    if (impl_->db) sqlite3_busy_timeout(impl_->db, milliseconds);
}

void KeyValueStore::setOpenPatience(int milliseconds) { impl_->openPatienceMs = milliseconds; }

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    sqlite3_stmt* statement = impl_->select;
    if (!statement) return defaultValue;
    bindText(statement, 1, key);
    std::string value = defaultValue;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        int size = sqlite3_column_bytes(statement, 0);
        value = text ? std::string(text, static_cast<std::size_t>(size)) : "";
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return value;
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = impl_->upsert;
    if (!statement) return false;
    bindText(statement, 1, key);
    bindText(statement, 2, value);
    return impl_->write(statement);
}

bool KeyValueStore::deleteValueForKey(const std::string& key) {
    sqlite3_stmt* statement = impl_->remove;
    if (!statement) return false;
    bindText(statement, 1, key);
    return impl_->write(statement);
}

}  // namespace ve
