/*
 * Counts down the shots of a touchable UI button and refills them through a timed reload. A
 * finished touch lowers the age and tells the delegate; when the age reaches 0 it becomes -1 and
 * startRevise runs two actions on the UI button: one waits out the reload, the other redraws a
 * growing fill. onReviseEnd restores the age and stops both. The listener and the actions hold a
 * plain pointer to this object, so they have to be gone before it is.
 */
#include "gameplay/entities/WeaponButton.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "util/GameLog.h"
#include "util/RequiredPictures.h"
#include "util/WeaponDelegate.h"

namespace {
// One sixth of a second, to match TICKS_PER_SECOND: the fill's fraction counts ticks, so changing
// one without the other makes the fill complete early or late.
constexpr float TICK_SECONDS = 0.16666667f;
}

std::unique_ptr<WeaponButton> WeaponButton::initWithType(WEAPON_BUTTON_TYPE type) {
    const WeaponButtonDef* def = weaponButtonDef(type);
    if (!def) return nullptr;
    std::unique_ptr<WeaponButton> button = initWithFile(def->enableImg);
    if (!button) return nullptr;
    // initWithFile leaves the type and both picture names at their defaults; the reload reads the
    // names to swap pictures and draw the fill.
    button->setType(type);
    button->setEnableImg(def->enableImg);
    button->setDisableImg(def->disableImg);
    return button;
}

std::unique_ptr<WeaponButton> WeaponButton::initWithFile(const std::string& file) {
    logEnter("static WeaponButton* WeaponButton::initWithFile(std::string)");
    if (!ve::FileUtils::getInstance().isFileExist(file)) return nullptr;
    RequiredPictures::getInstance().mark(file);  // a level without its weapon buttons cannot be played
    ve::ui::Button* ui = ve::ui::Button::create(file, "", "");
    if (!ui) return nullptr;
    // The constructor is protected, so std::make_unique cannot reach it.
    std::unique_ptr<WeaponButton> button(new WeaponButton());
    ui->setTouchEnabled(true);
    ui->setPressedActionEnabled(true);
    ui->addTouchEventListener([button = button.get()](ve::Ref*, ve::ui::TouchEventType type) {
        if (type == ve::ui::TouchEventType::ENDED) button->onTouchEnded();
    });
    button->setButton(ui);
    return button;
}

WeaponButton::~WeaponButton() {
    if (!button_) return;
    // The button's listener and actions call back into this object.
    button_->addTouchEventListener(nullptr);
    button_->stopAllActions();
    button_->release();
}

ve::ui::Button* WeaponButton::getButton() const { return button_; }
void WeaponButton::setButton(ve::ui::Button* button) { ve::assignRetained(button_, button); }
WEAPON_BUTTON_TYPE WeaponButton::getType() const { return type_; }
void WeaponButton::setType(WEAPON_BUTTON_TYPE type) { type_ = type; }
WeaponDelegate* WeaponButton::getDelegate() const { return delegate_; }
void WeaponButton::setDelegate(WeaponDelegate* delegate) { delegate_ = delegate; }
int WeaponButton::getAge() const { return age_; }
void WeaponButton::setAge(int age) { age_ = age; }
int WeaponButton::getReviseTime() const { return reviseTime_; }
void WeaponButton::setReviseTime(int seconds) { reviseTime_ = seconds; }
int WeaponButton::getLoaded() const { return loaded_; }
void WeaponButton::setLoaded(int loaded) { loaded_ = loaded; }
std::string WeaponButton::getEnableImg() const { return enableImg_; }
void WeaponButton::setEnableImg(const std::string& file) { enableImg_ = file; }
std::string WeaponButton::getDisableImg() const { return disableImg_; }
void WeaponButton::setDisableImg(const std::string& file) { disableImg_ = file; }

void WeaponButton::onTouchEnded() {
    if (getAge() > 0) {
        // Lowered before the delegate is told, so from a full button it sees the shots left: 2, 1,
        // then 0. The age is read again afterwards, so the delegate must not delete this object,
        // and one that refills it prevents the reload.
        setAge(getAge() - 1);
        if (delegate_) delegate_->onWeaponFire(this);
        if (getAge() > 0) return;
    } else if (getAge() != 0) {
        return;  // reloading: the touch is ignored
    }
    // Below 0 means reloading: touches are ignored until onReviseEnd, so they cannot start a
    // second pair of actions.
    setAge(-1);
    GAME_LOG("wait for revise");
    startRevise();
}

void WeaponButton::startRevise() {
    logEnter("void WeaponButton::startRevise()");
    if (!button_) return;
    // A reload of 0 s (or less) would divide by zero in the fill and never block a shot.
    runningReviseTime_ = std::max(1, getReviseTime());
    showPictures(getDisableImg());
    button_->runAction(ve::Sequence::create({
        ve::DelayTime::create(static_cast<float>(runningReviseTime_)),
        ve::CallFunc::create([this] { onReviseEnd(); }),
    }));
    setLoaded(0);
    button_->runAction(ve::RepeatForever::create(ve::Sequence::create({
        ve::DelayTime::create(TICK_SECONDS),
        ve::CallFunc::create([this] { onReviseTick(); }),
    })));
}

void WeaponButton::onReviseTick() {
    removeFill();
    ve::Sprite* fill = ve::Sprite::create(getEnableImg());
    if (fill) {
        const ve::Size size = fill->getContentSize();
        // A 10 s reload divides by 60: at loaded 0 the fill has no width, at 30 half the
        // picture's. The divisor uses the time fixed at the start, so setReviseTime during a
        // reload does not distort the fill.
        const float fraction =
            static_cast<float>(getLoaded()) / static_cast<float>(runningReviseTime_ * TICKS_PER_SECOND);
        fill->setTextureRect(ve::Rect(0, 0, size.width * std::min(fraction, 1.0f), size.height));
        fill->setAnchorPoint(ve::Vec2(0, 0));
        fill->setPosition(0, 0);
        button_->addChild(fill, 0, REVISE_SPRITE);
    }
    setLoaded(getLoaded() + 1);
}

void WeaponButton::onReviseEnd() {
    setAge(SHOTS);
    showPictures(getEnableImg());
    // The fill's action repeats forever and would go on drawing over the ready button.
    button_->stopAllActions();
    removeFill();
}

void WeaponButton::removeFill() {
    while (ve::Node* fill = button_->getChildByName(REVISE_SPRITE)) button_->removeChild(fill, true);
}

void WeaponButton::showPictures(const std::string& file) {
    button_->loadTextureNormal(file);
    button_->loadTexturePressed(file);
}

void WeaponButton::prepareRemove() {
    logEnter("void WeaponButton::prepareRemove()");
    if (!button_) return;
    // Stopped explicitly, because detaching without clean-up does not do it.
    button_->stopAllActions();
    button_->unscheduleAllCallbacks();
    button_->removeFromParentAndCleanup(false);
}
