// The contact rules and bomb damage, with the scene's real bodies.
#include "SceneFixture.h"
#include "data/UserModel.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"

namespace {

// Null when the node, its body or its shapes are missing, so a caller has one thing to check. The
// body keeps the shape; the pointer is not to be used after the body is removed, as happens to a
// coin's body on pick-up.
ve::PhysicsShape* shapeOf(ve::Node* node) {
    ve::PhysicsBody* body = node ? node->getPhysicsBody() : nullptr;
    return body && !body->getShapes().empty() ? body->getShapes().front().get() : nullptr;
}

/// Reports a contact begin between the bodies of a and b, as the physics world would.
void touch(GameScene* scene, ve::Node* a, ve::Node* b) {
    ve::PhysicsShape* shapeA = shapeOf(a);
    ve::PhysicsShape* shapeB = shapeOf(b);
    // Stops before a contact is built from a null shape. It leaves only this helper, so the
    // calling test goes on and fails at its own checks.
    ASSERT_NE(shapeA, nullptr);
    ASSERT_NE(shapeB, nullptr);
    // The contact is made by hand, so the two nodes need not overlap or even be near each other,
    // and no physics step is involved.
    ve::PhysicsContact contact(shapeA, shapeB);
    // True is expected for a contact that is ignored too, as in the paused test, so the return
    // value does not tell whether anything was hit.
    EXPECT_TRUE(scene->getContacts().onContactBegin(contact));
}

}  // namespace

// Adds an enemy that is ready to be touched: a released enemy is given 31 frames, just over half a
// second, before its physics body is asked for. Kind 0 is the default; a test that needs an enemy
// with more blood passes another kind.
class CombatTest : public GameSceneTest {
protected:
    /// A level with one black ninja, released and with its body attached.
    void startWithEnemy(int kind = 0) {
        start({kind});
        ASSERT_GT(waitForRelease(), 0);
        step(31);
        ASSERT_NE(firstEnemy(), nullptr);
        ASSERT_NE(firstEnemy()->getSprite()->getPhysicsBody(), nullptr);
    }
};

// Expected blood is 85 less the weapon's power: 74, 65 and 55. Only the two exploding weapons add
// a child to the scene and hide their own sprite.
TEST_F(CombatTest, WeaponHitSpendsTheWeaponSlowsItAndExplodesUnlessItIsThePlainThrow) {
    const struct {
        WEAPON_TYPE type;
        int power;
        bool explodes;
    } cases[] = {{WEAPON_BASIC, 11, false}, {WEAPON_ORANGE_BULLET, 20, true}, {WEAPON_ROCKET, 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        startWithEnemy(10);  // a warrior: 85 blood survives every single hit
        scene_->getHud().onPlayerUseWeapon(c.type);
        // New weapons are added at the end of the list, so the last one is the one just thrown.
        NinjaWeapon* weapon = scene_->getEntities().getWeaponList().back().get();
        ve::Sprite* sprite = weapon->getItem()->getSprite();
        // Read before the contact, because the contact rewrites these values and the expected ones
        // are worked out from the old: a fifth of the x speed, a small push upwards and twice the
        // y acceleration.
        const float vx = weapon->getVX(), vy = weapon->getVY(), ay = weapon->getAY();
        // Counted after the throw, so the weapon's own sprite is not taken for an explosion.
        const std::size_t children = scene_->getChildrenCount();
        touch(scene_, sprite, firstEnemy()->getSprite());
        EXPECT_TRUE(weapon->getHasHit());
        EXPECT_FALSE(sprite->getPhysicsBody()->isEnabled());
        EXPECT_EQ(firstEnemy()->getBlood(), 85 - c.power);
        EXPECT_FLOAT_EQ(weapon->getVX(), 0.2f * vx);
        EXPECT_FLOAT_EQ(weapon->getAX(), 0);
        EXPECT_FLOAT_EQ(weapon->getVY(), vy + 0.01f * height());
        EXPECT_FLOAT_EQ(weapon->getAY(), 2 * ay);
        EXPECT_EQ(scene_->getChildrenCount(), children + (c.explodes ? 1 : 0));
        EXPECT_EQ(sprite->isVisible(), !c.explodes);
    }
}

TEST_F(CombatTest, ThrownWeaponReachesAnApproachingEnemyThroughTheWorld) {
    startWithEnemy();
    finishEntryRun();
    Ninja* enemy = firstEnemy();
    // Waits until the enemy is within 0.4 W, so that the throw can arrive inside the 60 frames
    // allowed below. Here the physics world itself has to report the contact.
    ASSERT_GT(stepUntil([&] { return enemy->getX() - player()->getX() < 0.4f * width(); }), 0);
    scene_->getHud().onPlayerUseWeapon(WEAPON_BASIC);
    EXPECT_GT(stepUntil([&] { return enemy->getBlood() < 30; }, 60), 0);
    // 30 - 11: the weapon passes through the enemy's body but hurts it once.
    EXPECT_EQ(enemy->getBlood(), 19);
    EXPECT_TRUE(scene_->getEntities().getWeaponList().back()->getHasHit());
}

TEST_F(CombatTest, EnemyStrikeHurtsOnceAndLeavesThePlayerWithoutABodyForOneSecond) {
    startWithEnemy();
    finishEntryRun();
    step(31);
    // Drops the calls made so far, so the list compared below holds the strike's vibration alone.
    clearHost();
    ve::Sprite* me = player()->getSprite();
    ASSERT_NE(me->getPhysicsBody(), nullptr);
    touch(scene_, firstEnemy()->getSprite(), me);
    // The strike costs 5 of 35, and the user model must follow the player's own value.
    EXPECT_EQ(player()->getBlood(), 30);
    EXPECT_EQ(UserModel::getInstance()->getPlayerBlood(), 30);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"vibrate 250"});
    EXPECT_TRUE(firstEnemy()->getHasBeginAttack()) << "the strike starts a stroke";
    EXPECT_FALSE(me->getPhysicsBody()->isEnabled()) << "a second strike finds no body";
    // 58 frames stay short of the second, and the 3 after them pass its 60th frame.
    step(58);
    EXPECT_FALSE(me->getPhysicsBody()->isEnabled());
    step(3);
    EXPECT_TRUE(me->getPhysicsBody()->isEnabled());
}

TEST_F(CombatTest, ContactsWhilePausedAreIgnored) {
    startWithEnemy();
    step(31);
    scene_->getFlow().pauseGame();
    // The contact is still delivered and answered; what shows that it was ignored is the untouched
    // blood and the log line.
    touch(scene_, firstEnemy()->getSprite(), player()->getSprite());
    EXPECT_EQ(player()->getBlood(), 35);
    EXPECT_TRUE(logged("on contact begin. Pause, return..."));
}

TEST_F(CombatTest, CoinIsPickedUpOnceAndStaysUntilItScrollsOff) {
    start();
    // The old size is also the index of the first coin generated below.
    const std::size_t before = scene_->getEntities().getItemList().size();
    GemController::getInstance()->setGemCount(3);
    GemController::getInstance()->generateGem(GEM_TYPE_0, 0.5f * width(), 0);
    ASSERT_EQ(scene_->getEntities().getItemList().size(), before + 3);
    ve::Sprite* coin = scene_->getEntities().getItemList()[before]->getSprite();
    // Touching needs the coin's body, so the coin gets the same 31 frames as an enemy does.
    step(31);
    touch(scene_, player()->getSprite(), coin);
    // Only the touched coin of the three pays: 100 + 1.
    EXPECT_EQ(UserModel::getInstance()->getCoin(), 101);
    EXPECT_EQ(coin->getPhysicsBody(), nullptr) << "without its body it cannot be picked up again";
    EXPECT_EQ(scene_->getEntities().getItemList()[before]->getSprite(), coin) << "it stays on the list";
    // The coin fades out within these 20 frames while its entry stays on the list.
    step(20);
    EXPECT_EQ(coin->getOpacity(), 0);
}

// Distance is measured from the player's x to either side: 0.6 of the width misses, 0.4 hits. The
// number passed is the damage, so blood goes 35, 32, 28.
TEST_F(CombatTest, BombHurtsWithinHalfAPlayerWidthAndNotAgainForOneSecond) {
    start();
    finishEntryRun();
    const float x = player()->getSprite()->getPositionX();
    const float w = player()->getSprite()->getContentSize().width;
    EXPECT_FALSE(scene_->getContacts().checkBombNearPlayer(x + 0.6f * w, 3));
    EXPECT_FALSE(scene_->getContacts().checkBombNearPlayer(x - 0.6f * w, 3));
    EXPECT_EQ(player()->getBlood(), 35);
    EXPECT_TRUE(scene_->getContacts().checkBombNearPlayer(x - 0.4f * w, 3));
    EXPECT_EQ(player()->getBlood(), 32);
    EXPECT_FALSE(scene_->getContacts().checkBombNearPlayer(x, 3)) << "immune for a second";
    // Two frames more than the second of immunity; with fewer than 60 the next bomb would be
    // refused like the one before it.
    step(62);
    EXPECT_TRUE(scene_->getContacts().checkBombNearPlayer(x + 0.4f * w, 4));
    EXPECT_EQ(player()->getBlood(), 28);
}
