// What opaque drawing hides is left out of the frame, and the frame looks the same for it.
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Layer.h"
#include "engine/render/RowCoverage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"

namespace vtest {
namespace {

using Runs = std::vector<std::pair<int, int>>;

// Ranges are half-open, the end column or row not included: a cover of rows 3 to 5 asked about
// over 0 to 8 leaves {0, 3} and {5, 8}.
struct CoverCase {
    std::string name;
    std::vector<std::vector<int>> covered;  // x0, x1, y0, y1 each, in order
    std::vector<int> asked;                 // x0, x1, y0, y1
    Runs visible;
};

// A row is left out only when one unbroken covered span holds the whole asked width. With 0-4 and
// 6-20 covered, asking for 2-8 shows the row in full, since columns 4 and 5 are bare. Two spans
// apart are both remembered; when 5-9 comes after 0-3 and 10-20, the narrowest, 0-3, is forgotten.
// Forgetting only costs drawing hidden pixels, while claiming too much would lose visible ones.
TEST(RowCoverageTest, KeepsOnlyTheRowsNotCoveredAllAlong) {
    const std::vector<CoverCase> cases = {
        {"nothing covered", {}, {0, 10, 2, 6}, {{2, 6}}},
        {"all covered", {{0, 20, 0, 20}}, {5, 10, 2, 6}, {}},
        {"a band across the middle", {{0, 20, 3, 5}}, {5, 10, 0, 8}, {{0, 3}, {5, 8}}},
        {"covered only part of the width", {{0, 8, 0, 20}}, {5, 10, 2, 6}, {{2, 6}}},
        {"pictures side by side join", {{0, 10, 0, 4}, {10, 20, 0, 4}}, {5, 15, 0, 4}, {}},
        {"overlapping pictures join", {{0, 12, 0, 4}, {8, 20, 0, 4}}, {5, 15, 0, 4}, {}},
        {"a gap keeps the wider span", {{0, 4, 0, 4}, {6, 20, 0, 4}}, {8, 15, 0, 4}, {}},
        {"a gap never counts as covered", {{0, 4, 0, 4}, {6, 20, 0, 4}}, {2, 8, 0, 4}, {{0, 4}}},
        {"both pictures either side of a gap count", {{0, 4, 0, 4}, {6, 20, 0, 4}}, {1, 3, 0, 4}, {}},
        {"a third picture apart lets the narrowest go",
         {{0, 3, 0, 4}, {10, 20, 0, 4}, {5, 9, 0, 4}},
         {1, 3, 0, 4},
         {{0, 4}}},
        {"a picture joining two spans makes one", {{0, 4, 0, 4}, {10, 20, 0, 4}, {3, 11, 0, 4}}, {1, 19, 0, 4}, {}},
        {"rows outside the frame", {{0, 20, -5, 50}}, {0, 20, 25, 40}, {{30, 40}}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        ve::RowCoverage coverage;
        // Thirty rows are tracked, so the cover from -5 to 50 counts for rows 0 to 29 only, and
        // asking for 25 to 40 gives back {30, 40}.
        coverage.reset(30);
        for (const std::vector<int>& r : c.covered) coverage.cover(r[0], r[1], r[2], r[3]);
        Runs runs;
        coverage.visibleRuns(c.asked[0], c.asked[1], c.asked[2], c.asked[3], runs);
        EXPECT_EQ(runs, c.visible);
    }
}

using HiddenDrawingTest = RenderTest;

// The red sprite is centred on (32, 32) and fills 16 to 48 both ways; the band fills rows 28 to
// 36. Rows are counted from the bottom, so row 20 is below the band and row 44 above it.
TEST_F(HiddenDrawingTest, SpritesUnderAnOpaqueBandShowOnlyAroundIt) {
    const ve::Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    ve::Scene* scene = ve::Scene::create();
    // A red 32×32 sprite, half under a green opaque 64×8 band, a see-through blue sprite on top.
    ve::Sprite* below = ve::Sprite::createWithTexture(makeTexture(32, 32, red));
    below->setPosition(32, 32);
    scene->addChild(below);
    ve::LayerColor* band = ve::LayerColor::create(green, 64, 8);
    band->setPosition(0, 28);
    scene->addChild(band);
    ve::Sprite* above = ve::Sprite::createWithTexture(makeTexture(8, 8, blue));
    // At this opacity the blue sprite must not count as cover: the green and red beneath it still
    // have to be drawn for the blend to come out right.
    above->setOpacity(128);
    above->setPosition(32, 36);
    scene->addChild(above);
    // The second frame can draw from copies the first one made, so both are checked.
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        ve::PixelBuffer pixels = grab_->draw(*scene);
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 20, 20), red)) << "below the band";
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 20, 44), red)) << "above the band";
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 20, 30), green)) << "the band";
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 5, 30), green)) << "the band beside the sprite";
        // The blue sprite fills rows 32 to 40, its lower half over the band and its upper half
        // over red. Opacity 128 of 255 gives blue 128 and leaves 127 of the colour beneath.
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 32, 34), {0, 127, 128, 255}, 4)) << "blue over the band";
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 32, 38), {127, 0, 128, 255}, 4)) << "blue over red";
        EXPECT_TRUE(near(FrameGrab::pixelAt(pixels, 5, 5), {0, 0, 0, 255})) << "cleared";
    }
}

}  // namespace
}  // namespace vtest
