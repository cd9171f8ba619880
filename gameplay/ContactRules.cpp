// Contacts and combat: what happens when two bodies begin to touch, bomb damage, explosions and
// particle bursts.
#include "gameplay/ContactRules.h"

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
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "gameplay/GameHud.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelStage.h"
#include "gameplay/PauseFlow.h"
#include "gameplay/entities/WeaponTypes.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/GameItem.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/NinjaWeapon.h"
#include "util/GameLog.h"

namespace {

constexpr const char* EXPLOSION_ANIMATION = "EXPLOSION_ANIMATION";
// Seven pictures of 0.08 s each make an explosion of 0.56 s.
constexpr int EXPLOSION_FRAMES = 7;
constexpr float EXPLOSION_DELAY = 0.08f;
constexpr float BOMB_REACH = 0.5f;  // player widths, either side
constexpr float BOMB_IMMUNITY = 1.0f;

// Null when the shape, its body or the node is missing, so callers need no checks of their own on
// the way.
ve::Node* nodeOf(ve::PhysicsShape* shape) { return shape && shape->getBody() ? shape->getBody()->getNode() : nullptr; }

// A missing node gets the invalid tag, which lets the rules compare tags without testing for null
// first.
int tagOf(ve::Node* node) { return node ? node->getTag() : ve::Node::INVALID_TAG; }

/// The one of a and b tagged tag (a first), or null.
ve::Node* pick(ve::Node* a, ve::Node* b, int tag) {
    if (tagOf(a) == tag) return a;
    if (tagOf(b) == tag) return b;
    return nullptr;
}

// The two shapes of a contact can come in either order, so both are tried.
bool isPair(int a, int b, int first, int second) { return (a == first && b == second) || (a == second && b == first); }

}  // namespace

// The stage, entities, HUD, pause flow and level end are kept as references and must outlive this
// object.
ContactRules::ContactRules(const LevelStage& stage, LevelEntities& entities, GameHud& hud, const PauseFlow& flow,
                           LevelEnd& end)
    : stage_(stage), entities_(entities), hud_(hud), flow_(flow), end_(end), userModel_(UserModel::getInstance()) {}

// The listener calls back into this object, so the object must exist for as long as the stage node
// can receive contacts.
void ContactRules::listen() {
    auto* listener = ve::EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](ve::PhysicsContact& contact) { return onContactBegin(contact); };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, stage_.node);
}

// Sorts a contact by the tags of its two nodes and hands it to one rule; other pairs are left
// alone. It returns true on every path, so no contact is turned down here, and one that begins
// during a pause is not kept for later.
bool ContactRules::onContactBegin(ve::PhysicsContact& contact) {
    if (flow_.getIsPause()) {
        GAME_LOG("on contact begin. Pause, return...");
        return true;
    }
    logEnter("bool ContactRules::onContactBegin(PhysicsContact &)");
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

// Finds the projectile in the weapon list by its sprite, spends it, then passes its power to the
// enemy. A weapon that has already hit is skipped, so a further contact with it leaves power at 0.
void ContactRules::onWeaponHit(ve::Node* a, ve::Node* b) {
    int power = 0;
    for (const auto& weapon : entities_.getWeaponList()) {
        ve::Sprite* sprite = weapon->getItem() ? weapon->getItem()->getSprite() : nullptr;
        if (weapon->getHasHit() || !sprite || (sprite != a && sprite != b)) continue;
        // The flag stops a second contact that still arrives for this weapon, and the disabled
        // body keeps it from touching anything else while it falls.
        weapon->setHasHit(true);
        if (sprite->getPhysicsBody()) sprite->getPhysicsBody()->setEnabled(false);
        power = weapon->getBulletPower();
        // Every weapon but the basic one bursts: its sprite is hidden and the explosion is centred
        // on it, so x 100 with a width of 40 puts it at 120.
        if (weapon->getType() != WEAPON_BASIC) {
            addExplosion(weapon->getX() + 0.5f * sprite->getContentSize().width, weapon->getY());
            sprite->setVisible(false);
        }
        // The spent weapon drops away.
        weapon->setVX(0.2f * weapon->getVX());
        // A fifth of the sideways speed is left, 300 becoming 60, and it no longer changes.
        weapon->setAX(0);
        weapon->setVY(weapon->getVY() + 0.01f * stage_.visibleSize.height);
        weapon->setAY(2 * weapon->getAY());
        break;
    }
    // Melee enemies are searched before heavy ones; an enemy node found in neither list takes no
    // damage.
    ve::Node* enemy = pick(a, b, TAG_ENEMY);
    if (Ninja* melee = entities_.findMeleeNinja(enemy)) {
        melee->onNinjaGetHit(power);
    } else if (EnemyHeavy* heavy = entities_.findHeavy(enemy)) {
        heavy->onNinjaGetHit(power);
    }
}

// Finds which enemy owns the touching sprite, lets it attack with its own sound, then hurts the
// player by that enemy's hit power.
void ContactRules::onEnemyStrike(ve::Node* a, ve::Node* b) {
    Ninja* attacker = nullptr;
    for (int list = 0; list < MELEE_LIST_COUNT; ++list) {
        for (const auto& melee : entities_.getMeleeList(static_cast<MELEE_LIST>(list))) {
            ve::Sprite* sprite = melee->getNinja()->getSprite();
            // The loops run on after a match, and the attacker test keeps a second enemy from
            // striking in the same contact.
            if (attacker || (sprite != a && sprite != b)) continue;
            playLevelEffect(melee->getStyle().strikeSound);
            melee->attack();
            attacker = melee->getNinja();
        }
    }
    for (int list = 0; list < HEAVY_LIST_COUNT; ++list) {
        for (const auto& heavy : entities_.getHeavyList(static_cast<HEAVY_LIST>(list))) {
            if (attacker || (heavy->getSprite() != a && heavy->getSprite() != b)) continue;
            playLevelEffect("red_attack.mp3");
            heavy->attack();
            attacker = heavy.get();
        }
    }
    // No list holds the touching node, so the player is not hurt.
    if (!attacker) return;
    // The player takes the damage before the level end is told of the hit, the same order as in
    // checkBombNearPlayer.
    entities_.getPlayer()->onNinjaGetHit(attacker->getHitPower());
    end_.onNinjaGetHit();
}

void ContactRules::onCoinPickUp(ve::Node* coin) {
    if (!coin) return;
    addParticle("star_level_win_particle.plist", 0.5f * coin->getContentSize().width * coin->getScaleX(),
                0.5f * coin->getContentSize().height * coin->getScaleY(), coin, 1.0f);
    // Without its body the coin cannot be picked up twice.
    coin->setPhysicsBody(nullptr);
    // The coin only fades out here; this method does not take it off the stage or out of the coin
    // list.
    coin->runAction(ve::FadeOut::create(0.25f));
    GAME_LOG("-------- catch coin");
    // The HUD call carries no amount, so the coin is added to the model first.
    userModel_->addCoins(1);
    hud_.updateCoinValue();
    playLevelEffect("coin_sound.mp3");
}

// Returns true only when the bomb did damage. Only the horizontal distance counts: with a player
// 80 wide at x 300, a bomb at 340 hurts and one at 341 does not.
bool ContactRules::checkBombNearPlayer(float x, int power) {
    Ninja* player = entities_.getPlayer();
    IntroNinja* controller = entities_.getIntroNinja();
    if (!player || controller->getIsHurting()) return false;
    ve::Sprite* sprite = player->getSprite();
    float distance = x - sprite->getPositionX();
    if (distance < 0) distance = -distance;
    if (distance > BOMB_REACH * sprite->getContentSize().width) return false;
    playLevelEffect("MaleC_Wound03_Player.mp3");
    player->onNinjaGetHit(power);
    end_.onNinjaGetHit();
    // The immunity is timed by an action on the stage node, so it advances with that node's
    // actions. It holds off further bombs here; onEnemyStrike does not consult it.
    stage_.node->runAction(
        ve::Sequence::create({ve::DelayTime::create(BOMB_IMMUNITY),
                              ve::CallFunc::create([controller] { controller->setIsHurting(false); })}));
    controller->setIsHurting(true);
    return true;
}

void ContactRules::addExplosion(float x, float y) {
    logEnter("void ContactRules::addExplosion(float, float)");
    ve::Sprite* sprite = ve::Sprite::create("EXPLOSIONS1.png");
    // Without its first picture the explosion is skipped.
    if (!sprite) return;
    sprite->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    sprite->setPosition(x, y);
    sprite->setScale(0.5f);
    stage_.node->addChild(sprite, 0);
    ve::Animation* animation = ve::AnimationCache::getInstance().getAnimation(EXPLOSION_ANIMATION);
    // The first explosion builds the animation and caches it by name; later ones reuse it without
    // naming the seven files again.
    if (!animation) {
        animation = ve::Animation::create();
        for (int i = 1; i <= EXPLOSION_FRAMES; ++i) {
            animation->addSpriteFrameWithFile("EXPLOSIONS" + std::to_string(i) + ".png");
        }
        animation->setDelayPerUnit(EXPLOSION_DELAY);
        animation->setLoops(1);
        ve::AnimationCache::getInstance().addAnimation(animation, EXPLOSION_ANIMATION);
    }
    // The animation plays once, so the sequence reaches its last step and the sprite takes itself
    // off the stage. Removal comes last because the parent may hold the final reference to the
    // sprite.
    sprite->runAction(ve::Sequence::create({ve::Animate::create(animation), ve::CallFunc::create([sprite] {
                                                sprite->stopAllActions();
                                                sprite->removeFromParent();
                                            })}));
}

// Does nothing when the parent is null or the file gives no particle system, so callers need not
// check.
void ContactRules::addParticle(const std::string& file, float x, float y, ve::Node* parent, float scale) {
    logEnter("void ContactRules::addParticle(std::string, float, float, Node *, float)");
    if (!parent) return;
    ve::ParticleSystem* particles = ve::ParticleSystem::create(file);
    if (!particles) return;
    particles->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    particles->setPosition(x, y);
    // Nothing here keeps a pointer to the burst, so it has to remove itself when it finishes.
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(scale);
    parent->addChild(particles);
}
