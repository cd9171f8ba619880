// A run's replay kept as it goes, the report folders written from it, and which of them stay.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/crash/KeptFrame.h"
#include "app/crash/ReportWriter.h"
#include "app/replay/FlightJournal.h"
#include "app/replay/FlightRecorder.h"
#include "app/replay/ReplayLog.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/files/PngDecoder.h"
#include "harness/Harness.h"
#include "screens/SelectLevelScene.h"
#include "util/ReportFolders.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a new temporary folder and removes it afterwards, so the counts and listings
// below see nothing but the test's own files.
class FlightFolder : public ::testing::Test {
protected:
    FlightFolder() {
        // mkdtemp writes the folder's real name over the X's, so it needs a string it can change,
        // not a constant.
        std::string pattern = (fs::temp_directory_path() / "velmora-flight-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~FlightFolder() override {
        // With an error code remove_all reports a failed delete there instead of throwing a
        // filesystem error out of the destructor.
        std::error_code error;
        fs::remove_all(dir_, error);
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison in the caller.
    std::string read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Makes a file of the given size along with its parent folders. A name such as
    // "crash-.../run.replay" therefore creates a whole report folder.
    void touch(const std::string& name, size_t bytes) {
        fs::create_directories(fs::path(dir_ / fs::path(name)).parent_path());
        std::ofstream(dir_ / fs::path(name), std::ios::binary) << std::string(bytes, 'x');
    }
    std::vector<std::string> left(const std::string& prefix) const { return reports::listOldestFirst(dir_, prefix); }
    fs::path dir_;
};

// Fills the journal with one 37-byte line until append refuses. More than two blocks must be used,
// which proves that text runs on from block to block, and the text must equal the accepted lines
// exactly, with no part of the refused one.
TEST_F(FlightFolder, TheJournalKeepsWholeLinesAcrossBlocksUpToItsCapacity) {
    FlightJournal journal(3 * FlightJournal::BLOCK_BYTES);
    std::string expected;
    const std::string line = "frame 12 input touch-began 640 360 0\n";
    while (journal.append(line)) expected += line;
    EXPECT_TRUE(journal.isFull());
    EXPECT_GT(expected.size(), 2 * FlightJournal::BLOCK_BYTES);
    EXPECT_LE(expected.size(), 3 * FlightJournal::BLOCK_BYTES);
    EXPECT_EQ(journal.text(), expected);
    // Even two bytes are refused once the journal is full. Taking a short line after a longer one
    // was turned away would leave a gap in the replay.
    EXPECT_FALSE(journal.append("x\n")) << "full stays full";

    const fs::path out = dir_ / "out.replay";
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(journal.writeTo(fd));
    ::close(fd);
    EXPECT_EQ(read(out), expected);
}

// The files are 200 bytes each and are made out of date order, so the expected lists show that age
// is read from the name and not from the time of writing.
TEST_F(FlightFolder, OldRunsAndReportsGoByCountAndBytes) {
    struct Case {
        const char* what;
        size_t keep;
        std::uintmax_t bytes;
        std::vector<std::string> left;
    };
    // With a limit of 250 bytes two files would take 400, so the newest stays alone although nine
    // are allowed. Four files of 800 bytes in all meet neither limit in the last case.
    const Case cases[] = {
        {"by count", 2, 1000000, {"run-20270101-000003.replay", "run-20270102-000000.replay"}},
        {"by bytes", 9, 250, {"run-20270102-000000.replay"}},
        {"nothing to do",
         9,
         1000000,
         {"run-20270101-000001.replay", "run-20270101-000002.replay", "run-20270101-000003.replay",
          "run-20270102-000000.replay"}},
    };
    for (const Case& c : cases) {
        // Each case starts from the full set again, since the one before may have deleted files.
        fs::remove_all(dir_ / "replays");
        for (const char* name : {"run-20270102-000000.replay", "run-20270101-000002.replay",
                                 "run-20270101-000001.replay", "run-20270101-000003.replay"})
            touch(std::string("replays/") + name, 200);
        // Far over the 250-byte limit by itself, so it also shows that files without the prefix do
        // not count towards the total.
        touch("replays/notes.txt", 5000);
        reports::removeOldest((dir_ / "replays").string(), "run-", c.keep, c.bytes);
        EXPECT_EQ(reports::listOldestFirst((dir_ / "replays").string(), "run-"), c.left) << c.what;
        EXPECT_TRUE(fs::exists(dir_ / "replays/notes.txt")) << c.what << ": other files stay";
    }

    // Report folders go whole, oldest first, each kind by itself.
    for (int i = 1; i <= 7; ++i) touch("crash-2027010" + std::to_string(i) + "-120000/run.replay", 10);
    touch("bug-20270101-120000/run.replay", 10);
    // The largest possible byte limit leaves the count to decide. Seven folders go in and the
    // third is the oldest left, so five are kept.
    reports::removeOldest(dir_.string(), reports::CRASH_PREFIX, reports::KEPT_REPORTS, UINTMAX_MAX);
    EXPECT_EQ(left(reports::CRASH_PREFIX).size(), reports::KEPT_REPORTS);
    EXPECT_EQ(left(reports::CRASH_PREFIX).front(), "crash-20270103-120000");
    // The bug report is as old as the first crash, which was removed, but it has another prefix.
    EXPECT_EQ(left(reports::BUG_PREFIX).size(), 1u);
}

// Goes from no crash at all to an untold one to a told one. The bug report has the latest date of
// the three and must still not be taken for a crash.
TEST_F(FlightFolder, TheNewestCrashIsToldOnce) {
    const std::string data = dir_.string() + "/";
    EXPECT_EQ(reports::untoldCrashReport(data), "");
    touch("crash-20270101-120000/run.replay", 10);
    touch("crash-20270102-120000/run.replay", 10);
    touch("bug-20270109-120000/run.replay", 10);
    const std::string newest = data + "crash-20270102-120000";
    ASSERT_EQ(reports::untoldCrashReport(data), newest);
    // Marking the newest report silences the older one too; it must not come up in its place on
    // the next call.
    reports::markTold(newest);
    EXPECT_EQ(reports::untoldCrashReport(data), "") << "told once; the older one was the last run's before";
}

// Writes reports from a journal with a header and a single event, then parses the files back. The
// journal and the empty frame are declared before the writer that is given their addresses, so
// they outlive it.
TEST_F(FlightFolder, AReportHoldsTheReplayToItsFrameAndWhatItKnows) {
    FlightJournal journal(FlightJournal::BLOCK_BYTES);
    ReplayLog header;
    header.version = "0.1";
    journal.append(formatReplayHeader(header));
    ReplayEvent event;
    event.frame = 40;
    event.kind = ReplayEvent::CLOCK;
    event.clock = 1799000000;
    journal.append(formatReplayEvent(event));
    KeptFrame none;
    ReportWriter writer(dir_.string() + "/", &journal, &none);
    writer.setMachine("platform Test\n");
    // The first number is the ticks and the second the steps. They differ so that a mix-up would
    // show in the about file or in the replay's length.
    writer.setClock(77, 70);

    char first[4096], second[4096];
    // The 11 is the signal number, which the about file must give by name as SIGSEGV. The writer
    // puts the new folder's path into the caller's buffer.
    ASSERT_TRUE(writer.write(reports::CRASH_PREFIX, 11, first, sizeof first));
    ASSERT_TRUE(writer.write(reports::CRASH_PREFIX, 11, second, sizeof second));
    const std::string name = fs::path(first).filename().string();
    // The first folder has the plain dated name, with nothing added to it; the second needs merely
    // to differ.
    EXPECT_EQ(name.size(), std::string("crash-YYYYMMDD-HHMMSS").size()) << name;
    EXPECT_NE(std::string(first), std::string(second)) << "two reports in one second get two folders";

    ReplayLog replayed;
    std::string error;
    ASSERT_TRUE(parseReplayLog(read(fs::path(first) / ReportWriter::REPLAY_FILE), replayed, error)) << error;
    // The last event is at frame 40, so the length of 77 comes from the clock set on the writer:
    // the replay runs on to the moment of the report.
    EXPECT_EQ(replayed.frames, 77u);
    ASSERT_EQ(replayed.events.size(), 1u);
    EXPECT_EQ(replayed.events[0].clock, 1799000000);
    const std::string about = read(fs::path(first) / ReportWriter::ABOUT_FILE);
    for (const char* line : {"report crash\n", "signal SIGSEGV\n", "ticks 77\n", "steps 70\n", "platform Test\n"})
        EXPECT_NE(about.find(line), std::string::npos) << line << " in " << about;
    EXPECT_FALSE(fs::exists(fs::path(first) / ReportWriter::PICTURE_FILE)) << "no picture was kept";
    EXPECT_TRUE(fs::exists(fs::path(first) / ReportWriter::BACKTRACE_FILE));

    // A bug report has no signal and no backtrace.
    char bug[4096];
    // Signal 0 goes with a report that no crash caused. The same writer serves both kinds, told
    // apart by the prefix.
    ASSERT_TRUE(writer.write(reports::BUG_PREFIX, 0, bug, sizeof bug));
    EXPECT_NE(read(fs::path(bug) / ReportWriter::ABOUT_FILE).find("report bug\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(bug) / ReportWriter::BACKTRACE_FILE));
}

}  // namespace

namespace {

// Runs a real screen with the recorder and the flight recorder joined, and looks at the results
// while both are still running.
TEST(FlightRecorder, ARunKeepsItsReplayAndABugReportHasTheFrameAsItIsNow) {
    Harness harness({1280, 720});
    ASSERT_NE(harness.renderer(), nullptr);
    harness.runScene(SelectLevelScene::createScene());
    ReplayRecorder recorder;
    FlightRecorder flight;
    // The flight recorder is joined to the recorder before recording starts, and the version line
    // from the header is later expected in the kept replay.
    flight.start(recorder, harness.tempDataDir());
    ReplayLog header;
    header.version = VELMORA_VERSION;
    recorder.start(header);
    flight.attach();
    harness.step(130);

    // The replay as it goes, in memory and in its file.
    ASSERT_FALSE(flight.getPath().empty());
    EXPECT_EQ(fs::path(flight.getPath()).parent_path(), fs::path(harness.tempDataDir() + "replays"));
    std::ifstream file(flight.getPath(), std::ios::binary);
    std::ostringstream kept;
    kept << file.rdbuf();
    // The file is compared before stop is called, so the lines must reach it during the run and
    // not at its end. That is what leaves a replay behind if the game dies.
    EXPECT_EQ(kept.str(), flight.getJournal().text());
    EXPECT_NE(kept.str().find("version " VELMORA_VERSION "\n"), std::string::npos);

    // An empty path means that no report was written, so the checks on its files would be
    // pointless.
    const fs::path report = flight.saveBugReport();
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.filename().string().rfind(reports::BUG_PREFIX, 0), 0u) << report;
    std::ifstream aboutFile(report / ReportWriter::ABOUT_FILE);
    std::ostringstream about;
    about << aboutFile.rdbuf();
    EXPECT_NE(about.str().find("report bug\n"), std::string::npos) << about.str();
    // The run has taken 130 steps, so a picture kept at some earlier step would carry a smaller
    // number here.
    EXPECT_NE(about.str().find("picture step 130\n"), std::string::npos) << "the frame now, not the last kept one";
    ve::PixelBuffer picture;
    std::string error;
    ASSERT_TRUE(ve::PngDecoder::decodeFile((report / ReportWriter::PICTURE_FILE).string(), picture, error)) << error;
    // The picture has the size of the window the harness was made with.
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    flight.stop();
}

}  // namespace
