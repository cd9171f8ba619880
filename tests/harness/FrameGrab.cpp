/*
 * Renders scenes into an offscreen view and reads the pixels back. The constructor installs view
 * and renderer in the director; grab() then goes through a director frame, while draw() hands a
 * scene straight to the renderer. Both return rows stored from the top, which pixelAt() turns into
 * y-up coordinates for litPixels() and the tests.
 */
#include "FrameGrab.h"

#include "engine/loop/Director.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"

namespace vtest {

FrameGrab::FrameGrab(const ve::Size& frameSize) {
    view_ = ve::RenderView::createOffscreen("FrameGrab", frameSize);
    view_->retain();
    renderer_ = ve::Renderer::create(*view_);
    ve::Director* director = ve::Director::getInstance();
    director->setRenderView(view_);
    director->setRenderer(renderer_.get());
}

FrameGrab::~FrameGrab() {
    ve::Director* director = ve::Director::getInstance();
    // Cleared only while it is still ours, so a renderer installed later stays. Otherwise the
    // director would keep a pointer to the one destroyed next.
    if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
    renderer_.reset();
    view_->release();
}

ve::PixelBuffer FrameGrab::grab() {
    ve::PixelBuffer pixels;
    ve::Director* director = ve::Director::getInstance();
    // A director that does not draw every frame, as Harness sets it, would skip the drawing
    // without this request.
    director->requestDraw();
    director->drawFrame(0);
    if (renderer_) renderer_->readPixels(pixels);
    return pixels;
}

ve::PixelBuffer FrameGrab::draw(ve::Scene& scene) {
    ve::PixelBuffer pixels;
    if (!renderer_) return pixels;
    renderer_->renderScene(scene);
    renderer_->readPixels(pixels);
    return pixels;
}

ve::Color4B FrameGrab::pixelAt(const ve::PixelBuffer& pixels, int x, int y) {
    // With height 64, y 0 is row 63 and y 64 is row -1, which the check below turns into
    // transparent.
    int row = pixels.height - 1 - y;
    if (x < 0 || x >= pixels.width || row < 0 || row >= pixels.height) return ve::Color4B::TRANSPARENT;
    const uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(row) * pixels.width + x) * 4];
    return ve::Color4B(p[0], p[1], p[2], p[3]);
}

int FrameGrab::litPixels(const ve::PixelBuffer& pixels, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ve::Color4B c = pixelAt(pixels, x, y);
            if (c.r || c.g || c.b) ++lit;
        }
    return lit;
}

ve::Texture2D* makeTexture(int w, int h, const ve::Color4B& left, const ve::Color4B& right) {
    ve::PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half is rounded down: width 5 gives columns 0 and 1 to the left colour and 2 to
            // 4 to the right, and width 1 is all right colour.
            const ve::Color4B& c = x < w / 2 ? left : right;
            uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return ve::Texture2D::createWithPixels(std::move(pixels));
}

}  // namespace vtest
