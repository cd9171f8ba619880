// Coin rows and the integer items they are made of.
#include <cstdlib>
#include <vector>

#include "EntityTestWorld.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "util/GemDelegate.h"

namespace {

using gptest::EntityTest;

// Owns every coin it is handed and deletes what is left at the end. A test that deletes coins
// itself must empty the list, or they would be deleted twice.
struct CoinKeeper : GemDelegate {
    std::vector<GameItem*> coins;
    void onGemGenerated(GameItem* item) override { coins.push_back(item); }
    ~CoinKeeper() override {
        for (GameItem* coin : coins) delete coin;
    }
};

class GemTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // The pictures have to exist before the first coin is made. Their 80-pixel size is what
        // the radius check below is worked out from.
        for (const char* name : {"Coin_00.png", "Coin_01.png", "Coin_02.png", "Coin_03.png", "Coin_04.png"})
            picture(name, 80, 80);
        GemController::getInstance()->setDelegate(&keeper_);
    }
    CoinKeeper keeper_;
};

TEST_F(GemTest, ARowOfThreeStandsFortyPointFourApartWithBodiesTagsAndTheSameHeight) {
    GemController* gems = GemController::getInstance();
    gems->setGemCount(3);
    gems->setGemPos(0);
    gems->generateGem(GEM_TYPE_1, 1920 + 40, 0);
    ASSERT_EQ(keeper_.coins.size(), 3u);
    // Neighbours stand 40.4 points apart: 1960, then 1960 + 40.4 = 2000.4, then 2040.8.
    const float expectedX[] = {1960, 2000.4f, 2040.8f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ve::Sprite* sprite = keeper_.coins[i]->getSprite();
        EXPECT_NEAR(sprite->getPositionX(), expectedX[i], 0.001f);
        EXPECT_EQ(keeper_.coins[i]->getItemPos(), 0);
        EXPECT_EQ(sprite->getTag(), TAG_COIN);
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
        ve::PhysicsBody* body = sprite->getPhysicsBody();
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->getShapes().size(), 1u);
        // 85 % of the 80-point picture is 68, and half of that gives a radius of 34.
        EXPECT_FLOAT_EQ(body->getShapes()[0]->getRadius(), 80 * 0.85f * 0.5f);
        EXPECT_EQ(body->getShapes()[0]->getContactTestBitmask(), 1);
        // Coins never report with coins (nor with weapons, which test bit 1 only).
        EXPECT_EQ(body->getShapes()[0]->getCategoryBitmask() & 3, 0);
        // A zero collision mask means that a coin reports contacts but is never pushed by what it
        // touches.
        EXPECT_EQ(body->getShapes()[0]->getCollisionBitmask(), 0);
        EXPECT_TRUE(body->isDynamic());
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(GemTest, CoinAnimationShowsPicturesOneToFour) {
    GemController::getInstance()->setGemCount(3);
    GemController::getInstance()->generateGem(GEM_TYPE_0, 0, 0);
    ve::Animation* animation = ve::AnimationCache::getInstance().getAnimation(GemController::COIN_ANIMATION);
    ASSERT_NE(animation, nullptr);
    // Five pictures exist but only four are frames: Coin_00.png is not part of the animation.
    ASSERT_EQ(animation->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.07f);
    const std::string first = animation->getFrames().front()->getTexture()->getPath();
    const std::string last = animation->getFrames().back()->getTexture()->getPath();
    // The path carries a folder in front, so only its last 11 characters, the length of
    // "Coin_01.png", are compared.
    EXPECT_EQ(first.substr(first.size() - 11), "Coin_01.png");
    EXPECT_EQ(last.substr(last.size() - 11), "Coin_04.png");
}

TEST_F(GemTest, PreparedRowsStartJustOffTheRightEdgeWithinTheirRanges) {
    // A fixed seed makes the 40 random rows the same on each run with the same C library, so a
    // failure can be repeated.
    std::srand(7);
    for (int row = 0; row < 40; ++row) {
        // Drops the pointers of the previous row, whose coins were deleted at the end of that
        // pass.
        keeper_.coins.clear();
        GemController::getInstance()->prepareGem();
        const int count = GemController::getInstance()->getGemCount();
        const int height = GemController::getInstance()->getGemPos();
        EXPECT_GE(count, 3);
        EXPECT_LE(count, 10);
        EXPECT_TRUE(height == 0 || height == 1);
        ASSERT_EQ(keeper_.coins.size(), static_cast<std::size_t>(count));
        EXPECT_FLOAT_EQ(keeper_.coins.front()->getSprite()->getPositionX(), 1920 + 40);
        for (GameItem* coin : keeper_.coins) {
            EXPECT_EQ(coin->getItemPos(), height);
            delete coin;
        }
    }
    // The last row is already deleted, so the list must be empty before the keeper's destructor
    // walks it.
    keeper_.coins.clear();
}

TEST_F(GemTest, WithoutADelegateTheRowIsDroppedCleanly) {
    // With no delegate nobody takes the coins over, so the controller has to dispose of the row
    // itself. The frames that follow would touch any sprite left behind.
    GemController::getInstance()->setDelegate(nullptr);
    GemController::getInstance()->setGemCount(5);
    GemController::getInstance()->generateGem(GEM_TYPE_2, 0, 0);  // sanitizers catch a leak or a dangling sprite
    stepFrames(2);
    EXPECT_TRUE(keeper_.coins.empty());
}

// Positions are integers and speeds are floats, so each step adds the speed and cuts the fraction.
// From 10 at -2.6 the item goes to 7.4, kept as 7, then to 4.4, kept as 4. The negative cases tell
// truncation from rounding down: -1 - 0.5 = -1.5 stays at -1, where rounding down would give -2.
TEST_F(GemTest, ItemStepTruncatesTowardZero) {
    struct Case {
        int x;
        float vx;
        int afterOne, afterTwo;
    };
    for (const Case& c :
         {Case{10, -2.6f, 7, 4}, Case{10, 2.6f, 12, 14}, Case{-1, -0.5f, -1, -1}, Case{1, -1.5f, 0, -1}}) {
        std::unique_ptr<GameItem> item = GameItem::initWithFile("Coin_01.png");
        item->setX(c.x);
        item->setY(c.x);
        item->setVX(c.vx);
        item->setVY(c.vx);
        item->update();
        EXPECT_EQ(item->getX(), c.afterOne) << c.x << " " << c.vx;
        EXPECT_EQ(item->getY(), c.afterOne);
        item->update();
        EXPECT_EQ(item->getX(), c.afterTwo) << c.x << " " << c.vx;
        // The sprite is placed at the truncated position, not at the exact sum.
        EXPECT_EQ(item->getSprite()->getPosition(), ve::Vec2(c.afterTwo, c.afterTwo));
        item.reset();
    }
    // A picture that can't be found gives null instead of an item without a sprite.
    EXPECT_EQ(GameItem::initWithFile("no_such_coin.png"), nullptr);
}

}  // namespace
