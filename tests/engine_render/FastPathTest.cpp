// The software renderer's fast paths (opaque pieces without blending, mirrored rows read backwards,
// copies resampled to the window or to a quad, wide pictures in tiles, rows hidden by opaque
// drawing left out, its own blend loop) against the plain path: the same scene drawn as triangles
// from whole pictures at their own size, nothing left out. The frames must agree, and so must the
// OpenGL renderer's where there is a display with OpenGL (Mesa's llvmpipe under Xvfb will do).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/desktop/WindowRenderer.h"
#include "engine/render/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

constexpr int FRAME_W = 128, FRAME_H = 96;

/// A w×h picture of gentle gradients (nearest and averaged sampling, or a sampling a pixel off,
/// differ by little), opaque inside a see-through rim ten pixels wide, within a clear border
/// (a character's frame is mostly clear canvas around the figure).
ve::Texture2D* gradientPicture(int w, int h, int clearBorder = 0) {
    ve::PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int rim = std::min({x, y, w - 1 - x, h - 1 - y}) - clearBorder;
            const auto a = static_cast<uint8_t>(rim < 0 ? 0 : std::min(255, 135 + rim * 12));
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(40 + std::abs((x * 2) % 320 - 160)),
                                                   static_cast<uint8_t>(60 + y * 2), 150, a});
        }
    }
    return ve::Texture2D::createWithPixels(std::move(pixels));
}

/// A w×h picture of gentle gradients, opaque throughout (a sky).
ve::Texture2D* opaquePicture(int w, int h) {
    ve::PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(40 + std::abs((x * 3) % 400 - 200)),
                                                   static_cast<uint8_t>(60 + y * 2), 150, 255});
    return ve::Texture2D::createWithPixels(std::move(pixels));
}

ve::Sprite* addSprite(ve::Node* parent, int w, int h, float x, float y, int clearBorder = 0) {
    ve::Sprite* sprite = ve::Sprite::createWithTexture(gradientPicture(w, h, clearBorder));
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

/// A node that clips its children to its content rect.
class ClipNode : public ve::Node {
public:
    bool clipsChildren() const override { return true; }
};

ve::Node* addClip(ve::Node* parent, float x, float y, float w, float h) {
    ve::Node* clip = ve::createObject<ClipNode>();
    clip->setPosition(x, y);
    clip->setContentSize(ve::Size(w, h));
    parent->addChild(clip);
    return clip;
}

struct PathCase {
    std::string name;
    float contentScale;
    std::function<void(ve::Scene*)> build;
    /// Drawn 1:1 throughout: no pixel may differ by more than a few levels.
    bool exact = false;
    /// The game's own size when it is not the frame's (the window then has margins).
    ve::Size design = ve::Size::ZERO;
};

int channelsApart(const ve::PixelBuffer& a, std::size_t i, const ve::PixelBuffer& b, std::size_t j) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[j + c]));
    return worst;
}

/// How far two frames are apart: the share of pixels off by more than a few levels. With reach 1
/// a pixel may match any of b's within a pixel of it (renderers that round edges differently).
double shareApart(const ve::PixelBuffer& a, const ve::PixelBuffer& b, int tolerance, int reach = 0) {
    int apart = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int best = 255;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int bx = std::clamp(x + dx, 0, b.width - 1), by = std::clamp(y + dy, 0, b.height - 1);
                    best = std::min(best, channelsApart(a, i, b, (static_cast<std::size_t>(by) * b.width + bx) * 4));
                }
            apart += best > tolerance;
        }
    }
    return static_cast<double>(apart) / (a.rgba.size() / 4);
}

class FastPathTest : public ::testing::Test {
protected:
    void TearDown() override {
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
};

std::vector<PathCase> pathCases() {
    return {
        {"opaque pieces", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 40, 40); }},
        {"see-through", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 40, 40)->setOpacity(120); }},
        {"tinted", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 40, 40)->setColor(ve::Color3B(255, 128, 0)); }},
        {"additive over another", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             addSprite(s, 30, 30, 50, 50)->setAdditiveBlending(true);
         }},
        {"mirrored", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 60, 40)->setFlippedX(true); }},
        {"resampled to an enlarged quad", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 60, 45)->setScale(1.5f); }},
        {"resampled to a shrunk quad, mirrored", 1,
         [](ve::Scene* s) {
             ve::Sprite* sprite = addSprite(s, 60, 50, 60, 45);
             sprite->setScale(0.6f);
             sprite->setFlippedX(true);
         }},
        {"window shows the art shrunk", 2, [](ve::Scene* s) { addSprite(s, 80, 80, 50, 40); }},
        {"window shows the art enlarged", 0.75f,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             addSprite(s, 40, 40, 90, 50)->setFlippedX(true);
         }},
        {"a wide picture in tiles", 1, [](ve::Scene* s) { addSprite(s, 1500, 60, 700, 48); }},
        {"an opaque wide picture in its wider tiles, partly covered", 1,
         [](ve::Scene* s) {
             ve::Sprite* sky = ve::Sprite::createWithTexture(opaquePicture(2600, 70));
             // Its tiles meet at column 1024, in the frame's middle.
             sky->setPosition(340, 40);
             s->addChild(sky);
             addSprite(s, 40, 30, 60, 30);
         },
         true},
        {"a wide picture in tiles, enlarged and mirrored", 0.8f,
         [](ve::Scene* s) { addSprite(s, 1500, 60, 200, 40)->setFlippedX(true); }},
        {"rows under an opaque band", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             ve::LayerColor* band = ve::LayerColor::create(ve::Color4B(0, 200, 0, 255), FRAME_W, 10);
             band->setPosition(0, 35);
             s->addChild(band);
         }},
        {"a copy partly covered in its rows", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             addSprite(s, 30, 30, 60, 50)->setOpacity(200);
             // A pillar over the middle of both: their rows show on either side of it.
             ve::LayerColor* pillar = ve::LayerColor::create(ve::Color4B(200, 40, 0, 255), 13, 70);
             pillar->setPosition(47, 10);
             s->addChild(pillar);
             addSprite(s, 24, 24, 88, 60);
         },
         true},
        {"odd widths at the clip's and the frame's edges", 1,
         [](ve::Scene* s) {
             addSprite(s, 41, 29, 3, 30);
             addSprite(s, 41, 29, 3.5f, 70)->setFlippedX(true);
             ve::Node* clip = addClip(s, 15, 9, 77, 61);
             addSprite(clip, 37, 23, 2, 5);
             addSprite(clip, 33, 27, 70, 55)->setFlippedX(true);
             ve::LayerColor* veil = ve::LayerColor::create(ve::Color4B(0, 90, 0, 150), 97, 7);
             veil->setPosition(-11, 40);
             clip->addChild(veil);
         },
         true},
        {"mirrored, additive, over a mirrored opaque copy", 1,
         [](ve::Scene* s) {
             addSprite(s, 45, 40, 40.5f, 40)->setFlippedX(true);
             ve::Sprite* glow = addSprite(s, 31, 30, 55.5f, 50);
             glow->setFlippedX(true);
             glow->setAdditiveBlending(true);
         },
         true},
        {"clear canvas around the figure: upright, mirrored, turned", 1,
         [](ve::Scene* s) {
             addSprite(s, 50, 44, 30, 30, 12);
             addSprite(s, 50, 44, 70, 34, 12)->setFlippedX(true);
             addSprite(s, 50, 44, 95, 60, 12)->setRotation(30);
         }},
        {"scenery dimmed in the margins of a taller window", 1,
         [](ve::Scene* s) {
             ve::Node* scenery = ve::Node::create();
             scenery->setFillsWindowMargins(true);
             s->addChild(scenery);
             ve::LayerColor* sky = ve::LayerColor::create(ve::Color4B(90, 140, 220, 255), FRAME_W, 48);
             scenery->addChild(sky);
             addSprite(scenery, 60, 30, 40, 24);
             addSprite(scenery, 30, 20, 95, 30)->setRotation(25);
             addSprite(s, 30, 20, 64, 24);
         },
         false, ve::Size(FRAME_W, 48)},
        {"see-through colour over pictures", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             ve::LayerColor* veil = ve::LayerColor::create(ve::Color4B(0, 0, 80, 110), 90, 50);
             veil->setPosition(10, 20);
             s->addChild(veil);
         }},
    };
}

void expectAlike(const ve::PixelBuffer& a, const ve::PixelBuffer& b, int reach = 0, bool exact = false) {
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    EXPECT_GT(FrameGrab::litPixels(b, 0, 0, FRAME_W, FRAME_H), 100) << "the frame shows the scene";
    EXPECT_LE(shareApart(a, b, 12, reach), exact ? 0 : 0.02) << "pixels off by more than 12 levels";
    EXPECT_LE(shareApart(a, b, 40, reach), 0.004) << "pixels off by more than 40 levels";
}

/// The case's second frame drawn by this renderer on this view.
ve::PixelBuffer drawCase(const PathCase& c, ve::SdlRenderer& renderer) {
    ve::Director::getInstance()->setContentScaleFactor(c.contentScale);
    ve::Scene* scene = ve::Scene::create();
    c.build(scene);
    ve::PixelBuffer pixels;
    renderer.renderScene(*scene);
    renderer.renderScene(*scene);
    renderer.readPixels(pixels);
    ve::AutoreleasePool::current().drain();
    return pixels;
}

TEST_F(FastPathTest, FastAndPlainPathsDrawTheSameFrame) {
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.name);
        ve::PixelBuffer frames[2];
        for (int plain = 0; plain < 2; ++plain) {
            FrameGrab grab(ve::Size(FRAME_W, FRAME_H));
            auto* renderer = dynamic_cast<ve::SdlRenderer*>(grab.renderer());
            ASSERT_NE(renderer, nullptr);
            renderer->setPlainDrawing(plain == 1);
            if (c.design.width > 0) grab.view()->setDesignSize(c.design);
            // The second frame draws from the copies the first one made.
            frames[plain] = drawCase(c, *renderer);
        }
        expectAlike(frames[0], frames[1], 0, c.exact);
        ve::resetEngineState();
    }
}

/// A hidden window with the OpenGL renderer; skipped where there is none (no display, or the
/// dummy video driver of the test runs).
class GlWindow {
public:
    GlWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("gl", 0, 0, FRAME_W, FRAME_H, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        SDL_Renderer* made = window_ ? ve::createWindowRenderer(window_, "opengl") : nullptr;
        SDL_RendererInfo info;
        if (made && SDL_GetRendererInfo(made, &info) == 0 && std::string(info.name) == "opengl") {
            view_ = ve::RenderView::createOffscreen("gl", ve::Size(FRAME_W, FRAME_H));
            view_->retain();
            renderer_ = ve::SdlRenderer::createForWindow(*view_, made);
            renderer_->setPresents(false);
        } else if (made) {
            SDL_DestroyRenderer(made);
        }
    }
    ~GlWindow() {
        renderer_.reset();
        if (view_) view_->release();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ve::SdlRenderer* renderer() const { return renderer_.get(); }
    ve::RenderView* view() const { return view_; }

private:
    SDL_Window* window_ = nullptr;
    ve::RenderView* view_ = nullptr;
    std::unique_ptr<ve::SdlRenderer> renderer_;
};

TEST_F(FastPathTest, TheOpenGlRendererDrawsTheSameFrameAsTheSoftwareOne) {
    for (const PathCase& c : pathCases()) {
        SCOPED_TRACE(c.name);
        ve::PixelBuffer software;
        {
            FrameGrab grab(ve::Size(FRAME_W, FRAME_H));
            software = drawCase(c, *dynamic_cast<ve::SdlRenderer*>(grab.renderer()));
        }
        GlWindow gl;
        if (!gl.renderer()) GTEST_SKIP() << "no OpenGL renderer here";
        ve::Director::getInstance()->setRenderView(gl.view());
        // The same layout: edges may land a pixel apart where the two round them differently.
        expectAlike(software, drawCase(c, *gl.renderer()), 1);
        ve::Director::getInstance()->setRenderView(nullptr);
        ve::resetEngineState();
    }
}

}  // namespace
}  // namespace vtest
