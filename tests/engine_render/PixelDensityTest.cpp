// A high-density frame (more pixels than points) is drawn at its own pixel size: pictures are
// resampled to it once, so the art lands on the frame's pixels 1:1 instead of being doubled after.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/RenderView.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

// Draws a small sprite on frames of 1, 2 and 3 pixels per point and measures the result in the
// pixel buffer read back. Each case makes its own frame and scene, counts the lit pixels for the
// sprite's size, and then reads single pixels at its edges for its place and colours. The frame
// goes out of scope before the pool is drained and the engine reset, so no case starts from the
// density of the last.
ve::Color4B pixel(const ve::PixelBuffer& pixels, int x, int yDown) {
    const std::size_t i = (static_cast<std::size_t>(yDown) * pixels.width + x) * 4;
    return ve::Color4B(pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2], pixels.rgba[i + 3]);
}

// Adds red and green only, which is enough for a red and green picture on black; a purely blue
// pixel would count as dark.
int litPixels(const ve::PixelBuffer& pixels) {
    int lit = 0;
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) lit += pixels.rgba[i] + pixels.rgba[i + 1] > 0;
    return lit;
}

TEST(PixelDensityTest, AFrameOfMorePixelsThanPointsDrawsTheArtAtItsPixels) {
    const ve::Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    struct Case {
        float density;
        int frameSide, spriteSide;  // pixels
    };
    for (const Case& c : std::vector<Case>{{1, 32, 8}, {2, 64, 16}, {3, 96, 24}}) {
        SCOPED_TRACE("density " + std::to_string(c.density));
        {
            FrameGrab grab(ve::Size(32, 32));
            grab.view()->setPixelDensity(c.density);
            ve::Scene* scene = ve::Scene::create();
            ve::Sprite* sprite = ve::Sprite::createWithTexture(makeTexture(8, 8, red, green));  // 8×8 points
            sprite->setPosition(16, 16);
            scene->addChild(sprite);
            grab.draw(*scene);
            const ve::PixelBuffer pixels = grab.draw(*scene);
            ASSERT_EQ(pixels.width, c.frameSide);
            ASSERT_EQ(pixels.height, c.frameSide);
            auto* renderer = dynamic_cast<ve::SdlRenderer*>(grab.renderer());
            ASSERT_NE(renderer, nullptr);
            // The 8-point sprite must cover 8 times the density in pixels, so a picture scale that
            // stayed at 1 would show up here at density 2 and 3.
            EXPECT_FLOAT_EQ(renderer->getPixelsPerPoint(), c.density);
            EXPECT_FLOAT_EQ(renderer->getPictureScale(), c.density);
            EXPECT_EQ(litPixels(pixels), c.spriteSide * c.spriteSide);
            // At density 2 this is 64 / 2 - 16 / 2 = 24, so the sprite fills columns 24 to 39 and
            // column 23 is still background.
            const int left = c.frameSide / 2 - c.spriteSide / 2, middle = c.frameSide / 2;
            EXPECT_TRUE(near(pixel(pixels, left, middle), red));
            EXPECT_TRUE(near(pixel(pixels, left + c.spriteSide - 1, middle), green));
            EXPECT_TRUE(near(pixel(pixels, left - 1, middle), {0, 0, 0, 255}));
        }
        ve::AutoreleasePool::current().drain();
        ve::resetEngineState();
    }
}

}  // namespace
}  // namespace vtest
