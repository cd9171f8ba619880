// The desktop window on SDL's dummy video driver (no display needed): input mapping, closing,
// focus and drawing through a window renderer; and the renderer choice rule.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/loop/Director.h"
#include "engine/base/EngineReset.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/desktop/WindowPosition.h"
#include "engine/desktop/WindowRenderer.h"
#include "harness/FrameGrab.h"

namespace vtest {
namespace {

// Drives an SDL window under the dummy video driver with made-up SDL events and checks what
// reaches the engine. Events travel in two steps: pollEvents() on the view takes them from SDL's
// queue and translates them, then deliverQueuedEvents() hands the results to listeners. The
// fixture's listeners write to touches_ and keys_, so a test makes both calls, in that order,
// before it reads those records. Window and focus changes already show after the poll alone. The
// plain tests at the middle and the end check two rules that need no window.
class WindowApp : public ve::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

class DesktopViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its video driver when video starts, so the hint must be set before the view
        // is created.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        view_ = ve::RenderView::create("Velmora");
        ASSERT_NE(view_, nullptr);
        // Pairs with the release in TearDown. It is taken before the skip below, so a skipped test
        // stays balanced too.
        view_->retain();
        if (view_->isOffscreen()) GTEST_SKIP() << "SDL video unavailable";
        auto* touches = ve::EventListenerTouchOneByOne::create();
        // The comma operator logs the touch and then returns true, as this callback, unlike the
        // other two, has to give a bool.
        touches->onTouchBegan = [this](ve::Touch* t, ve::Event*) { return log("began", t), true; };
        touches->onTouchMoved = [this](ve::Touch* t, ve::Event*) { log("moved", t); };
        touches->onTouchEnded = [this](ve::Touch* t, ve::Event*) { log("ended", t); };
        input()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = ve::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](ve::KeyCode k, ve::Event*) { keys_.push_back(k); };
        input()->addEventListenerWithFixedPriority(keys, 2);
    }
    // GoogleTest runs this after a skipped or failed SetUp as well, hence the null check. The
    // view's reference goes first, then the pool is drained, and the engine state is reset last,
    // while app_ is still alive.
    void TearDown() override {
        if (view_) view_->release();
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
    static ve::EventDispatcher* input() { return ve::Director::getInstance()->getEventDispatcher(); }
    // Coordinates are cut to whole numbers, so the expected strings hold no fractions.
    void log(const char* what, ve::Touch* t) {
        touches_.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                           std::to_string(int(t->getLocation().y)));
    }
    // SDL_PushEvent copies the event into its queue, so the address of a by-value parameter is
    // enough.
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    // SDL_Event is a union, so the position goes into the member that matches the type: motion for
    // moves, button for presses and releases. Every press or release made here is of the left
    // button.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // Builds a key press. A test that needs a release changes the type of the result to SDL_KEYUP.
    static SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so the
    // application exists for as long as the view is in use.
    WindowApp app_;
    ve::RenderView* view_ = nullptr;
    std::vector<std::string> touches_;
    std::vector<ve::KeyCode> keys_;
};

TEST_F(DesktopViewTest, MouseGivesTouchesInPointsWithYUp) {
    EXPECT_EQ(view_->getFrameSize(), ve::Size(1280, 720));
    push(mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: no touch
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    push(mouse(SDL_MOUSEMOTION, 110, 40));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 700));
    EXPECT_TRUE(view_->pollEvents());
    input()->deliverQueuedEvents();
    // SDL counts y down from the top and the engine up from the bottom: in a window 720 high, y 20
    // becomes 700, 40 becomes 680 and 700 becomes 20.
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 100,700", "moved 110,680", "ended 120,20"}));
    EXPECT_EQ(input()->getPointerLocation(), std::optional<ve::Vec2>(ve::Vec2(5, 715))) << "the unpressed move rests";
    push(window(SDL_WINDOWEVENT_LEAVE));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_FALSE(input()->getPointerLocation().has_value()) << "the pointer left the window";

    // A touch screen: positions are fractions of the window.
    touches_.clear();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.25f;
        e.tfinger.y = type == SDL_FINGERDOWN ? 0.5f : 0.75f;
        push(e);
    }
    view_->pollEvents();
    input()->deliverQueuedEvents();
    // Fractions are scaled by the window and then flipped: 0.25 × 1280 = 320, and 720 − 0.75 × 720
    // = 180. The finger-up repeats the position of the move.
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 320,360", "moved 320,180", "ended 320,180"}));
}

TEST_F(DesktopViewTest, TheIconComesFromAPictureAndAMissingOneIsRefused) {
    EXPECT_TRUE(view_->setIcon(ve::FileUtils::getInstance().fullPathForFilename("image/velmora_icon.png")));
    EXPECT_FALSE(view_->setIcon("/nonexistent/icon.png"));
    EXPECT_FALSE(view_->setIcon(""));
}

TEST_F(DesktopViewTest, FrameSizeFollowsTheWindow) {
    // Resizes the SDL window directly, behind the view's back, so the new size has to reach the
    // view through SDL.
    SDL_SetWindowSize(static_cast<SDL_Window*>(view_->getNativeWindow()), 800, 600);
    view_->pollEvents();
    EXPECT_EQ(view_->getFrameSize(), ve::Size(800, 600));
    push(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_EQ(touches_, std::vector<std::string>{"began 0,600"});

    // A game laid out for 1280×720 shows in the 800×600 window at 0.625, 75 points from the
    // bottom: the window's centre is the game's centre.
    view_->setDesignSize(ve::Size(1280, 720));
    touches_.clear();
    // Ends the touch still held from the press at (0, 0), so that the next press begins a new one.
    push(mouse(SDL_MOUSEBUTTONUP, 400, 300));
    push(mouse(SDL_MOUSEBUTTONDOWN, 400, 300));
    push(mouse(SDL_MOUSEBUTTONUP, 800, 525));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    // The design height shows as 720 × 0.625 = 450, leaving margins of (600 − 450) / 2 = 75. The
    // last release is 600 − 525 = 75 above the window's bottom, which is design y 0, and 800 /
    // 0.625 gives x 1280.
    EXPECT_EQ(touches_, (std::vector<std::string>{"ended 640,360", "began 640,360", "ended 1280,0"}));
}

TEST(WindowFitTest, AWindowFitsOnlyWhollyOnOneDisplay) {
    // Two displays side by side, the second starting where the first ends. A window at x 1500
    // reaches 1500 + 1280 = 2780, past 1920, and so lies on both; one at y 500 reaches 1220, below
    // the first display's 1080.
    const std::vector<ve::ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
    const struct {
        ve::ScreenRect window;
        bool fits;
    } cases[] = {
        {{100, 100, 1280, 720}, true},    // on the first
        {{2000, 200, 1280, 720}, true},   // on the second
        {{1500, 100, 1280, 720}, false},  // across both
        {{-40, 100, 1280, 720}, false},   // off the left edge
        {{100, 500, 1280, 720}, false},   // below the first display's bottom
        {{5000, 100, 1280, 720}, false},  // where a display was unplugged
        {{100, 100, 0, 720}, false},      // no size
    };
    for (const auto& c : cases)
        EXPECT_EQ(ve::windowFitsDisplays(c.window, two), c.fits) << c.window.x << "," << c.window.y;
    // With no displays at all, even a tiny window fits nowhere.
    EXPECT_FALSE(ve::windowFitsDisplays({0, 0, 10, 10}, {}));
}

TEST_F(DesktopViewTest, ARememberedPlaceIsRestoredOnlyWhereItStillFits) {
    int changes = 0;
    view_->setWindowObserver([&] { ++changes; });
    const std::vector<ve::ScreenRect> displays = ve::connectedDisplays();
    ASSERT_FALSE(displays.empty());
    const ve::ScreenRect d = displays.front();
    // Half the display's size plus a small offset leaves the window wholly inside the display,
    // whatever size the driver reports.
    ASSERT_TRUE(view_->restoreWindowPlace(d.x + 10, d.y + 20, d.width / 2, d.height / 2));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(view_->getWindowPlace(x, y, w, h));
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({d.x + 10, d.y + 20, d.width / 2, d.height / 2}));
    // The frame size follows the restore at once, with no pollEvents() between.
    EXPECT_EQ(view_->getFrameSize(), ve::Size(static_cast<float>(d.width / 2), static_cast<float>(d.height / 2)));

    EXPECT_FALSE(view_->restoreWindowPlace(d.x + d.width + 500, d.y, 640, 480)) << "no display there";
    EXPECT_FALSE(view_->restoreWindowPlace(d.x, d.y, d.width * 2, d.height)) << "larger than any display";
    // A refused restore must leave the window where it was, so the place read here is still the
    // one from the accepted call.
    view_->getWindowPlace(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({d.x + 10, d.y + 20, d.width / 2, d.height / 2}));

    view_->setFullscreen(true);
    // The restores above must not have called the observer, or the count would be higher. This
    // check stands outside the condition below, so the call is expected even if the driver stays
    // windowed.
    EXPECT_EQ(changes, 1);
    // The driver may not grant fullscreen, so the checks on coming back run only when it did.
    if (view_->isFullscreen()) {
        // Fullscreen, the window remembered is still the one to come back to.
        view_->getWindowPlace(x, y, w, h);
        EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({d.width / 2, d.height / 2}));
        view_->setFullscreen(false);
        EXPECT_FALSE(view_->isFullscreen());
    }
}

TEST_F(DesktopViewTest, KeysMapToKeyCodesAndBackKeys) {
    for (SDL_Keycode code :
         {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a, SDLK_7, SDLK_SPACE, SDLK_RETURN, SDLK_LEFT, SDLK_F1})
        push(key(code));
    push(key(SDLK_RETURN, KMOD_LALT));  // fullscreen toggle, not an Enter
    view_->pollEvents();
    input()->deliverQueuedEvents();
    using K = ve::KeyCode;
    // Nine codes for ten presses, as Alt+Enter gives none. Escape, Backspace and the system back
    // key all become BACK, and F1, which has no code of its own here, becomes OTHER.
    EXPECT_EQ(keys_, (std::vector<K>{K::BACK, K::BACK, K::BACK, K::KEY_A, K::KEY_7, K::SPACE, K::ENTER, K::LEFT_ARROW,
                                     K::OTHER}));
}

TEST_F(DesktopViewTest, TabPagesAndTheWheel) {
    push(key(SDLK_TAB));
    push(key(SDLK_TAB, KMOD_LSHIFT));
    SDL_Event shiftTabUp = key(SDLK_TAB);  // Shift let go of first: still the Shift+Tab's release
    // The release carries no modifier, so the view has to recall that the last Tab press went out
    // as BACK_TAB. Going by the modifier alone would report TAB.
    shiftTabUp.type = SDL_KEYUP;
    push(shiftTabUp);
    push(key(SDLK_PAGEUP));
    push(key(SDLK_PAGEDOWN));
    std::vector<ve::KeyCode> released;
    auto* keys = ve::EventListenerKeyboard::create();
    keys->onKeyReleased = [&released](ve::KeyCode k, ve::Event*) { released.push_back(k); };
    input()->addEventListenerWithFixedPriority(keys, 3);
    std::vector<std::string> wheel;
    auto* mouse = ve::EventListenerMouse::create();
    mouse->onMouseScroll = [&wheel](const ve::Vec2& at, float steps, ve::Event*) {
        wheel.push_back(std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " " + std::to_string(steps));
    };
    input()->addEventListenerWithFixedPriority(mouse, 4);
    SDL_Event turn{};
    turn.type = SDL_MOUSEWHEEL;
    turn.wheel.preciseY = -1.5f;  // towards the player
    turn.wheel.mouseX = 100, turn.wheel.mouseY = 20;
    push(turn);
    view_->pollEvents();
    input()->deliverQueuedEvents();
    using K = ve::KeyCode;
    EXPECT_EQ(keys_, (std::vector<K>{K::TAB, K::BACK_TAB, K::PAGE_UP, K::PAGE_DOWN}));
    EXPECT_EQ(released, std::vector<K>{K::BACK_TAB});
    // The wheel's position is flipped like a touch's, 720 − 20 = 700, and std::to_string writes a
    // float with six decimals.
    EXPECT_EQ(wheel, std::vector<std::string>{"100,700 -1.500000"});
}

TEST_F(DesktopViewTest, InputWhileUnfocusedIsDropped) {
    push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));  // held when the focus goes
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    for (int click = 0; click < 3; ++click) {
        push(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
        push(mouse(SDL_MOUSEBUTTONUP, 50, 50));
    }
    push(key(SDLK_ESCAPE));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(mouse(SDL_MOUSEBUTTONUP, 10, 10));  // the release of the click from before
    view_->pollEvents();
    input()->deliverQueuedEvents();
    // Even the press from before the focus loss is gone. It had been polled but not yet delivered,
    // since delivery starts only after the whole batch is read.
    EXPECT_TRUE(touches_.empty());
    EXPECT_TRUE(keys_.empty());
    // A fresh click shows that the dropping ends once the focus is back and the old button has
    // been let go.
    push(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_EQ(touches_, std::vector<std::string>{"began 50,670"});
}

/// A controller made by SDL itself, driven through the same events a plugged-in one sends.
class VirtualPad {
public:
    // Leaves joystick_ null if SDL cannot attach or open the device. Callers check ok() before
    // they use the pad.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Sets one bit for each button, and the next line does so for each axis. With none left
        // out, SDL numbers the device's buttons and axes as its controller enums do, which
        // button() and axis() rely on.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    // Only sets the pad's state; SDL turns the change into an event when it next updates its
    // joysticks, which here happens during a poll.
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    // Can be called more than once: the destructor calls it again after a test has unplugged the
    // pad by hand, and the null check ends that second call.
    void unplug() {
        if (!joystick_) return;
        // Read before closing, as it needs the open joystick. Device indices shift when devices
        // come and go, so the loop finds the current index by this id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(DesktopViewTest, ControllersComeAndGoAndTheFirstOneDrives) {
    using K = ve::KeyCode;
    std::vector<std::string> seen;
    auto* pad = ve::EventListenerKeyboard::create();
    // Records "+" or "-" with the key code's number, and only for events from a controller. Both
    // listener callbacks hold a copy of this lambda, and the copies write to the same list.
    auto note = [&seen](const char* what, K k, ve::Event* e) {
        if (e->getSource() == ve::InputSource::CONTROLLER)
            seen.push_back(std::string(what) + std::to_string(static_cast<int>(k)));
    };
    pad->onKeyPressed = [note](K k, ve::Event* e) { note("+", k, e); };
    pad->onKeyReleased = [note](K k, ve::Event* e) { note("-", k, e); };
    input()->addEventListenerWithFixedPriority(pad, 5);
    // Stands for one game frame. A pad keeps only its current state, so a press and release made
    // between two polls would cancel out; the steps below are therefore spread over frames.
    auto frame = [this] {
        view_->pollEvents();
        input()->deliverQueuedEvents();
    };
    auto code = [](const char* what, K k) { return std::string(what) + std::to_string(static_cast<int>(k)); };

    // The dummy window never has the focus, and SDL holds controllers back from unfocused windows.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    auto first = std::make_unique<VirtualPad>();
    if (!first->ok()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    // The first pad is polled before the second exists, which settles which of them came first and
    // so drives.
    frame();
    VirtualPad second;
    frame();
    first->button(SDL_CONTROLLER_BUTTON_A, true);
    second.button(SDL_CONTROLLER_BUTTON_B, true);  // not the driving one: ignored
    frame();
    first->button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // the stick acts as the d-pad
    frame();
    // Pressing and releasing have different thresholds, so a stick resting near one of them does
    // not flicker. From −30000 to −12000 the direction stays held and nothing new is recorded; the
    // release comes at 0.
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, -12000);  // still past the release line
    frame();
    first->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    first->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    // The stick's release and the d-pad press were set in the same frame, and the release must
    // come out first.
    EXPECT_EQ(seen, (std::vector<std::string>{code("+", K::GAMEPAD_A), code("-", K::GAMEPAD_A), code("+", K::DPAD_LEFT),
                                              code("-", K::DPAD_LEFT), code("+", K::DPAD_DOWN)}));
    // Unplugged while holding the d-pad: its press ends, and the second controller drives.
    seen.clear();
    first->unplug();
    frame();
    // No release is expected for this: the press was ignored, and a release without its press
    // would confuse listeners.
    second.button(SDL_CONTROLLER_BUTTON_B, false);  // its press came before it drove
    frame();
    second.button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{code("-", K::DPAD_DOWN), code("+", K::GAMEPAD_START)}));
}

// F12, or Back and Start held together on a controller, ask for a bug report; F12 is no game key.
TEST_F(DesktopViewTest, F12AndBackWithStartAskForABugReport) {
    int asked = 0;
    app_.setBugReportHandler([&asked] { ++asked; });
    push(key(SDLK_F12));
    view_->pollEvents();
    input()->deliverQueuedEvents();
    EXPECT_EQ(asked, 1);
    // The fixture's keyboard listener is registered, so an empty list shows that F12 was not
    // passed on as a key.
    EXPECT_TRUE(keys_.empty());

    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualPad pad;
    if (!pad.ok()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    auto frame = [this] {
        view_->pollEvents();
        input()->deliverQueuedEvents();
    };
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_EQ(asked, 1) << "Start alone pauses, nothing more";
    // Start is still held from the earlier frame, so this completes the pair.
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    frame();
    EXPECT_EQ(asked, 2);
    pad.button(SDL_CONTROLLER_BUTTON_BACK, false);
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    frame();
    // Letting go of the two buttons must not ask a second time.
    EXPECT_EQ(asked, 2);
    // The handler refers to the local asked, which app_ outlives, so it is taken away before the
    // test returns.
    app_.setBugReportHandler(nullptr);
}

TEST_F(DesktopViewTest, FocusSendsTheAppAwayAndBackAndClosingEndsIt) {
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    view_->pollEvents();
    // The state is read straight after the poll: focus changes do not wait for
    // deliverQueuedEvents().
    EXPECT_TRUE(app_.isInBackground());
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    view_->pollEvents();
    EXPECT_FALSE(app_.isInBackground());
    EXPECT_EQ(app_.backgrounds, 1);
    EXPECT_EQ(app_.foregrounds, 1);
    push(window(SDL_WINDOWEVENT_CLOSE));
    // A false result is how pollEvents() reports that the window was closed.
    EXPECT_FALSE(view_->pollEvents());
}

TEST_F(DesktopViewTest, WindowRendererDrawsTheScene) {
    for (const char* choice : {"software", "auto"}) {
        SCOPED_TRACE(choice);
        // SDL allows a window one renderer at a time. The unique_ptr destroys this one at the end
        // of each round, which frees the window for the next choice.
        std::unique_ptr<ve::Renderer> renderer = ve::Renderer::create(*view_, choice);
        ASSERT_NE(renderer, nullptr);
        ve::Scene* scene = ve::Scene::create();
        // The blue layer covers x 0 to 100 and y 0 to 50 from the bottom left, so the probe at
        // (10, 10) falls on it and the one at (10, 60) just above it.
        scene->addChild(ve::LayerColor::create(ve::Color4B(0, 0, 255, 255), 100, 50));
        renderer->renderScene(*scene);
        ve::PixelBuffer pixels;
        ASSERT_TRUE(renderer->readPixels(pixels));
        EXPECT_EQ(FrameGrab::pixelAt(pixels, 10, 10).b, 255);
        EXPECT_EQ(FrameGrab::pixelAt(pixels, 10, 60).b, 0);
    }
}

TEST(RendererChoiceTest, CpuRasterisersAreToldFromGpus) {
    EXPECT_TRUE(ve::isSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(ve::isSoftwareRasteriser("Gallium 0.4 on softpipe"));
    EXPECT_TRUE(ve::isSoftwareRasteriser("Software Rasterizer (SWRAST)"));
    // Mesa drives real GPUs as well as CPU rasterisers, so its name alone must not count as
    // software.
    EXPECT_FALSE(ve::isSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(ve::isSoftwareRasteriser("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

}  // namespace
}  // namespace vtest
