#include "engine/render/Renderer.h"

#include <SDL2/SDL_image.h>

#include "engine/base/Log.h"
#include "engine/render/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/desktop/WindowRenderer.h"

namespace ve {

std::unique_ptr<Renderer> Renderer::create(RenderView& view, const std::string& choice) {
    if (view.isOffscreen()) return SdlRenderer::createOffscreen(view);
    auto* window = static_cast<SDL_Window*>(view.getNativeWindow());
    if (!window) return nullptr;
    return SdlRenderer::createForWindow(view, createWindowRenderer(window, choice));
}

Renderer::~Renderer() = default;

bool Renderer::saveScreenshot(const std::string& path) {
    PixelBuffer pixels;
    if (path.empty() || !readPixels(pixels)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                              pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) engineLog("Renderer: screenshot %s not written: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace ve
