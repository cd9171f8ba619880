/*
 * Turns a texture's pixels into an SDL texture for one renderer and caches the result in the
 * texture's renderer handle. pictureFor reuses the held picture while generation and shrink match,
 * and otherwise builds a new one through makePicture. The shared set of live generations lets a
 * picture that outlasts its renderer skip destroying its SDL texture. A mirrored twin hangs off
 * its picture and goes away with it.
 */
#include "engine/SdlPicture.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "engine/Log.h"
#include "engine/PixelScale.h"

namespace ve {

namespace {

std::unordered_set<unsigned>& liveGenerations() {
    static std::unordered_set<unsigned> live;
    return live;
}

// Matches the void* callback that setRendererHandle takes, so the texture can delete a picture
// without knowing its type.
void destroyPicture(void* opaque) { delete static_cast<SdlPicture*>(opaque); }

/// The texture's pixels at a shrink below 1.
PixelBuffer shrunkPixels(const Texture2D& texture, float shrink) {
    const PixelBuffer& full = texture.getPixels();
    // Rounds to the nearest pixel but never below 1: at shrink 0.25 a 100x2 picture becomes 25x1,
    // as 0.5 rounds up to 1.
    return resamplePixels(full, std::max(1, static_cast<int>(std::lround(full.width * shrink))),
                          std::max(1, static_cast<int>(std::lround(full.height * shrink))));
}

void mirrorRows(PixelBuffer& pixels) {
    // Each pixel moves as one 32-bit word, so its channels keep their order: a row A B C becomes C
    // B A.
    auto* words = reinterpret_cast<uint32_t*>(pixels.rgba.data());
    for (int y = 0; y < pixels.height; ++y) {
        uint32_t* row = words + static_cast<std::size_t>(y) * pixels.width;
        std::reverse(row, row + pixels.width);
    }
}

std::unique_ptr<SdlPicture> makePicture(const SdlPictureMaker& maker, const PixelBuffer& pixels, float shrink) {
    SDL_Texture* made =
        SDL_CreateTexture(maker.renderer, maker.format, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!made) {
        engineLog("Renderer: no texture of %dx%d: %s", pixels.width, pixels.height, SDL_GetError());
        return nullptr;
    }
    if (maker.format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(made, nullptr, pixels.rgba.data(), pixels.width * 4);
    } else {
        // The converted copy has the same byte count and row length as the source, so maker.format
        // must also take four bytes per pixel.
        std::vector<uint8_t> converted(pixels.rgba.size());
        SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4,
                          maker.format, converted.data(), pixels.width * 4);
        SDL_UpdateTexture(made, nullptr, converted.data(), pixels.width * 4);
    }
    auto picture = std::make_unique<SdlPicture>();
    picture->texture = made;
    picture->generation = maker.generation;
    picture->shrink = shrink;
    picture->width = pixels.width;
    picture->height = pixels.height;
    if (maker.withPieces) picture->pieces = picturePieces(pixels);
    return picture;
}

}  // namespace

SdlPicture::~SdlPicture() {
    if (texture && liveGenerations().count(generation)) SDL_DestroyTexture(texture);
}

unsigned newLiveGeneration() {
    static unsigned counter = 0;
    // Numbers start at 1, so the default generation 0 of a new SdlPicture or maker does not count
    // as live.
    liveGenerations().insert(++counter);
    return counter;
}

void forgetGeneration(unsigned generation) { liveGenerations().erase(generation); }

SdlPicture* pictureFor(const SdlPictureMaker& maker, Texture2D& texture, float shrink) {
    auto* held = static_cast<SdlPicture*>(texture.getRendererHandle());
    if (held && held->generation == maker.generation && held->shrink == shrink) return held;
    std::unique_ptr<SdlPicture> made = shrink < 1 ? makePicture(maker, shrunkPixels(texture, shrink), shrink)
                                                  : makePicture(maker, texture.getPixels(), shrink);
    // On failure the texture keeps the picture it held before.
    if (!made) return nullptr;
    SdlPicture* picture = made.release();
    // Ownership passes to the texture, which destroys the previous picture here. Pointers from
    // earlier calls, mirrored twins included, are then dangling.
    texture.setRendererHandle(picture, &destroyPicture);
    return picture;
}

const SdlPicture* mirroredPictureFor(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture) {
    if (picture.mirrored) return picture.mirrored.get();
    // Works on a copy, so the flip leaves the texture's own pixels as they were.
    PixelBuffer pixels = picture.shrink < 1 ? shrunkPixels(texture, picture.shrink) : texture.getPixels();
    mirrorRows(pixels);
    // If this fails, mirrored stays null and the next call tries again.
    picture.mirrored = makePicture(maker, pixels, picture.shrink);
    return picture.mirrored.get();
}

}  // namespace ve
