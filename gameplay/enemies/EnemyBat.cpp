/*
 * Gives the bomb bat its single volley and both bats the means to silence their flight sound. An
 * attack drops one bomb at once and leaves a tagged repeating action on the sprite to drop the
 * rest, with bombsThrown_ as the shared count that ends it. Each bomb is handed to launchBomb(),
 * which takes care of its landing.
 */
#include "gameplay/enemies/EnemyBat.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "gameplay/enemies/EnemyBomb.h"

namespace {
constexpr float VOLLEY_GAP = 0.25f;
constexpr int VOLLEY_SIZE = 3;
constexpr int BOMB_POWER = 4;
constexpr float BOMB_DROP_HEIGHT = 0.5f;  // of the bat's height, above its position
constexpr float BOMB_SINK = 0.9f;         // of the bomb's height, into the ground
constexpr float BOMB_FORWARD = 0.75f;     // of the bat's width
constexpr float FALL_FACTOR = 0.5f;       // seconds per half screen height of fall
}  // namespace

const BatFlight SWORD_BAT_FLIGHT = {0.2f, 0.007f};
const BatFlight BOMB_BAT_FLIGHT = {0.375f, 0.01f};

template <class Self, int KIND, const BatFlight& FLIGHT>
void EnemyBat<Self, KIND, FLIGHT>::stopFlightSound() {
    // An ID of 0 means no sound was started.
    if (soundID_ != 0) ve::AudioPlayer::getInstance().stopEffect(soundID_);
}

// The member above is defined in this source file, so both bats must be instantiated here for
// other files to link; a new bat needs its own line.
template class EnemyBat<EnemyBatSword, 4, SWORD_BAT_FLIGHT>;
template class EnemyBat<EnemyBatBomb, 3, BOMB_BAT_FLIGHT>;

EnemyBatBomb::EnemyBatBomb() {
    // The ground's top edge: the ground picture's height.
    if (ve::Sprite* ground = ve::Sprite::create("slice18.png")) yGround_ = ground->getContentSize().height;
}

void EnemyBatBomb::attack() {
    if (!beginAttack()) return;
    ve::Sprite* sprite = getSprite();
    sprite->runAction(
        ve::Sequence::create({ve::DelayTime::create(attackLength()), ve::CallFunc::create([this] { walk(); })}));
    throughBomb();
    // The first bomb falls at 0 s, the next two at 0.25 and 0.5 s; the tick at 0.75 s finds the
    // count at 3 and stops the action.
    ve::Action* volley =
        ve::RepeatForever::create(ve::Sequence::create({ve::DelayTime::create(VOLLEY_GAP), ve::CallFunc::create([this] {
                                                            if (bombsThrown_ < VOLLEY_SIZE) {
                                                                throughBomb();
                                                            } else {
                                                                getSprite()->stopActionByTag(VOLLEY_TAG);
                                                            }
                                                        })}));
    volley->setTag(VOLLEY_TAG);
    sprite->runAction(volley);
}

void EnemyBatBomb::throughBomb() {
    // Counted before the checks, so a bomb that cannot be made still uses up its place and the
    // volley ends.
    ++bombsThrown_;
    ve::Sprite* self = getSprite();
    ve::Node* parent = self->getParent();
    ve::Sprite* bomb = ve::Sprite::create("BombBox.png");
    if (!bomb || !parent) return;
    bomb->setAnchorPoint(ve::Vec2(0.5f, 1.0f));
    bomb->setPosition(self->getPositionX(), self->getPositionY() + BOMB_DROP_HEIGHT * self->getContentSize().height);
    parent->addChild(bomb);
    // The bomb is anchored at its top. From 400 with ground at 100 and a bomb 50 high, d = 400 -
    // 100 - 45 = 255: the top stops at 145, the lower edge 5 below the ground line.
    float d = bomb->getPositionY() - yGround_ - BOMB_SINK * bomb->getContentSize().height;
    float t = d / (0.5f * getVisibleSize().height) * FALL_FACTOR;
    if (t < 0) t = 0;
    launchBomb(bomb, ve::MoveBy::create(t, ve::Vec2(-BOMB_FORWARD * self->getContentSize().width, -d)), BOMB_POWER);
}

// Bombs not yet dropped are cancelled, while those in the air run their own actions and still
// land.
void EnemyBatBomb::onKillingHit() { getSprite()->stopActionByTag(VOLLEY_TAG); }
