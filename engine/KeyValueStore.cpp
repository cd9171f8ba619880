// The key-value store on SQLite: prepared statements with bound parameters, one committed
// transaction per write, and an in-memory database when the file cannot be used.
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/AppName.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace ve {
namespace {

// How long a statement waits for another connection's lock on the database before it fails as
// busy.
constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr const char* STORE_FILE = "userdata.sqlite";
constexpr const char* CREATE_TABLE = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* SELECT_VALUE = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* UPSERT_VALUE =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_VALUE = "DELETE FROM kv WHERE key = ?1";

// Made by getInstance() and deleted by resetInstance(), after which references handed out earlier
// are dangling.
KeyValueStore* shared = nullptr;

// SQLite parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the string need
// not outlive the call, and the explicit length keeps zero bytes inside the value.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Owns the connection and its three prepared statements. Null statements mean the store is closed,
// which the public reads and writes test before using them.
struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool persistent = false;
    bool writeFailureReported = false;

    ~Impl() { closeDatabase(); }

    void closeDatabase() {
        // Statements are finalized before the connection, because sqlite3_close refuses to close
        // while one is outstanding. Finalizing null does nothing, so this also works on a
        // half-opened database or when called twice.
        for (sqlite3_stmt** statement : {&select, &upsert, &remove}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        persistent = false;
    }

    /// Opens the database, makes the table and prepares the statements; "" on success, else why not.
    std::string openDatabase(const std::string& path) {
        closeDatabase();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) return failure();
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        if (sqlite3_exec(db, CREATE_TABLE, nullptr, nullptr, nullptr) != SQLITE_OK) return failure();
        if (sqlite3_prepare_v2(db, SELECT_VALUE, -1, &select, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, UPSERT_VALUE, -1, &upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, DELETE_VALUE, -1, &remove, nullptr) != SQLITE_OK) {
            return failure();
        }
        return "";
    }

    // Copies the message before closing, since the text belongs to the connection. The result is
    // never empty, because openDatabase's callers read "" as success.
    std::string failure() {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        if (why.empty()) why = "unknown error";
        closeDatabase();
        return why;
    }

    /// Runs one bound write statement inside its own committed transaction.
    bool write(sqlite3_stmt* statement) {
        bool done = false;
        // IMMEDIATE takes the write lock up front, so waiting for another writer happens here,
        // before the statement has run.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            done = sqlite3_step(statement) == SQLITE_DONE;
            done = done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            // Ends the transaction that a failed step or commit may leave open; otherwise the next
            // BEGIN would fail as nested.
            if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // Done after success and failure alike: a statement that has been stepped must be reset
        // before new values can be bound.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (!done) reportWriteFailure();
        return done;
    }

    // Each failure goes to the developer log, but only the first to stderr. The flag survives
    // closing and reopening the database through the same store.
    void reportWriteFailure() {
        engineLog("KeyValueStore: write failed (%s)", sqlite3_errmsg(db));
        if (writeFailureReported) return;
        writeFailureReported = true;
        std::fprintf(stderr, "%s: could not save to the store (%s); the change is kept for this run only\n",
                     getAppName().c_str(), sqlite3_errmsg(db));
    }
};

KeyValueStore& KeyValueStore::getInstance() {
    if (!shared) {
        shared = new KeyValueStore();
        shared->open(FileUtils::getInstance().getWritablePath() + STORE_FILE);
    }
    return *shared;
}

void KeyValueStore::resetInstance() {
    delete shared;
    shared = nullptr;
}

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::open(const std::string& filePath) {
    // An empty name is turned away here because SQLite would accept it and open a temporary
    // database, which would look like success.
    std::string why = filePath.empty() ? "no file name" : impl_->openDatabase(filePath);
    if (why.empty()) {
        // Set here and not in openDatabase, since the in-memory fallback below opens through the
        // same function and must not count as persistent.
        impl_->persistent = true;
        return true;
    }
    std::fprintf(stderr, "%s: cannot open the store %s (%s); keeping data in memory for this run\n",
                 getAppName().c_str(), filePath.c_str(), why.c_str());
    impl_->openDatabase(":memory:");
    return false;
}

void KeyValueStore::close() { impl_->closeDatabase(); }

bool KeyValueStore::isPersistent() const { return impl_->persistent; }

// The default is returned when the key has no row, the store is closed or the read fails. A stored
// empty string comes back as "", not as the default.
std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    sqlite3_stmt* statement = impl_->select;
    if (!statement) return defaultValue;
    bindText(statement, 1, key);
    std::string value = defaultValue;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        int size = sqlite3_column_bytes(statement, 0);
        // The text is copied out before the reset below, which invalidates the column pointer.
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

// Deleting a key that has no row still succeeds; false means the store is closed or the write
// failed.
bool KeyValueStore::deleteValueForKey(const std::string& key) {
    sqlite3_stmt* statement = impl_->remove;
    if (!statement) return false;
    bindText(statement, 1, key);
    return impl_->write(statement);
}

}  // namespace ve
