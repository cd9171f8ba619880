// Desktop keys for the touch controls: each press is a touch at the control's centre, so it takes
// the same path as a finger (and is swallowed by whatever covers the control).
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/ui/Button.h"
#include "gameplay/GameSceneInternal.h"
#include "gameplay/entities/WeaponButton.h"

namespace {

// An empty spot for a tap: left of the weapon buttons, below the HUD, beside the pop-up panels.
constexpr float TAP_X = 0.1f, TAP_Y = 0.6f;

/// The control a key presses, or -1.
int controlForKey(ve::KeyCode key) {
    switch (key) {
        case ve::KeyCode::SPACE:
        case ve::KeyCode::UP_ARROW: return GameScene::CONTROL_TAP;
        case ve::KeyCode::KEY_F:
        case ve::KeyCode::ENTER: return GameScene::CONTROL_SHOOT;
        case ve::KeyCode::KEY_1: return GameScene::CONTROL_WEAPON_0;
        case ve::KeyCode::KEY_2: return GameScene::CONTROL_WEAPON_0 + 1;
        case ve::KeyCode::KEY_3: return GameScene::CONTROL_WEAPON_0 + 2;
        case ve::KeyCode::KEY_4: return GameScene::CONTROL_WEAPON_0 + 3;
        case ve::KeyCode::KEY_5: return GameScene::CONTROL_WEAPON_0 + 4;
        case ve::KeyCode::KEY_P: return GameScene::CONTROL_PAUSE;
        default: return -1;
    }
}

ve::Vec2 centreOf(const ve::Node* node) {
    const ve::Size size = node->getContentSize();
    return node->convertToWorldSpace(ve::Vec2(0.5f * size.width, 0.5f * size.height));
}

}  // namespace

void GameScene::addDesktopKeys() {
    auto* listener = ve::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](ve::KeyCode key, ve::Event*) {
        int control = controlForKey(key);
        if (control >= 0) pressControl(control);
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameScene::pressControl(int control) {
    const ve::Node* target = nullptr;
    if (control == CONTROL_SHOOT) {
        target = shootButton_;
    } else if (control == CONTROL_PAUSE) {
        target = pauseButton_;
    } else if (WeaponButton* weapon = getWeaponButton(control - CONTROL_WEAPON_0)) {
        target = weapon->getButton();
    } else if (control != CONTROL_TAP) {
        return;
    }
    const ve::Vec2 point =
        target ? centreOf(target) : ve::Vec2(TAP_X * visibleSize_.width, TAP_Y * visibleSize_.height);
    ve::EventDispatcher* events = ve::Director::getInstance()->getEventDispatcher();
    events->queueTouchBegan(point);
    events->queueTouchEnded(point);
}
