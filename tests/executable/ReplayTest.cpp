// Record a run, play it back, and get the same run: the same last frame to the byte and the same
// saved profile. Damaged and foreign replay files are refused or cut cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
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

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// A PNG's width and height from its header (0 x 0 when it is not one).
std::pair<int, int> pngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

/// How a window's frames are paced while a test runs (each a run of the game's pacing variables).
class WindowPace {
public:
    explicit WindowPace(const std::string& variable, const std::string& value) : variable_(variable) {
        setenv(variable.c_str(), value.c_str(), 1);
    }
    ~WindowPace() { unsetenv(variable_.c_str()); }
    WindowPace(const WindowPace&) = delete;
    WindowPace& operator=(const WindowPace&) = delete;

private:
    std::string variable_;
};

class ReplayTest : public ::testing::Test {
protected:
    /// A run with its own data folder (made fresh for each name).
    GameRun run(const std::string& dataName, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--headless");
        return runWindowed(dataName, arguments);
    }
    /// The same in a window (SDL's dummy video driver): its frames come as the clock says.
    GameRun runWindowed(const std::string& dataName, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--data-dir", (dir_ / dataName).string()});
        return runGame(arguments, dir_);
    }
    ScratchFolder scratch_{"velmora-replay"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(ReplayTest, AFirstSessionReplaysToTheSameLastFrameAndTheSameProfile) {
    const fs::path recording = dir_ / "first.replay";
    // From the first start: the daily gift, level select, the tutorial and level 1, all by the
    // built-in player's taps.
    const GameRun recorded = run(
        "recorded", {"--autoplay", "--record", recording.string(), "--screenshot", (dir_ / "recorded.png").string()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("level 1: won"), std::string::npos) << recorded.out;
    const std::string journal = readFile(recording);
    EXPECT_NE(journal.find(" input touch-began "), std::string::npos) << "the taps are recorded";
    EXPECT_NE(journal.find(" clock "), std::string::npos) << "the daily check's date is recorded";

    const GameRun replayed =
        run("replayed", {"--replay", recording.string(), "--screenshot", (dir_ / "replayed.png").string()});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_TRUE(replayed.out.empty()) << "no built-in player: " << replayed.out;
    EXPECT_EQ(readFile(dir_ / "replayed.png"), readFile(dir_ / "recorded.png")) << "the last frame differs";
    const auto profile = storedProfile(dir_ / "recorded");
    EXPECT_FALSE(profile.empty());
    EXPECT_EQ(storedProfile(dir_ / "replayed"), profile);
}

// A window whose present takes 30 ms shows about 25 frames a second, running two or three steps in
// each; its replay runs one step a frame headless and several frames a step in a window that never
// waits, and both come to the same last frame, byte for byte, and the same profile.
TEST_F(ReplayTest, AWindowRecordingAtTwentyFiveHertzReplaysStepForStepHeadlessAndInAFastWindow) {
    const fs::path recording = dir_ / "window.replay";
    GameRun recorded;
    {
        WindowPace slow("VELMORA_PRESENT_MS", "30");
        // Through the daily gift and level select into the tutorial: taps, loads and clock reads.
        recorded = runWindowed("recorded", {"--autoplay", "--frames", "400", "--record", recording.string(),
                                            "--screenshot", (dir_ / "recorded.png").string()});
    }
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    EXPECT_NE(readFile(recording).find(" input touch-began "), std::string::npos);
    // The game's profile; a window also keeps its own place and size, which a run headless has not.
    const auto gameProfile = [this](const std::string& name) {
        auto rows = storedProfile(dir_ / name);
        rows.erase("SETTINGS");
        return rows;
    };
    const auto profile = gameProfile("recorded");
    EXPECT_FALSE(profile.empty());

    const GameRun headless =
        run("headless", {"--replay", recording.string(), "--screenshot", (dir_ / "headless.png").string()});
    ASSERT_EQ(headless.code, 0) << headless.err;
    EXPECT_TRUE(readFile(dir_ / "headless.png") == readFile(dir_ / "recorded.png"))
        << "the last frame differs headless";
    EXPECT_EQ(gameProfile("headless"), profile);

    GameRun fast;
    {
        WindowPace uncapped("VELMORA_UNCAPPED", "1");
        fast = runWindowed("fast", {"--replay", recording.string(), "--screenshot", (dir_ / "fast.png").string()});
    }
    ASSERT_EQ(fast.code, 0) << fast.err;
    EXPECT_TRUE(readFile(dir_ / "fast.png") == readFile(dir_ / "recorded.png"))
        << "the last frame differs in a fast window";
    EXPECT_EQ(gameProfile("fast"), profile);
}

// The window takes the recorded size as the headless frame does; the run ends on level select, after
// the daily gift, with both frames alike.
TEST_F(ReplayTest, ARecordedResizeIsAppliedInAWindowAsHeadless) {
    const fs::path file = dir_ / "resize.replay";
    writeText(file, "velmora-replay 1\nversion " VELMORA_VERSION
                    "\nseed 7\nsize 640x360\nhost recording\n"
                    "frame 20 size 800x600\nend 420\n");
    const GameRun headless =
        run("headless", {"--replay", file.string(), "--screenshot", (dir_ / "headless.png").string()});
    ASSERT_EQ(headless.code, 0) << headless.err;
    const GameRun window =
        runWindowed("window", {"--replay", file.string(), "--screenshot", (dir_ / "window.png").string()});
    ASSERT_EQ(window.code, 0) << window.err;
    EXPECT_EQ(pngSize(readFile(dir_ / "headless.png")), std::make_pair(800, 600));
    EXPECT_EQ(pngSize(readFile(dir_ / "window.png")), std::make_pair(800, 600));
    EXPECT_TRUE(readFile(dir_ / "window.png") == readFile(dir_ / "headless.png")) << "the last frame differs";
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
        {"a bad line",
         header + "frame 3 input touch-began 1 2 0\nframe 4 input wave hello\n",
         {},
         2,
         "line 7: bad event"},
        {"frames out of order", header + "frame 9 clock 5\nframe 3 clock 5\n", {}, 2, "line 7: frames out of order"},
        {"not a replay", "hello\n", {}, 2, "line 1: not a replay file"},
        {"another version",
         "velmora-replay 1\nversion 0.0.1\nseed 1\nsize 640x360\nhost recording\nend 3\n",
         {},
         2,
         "made by version 0.0.1"},
        {"another version, played anyway",
         "velmora-replay 1\nversion 0.0.1\nseed 1\nsize 640x360\nhost recording\nend 3\n",
         {"--replay-any-version"},
         0,
         ""},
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
