// The built game itself, run as a player or a script runs it: exit codes, what it prints and what
// it writes. Every run gets a fresh data folder, so the player's own one is never touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"
#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

class ExecutableTest : public ::testing::Test {
protected:
    /// Starts the game (the build's own unless another copy is given) with these arguments and its
    /// data in this test's folder; its pid, or -1.
    pid_t start(std::vector<std::string> arguments, const fs::path& program = VELMORA_EXECUTABLE) {
        arguments.insert(arguments.begin(), {"--data-dir", dataDir().string()});
        return startGame(arguments, dir_, program);
    }
    GameRun finish(pid_t child) { return finishGame(child, dir_); }
    GameRun run(std::vector<std::string> arguments, const fs::path& program = VELMORA_EXECUTABLE) {
        return finish(start(std::move(arguments), program));
    }

    fs::path dataDir() const { return dir_ / "data"; }

    /// A copy of the game outside the build tree, which finds only a pack next to it (none yet).
    fs::path installedCopy() {
        const fs::path copy = dir_ / "installed" / "velmora";
        fs::create_directories(copy.parent_path());
        fs::copy_file(VELMORA_EXECUTABLE, copy);
        fs::permissions(copy, fs::perms::owner_all);
        return copy;
    }

    ScratchFolder scratch_{"velmora-exe"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(ExecutableTest, BadArgumentsExitWithCode2AndTheUsage) {
    const std::vector<std::vector<std::string>> cases{
        {"--no-such-flag"}, {"--frames"}, {"--frames", "many"}, {"--size", "12"}, {"--level", "101"}, {"stray"},
    };
    for (const auto& arguments : cases) {
        const GameRun result = run(arguments);
        EXPECT_EQ(result.code, 2) << arguments.front();
        EXPECT_NE(result.err.find("usage: velmora"), std::string::npos) << result.err;
    }
}

TEST_F(ExecutableTest, VersionPrintsTheVersionAndExitsWith0) {
    const GameRun result = run({"--version"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(std::regex_match(result.out, std::regex("velmora [0-9]+(\\.[0-9]+)+\n"))) << result.out;
}

TEST_F(ExecutableTest, ScreenshotIsAPngOfTheAskedSize) {
    const fs::path shot = dir_ / "shot.png";
    const GameRun result = run({"--headless", "--size", "320x180", "--frames", "30", "--screenshot", shot.string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string png = readFile(shot);
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto be32 = [&](std::size_t at) {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(png[at + i]);
        return value;
    };
    EXPECT_EQ(be32(16), 320u);
    EXPECT_EQ(be32(20), 180u);
}

TEST_F(ExecutableTest, AutoplayPrintsTheResultOfTheLevelAndExitsWith0) {
    const GameRun result = run({"--headless", "--level", "1", "--autoplay", "--seed", "1"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_TRUE(std::regex_match(
        result.out,
        std::regex("level 1: (won, [1-3] stars?|lost), [0-9]+\\.[0-9] s, [0-9]+ coins, [0-9]+ hits, [0-9]+ health\n")))
        << result.out;
}

TEST_F(ExecutableTest, ARunOnTheSystemsSoundDriverPrintsNothingOfItsOwn) {
    // Without a sound card the sound library used to print its own errors on every start.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string before = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const GameRun result = run({"--headless", "--frames", "30"});
    if (before.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    }
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.err, "");
}

// A copy of the game without its pack, with part of it, and with all but the sounds.
TEST_F(ExecutableTest, AnAbsentOrIncompletePackIsSaidAndEndsTheRunWithCode1) {
    const fs::path game = installedCopy();
    const fs::path pack = game.parent_path() / "assets";

    const GameRun absent = run({"--headless", "--frames", "5"}, game);
    EXPECT_EQ(absent.code, 1);
    EXPECT_TRUE(std::regex_search(absent.err, std::regex("no asset pack found: all [0-9]+ of its files are missing")))
        << absent.err;
    EXPECT_NE(absent.err.find("looked in " + pack.string()), std::string::npos) << absent.err;

    fs::copy(VELMORA_TEST_ASSET_DIR, pack, fs::copy_options::recursive);
    const std::vector<std::string> removed{"image/ninja/Run_000.png", "fonts/ComixLoud.ttf"};
    for (const std::string& file : removed) fs::rename(pack / file, dir_ / fs::path(file).filename());
    const GameRun incomplete = run({"--headless", "--frames", "5"}, game);
    EXPECT_EQ(incomplete.code, 1);
    EXPECT_TRUE(std::regex_search(incomplete.err, std::regex("incomplete: 2 of its [0-9]+ files are missing")))
        << incomplete.err;
    for (const std::string& file : removed) EXPECT_NE(incomplete.err.find(file), std::string::npos) << incomplete.err;

    for (const std::string& file : removed) fs::rename(dir_ / fs::path(file).filename(), pack / file);
    fs::remove_all(pack / "sound");
    const GameRun silent = run({"--headless", "--frames", "5"}, game);
    EXPECT_EQ(silent.code, 0);
    EXPECT_TRUE(
        std::regex_match(silent.err, std::regex("velmora: [0-9]+ sound files are missing[^\n]*playing without them\n")))
        << silent.err;
}

// A damaged picture of the player froze the tutorial on "WELCOME" for ever, and --autoplay with it,
// without a word. A picture the game cannot be played without (the player's, a button of the screen
// in front) now ends the run with code 1 and says which; any other is named once and left out.
TEST_F(ExecutableTest, ADamagedPictureTheGameNeedsEndsTheRunAndAnyOtherIsNamedOnce) {
    const struct {
        const char* picture;
        std::vector<std::string> arguments;
        int code;
        const char* says;
    } cases[] = {
        {"image/ninja/Run_000.png", {"--autoplay"}, 1, "cannot go on without it"},
        {"image/ninja/Run_000.png", {"--level", "1", "--autoplay"}, 1, "cannot go on without it"},
        {"image/ninja/Jump_003.png", {"--frames", "600"}, 1, "cannot go on without it"},
        {"image/game_button/left_btn.png", {"--autoplay"}, 1, "cannot go on without it"},
        {"image/ui/game_title.png", {"--frames", "120"}, 0, "it is left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const fs::path front = dir_ / "front";
        fs::remove_all(front);
        fs::remove_all(dataDir());
        fs::create_directories((front / c.picture).parent_path());
        std::ofstream(front / c.picture, std::ios::binary) << std::string(300, '\x9c');
        std::vector<std::string> arguments = {"--headless", "--assets", front.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const GameRun result = run(arguments);
        EXPECT_EQ(result.code, c.code) << result.err;
        const std::string named = fs::path(c.picture).filename().string() + " cannot be read";
        const std::size_t first = result.err.find(named);
        ASSERT_NE(first, std::string::npos) << result.err;
        EXPECT_EQ(result.err.find(named, first + 1), std::string::npos) << "named once: " << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

// The coins of the profile in a store (what a later start would read); -1 while there is none.
int storedCoins(const ve::KeyValueStore& store) {
    UserModel model;
    const std::string text = store.getStringForKey(UserDataController::SAVE_KEY);
    return UserDataController::getInstace()->parseUserData(&model, text) ? model.getCoin() : -1;
}

// A level in play killed without warning keeps what it earned up to about a second before: the
// store already holds coins earned since the level began, written while the game still runs. The
// game runs windowed (on SDL's dummy video driver), so its frames come at the player's 60 a second;
// a headless run plays the whole level in a fraction of a second.
TEST_F(ExecutableTest, CoinsEarnedInALevelSurviveAKill) {
    const fs::path storeFile = dataDir() / "userdata.sqlite";
    const pid_t game = start({"--level", "20", "--autoplay", "--seed", "3"});
    ASSERT_GT(game, 0);
    // The game's store, read through a connection of this process once the game has made it.
    ve::KeyValueStore store;
    bool opened = false;
    // Two raises of the stored coins while the game still runs, then the kill.
    std::vector<int> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seen.size() < 3 && std::chrono::steady_clock::now() < deadline && waitpid(game, nullptr, WNOHANG) == 0) {
        if (!opened && fs::exists(storeFile)) opened = store.open(storeFile.string());
        const int coins = opened ? storedCoins(store) : -1;
        if (coins >= 0 && (seen.empty() || coins > seen.back())) seen.push_back(coins);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool killed = kill(game, SIGKILL) == 0;
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(killed && WIFSIGNALED(status))
        << "the level ended before the store saw its coins: " << seen.size() << "\n"
        << readFile(dir_ / "stderr");
    ASSERT_EQ(seen.size(), 3u) << "no coins reached the store during the level";
    EXPECT_GE(storedCoins(store), seen.back());
}

// SIGTERM and SIGINT end the game promptly in every state, as closing its window does: exit code 0,
// and a level in play saved as on quitting.
TEST_F(ExecutableTest, TermAndInterruptEndTheRunPromptlyInEveryState) {
    const std::string header = "velmora-replay 1\nversion " VELMORA_VERSION "\nseed 7\nsize 640x360\nhost recording\n";
    const fs::path away = dir_ / "away.replay";
    std::ofstream(away, std::ios::binary) << header << "frame 30 focus background\nend 2000000000\n";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int signal;
        bool earns;  ///< a level in play, whose coins must be kept
    };
    const std::vector<Case> cases{
        {"a level in play in a window", {"--level", "20", "--autoplay", "--seed", "3"}, SIGTERM, true},
        {"a level in play in a window, interrupted", {"--level", "20", "--autoplay", "--seed", "3"}, SIGINT, true},
        {"a level without end, headless", {"--headless", "--level", "1"}, SIGTERM, false},
        {"headless in the background for ever", {"--headless", "--replay", away.string()}, SIGTERM, false},
        {"a window in the background for ever", {"--replay", away.string()}, SIGINT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataDir());
        const pid_t game = start(c.arguments);
        ASSERT_GT(game, 0);
        const fs::path storeFile = dataDir() / "userdata.sqlite";
        ve::KeyValueStore store;
        bool opened = false;
        int coins = -1;
        // Playing: for a level, until its coins reach the store.
        const auto playing = std::chrono::steady_clock::now() + std::chrono::seconds(c.earns ? 60 : 2);
        while (std::chrono::steady_clock::now() < playing && waitpid(game, nullptr, WNOHANG) == 0) {
            if (!opened && fs::exists(storeFile)) opened = store.open(storeFile.string());
            coins = opened ? storedCoins(store) : -1;
            if (c.earns && coins > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(kill(game, c.signal), 0) << "the game ended by itself";
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        while (waitpid(game, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        if (!WIFEXITED(status)) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
        }
        ASSERT_TRUE(WIFEXITED(status)) << "still running " << took.count() << " ms after the signal\n"
                                       << readFile(dir_ / "stderr");
        EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(dir_ / "stderr");
        // Well before any of these runs would end by itself; generous, as a loaded machine running the
        // sanitizer build may take seconds to write the save and close.
        EXPECT_LT(took.count(), 8000);
        if (c.earns) {
            EXPECT_GE(storedCoins(store), std::max(coins, 1));
        }
    }
}

}  // namespace
