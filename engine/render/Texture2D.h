#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/PixelBuffer.h"
#include "engine/base/Ref.h"

namespace ve {

/// A picture in memory. The decoded pixels are kept so it works with no window and no GPU;
/// the renderer turns them into a renderer texture the first time it draws them.
class Texture2D : public Ref {
public:
    /// A texture holding these pixels; null for an empty buffer or one whose size does not match,
    /// and when they do not fit in the picture memory budget (PictureMemory).
    static Texture2D* createWithPixels(PixelBuffer pixels);
    ~Texture2D() override;

    int getPixelsWide() const { return pixels_.width; }
    int getPixelsHigh() const { return pixels_.height; }
    /// Pixel size divided by the director's content scale factor.
    Size getContentSize() const;
    const PixelBuffer& getPixels() const { return pixels_; }
    /// The file this texture was loaded from ("" when made from pixels).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    /// Renderer-owned handle (opaque to everyone else) and the renderer generation it belongs to.
    void* getRendererHandle() const { return rendererHandle_; }
    void setRendererHandle(void* handle, void (*destroy)(void*));

private:
    Texture2D() = default;
    PixelBuffer pixels_;
    std::string path_;
    void* rendererHandle_ = nullptr;
    void (*destroyHandle_)(void*) = nullptr;
};

}  // namespace ve
