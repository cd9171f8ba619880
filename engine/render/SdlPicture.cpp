#include "engine/render/SdlPicture.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/PixelScale.h"

namespace ve {

namespace {

std::unordered_set<unsigned>& liveGenerations() {
    static std::unordered_set<unsigned> live;
    return live;
}

/// Bigger parts (scenery enlarged into a window's margins) would cost more memory than they save.
constexpr long MAX_SCALED_PIXELS = 1L << 20;

void destroyPicture(void* opaque) { delete static_cast<SdlPicture*>(opaque); }

int shrunkSide(int side, float shrink) {
    return shrink < 1 ? std::max(1, static_cast<int>(std::lround(side * shrink))) : side;
}

void mirrorRows(PixelBuffer& pixels) {
    auto* words = reinterpret_cast<uint32_t*>(pixels.rgba.data());
    for (int y = 0; y < pixels.height; ++y) {
        uint32_t* row = words + static_cast<std::size_t>(y) * pixels.width;
        std::reverse(row, row + pixels.width);
    }
}

/// The w×h part of the pixels at (x, y); empty when it does not lie inside.
PixelBuffer cropPixels(const PixelBuffer& pixels, int x, int y, int w, int h) {
    PixelBuffer out;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > pixels.width || y + h > pixels.height) return out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        const auto from = pixels.rgba.begin() + (static_cast<std::ptrdiff_t>(y + row) * pixels.width + x) * 4;
        std::copy(from, from + static_cast<std::ptrdiff_t>(w) * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
    }
    return out;
}

std::unique_ptr<SdlPictureFace> makeFace(const SdlPictureMaker& maker, const PixelBuffer& pixels) {
    SDL_Texture* made =
        SDL_CreateTexture(maker.renderer, maker.format, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (!made) {
        engineLog("Renderer: no texture of %dx%d: %s", pixels.width, pixels.height, SDL_GetError());
        return nullptr;
    }
    if (maker.format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(made, nullptr, pixels.rgba.data(), pixels.width * 4);
    } else {
        std::vector<uint8_t> converted(pixels.rgba.size());
        SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4,
                          maker.format, converted.data(), pixels.width * 4);
        SDL_UpdateTexture(made, nullptr, converted.data(), pixels.width * 4);
    }
    auto face = std::make_unique<SdlPictureFace>();
    face->texture = made;
    if (maker.withPieces) face->pieces = picturePieces(pixels);
    return face;
}

}  // namespace

SdlPicture::~SdlPicture() {
    if (!liveGenerations().count(generation)) return;
    for (const std::unique_ptr<SdlPictureFace>& face : faces)
        if (face) SDL_DestroyTexture(face->texture);
    if (scaled) SDL_DestroyTexture(scaled->texture);
}

unsigned newLiveGeneration() {
    static unsigned counter = 0;
    liveGenerations().insert(++counter);
    return counter;
}

void forgetGeneration(unsigned generation) { liveGenerations().erase(generation); }

SdlPicture& pictureFor(const SdlPictureMaker& maker, Texture2D& texture, float shrink) {
    auto* held = static_cast<SdlPicture*>(texture.getRendererHandle());
    if (held && held->generation == maker.generation && held->shrink == shrink) return *held;
    auto* picture = new SdlPicture;
    picture->generation = maker.generation;
    picture->shrink = shrink;
    picture->width = shrunkSide(texture.getPixelsWide(), shrink);
    picture->height = shrunkSide(texture.getPixelsHigh(), shrink);
    texture.setRendererHandle(picture, &destroyPicture);
    return *picture;
}

const SdlPictureFace* faceOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture, bool mirrored) {
    std::unique_ptr<SdlPictureFace>& face = picture.faces[mirrored ? 1 : 0];
    if (face) return face.get();
    const PixelBuffer& full = texture.getPixels();
    if (picture.shrink >= 1 && !mirrored) {
        face = makeFace(maker, full);
        return face.get();
    }
    PixelBuffer pixels = picture.shrink < 1 ? resamplePixels(full, picture.width, picture.height) : full;
    if (mirrored) mirrorRows(pixels);
    face = makeFace(maker, pixels);
    return face.get();
}

const SdlPictureFace* scaledFaceOf(const SdlPictureMaker& maker, Texture2D& texture, SdlPicture& picture,
                                   const SdlScaledPart& part) {
    if (picture.scaled && picture.scaledPart == part) return picture.scaled.get();
    const bool askedAgain = maker.eagerScaling || picture.lastAsked == part;
    picture.lastAsked = part;
    if (!askedAgain || part.targetW <= 0 || part.targetH <= 0 ||
        static_cast<long>(part.targetW) * part.targetH > MAX_SCALED_PIXELS)
        return nullptr;
    PixelBuffer pixels = cropPixels(texture.getPixels(), part.x, part.y, part.w, part.h);
    if (pixels.rgba.empty()) return nullptr;
    pixels = resamplePixels(pixels, part.targetW, part.targetH);
    if (part.mirrored) mirrorRows(pixels);
    std::unique_ptr<SdlPictureFace> made = makeFace(maker, pixels);
    if (!made) return nullptr;
    if (picture.scaled && liveGenerations().count(picture.generation)) {
        if (maker.retired) maker.retired->push_back(picture.scaled->texture);
        else SDL_DestroyTexture(picture.scaled->texture);
    }
    picture.scaled = std::move(made);
    picture.scaledPart = part;
    return picture.scaled.get();
}

}  // namespace ve
