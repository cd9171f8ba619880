/*
 * Runs an SDL window as a render view and turns its events into the engine's input. pollEvents()
 * drains SDL's queue into handleEvent(), which sorts events by kind; touches, keys and scrolls are
 * then queued on the director's dispatcher, and what the view does not handle itself goes to the
 * controllers. Positions are flipped to y up in the current frame size and then mapped to design
 * points. The mouse button, fingers and keys held down are remembered, so that an end is reported
 * only for a beginning that was reported.
 */
#include "engine/desktop/DesktopView.h"

#include <SDL2/SDL.h>

#include <unordered_map>

#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/files/PngDecoder.h"
#include "engine/desktop/WindowPosition.h"

namespace ve {

namespace {

// Built once, at the first lookup. Several SDL keys may share one engine key, so the table cannot
// be read backwards.
const std::unordered_map<SDL_Keycode, KeyCode>& keyTable() {
    static const std::unordered_map<SDL_Keycode, KeyCode> table = [] {
        std::unordered_map<SDL_Keycode, KeyCode> t = {
            {SDLK_ESCAPE, KeyCode::BACK},     {SDLK_BACKSPACE, KeyCode::BACK},
            {SDLK_AC_BACK, KeyCode::BACK},    {SDLK_SPACE, KeyCode::SPACE},
            {SDLK_RETURN, KeyCode::ENTER},    {SDLK_KP_ENTER, KeyCode::ENTER},
            {SDLK_UP, KeyCode::UP_ARROW},     {SDLK_DOWN, KeyCode::DOWN_ARROW},
            {SDLK_LEFT, KeyCode::LEFT_ARROW}, {SDLK_RIGHT, KeyCode::RIGHT_ARROW},
            {SDLK_F11, KeyCode::F11},         {SDLK_TAB, KeyCode::TAB},
            {SDLK_PAGEUP, KeyCode::PAGE_UP},  {SDLK_PAGEDOWN, KeyCode::PAGE_DOWN},
        };
        // Counts on digits and letters being consecutive in both SDL's key codes and KeyCode: i =
        // 3 maps SDLK_3 to KEY_0 + 3. Inserting a value inside either KeyCode run would shift the
        // keys after it.
        for (int i = 0; i < 10; ++i) t[SDLK_0 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + i);
        for (int i = 0; i < 26; ++i) t[SDLK_a + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + i);
        return t;
    }();
    return table;
}

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

#ifdef __EMSCRIPTEN__
// A page is in the background while it is hidden (another tab, a locked phone), not whenever
// something else has the focus; the page's script says so itself, at once (a hidden page gets no
// frame to read window events in).
constexpr int TO_BACKGROUND = -1;
// No window event has this number, since SDL keeps it in an unsigned byte, so handleWindowEvent()
// never changes the application's state on a page.
constexpr int TO_FOREGROUND = -1;
#else
constexpr int TO_BACKGROUND = SDL_WINDOWEVENT_FOCUS_LOST;
constexpr int TO_FOREGROUND = SDL_WINDOWEVENT_FOCUS_GAINED;
#endif

}  // namespace

// Keys outside the table become OTHER, and handleKey() still reports their press and release under
// that code.
KeyCode keyCodeFromSdl(int sdlKey) {
    auto found = keyTable().find(sdlKey);
    return found == keyTable().end() ? KeyCode::OTHER : found->second;
}

DesktopView* DesktopView::create(const std::string& title, const Size& size) {
    // High-density screens give the window their own pixels (drawn at the drawable size, see the
    // renderer's pixels per point) instead of scaling a low-density frame up after.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Both hints have to be set before the video subsystem starts, which is when SDL reads them.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engineLog("DesktopView: no video: %s", SDL_GetError());
        return nullptr;
    }
    // Each side falls back on its own: a size of 0 by 600 opens a window of 1280 by 600.
    int w = size.width > 0 ? static_cast<int>(size.width) : 1280;
    int h = size.height > 0 ? static_cast<int>(size.height) : 720;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engineLog("DesktopView: no window: %s", SDL_GetError());
        // Balances the SDL_InitSubSystem above. Once a view exists, its destructor does this
        // instead.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto* view = new DesktopView(title, Size(static_cast<float>(w), static_cast<float>(h)), window);
    // The window may have opened at another size than the one asked for, so the frame takes the
    // real one.
    view->followWindowSize();
    view->autorelease();
    return view;
}

DesktopView::DesktopView(const std::string& title, const Size& size, SDL_Window* window)
    : RenderView(title, size), window_(window), controllers_(std::make_unique<GameControllers>()) {}

DesktopView::~DesktopView() {
    // Done by hand because members are destroyed only after this body, when the window and the
    // video subsystem would already be gone.
    controllers_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopView::setIcon(const std::string& path) {
    // Read with the engine's own bounded decoder, as every other picture is.
    PixelBuffer pixels;
    std::string error;
    // An empty path fails without reaching the decoder, and the log line then ends without an
    // error text.
    if (path.empty() || !PngDecoder::decodeFile(path, pixels, error)) {
        engineLog("DesktopView: no window icon from '%s' %s", path.c_str(), error.c_str());
        return false;
    }
    // The surface borrows the decoded pixels without copying them, so pixels has to outlive it.
    // Rows are tightly packed at four bytes a pixel: a picture 64 wide has a pitch of 256.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                              pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!picture) return false;
    SDL_SetWindowIcon(window_, picture);  // SDL keeps its own copy
    SDL_FreeSurface(picture);
    return true;
}

void DesktopView::followWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window reporting no area keeps the last frame size, so later conversions never work with a
    // zero frame.
    if (w > 0 && h > 0) setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
}

void DesktopView::resizeFrame(const Size& size) {
    // A size set during fullscreen would not show, so fullscreen ends first.
    if (isFullscreen()) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, static_cast<int>(size.width), static_cast<int>(size.height));
    followWindowSize();
    // A window manager may refuse or round the size; the game goes on with what was asked, as
    // the recorded run did.
    setFrameSize(size);
}

void DesktopView::toggleFullscreen() { setFullscreen(!isFullscreen()); }

bool DesktopView::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit, one of them shared with
    // exclusive fullscreen, so the whole mask is compared and not just tested for nonzero.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopView::setFullscreen(bool on) {
    // Besides saving work, this keeps a second switch to fullscreen from overwriting the
    // remembered window place with the fullscreen one.
    if (on == isFullscreen()) return;
    // Read before the switch, while SDL still gives the windowed place; getWindowPlace() answers
    // with it during fullscreen.
    if (on) {
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    followWindowSize();
    notifyWindowChanged();
}

bool DesktopView::getWindowPlace(int& x, int& y, int& width, int& height) const {
    // A width of 0 means that setFullscreen() has remembered nothing yet; SDL's present values are
    // used then.
    if (isFullscreen() && windowedWidth_ > 0) {
        x = windowedX_, y = windowedY_, width = windowedWidth_, height = windowedHeight_;
        return true;
    }
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    return true;
}

bool DesktopView::restoreWindowPlace(int x, int y, int width, int height) {
    // Checked before anything is changed, so a place that no longer suits the connected displays
    // leaves the window as it is.
    if (!windowFitsDisplays({x, y, width, height}, connectedDisplays())) return false;
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, x, y);
    followWindowSize();
    return true;
}

// A close ends the loop at once, and events queued behind it are not applied.
bool DesktopView::pollEvents() {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event)) handleEvent(event);
    return !closed_;
}

void DesktopView::handleEvent(const SDL_Event& event) {
    Size frame = getFrameSize();
    // SDL counts y down from the top and the engine up from the bottom: in a frame 720 high, a
    // mouse y of 20 becomes 700 before the mapping to design points.
    auto mousePoint = [&](int x, int y) {
        return toDesignPoint(Vec2(static_cast<float>(x), frame.height - static_cast<float>(y)));
    };
    switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_KEYDOWN: handleKey(event, true); break;
        case SDL_KEYUP: handleKey(event, false); break;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send made-up mouse events; their finger events are used instead.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // The left button acts as touch 0; fingers start at 1, so the two never share an id.
            mouseDown_ = true;
            dispatcher()->queueTouchBegan(mousePoint(event.button.x, event.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // The same motion is a drag while the button is down and a hover otherwise.
            if (mouseDown_) {
                dispatcher()->queueTouchMoved(mousePoint(event.motion.x, event.motion.y), 0);
            } else {
                dispatcher()->queuePointerMoved(mousePoint(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Without mouseDown_ the press was never reported or was forgotten when the focus
            // went, and an end without a beginning must not be queued.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            dispatcher()->queueTouchEnded(mousePoint(event.button.x, event.button.y), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event); break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float steps = event.wheel.preciseY;
            // SDL marks a reversed wheel instead of correcting it; negating the steps gives both
            // settings the same meaning.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            // A purely sideways scroll has no vertical steps and queues nothing.
            if (steps != 0) dispatcher()->queueScroll(mousePoint(event.wheel.mouseX, event.wheel.mouseY), steps);
            break;
        }
        default: controllers_->handleEvent(event); break;
    }
}

// Queues nothing. Releases that still arrive later find no record here and are dropped by their
// handlers. Controller buttons are not covered.
void DesktopView::forgetHeldInput() {
    mouseDown_ = false;
    fingers_.clear();
    keysDown_.clear();
}

void DesktopView::handleWindowEvent(const SDL_Event& event) {
    Application* app = Application::getInstance();
    const int what = event.window.event;
    // Separate tests instead of a switch, because one event may need several of them: a new size
    // both updates the frame and notifies, in that order, so that whoever is notified sees the new
    // frame size.
    if (what == SDL_WINDOWEVENT_CLOSE) closed_ = true;
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED) followWindowSize();
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_MOVED) notifyWindowChanged();
    // What was held when the focus went never reports its release.
    if (what == SDL_WINDOWEVENT_FOCUS_LOST) forgetHeldInput();
    if (what == SDL_WINDOWEVENT_LEAVE) dispatcher()->queuePointerLeft();
    // The isInBackground() tests keep a repeated focus event from entering or leaving the
    // background twice in a row.
    if (what == TO_BACKGROUND && app && !app->isInBackground()) app->enterBackground();
    if (what == TO_FOREGROUND && app && app->isInBackground()) app->enterForeground();
}

void DesktopView::handleKey(const SDL_Event& event, bool pressed) {
    // Holding a key down gives one press, and F11 held down toggles fullscreen once.
    if (event.key.repeat) return;
    SDL_Keycode key = event.key.keysym.sym;
    bool altEnter = key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter) {
        // Acts on the press, but the release is swallowed too, so the game sees neither.
        if (pressed) toggleFullscreen();
        return;
    }
    if (key == SDLK_F3) {
        Director* director = Director::getInstance();
        if (pressed) director->setDisplayStats(!director->isDisplayStats());
        return;
    }
    if (key == SDLK_F12) {
        if (Application* app = Application::getInstance(); app && pressed) app->reportBug();
        return;
    }
    if (pressed) {
        KeyCode code = keyCodeFromSdl(key);
        if (code == KeyCode::TAB && (event.key.keysym.mod & KMOD_SHIFT)) code = KeyCode::BACK_TAB;
        // Stored under the SDL key, since the code depends on Shift: Shift+Tab is recorded as
        // BACK_TAB.
        keysDown_[key] = code;
        dispatcher()->queueKeyPressed(code);
        return;
    }
    // The release reports what the press did, even if Shift was let go of in between.
    auto down = keysDown_.find(key);
    // No press was recorded: it was forgotten with the focus, or it was an Alt+Enter whose Alt
    // came up before Enter.
    if (down == keysDown_.end()) return;
    dispatcher()->queueKeyReleased(down->second);
    keysDown_.erase(down);
}

/// Finger positions are fractions of the window; each finger keeps one touch id while down.
void DesktopView::handleFinger(const SDL_Event& event) {
    Size frame = getFrameSize();
    // In a frame of 1280 by 720, a finger at (0.25, 0.1) is at (320, 648) with y up, before the
    // mapping to design points.
    Vec2 point = toDesignPoint(Vec2(event.tfinger.x * frame.width, (1 - event.tfinger.y) * frame.height));
    long long finger = static_cast<long long>(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        int id = 1;
        // One above the highest id in use, so no two fingers that are down share one. With 1 and 2
        // down and 1 lifted, the next finger gets 3; once all are lifted, counting starts at 1
        // again.
        for (const auto& entry : fingers_) id = std::max(id, entry.second + 1);
        fingers_[finger] = id;
        dispatcher()->queueTouchBegan(point, id);
        return;
    }
    auto found = fingers_.find(finger);
    // A finger that was down when the focus went is no longer known, so the rest of its movement
    // is ignored.
    if (found == fingers_.end()) return;
    int id = found->second;
    if (event.type == SDL_FINGERMOTION) {
        dispatcher()->queueTouchMoved(point, id);
    } else {
        fingers_.erase(found);
        dispatcher()->queueTouchEnded(point, id);
    }
}

}  // namespace ve
