/*
 * Drives the enemies described by the HEAVY_DEFS table, from set-up through walking and striking
 * to death. A subclass supplies its table row and overrides only what differs, building on
 * beginAttack() and stepAndCheckEdge(). Hits arrive in onNinjaGetHit(), which reports a kill to
 * the delegate and calls die(). Two flags order the end: the will-die flag marks the killing hit,
 * and the is-die flag, set after the death animation or on leaving the screen, lets the scene drop
 * the enemy.
 */
#include "gameplay/enemies/EnemyHeavy.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/enemies/EnemyMoves.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "util/EnemyDelegate.h"
#include "util/GameLog.h"

namespace {

constexpr float DEATH_DELAY = 0.05f;
constexpr const char* DEATH_SOUND = "MaleB_Death06.mp3";

}  // namespace

// clang-format off
const HeavyDef HEAVY_DEFS[10] = {
    {"EnemyBatBomb", 3, 50, 4, 2, "BatBom_Fly_002", false,
     {"batbomb_animation", "BatBom_Fly_00", 12}, {"batbomb_attack_animation", "BatBom_throw_00", 12},
     {"batbomb_die_animation", "BatBom_Death_00", 8}, false},
    {"EnemyBatSword", 4, 55, 4, 2, "BatSword_Fly_02", false,
     {"batsword_animation", "BatSword_Fly_0", 12}, {"batsword_attack_animation", "BatSword_Hit_0", 6},
     {"batsword_die_animation", "BatSword_Death_00", 8}, false},
    {"EnemyBomber", 5, 60, 3, 2, "Bomber_Walk_05", false,
     {"bomber_animation", "Bomber_Walk_0", 12}, {"bomber_attack_animation", "ThrowBomb_00", 9},
     {"bomber_die_animation", "Bomber_Die_00", 9}, false},
    {"EnemyOnager", 6, 65, 9, 3, "Onager_Walk_06", false,
     {"onager_animation", "Onager_Walk_0", 12}, {"onager_attack_animation", "Onager_Attack_00", 6},
     {"onager_die_animation", "Onager_Death_00", 6}, false},
    {"EnemySkullStone", 7, 70, 9, 3, "SkullStone_Walk_05", true,
     {"skullstone_animation", "SkullStone_Walk_0", 12}, {"skullstone_attack_animation", "SkullStone_Throw_00", 9},
     {"skullstone_die_animation", "SkullStone_Death_00", 9}, false},
    {"EnemyShieldMan", 8, 80, 12, 4, "Shieldman_Walk_03", false,
     {"shieldman_animation", "Shieldman_Walk_0", 12}, {"shieldman_attack_animation", "Shieldman_Attack_00", 6},
     {"shieldman_die_animation", "Shieldman_Death_00", 9}, true},
    {"EnemySpearMan", 9, 75, 12, 4, "Spearman_Walk_06", false,
     {"spearman_animation", "Spearman_Walk_0", 12}, {"spearman_attack_animation", "Spearman_Shoot_00", 9},
     {"spearman_die_animation", "Spearman_Die_00", 9}, false},
    {"EnemyWarrior", 10, 85, 14, 5, "Warior_Walk_05", false,
     {"warrior_animation", "Warior_Walk_0", 12}, {"warrior_attack_animation", "Warrior_Hitting_00", 9},
     {"warrior_die_animation", "Warrior_Die_00", 9}, false},
    {"EnemyGiant", 11, 90, 17, 6, "Giant_Walk_04", false,
     {"giant_animation", "Giant_Walk_0", 12}, {"giant_attack_animation", "Giant_Hitting_00", 9},
     {"giant_die_animation", "Giant_Die_00", 9}, false},
    {"EnemyBoss", 12, 100, 20, 7, "Bos_Walk_04", true,
     {"bigboss_animation", "Bos_Walk_0", 12}, {"bigboss_attack_animation", "Bos_Attack_00", 9},
     {"bigboss_die_animation", "Bos_Death_00", 9}, false},
};
// clang-format on

const HeavyDef* heavyDef(int kind) {
    if (kind < 3 || kind > 12) return nullptr;
    // Works only while the rows stay in order of kind without gaps: kind 8 reads row 5, the shield
    // man.
    return &HEAVY_DEFS[kind - 3];
}

EnemyHeavy::EnemyHeavy(const HeavyDef& def) : def_(def) {
    logEnter((std::string(def_.className) + "::" + def_.className + "()").c_str());
}

EnemyHeavy::~EnemyHeavy() { logEnter(destructorSignature(def_.className).c_str()); }

bool EnemyHeavy::setUp(const std::string& file) {
    // Nothing below may run without a sprite, so a picture that fails to load ends the set-up
    // here.
    if (!initSprite(file)) return false;
    ve::Sprite* sprite = getSprite();
    sprite->setCascadeOpacityEnabled(true);
    setIsJumping(false);
    setBlood(def_.blood);
    setHitPower(def_.hitPower);
    setCoin(def_.coins);
    // Read back from the blood just set, so this has to follow setBlood().
    setMaxBlood(getBlood());
    if (def_.mirrored) sprite->setScale(-1, 1);
    sprite->setTag(TAG_ENEMY);
    PhysicsShapeCache::getInstance()->setBodyOnSprite(def_.body, sprite, PhysicsShapeCache::CHARACTER_BODY_DELAY);
    return true;
}

void EnemyHeavy::place(float x, float y, float vx, float vy) {
    // Anchored at the middle of the lower edge, so y is the height of the feet. The position goes
    // both to the sprite and to the enemy's own x and y, which must start out equal.
    getSprite()->setAnchorPoint(ve::Vec2(0.5f, 0));
    getSprite()->setPosition(x, y);
    setX(x);
    setY(y);
    setVX(vx);
    setVY(vy);
}

float EnemyHeavy::getV0() const { return v0_; }
void EnemyHeavy::setV0(float v0) { v0_ = v0; }

// Ties the wait after a strike to its animation: changing the frame count in the table changes
// both.
float EnemyHeavy::attackLength() const { return static_cast<float>(def_.attack.frames) * ENEMY_ATTACK_DELAY; }
// Eight frames last 0.4 s, nine 0.45 s.
float EnemyHeavy::deathLength() const { return static_cast<float>(def_.death.frames) * DEATH_DELAY; }

void EnemyHeavy::walk() { startEnemyWalk(*this, v0_, def_.walk.name, def_.walk.prefix); }

// Clears the flag in case the pause cut a strike short; left set, it would keep the enemy from
// striking again.
void EnemyHeavy::resumeAfterPause() {
    setHasBeginAttack(false);
    walk();
}

bool EnemyHeavy::beginAttack() {
    return startEnemyStrike(*this, def_.attack.name, def_.attack.prefix, def_.attack.frames);
}

void EnemyHeavy::attack() {
    // False while a strike is already under way, so repeated calls do not pile up follow-up
    // actions.
    if (!beginAttack()) return;
    getSprite()->runAction(ve::Sequence::create({ve::DelayTime::create(attackLength()), ve::CallFunc::create([this] {
                                                     walk();
                                                     setHasBeginAttack(false);
                                                 })}));
}

void EnemyHeavy::die() {
    ve::AudioPlayer::getInstance().playEffect(DEATH_SOUND, false, 1.0f, 0.0f, 1.0f);
    ve::Sprite* sprite = getSprite();
    // Ends walking and any pending strike before the death animation is added; the other way round
    // it would stop that animation too.
    sprite->stopAllActions();
    addAnimation(def_.death.name, def_.death.prefix, def_.death.frames, DEATH_DELAY, false, true, -1);
    // The is-die flag waits for the animation's length, as the scene may drop the enemy once it is
    // set.
    afterOnParent(sprite, deathLength(), [this] { setIsDie(true); });
    if (def_.barAgainOnDeath) addBloodBar(0.25f);
}

bool EnemyHeavy::stepAndCheckEdge() {
    Ninja::update();
    // The enemy counts as gone when its whole width is past the left edge: one 100 wide leaves
    // below x = -50 and is put at the screen's width plus 50. The delegate is not told, so this is
    // no kill.
    if (getX() < -0.5f * getW()) {
        setX(getVisibleSize().width + 0.5f * getW());
        setIsDie(true);
        return true;
    }
    return false;
}

// The result can be ignored here, as the flag is already set. Overrides use it to stop a flight
// sound or skip an attack.
void EnemyHeavy::update() { stepAndCheckEdge(); }

void EnemyHeavy::onNinjaGetHit(int damage) {
    // Gone already (off the left edge or after its death): the scene drops it on its next frame.
    if (getIsDie()) return;
    addBlood();
    setBlood(getBlood() - damage);
    // Damage may take the blood below zero, hence the test for less than 1. The will-die flag lets
    // just one hit count as the kill; later hits during the death animation only refresh the bar.
    if (getBlood() < 1 && !getWillDie()) {
        // Takes the dying enemy out of further contacts while its animation still plays.
        if (ve::PhysicsBody* body = getSprite()->getPhysicsBody()) body->setEnabled(false);
        addBloodBar(0.25f);
        onKillingHit();
        setWillDie(true);
        // The delegate hears of the kill before die() starts the animation, with the will-die flag
        // already set.
        if (getEnemyDelegate()) getEnemyDelegate()->onEnemyDied(this);
        die();
        return;
    }
    addBloodBar(0.5f);
}
