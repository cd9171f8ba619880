/*
 * Reads, checks and sets where the desktop window sits, looking the SDL window up through the
 * Director on each call instead of keeping a pointer.
 */
#include "engine/desktop/WindowPosition.h"

#include <SDL.h>

#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"

namespace ve {
namespace {

SDL_Window* runningWindow() {
    RenderView* view = Director::getInstance()->getRenderView();
    return view ? static_cast<SDL_Window*>(view->getNativeWindow()) : nullptr;
}

}  // namespace

bool windowFitsDisplays(const ScreenRect& window, const std::vector<ScreenRect>& displays) {
    if (window.width <= 0 || window.height <= 0) return false;
    for (const ScreenRect& d : displays) {
        // Edges may touch: at x 0 a 1920 wide window fits a 1920 wide display at x 0, while at x 1
        // it would end at 1921 and does not. A window spanning two displays fits neither.
        if (window.x >= d.x && window.y >= d.y && window.x + window.width <= d.x + d.width &&
            window.y + window.height <= d.y + d.height)
            return true;
    }
    return false;
}

std::vector<ScreenRect> connectedDisplays() {
    std::vector<ScreenRect> displays;
    const int count = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        // A display whose bounds cannot be read is left out.
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

bool getWindowPosition(int& x, int& y) {
    SDL_Window* window = runningWindow();
    if (!window) return false;
    SDL_GetWindowPosition(window, &x, &y);
    return true;
}

void setWindowPosition(int x, int y) {
    if (SDL_Window* window = runningWindow()) SDL_SetWindowPosition(window, x, y);
}

}  // namespace ve
