#pragma once
// Engine-private: the desktop window (SDL) as a render view, and its input mapping.
#include <map>
#include <memory>

#include "engine/input/Event.h"
#include "engine/render/RenderView.h"
#include "engine/desktop/GameControllers.h"

struct SDL_Window;
union SDL_Event;

namespace ve {

/// A resizable, high-DPI aware SDL window. Its frame size (points) follows the window; mouse and
/// touch-screen input become touches in design points with y up; the wheel scrolls; keys and game
/// controllers become KeyCodes; F11 and Alt+Enter toggle fullscreen; focus changes send the
/// application to the background and back (and what is held down then is let go of silently).
class DesktopView : public RenderView {
public:
    /// Null when SDL video or the window cannot be started.
    static DesktopView* create(const std::string& title, const Size& size);
    ~DesktopView() override;

    bool isOffscreen() const override { return false; }
    /// False once the window has been closed.
    bool pollEvents() override;
    void* getNativeWindow() const override { return window_; }
    bool setIcon(const std::string& path) override;
    /// Resizes the window (out of fullscreen) and follows its new size.
    void resizeFrame(const Size& size) override;
    /// Desktop fullscreen on or off; the view follows the window's new size.
    void toggleFullscreen();
    bool isFullscreen() const override;
    void setFullscreen(bool on) override;
    bool getWindowPlace(int& x, int& y, int& width, int& height) const override;
    bool restoreWindowPlace(int x, int y, int width, int height) override;
    /// Applies one SDL event (pollEvents feeds every pending one here).
    void handleEvent(const SDL_Event& event);

private:
    DesktopView(const std::string& title, const Size& size, SDL_Window* window);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool pressed);
    void handleFinger(const SDL_Event& event);
    void followWindowSize();
    /// Forgets the mouse button, fingers and keys held down (their ends are not reported).
    void forgetHeldInput();
    SDL_Window* window_ = nullptr;
    /// The window's inside before it went fullscreen (what is remembered while fullscreen).
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
    bool closed_ = false;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;  ///< SDL finger id → touch id (1, 2, ...)
    std::map<int, KeyCode> keysDown_;   ///< SDL key → the code its press reported
    std::unique_ptr<GameControllers> controllers_;
};

/// The engine's key for an SDL key code (Escape, Backspace and AC_BACK are BACK).
KeyCode keyCodeFromSdl(int sdlKey);

}  // namespace ve
