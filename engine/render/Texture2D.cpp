#include "engine/render/Texture2D.h"

#include "engine/loop/Director.h"
#include "engine/render/PictureMemory.h"

namespace ve {

Texture2D* Texture2D::createWithPixels(PixelBuffer pixels) {
    // Drawing reads width x height x 4 bytes: a buffer that does not hold them is refused.
    if (pixels.width <= 0 || pixels.height <= 0) return nullptr;
    if (pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        return nullptr;
    }
    // Past the picture memory budget (once the renderer's droppable copies are gone) it is refused.
    if (!PictureMemory::getInstance().admitDecoded(pixels.rgba.size())) return nullptr;
    auto* texture = new Texture2D();
    texture->pixels_ = std::move(pixels);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (rendererHandle_ && destroyHandle_) destroyHandle_(rendererHandle_);
    PictureMemory::getInstance().releaseDecoded(pixels_.rgba.size());
}

Size Texture2D::getContentSize() const {
    const float scale = getPixelsPerPoint();
    return Size(pixels_.width / scale, pixels_.height / scale);
}

float Texture2D::getPixelsPerPoint() const {
    if (pixelsPerPoint_ > 0) return pixelsPerPoint_;
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1;
}

void Texture2D::setRendererHandle(void* handle, void (*destroy)(void*)) {
    if (rendererHandle_ && destroyHandle_) destroyHandle_(rendererHandle_);
    rendererHandle_ = handle;
    destroyHandle_ = destroy;
}

}  // namespace ve
