/*
 * Holds a picture's pixels in main memory together with an opaque handle that a renderer attaches
 * to them. decodeFile fills a PixelBuffer from an image file, and createWithPixels takes over such
 * a buffer to make the texture. The texture owns the handle through the destroy callback stored
 * with it, and calls that on replacement and on destruction.
 */
#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Director.h"

namespace ve {

// Returns null for a side of zero or less; the length of the pixel data is not compared with the
// size.
Texture2D* Texture2D::createWithPixels(PixelBuffer pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    auto* texture = new Texture2D();
    texture->pixels_ = std::move(pixels);
    texture->autorelease();
    return texture;
}

bool Texture2D::decodeFile(const std::string& path, PixelBuffer& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the byte order; no blending, so alpha stays straight.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    out.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // SDL may pad its rows, so pitch can exceed width * 4. Copying row by row packs them
        // tightly: at width 3, each row takes exactly 12 bytes in out.
        std::memcpy(out.rgba.data() + rowBytes * row, source + static_cast<std::size_t>(rgba->pitch) * row, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (out.width <= 0 || out.height <= 0) {
        error = "empty picture";
        return false;
    }
    return true;
}

Texture2D::~Texture2D() {
    if (rendererHandle_ && destroyHandle_) destroyHandle_(rendererHandle_);
}

Size Texture2D::getContentSize() const {
    float scale = Director::getInstance()->getContentScaleFactor();
    // Keeps the division valid when no positive scale is set. With scale 2, a 200 pixel wide
    // picture is 100 wide here.
    if (scale <= 0) scale = 1;
    return Size(pixels_.width / scale, pixels_.height / scale);
}

void Texture2D::setRendererHandle(void* handle, void (*destroy)(void*)) {
    // The old handle is destroyed first, so the new one must be a different object. Passing null
    // just drops the old one.
    if (rendererHandle_ && destroyHandle_) destroyHandle_(rendererHandle_);
    rendererHandle_ = handle;
    destroyHandle_ = destroy;
}

}  // namespace ve
