/*
 * Starts the walk and the strike on a caller's Ninja and schedules delayed calls. Both moves stop
 * the sprite's running actions before adding their own animation, so a walk begun during a stroke
 * also cancels a timed end that the caller ran on that sprite.
 */
#include "gameplay/enemies/EnemyMoves.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "gameplay/entities/Ninja.h"

namespace {
constexpr float WALK_FACTOR = 1.2f;
constexpr int WALK_FRAMES = 12;
constexpr float WALK_DELAY = 0.05f;
constexpr const char* STRIKE_SOUND = "KatanaSwoosh01.mp3";
}  // namespace

void startEnemyWalk(Ninja& enemy, float v0, const char* animation, const char* prefix) {
    if (ve::Sprite* sprite = enemy.getSprite()) sprite->stopAllActions();
    enemy.setVX(v0 * WALK_FACTOR);
    enemy.addAnimation(animation, prefix, WALK_FRAMES, WALK_DELAY, true, false, -1);
}

bool startEnemyStrike(Ninja& enemy, const char* animation, const char* prefix, int frames) {
    // Nothing here clears the flag: the caller must do so when the stroke ends, or each later call
    // returns at this test.
    if (enemy.getHasBeginAttack()) return false;
    ve::AudioPlayer::getInstance().playEffect(STRIKE_SOUND, false, 1.0f, 0.0f, 1.0f);
    enemy.setHasBeginAttack(true);
    if (ve::Sprite* sprite = enemy.getSprite()) sprite->stopAllActions();
    enemy.addAnimation(animation, prefix, frames, ENEMY_ATTACK_DELAY, false, false, -1);
    return true;
}

void afterOnParent(ve::Node* node, float seconds, std::function<void()> done) {
    ve::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    // Whatever done captures must stay alive until the wait is over.
    parent->runAction(ve::Sequence::create({ve::DelayTime::create(seconds), ve::CallFunc::create(std::move(done))}));
}
