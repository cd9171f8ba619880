#pragma once
// Draws scenes headless through the real renderer (offscreen software surface) and returns pixels.
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace ve {
class RenderView;
class Scene;
}  // namespace ve

namespace vtest {

/// Owns an offscreen view and renderer of the given size (pixels = points) and installs both in
/// the director while it lives.
class FrameGrab {
public:
    explicit FrameGrab(const ve::Size& frameSize = ve::Size(64, 64));
    ~FrameGrab();
    FrameGrab(const FrameGrab&) = delete;
    FrameGrab& operator=(const FrameGrab&) = delete;

    /// Runs one director frame of dt 0 with drawing requested (pending scene changes apply first)
    /// and returns what it drew.
    ve::PixelBuffer grab();
    /// Draws this scene directly, without stepping the director.
    ve::PixelBuffer draw(ve::Scene& scene);
    ve::Renderer* renderer() const { return renderer_.get(); }
    ve::RenderView* view() const { return view_; }

    /// The pixel at (x, y) in points with y growing upwards; transparent outside the buffer.
    static ve::Color4B pixelAt(const ve::PixelBuffer& pixels, int x, int y);
    /// How many pixels in the rect [x0, x1) × [y0, y1) (y up) differ from black.
    static int litPixels(const ve::PixelBuffer& pixels, int x0, int y0, int x1, int y1);

private:
    ve::RenderView* view_ = nullptr;
    std::unique_ptr<ve::Renderer> renderer_;
};

/// A w×h texture of one colour, or of two: the left half `left`, the right half `right`.
ve::Texture2D* makeTexture(int w, int h, const ve::Color4B& left, const ve::Color4B& right);
inline ve::Texture2D* makeTexture(int w, int h, const ve::Color4B& color) { return makeTexture(w, h, color, color); }

}  // namespace vtest
