// Record a run, play it back, and get the same run: the same last frame to the byte and the same
// saved profile. Damaged and foreign replay files are refused or cut cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

/// Every key and value of a data folder's store.
std::map<std::string, std::string> storedProfile(const fs::path& dataDir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "userdata.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* value = sqlite3_column_text(query, column);
                return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            };
            rows[text(0)] = text(1);
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ReplayTest : public ::testing::Test {
protected:
    /// A run with its own data folder (made fresh for each name).
    GameRun run(const std::string& dataName, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--data-dir", (dir_ / dataName).string()});
        return runGame(arguments, dir_);
    }
    ScratchFolder scratch_{"velmora-replay"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(ReplayTest, AFirstSessionReplaysToTheSameLastFrameAndTheSameProfile) {
    const fs::path recording = dir_ / "first.replay";
    // From the first start: the daily gift, level select, the tutorial and level 1, all by the
    // built-in player's taps.
    const GameRun recorded = run("recorded", {"--autoplay", "--record", recording.string(), "--screenshot",
                                              (dir_ / "recorded.png").string()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("level 1: won"), std::string::npos) << recorded.out;
    const std::string journal = readFile(recording);
    EXPECT_NE(journal.find(" input touch-began "), std::string::npos) << "the taps are recorded";
    EXPECT_NE(journal.find(" clock "), std::string::npos) << "the daily check's date is recorded";

    const GameRun replayed = run("replayed", {"--replay", recording.string(), "--screenshot", (dir_ / "replayed.png").string()});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_TRUE(replayed.out.empty()) << "no built-in player: " << replayed.out;
    EXPECT_EQ(readFile(dir_ / "replayed.png"), readFile(dir_ / "recorded.png")) << "the last frame differs";
    const auto profile = storedProfile(dir_ / "recorded");
    EXPECT_FALSE(profile.empty());
    EXPECT_EQ(storedProfile(dir_ / "replayed"), profile);
}

TEST_F(ReplayTest, BadCutAndForeignFiles) {
    const std::string header = "velmora-replay 1\nversion " VELMORA_VERSION "\nseed 7\nsize 640x360\nhost recording\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> extra;
        int code;
        std::string message;
    };
    const std::vector<Case> cases{
        {"a bad line", header + "frame 3 input touch-began 1 2 0\nframe 4 input wave hello\n", {}, 2, "line 7: bad event"},
        {"frames out of order", header + "frame 9 clock 5\nframe 3 clock 5\n", {}, 2, "line 7: frames out of order"},
        {"not a replay", "hello\n", {}, 2, "line 1: not a replay file"},
        {"another version", "velmora-replay 1\nversion 0.0.1\nseed 1\nsize 640x360\nhost recording\nend 3\n", {}, 2,
         "made by version 0.0.1"},
        {"another version, played anyway",
         "velmora-replay 1\nversion 0.0.1\nseed 1\nsize 640x360\nhost recording\nend 3\n", {"--replay-any-version"}, 0, ""},
        // Cut in the middle of its last line: the replay ends cleanly at the last whole event.
        {"a cut file", header + "frame 5 input key-pressed SPACE\nframe 20 input key-rel", {}, 0, ""},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / "case.replay";
        writeText(file, c.text);
        std::vector<std::string> arguments{"--replay", file.string()};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const GameRun result = run("data", arguments);
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.err;
        if (!c.message.empty()) {
            EXPECT_NE(result.err.find(c.message), std::string::npos) << c.what << ": " << result.err;
        }
    }
}

}  // namespace
