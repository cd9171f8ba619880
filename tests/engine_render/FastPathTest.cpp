// The software renderer's fast paths (opaque pieces without blending, mirrored twins, copies
// resampled to the window or to a quad, wide pictures in tiles, rows hidden by opaque drawing left
// out, its own blend loop) against the plain path: the same scene drawn as triangles from whole
// pictures at their own size, nothing left out. The frames must agree.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

constexpr int FRAME_W = 128, FRAME_H = 96;

/// A w×h picture of gentle gradients (nearest and averaged sampling, or a sampling a pixel off,
/// differ by little), opaque inside a see-through rim ten pixels wide.
ve::Texture2D* gradientPicture(int w, int h) {
    ve::PixelBuffer pixels;
    pixels.width = w;
    pixels.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int rim = std::min({x, y, w - 1 - x, h - 1 - y});
            const auto a = static_cast<uint8_t>(std::min(255, 135 + rim * 12));
            pixels.rgba.insert(pixels.rgba.end(), {static_cast<uint8_t>(40 + std::abs((x * 2) % 320 - 160)),
                                                   static_cast<uint8_t>(60 + y * 2), 150, a});
        }
    }
    return ve::Texture2D::createWithPixels(std::move(pixels));
}

ve::Sprite* addSprite(ve::Node* parent, int w, int h, float x, float y) {
    ve::Sprite* sprite = ve::Sprite::createWithTexture(gradientPicture(w, h));
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

struct PathCase {
    std::string name;
    float contentScale;
    std::function<void(ve::Scene*)> build;
};

/// How far two frames are apart: the share of pixels off by more than a few levels.
double shareApart(const ve::PixelBuffer& a, const ve::PixelBuffer& b, int tolerance) {
    int apart = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        apart += worst > tolerance;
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

TEST_F(FastPathTest, FastAndPlainPathsDrawTheSameFrame) {
    const std::vector<PathCase> cases = {
        {"opaque pieces", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 40, 40); }},
        {"see-through", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 40, 40)->setOpacity(120); }},
        {"tinted", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 40, 40)->setColor(ve::Color3B(255, 128, 0)); }},
        {"additive over another", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             addSprite(s, 30, 30, 50, 50)->setAdditiveBlending(true);
         }},
        {"mirrored twin", 1, [](ve::Scene* s) { addSprite(s, 40, 40, 60, 40)->setFlippedX(true); }},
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
        {"a wide picture in tiles, enlarged and mirrored", 0.8f,
         [](ve::Scene* s) { addSprite(s, 1500, 60, 200, 40)->setFlippedX(true); }},
        {"rows under an opaque band", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             ve::LayerColor* band = ve::LayerColor::create(ve::Color4B(0, 200, 0, 255), FRAME_W, 10);
             band->setPosition(0, 35);
             s->addChild(band);
         }},
        {"see-through colour over pictures", 1,
         [](ve::Scene* s) {
             addSprite(s, 40, 40, 40, 40);
             ve::LayerColor* veil = ve::LayerColor::create(ve::Color4B(0, 0, 80, 110), 90, 50);
             veil->setPosition(10, 20);
             s->addChild(veil);
         }},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        ve::PixelBuffer frames[2];
        for (int plain = 0; plain < 2; ++plain) {
            FrameGrab grab(ve::Size(FRAME_W, FRAME_H));
            ve::Director::getInstance()->setContentScaleFactor(c.contentScale);
            auto* renderer = dynamic_cast<ve::SdlRenderer*>(grab.renderer());
            ASSERT_NE(renderer, nullptr);
            renderer->setPlainDrawing(plain == 1);
            ve::Scene* scene = ve::Scene::create();
            c.build(scene);
            // The second frame draws from the copies the first one made.
            grab.draw(*scene);
            frames[plain] = grab.draw(*scene);
            ve::AutoreleasePool::current().drain();
        }
        ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
        EXPECT_GT(FrameGrab::litPixels(frames[1], 0, 0, FRAME_W, FRAME_H), 100) << "the plain frame shows the scene";
        EXPECT_LE(shareApart(frames[0], frames[1], 12), 0.02) << "pixels off by more than 12 levels";
        EXPECT_LE(shareApart(frames[0], frames[1], 40), 0.004) << "pixels off by more than 40 levels";
        ve::resetEngineState();
    }
}

}  // namespace
}  // namespace vtest
