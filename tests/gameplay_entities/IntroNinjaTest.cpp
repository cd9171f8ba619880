// The player's controller: health from the profile, the entry run, a second without a body, death.
#include "EntityTestWorld.h"
#include "data/UserModel.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "util/IntroNinjaDelegate.h"

namespace {

using gptest::EntityTest;

struct DeathRecorder : IntroNinjaDelegate {
    int deaths = 0;
    void onIntroNinjaDie(IntroNinja*) override { ++deaths; }
};

class IntroNinjaTest : public EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        picture("Run_000.png", 100, 120);
        // The saved health must be set before the player is made, because the controller takes it
        // over at creation.
        UserModel::getInstance()->setPlayerBlood(20);
        layer_ = ve::Layer::create();
        scene()->addChild(layer_);
        // 0.0075 of the 1920-point width is a speed of 14.4 points a frame.
        std::unique_ptr<Ninja> ninja = Ninja::initWithFileAndPosAndVel("Run_000.png", 1900, 300, 0.0075f * 1920, 0);
        // The sprite is added while the local pointer still owns the ninja; after the move on the
        // next line it is null.
        layer_->addChild(ninja->getSprite());
        player_ = IntroNinja::initWithNinja(std::move(ninja));
    }
    void TearDown() override {
        // The sprite leaves the layer while the player still exists, and the harness with its
        // scene goes last.
        player_->getNinja()->getSprite()->removeFromParent();
        player_.reset();
        EntityTest::TearDown();
    }
    Ninja* ninja() const { return player_->getNinja(); }
    ve::Layer* layer_ = nullptr;
    std::unique_ptr<IntroNinja> player_;
};

TEST_F(IntroNinjaTest, TakesTheSavedHealthOutOfThirtyFiveTheTagAndTheDelegate) {
    EXPECT_EQ(ninja()->getBlood(), 20);
    EXPECT_EQ(ninja()->getMaxBlood(), 35);
    // 20 of 35 is 57.1 %, cut to 57.
    EXPECT_EQ(ninja()->getBloodPercent(), 57);
    EXPECT_EQ(ninja()->getSprite()->getTag(), TAG_PLAYER);
    EXPECT_EQ(ninja()->getDelegate(), player_.get());
    EXPECT_EQ(IntroNinja::initWithNinja(nullptr), nullptr);
}

TEST_F(IntroNinjaTest, EntryRunPastTheRightEdgeComesInAgainFromTheLeft) {
    // 14.4 points a frame from x = 1900: the ninja is wholly off screen once x > 1920 + 50.
    player_->update();  // 1914.4
    player_->update();  // 1928.8
    player_->update();  // 1943.2
    player_->update();  // 1957.6
    EXPECT_FALSE(player_->getIsFinishFirstRun());
    player_->update();  // 1972 > 1970
    EXPECT_TRUE(player_->getIsFinishFirstRun());
    // The margin of 50 is half the picture's width of 100, so the ninja starts again just hidden
    // beyond the left edge.
    EXPECT_FLOAT_EQ(ninja()->getX(), -50);
    player_->update();
    // The next step moves on from the new place, to -35.6, and does not send the ninja back again.
    EXPECT_NEAR(ninja()->getSprite()->getPositionX(), -50 + 14.4f, 1e-4f);
    EXPECT_TRUE(player_->getIsFinishFirstRun());  // stays set until the owner clears it
}

TEST_F(IntroNinjaTest, ASurvivedHitLeavesTheNinjaWithoutABodyForOneSecond) {
    // The picture alone brings no body that this test could watch, so it gets a circle. The hit of
    // 3 leaves 17 of the 20 health, which makes it a survived one.
    ninja()->getSprite()->setPhysicsBody(ve::PhysicsBody::createCircle(20));
    ninja()->onNinjaGetHit(3);
    ve::PhysicsBody* body = ninja()->getSprite()->getPhysicsBody();
    EXPECT_FALSE(body->isEnabled());
    // At 60 frames a second, 59 frames fall just short of the full second and the next one
    // completes it.
    stepFrames(59);
    EXPECT_FALSE(body->isEnabled());
    stepFrames(1);
    EXPECT_TRUE(body->isEnabled());
}

TEST_F(IntroNinjaTest, DeathPlaysTheAnimationAndTellsTheDelegateOnce) {
    DeathRecorder recorder;
    player_->setDelegate(&recorder);
    // 25 is more than the 20 health left, so this hit kills. The second hit lands on a ninja that
    // is already dying and must not report the death again.
    ninja()->onNinjaGetHit(25);
    EXPECT_EQ(recorder.deaths, 1);
    EXPECT_TRUE(ninja()->getWillDie());
    EXPECT_GT(ninja()->getSprite()->getNumberOfRunningActions(), 0u);
    ninja()->onNinjaGetHit(5);
    EXPECT_EQ(recorder.deaths, 1);

    // Without a delegate (the tutorial) the death is the animation alone.
    player_->setDelegate(nullptr);
    // Called directly, since a further hit would no longer lead to a death report.
    player_->onNinjaDie();
    EXPECT_EQ(recorder.deaths, 1);
}

}  // namespace
