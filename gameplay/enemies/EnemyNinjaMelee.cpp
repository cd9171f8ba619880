/*
 * Drives one melee ninja through walking, striking, being hurt and dying, with shared numbers and
 * a style that supplies animations and sounds. The controller registers itself as the ninja's
 * delegate, so hits and the kill arrive as callbacks, while strikes and the per-frame step are
 * asked for from outside. A flag on the ninja marks a stroke under way until its timed end or a
 * resume clears it. A finished death and an exit on the left both lead to notifyDone.
 */
#include "gameplay/enemies/EnemyNinjaMelee.h"

#include "data/GameUtils.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "gameplay/enemies/EnemyMoves.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "util/GameLog.h"

namespace {

// Everything the three colours share.
constexpr int MELEE_BLOOD = 30;
constexpr int MELEE_HIT_POWER = 5;
constexpr int MELEE_COINS = 1;
constexpr const char* MELEE_BODY = "Orange_Walk_00";
constexpr int ATTACK_FRAMES = 6;
// ATTACK_FRAMES × ENEMY_ATTACK_DELAY, 6 × 0.08 s = 0.48 s. Change them together, or walking
// resumes before or after the last picture.
constexpr float ATTACK_LENGTH = 0.48f;
constexpr int DIE_FRAMES = 10;
constexpr float DIE_DELAY = 0.05f;
// As long as the death animation, DIE_FRAMES × DIE_DELAY = 10 × 0.05 s, so the handover comes as
// the last picture ends.
constexpr float HANDOVER_DELAY = 0.5f;
constexpr const char* HURT_PROFILE = "au_profile";

void playEffect(const char* file) { ve::AudioPlayer::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

}  // namespace

const MeleeStyle MELEE_STYLE_BLACK = {"EnemyNinjaBlack",
                                      "black_enemy_animation",
                                      "Enemy_Walk_0",
                                      "black_enemy_attack_animation",
                                      "Black_Attack_00",
                                      "black_enemy_die_animation",
                                      "Black_Die_00",
                                      "MaleA_Wound05.mp3",
                                      "MaleA_Death02.mp3",
                                      "black_attack.mp3",
                                      "+++++++++++++++++++++++ Black ninja die",
                                      "----------------- Black ninja die"};
const MeleeStyle MELEE_STYLE_ORANGE = {
    "EnemyNinjaOrange",  "orange_enemy_animation",     "Orange_Walk_0", "orange_enemy_attack_animation",
    "Orange_Attack_00",  "orange_enemy_die_animation", "Orange_Die_00", "MaleB_Wound06.mp3",
    "MaleB_Death06.mp3", "orange_attack.mp3",          nullptr,         nullptr};
const MeleeStyle MELEE_STYLE_RED = {
    "EnemyNinjaRed",     "red_enemy_animation",     "Red_Walk_0", "red_enemy_attack_animation",
    "Red_Attack_00",     "red_enemy_die_animation", "Red_Die_00", "MaleC_Wound01.mp3",
    "MaleC_Death01.mp3", "red_attack.mp3",          nullptr,      nullptr};

EnemyNinjaMelee::EnemyNinjaMelee(const MeleeStyle& style) : style_(style), profile_{HURT_PROFILE, 1, 0.0} {
    visibleWidth_ = GameUtils::getInstance()->getVisibleSize().width;
}

EnemyNinjaMelee::~EnemyNinjaMelee() { logEnter(destructorSignature(style_.className).c_str()); }

void EnemyNinjaMelee::setUp(Ninja* ninja) {
    if (!ninja) return;
    ninja->setBlood(MELEE_BLOOD);
    ninja->setHitPower(MELEE_HIT_POWER);
    ninja->setCoin(MELEE_COINS);
    // Has to follow setBlood, because the maximum is read back from the current value: the ninja
    // starts at 30 of 30.
    ninja->setMaxBlood(ninja->getBlood());
    setNinja(ninja);
    if (ninja->getSprite()) ninja->getSprite()->setTag(TAG_ENEMY);
    ninja->setDelegate(this);
    PhysicsShapeCache::getInstance()->setBodyOnSprite(MELEE_BODY, ninja->getSprite(),
                                                      PhysicsShapeCache::CHARACTER_BODY_DELAY);
}

Ninja* EnemyNinjaMelee::getNinja() const { return ninja_.get(); }
void EnemyNinjaMelee::setNinja(Ninja* ninja) {
    // Resetting to the pointer already held would delete the ninja and leave ninja_ dangling, so
    // the same ninja is left alone.
    if (ninja != ninja_.get()) ninja_.reset(ninja);
}
float EnemyNinjaMelee::getV0() const { return v0_; }
void EnemyNinjaMelee::setV0(float v0) { v0_ = v0; }

void EnemyNinjaMelee::walk() {
    if (!ninja_ || !ninja_->getSprite()) return;
    startEnemyWalk(*ninja_, v0_, style_.walkName, style_.walkPrefix);
}

void EnemyNinjaMelee::resumeAfterPause() {
    if (ninja_) ninja_->setHasBeginAttack(false);
    walk();
}

void EnemyNinjaMelee::attack() {
    if (!ninja_ || !ninja_->getSprite()) return;
    if (!startEnemyStrike(*ninja_, style_.attackName, style_.attackPrefix, ATTACK_FRAMES)) return;
    // Queued after startEnemyStrike, which stops the sprite's actions and would remove an end
    // queued earlier. It runs on the sprite itself, so the stopAllActions in die() cancels it and
    // a dying ninja does not start walking again.
    ninja_->getSprite()->runAction(
        ve::Sequence::create({ve::DelayTime::create(ATTACK_LENGTH), ve::CallFunc::create([this] {
                                  walk();
                                  ninja_->setHasBeginAttack(false);
                              })}));
}

void EnemyNinjaMelee::update() {
    if (!ninja_) return;
    ninja_->update();
    if (ninja_->getX() < -0.5f * ninja_->getW()) {
        // Moved before the handover so that the edge test does not hold again on the next step:
        // with a width of 100 the ninja leaves below x = -50 and is put 50 beyond the right edge.
        // notifyDone comes last, so no member is used once the delegate has been told.
        ninja_->setX(visibleWidth_ + 0.5f * ninja_->getW());
        notifyDone();
    }
}

void EnemyNinjaMelee::onNinjaGetHit() {
    ve::AudioEngine::play2d(style_.hurtSound, false, UserModel::getInstance()->getAudioVolume(), &profile_);
    if (ninja_) ninja_->addBloodBar(0.5f);
}

void EnemyNinjaMelee::onNinjaDie() {
    // Styles without log lines hold null here, which must not reach %s.
    if (style_.killedLog) GAME_LOG("%s", style_.killedLog);
    die();
}

void EnemyNinjaMelee::die() {
    if (style_.dyingLog) GAME_LOG("%s", style_.dyingLog);
    playEffect(style_.deathSound);
    if (!ninja_ || !ninja_->getSprite()) return;
    ve::Sprite* sprite = ninja_->getSprite();
    sprite->stopAllActions();
    ninja_->addAnimation(style_.dieName, style_.diePrefix, DIE_FRAMES, DIE_DELAY, false, true, -1);
    // The callback uses this controller, so it has to outlive the 0.5 s wait.
    afterOnParent(sprite, HANDOVER_DELAY, [this] { notifyDone(); });
    ninja_->addBloodBar(0.25f);
}
