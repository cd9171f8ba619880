// A finished frame moved across by whole pixels (a shaking picture): every row moves, and the
// strip it leaves bare takes the colour of the edge it moved away from.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/render/FrameShift.h"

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

}  // namespace
}  // namespace vtest
