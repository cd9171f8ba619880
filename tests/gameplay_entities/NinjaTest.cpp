// The character entity: jumping, pausing, hits and death, blood, the player's weapon makers.
#include <cmath>

#include "EntityTestWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "gameplay/entities/WeaponRack.h"
#include "util/EnemyDelegate.h"
#include "util/NinjaDelegate.h"

namespace {

using gptest::EntityTest;

// Listens on both interfaces with separate counters, so a test can tell a hit, the character's own
// death and the report to the enemy's owner apart.
struct Recorder : NinjaDelegate, EnemyDelegate {
    int hits = 0, deaths = 0, enemyDeaths = 0;
    void onNinjaGetHit() override { ++hits; }
    void onNinjaDie() override { ++deaths; }
    void onEnemyDied(Ninja*) override { ++enemyDeaths; }
};

class NinjaTest : public EntityTest {
protected:
    // The picture sizes matter to the tests: 100 × 120 gives the ninja's size and the centre of
    // the splash, and the blue bar's width of 48 gives the offset of the health bar.
    void SetUp() override {
        EntityTest::SetUp();
        picture("Run_000.png", 100, 120);
        picture("blood.png", 30, 30);
        picture("enemy_blood_red.png", 50, 6);
        picture("enemy_blood_blue.png", 48, 4);
        ninja_ = Ninja::initWithFileAndPosAndVel("Run_000.png", 300, 200, 0, 0);
        ASSERT_NE(ninja_, nullptr);
        scene()->addChild(ninja_->getSprite());
    }
    // The sprite is taken off the scene before its ninja is released, and both go before the
    // harness ends the world they live in.
    void TearDown() override {
        ninja_->getSprite()->removeFromParent();
        ninja_.reset();
        EntityTest::TearDown();
    }
    float spriteY() const { return ninja_->getSprite()->getPositionY(); }
    std::unique_ptr<Ninja> ninja_;
};

TEST_F(NinjaTest, CreationTakesThePictureSizeAndPlacesTheSprite) {
    EXPECT_FLOAT_EQ(ninja_->getW(), 100);
    EXPECT_FLOAT_EQ(ninja_->getH(), 120);
    EXPECT_EQ(ninja_->getBlood(), 3);
    EXPECT_EQ(ninja_->getSprite()->getPosition(), ve::Vec2(300, 200));
    EXPECT_TRUE(ninja_->getSprite()->isCascadeOpacityEnabled());
    EXPECT_EQ(ninja_->getVisibleSize(), ve::Size(1920, 1080));
    EXPECT_EQ(Ninja::initWithFile("no_such_picture.png"), nullptr);

    ninja_->setVX(2.5f);
    ninja_->setVY(-1);
    // One update adds the speed once, without any frame time: 300 + 2.5 and 200 - 1.
    ninja_->update();
    EXPECT_EQ(ninja_->getSprite()->getPosition(), ve::Vec2(302.5f, 199));
}

// The jump is timed in frames of 1/60 s: 27 frames make 0.45 s, half of the 0.9 s. The top lies at
// 200 + 1080 × 0.33 = 556.4.
TEST_F(NinjaTest, JumpRisesAThirdOfTheHeightAndBlocksASecondJumpFor0_9Seconds) {
    ninja_->walk();
    ninja_->jump();
    EXPECT_TRUE(ninja_->getIsJumping());
    stepFrames(27);  // 0.45 s: the top of the jump
    EXPECT_NEAR(spriteY(), 200 + 1080 * 0.33f, 0.5f);
    ninja_->jump();  // ignored: the jump goes on as before
    stepFrames(1);
    // Already on the way down. A second jump that had been accepted would have changed this path.
    EXPECT_LT(spriteY(), 200 + 1080 * 0.33f);
    // 27 + 1 + 25 = 53 frames so far; the 54th completes 0.9 s.
    stepFrames(25);  // one frame short of 0.9 s
    EXPECT_TRUE(ninja_->getIsJumping());
    stepFrames(1);  // 0.9 s
    EXPECT_FALSE(ninja_->getIsJumping());
    EXPECT_NEAR(spriteY(), 200, 0.01f);
    EXPECT_FLOAT_EQ(ninja_->getY(), 200);                             // the ground line never moved
    EXPECT_GT(ninja_->getSprite()->getNumberOfRunningActions(), 0u);  // running again
    ninja_->jump();
    EXPECT_TRUE(ninja_->getIsJumping());
}

TEST_F(NinjaTest, PauseInTheAirDropsToTheGroundAtTheFallSpeed) {
    ninja_->jump();
    stepFrames(27);
    // Measured at the top of the jump, about 356.4 points above the ground.
    const float height = spriteY() - 200;
    ninja_->pause();
    EXPECT_FALSE(ninja_->getIsJumping());
    // 0.4 H per second.
    const int fallFrames = static_cast<int>(std::ceil(height / (1080 * 0.4f) * 60));
    stepFrames(fallFrames - 2);
    EXPECT_GT(spriteY(), 200.5f);
    stepFrames(3);
    EXPECT_NEAR(spriteY(), 200, 0.01f);

    // The flag is set first and the walk started after it, so there is an action that pause could
    // wrongly stop.
    ninja_->setWillDie(true);
    ninja_->walk();
    ninja_->pause();  // a dying character keeps its actions
    EXPECT_GT(ninja_->getSprite()->getNumberOfRunningActions(), 0u);
}

// Three stretches follow one another: the death animation in place, the fall, and a wait as long
// as the fall. The jumping flag stays set through all of them and clears only at the end.
TEST_F(NinjaTest, DeathInTheAirDropsAfterTheAnimationAndEndsOnTheGround) {
    ninja_->jump();
    stepFrames(27);
    const float height = spriteY() - 200;
    ninja_->die();
    // The fall takes 0.25 s for each tenth of the screen height: 356.4 / 108 × 0.25 is about 0.825
    // s. With rounding up and one spare frame, each of the two later stretches is stepped for 51
    // frames.
    const float fall = height / (1080 * 0.1f) * 0.25f;
    stepFrames(30);  // the 0.5 s death animation: still in the air
    EXPECT_NEAR(spriteY(), 200 + height, 0.01f);
    EXPECT_TRUE(ninja_->getIsJumping());
    stepFrames(static_cast<int>(std::ceil(fall * 60)) + 1);
    EXPECT_NEAR(spriteY(), 200, 0.01f);
    stepFrames(static_cast<int>(std::ceil(fall * 60)) + 1);  // and as long again before it is done
    EXPECT_FALSE(ninja_->getIsJumping());
    EXPECT_NEAR(spriteY(), 200, 0.01f);
}

// The two flags choose the ending: the first repeats the animation forever, the second fades the
// sprite out and moves the character off screen. With both false the action ends by itself. The
// last argument is the tag by which the action is found again.
TEST_F(NinjaTest, AnimationsRunForeverOnceOrOnceThenFadeOffTheRightEdge) {
    EXPECT_NE(ninja_->addAnimation("test_loop", "Run_00", 1, 0.1f, true, false, 41), nullptr);
    EXPECT_NE(ninja_->getSprite()->getActionByTag(41), nullptr);
    ninja_->addAnimation("test_once", "Run_00", 1, 0.1f, false, false, 42);
    EXPECT_EQ(ninja_->getSprite()->getActionByTag(41), nullptr);  // all actions stop first
    EXPECT_NE(ninja_->getSprite()->getActionByTag(42), nullptr);
    // One picture at 0.1 s lasts 6 frames; the seventh lets the action finish and be removed.
    stepFrames(7);
    EXPECT_EQ(ninja_->getSprite()->getActionByTag(42), nullptr);

    ninja_->addAnimation("test_fade", "Run_00", 1, 0.1f, false, true, 43);
    // 6 frames of animation, 60 for a fade of one second and one to spare.
    stepFrames(6 + 60 + 1);
    EXPECT_EQ(ninja_->getSprite()->getOpacity(), 0);
    // Half the picture's width beyond the right edge, so no part of the character is left on the
    // screen.
    EXPECT_FLOAT_EQ(ninja_->getX(), 1920 + 50);
}

TEST_F(NinjaTest, ThreeHealthHitForElevenDiesOnceThenOnlyReportsHits) {
    Recorder recorder;
    ninja_->setDelegate(&recorder);
    ninja_->setEnemyDelegate(&recorder);
    ninja_->getSprite()->setPhysicsBody(ve::PhysicsBody::createCircle(10));

    // 3 - 11 = -8: a deadly hit reports the death to both delegates but doesn't count as a hit.
    ninja_->onNinjaGetHit(11);
    EXPECT_EQ(recorder.deaths, 1);
    EXPECT_EQ(recorder.enemyDeaths, 1);
    EXPECT_EQ(recorder.hits, 0);
    EXPECT_TRUE(ninja_->getWillDie());
    // The body is switched off at once, so the dying character has no more contacts.
    EXPECT_FALSE(ninja_->getSprite()->getPhysicsBody()->isEnabled());

    ninja_->onNinjaGetHit(11);
    EXPECT_EQ(recorder.deaths, 1);
    EXPECT_EQ(recorder.enemyDeaths, 1);
    EXPECT_EQ(recorder.hits, 1);
    EXPECT_TRUE(ninja_->getWillDie());
    // Health isn't held at zero: the second hit takes it from -8 to -19.
    EXPECT_EQ(ninja_->getBlood(), -19);
}

TEST_F(NinjaTest, SurvivedHitReportsAHitOnly) {
    Recorder recorder;
    ninja_->setDelegate(&recorder);
    ninja_->setBlood(35);
    ninja_->onNinjaGetHit(11);
    EXPECT_EQ(recorder.hits, 1);
    EXPECT_EQ(recorder.deaths, 0);
    EXPECT_EQ(ninja_->getBlood(), 24);
}

// The percentage is cut, not rounded: 2 of 3 is 66.7 and gives 66. Health below zero counts as 0,
// and a maximum of 0 also gives 0 where a division would fail.
TEST_F(NinjaTest, BloodPercentTruncatesAndIsZeroWithoutHealth) {
    struct Case {
        int blood, maxBlood, percent;
    };
    for (const Case& c : {Case{35, 35, 100}, Case{1, 3, 33}, Case{-4, 35, 0}, Case{0, 35, 0}, Case{20, 35, 57},
                          Case{2, 3, 66}, Case{5, 0, 0}}) {
        ninja_->setBlood(c.blood);
        ninja_->setMaxBlood(c.maxBlood);
        EXPECT_EQ(ninja_->getBloodPercent(), c.percent) << c.blood << "/" << c.maxBlood;
    }
}

// Reading the power also clears it, so one attack can't do its damage twice. A caller that needs
// the value more than once must keep it.
TEST_F(NinjaTest, HitPowerIsUsedOnce) {
    EXPECT_EQ(ninja_->getHitPower(), 20);
    EXPECT_EQ(ninja_->getHitPower(), 0);
    ninja_->setHitPower(14);
    EXPECT_EQ(ninja_->getHitPower(), 14);
    EXPECT_EQ(ninja_->getHitPower(), 0);
}

TEST_F(NinjaTest, TwoSplashesInARowLeaveOneChildThatFadesAway) {
    ninja_->addBlood();
    ninja_->addBlood();
    int splashes = 0;
    // The comparison counts as 1 or 0, so the sum is the number of children with the splash's
    // name.
    for (ve::Node* child : ninja_->getSprite()->getChildren()) splashes += child->getName() == Ninja::BLOOD_CHILD;
    EXPECT_EQ(splashes, 1);
    ve::Node* splash = ninja_->getSprite()->getChildByName(Ninja::BLOOD_CHILD);
    // The middle of the 100 × 120 picture, in the sprite's own coordinates.
    EXPECT_EQ(splash->getPosition(), ve::Vec2(50, 60));
    // 120 frames cover both seconds and five are spare. The splash ends transparent but stays a
    // child, so the pointer can still be read.
    stepFrames(125);  // 1 s wait and 1 s fade
    EXPECT_EQ(splash->getOpacity(), 0);
}

TEST_F(NinjaTest, HealthBarShowsThePercentAndFadesOut) {
    ninja_->setMaxBlood(80);
    ninja_->setBlood(20);
    ninja_->addBloodBar(0.5f);
    ve::Node* fill = ninja_->getSprite()->getChildByName(Ninja::BLOOD_INDEX_BAR);
    ve::Node* background = ninja_->getSprite()->getChildByName(Ninja::BLOOD_BG_BAR);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(background, nullptr);
    // 20 of 80 health is a quarter, shown by scaling the fill's width.
    EXPECT_FLOAT_EQ(fill->getScaleX(), 0.25f);
    EXPECT_EQ(fill->getAnchorPoint(), ve::Vec2(0, 0));
    // The fill starts half its width of 48 left of the centre, at 26, and sits 2.5 % above the
    // picture's height of 120, at 123.
    EXPECT_EQ(fill->getPosition(), ve::Vec2(50 - 24, 120 * 1.025f));
    // The bar was asked for 0.5 s, which is 30 frames, so 40 are more than enough.
    stepFrames(40);
    EXPECT_EQ(fill->getOpacity(), 0);

    // Mirrored: anchored on the right so the fill still shrinks toward the same screen side.
    ninja_->getSprite()->setScaleX(-1);
    ninja_->addBloodBar(0.5f);
    // The same node is used again and made opaque, so the earlier pointer stays valid and the
    // child count below is still two.
    EXPECT_EQ(fill->getOpacity(), 255);
    EXPECT_EQ(fill->getAnchorPoint(), ve::Vec2(1, 0));
    EXPECT_EQ(fill->getPosition(), ve::Vec2(50 + 24, 120 * 1.025f));
    EXPECT_EQ(ninja_->getSprite()->getChildrenCount(), 2u);
}

// Adds the projectile pictures on top of the ninja's. All are 40 × 20, the size that the width
// check and the screen-edge cases count on.
class WeaponMakerTest : public NinjaTest {
protected:
    void SetUp() override {
        NinjaTest::SetUp();
        for (const char* name : {"Weapon_000.png", "Bullet_1.png", "Bullet_2.png", "Bullet_3.png", "rocket_1.png",
                                 "Laser.png", "Blast.png"})
            picture(name, 40, 20);
    }
};

TEST_F(WeaponMakerTest, EveryMakerStartsAtThePlayerWithTheScreensSpeeds) {
    // Each power gets a different number, so a maker that reads the wrong one is caught.
    ninja_->setRocketPower(31);
    ninja_->setGreenPower(32);
    ninja_->setLaserPower(33);
    ninja_->setFirePower(34);
    ninja_->setRedPower(35);
    struct Case {
        // A pointer to a member function, so one loop can call each maker on the same ninja.
        std::unique_ptr<NinjaWeapon> (Ninja::*make)();
        WEAPON_TYPE type;
        int power;
        bool arc;
    };
    const Case cases[] = {
        {&Ninja::useWeapon, WEAPON_BASIC, 11, true},
        {&Ninja::useOrangeBullet, WEAPON_ORANGE_BULLET, 35, true},  // the orange bullet uses redPower
        {&Ninja::useGreenBullet, WEAPON_GREEN_BULLET, 32, true},
        {&Ninja::useRedBullet, WEAPON_RED_BULLET, 34, true},  // the red bullet uses firePower
        {&Ninja::useRocket, WEAPON_ROCKET, 31, true},
        {&Ninja::useLaser, WEAPON_LASER, 33, true},
        {&Ninja::useBlast, WEAPON_BLAST, 0, false},
    };
    for (const Case& c : cases) {
        // The raw pointer is needed because unique_ptr has no ->* operator.
        std::unique_ptr<NinjaWeapon> weapon = (ninja_.get()->*c.make)();
        ASSERT_NE(weapon, nullptr);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(weapon->getType(), c.type);
        EXPECT_EQ(weapon->getBulletPower(), c.power);
        // On this screen 38.4 is 2 % of the width, and the 10.8 below is 1 % of the height. The
        // small negative accelerations slow the projectile and bend its path down.
        EXPECT_FLOAT_EQ(weapon->getVX(), 38.4f);
        EXPECT_FLOAT_EQ(weapon->getAX(), -0.0384f);
        EXPECT_FLOAT_EQ(weapon->getVY(), c.arc ? 10.8f : 0.0f);
        EXPECT_FLOAT_EQ(weapon->getAY(), c.arc ? -0.324f : 0.0f);
        EXPECT_FLOAT_EQ(weapon->getX(), 300);
        // An arcing projectile starts 30 % of the ninja's height lower, at 200 - 36 = 164; the
        // blast starts level with the ninja.
        EXPECT_FLOAT_EQ(weapon->getY(), c.arc ? 200 - 120 * 0.3f : 200);
        ve::Sprite* sprite = weapon->getItem()->getSprite();
        EXPECT_EQ(sprite->getTag(), TAG_WEAPON);
        EXPECT_EQ(sprite->getAnchorPoint(), ve::Vec2(0, 0.5f));
        EXPECT_EQ(sprite->getParent(), nullptr);  // the caller puts it on the stage
        EXPECT_FLOAT_EQ(weapon->getW(), 40);
        weapon.reset();
    }
}

// The rack's table of makers, the way the tutorial and the game scene fire; this crashed the
// sanitized build before the table entry was taken into a local.
TEST_F(WeaponMakerTest, RackMakesEveryTypeAndNothingOutsideTheTable) {
    // Counts through the enum values, so the types from basic to blast must stay in one unbroken
    // run.
    for (int type = WEAPON_BASIC; type <= WEAPON_BLAST; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<NinjaWeapon> weapon = makePlayerWeapon(ninja_.get(), static_cast<WEAPON_TYPE>(type));
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->getType(), type);
        weapon.reset();
    }
    // A type without a maker and a missing player both give null, so the caller has to check the
    // result.
    EXPECT_EQ(makePlayerWeapon(ninja_.get(), static_cast<WEAPON_TYPE>(7)), nullptr);
    EXPECT_EQ(makePlayerWeapon(nullptr, WEAPON_BASIC), nullptr);
}

// The limits themselves still count as inside; only a position past them leaves. With a 40 × 20
// picture they are x from -40 to 1920 and y from -10 to 1090. In the top case y passes 1082.5,
// 1085, 1087.5 and 1090, then leaves at 1092.5.
TEST_F(WeaponMakerTest, ProjectilesLeaveAtTheEdges) {
    struct Case {
        const char* what;
        float x, y, vx, vy;
        int framesToStay;  // frames that report false before the one that reports true
    };
    const Case cases[] = {
        {"right: x must pass W", 1919, 500, 0.5f, 0, 2},  // 1919.5, 1920 stay; 1920.5 leaves
        {"left: x below -w", -38, 500, -1, 0, 2},         // -39, -40 stay; -41 leaves
        {"bottom: y below -h/2", 100, 0, 0, -2.5f, 4},    // ... -10 stays; -12.5 leaves
        {"top: y above H + h/2", 100, 1080, 0, 2.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<NinjaWeapon> weapon = NinjaWeapon::initWithItem(GameItem::initWithFile("Laser.png"));
        // The last two arguments are the accelerations; zero keeps every step equal, so the frame
        // counts are exact.
        weapon->initPosition(c.x, c.y, c.vx, c.vy, 0, 0);
        for (int i = 0; i < c.framesToStay; ++i) EXPECT_FALSE(weapon->update()) << "frame " << i;
        EXPECT_TRUE(weapon->update());
        weapon.reset();
    }
}

// The speed changes before the position does, so the very first step already uses the reduced
// speed: x becomes 300 + 38.3616 = 338.3616, not 338.4. In the same way y rises by 10.476 from 164
// to 174.476.
TEST_F(WeaponMakerTest, ProjectileFallsInAFlatArc) {
    std::unique_ptr<NinjaWeapon> weapon = ninja_->useGreenBullet();
    const float y0 = weapon->getY();
    weapon->update();
    EXPECT_FLOAT_EQ(weapon->getVX(), 38.4f - 0.0384f);
    EXPECT_FLOAT_EQ(weapon->getX(), 300 + 38.4f - 0.0384f);
    EXPECT_FLOAT_EQ(weapon->getY(), y0 + 10.8f - 0.324f);
    EXPECT_EQ(weapon->getItem()->getSprite()->getPosition(), ve::Vec2(weapon->getX(), weapon->getY()));
    weapon.reset();
}

}  // namespace
