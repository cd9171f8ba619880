// The application object: applies the launch options, starts the game and runs the frame loop.
#include "engine/loop/Application.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/loop/Director.h"
#include "engine/loop/QuitSignals.h"
#include "engine/input/EventDispatcher.h"
#include "engine/base/AppName.h"
#include "engine/files/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/base/Log.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/BrowserPage.h"
#endif

namespace ve {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto BACKGROUND_NAP = std::chrono::milliseconds(20);

Application* instance = nullptr;

bool debugLogWanted(const LaunchOptions& options) {
    const char* env = std::getenv(appEnvironmentVariable("LOG").c_str());
    return options.verbose || (env && std::strcmp(env, "debug") == 0);
}

/// The first executable "name" on PATH, or "" when there is none.
std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

/// A frame this long after the last one's end means the machine or the window stood still (suspended,
/// dragged, a debugger): the level pauses as on losing focus, and the time is not caught up.
constexpr double STALL_SECONDS = 1.0;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// A number of milliseconds from the environment variable (0 when unset or not a number).
double environmentMilliseconds(const char* name) {
    const char* text = std::getenv(appEnvironmentVariable(name).c_str());
    long long value = 0;
    return text && parseWholeNumber(text, 0, 1000, value) ? static_cast<double>(value) / 1000 : 0;
}

bool environmentSwitch(const char* name) {
    const char* text = std::getenv(appEnvironmentVariable(name).c_str());
    return text && std::strcmp(text, "1") == 0;
}

}  // namespace

Application::Application() {
    assert(!instance && "only one application");
    instance = this;
}

Application::~Application() {
    // Without a director (after shutDown) there is nothing to detach, and none is made here.
    Director* director = Director::getInstanceIfExists();
    if (renderer_ && director && director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
    if (instance == this) instance = nullptr;
}

void Application::shutDown() {
    Director::destroyInstance();
    renderer_.reset();
}

Application* Application::getInstance() { return instance; }

void Application::applyOptions() {
    if (debugLogWanted(options_)) setLogEnabled(true);
    // The game relies on an unseeded generator unless a seed is asked for.
    if (options_.seed) std::srand(*options_.seed);
    FileUtils& files = FileUtils::getInstance();
    if (!options_.dataDir.empty()) {
        files.setWritablePath(options_.dataDir);
        KeyValueStore::resetInstance();  // reopened in the new folder on first use
    }
    if (!options_.assetsDir.empty()) {
        struct stat info {};
        if (stat(options_.assetsDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            std::fprintf(stderr, "%s: the assets folder %s does not exist; looking in the usual places\n",
                         getAppName().c_str(), options_.assetsDir.c_str());
        }
        files.addSearchPath(options_.assetsDir, true);
    }
#ifdef __EMSCRIPTEN__
    web::preparePage();
#endif
    // How a window's frames are paced, for measuring the game on other displays: a present that
    // takes this long (a slow display), or no wait at all between frames (a very fast one).
    presentSeconds_ = environmentMilliseconds("PRESENT_MS");
    uncapped_ = environmentSwitch("UNCAPPED");
#ifndef __EMSCRIPTEN__
    // A window draws each new scene once unseen before it shows, so that its first frame makes no
    // copies of pictures. A browser page spreads that work over its frames' budget instead.
    Director::getInstance()->setPreparesScenes(!options_.headless);
#endif
    if (options_.headless) {
        Director* director = Director::getInstance();
        director->setDrawEveryFrame(false);
        // Loading then takes the same number of frames on every machine.
        director->getTextureCache()->setDeliverInNextFrame(true);
    }
}

void Application::ensureRenderer() {
    Director* director = Director::getInstance();
    RenderView* view = director->getRenderView();
    if (!view || director->getRenderer()) return;
    renderer_ = Renderer::create(*view, options_.renderer);
    if (renderer_) {
        director->setRenderer(renderer_.get());
    } else {
        engineLog("Application: no renderer for the %s view; frames are stepped but not drawn",
                  view->isOffscreen() ? "offscreen" : "window");
    }
}

int Application::run(const LaunchOptions& options) {
    options_ = options;
    stepsRun_ = 0;
    ticks_ = 0;
    // From the very start: a signal during the launch ends the run at its first frame.
    catchQuitSignals();
    applyOptions();
    initRenderViewAttributes();
    if (!applicationDidFinishLaunching()) {
        engineLog("Application: launching was refused; stopping");
        releaseQuitSignals();
        return 1;
    }
    ensureRenderer();
    // After the launch, which may have set its own choice.
    if (options_.showFps) Director::getInstance()->setDisplayStats(true);
    // Again after the launch, should a library started there have put in handlers of its own.
    catchQuitSignals();
    runFrames();
    releaseQuitSignals();
    if (options_.showFps)
        std::fprintf(stderr, "%s: %s\n", getAppName().c_str(),
                     Director::getInstance()->getFrameStats().summary().c_str());
    if (!options_.screenshotPath.empty() && !writeScreenshot()) return 1;
    return 0;
}

Clock::time_point Application::now() const { return frameClock_ ? frameClock_() : Clock::now(); }

bool Application::runOneFrame() {
    Director* director = Director::getInstance();
    if (director->isEnded() || isQuitRequested()) return false;
    RenderView* view = director->getRenderView();
    if (view && !view->pollEvents()) return false;
    if (isQuitRequested()) return false;
    const int ticks = ticksDue();
    director->beginFrame();
    int steps = 0;
    bool going = true;
    for (int tick = 0; tick < ticks && going; ++tick) going = runTick(steps);
    // The newest state is drawn once; a frame that ran no step shows what is there already,
    // unless nothing waits between frames (a display faster than the game draws it again).
    const bool draw = steps > 0 || (uncapped_ && !inBackground_);
    director->endFrame(draw);
    if (draw && presentSeconds_ > 0 && !options_.headless) {
        std::this_thread::sleep_for(std::chrono::duration<double>(presentSeconds_));
    }
    lastFrameEnd_ = now();
    return going;
}

bool Application::runTick(int& steps) {
    Director* director = Director::getInstance();
    if (beforeTick_) beforeTick_(ticks_);
    if (director->isEnded()) return false;
    const bool stepping = !inBackground_;
    const bool last =
        (tickLimit_ && ticks_ + 1 >= *tickLimit_) || (stepping && options_.frames && stepsRun_ + 1 >= *options_.frames);
    if (last && stepping && !options_.screenshotPath.empty()) director->requestDraw();
    if (stepping) {
        if (director->isAnimating()) director->stepFrame(static_cast<float>(director->getAnimationInterval()));
        ++stepsRun_;
        ++steps;
    }
    ++ticks_;
    lastDrawn_ = last && stepping;
    return !last;
}

int Application::ticksDue() {
    if (!clocked_) return 1;
    const Clock::time_point start = now();
    const double elapsed = secondsBetween(lastFrameStart_, start);
    const double still = secondsBetween(lastFrameEnd_, start);
    lastFrameStart_ = start;
    if (still > STALL_SECONDS && !inBackground_) {
        engineLog("Application: nothing ran for %.1f s; pausing as on losing focus, the time dropped", still);
        enterBackground();
        enterForeground();
        stepClock_.reset();
        return 0;
    }
    const int ticks = stepClock_.advance(elapsed);
    if (stepClock_.getDroppedSteps() > 0 && droppedSaid_ == 0) {
        engineLog("Application: frames came too late to catch up; %lld steps of time dropped (said once)",
                  stepClock_.getDroppedSteps());
        droppedSaid_ = stepClock_.getDroppedSteps();
    }
    return ticks;
}

void Application::waitForNextFrame() {
    // Headless and with an injected clock nothing waits (but a test's waiter): the steps are not
    // tied to real time.
    if (!clocked_ || (frameClock_ && !frameWaiter_)) return;
    Director* director = Director::getInstance();
    if (inBackground_) {
        if (frameWaiter_)
            frameWaiter_(now() + BACKGROUND_NAP);
        else
            std::this_thread::sleep_for(BACKGROUND_NAP);
        return;
    }
    Renderer* renderer = director->getRenderer();
    if (uncapped_ || (renderer && renderer->waitsForDisplay())) return;
    // Until the next step is due: a late frame is caught up by the steps it runs, and pictures
    // that finish loading meanwhile are delivered. The step clock counts from the frame's start,
    // so the frame's own work is part of the wait: frames start 1/60 s apart however long each
    // one's work, rather than a busier frame pushing the next one back by what it took longer.
    const auto wait =
        std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(stepClock_.secondsUntilNextStep()));
    if (frameWaiter_)
        frameWaiter_(lastFrameStart_ + wait);
    else
        director->getTextureCache()->deliverUntil(lastFrameStart_ + wait);
}

void Application::runFrames() {
    Director* director = Director::getInstance();
    clocked_ = !options_.headless || frameClock_;
    StepClockDef def;
    def.stepSeconds = director->getAnimationInterval();
    stepClock_ = StepClock(def);
    droppedSaid_ = 0;
    // The first frame runs one step.
    lastFrameStart_ =
        now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(def.stepSeconds));
    lastFrameEnd_ = lastFrameStart_;
#ifdef __EMSCRIPTEN__
    // The page draws on the browser's animation frames; this call does not come back.
    web::runOnAnimationFrames([this] { return runOneFrame(); });
#endif
    while (runOneFrame()) waitForNextFrame();
    // A run that ended by itself (the director ended, the window closed) shows its final state, as
    // the frame it would have drawn next; nothing has moved since its last step.
    if (!options_.screenshotPath.empty() && !lastDrawn_) director->drawRunningScene();
}

bool Application::writeScreenshot() {
    const std::string& path = options_.screenshotPath;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        std::fprintf(stderr, "%s: cannot write the screenshot %s: nothing can be drawn (no renderer)\n",
                     getAppName().c_str(), path.c_str());
        return false;
    }
    if (!renderer->saveScreenshot(path)) {
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", getAppName().c_str(), path.c_str());
        return false;
    }
    return true;
}

void Application::enterBackground() {
    if (!liveFocusBlocked_) changeFocus(true);
}

void Application::enterForeground() {
    if (!liveFocusBlocked_) changeFocus(false);
}

void Application::replayFocusChange(bool background) { changeFocus(background); }

void Application::changeFocus(bool background) {
    if (inBackground_ == background) return;
    inBackground_ = background;
    // Clicks and keys made while away are never kept for later: they are dropped, not queued.
    Director::getInstance()->getEventDispatcher()->setInputBlocked(background);
    if (background)
        applicationDidEnterBackground();
    else
        applicationWillEnterForeground();
    if (focusObserver_) focusObserver_(background);
}

void Application::openURL(const std::string& url) {
    // A URL starting with '-' would be read as an option by the opener.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string::npos) {
        engineLog("Application: not opening the URL \"%s\"", url.c_str());
        return;
    }
    std::string opener = findOnPath("xdg-open");
    if (opener.empty()) {
        engineLog("Application: no xdg-open to open %s", url.c_str());
        return;
    }
    // Everything the child needs is prepared here: after fork only exec and _exit are called.
    std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        engineLog("Application: cannot start xdg-open (%s)", std::strerror(errno));
        return;
    }
    if (child == 0) {
        // Fork again so the opener is adopted by init and never left as a zombie of ours.
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(argv[0], argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace ve
