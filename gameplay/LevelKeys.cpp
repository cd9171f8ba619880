#include "gameplay/LevelKeys.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/text/Label.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "util/HouseStyle.h"

namespace {

// The touch a level's key makes: apart from the mouse, the fingers and the menu focus.
constexpr int LEVEL_KEY_TOUCH_ID = -1;
// Hint text height as a share of the screen's height.
constexpr float HINT_SIZE = 0.035f;

/// The control of each action the player binds (the back action is the back-key layer's).
LEVEL_CONTROL controlOf(CONTROL_ACTION action) {
    if (action == CONTROL_ACTION_JUMP) return LEVEL_CONTROL_TAP;
    if (action == CONTROL_ACTION_SHOOT) return LEVEL_CONTROL_SHOOT;
    if (action >= CONTROL_ACTION_WEAPON_1 && action <= CONTROL_ACTION_WEAPON_5)
        return static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + (action - CONTROL_ACTION_WEAPON_1));
    if (action == CONTROL_ACTION_PAUSE) return LEVEL_CONTROL_PAUSE;
    return LEVEL_CONTROL_NONE;
}

CONTROL_ACTION actionOf(LEVEL_CONTROL control) {
    for (int a = 0; a < CONTROL_ACTION_COUNT; ++a)
        if (controlOf(static_cast<CONTROL_ACTION>(a)) == control) return static_cast<CONTROL_ACTION>(a);
    return CONTROL_ACTION_NONE;
}

// In world points: a box at (100, 40) of size 80 by 60 gives (140, 70).
ve::Vec2 centreOf(const ve::Node* node) {
    const ve::Rect box = ve::ui::worldBoxOf(node);
    return ve::Vec2(box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height);
}

// A node's own flag says nothing about its parents, so the walk goes up to the root and one hidden
// ancestor is enough for false. A null node counts as shown, so callers check for null first.
bool shownInTree(const ve::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

LEVEL_CONTROL levelControlForKey(ve::KeyCode key) {
    return controlOf(GameSettings::getInstance()->bindings().actionFor(key));
}

bool isLevelBackKey(ve::KeyCode key) {
    return key == ve::KeyCode::BACK || GameSettings::getInstance()->bindings().actionFor(key) == CONTROL_ACTION_BACK;
}

std::string keyHintFor(LEVEL_CONTROL control) {
    // The jump has no button to show its key beside.
    if (control == LEVEL_CONTROL_TAP) return "";
    return boundInputName(GameSettings::getInstance()->bindings(), actionOf(control), ve::InputSource::KEYBOARD);
}

LevelKeys* LevelKeys::create(LevelKeysDef def) { return ve::createObject<LevelKeys>(std::move(def)); }

bool LevelKeys::init(LevelKeysDef def) {
    if (!ve::Node::init()) return false;
    def_ = std::move(def);
    // The arrows, Enter and Space are the level's here: the menu focus stays out.
    ve::ui::FocusScopeDef scope;
    scope.navigable = false;
    addChild(ve::ui::FocusScope::create(scope));
    auto* listener = ve::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](ve::KeyCode key, ve::Event* event) {
        const LEVEL_CONTROL control = levelControlForKey(key);
        if (control == LEVEL_CONTROL_NONE) return;
        press(control, event->getSource());
    };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    const float size = HINT_SIZE * ve::Director::getInstance()->getVisibleSize().height;
    for (int c = 0; c < LEVEL_CONTROL_COUNT; ++c) {
        if (c == LEVEL_CONTROL_TAP) continue;
        // Made even for an unbound control: the player may bind it from the pause pop-up's options.
        ve::Label* hint =
            ve::Label::createWithTTF(keyHintFor(static_cast<LEVEL_CONTROL>(c)), housestyle::TITLE_FONT, size);
        if (!hint) continue;  // no font: no hints, the keys still work
        hint->enableOutline(housestyle::DARK_GREEN_OUTLINE, static_cast<int>(0.15f * size));
        hint->setVisible(false);
        addChild(hint);
        hints_[c] = hint;
    }
    scheduleUpdate();
    return true;
}

// The press is dropped without a sign when the control is out of range, refused by the level, or
// has no button at the moment.
void LevelKeys::press(LEVEL_CONTROL control, ve::InputSource source) {
    if (control <= LEVEL_CONTROL_NONE || control >= LEVEL_CONTROL_COUNT) return;
    // A level that sets no accepts callback takes every control.
    if (def_.accepts && !def_.accepts(control)) return;
    // The tap never asks for a button and lands on tapPoint; without a targetOf callback the other
    // controls have no target and stop at the next line.
    const ve::Node* target = control == LEVEL_CONTROL_TAP || !def_.targetOf ? nullptr : def_.targetOf(control);
    if (control != LEVEL_CONTROL_TAP && !target) return;
    const ve::Vec2 point = target ? centreOf(target) : def_.tapPoint;
    ve::EventDispatcher* events = ve::Director::getInstance()->getEventDispatcher();
    // A key's press is made again from the key when a recording plays; a finger's (the built-in
    // player's) is input of its own and is recorded as such.
    if (source == ve::InputSource::TOUCH) {
        // Began and ended are queued together, in this order and under one id, so the press is a
        // complete tap and no touch stays held.
        events->queueInput({ve::InputKind::TOUCH_BEGAN, point, LEVEL_KEY_TOUCH_ID});
        events->queueInput({ve::InputKind::TOUCH_ENDED, point, LEVEL_KEY_TOUCH_ID});
        return;
    }
    events->queueDerivedTouch(ve::InputKind::TOUCH_BEGAN, point, LEVEL_KEY_TOUCH_ID, source);
    events->queueDerivedTouch(ve::InputKind::TOUCH_ENDED, point, LEVEL_KEY_TOUCH_ID, source);
}

ve::Label* LevelKeys::getHint(LEVEL_CONTROL control) const {
    // LEVEL_CONTROL_NONE is -1 and would read before the start of the array.
    return control > LEVEL_CONTROL_NONE && control < LEVEL_CONTROL_COUNT ? hints_[control] : nullptr;
}

void LevelKeys::update(float) {
    const bool keyboard =
        ve::Director::getInstance()->getEventDispatcher()->getLastInputSource() == ve::InputSource::KEYBOARD;
    for (int c = 0; c < LEVEL_CONTROL_COUNT; ++c) {
        ve::Label* hint = hints_[c];
        if (!hint) continue;
        const auto control = static_cast<LEVEL_CONTROL>(c);
        // The bindings may have changed on the options screen.
        const std::string text = keyHintFor(control);
        if (hint->getString() != text) hint->setString(text);
        ve::Node* target = def_.targetOf ? def_.targetOf(control) : nullptr;
        const bool shown =
            keyboard && !text.empty() && target && shownInTree(target) && (!def_.accepts || def_.accepts(control));
        hint->setVisible(shown);
        if (!shown) continue;
        // At the button's top-left corner, where it covers least of the picture, and wholly on the
        // screen (the pause button sits in the corner).
        const ve::Rect box = ve::ui::worldBoxOf(target);
        const ve::Size screen = ve::Director::getInstance()->getVisibleSize();
        const ve::Size half(0.5f * hint->getContentSize().width, 0.5f * hint->getContentSize().height);
        const ve::Vec2 corner(std::clamp(box.origin.x, half.width, screen.width - half.width),
                              std::clamp(box.origin.y + box.size.height, half.height, screen.height - half.height));
        hint->setPosition(convertToNodeSpace(corner));
    }
}
