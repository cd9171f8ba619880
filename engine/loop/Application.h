#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/LaunchOptions.h"
#include "engine/loop/StepClock.h"

namespace ve {

class Renderer;

/// The application object: the game derives from it and the engine calls its hooks.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// The one application (null before one is made).
    static Application* getInstance();

    /// Before the render view is made (ask for buffer bits here).
    virtual void initRenderViewAttributes() {}
    /// The engine has started; set up and run the first scene. False ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background / came back.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Starts the engine (window or headless), calls applicationDidFinishLaunching and runs frames
    /// until the director ends, the window closes, SIGTERM or SIGINT arrives or the frame limit is
    /// reached. Returns the exit code.
    ///
    /// The game advances in ticks of the animation interval (1/60 s). Headless, each frame is one
    /// tick. With a clock (a window, a page, an injected clock) each shown frame runs as many ticks
    /// as the clock has advanced (at most a few; the rest is dropped) and draws once when a step
    /// ran. In the foreground a tick runs one game step; in the background ticks pass without one.
    /// The frame limit counts steps.
    int run(const LaunchOptions& options);
    const LaunchOptions& getLaunchOptions() const { return options_; }
    /// What the window calls when focus is lost or regained (tests call these too).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }
    /// Called before every tick with its number (ticks since the start, those spent in the
    /// background included); a replay feeds its recorded events here.
    void setBeforeTickHook(std::function<void(unsigned tick)> hook) { beforeTick_ = std::move(hook); }
    /// Ticks since run() began: the replay's clock.
    unsigned getTicks() const { return ticks_; }
    /// Ends the run after this many ticks (a replay's length); none to run on.
    void setTickLimit(std::optional<unsigned> ticks) { tickLimit_ = ticks; }
    /// Time from this clock instead of the system's, for tests: frames then follow each other as
    /// fast as they come (the clock's owner sets the pace, as a display that waits does).
    void setFrameClock(std::function<std::chrono::steady_clock::time_point()> now) { frameClock_ = std::move(now); }
    /// With a frame clock, the window's wait between frames goes here (until the time given)
    /// instead of nowhere: a window's pacing on a fake clock, for tests.
    void setFrameWaiter(std::function<void(std::chrono::steady_clock::time_point until)> wait) {
        frameWaiter_ = std::move(wait);
    }
    /// Called after each focus change that took effect: true on going to the background.
    void setFocusObserver(std::function<void(bool background)> observer) { focusObserver_ = std::move(observer); }
    /// While blocked, enterBackground and enterForeground do nothing (a replay plays its own).
    void setLiveFocusBlocked(bool blocked) { liveFocusBlocked_ = blocked; }
    /// A recorded focus change played back, blocked or not.
    void replayFocusChange(bool background);
    /// What F12 or a controller's Back+Start asks for: a bug report; empty for none.
    void setBugReportHandler(std::function<void()> handler) { bugReport_ = std::move(handler); }
    /// Asks for a bug report (the window's keys call this).
    void reportBug() {
        if (bugReport_) bugReport_();
    }
    /// Opens a URL with the desktop's opener (xdg-open); only logs where there is none.
    void openURL(const std::string& url);
    /// Ends the engine after run(): scenes, caches and textures go while the renderer holding their
    /// handles is still there, then the renderer and the view it keeps. Call once the game's host is gone.
    void shutDown();

protected:
    /// Makes the view's renderer and sets it on the director, unless there is one or no view. run()
    /// calls it after the launch; a launch calls it sooner once the view has its sizes, so that the
    /// pictures its first scene loads are readied for the window as they arrive.
    void ensureRenderer();

private:
    void applyOptions();
    /// Runs frames until the window closes, the director ends or the frame limit is reached.
    void runFrames();
    /// One turn of the frame loop; false once the run is over.
    bool runOneFrame();
    /// One tick: its replayed events, then a step in the foreground. False once the run is over.
    bool runTick(int& steps);
    /// The ticks this frame runs: one headless, else as many as the clock has advanced.
    int ticksDue();
    /// Between frames: until the next step is due (a window that does not wait for its display),
    /// a nap in the background, nothing headless.
    void waitForNextFrame();
    std::chrono::steady_clock::time_point now() const;
    /// Writes the --screenshot file; false (with a message on stderr) when that fails.
    bool writeScreenshot();

    void changeFocus(bool background);

    LaunchOptions options_;
    bool inBackground_ = false;
    long stepsRun_ = 0;
    unsigned ticks_ = 0;
    std::optional<unsigned> tickLimit_;
    bool lastDrawn_ = false;
    bool liveFocusBlocked_ = false;
    /// Whether frames follow a clock (else: one tick a frame).
    bool clocked_ = false;
    StepClock stepClock_;
    long long droppedSaid_ = 0;
    std::chrono::steady_clock::time_point lastFrameStart_{}, lastFrameEnd_{};
    /// How the window is paced (see FramePace in the source).
    double presentSeconds_ = 0;
    bool uncapped_ = false;
    std::function<std::chrono::steady_clock::time_point()> frameClock_;
    std::function<void(std::chrono::steady_clock::time_point)> frameWaiter_;
    std::function<void(unsigned)> beforeTick_;
    std::function<void(bool)> focusObserver_;
    std::function<void()> bugReport_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace ve
