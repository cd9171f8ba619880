#include "screens/PopUpLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

bool PopUpLayer::init() {
    if (!ve::Layer::init()) return false;
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    setCascadeOpacityEnabled(true);  // so the closing fade takes the whole panel with it
    // While shown, the keyboard and controller focus stays on the pop-up's own buttons.
    focusScope_ = ve::ui::FocusScope::create(focusScopeDef());
    addChild(focusScope_);
    loadLayer();
    return true;
}

void PopUpLayer::appear() {
    setScale(0);
    runAction(ve::ScaleTo::create(0.25f, 1.0f));
}

void PopUpLayer::disappear() {
    runAction(ve::Sequence::create({ve::ScaleTo::create(0.2f, 1.2f), ve::FadeOut::create(0.05f),
                                    ve::CallFunc::create([this] { finishClosing(); })}));
}

void PopUpLayer::finishClosing() {
    // Keep this alive until the end of the call-back: removing it drops the parent's reference.
    retain();
    if (PopUpDelegate* delegate = getPopUpDelegate()) delegate->onPopUpClose(POPUP_TYPE_DEFAULT, getSelectBtnType());
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    release();
}

void PopUpLayer::setMainAction(ve::ui::Widget* button) {
    if (focusScope_) focusScope_->setPreferred(button);
}

void PopUpLayer::addTouchCover(float height) {
    auto* cover = ve::ui::Button::create("empty_btn.png");
    cover->setScale9Enabled(true);
    cover->setContentSize(ve::Size(visibleWidth_, height));
    cover->setAnchorPoint(ve::Vec2(0, 0));
    cover->setPosition(ve::Vec2(0, 0));
    cover->setTouchEnabled(true);
    cover->setPressedActionEnabled(true);
    cover->setSwallowTouches(true);
    cover->setFocusable(false);
    uikit::onTouchEnded(cover, [] { GAME_LOG("cover btn, swallow touch"); });
    addChild(cover);
}
