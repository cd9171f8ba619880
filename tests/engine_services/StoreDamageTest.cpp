// A damaged store file is set aside with its journal and replaced; a locked one is waited for; a
// read-only one is read and says once that nothing will be saved.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "TestFiles.h"
#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;
using testfiles::TempDir;
using ve::KeyValueStore;
using ve::StoreState;

namespace {

// Damages, locks or write-protects a store file on disk, then opens it through KeyValueStore and
// checks the reported state, the files left in the folder and the messages on stderr. A good store
// is made by letting KeyValueStore create the file and filling its table through a separate SQLite
// connection. Each kind of damage is a table entry that makes its own file, and one test runs
// through them all. The locked and read-only cases start from the same good store, whose "key1"
// holds 100 times 'b'.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens a connection of its own and makes the file if there is none, which two of the damage cases
// rely on. It returns void because the ASSERT macros leave by a plain return; a failure ends this
// function but not its caller.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// A real store of several pages, "key<i>" holding 100 times the letter 'a' + i % 26: enough keys
/// that a damaged page hits the table.
void writeGoodStore(const std::string& path) {
    {
        // The inner block ends this store before runSql opens the same file. Opening is what
        // creates the kv table that the insert needs.
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
    }
    // Counts i from 0 to 199, and turns 100 spaces into 100 copies of a letter. For i = 1 the
    // letter is char(98), so "key1" holds 'b'. The values alone come to 20,000 bytes.
    runSql(path,
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
           "INSERT INTO kv SELECT 'key' || i, replace(printf('%100s', ''), ' ', char(97 + i % 26)) FROM n");
}

/// Overwrites bytes of a file from offset on.
void overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file; writing alone would empty
    // it first. The file must already exist.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(rand() & 0xFF);
    return bytes;
}

struct Damage {
    const char* what;
    std::function<void(const std::string& path)> make;
};

// Each entry gets a path where nothing exists yet. The list covers files SQLite cannot read, sound
// databases whose kv table has the wrong shape, and a folder in the file's place.
const Damage DAMAGES[] = {
    {"a bad page",
     [](const std::string& path) {
         writeGoodStore(path);
         // With pages of 4096 bytes, offset 8200 is 8 bytes into the third page. The 3000 bytes
         // end at 11200, before the next page at 12288, so the file header and the other pages
         // stay whole.
         overwrite(path, 4096 * 2 + 8, randomBytes(3000));
     }},
    {"random bytes", [](const std::string& path) { testfiles::writeFile(path, randomBytes(8192)); }},
    {"a bad header",
     [](const std::string& path) {
         writeGoodStore(path);
         // Changes only the last digit of the "SQLite format 3" mark at the start of the file;
         // everything after those 15 bytes stays good.
         overwrite(path, 0, "SQLite format 9");
     }},
    {"a truncated file",
     [](const std::string& path) {
         writeGoodStore(path);
         // The first half stays intact, header included, so the file still looks like a database
         // at its start.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"a kv table with other columns",
     [](const std::string& path) {
         // SQLite opens this file without complaint, so the store has to look at the columns to
         // find that it cannot use it.
         runSql(path, "CREATE TABLE kv(name TEXT, amount INTEGER); INSERT INTO kv VALUES('coins', 5)");
     }},
    {"a kv table without its key",
     [](const std::string& path) {
         // The column names are right here; what is missing is the key constraint on the first
         // one.
         runSql(path, "CREATE TABLE kv(key TEXT, value TEXT); INSERT INTO kv VALUES('coins', '5')");
     }},
    {"a folder",
     [](const std::string& path) {
         // A nested file shows later that the folder was moved with its contents and not emptied.
         fs::create_directories(path + "/inside");
         testfiles::writeFile(path + "/inside/file", "kept");
     }},
};

/// Drops root's right to ignore file permissions, so a read-only file is read-only to this process.
void dropFilePermissionOverride() {
    // The 0 selects the calling thread. Version 3 of this interface splits the capability sets
    // into two 32-bit halves, hence the array of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // The quotient picks the half and the remainder the bit: capability 1 is bit 1 of data[0].
        // Only the effective set is cleared, as that is the one the kernel consults for file
        // access.
        data[capability / 32].effective &= ~(1u << (capability % 32));
    }
    syscall(SYS_capset, &header, data);
}

}  // namespace

TEST(StoreDamageTest, ADamagedStoreIsSetAsideWithItsJournalAndReplaced) {
    // A fixed seed gives the same random bytes on every run, so a failure can be repeated.
    srand(7);
    for (const Damage& damage : DAMAGES) {
        TempDir dir;
        const std::string path = dir / "userdata.sqlite";
        damage.make(path);
        // Noted before the store opens, because opening moves whatever is at this path.
        const bool isFile = fs::is_regular_file(path);
        const std::string damagedBytes = isFile ? readFile(path) : "";
        // Written after the damage is made, so the SQLite connections used to make it do not meet
        // a foreign journal.
        testfiles::writeFile(path + "-journal", "journal bytes");

        KeyValueStore store;
        store.setOpenPatience(0);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.open(path)) << damage.what;
        const std::string said = testing::internal::GetCapturedStderr();
        const ve::StoreStatus status = store.getStatus();
        EXPECT_EQ(status.state, StoreState::RECOVERED) << damage.what << ": " << said;
        EXPECT_FALSE(status.reason.empty()) << damage.what;
        EXPECT_EQ(fs::path(status.setAsidePath).parent_path(), fs::path(dir.path())) << damage.what;
        // rfind with position 0 looks only at the start, so this tests for a prefix; the rest of
        // the name is left open.
        EXPECT_EQ(fs::path(status.setAsidePath).filename().string().rfind("userdata-damaged-", 0), 0u)
            << status.setAsidePath;
        if (isFile) {
            EXPECT_EQ(readFile(status.setAsidePath), damagedBytes) << damage.what << ": the old bytes are kept";
        } else {
            EXPECT_EQ(readFile(status.setAsidePath + "/inside/file"), "kept") << damage.what;
        }
        EXPECT_EQ(readFile(status.setAsidePath + "-journal"), "journal bytes") << damage.what;
        EXPECT_FALSE(fs::exists(path + "-journal")) << damage.what << ": the journal went with its store";
        // The three entries are the new store, the old one and the old one's journal.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3) << damage.what << ": nothing else left";
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(status.setAsidePath), std::string::npos) << said;

        // Saving works again, and the next start finds a fine store.
        EXPECT_TRUE(store.isPersistent()) << damage.what;
        EXPECT_TRUE(store.setStringForKey("SAVE_DATA", "new profile")) << damage.what;
        // Closed first, so that the next store has to get the profile from the file.
        store.close();
        KeyValueStore next;
        EXPECT_TRUE(next.open(path));
        // FINE and not RECOVERED: the recovery is reported only by the store that carried it out.
        EXPECT_EQ(next.getStatus().state, StoreState::FINE) << damage.what;
        EXPECT_EQ(next.getStringForKey("SAVE_DATA"), "new profile") << damage.what;
    }
}

TEST(StoreDamageTest, ALockHeldAtStartIsWaitedForThenLeftAlone) {
    TempDir dir;
    const std::string path = dir / "userdata.sqlite";
    writeGoodStore(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the lock at once, without waiting for a first write, and in the default journal mode
    // it keeps out readers too.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    {  // Held for longer than the store's patience: memory for this run, the file untouched.
        KeyValueStore store;
        // The busy timeout is much shorter than the patience, which leaves room for more than one
        // attempt.
        store.setBusyTimeout(20);
        store.setOpenPatience(100);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(path));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getStatus().state, StoreState::MEMORY_ONLY);
        // A lock is not damage, so the file must not have been moved.
        EXPECT_TRUE(store.getStatus().setAsidePath.empty());
    }
    // Released while the store is still trying: it opens the file.
    std::thread release([other] {
        // Longer than one busy timeout of 20 but far below the patience of 5000, so the first
        // attempts fail and a later one succeeds.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    KeyValueStore store;
    store.setBusyTimeout(20);
    store.setOpenPatience(5000);
    // EXPECT and not ASSERT: returning here would destroy a thread that is still joinable, which
    // ends the whole program.
    EXPECT_TRUE(store.open(path));
    // The thread uses the other connection, so that may be closed only after the join.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(store.getStatus().state, StoreState::FINE);
    EXPECT_EQ(store.getStringForKey("key1"), std::string(100, 'b'));
    EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "userdata.sqlite");
}

TEST(StoreDamageTest, AReadOnlyStoreLoadsAndSaysOnceThatNothingWillBeSaved) {
    TempDir dir;
    const std::string path = dir / "userdata.sqlite";
    writeGoodStore(path);
    // The log needs a second folder, since the store's own is about to be closed to new files.
    TempDir logs;
    const std::string logFile = logs / "said";
    chmod(path.c_str(), 0444);
    // The folder is protected as well as the file, because write access to it would still allow a
    // journal to be made or the store to be renamed.
    chmod(dir.path().c_str(), 0555);
    // In a child process, so that dropping root's override (CI runs as root) touches nothing else.
    EXPECT_EXIT(
        {
            dropFilePermissionOverride();
            // What the store says goes to a file for counting (the death test holds stderr itself).
            const int realStderr = dup(STDERR_FILENO);
            std::FILE* log = std::freopen(logFile.c_str(), "w", stderr);
            KeyValueStore store;
            const bool opened = store.open(path);
            const bool saved = store.setStringForKey("key1", "changed") || store.setStringForKey("key2", "changed");
            std::fflush(log);
            dup2(realStderr, STDERR_FILENO);
            const std::string said = readFile(logFile);
            const bool ok = opened && !saved && store.getStatus().state == StoreState::READ_ONLY &&
                            store.getStringForKey("key1") == std::string(100, 'b') &&
                            std::count(said.begin(), said.end(), '\n') == 1 &&
                            said.find("progress will not be saved") != std::string::npos;
            std::fprintf(stderr, "%s%s", said.c_str(), ok ? "read-only as expected" : "not as expected");
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "read-only as expected");
    // Removing a file needs write access to its folder, not to the file. Restoring the folder
    // alone therefore lets TempDir clean up.
    chmod(dir.path().c_str(), 0755);
}
