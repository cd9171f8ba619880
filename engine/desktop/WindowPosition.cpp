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
