// Scenery and ground: speeds as fractions of the width, wrapping, pausing.
#include <vector>

#include "EntityTestWorld.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/PlatformLand.h"
#include "gameplay/world/PlatformLayer.h"

namespace {

using gptest::EntityTest;

// Puts a three-layer background and a two-tile ground into a scene and checks where each picture
// lands, step by step. The fixture makes pictures of known size first, so that expected places
// follow from the widths below. Tests of normal running let the scene step the layers; the wrap
// tests pause them and call update() by hand, because a direct call still moves them by exactly
// one step. positions() takes a snapshot to compare before and after.
constexpr float MIDDLE_WIDTH = 2000, NEAR_WIDTH = 2400, TILE_WIDTH = 2000;  // two tiles cover 1920

class WorldTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        picture("bg_layer1.png", 400, 540);  // scale 1080 / 540 = 2 for all six pictures
        // Half the width on screen, since the scale of 2 doubles it: 1000 pixels are shown as
        // 2000. The ground tile is made at its full width because it is not enlarged.
        picture("bg_layer2.png", static_cast<int>(MIDDLE_WIDTH / 2), 20);
        picture("bg_layer3.png", static_cast<int>(NEAR_WIDTH / 2), 15);
        picture("slice18.png", static_cast<int>(TILE_WIDTH), 10);
        // Created after the pictures are in place: without them a layer has no sprites, as the
        // last test shows.
        background_ = BackgroundLayer::create();
        ground_ = PlatformLayer::create();
        scene()->addChild(background_);
        scene()->addChild(ground_);
    }
    // The order matters to the tests that index it: 0 and 1 are far A and B, 2 and 3 middle, 4 and
    // 5 near, then 6 and 7 the ground tiles.
    std::vector<ve::Vec2> positions() const {
        std::vector<ve::Vec2> all;
        for (int layer = 0; layer < 3; ++layer) {
            all.push_back(background_->getSpriteA(layer)->getPosition());
            all.push_back(background_->getSpriteB(layer)->getPosition());
        }
        for (const auto& land : ground_->getLands()) all.push_back(land->getSprite()->getPosition());
        return all;
    }
    ve::Sprite* middleA() const { return background_->getSpriteA(1); }
    ve::Sprite* middleB() const { return background_->getSpriteB(1); }
    ve::Sprite* tile(int i) const { return ground_->getLands()[i]->getSprite(); }
    BackgroundLayer* background_ = nullptr;
    PlatformLayer* ground_ = nullptr;
};

TEST_F(WorldTest, SpeedsAreFractionsOfTheWidthAndOneStepAFrameWhateverTheFrameTime) {
    // At a width of 1920 the fractions are 0.00105, 0.003 and 0.006, so 0.003 * 1920 gives the
    // near layer's 5.76. Negative speeds move to the left.
    EXPECT_NEAR(background_->getVX2(), -2.016f, 1e-5f);
    EXPECT_NEAR(background_->getVX3(), -5.76f, 1e-5f);
    EXPECT_NEAR(ground_->getVX(), -11.52f, 1e-5f);
    EXPECT_FLOAT_EQ(ground_->getYBase(), 10);
    EXPECT_FLOAT_EQ(background_->getBgScale(), 2);

    const std::vector<ve::Vec2> start = positions();
    stepFrames(1, 2 * gptest::FRAME);  // a frame that took twice as long
    const std::vector<ve::Vec2> moved = positions();
    EXPECT_EQ(moved[0], start[0]);  // far A and far B never move
    EXPECT_EQ(moved[1], start[1]);
    // One speed is added although the frame lasted two; a move scaled by time would show twice the
    // shift here.
    EXPECT_FLOAT_EQ(moved[2].x, start[2].x + background_->getVX2());
    EXPECT_FLOAT_EQ(moved[5].x, start[5].x + background_->getVX3());
    EXPECT_FLOAT_EQ(moved[6].x, start[6].x + ground_->getVX());
    stepFrames(300);
    EXPECT_EQ(positions()[0], start[0]);
}

TEST_F(WorldTest, SetUpPlacesEachScrollingTwinOnePercentOverItsCopyAndTheSkysOnItsEdge) {
    // As after a wrap, so a picture that repeats every 0.99 of its width shows no seam.
    EXPECT_EQ(middleA()->getPosition(), ve::Vec2(0.4f * 1920, 0));
    EXPECT_EQ(background_->getSpriteA(0)->getPosition(), ve::Vec2(0.4f * 1920, 540));
    EXPECT_FLOAT_EQ(background_->getSpriteB(0)->getPositionX(), 0.4f * 1920 + 400);
    EXPECT_FLOAT_EQ(middleB()->getPositionX(), 0.4f * 1920 + MIDDLE_WIDTH / 2 - 0.01f * MIDDLE_WIDTH);
    EXPECT_EQ(middleB()->getAnchorPoint(), ve::Vec2(0, 0));
    EXPECT_EQ(background_->getSpriteB(0)->getLocalZOrder(), 101);
    EXPECT_EQ(tile(0)->getPosition(), ve::Vec2(TILE_WIDTH / 2, 0));
    EXPECT_FLOAT_EQ(tile(1)->getPositionX(), TILE_WIDTH * (0.5f + 0.99f));
    EXPECT_EQ(ground_->getLands()[0]->getState(), LAND_STATE_LOOP);
}

TEST_F(WorldTest, SceneryWrapsOnlyStrictlyPastTheEdgeAndOverlapsItsTwinByOnePercent) {
    // Stops the scene's own steps, so the positions change only through the update() calls below.
    // Their time of 0 doesn't matter, as a step has a fixed length.
    background_->pauseBg();
    background_->setVX2(-2);
    // Middle A (anchored at its centre) lands exactly on the threshold -width/2: no wrap.
    middleA()->setPositionX(-MIDDLE_WIDTH / 2 + 2);
    middleB()->setPositionX(700);
    background_->update(0);
    EXPECT_FLOAT_EQ(middleA()->getPositionX(), -MIDDLE_WIDTH / 2);
    background_->update(0);  // now past it: to the right of B's place before this frame's move
    // B stood at 698 after the first update, so A goes to 698 + 2000 + 980 = 3678 and its left
    // edge is at 2678.
    EXPECT_FLOAT_EQ(middleA()->getPositionX(), 698 + MIDDLE_WIDTH + MIDDLE_WIDTH * 0.98f * 0.5f);
    // B has since moved on to 696 and its right edge to 2696. The overlap is 18, one step of 2
    // less than the full one percent of 20.
    const float overlap = (696 + MIDDLE_WIDTH) - (middleA()->getPositionX() - MIDDLE_WIDTH / 2);
    EXPECT_NEAR(overlap, MIDDLE_WIDTH * 0.01f - 2, 0.01f);

    // Middle B (anchored at its left edge) against the threshold -width, using A's new place.
    middleB()->setPositionX(-MIDDLE_WIDTH + 2);
    middleA()->setPositionX(1000);
    background_->update(0);
    EXPECT_FLOAT_EQ(middleB()->getPositionX(), -MIDDLE_WIDTH);
    background_->update(0);
    // A went from 1000 to 998 to 996 before B was placed, so B lands at 1976 against A's right
    // edge of 1996. No step is lost and the overlap is the full 20.
    EXPECT_FLOAT_EQ(middleB()->getPositionX(), 996 + MIDDLE_WIDTH * 0.98f * 0.5f);
    EXPECT_NEAR((996 + MIDDLE_WIDTH / 2) - middleB()->getPositionX(), MIDDLE_WIDTH * 0.01f, 0.01f);
}

TEST_F(WorldTest, GroundWrapsAtTheThresholdItselfAndOverlapsByOnePercent) {
    ground_->pausePlatform();
    ground_->setVX(-2);
    // -998 - 2 = -1000 already wraps here, while the scenery stays put when it is exactly on its
    // threshold.
    tile(0)->setPositionX(-TILE_WIDTH / 2 + 2);  // reaches -width/2 exactly this step
    tile(1)->setPositionX(TILE_WIDTH / 2 + 2);
    ground_->update(0);
    // Tile 1 wrapped against tile 2's place from before this frame; tile 2 then moved.
    EXPECT_FLOAT_EQ(tile(0)->getPositionX(), TILE_WIDTH / 2 + 2 + 0.99f * TILE_WIDTH);
    EXPECT_FLOAT_EQ(tile(1)->getPositionX(), TILE_WIDTH / 2);
    // Tile 2 wraps against tile 1 as already moved in the same frame.
    tile(1)->setPositionX(-TILE_WIDTH / 2 + 1);
    tile(0)->setPositionX(1300);
    ground_->update(0);
    // Tile 1 passes the threshold at -1001 and is set against tile 0's new place: 1298 + 1980 =
    // 3278.
    EXPECT_FLOAT_EQ(tile(1)->getPositionX(), 1298 + 0.99f * TILE_WIDTH);
    EXPECT_NEAR((1298 + TILE_WIDTH / 2) - (tile(1)->getPositionX() - TILE_WIDTH / 2), TILE_WIDTH * 0.01f, 0.01f);
}

TEST_F(WorldTest, PauseAndResumeLeaveEveryPictureInPlace) {
    stepFrames(10);
    background_->pauseBg();
    ground_->pausePlatform();
    const std::vector<ve::Vec2> paused = positions();
    stepFrames(30);
    EXPECT_EQ(positions(), paused);
    background_->resumeBg();
    ground_->resumePlatform();
    // Resuming must not move anything by itself; the next frame then adds a single step, with no
    // catching up for the 30 paused frames.
    EXPECT_EQ(positions(), paused);
    stepFrames(1);
    EXPECT_FLOAT_EQ(positions()[2].x, paused[2].x + background_->getVX2());
    EXPECT_FLOAT_EQ(positions()[6].x, paused[6].x + ground_->getVX());
}

TEST_F(WorldTest, EndlessGroundNeverOpensAGap) {
    // 2000 steps of 11.52 are about 23040 units, enough for both tiles to wrap several times.
    for (int frame = 0; frame < 2000; ++frame) {
        stepFrames(1);
        // Together the two tiles always cover the screen from its left edge.
        const float left = std::min(tile(0)->getPositionX(), tile(1)->getPositionX()) - TILE_WIDTH / 2;
        const float right = std::max(tile(0)->getPositionX(), tile(1)->getPositionX()) + TILE_WIDTH / 2;
        ASSERT_LE(left, 0) << frame;
        ASSERT_GE(right, 1920) << frame;
        // The two checks above see only the outer edges. Centres further apart than one tile width
        // would leave a hole between the tiles.
        ASSERT_LE(std::abs(tile(0)->getPositionX() - tile(1)->getPositionX()), TILE_WIDTH) << frame;
    }
}

TEST_F(WorldTest, MissingPicturesGiveEmptyLayersThatStillStep) {
    // The cache is emptied as well, so that pictures found earlier through the old path cannot
    // turn up again.
    ve::FileUtils::getInstance().setSearchPaths({folder_ + "/nowhere"});
    ve::FileUtils::getInstance().purgeCachedEntries();
    BackgroundLayer* bare = BackgroundLayer::create();
    PlatformLayer* bareGround = PlatformLayer::create();
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bareGround, nullptr);
    scene()->addChild(bare);
    scene()->addChild(bareGround);
    stepFrames(3);
    EXPECT_EQ(bare->getSpriteA(1), nullptr);
    EXPECT_TRUE(bareGround->getLands().empty());
    // The base is 10 with the fixture's tile, which is 10 high, and stays 0 when there is no tile.
    EXPECT_FLOAT_EQ(bareGround->getYBase(), 0);
}

}  // namespace
