// The SQLite key-value store: persistence across reopen, odd keys and values, memory fallback,
// and a write that cannot be saved. Damaged, locked and read-only files are in StoreDamageTest.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "TestFiles.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"

using testfiles::TempDir;
using ve::KeyValueStore;

TEST(KeyValueStore, SurvivesAReopen) {
    TempDir dir;
    const std::string file = dir / "userdata.sqlite";
    // Keys and values that would break a statement built from text, and bytes SQL text cannot hold.
    const std::pair<std::string, std::string> entries[] = {
        {"SAVE_DATA", R"({"coins":12,"name":"it's"})"},
        {"'; DROP TABLE kv; --", "value with 'quotes' and \"doubles\""},
        {std::string("nul\0key", 7), std::string("nul\0value", 9)},
        {"empty", ""},
        {"unicode ✓", "ニンジャ"},
    };
    {
        // The inner scope closes the store, so what is read further down comes from the file and
        // not from this object.
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        EXPECT_TRUE(store.isPersistent());
        // Every key is written twice, so the second pass has to replace an existing row rather
        // than add one.
        for (const auto& [key, value] : entries) store.setStringForKey(key, "old");
        for (const auto& [key, value] : entries) store.setStringForKey(key, value);
        store.setStringForKey("gone", "x");
        store.deleteValueForKey("gone");
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(file));
    // The comparison covers whole strings: for the key with a zero inside, all 9 bytes of the
    // value must return, not just the 3 before the zero. The stored empty value must not turn into
    // the default either.
    for (const auto& [key, value] : entries) EXPECT_EQ(reopened.getStringForKey(key, "default"), value) << key;
    EXPECT_EQ(reopened.getStringForKey("gone", "default"), "default");
    EXPECT_EQ(reopened.getStringForKey("never set"), "");
}

TEST(KeyValueStore, FallsBackToMemoryWhenNoFileCanBeMade) {
    TempDir dir;
    // SQLite creates a missing file but not missing folders, so the open is bound to fail.
    const std::string path = dir / "no/such/folder/userdata.sqlite";
    KeyValueStore store;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.open(path));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    // One newline means one line of complaint, however many steps of the opening failed.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getStatus().state, ve::StoreState::MEMORY_ONLY);
    // A false from open is no dead end: the store still takes and returns values, but they last
    // only as long as the object.
    store.setStringForKey("k", "v");
    EXPECT_EQ(store.getStringForKey("k"), "v");
}

TEST(KeyValueStore, SharedStoreLivesInTheWritableFolder) {
    TempDir dir;
    auto& files = ve::FileUtils::getInstance();
    // The folder is set before the shared store is first asked for, and an instance left by an
    // earlier test is dropped, since it would be tied to another file.
    files.setWritablePath(dir / "data");
    KeyValueStore::resetInstance();
    KeyValueStore::getInstance().setStringForKey("SAVE_DATA", "{}");
    EXPECT_TRUE(KeyValueStore::getInstance().isPersistent());
    // Dropping the instance forces the next call to open the file again, so the value read there
    // was really saved.
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::getInstance().getStringForKey("SAVE_DATA"), "{}");
    EXPECT_TRUE(std::filesystem::exists(dir / "data/userdata.sqlite"));
    // The store lets go of its file before the temporary folder is removed at the end of the test.
    KeyValueStore::resetInstance();
    files.setWritablePath("");
}

// The write observer hears of writes that reached the file, and of no others.
TEST(KeyValueStore, AWriteThatCannotBeSavedSaysSoAndKeepsTheOldValue) {
    TempDir dir;
    const std::string file = dir / "userdata.sqlite";
    int written = 0;
    // The observer belongs to the class, not to one store, and refers to a local counter. It is
    // taken off at the end, before that counter goes away.
    KeyValueStore::setWriteObserver([&written] { ++written; });
    KeyValueStore store;
    // A short wait, as both blocked writes below have to run into it.
    store.setBusyTimeout(100);
    ASSERT_TRUE(store.open(file));
    ASSERT_TRUE(store.setStringForKey("SAVE_DATA", "old"));
    EXPECT_EQ(written, 1);
    // Another process holds the file locked for writing, past the store's patience.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement and
    // block nobody yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    testing::internal::CaptureStderr();
    const bool first = store.setStringForKey("SAVE_DATA", "new");
    const bool second = store.setStringForKey("SAVE_DATA", "newer");
    const std::string said = testing::internal::GetCapturedStderr();
    // The lock goes before the checks, so the later writes can succeed and show that the store
    // recovers from a failed one.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_NE(said.find("could not save"), std::string::npos);
    // First and last occurrence are the same, so the second failure added no message. The check
    // before it rules out that both are simply not found.
    EXPECT_EQ(said.find("could not save"), said.rfind("could not save"));  // said once
    EXPECT_EQ(store.getStringForKey("SAVE_DATA"), "old");
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(store.setStringForKey("SAVE_DATA", "new"));
    EXPECT_TRUE(store.deleteValueForKey("SAVE_DATA"));
    // One write before the lock, then a set and a delete after it. The two failed writes add
    // nothing.
    EXPECT_EQ(written, 3);
    KeyValueStore memory;
    testing::internal::CaptureStderr();
    // An empty path gives a store in memory. The capture around it only keeps its message out of
    // the test output.
    memory.open("");
    testing::internal::GetCapturedStderr();
    memory.setStringForKey("k", "v");
    EXPECT_EQ(written, 3);
    KeyValueStore::setWriteObserver(nullptr);
}
