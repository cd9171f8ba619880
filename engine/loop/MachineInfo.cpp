/*
 * Builds a plain-text report with one line each for platform, renderer and window, taking the last
 * two from the director when there is one.
 */
#include "engine/loop/MachineInfo.h"

#include <SDL2/SDL.h>

#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"

namespace ve {

std::string describeMachine() {
    std::string text = std::string("platform ") + SDL_GetPlatform() + "\n";
    Director* director = Director::getInstanceIfExists();
    Renderer* renderer = director ? director->getRenderer() : nullptr;
    const std::string name = renderer ? renderer->getName() : "";
    text += "renderer " + (renderer ? (name.empty() ? "unnamed" : name) : std::string("none")) + "\n";
    RenderView* view = director ? director->getRenderView() : nullptr;
    if (!view) return text + "window none\n";
    const Size points = view->getFrameSize();
    // Without a renderer, pixels count the same as points. With a scale of 2, 1280x720 points
    // print as 2560x1440 pixels.
    const float scale = renderer ? renderer->getPixelsPerPoint() : 1.0f;
    auto size = [](float width, float height) {
        // The cast drops the fraction, so a width of 853.5 prints as 853.
        return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
    };
    return text + "window " + size(points.width, points.height) + " points, " +
           size(points.width * scale, points.height * scale) + " pixels" + (view->isOffscreen() ? ", offscreen" : "") +
           "\n";
}

}  // namespace ve
