#pragma once
#include <string>

#include "engine/LaunchOptions.h"

namespace ve {

/// The application object: the game derives from it and the engine calls its hooks.
class Application {
public:
    Application();
    virtual ~Application();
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
    /// Opens a URL with the desktop's opener (xdg-open); only logs where there is none.
    void openURL(const std::string& url);

private:
    LaunchOptions options_;
    bool inBackground_ = false;
};

}  // namespace ve
