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
    /// Pixel size divided by getPixelsPerPoint().
    Size getContentSize() const;
    /// Picture pixels per point: the director's content scale factor (the art's), unless the
    /// picture was made at a density of its own (text rasterised at the window's pixels).
    float getPixelsPerPoint() const;
    /// A density of its own; 0 follows the content scale factor again.
    void setPixelsPerPoint(float density) { pixelsPerPoint_ = density > 0 ? density : 0; }
    /// Whether the picture was made at a density of its own, for the pixels it is shown at: the
    /// renderer then draws it as it is rather than resampled to the art's scale.
    bool hasOwnPixelsPerPoint() const { return pixelsPerPoint_ > 0; }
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
    float pixelsPerPoint_ = 0;  ///< 0: the content scale factor
    void* rendererHandle_ = nullptr;
    void (*destroyHandle_)(void*) = nullptr;
};

}  // namespace ve
