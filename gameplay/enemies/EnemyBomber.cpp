/*
 * Walks the bomber in until it crosses the throw line, then keeps it throwing. update() starts the
 * first attack, and each attack schedules the next through an action on the sprite. throwBomb()
 * aims at where the player stands at that moment and leaves the landing to launchBomb().
 */
#include "gameplay/enemies/EnemyBomber.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "gameplay/GameScene.h"
#include "gameplay/enemies/EnemyBomb.h"
#include "util/GameLog.h"

namespace {
constexpr float THROW_LINE = 0.65f;  // of the screen's width
constexpr float BOMB_SCALE = 1.35f;
constexpr float BOMB_HAND_HEIGHT = 0.75f;  // of the bomber's height
constexpr float SPIN_SECONDS = 0.5f;
constexpr float FLIGHT_FACTOR = 0.35f;  // seconds per half screen height of distance
constexpr int BOMB_POWER = 3;
}  // namespace

void EnemyBomber::update() {
    // A bomber that has just left the screen must not throw any more.
    if (stepAndCheckEdge()) return;
    if (getX() <= THROW_LINE * getVisibleSize().width) attack();
}

void EnemyBomber::attack() {
    if (!beginAttack()) return;
    throwBomb();
    getSprite()->runAction(ve::RepeatForever::create(
        ve::Sequence::create({ve::DelayTime::create(attackLength()), ve::CallFunc::create([this] {
                                  // The flag has to be cleared first, or beginAttack() would
                                  // refuse the next throw.
                                  setHasBeginAttack(false);
                                  attack();
                              })})));
}

void EnemyBomber::throwBomb() {
    logEnter("void EnemyBomber::throwBomb()");
    ve::Sprite* self = getSprite();
    ve::Node* parent = self->getParent();
    ve::Sprite* bomb = ve::Sprite::create("Bomber_Bomb.png");
    if (!bomb || !parent) return;
    bomb->setScale(BOMB_SCALE);
    bomb->setAnchorPoint(ve::Vec2(0.5f, 1.0f));
    bomb->setPosition(self->getPositionX(), self->getPositionY() + BOMB_HAND_HEIGHT * self->getContentSize().height);
    parent->addChild(bomb);
    GameScene* scene = asGameScene(parent);
    // Read once, so the bomb does not follow a player who moves on. Outside the game scene it
    // flies to the origin.
    ve::Vec2 target = scene ? scene->getEntities().getNinjaPos() : ve::Vec2::ZERO;
    bomb->runAction(ve::RepeatForever::create(ve::RotateBy::create(SPIN_SECONDS, 360)));
    // Only the horizontal distance sets the time: 500 points on a screen 640 high take 500 / 320 *
    // 0.35 = 0.55 s.
    float t = (bomb->getPositionX() - target.x) / (0.5f * getVisibleSize().height) * FLIGHT_FACTOR;
    // At or left of the target the flight takes no time: the bomb lands on the next frame.
    if (t < 0) t = 0;
    launchBomb(bomb, ve::MoveTo::create(t, target), BOMB_POWER);
}
