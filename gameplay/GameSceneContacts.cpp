// Contacts and combat: what happens when two bodies begin to touch, bomb damage, explosions and
// particle bursts.
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "gameplay/GameSceneInternal.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "util/GameLog.h"

namespace {

// Turns touches between physics bodies into damage, coins and effects. onContactBegin reads the
// tags of the two nodes and passes the pair to the weapon, strike or coin handler; the first two
// then search the scene's lists for the object whose sprite was touched. checkBombNearPlayer works
// by distance instead of contact and keeps a short immunity in introNinja_. addExplosion and
// addParticle only draw, with nodes that are removed when their effect ends.
constexpr const char* EXPLOSION_ANIMATION = "EXPLOSION_ANIMATION";
constexpr int EXPLOSION_FRAMES = 7;
// Seconds per picture: 7 pictures at 0.08 last 0.56 seconds.
constexpr float EXPLOSION_DELAY = 0.08f;
// A player picture 100 wide is reached by a bomb up to 50 away, the limit included.
constexpr float BOMB_REACH = 0.5f;  // player widths, either side
constexpr float BOMB_IMMUNITY = 1.0f;

ve::Node* nodeOf(ve::PhysicsShape* shape) {
    return shape && shape->getBody() ? shape->getBody()->getNode() : nullptr;
}

// A missing node gets the invalid tag, so a contact without nodes falls through the pair tests
// without a null check in the caller.
int tagOf(ve::Node* node) { return node ? node->getTag() : ve::Node::INVALID_TAG; }

/// The one of a and b tagged tag (a first), or null.
ve::Node* pick(ve::Node* a, ve::Node* b, int tag) {
    if (tagOf(a) == tag) return a;
    if (tagOf(b) == tag) return b;
    return nullptr;
}

// Either shape of a contact may come first, so both orders count as the pair.
bool isPair(int a, int b, int first, int second) { return (a == first && b == second) || (a == second && b == first); }

}  // namespace

// The result is true on every path, so it does not tell whether the touch was acted on. While
// paused, touches have no effect.
bool GameScene::onContactBegin(ve::PhysicsContact& contact) {
    if (isPause_) {
        GAME_LOG("on contact begin. Pause, return...");
        return true;
    }
    logEnter("bool GameScene::onContactBegin(PhysicsContact &)");
    ve::Node* a = nodeOf(contact.getShapeA());
    ve::Node* b = nodeOf(contact.getShapeB());
    const int ta = tagOf(a), tb = tagOf(b);
    if (isPair(ta, tb, TAG_WEAPON, TAG_ENEMY)) {
        onWeaponHit(a, b);
    } else if (isPair(ta, tb, TAG_PLAYER, TAG_ENEMY)) {
        onEnemyStrike(a, b);
    } else if (isPair(ta, tb, TAG_PLAYER, TAG_COIN)) {
        onCoinPickUp(pick(a, b, TAG_COIN));
    }
    return true;
}

// Works in two steps: the weapon is found and spent, then its power goes to the enemy that owns
// the other sprite. If the same weapon touches a second enemy, it is already marked as hit, so the
// search passes over it and that enemy is told of a hit with power 0.
void GameScene::onWeaponHit(ve::Node* a, ve::Node* b) {
    int power = 0;
    for (const auto& weapon : weaponList_) {
        ve::Sprite* sprite = weapon->getItem() ? weapon->getItem()->getSprite() : nullptr;
        if (weapon->getHasHit() || !sprite || (sprite != a && sprite != b)) continue;
        weapon->setHasHit(true);
        // With its body off, the falling weapon makes no further contacts.
        if (sprite->getPhysicsBody()) sprite->getPhysicsBody()->setEnabled(false);
        power = weapon->getBulletPower();
        if (weapon->getType() != WEAPON_BASIC) {
            addExplosion(weapon->getX() + 0.5f * sprite->getContentSize().width, weapon->getY());
            sprite->setVisible(false);
        }
        // The spent weapon drops away.
        weapon->setVX(0.2f * weapon->getVX());
        weapon->setAX(0);
        weapon->setVY(weapon->getVY() + 0.01f * visibleSize_.height);
        weapon->setAY(2 * weapon->getAY());
        break;
    }
    ve::Node* enemy = pick(a, b, TAG_ENEMY);
    // Melee enemies are looked for through their ninjas, heavy ones below through themselves, as
    // an EnemyHeavy is a Ninja. The first match ends the search.
    for (Ninja* ninja : ninjaList_) {
        if (ninja->getSprite() == enemy) {
            ninja->onNinjaGetHit(power);
            return;
        }
    }
    for (auto& list : heavyLists_) {
        for (const auto& heavy : list) {
            if (heavy->getSprite() == enemy) {
                heavy->onNinjaGetHit(power);
                return;
            }
        }
    }
}

// Only the first enemy found strikes. Once attacker is set, the loops run on without effect, and a
// heavy enemy is considered only if no melee enemy matched.
void GameScene::onEnemyStrike(ve::Node* a, ve::Node* b) {
    Ninja* attacker = nullptr;
    for (auto& list : meleeLists_) {
        for (const auto& melee : list) {
            ve::Sprite* sprite = melee->getNinja()->getSprite();
            if (attacker || (sprite != a && sprite != b)) continue;
            playSceneEffect(melee->getStyle().strikeSound);
            melee->attack();
            attacker = melee->getNinja();
        }
    }
    for (auto& list : heavyLists_) {
        for (const auto& heavy : list) {
            if (attacker || (heavy->getSprite() != a && heavy->getSprite() != b)) continue;
            playSceneEffect("red_attack.mp3");
            heavy->attack();
            attacker = heavy.get();
        }
    }
    if (!attacker) return;
    // The damage is the attacker's own hit power. The call after it is the scene's method of the
    // same name, which takes no power.
    getPlayer()->onNinjaGetHit(attacker->getHitPower());
    onNinjaGetHit();
}

void GameScene::onCoinPickUp(ve::Node* coin) {
    if (!coin) return;
    addParticle("star_level_win_particle.plist", 0.5f * coin->getContentSize().width * coin->getScaleX(),
                0.5f * coin->getContentSize().height * coin->getScaleY(), coin, 1.0f);
    // Without its body the coin cannot be picked up twice.
    coin->setPhysicsBody(nullptr);
    // The coin only fades here and stays in itemList_, moving on unseen until stepCoins drops it
    // beyond the left edge.
    coin->runAction(ve::FadeOut::create(0.25f));
    GAME_LOG("-------- catch coin");
    // The balance must change before updateCoinValue, which shows it.
    userModel_->addCoins(1);
    updateCoinValue();
    playSceneEffect("coin_sound.mp3");
}

// Returns true only if the bomb hurt the player. Only the horizontal distance counts: with the
// player at 200 and 100 wide, a bomb at 240 hits and one at 260 misses. During the immunity
// nothing is hurt and the answer is false.
bool GameScene::checkBombNearPlayer(float x, int power) {
    Ninja* player = getPlayer();
    if (!player || introNinja_->getIsHurting()) return false;
    ve::Sprite* sprite = player->getSprite();
    float distance = x - sprite->getPositionX();
    if (distance < 0) distance = -distance;
    if (distance > BOMB_REACH * sprite->getContentSize().width) return false;
    playSceneEffect("MaleC_Wound03_Player.mp3");
    player->onNinjaGetHit(power);
    onNinjaGetHit();
    IntroNinja* controller = introNinja_.get();
    // The immunity ends by a delayed action on the scene, which also owns the controller that the
    // callback points to. resumeGame clears the flag too, so a pause can end the immunity early.
    runAction(ve::Sequence::create(
        {ve::DelayTime::create(BOMB_IMMUNITY), ve::CallFunc::create([controller] { controller->setIsHurting(false); })}));
    introNinja_->setIsHurting(true);
    return true;
}

void GameScene::addExplosion(float x, float y) {
    logEnter("void GameScene::addExplosion(float, float)");
    ve::Sprite* sprite = ve::Sprite::create("EXPLOSIONS1.png");
    if (!sprite) return;
    sprite->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    sprite->setPosition(x, y);
    sprite->setScale(0.5f);
    addChild(sprite, 0);
    // The first explosion builds the animation and stores it by name; later ones reuse it and load
    // no frames.
    ve::Animation* animation = ve::AnimationCache::getInstance().getAnimation(EXPLOSION_ANIMATION);
    if (!animation) {
        animation = ve::Animation::create();
        for (int i = 1; i <= EXPLOSION_FRAMES; ++i) {
            animation->addSpriteFrameWithFile("EXPLOSIONS" + std::to_string(i) + ".png");
        }
        animation->setDelayPerUnit(EXPLOSION_DELAY);
        // One loop only: the sequence below removes the sprite after the animation has ended,
        // which an endless one would never do.
        animation->setLoops(1);
        ve::AnimationCache::getInstance().addAnimation(animation, EXPLOSION_ANIMATION);
    }
    sprite->runAction(ve::Sequence::create({ve::Animate::create(animation), ve::CallFunc::create([sprite] {
                                                sprite->stopAllActions();
                                                sprite->removeFromParent();
                                            })}));
}

void GameScene::addParticle(const std::string& file, float x, float y, ve::Node* parent, float scale) {
    logEnter("void GameScene::addParticle(std::string, float, float, Node *, float)");
    if (!parent) return;
    ve::ParticleSystem* particles = ve::ParticleSystem::create(file);
    if (!particles) return;
    particles->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    particles->setPosition(x, y);
    // No pointer to the burst is kept, so it has to remove itself when it has finished.
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(scale);
    parent->addChild(particles);
}
