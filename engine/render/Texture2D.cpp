/*
 * Builds a texture from RGBA pixels and manages how long those pixels stay in memory. Their bytes
 * are admitted to PictureMemory before being kept and released when dropped, so the two calls must
 * stay paired. letPixelsGo empties the buffer of a file-backed picture, and getPixels refills it
 * through decodeAgain. Size and opacity are stored apart from the pixels and outlive them.
 */
#include "engine/render/Texture2D.h"

#include <cstdio>

#include "engine/base/AppName.h"
#include "engine/base/Log.h"
#include "engine/loop/Director.h"
#include "engine/render/PictureMemory.h"

namespace ve {

Texture2D* Texture2D::createWithPixels(PixelBuffer pixels) {
    // Drawing reads width x height x 4 bytes: a buffer that does not hold them is refused.
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    // Widening before multiplying keeps the product out of int arithmetic, where large sizes would
    // overflow; 2x3 pixels need exactly 24 bytes.
    if (pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        return nullptr;
    }
    // Past the picture memory budget (once the renderer's droppable copies are gone) it is refused.
    if (!PictureMemory::getInstance().admitDecoded(pixels.rgba.size())) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = pixels.width;
    texture->height_ = pixels.height;
    bool opaque = true;
    // Alpha is every fourth byte (3, 7, 11...); the scan stops at the first one that isn't 255.
    for (std::size_t alpha = 3; alpha < pixels.rgba.size() && opaque; alpha += 4) opaque = pixels.rgba[alpha] == 255;
    texture->opaque_ = opaque;
    texture->pixels_ = std::move(pixels);
    // The caller must retain the texture to keep it, as TextureCache's registerPixels does.
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (rendererHandle_ && destroyHandle_) destroyHandle_(rendererHandle_);
    // After letPixelsGo the size here is 0, so the same bytes aren't released twice.
    PictureMemory::getInstance().releaseDecoded(pixels_.rgba.size());
}

Size Texture2D::getContentSize() const {
    const float scale = getPixelsPerPoint();
    return Size(width_ / scale, height_ / scale);
}

const PixelBuffer* Texture2D::getPixels() {
    if (hasPixels() || decodeAgain()) return &pixels_;
    return nullptr;
}

bool Texture2D::letPixelsGo() {
    if (!hasPixels() || keepsPixels_ || !file_.exists()) return false;
    PictureMemory::getInstance().releaseDecoded(pixels_.rgba.size());
    // Assigning a fresh vector gives the storage back; clear() would keep its capacity.
    pixels_.rgba = std::vector<uint8_t>();
    return true;
}

bool Texture2D::decodeAgain() {
    if (lost_ || !file_.exists()) return false;
    PixelBuffer pixels;
    std::string error;
    PictureMemory& memory = PictureMemory::getInstance();
    memory.noteDecodedAgain();
    if (!file_.decodeAgain(width_, height_, pixels, error)) {
        // Latched: later calls return false without touching the file. A refusal for lack of
        // memory below doesn't set it.
        lost_ = true;
        std::fprintf(stderr, "%s: the picture %s cannot be decoded again (%s): it is drawn as missing\n",
                     getAppName().c_str(), getPath().c_str(), error.c_str());
        return false;
    }
    if (!memory.admitDecoded(pixels.rgba.size())) {
        // Memory is full of what is drawn now: tried again when next asked for.
        if (!refusalSaid_)
            std::fprintf(
                stderr,
                "%s: the picture %s (%dx%d) is not decoded again: pictures fill the %zu MiB of picture memory\n",
                getAppName().c_str(), getPath().c_str(), width_, height_, memory.getBudget() >> 20);
        refusalSaid_ = true;
        return false;
    }
    engineLog("Texture2D: %s decoded again", getPath().c_str());
    pixels_ = std::move(pixels);
    return true;
}

float Texture2D::getPixelsPerPoint() const {
    if (pixelsPerPoint_ > 0) return pixelsPerPoint_;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Falling back to 1 keeps getContentSize from dividing by zero.
    return scale > 0 ? scale : 1;
}

void Texture2D::setRendererHandle(void* handle, void (*destroy)(void*)) {
    // The old handle must go through its own destroy function before both are overwritten.
    if (rendererHandle_ && destroyHandle_) destroyHandle_(rendererHandle_);
    rendererHandle_ = handle;
    destroyHandle_ = destroy;
}

}  // namespace ve
