// The enemies as the scene releases them: health, deaths, the bomber's line and the bats.
#include "SceneFixture.h"
#include "data/UserModel.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "gameplay/enemies/EnemyBat.h"
#include "gameplay/enemies/EnemyBomber.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/Ninja.h"

// Lets each test work on enemies it has chosen: the kinds go into a fresh level, the helper waits
// until they are on the field, and the test then sets speed, position or hits by hand and steps
// the scene frame by frame. Results are read from the scene's enemy lists and from the shared user
// model, whose balance stands at 100 coins before a kill is paid.
class RosterTest : public GameSceneTest {
protected:
    // Waits once per kind, so after a normal return all of them have been released. A failed
    // ASSERT only leaves this helper, not the test that called it, so a list read afterwards may
    // still be empty.
    void release(std::vector<int> kinds) {
        start(kinds);
        for (std::size_t i = 0; i < kinds.size(); ++i) ASSERT_GT(waitForRelease(), 0);
    }
    // Null for an empty list. The list's smart pointer keeps the enemy, so the result is a
    // borrowed pointer that must not be used once the scene has dropped that enemy.
    EnemyHeavy* heavy(HEAVY_LIST list) const {
        const auto& enemies = scene_->getEntities().getHeavyList(list);
        return enemies.empty() ? nullptr : enemies.front().get();
    }
};

// Blood starts at 30, so 29 leaves one point and the next hit kills. Coin and kill count are
// credited with the killing hit, while the enemy stays on the list until its half second is over.
TEST_F(RosterTest, MeleeNinjasSurvive29AndDieFrom30AndAreRemovedHalfASecondLater) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        // The expected 101 coins and one kill are totals, not differences, so each kind needs its
        // own fresh set-up.
        SetUp();
        release({kind});
        Ninja* ninja = firstEnemy();
        EXPECT_EQ(ninja->getSprite()->getTag(), 1237);
        ninja->onNinjaGetHit(29);
        EXPECT_FALSE(ninja->getWillDie());
        ninja->onNinjaGetHit(1);
        EXPECT_TRUE(ninja->getWillDie());
        // Compares both ways: kind 0 must write this line, and kinds 1 and 2 must not.
        EXPECT_EQ(logged("----------------- Black ninja die"), kind == 0);
        EXPECT_EQ(UserModel::getInstance()->getCoin(), 101);
        EXPECT_EQ(scene_->getWaves().getKilledLEvelEnemy(), 1);
        // At 60 frames a second the half second takes 30 frames, and the dropping frame makes it
        // 31.
        const int frames = stepUntil([this] { return scene_->getEntities().countEnemies() == 0; });
        EXPECT_NEAR(frames, 31, 1) << "handed over after 0.5 s, dropped on the next frame";
    }
}

TEST_F(RosterTest, HurtSoundsOfAllMeleeNinjasPlayOneAtATime) {
    release({0, 1});
    const auto& black = scene_->getEntities().getMeleeList(BLACK_LIST);
    const auto& orange = scene_->getEntities().getMeleeList(ORANGE_LIST);
    ASSERT_EQ(black.size() + orange.size(), 2u);
    EXPECT_STREQ(black.front()->getAudioProfile().name.c_str(), "au_profile");
    EXPECT_EQ(black.front()->getAudioProfile().maxInstances, 1u);
    black.front()->getNinja()->onNinjaGetHit(5);
    orange.front()->getNinja()->onNinjaGetHit(5);
    // At most one, not exactly one, because a machine without audio voices plays none.
    EXPECT_LE(ve::AudioEngine::getPlayingCount("au_profile"), 1u);
    EXPECT_EQ(black.front()->getNinja()->getBlood(), 25) << "the hit itself is handled as usual";
    EXPECT_EQ(orange.front()->getNinja()->getBlood(), 25);
}

TEST_F(RosterTest, WarriorTakenFrom85ToExactly0DiesOnceAndPaysFiveCoins) {
    release({10});
    EnemyHeavy* warrior = heavy(WARRIOR_LIST);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->getBlood(), 85);
    // 85 - 84 leaves 1, so the warrior has to survive this hit and die from the next single point.
    warrior->onNinjaGetHit(84);
    EXPECT_FALSE(warrior->getWillDie());
    warrior->onNinjaGetHit(1);
    EXPECT_TRUE(warrior->getWillDie());
    // A hit on an enemy that is already dying must change neither the 100 + 5 coins nor the kill
    // count of 1.
    warrior->onNinjaGetHit(10);
    EXPECT_EQ(UserModel::getInstance()->getCoin(), 105) << "paid once, on the killing hit";
    EXPECT_EQ(scene_->getWaves().getKilledLEvelEnemy(), 1);
    const int frames = stepUntil([this] { return scene_->getEntities().countEnemies() == 0; });
    // 0.45 s is 27 frames, plus the one that drops it.
    EXPECT_NEAR(frames, 28, 1) << "marked dead after 0.45 s, dropped on the next frame";
}

TEST_F(RosterTest, EnemyLeavingOnTheLeftIsRemovedWithoutReward) {
    release({8});
    EnemyHeavy* shield = heavy(SHIELD_MAN_LIST);
    shield->setVX(0);
    // Half a width left of zero is the last position that still counts as on screen; the speed is
    // zero so that the step does not move it past that.
    shield->setX(-0.5f * shield->getW());
    step();
    EXPECT_FALSE(shield->getIsDie()) << "exactly at the edge it stays";
    // One unit to the left is enough to cross the edge.
    shield->setVX(-1);
    step();
    ASSERT_TRUE(shield->getIsDie());
    shield->onNinjaGetHit(80);  // a hit in the frame between leaving and being dropped
    EXPECT_FALSE(shield->getWillDie());
    step();
    EXPECT_EQ(scene_->getEntities().countEnemies(), 0);
    EXPECT_EQ(UserModel::getInstance()->getCoin(), 100);
}

// The limit itself belongs to the throwing range: at 0.65 W the bomber throws, one unit further
// right it does not.
TEST_F(RosterTest, BomberStartsThrowingAtExactly65PercentOfTheWidth) {
    const struct {
        float offset;
        bool throws;
    } cases[] = {{0.0f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        SetUp();
        release({5});
        EnemyHeavy* bomber = heavy(BOMBER_LIST);
        ASSERT_NE(bomber, nullptr);
        // Without this the step would move the bomber before its position is compared, and the
        // one-unit difference between the cases would mean nothing.
        bomber->setVX(0);
        bomber->setX(0.65f * width() + c.offset);
        // A bomb shows up as one more child of the scene, so the count is taken just before the
        // step that may throw.
        const std::size_t children = scene_->getChildrenCount();
        step();
        EXPECT_EQ(bomber->getHasBeginAttack(), c.throws);
        EXPECT_EQ(scene_->getChildrenCount(), children + (c.throws ? 1 : 0)) << "one bomb";
    }
}

TEST_F(RosterTest, BomberBombExplodesAtThePlayer) {
    release({5});
    finishEntryRun();
    EnemyHeavy* bomber = heavy(BOMBER_LIST);
    bomber->setVX(0);
    // 0.6 W lies inside the 0.65 W limit, so the bomber begins its throw without having to walk.
    bomber->setX(0.6f * width());
    step(2);
    const int frames = stepUntil([this] { return player()->getBlood() < 35; }, 120);
    EXPECT_GT(frames, 0);
    // The bomb costs 3 of the player's 35.
    EXPECT_EQ(player()->getBlood(), 32);
}

TEST_F(RosterTest, BombBatDropsThreeBombsInItsWholeLife) {
    release({3});
    auto* bat = dynamic_cast<EnemyBatBomb*>(heavy(BAT_BOMB_LIST));
    ASSERT_NE(bat, nullptr);
    EXPECT_NE(bat->getYGround(), 0);
    bat->setVX(0);  // keep it on screen for the whole test
    // The first bomb falls within the call itself; the others follow on a timer. Step 16 is one
    // frame past the 15 that make up 0.25 s.
    bat->attack();
    EXPECT_EQ(bat->getBombsThrown(), 1);
    step(16);
    EXPECT_EQ(bat->getBombsThrown(), 2) << "0.25 s apart";
    step(60);
    EXPECT_EQ(bat->getBombsThrown(), 3);
    // The limit of three is for the bat's life and not for one attack, so a second attack adds
    // nothing.
    bat->attack();
    step(60);
    EXPECT_EQ(bat->getBombsThrown(), 3);
}

TEST_F(RosterTest, BatsFlyAtAFixedHeightAndBounceAboveTheirLine) {
    release({4, 3});
    EnemyHeavy* sword = heavy(BAT_SWORD_LIST);
    EnemyHeavy* bomb = heavy(BAT_BOMB_LIST);
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(bomb, nullptr);
    sword->setVX(0);  // keep both on screen
    bomb->setVX(0);
    // The sword bat is measured from its present height on. The bomb bat starts from a huge value
    // because its climb from below must not count, so its first sample is taken after frame 60.
    float lowestSword = sword->getY(), lowestBomb = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        if (frame > 60) lowestBomb = std::min(lowestBomb, bomb->getY());
        lowestSword = std::min(lowestSword, sword->getY());
    }
    EXPECT_GT(lowestSword, 0.1f * height());
    EXPECT_GT(lowestBomb, 0.3f * height()) << "climbs from 0.1 H and bounces above 0.375 H";
}

TEST_F(RosterTest, BomberThrowsAgainAfterAPauseThatCutItsThrowShort) {
    release({5});
    finishEntryRun();
    EnemyHeavy* bomber = heavy(BOMBER_LIST);
    bomber->setVX(0);
    bomber->setX(0.6f * width());
    // Ten frames are enough to begin the throw; the pause then falls into it.
    step(10);
    ASSERT_TRUE(bomber->getHasBeginAttack());
    scene_->getFlow().pauseGame();
    step(60);
    scene_->getFlow().resumeGame();
    // Holds the bomber at 0.6 W, whatever resuming has done to its speed.
    bomber->setVX(0);
    const std::size_t children = scene_->getChildrenCount();
    step(2);
    EXPECT_TRUE(bomber->getHasBeginAttack());
    EXPECT_GT(scene_->getChildrenCount(), children) << "a new bomb";
}

TEST_F(RosterTest, BatsFlightSoundStopsWhenKilledAndWhenFlyingOff) {
    release({4, 3});
    auto* sword = dynamic_cast<EnemyBatSword*>(heavy(BAT_SWORD_LIST));
    auto* bomb = dynamic_cast<EnemyBatBomb*>(heavy(BAT_BOMB_LIST));
    ASSERT_TRUE(sword && bomb);
    // An id of 0 means that no sound was started, so there would be nothing to see stopping.
    if (sword->getSoundID() == 0 || bomb->getSoundID() == 0) GTEST_SKIP() << "no audio voices on this machine";
    // The ids are copied so that the sounds can still be asked about after the bats are killed or
    // gone.
    const int swordSound = static_cast<int>(sword->getSoundID());
    const int bombSound = static_cast<int>(bomb->getSoundID());
    EXPECT_TRUE(ve::AudioEngine::isPlaying(swordSound));
    EXPECT_TRUE(ve::AudioEngine::isPlaying(bombSound));
    sword->onNinjaGetHit(55);
    EXPECT_FALSE(ve::AudioEngine::isPlaying(swordSound)) << "killed";
    // Well past the edge, so a single step takes the bat as gone.
    bomb->setX(-0.5f * bomb->getW() - 100);
    step();
    EXPECT_FALSE(ve::AudioEngine::isPlaying(bombSound)) << "flew off the left edge";
}
