/*
 * Moves, animates and damages a character that keeps its own position and owns a retained sprite.
 * x_ and y_ are the stored position, with y_ as the ground line; jump() lifts only the sprite, and
 * makeDrop() brings it back down to y_. Animations go through addAnimation(), which first stops
 * the sprite's running actions, so a movement has to be started after it. A hit passes through
 * onNinjaGetHit(), which lowers the health and tells the delegates. isJumping_ blocks a second
 * jump, and willDie_ blocks a second death report.
 */
#include "gameplay/entities/Ninja.h"

#include <algorithm>
#include <memory>

#include "data/GameUtils.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/NumberedAnimation.h"
#include "util/EnemyDelegate.h"
#include "util/GameLog.h"
#include "util/NinjaDelegate.h"

namespace {

/// One of the player's animations.
struct NinjaAnimationDef {
    const char* name;
    const char* prefix;
    int frames;
    float delay;
};

constexpr NinjaAnimationDef RUN{Ninja::RUN_ANIMATION, "Run_00", 8, 0.07f};
constexpr NinjaAnimationDef JUMP{Ninja::JUMP_ANIMATION, "Jump_00", 6, 0.05f};
constexpr NinjaAnimationDef DEATH{Ninja::DIE_ANIMATION, "Die_00", 10, 0.05f};
constexpr int PLAYER_ANIMATION_TAG = -1;

constexpr float JUMP_HEIGHT = 0.33f;     // of H
constexpr float JUMP_HALF_TIME = 0.45f;  // seconds up, and again down
// Matches frames times delay of DEATH, 10 × 0.05 = 0.5 s, because die() waits this long before it
// lets the sprite fall; change them together.
constexpr float DEATH_LENGTH = 0.5f;     // seconds of the death animation
constexpr float BAR_HEIGHT = 1.025f;     // of the sprite's height

}  // namespace

// Health starts full, as blood and maxBlood both take def.blood. The visible size is read once
// here; jump heights, fall speeds and projectile speeds are later derived from this copy.
Ninja::Ninja(const NinjaDef& def)
    : blood_(def.blood),
      maxBlood_(def.blood),
      visibleSize_(GameUtils::getInstance()->getVisibleSize()),
      rocketPower_(def.rocketPower),
      greenPower_(def.greenPower),
      laserPower_(def.laserPower),
      firePower_(def.firePower),
      redPower_(def.redPower),
      hitPower_(def.hitPower) {}

Ninja::~Ninja() {
    if (sprite_) {
        // Pending call-backs of the sprite's actions point at this character.
        sprite_->stopAllActions();
        sprite_->release();
    }
}

bool Ninja::initSprite(const std::string& file) {
    ve::Sprite* sprite = ve::Sprite::create(file);
    if (!sprite) {
        GAME_LOG("missing character picture %s", file.c_str());
        return false;
    }
    setSprite(sprite);
    sprite->setCascadeOpacityEnabled(true);
    setW(sprite->getContentSize().width);
    setH(sprite->getContentSize().height);
    setIsJumping(false);
    // Replaces the blood taken from the NinjaDef, while maxBlood_ keeps the def's value; with the
    // default def both are 3.
    setBlood(3);
    return true;
}

std::unique_ptr<Ninja> Ninja::initWithFile(const std::string& file) {
    logEnter("static Ninja* Ninja::initWithFile(std::string)");
    std::unique_ptr<Ninja> ninja(new Ninja());
    if (!ninja->initSprite(file)) return nullptr;
    return ninja;
}

std::unique_ptr<Ninja> Ninja::initWithFileAndPos(const std::string& file, float x, float y) {
    std::unique_ptr<Ninja> ninja = initWithFile(file);
    if (!ninja) return nullptr;
    ninja->getSprite()->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
    ninja->getSprite()->setPosition(x, y);
    // Keeps the stored position equal to the sprite's: update() writes it back to the sprite, and
    // y becomes the ground line a drop returns to.
    ninja->setX(x);
    ninja->setY(y);
    return ninja;
}

std::unique_ptr<Ninja> Ninja::initWithFileAndPosAndVel(const std::string& file, float x, float y, float vx, float vy) {
    std::unique_ptr<Ninja> ninja = initWithFileAndPos(file, x, y);
    if (!ninja) return nullptr;
    ninja->setVX(vx);
    ninja->setVY(vy);
    return ninja;
}

// --- accessors -----------------------------------------------------------------------------------

ve::Sprite* Ninja::getSprite() const { return sprite_; }
void Ninja::setSprite(ve::Sprite* sprite) { ve::assignRetained(sprite_, sprite); }
NinjaDelegate* Ninja::getDelegate() const { return delegate_; }
void Ninja::setDelegate(NinjaDelegate* delegate) { delegate_ = delegate; }
EnemyDelegate* Ninja::getEnemyDelegate() const { return enemyDelegate_; }
void Ninja::setEnemyDelegate(EnemyDelegate* delegate) { enemyDelegate_ = delegate; }
float Ninja::getX() const { return x_; }
void Ninja::setX(float x) { x_ = x; }
float Ninja::getY() const { return y_; }
void Ninja::setY(float y) { y_ = y; }
float Ninja::getVX() const { return vx_; }
void Ninja::setVX(float vx) { vx_ = vx; }
float Ninja::getVY() const { return vy_; }
void Ninja::setVY(float vy) { vy_ = vy; }
float Ninja::getW() const { return w_; }
void Ninja::setW(float w) { w_ = w; }
float Ninja::getH() const { return h_; }
void Ninja::setH(float h) { h_ = h; }
bool Ninja::getIsJumping() const { return isJumping_; }
void Ninja::setIsJumping(bool jumping) { isJumping_ = jumping; }
bool Ninja::getHasBeginAttack() const { return hasBeginAttack_; }
void Ninja::setHasBeginAttack(bool begun) { hasBeginAttack_ = begun; }
bool Ninja::getIsDie() const { return isDie_; }
void Ninja::setIsDie(bool dead) { isDie_ = dead; }
bool Ninja::getWillDie() const { return willDie_; }
void Ninja::setWillDie(bool dying) { willDie_ = dying; }
int Ninja::getBlood() const { return blood_; }
void Ninja::setBlood(int blood) { blood_ = blood; }
int Ninja::getCoin() const { return coin_; }
void Ninja::setCoin(int coin) { coin_ = coin; }
int Ninja::getMaxBlood() const { return maxBlood_; }
void Ninja::setMaxBlood(int maxBlood) { maxBlood_ = maxBlood; }
ve::Size Ninja::getVisibleSize() const { return visibleSize_; }
void Ninja::setVisibleSize(const ve::Size& size) { visibleSize_ = size; }
int Ninja::getRocketPower() const { return rocketPower_; }
void Ninja::setRocketPower(int power) { rocketPower_ = power; }
int Ninja::getGreenPower() const { return greenPower_; }
void Ninja::setGreenPower(int power) { greenPower_ = power; }
int Ninja::getLaserPower() const { return laserPower_; }
void Ninja::setLaserPower(int power) { laserPower_ = power; }
int Ninja::getFirePower() const { return firePower_; }
void Ninja::setFirePower(int power) { firePower_ = power; }
int Ninja::getRedPower() const { return redPower_; }
void Ninja::setRedPower(int power) { redPower_ = power; }

void Ninja::setHitPower(int power) { hitPower_ = power; }
int Ninja::getHitPower() {
    int power = hitPower_;
    hitPower_ = 0;
    return power;
}

// --- motion and animation ------------------------------------------------------------------------

void Ninja::update() {
    setX(getX() + getVX());
    setY(getY() + getVY());
    // Writes the height too: y_ stays on the ground line during a jump, so this call puts a
    // jumping sprite back there.
    if (sprite_) sprite_->setPosition(getX(), getY());
}

void Ninja::walk() {
    logEnter("void Ninja::walk()");
    addAnimation(RUN.name, RUN.prefix, RUN.frames, RUN.delay, true, false, PLAYER_ANIMATION_TAG);
}

void Ninja::jump() {
    logEnter("void Ninja::jump()");
    // The moves below are relative, so a second jump begun in mid-air would come down only to the
    // height it started from, above the ground line.
    if (getIsJumping() || !sprite_) return;
    setIsJumping(true);
    ve::AudioPlayer::getInstance().playEffect("MovementJump.mp3", false, 1.0f, 0.0f, 1.0f);
    sprite_->stopAllActions();
    // Has to come before the move below, because addAnimation() stops the sprite's actions and
    // would cancel it.
    addAnimation(JUMP.name, JUMP.prefix, JUMP.frames, JUMP.delay, false, false, PLAYER_ANIMATION_TAG);
    const float height = visibleSize_.height * JUMP_HEIGHT;
    // Up and down cancel out. With a visible height of 600 the sprite rises 198 points in 0.45 s,
    // falls 198 in 0.45 s, and runs again after 0.9 s.
    sprite_->runAction(ve::Sequence::create({
        ve::MoveBy::create(JUMP_HALF_TIME, ve::Vec2(0, height)),
        ve::MoveBy::create(JUMP_HALF_TIME, ve::Vec2(0, -height)),
        ve::CallFunc::create([this] {
            walk();
            setIsJumping(false);
        }),
    }));
}

// Reads the sprite's position, so callers check sprite_ first. A sprite at or below the ground
// line counts as height 0 and gets a move of 0 s.
ve::FiniteTimeAction* Ninja::makeDrop(float* seconds) {
    // The fall speed is 0.4 H per second.
    const float height = std::max(0.0f, sprite_->getPositionY() - getY());
    // One unit of 0.1 H takes 0.25 s, so a fall from the top of a jump, 0.33 H, takes 3.3 × 0.25 =
    // 0.825 s.
    const float fallUnit = visibleSize_.height * 0.1f;
    *seconds = fallUnit > 0 ? height / fallUnit * 0.25f : 0.0f;
    return ve::MoveTo::create(*seconds, ve::Vec2(getX(), getY()));
}

float Ninja::dropToGround() {
    if (!sprite_) return 0;
    float seconds = 0;
    sprite_->runAction(makeDrop(&seconds));
    return seconds;
}

void Ninja::die() {
    logEnter("void Ninja::die()");
    if (!sprite_) return;
    sprite_->stopActionByTag(0);
    addAnimation(DEATH.name, DEATH.prefix, DEATH.frames, DEATH.delay, false, false, PLAYER_ANIMATION_TAG);
    if (!getIsJumping()) return;
    float seconds = 0;
    // The length measured now still holds when the drop starts, because addAnimation() has stopped
    // the jump and the sprite hangs at this height meanwhile.
    ve::FiniteTimeAction* drop = makeDrop(&seconds);
    // From the top of a jump this takes 0.5 s of animation, 0.825 s of fall and a further wait of
    // 0.825 s, so running resumes after 2.15 s. isJumping_ stays set until then, which makes
    // jump() do nothing.
    sprite_->runAction(ve::Sequence::create({
        ve::DelayTime::create(DEATH_LENGTH),
        drop,
        ve::DelayTime::create(seconds),
        ve::CallFunc::create([this] {
            walk();
            sprite_->setPositionY(getY());
            setIsJumping(false);
        }),
    }));
}

void Ninja::pause() {
    logEnter("void Ninja::pause()");
    // willDie_ is set by onNinjaGetHit(), not by die(). While it is set the actions are kept, so
    // the sequence in die() can reach its call-back.
    if (getWillDie() || !sprite_) return;
    sprite_->stopAllActions();
    if (getIsJumping()) {
        setIsJumping(false);
        // stopAllActions() has also cancelled the jump's way down; without this drop the sprite
        // would hang in the air.
        dropToGround();
    }
}

ve::Animation* Ninja::addAnimation(const std::string& name, const std::string& prefix, int count, float delay,
                                   bool loop, bool fadeOut, int tag) {
    if (!sprite_) return nullptr;
    sprite_->stopAllActions();
    ve::Animation* animation = numberedAnimation(name, prefix, count, delay, 0);
    ve::Animate* animate = ve::Animate::create(animation);
    if (!animate) return animation;
    if (loop) {
        ve::RepeatForever* forever = ve::RepeatForever::create(animate);
        forever->setTag(tag);
        sprite_->runAction(forever);
    } else if (!fadeOut) {
        animate->setTag(tag);
        sprite_->runAction(animate);
    } else {
        // This branch does not use tag. With a visible width of 1000 and a character 80 wide, x
        // becomes 1040, where a centred sprite lies just past the right edge. Only x_ changes
        // here; the sprite follows at the next update().
        sprite_->runAction(ve::Sequence::create({
            animate,
            ve::FadeOut::create(1.0f),
            ve::CallFunc::create([this] { setX(visibleSize_.width + getW() * 0.5f); }),
        }));
    }
    return animation;
}

// --- health --------------------------------------------------------------------------------------

void Ninja::onNinjaGetHit(int power) {
    logEnter("void Ninja::onNinjaGetHit(int)");
    addBlood();
    // The result may go below 0: 3 blood and a hit of 20 leave −17, which getBloodPercent()
    // returns as 0.
    setBlood(getBlood() - power);
    // A hit on a character already dying is reported as a plain hit, so the death is not reported
    // twice.
    if (getBlood() > 0 || getWillDie()) {
        if (delegate_) delegate_->onNinjaGetHit();
        return;
    }
    // The health has just run out: nothing may touch the character any more.
    if (sprite_ && sprite_->getPhysicsBody()) sprite_->getPhysicsBody()->setEnabled(false);
    if (!delegate_) return;
    if (enemyDelegate_) enemyDelegate_->onEnemyDied(this);
    // Set before onNinjaDie() so that a hit or a pause() made from within that call finds the
    // character already dying.
    setWillDie(true);
    delegate_->onNinjaDie();
}

void Ninja::addBlood() {
    logEnter("void Ninja::addBlood()");
    if (!sprite_) return;
    ve::Node* splash = sprite_->getChildByName(BLOOD_CHILD);
    if (splash) {
        // The previous splash ended faded out, so it is brought back before the sequence below
        // holds it for 1 s and fades it again.
        splash->runAction(ve::FadeIn::create(0.1f));
    } else {
        ve::Sprite* picture = ve::Sprite::create("blood.png");
        if (!picture) return;
        picture->setAnchorPoint(ve::Vec2(0.5f, 0.5f));
        const ve::Size& size = sprite_->getContentSize();
        picture->setPosition(size.width * 0.5f, size.height * 0.5f);
        sprite_->addChild(picture, 0, BLOOD_CHILD);
        splash = picture;
    }
    splash->runAction(ve::Sequence::create({ve::DelayTime::create(1.0f), ve::FadeOut::create(1.0f)}));
}

int Ninja::getBloodPercent() {
    if (getBlood() <= 0 || getMaxBlood() <= 0) return 0;
    // The cast cuts off the fraction: 2 of 3 gives 66.67 and returns 66. There is no upper limit,
    // so 4 of 3 returns 133.
    return static_cast<int>(static_cast<float>(getBlood()) * 100.0f / static_cast<float>(getMaxBlood()));
}

namespace {

/// The named child of parent, or a new sprite of picture added under that name (null when missing).
ve::Node* barPart(ve::Node* parent, const char* name, const char* picture, bool* made) {
    ve::Node* part = parent->getChildByName(name);
    *made = part == nullptr;
    if (part) {
        // Undoes the fade that addBloodBar() ran on this part last time.
        part->setOpacity(255);
        return part;
    }
    ve::Sprite* sprite = ve::Sprite::create(picture);
    if (sprite) parent->addChild(sprite, 0, name);
    return sprite;
}

}  // namespace

void Ninja::addBloodBar(float fadeTime) {
    logEnter("void Ninja::addBloodBar(float)");
    if (!sprite_) return;
    const float fraction = static_cast<float>(getBloodPercent()) * 0.01f;
    const ve::Size& size = sprite_->getContentSize();
    bool made = false;
    ve::Node* background = barPart(sprite_, BLOOD_BG_BAR, "enemy_blood_red.png", &made);
    // made is also true when the picture could not be loaded, so the pointer is tested as well.
    if (background && made) {
        background->setAnchorPoint(ve::Vec2(0.5f, 0.0f));
        background->setPosition(size.width * 0.5f, size.height * BAR_HEIGHT);
    }
    ve::Node* fill = barPart(sprite_, BLOOD_INDEX_BAR, "enemy_blood_blue.png", &made);
    if (fill) {
        // A mirrored character shrinks its fill toward the same screen side as the others.
        const float fillWidth = fill->getContentSize().width;
        const bool mirrored = sprite_->getScaleX() < 0;
        fill->setAnchorPoint(mirrored ? ve::Vec2(1.0f, 0.0f) : ve::Vec2(0.0f, 0.0f));
        // The pinned edge stays put while the scale shrinks the rest. With a sprite 100 wide, a
        // fill 60 wide and half health, the fill is pinned at 20 and covers 20 to 50; mirrored, it
        // is pinned at 80 and covers 50 to 80, which the flip shows on the left again.
        fill->setPosition(size.width * 0.5f + (mirrored ? 0.5f : -0.5f) * fillWidth, size.height * BAR_HEIGHT);
        fill->setScaleX(fraction);
    }
    for (ve::Node* part : {background, fill}) {
        if (!part) continue;
        // Ends a fade still running from an earlier call, which would otherwise work against the
        // new one.
        part->stopAllActions();
        part->runAction(ve::FadeOut::create(fadeTime));
    }
}
