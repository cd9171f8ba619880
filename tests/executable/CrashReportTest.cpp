// A game that crashes in a level leaves a report folder whose replay, played headless, reaches the
// frame of the crash and draws the report's last frame again, pixel for pixel.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "engine/files/PngDecoder.h"

namespace fs = std::filesystem;

namespace {

/// The highest "frame N" of the run's replay file in the data folder's replays (0 when none yet).
unsigned framesRecorded(const fs::path& dataDir) {
    std::error_code error;
    unsigned highest = 0;
    static const std::regex line("(^|\n)frame ([0-9]+) ");
    for (fs::directory_iterator it(dataDir / "replays", error), end; !error && it != end; it.increment(error)) {
        const std::string text = readFile(it->path());
        for (std::sregex_iterator m(text.begin(), text.end(), line), none; m != none; ++m)
            highest = std::max(highest, static_cast<unsigned>(std::stoul((*m)[2])));
    }
    return highest;
}

/// The one folder of the data folder whose name starts with prefix ("" when not exactly one).
fs::path onlyFolder(const fs::path& dataDir, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(dataDir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) found.push_back(it->path());
    }
    return found.size() == 1 ? found[0] : fs::path();
}

/// The number after "key " on a line of text, or -1.
long numberAfter(const std::string& text, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("(^|\n)" + key + " ([0-9]+)\n"))) return -1;
    return std::stol(match[2]);
}

/// A picture's pixels as shown: opaque, whatever alpha the file has.
ve::PixelBuffer picture(const fs::path& path) {
    ve::PixelBuffer pixels;
    std::string error;
    EXPECT_TRUE(ve::PngDecoder::decodeFile(path.string(), pixels, error)) << path << ": " << error;
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    return pixels;
}

class CrashReportTest : public ::testing::Test {
protected:
    ScratchFolder scratch_{"velmora-crash"};
    const fs::path& dir_ = scratch_.path();
};

TEST_F(CrashReportTest, ACrashInALevelReplaysToItsFrameAndItsPicture) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case& c : {Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"}}) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir_ / c.name;
        // A window (SDL's dummy one), paced as a player's: the built-in player plays level 2.
        const int pid = startGame({"--data-dir", data.string(), "--level", "2", "--autoplay"}, dir_);
        ASSERT_GT(pid, 0);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (framesRecorded(data) < 150 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_GE(framesRecorded(data), 150u) << "the level did not get going";
        kill(pid, c.signal);
        const GameRun crashed = finishGame(pid, dir_);
        EXPECT_EQ(crashed.signal, c.signal) << "ends as the signal would have ended it";

        const fs::path report = onlyFolder(data, "crash-");
        ASSERT_FALSE(report.empty());
        EXPECT_TRUE(std::regex_match(report.filename().string(), std::regex("crash-[0-9]{8}-[0-9]{6}")));
        const std::string about = readFile(report / "report.txt");
        EXPECT_NE(about.find(std::string("signal ") + c.name + "\n"), std::string::npos) << about;
        EXPECT_NE(about.find("velmora " VELMORA_VERSION "\n"), std::string::npos) << about;
        EXPECT_NE(about.find("renderer "), std::string::npos) << about;
        EXPECT_NE(readFile(report / "backtrace.txt").find("velmora"), std::string::npos);
        EXPECT_FALSE(readFile(report / "log.txt").empty());
        const long frame = numberAfter(about, "ticks");
        const long pictured = numberAfter(about, "picture step");
        ASSERT_GE(frame, 150);
        ASSERT_GT(pictured, 0);
        EXPECT_LE(frame - pictured, 61) << "a picture is kept once a second";

        // Played headless, the replay runs to the crash's frame and stops there...
        const std::string replay = readFile(report / "run.replay");
        EXPECT_EQ(replay.substr(replay.rfind("\nend ") + 1), "end " + std::to_string(frame) + "\n");
        const GameRun toTheEnd = runGame(
            {"--headless", "--data-dir", (dir_ / "replayed").string(), "--replay", (report / "run.replay").string()},
            dir_);
        ASSERT_EQ(toTheEnd.code, 0) << toTheEnd.err;
        // ...and draws the kept frame as the crashed run drew it.
        const fs::path again = dir_ / (std::string(c.name) + "-again.png");
        const GameRun toThePicture = runGame(
            {"--headless", "--data-dir", (dir_ / "pictured").string(), "--replay", (report / "run.replay").string(),
             "--frames", std::to_string(pictured), "--screenshot", again.string()},
            dir_);
        ASSERT_EQ(toThePicture.code, 0) << toThePicture.err;
        const ve::PixelBuffer kept = picture(report / "last-frame.png");
        const ve::PixelBuffer drawn = picture(again);
        EXPECT_EQ(kept.width, drawn.width);
        EXPECT_EQ(kept.height, drawn.height);
        EXPECT_TRUE(kept.rgba == drawn.rgba) << "the replayed frame differs from the report's";
        fs::remove_all(dir_ / "replayed");
        fs::remove_all(dir_ / "pictured");

        // The next start tells the player, once.
        EXPECT_FALSE(fs::exists(report / "told"));
        const GameRun next = runGame({"--headless", "--data-dir", data.string(), "--frames", "5"}, dir_);
        ASSERT_EQ(next.code, 0) << next.err;
        EXPECT_TRUE(fs::exists(report / "told"));
        EXPECT_EQ(onlyFolder(data, "crash-"), report) << "the report stays";
    }
}

TEST_F(CrashReportTest, HeadlessRunsKeepTheirReplayOnlyWhenRecording) {
    const GameRun plain = runGame({"--headless", "--data-dir", (dir_ / "plain").string(), "--frames", "30"}, dir_);
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_FALSE(fs::exists(dir_ / "plain" / "replays"));
    const GameRun recorded = runGame({"--headless", "--data-dir", (dir_ / "recorded").string(), "--frames", "30",
                                      "--record", (dir_ / "asked.replay").string()},
                                     dir_);
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const fs::path kept = onlyFolder(dir_ / "recorded" / "replays", "run-");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(readFile(kept), readFile(dir_ / "asked.replay")) << "the kept replay is the recorded one";
}

}  // namespace
