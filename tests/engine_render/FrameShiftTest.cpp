// A finished frame moved across by whole pixels (a shaking picture): every row moves, and the
// strip it leaves bare takes the colour of the edge it moved away from.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/FrameShift.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

struct ShiftCase {
    std::string name;
    int pixels;
    std::vector<Uint32> row;  // each row of the 6-wide frame after, as the column it came from
};

TEST(FrameShiftTest, RowsMoveAndTheBareStripTakesTheEdgeColumn) {
    const std::vector<ShiftCase> cases = {
        {"right by two", 2, {0, 0, 0, 1, 2, 3}},
        {"left by one", -1, {1, 2, 3, 4, 5, 5}},
        {"in place", 0, {0, 1, 2, 3, 4, 5}},
        {"wider than the frame: one column stays", 9, {0, 0, 0, 0, 0, 0}},
        {"wider than the frame, leftwards", -9, {5, 5, 5, 5, 5, 5}},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        // Pixel (x, y) holds 100 × y + x, so a moved pixel tells its column and row.
        auto at = [&](int x, int y) {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + x;
        };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) *at(x, y) = static_cast<Uint32>(100 * y + x);
        ve::shiftFrameAcross(surface, c.pixels);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(*at(x, y), 100 * y + c.row[x]) << "at " << x << ", " << y;
        SDL_FreeSurface(surface);
    }
}

/// The frame moved right by pixels, the bare strip taking the first column's colour.
ve::PixelBuffer movedRight(const ve::PixelBuffer& frame, int pixels) {
    ve::PixelBuffer moved = frame;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            for (int c = 0; c < 4; ++c)
                moved.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4 + c] =
                    frame.rgba[(static_cast<std::size_t>(y) * frame.width + std::max(0, x - pixels)) * 4 + c];
    return moved;
}

using ShiftedFrameTest = RenderTest;

// What SDL draws (a turned sprite, last in the frame) moves with what our own loops draw.
TEST_F(ShiftedFrameTest, TheWholeFinishedFrameMoves) {
    ve::Sprite* upright = ve::Sprite::createWithTexture(makeTexture(20, 30, {200, 40, 40, 255}));
    upright->setPosition(12, 32);
    scene_->addChild(upright);
    ve::Sprite* turned = ve::Sprite::createWithTexture(makeTexture(16, 16, {40, 200, 90, 255}));
    turned->setPosition(40, 30);
    turned->setRotation(30);
    scene_->addChild(turned);
    const ve::PixelBuffer still = grab_->draw(*scene_);
    ASSERT_TRUE(grab_->renderer()->setFrameShift(5.0f / 64));
    EXPECT_EQ(grab_->draw(*scene_).rgba, movedRight(still, 5).rgba);
    ASSERT_TRUE(grab_->renderer()->setFrameShift(0));
    EXPECT_EQ(grab_->draw(*scene_).rgba, still.rgba);
}

}  // namespace
}  // namespace vtest
