// The application object: hooks, options applied by run, frame limit, seeding, and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestFiles.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/base/EngineReset.h"
#include "engine/files/FileUtils.h"
#include "engine/base/LaunchOptions.h"
#include "engine/base/Log.h"
#include "engine/files/PngDecoder.h"
#include "engine/render/RenderView.h"

using testfiles::TempDir;

namespace {

// Runs the application object with fake views and clocks and checks its frame loop, launch hooks,
// options and ways of ending. TestApp counts the hooks and gives the director an offscreen view if
// none is set, so a test can install its own view first and script the run through pollEvents,
// which is called once per pass of the loop and ends the run by returning false. The pacing tests
// also replace the clock, so time moves only as the view or the test decides. Tests that need a
// fresh director destroy the old one before they set a view or run.
class TestApp : public ve::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launched;
        auto* director = ve::Director::getInstance();
        // A view that a test has already put in place is kept; replacing it here would lose its
        // scripted polls.
        if (!director->getRenderView()) {
            director->setRenderView(ve::RenderView::createOffscreen("Velmora", ve::Size(320, 180)));
        }
        // Runs once the view is set and before the result is returned, so it comes ahead of the
        // first frame.
        if (onLaunch) onLaunch();
        return launchResult;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }

    int launched = 0, background = 0, foreground = 0;
    // Setting this to false makes the launch refuse, which run reports through its result.
    bool launchResult = true;
    std::function<void()> onLaunch;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The director, caches and search paths are shared by the whole process, so each test has to
    // leave them reset for the next one.
    void TearDown() override { ve::resetEngineState(); }
    TempDir dir_;
};

}  // namespace

TEST_F(ApplicationTest, RunsTheFrameLimitAndAppliesTheOptions) {
    TestApp app;
    // Constructing the application is enough to make it the shared instance; run is not needed for
    // it.
    EXPECT_EQ(ve::Application::getInstance(), &app);
    ve::LaunchOptions options;
    options.headless = true;
    options.frames = 5;
    options.verbose = true;
    options.dataDir = dir_ / "data";
    options.assetsDir = dir_ / "assets";
    unsigned framesBefore = 0;
    // The start value is taken at launch, so the test measures the frames of this run whatever the
    // counter held before.
    app.onLaunch = [&] { framesBefore = ve::Director::getInstance()->getTotalFrames(); };

    EXPECT_EQ(app.run(options), 0);
    EXPECT_EQ(app.launched, 1);
    EXPECT_EQ(ve::Director::getInstance()->getTotalFrames() - framesBefore, 5u);
    EXPECT_TRUE(ve::isLogEnabled());
    // The writable path gains a closing slash, while the asset folder below is kept as it was
    // given and searched first.
    EXPECT_EQ(ve::FileUtils::getInstance().getWritablePath(), dir_ / "data/");
    EXPECT_EQ(ve::FileUtils::getInstance().getSearchPaths().front(), dir_ / "assets");
    EXPECT_EQ(app.getLaunchOptions().frames, 5);
}

TEST_F(ApplicationTest, SeedsOnlyWhenASeedIsGiven) {
    // Takes the first two numbers of a known seed as the reference for both runs.
    std::srand(1234);
    const int first = std::rand();
    const int second = std::rand();

    ve::LaunchOptions options;
    options.headless = true;
    options.frames = 1;
    {
        TestApp app;
        std::srand(1234);
        // Uses up the first number, so that a run that left the generator alone is followed by the
        // second. A run that seeded it or drew from it would give another.
        EXPECT_EQ(std::rand(), first);
        app.run(options);  // no seed: the sequence goes on where it was
        EXPECT_EQ(std::rand(), second);
    }
    ve::Director::destroyInstance();
    {
        TestApp app;
        options.seed = 1234;
        app.run(options);
        // Nothing here calls srand, so getting the first number again shows that run seeded the
        // generator, and that its one frame drew nothing from it.
        EXPECT_EQ(std::rand(), first);
    }
}

TEST_F(ApplicationTest, RefusedLaunchAndEndedDirectorStopTheRun) {
    {
        TestApp app;
        app.launchResult = false;
        ve::LaunchOptions options;
        options.headless = true;
        // A refused launch gives a result other than 0, and with no frame limit set it must also
        // return without entering an endless loop.
        EXPECT_NE(app.run(options), 0);
    }
    ve::Director::destroyInstance();
    TestApp app;
    // The end is asked for during the launch, before the loop begins, and has to be noticed all
    // the same. It counts as a normal finish, so the result is 0.
    app.onLaunch = [] { ve::Director::getInstance()->end(); };
    ve::LaunchOptions options;
    options.headless = true;  // no frame limit: only the end stops the loop
    EXPECT_EQ(app.run(options), 0);
}

TEST_F(ApplicationTest, BackgroundAndForegroundHooksFireOncePerChange) {
    TestApp app;
    // The application starts in the foreground, so this call changes nothing and must not fire the
    // hook. Of the five calls in this test two are real changes.
    app.enterForeground();
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    EXPECT_FALSE(app.isInBackground());
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

TEST_F(ApplicationTest, ScreenshotIsWrittenAfterTheLastFrameOrReportedAsAFailure) {
    ve::LaunchOptions options;
    options.headless = true;
    options.frames = 2;
    options.screenshotPath = dir_ / "shot.png";
    {
        TestApp app;
        EXPECT_EQ(app.run(options), 0);
        ve::PixelBuffer pixels;
        std::string error;
        ASSERT_TRUE(ve::PngDecoder::decodeFile(options.screenshotPath, pixels, error)) << error;
        // The size of the offscreen view that TestApp creates at launch.
        EXPECT_EQ(pixels.width, 320);
        EXPECT_EQ(pixels.height, 180);
    }
    ve::Director::destroyInstance();
    TestApp failing;
    // The folders in this path do not exist, so the file cannot be written. That must change the
    // result of the run and name the path on the error output.
    options.screenshotPath = dir_ / "no/such/folder/shot.png";
    testing::internal::CaptureStderr();
    EXPECT_NE(failing.run(options), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(options.screenshotPath), std::string::npos) << said;
}

// The game's main ends the engine this way; before, the caches outlived the run and every exit of a
// played level was reported as a leak.
TEST_F(ApplicationTest, ShutDownEndsTheEngineAndTheApplicationMakesNoNewOne) {
    ve::LaunchOptions options;
    options.headless = true;
    options.frames = 2;
    {
        TestApp app;
        // Puts something into a cache that would outlive the run, so that the check after shutDown
        // has an entry to find gone.
        app.onLaunch = [] { ve::AnimationCache::getInstance().addAnimation(ve::Animation::create(), "walk"); };
        EXPECT_EQ(app.run(options), 0);
        app.shutDown();
        // Asks without creating: getInstance would make a new director and the check would mean
        // nothing.
        EXPECT_EQ(ve::Director::getInstanceIfExists(), nullptr);
        EXPECT_EQ(ve::AnimationCache::getInstance().getAnimation("walk"), nullptr);
    }
    // Asked again after the application's destructor has run, which must not bring a director back
    // either.
    EXPECT_EQ(ve::Director::getInstanceIfExists(), nullptr);
}

TEST(LaunchOptions, ParsesTheCommandLine) {
    // Mixes both ways of giving a value, as the next argument and after an equals sign. The first
    // entry is the program's name and is not read as a flag.
    const char* argv[] = {"app",   "--headless", "--size",     "1920x1080", "--frames=600", "--screenshot",
                          "s.png", "--data-dir", "/tmp/d",     "--assets",  "/tmp/a",       "--seed",
                          "42",    "--verbose",  "--renderer", "software",  "--show-fps"};
    ve::LaunchOptions o;
    std::string error;
    ASSERT_TRUE(ve::parseLaunchOptions(static_cast<int>(std::size(argv)), argv, o, error)) << error;
    EXPECT_TRUE(o.headless && o.verbose && o.showFps);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.renderer, "software");

    ve::LaunchOptions defaults;
    const char* none[] = {"app"};
    ASSERT_TRUE(ve::parseLaunchOptions(1, none, defaults, error));
    // An unset seed has to stay distinct from a seed of 0, and an absent frame limit from any
    // number, which is why both are optional values.
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_FALSE(defaults.showFps);
}

/// The application's own flags, as a game would add them.
struct AppFlags {
    std::optional<int> stage;
    bool demo = false;
    std::string record;

    // The flags write into the members of this object, so it has to stay where it is until parsing
    // is done. The stage accepts 1 to 9, and the text in brackets ends its error message.
    std::vector<ve::LaunchFlag> table() {
        return {ve::numberFlag("--stage", 1, 9, stage, "(1 to 9)"), ve::switchFlag("--demo", demo),
                ve::textFlag("--record", "FILE", record)};
    }
};

bool parseWith(std::vector<const char*> args, ve::LaunchOptions& o, AppFlags& app, std::string& error) {
    // The parser expects the program's name first. The list was passed by value, so the caller's
    // own stays as it was.
    args.insert(args.begin(), "app");
    return ve::parseLaunchOptions(static_cast<int>(args.size()), args.data(), o, error, app.table());
}

TEST(LaunchOptions, TheApplicationAddsItsOwnFlags) {
    ve::LaunchOptions o;
    AppFlags app;
    std::string error;
    // The engine's --headless stands between two application flags, so both tables have to be
    // consulted for each argument and not one after the other.
    ASSERT_TRUE(parseWith({"--stage", "7", "--headless", "--demo", "--record=r.txt"}, o, app, error)) << error;
    EXPECT_EQ(app.stage, 7);
    EXPECT_TRUE(app.demo && o.headless);
    EXPECT_EQ(app.record, "r.txt");

    // 10 is one above the flag's highest value. The message is built from the value, the flag and
    // the hint given in the table.
    EXPECT_FALSE(parseWith({"--stage", "10"}, o, app, error));
    EXPECT_EQ(error, "bad value '10' for --stage (1 to 9)");
    EXPECT_EQ(
        ve::launchUsage("app", app.table()),
        "usage: app [--headless] [--size WxH] [--frames N] [--screenshot FILE] [--data-dir DIR] [--assets DIR]"
        " [--seed N] [--verbose] [--renderer software|opengl|auto] [--show-fps] [--stage N] [--demo] [--record FILE]");

    // Without the application's table its flags are unknown to the engine.
    const char* gameOnly[] = {"app", "--stage", "7"};
    // The same flag and value that parsed above are refused here because no table is passed along.
    EXPECT_FALSE(ve::parseLaunchOptions(3, gameOnly, o, error));
    EXPECT_EQ(error, "unknown argument '--stage'");
}

TEST(LaunchOptions, RejectsBadArguments) {
    // Each entry breaks one rule: an unknown flag or stray word, an absent or empty value, a
    // number out of range or with letters after it, a size without two positive sides, or a value
    // given to a switch. The seed of eleven nines is more than 32 bits can hold.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--size"},
        {"--size", "1920"},
        {"--size", "0x10"},
        {"--size", "axb"},
        {"--frames", "-1"},
        {"--frames", "0"},
        {"--frames", "10x"},
        {"--seed", "-3"},
        {"--seed", "99999999999"},
        {"--renderer", "vulkan"},
        {"--screenshot"},
        {"stray"},
        {"--headless=yes"},
        {"--demo=yes"},
        {"--stage", "0"},
        {"--record"},
        {"--record="},
    };
    for (const auto& args : bad) {
        // Fresh options and flags for each entry, so that nothing left by one bad line can affect
        // the next. An error text must come with every refusal.
        ve::LaunchOptions o;
        AppFlags app;
        std::string error;
        EXPECT_FALSE(parseWith(args, o, app, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ApplicationTest, OpenUrlHandsTheUrlToXdgOpenAsOneArgument) {
    // A stand-in xdg-open that records its arguments, one per line.
    const std::string record = dir_ / "args.txt";
    // Written aside and then moved, so the test never reads a file the opener is still writing.
    testfiles::writeFile(dir_ / "bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + record +
                                                    ".part && /bin/mv " + record + ".part " + record + "\n");
    // The script must be executable to be found and started through PATH.
    std::filesystem::permissions(dir_ / "bin/xdg-open", std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_ / "bin").c_str(), 1);

    TestApp app;
    auto recorded = [&] {
        // The opener may still be running when openURL returns, so this waits for the record in
        // steps of 10 ms, for 2 s at most.
        for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) usleep(10000);
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Holds a space, an ampersand, a command substitution, a semicolon and quotes. If a shell read
    // it, it would be split up or would create the file looked for below.
    const std::string url = "https://example.org/a b?x=1&y=$(touch " + (dir_ / "pwned") + ");echo 'hi'";
    app.openURL(url);
    EXPECT_EQ(recorded(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));

    // What the opener would misread is refused before anything is started; so is a missing opener.
    std::vector<std::string> lines;
    // Set after the first opening, so the lines compared below belong to the three refused calls
    // alone.
    ve::setLogSink(
        [&lines](const std::string&, const std::string&, const std::string& text) { lines.push_back(text); });
    // A leading dash would make xdg-open take the text for an option.
    app.openURL("--help");
    app.openURL("");
    setenv("PATH", (dir_ / "nowhere").c_str(), 1);
    app.openURL("https://example.org");
    // PATH is put back and the sink removed before the comparison; the sink refers to the local
    // list and must not outlast it.
    setenv("PATH", savedPath.c_str(), 1);
    ve::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Application: not opening the URL \"--help\"",
                                               "Application: not opening the URL \"\"",
                                               "Application: no xdg-open to open https://example.org"}));
}

namespace {

/// A view whose event polling sends the app away on one poll, back on a later one, and closes later still.
class ScriptedView : public ve::RenderView {
public:
    ScriptedView() : RenderView("Velmora", ve::Size(320, 180)) {}
    // Polls are counted from 1. A poll that returns false closes the view, and the -1 in closeAt
    // is never reached, so by default the view stays open.
    bool pollEvents() override {
        ++polls;
        auto* app = ve::Application::getInstance();
        if (polls == awayAt) app->enterBackground();
        if (polls == backAt) app->enterForeground();
        return polls != closeAt;
    }
    int polls = 0, awayAt = 3, backAt = 6, closeAt = -1;
};

}  // namespace

TEST_F(ApplicationTest, NoFramesRunWhileInTheBackgroundAndClosingTheViewEndsTheRun) {
    for (bool closeEarly : {false, true}) {
        ve::Director::destroyInstance();
        auto* view = new ScriptedView();
        view->autorelease();
        // Closing at poll 8 comes before the limit of 10 frames, so in this pass the view ends the
        // run and in the other the limit does.
        if (closeEarly) view->closeAt = 8;
        ve::Director::getInstance()->setRenderView(view);
        TestApp app;
        unsigned framesBefore = 0;
        app.onLaunch = [&] { framesBefore = ve::Director::getInstance()->getTotalFrames(); };
        ve::LaunchOptions options;
        options.headless = true;
        options.frames = 10;
        EXPECT_EQ(app.run(options), 0);
        unsigned frames = ve::Director::getInstance()->getTotalFrames() - framesBefore;
        EXPECT_EQ(app.background, 1);
        EXPECT_EQ(app.foreground, 1);
        // Polls 3, 4 and 5 happen in the background and run no frame.
        EXPECT_EQ(frames, closeEarly ? 4u : 10u);
        // With the limit, 10 polls with a frame and 3 without make 13. When closed early, polls 1,
        // 2, 6 and 7 run a frame, which makes 4, and poll 8 closes the view.
        EXPECT_EQ(view->polls, closeEarly ? 8 : 13);
    }
}

namespace {

/// A display of a given rate on a fake clock: each poll is one shown frame, 1/rate s after the last
/// (plus an optional wobble or one long stall), and the steps each frame ran are kept.
class DisplayView : public ve::RenderView {
public:
    using Clock = std::chrono::steady_clock;
    DisplayView(double rate, int frames) : RenderView("Velmora", ve::Size(320, 180)), rate_(rate), frames_(frames) {}
    bool pollEvents() override {
        const unsigned total = ve::Director::getInstance()->getTotalFrames();
        // What a frame ran is known only at the next poll, as the growth of the director's total.
        // The first poll has no frame before it and adds no entry.
        if (polls > 0) stepsPerFrame.push_back(static_cast<int>(total - lastTotal_));
        lastTotal_ = total;
        // The first frame comes at the start; each later one 1/rate after the one before.
        double seconds = polls == 0 ? 0 : 1.0 / rate_;
        // Odd polls come later and even ones earlier by the same amount, so the average rate stays
        // the same.
        if (wobble > 0) seconds += (polls % 2 ? wobble : -wobble);
        // The stall is added to the usual gap. The poll number is compared before it is raised, so
        // stallAt counts from 0.
        if (polls == stallAt) seconds += stallSeconds;
        now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        ++polls;
        // Returns true for the first frames_ polls and false for the one after, which still
        // records the steps of the last frame. The list therefore ends up with frames_ entries.
        return polls <= frames_;
    }
    Clock::time_point now{};
    int polls = 0, stallAt = -1;
    double wobble = 0, stallSeconds = 0;
    std::vector<int> stepsPerFrame;

private:
    double rate_;
    int frames_;
    unsigned lastTotal_ = 0;
};

struct DisplayRun {
    std::vector<int> stepsPerFrame;
    int steps = 0, background = 0, foreground = 0;
};

/// Runs a test app for `seconds` of fake time on a display of `rate` frames a second.
DisplayRun runOnDisplay(double rate, double seconds, const std::function<void(DisplayView&)>& adjust = {}) {
    ve::Director::destroyInstance();
    // The length of the run is set by the number of polls, for example 120 × 4 = 480, as no frame
    // limit is given in the options.
    auto* view = new DisplayView(rate, static_cast<int>(rate * seconds));
    view->autorelease();
    // Adjusted before the run, since wobble and stall are read at each poll from the first one on.
    if (adjust) adjust(*view);
    ve::Director::getInstance()->setRenderView(view);
    TestApp app;
    // The application reads the view's time, which moves in pollEvents alone, so the work of a
    // frame takes no time and the result does not depend on the machine.
    app.setFrameClock([view] { return view->now; });
    ve::LaunchOptions options;
    options.headless = true;
    app.run(options);
    DisplayRun run;
    run.stepsPerFrame = view->stepsPerFrame;
    // The sum covers the steps recorded by the view, so it leaves out anything that ran before the
    // first poll.
    for (int steps : run.stepsPerFrame) run.steps += steps;
    run.background = app.background;
    run.foreground = app.foreground;
    return run;
}

}  // namespace

TEST_F(ApplicationTest, TheGameRunsSixtyStepsASecondAtAnyDisplayRate) {
    // The longest run of frames without a step is how long one state stays on screen: at 120 Hz
    // every state shows for exactly two frames, the same motion as at 60 Hz.
    struct Case {
        double rate;
        int fewestInAFrame, mostInAFrame, longestWithoutAStep;
    };
    // The numbers follow from 60 divided by the rate. At 25 Hz a frame is due 2.4 steps, so it
    // runs 2 or 3; at 144 Hz a step comes every 2.4 frames, leaving at most 2 frames without one;
    // at 300 Hz every fifth frame steps and 4 do not.
    const Case cases[] = {{25, 2, 3, 0}, {40, 1, 2, 0}, {60, 1, 1, 0}, {120, 0, 1, 1}, {144, 0, 1, 2}, {300, 0, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz");
        const double seconds = 4;
        const DisplayRun run = runOnDisplay(c.rate, seconds);
        // Allows a drift of one step a second, here 4 in 240.
        EXPECT_NEAR(run.steps, 60 * seconds, seconds);
        // After the first frame, which runs one step.
        const auto [fewest, most] = std::minmax_element(run.stepsPerFrame.begin() + 1, run.stepsPerFrame.end());
        EXPECT_EQ(*fewest, c.fewestInAFrame);
        EXPECT_EQ(*most, c.mostInAFrame);
        int without = 0, longest = 0;
        for (int steps : run.stepsPerFrame) {
            // The count starts again at every step, so the longest value is the longest unbroken
            // wait.
            without = steps == 0 ? without + 1 : 0;
            longest = std::max(longest, without);
        }
        EXPECT_EQ(longest, c.longestWithoutAStep);
    }
}

TEST_F(ApplicationTest, ADisplaysWobbleGivesOneStepEveryFrame) {
    // 60 Hz whose frames come 1.5 ms early and late in turn: no frame without a step, none with two.
    const DisplayRun run = runOnDisplay(60, 2, [](DisplayView& view) { view.wobble = 0.0015; });
    // The gaps alternate between about 18.2 and 15.2 ms, either side of the 16.7 ms of one step,
    // and must still be taken as one step each.
    for (int steps : run.stepsPerFrame) ASSERT_EQ(steps, 1);
}

TEST_F(ApplicationTest, ALateFrameRunsAtMostTheCapAndAStallPausesWithoutCatchingUp) {
    struct Case {
        const char* what;
        double late;
        int mostInAFrame, pauses;
    };
    const Case cases[] = {
        {"a hitch of 60 ms is caught up at once", 0.05, 4, 0},
        {"half a second: five steps, the rest dropped", 0.5, 5, 0},
        {"five seconds away: paused as on losing focus, nothing caught up", 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayRun run = runOnDisplay(60, 2, [&](DisplayView& view) {
            // The stall comes well into the run, at a time when the steps have settled to one a
            // frame.
            view.stallAt = 30;
            view.stallSeconds = c.late;
        });
        // The late frame comes 1/60 s plus the delay after the last. A delay of 0.05 s makes 66.7
        // ms, which is 4 steps; 0.5 s would be due 31 and is held to 5; 5 s runs no more than 1.
        EXPECT_EQ(*std::max_element(run.stepsPerFrame.begin(), run.stepsPerFrame.end()), c.mostInAFrame);
        EXPECT_EQ(run.background, c.pauses);
        EXPECT_EQ(run.foreground, c.pauses);
        // Two seconds at 60 Hz are 120 steps. Catching up in full would add about 30 for the half
        // second and 300 for the five seconds, well over this limit.
        EXPECT_LE(run.steps, 120 + c.mostInAFrame);
    }
}

namespace {

/// A window's frames on a fake clock: each poll is a frame's start, whose time is kept.
class PacedView : public ve::RenderView {
public:
    // Keeps a reference to the test's clock, which the hook and the waiter also move, so that
    // variable has to outlive the view.
    PacedView(std::chrono::steady_clock::time_point& now, int frames)
        : RenderView("Velmora", ve::Size(320, 180)), now_(now), frames_(frames) {}
    bool pollEvents() override {
        starts.push_back(now_);
        // The time is noted even for the poll that ends the run, so 60 frames leave 61 starts.
        return static_cast<int>(starts.size()) <= frames_;
    }
    std::vector<std::chrono::steady_clock::time_point> starts;

private:
    std::chrono::steady_clock::time_point& now_;
    int frames_;
};

}  // namespace

TEST_F(ApplicationTest, AWindowsFramesStartASixtiethApartHoweverLongEachOnesWorkTakes) {
    // Frames whose work takes 0, 9 and 3 ms in turn: each waits for the rest of its sixtieth, so
    // a busier frame does not push the next one back by what it took longer than the last.
    using Clock = std::chrono::steady_clock;
    const std::chrono::microseconds work[] = {std::chrono::microseconds(0), std::chrono::microseconds(9000),
                                              std::chrono::microseconds(3000)};
    ve::Director::destroyInstance();
    Clock::time_point now{};
    auto* view = new PacedView(now, 60);
    view->autorelease();
    ve::Director::getInstance()->setRenderView(view);
    TestApp app;
    app.setFrameClock([&now] { return now; });
    // Stands in for sleeping by moving the clock to the time asked for. The maximum keeps it from
    // going back when the work has already passed that time.
    app.setFrameWaiter([&now](Clock::time_point until) { now = std::max(now, until); });
    // The work is spent before the step, inside the frame. The longest, 9 ms, still fits into the
    // 16.7 ms of a frame, so there is always a rest to wait for.
    app.setBeforeTickHook([&](unsigned tick) { now += work[tick % 3]; });
    ve::LaunchOptions options;
    options.headless = true;
    app.run(options);
    ASSERT_GE(view->starts.size(), 60u);
    // Starts at 2, so the gap between the first two polls is left out and the steady pace after it
    // is measured.
    for (std::size_t i = 2; i < view->starts.size(); ++i) {
        const double interval = std::chrono::duration<double>(view->starts[i] - view->starts[i - 1]).count();
        // Waiting a full sixtieth after the work instead would give gaps of up to 25.7 ms, far
        // outside this tolerance of a hundredth of a millisecond.
        EXPECT_NEAR(interval, 1.0 / 60, 1e-5) << "frame " << i;
    }
    EXPECT_EQ(ve::Director::getInstance()->getTotalFrames(), 60u) << "one step a frame";
}
