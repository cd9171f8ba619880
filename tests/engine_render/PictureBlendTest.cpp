// Our own loop drawing a picture's pixels into a surface: blended, copied opaque, read mirrored,
// around the covered spans of each row, against the sum written out pixel by pixel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PictureBlend.h"

namespace vtest {
namespace {

constexpr int FRAME_W = 40, FRAME_H = 3;
constexpr int PICTURE_W = 32;
constexpr uint32_t BELOW = 0xff204060u;

unsigned divide255(unsigned x) { return (x + 127) / 255; }

/// A picture row of every kind of alpha in runs: clear, opaque, and see-through steps between.
std::vector<uint32_t> pictureRow(bool opaque) {
    std::vector<uint32_t> row(PICTURE_W);
    for (int x = 0; x < PICTURE_W; ++x) {
        const uint32_t alpha = opaque ? 255 : (x / 5) % 3 == 0 ? 0 : (x / 5) % 3 == 1 ? 255 : 40 + x * 6;
        row[x] = alpha << 24 | static_cast<uint32_t>(10 + x * 7) << 16 | static_cast<uint32_t>(200 - x * 5) << 8 |
                 static_cast<uint32_t>(x * 3);
    }
    return row;
}

/// What one pixel becomes: each colour channel (modulated) moves towards the picture's by its
/// alpha times the colour's, alpha towards opaque.
uint32_t expectedPixel(uint32_t source, uint32_t dest, const SDL_Color& c) {
    const unsigned mod[4] = {c.r, c.g, c.b, 255};  // RGBA32 on a little-endian machine: R in the low byte
    const unsigned alpha = divide255((source >> 24) * c.a);
    uint32_t out = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const unsigned s = channel == 3 ? 255 : divide255(((source >> (channel * 8)) & 0xff) * mod[channel]);
        const unsigned d = (dest >> (channel * 8)) & 0xff;
        out |= divide255(s * alpha + d * (255 - alpha)) << (channel * 8);
    }
    return out;
}

struct ReadCase {
    std::string name;
    int targetX, width, sourceX;
    SDL_Color color;
    bool opaque, mirrored;
    ve::CoveredRow covered;  // the same spans on every row
};

TEST(PictureBlendTest, DrawsEachPixelOutsideTheCoveredSpansFromTheRightSourceColumn) {
    const SDL_Color white{255, 255, 255, 255}, tint{255, 128, 30, 200};
    const std::vector<ReadCase> cases = {
        {"blended, wider than the wide loop", 2, 29, 1, white, false, false, {}},
        {"around two spans", 1, 31, 0, tint, false, true, {{{3, 9}, {14, 22}}}},
        {"opaque copy around two spans, one over the right edge", 4, 27, 2, white, true, false, {{{9, 12}, {25, 40}}}},
        {"blended, one pixel", 5, 1, 7, white, false, false, {}},
        {"tinted and see-through, odd width", 3, 13, 0, tint, false, false, {}},
        {"mirrored, odd width", 1, 19, 6, white, false, true, {}},
        {"mirrored and tinted, around a span", 4, 27, 2, tint, false, true, {{{10, 17}}}},
        {"opaque copy, around a span", 0, 31, 1, white, true, false, {{{7, 20}}}},
        {"opaque copy mirrored, span over the left edge", 6, 23, 3, white, true, true, {{{0, 11}}}},
        {"span over the right edge", 8, 21, 0, white, false, false, {{{25, 40}}}},
        {"span over the whole row", 8, 21, 0, white, false, false, {{{0, 40}}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, FRAME_W, FRAME_H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        auto* frame = static_cast<uint32_t*>(surface->pixels);
        std::fill(frame, frame + FRAME_W * FRAME_H, BELOW);
        const std::vector<uint32_t> row = pictureRow(c.opaque);
        std::vector<uint32_t> picture;
        for (int y = 0; y < 2; ++y) picture.insert(picture.end(), row.begin(), row.end());
        const std::vector<ve::CoveredRow> covered(1, c.covered);
        const ve::PictureRead read{c.opaque, c.mirrored, covered.data()};
        // The middle row of the frame, from the picture's second row.
        const ve::PicturePixels pixels{reinterpret_cast<const uint8_t*>(picture.data()), PICTURE_W * 4};
        ASSERT_TRUE(
            ve::blendPictureOver(surface, SDL_Rect{c.targetX, 1, c.width, 1}, pixels, c.sourceX, 1, c.color, read));
        for (int y = 0; y < FRAME_H; ++y) {
            for (int x = 0; x < FRAME_W; ++x) {
                const int offset = x - c.targetX;
                const bool inside = y == 1 && offset >= 0 && offset < c.width;
                bool hidden = false;
                for (const ve::CoveredSpan& span : c.covered.spans)
                    hidden = hidden || (x >= span.left && x < span.right);
                // Read only inside the copy: outside it the column would lie before the row.
                const uint32_t source = inside ? row[c.sourceX + (c.mirrored ? c.width - 1 - offset : offset)] : 0;
                const uint32_t want = inside && !hidden ? expectedPixel(source, BELOW, c.color) : BELOW;
                EXPECT_EQ(frame[y * FRAME_W + x], want) << "at " << x << ", " << y;
            }
        }
        SDL_FreeSurface(surface);
    }
}

}  // namespace
}  // namespace vtest
