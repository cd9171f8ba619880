#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/PictureFile.h"
#include "engine/render/PixelBuffer.h"
#include "engine/base/Ref.h"

namespace ve {

/// A picture in memory. The decoded pixels are kept so it works with no window and no GPU; the
/// renderer turns them into a renderer texture the first time it draws them. A picture read from
/// a file may let its pixels go once the renderer holds its own copy: they are decoded again from
/// the file when asked for. Pictures made in memory and sprite sheets always keep them.
class Texture2D : public Ref {
public:
    /// A texture holding these pixels; null for an empty buffer or one whose size does not match,
    /// and when they do not fit in the picture memory budget (PictureMemory).
    static Texture2D* createWithPixels(PixelBuffer pixels);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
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
    /// The decoded pixels, decoded again from the file when they were let go (main thread only).
    /// Null when that fails (the file has gone or changed, or memory is full): said once on stderr,
    /// and the picture then draws as missing.
    const PixelBuffer* getPixels();
    /// Whether every pixel is fully opaque (known from the pixels it was made with).
    bool isOpaque() const { return opaque_; }
    /// Whether the decoded pixels are in memory now.
    bool hasPixels() const { return !pixels_.rgba.empty(); }
    /// Frees the decoded pixels when they can be decoded again (a file, not a sheet); false otherwise.
    bool letPixelsGo();
    /// Keeps the decoded pixels for good (a sprite sheet's frames are cut from them as drawn).
    void setKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
    /// The file this texture was loaded from ("" when made from pixels).
    const std::string& getPath() const { return file_.getPath(); }
    /// Names the file the pixels came from, as it is now, so they can be decoded from it again.
    void setPath(const std::string& path) { file_ = PictureFile(path); }

    /// Renderer-owned handle (opaque to everyone else) and the renderer generation it belongs to.
    void* getRendererHandle() const { return rendererHandle_; }
    void setRendererHandle(void* handle, void (*destroy)(void*));

private:
    Texture2D() = default;
    /// Decodes the pixels again from the file; false (said once) when that fails.
    bool decodeAgain();

    PixelBuffer pixels_;
    int width_ = 0, height_ = 0;
    PictureFile file_;
    float pixelsPerPoint_ = 0;  ///< 0: the content scale factor
    bool keepsPixels_ = false;
    bool opaque_ = false;
    bool lost_ = false;  ///< the file could not be decoded again: the picture draws as missing
    bool refusalSaid_ = false;
    void* rendererHandle_ = nullptr;
    void (*destroyHandle_)(void*) = nullptr;
};

}  // namespace ve
