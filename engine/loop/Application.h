#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/LaunchOptions.h"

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
    /// until the director ends, the window closes or the frame limit is reached. Returns the exit code.
    int run(const LaunchOptions& options);
    const LaunchOptions& getLaunchOptions() const { return options_; }
    /// What the window calls when focus is lost or regained (tests call these too).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }
    /// Called before every frame with the number of the frame about to run (again with the same
    /// number while the app sits in the background); a replay feeds its recorded events here.
    void setBeforeFrameHook(std::function<void(unsigned frame)> hook) { beforeFrame_ = std::move(hook); }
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

private:
    void applyOptions();
    void ensureRenderer();
    /// Runs frames until the window closes, the director ends or the frame limit is reached.
    void runFrames();
    /// One turn of the frame loop; false once the run is over.
    bool runOneFrame();
    /// Writes the --screenshot file; false (with a message on stderr) when that fails.
    bool writeScreenshot();

    void changeFocus(bool background);

    LaunchOptions options_;
    bool inBackground_ = false;
    long framesRun_ = 0;
    bool lastDrawn_ = false;
    bool liveFocusBlocked_ = false;
    std::function<void(unsigned)> beforeFrame_;
    std::function<void(bool)> focusObserver_;
    std::function<void()> bugReport_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace ve
