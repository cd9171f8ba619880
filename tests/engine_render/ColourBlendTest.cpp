// Our own blending of a see-through colour over surface pixels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/render/ColourBlend.h"

namespace vtest {
namespace {

// Checks blendColourOver against expected channel values on a small RGBA surface, and checks that
// it refuses a 16-bit or null surface. Each table case fills the whole surface with one byte,
// blends a colour over part of the middle row, then compares all 33 pixels. Pixels outside the
// rect must keep the fill byte.
struct BlendCase {
    std::string name;
    Uint8 below;  // every channel of every pixel before
    SDL_Color colour;
    Uint8 red, green, blue, alpha;  // expected after
};

TEST(ColourBlendTest, EveryPixelOfTheRectMovesTowardsTheColourByItsOpacity) {
    // For "dim over white" each colour channel keeps 255 × (255 − 110) / 255 = 145, and alpha is
    // 110 + 145 = 255.
    const std::vector<BlendCase> cases = {
        {"half white over black, alpha half way to opaque", 0, {255, 255, 255, 128}, 128, 128, 128, 128},
        {"dim over white", 255, {0, 0, 0, 110}, 145, 145, 145, 255},
        {"opaque colour replaces", 40, {10, 20, 30, 255}, 10, 20, 30, 255},
        {"no opacity changes nothing", 77, {200, 0, 9, 0}, 77, 77, 77, 77},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 11 wide: the four-at-a-time loop and the pixels left over; the rect leaves a border.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 11, 3, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_memset(surface->pixels, c.below, static_cast<size_t>(surface->pitch) * surface->h);
        // The rect is wider than the surface and must be clipped: from x 1 it covers 10 pixels,
        // two groups of four and two left over.
        ASSERT_TRUE(ve::blendColourOver(surface, SDL_Rect{1, 1, 20, 1}, c.colour));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 11; ++x) {
                // Rows are pitch bytes apart, which may be more than 11 × 4.
                const Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                const bool inside = y == 1 && x >= 1;
                const std::vector<int> want =
                    inside ? std::vector<int>{c.red, c.green, c.blue, c.alpha} : std::vector<int>(4, c.below);
                EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), want) << "at " << x << ", " << y;
            }
        }
        SDL_FreeSurface(surface);
    }
}

TEST(ColourBlendTest, OnlyThirtyTwoBitSurfaces) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(ve::blendColourOver(surface, SDL_Rect{0, 0, 4, 4}, SDL_Color{0, 0, 0, 128}));
    SDL_FreeSurface(surface);
    EXPECT_FALSE(ve::blendColourOver(nullptr, SDL_Rect{0, 0, 4, 4}, SDL_Color{0, 0, 0, 128}));
}

}  // namespace
}  // namespace vtest
