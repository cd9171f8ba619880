/*
 * Controls the player's ninja: takes it over with its stored health, steps it across the screen
 * and answers its hit and death callbacks. The callbacks arrive because initWithNinja makes the
 * controller the ninja's delegate. The entry run ends in a flag that update raises and does not
 * clear, so its owner can poll it.
 */
#include "gameplay/entities/IntroNinja.h"

#include "data/GameUtils.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/RetainedRef.h"
#include "util/GameLog.h"
#include "util/IntroNinjaDelegate.h"

namespace {
constexpr float UNTOUCHABLE_SECONDS = 1.0f;
}

IntroNinja::IntroNinja() : visibleSize_(GameUtils::getInstance()->getVisibleSize()) {}

std::unique_ptr<IntroNinja> IntroNinja::initWithNinja(std::unique_ptr<Ninja> owned) {
    logEnter("static IntroNinja* IntroNinja::initWithNinja(Ninja*)");
    if (!owned) return nullptr;
    Ninja* ninja = owned.get();
    // Health carries over from the profile while the maximum is fixed, so a stored 20 starts the
    // ninja at 20 of 35.
    ninja->setBlood(UserModel::getInstance()->getPlayerBlood());
    ninja->setMaxBlood(PLAYER_MAX_BLOOD);
    std::unique_ptr<IntroNinja> controller(new IntroNinja());
    controller->setNinja(owned.release());
    if (ninja->getSprite()) ninja->getSprite()->setTag(TAG_PLAYER);
    ninja->setDelegate(controller.get());
    return controller;
}

IntroNinja::~IntroNinja() { logEnter("virtual IntroNinja::~IntroNinja()"); }

Ninja* IntroNinja::getNinja() const { return ninja_.get(); }
void IntroNinja::setNinja(Ninja* ninja) {
    if (ninja != ninja_.get()) ninja_.reset(ninja);
}
IntroNinjaDelegate* IntroNinja::getDelegate() const { return delegate_; }
void IntroNinja::setDelegate(IntroNinjaDelegate* delegate) { delegate_ = delegate; }
bool IntroNinja::getIsHurting() const { return isHurting_; }
void IntroNinja::setIsHurting(bool hurting) { isHurting_ = hurting; }
bool IntroNinja::getIsFinishFirstRun() const { return isFinishFirstRun_; }
void IntroNinja::setIsFinishFirstRun(bool finished) { isFinishFirstRun_ = finished; }

void IntroNinja::update() {
    if (!ninja_) return;
    ninja_->update();
    const float halfWidth = ninja_->getW() * 0.5f;
    // The ninja must be half its width past the edge: 60 wide on a 480 screen, it wraps beyond 510
    // and reappears at -30.
    if (ninja_->getX() > visibleSize_.width + halfWidth) {
        setIsFinishFirstRun(true);
        ninja_->setX(-halfWidth);
    }
}

void IntroNinja::onNinjaGetHit() {
    logEnter("virtual void IntroNinja::onNinjaGetHit()");
    ve::Sprite* sprite = ninja_ ? ninja_->getSprite() : nullptr;
    if (!sprite || !sprite->getPhysicsBody()) return;
    sprite->getPhysicsBody()->setEnabled(false);
    // The wait runs on the game layer and keeps the sprite, not this controller, alive.
    ve::Node* runner = sprite->getParent() ? sprite->getParent() : sprite;
    // The callback's copy of this pointer keeps the sprite valid until the wait ends, even if the
    // controller and its ninja are deleted first.
    std::shared_ptr<ve::Sprite> held = retainShared(sprite);
    runner->runAction(ve::Sequence::create({
        ve::DelayTime::create(UNTOUCHABLE_SECONDS),
        ve::CallFunc::create([held] {
            // The body is looked up again because the sprite may have lost or changed it during
            // the wait.
            if (ve::PhysicsBody* body = held->getPhysicsBody()) body->setEnabled(true);
        }),
    }));
}

void IntroNinja::onNinjaDie() {
    logEnter("virtual void IntroNinja::onNinjaDie()");
    // The death animation starts before the delegate is told, and nothing here uses the controller
    // after that call.
    if (ninja_) ninja_->die();
    if (delegate_) delegate_->onIntroNinjaDie(this);
}
