#include "gameplay/LevelKeys.h"

#include <algorithm>
#include <unordered_map>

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

const std::unordered_map<ve::KeyCode, LEVEL_CONTROL>& keyTable() {
    using K = ve::KeyCode;
    static const std::unordered_map<K, LEVEL_CONTROL> table = {
        {K::SPACE, LEVEL_CONTROL_TAP},
        {K::UP_ARROW, LEVEL_CONTROL_TAP},
        {K::GAMEPAD_A, LEVEL_CONTROL_TAP},
        {K::KEY_F, LEVEL_CONTROL_SHOOT},
        {K::ENTER, LEVEL_CONTROL_SHOOT},
        {K::GAMEPAD_X, LEVEL_CONTROL_SHOOT},
        {K::KEY_1, LEVEL_CONTROL_WEAPON_0},
        {K::KEY_2, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 1)},
        {K::KEY_3, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 2)},
        {K::KEY_4, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 3)},
        {K::KEY_5, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 4)},
        {K::DPAD_UP, LEVEL_CONTROL_WEAPON_0},
        {K::DPAD_RIGHT, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 1)},
        {K::DPAD_DOWN, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 2)},
        {K::DPAD_LEFT, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 3)},
        {K::GAMEPAD_LEFT_SHOULDER, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 4)},
        {K::GAMEPAD_RIGHT_SHOULDER, static_cast<LEVEL_CONTROL>(LEVEL_CONTROL_WEAPON_0 + 4)},
        {K::KEY_P, LEVEL_CONTROL_PAUSE},
        {K::GAMEPAD_START, LEVEL_CONTROL_PAUSE},
    };
    return table;
}

ve::Vec2 centreOf(const ve::Node* node) {
    const ve::Rect box = ve::ui::worldBoxOf(node);
    return ve::Vec2(box.origin.x + 0.5f * box.size.width, box.origin.y + 0.5f * box.size.height);
}

bool shownInTree(const ve::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

LEVEL_CONTROL levelControlForKey(ve::KeyCode key) {
    auto found = keyTable().find(key);
    return found == keyTable().end() ? LEVEL_CONTROL_NONE : found->second;
}

std::string keyHintFor(LEVEL_CONTROL control) {
    if (control == LEVEL_CONTROL_SHOOT) return "F";
    if (control == LEVEL_CONTROL_PAUSE) return "P";
    if (control >= LEVEL_CONTROL_WEAPON_0 && control < LEVEL_CONTROL_PAUSE)
        return std::to_string(control - LEVEL_CONTROL_WEAPON_0 + 1);
    return "";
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
        const std::string text = keyHintFor(static_cast<LEVEL_CONTROL>(c));
        if (text.empty()) continue;
        ve::Label* hint = ve::Label::createWithTTF(text, housestyle::TITLE_FONT, size);
        if (!hint) continue;  // no font: no hints, the keys still work
        hint->enableOutline(housestyle::DARK_GREEN_OUTLINE, static_cast<int>(0.15f * size));
        hint->setVisible(false);
        addChild(hint);
        hints_[c] = hint;
    }
    scheduleUpdate();
    return true;
}

void LevelKeys::press(LEVEL_CONTROL control, ve::InputSource source) {
    if (control <= LEVEL_CONTROL_NONE || control >= LEVEL_CONTROL_COUNT) return;
    if (def_.accepts && !def_.accepts(control)) return;
    const ve::Node* target = control == LEVEL_CONTROL_TAP || !def_.targetOf ? nullptr : def_.targetOf(control);
    if (control != LEVEL_CONTROL_TAP && !target) return;
    const ve::Vec2 point = target ? centreOf(target) : def_.tapPoint;
    ve::EventDispatcher* events = ve::Director::getInstance()->getEventDispatcher();
    // A key's press is made again from the key when a recording plays; a finger's (the built-in
    // player's) is input of its own and is recorded as such.
    if (source == ve::InputSource::TOUCH) {
        events->queueInput({ve::InputKind::TOUCH_BEGAN, point, LEVEL_KEY_TOUCH_ID});
        events->queueInput({ve::InputKind::TOUCH_ENDED, point, LEVEL_KEY_TOUCH_ID});
        return;
    }
    events->queueDerivedTouch(ve::InputKind::TOUCH_BEGAN, point, LEVEL_KEY_TOUCH_ID, source);
    events->queueDerivedTouch(ve::InputKind::TOUCH_ENDED, point, LEVEL_KEY_TOUCH_ID, source);
}

ve::Label* LevelKeys::getHint(LEVEL_CONTROL control) const {
    return control > LEVEL_CONTROL_NONE && control < LEVEL_CONTROL_COUNT ? hints_[control] : nullptr;
}

void LevelKeys::update(float) {
    const bool keyboard =
        ve::Director::getInstance()->getEventDispatcher()->getLastInputSource() == ve::InputSource::KEYBOARD;
    for (int c = 0; c < LEVEL_CONTROL_COUNT; ++c) {
        ve::Label* hint = hints_[c];
        if (!hint) continue;
        const auto control = static_cast<LEVEL_CONTROL>(c);
        ve::Node* target = def_.targetOf ? def_.targetOf(control) : nullptr;
        const bool shown = keyboard && target && shownInTree(target) && (!def_.accepts || def_.accepts(control));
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
