/*
 * Keeps, for each action and device, the list of codes that trigger it, and turns codes into the
 * names a player reads. One table of defaults serves reset(), the storage names, the labels and
 * the exception assign() makes for an action's own defaults. Input goes from a code to its action
 * through actionFor(), which bind() and assign() also ask before they store a code, so that no two
 * actions end up sharing one. bind() settles a clash by swapping, assign() by leaving the code
 * out.
 */
#include "data/ControlBindings.h"

#include <algorithm>
#include <utility>

#include "engine/input/InputEvent.h"

namespace {

using K = ve::KeyCode;

/// An action's storage name, its label and its default codes on both devices.
struct ActionDef {
    // Also the field name in the saved settings: after a rename, lists stored under the old name
    // are no longer found and the action falls back to its defaults.
    const char* key;
    const char* label;
    ControlBindings::Codes keys;
    ControlBindings::Codes buttons;
};

// Indexed by CONTROL_ACTION, so the rows must follow the enum's order. Weapons 2 to 4 have no
// enumerator of their own but still need their rows: weapon 1 is index 2, weapon 5 index 6, pause
// 7.
const std::array<ActionDef, CONTROL_ACTION_COUNT>& actionDefs() {
    static const std::array<ActionDef, CONTROL_ACTION_COUNT> defs = {{
        {"jump", "Jump", {K::SPACE, K::UP_ARROW}, {K::GAMEPAD_A}},
        {"shoot", "Shoot", {K::KEY_F, K::ENTER}, {K::GAMEPAD_X}},
        {"weapon1", "Weapon 1", {K::KEY_1}, {K::DPAD_UP}},
        {"weapon2", "Weapon 2", {K::KEY_2}, {K::DPAD_RIGHT}},
        {"weapon3", "Weapon 3", {K::KEY_3}, {K::DPAD_DOWN}},
        {"weapon4", "Weapon 4", {K::KEY_4}, {K::DPAD_LEFT}},
        {"weapon5", "Weapon 5", {K::KEY_5}, {K::GAMEPAD_LEFT_SHOULDER, K::GAMEPAD_RIGHT_SHOULDER}},
        {"pause", "Pause", {K::KEY_P}, {K::GAMEPAD_START}},
        {"back", "Back", {K::BACK}, {K::GAMEPAD_B}},
    }};
    return defs;
}

/// Names a player reads where the enumerator's own would not do.
const std::pair<K, const char*> SHOWN_NAMES[] = {
    {K::BACK, "ESC"},
    {K::UP_ARROW, "UP"},
    {K::DOWN_ARROW, "DOWN"},
    {K::LEFT_ARROW, "LEFT"},
    {K::RIGHT_ARROW, "RIGHT"},
    {K::BACK_TAB, "SHIFT+TAB"},
    {K::PAGE_UP, "PAGE UP"},
    {K::PAGE_DOWN, "PAGE DOWN"},
    {K::GAMEPAD_A, "A"},
    {K::GAMEPAD_B, "B"},
    {K::GAMEPAD_X, "X"},
    {K::GAMEPAD_Y, "Y"},
    {K::GAMEPAD_BACK, "SELECT"},
    {K::GAMEPAD_START, "START"},
    {K::GAMEPAD_LEFT_SHOULDER, "LB"},
    {K::GAMEPAD_RIGHT_SHOULDER, "RB"},
    {K::DPAD_UP, "D-PAD UP"},
    {K::DPAD_DOWN, "D-PAD DOWN"},
    {K::DPAD_LEFT, "D-PAD LEFT"},
    {K::DPAD_RIGHT, "D-PAD RIGHT"},
};

// codes() returns a reference, so its empty answer has to be an object that outlives the call.
const ControlBindings::Codes NO_CODES;

bool validAction(CONTROL_ACTION action) { return action > CONTROL_ACTION_NONE && action < CONTROL_ACTION_COUNT; }

}  // namespace

ControlBindings::ControlBindings() { reset(); }

void ControlBindings::reset() {
    for (int a = 0; a < CONTROL_ACTION_COUNT; ++a) {
        codes_[a][CONTROL_DEVICE_KEYBOARD] = actionDefs()[a].keys;
        codes_[a][CONTROL_DEVICE_CONTROLLER] = actionDefs()[a].buttons;
    }
}

// Needed before a series of assign() calls: assign() refuses a code another action still holds, so
// a saved F for jump would be lost while shoot had its default F.
void ControlBindings::clear() {
    for (auto& devices : codes_)
        for (Codes& list : devices) list.clear();
}

const ControlBindings::Codes& ControlBindings::codes(CONTROL_ACTION action, CONTROL_DEVICE device) const {
    if (!validAction(action) || device < 0 || device >= CONTROL_DEVICE_COUNT) return NO_CODES;
    return codes_[action][device];
}

ve::KeyCode ControlBindings::primary(CONTROL_ACTION action, CONTROL_DEVICE device) const {
    const Codes& list = codes(action, device);
    return list.empty() ? K::NONE : list.front();
}

CONTROL_ACTION ControlBindings::actionFor(ve::KeyCode code) const {
    if (code == K::NONE) return CONTROL_ACTION_NONE;
    for (int a = 0; a < CONTROL_ACTION_COUNT; ++a) {
        // Searching the code's own device is enough, because bind() and assign() file a code under
        // deviceOf(code).
        const Codes& list = codes_[a][deviceOf(code)];
        if (std::find(list.begin(), list.end(), code) != list.end()) return static_cast<CONTROL_ACTION>(a);
    }
    return CONTROL_ACTION_NONE;
}

// With the defaults, binding F to jump finds F at shoot, puts jump's old first code there and
// leaves shoot with Space and Enter; jump then has F alone, without Up.
BindResult ControlBindings::bind(CONTROL_ACTION action, ve::KeyCode code) {
    BindResult result;
    if (!validAction(action) || !isBindable(code)) return result;
    const CONTROL_DEVICE device = deviceOf(code);
    Codes& own = codes_[action][device];
    // Unchanged only if the code is already the sole one. Choosing Space for a jump that has Space
    // and Up goes on and drops Up.
    if (own == Codes{code}) return result;
    // Copied before the list is replaced below, since the swap hands this code over.
    const ve::KeyCode old = own.empty() ? K::NONE : own.front();
    const CONTROL_ACTION other = actionFor(code);
    if (other != CONTROL_ACTION_NONE && other != action) {
        Codes& theirs = codes_[other][device];
        auto place = std::find(theirs.begin(), theirs.end(), code);
        // Escape stays out of the swap: it always goes back, whatever the other action is.
        if (old != K::NONE && isBindable(old))
            *place = old;
        else
            theirs.erase(place);
        // Also set when the code was just taken away: giving Space to back removes it from jump,
        // which keeps Up and does not receive Escape.
        result.swappedWith = other;
    }
    own = {code};
    result.changed = true;
    return result;
}

// Replaces the list with whatever passes, even when it returns false. Between two actions that
// claim the same code, the one assigned first keeps it.
bool ControlBindings::assign(CONTROL_ACTION action, CONTROL_DEVICE device, const Codes& list) {
    if (!validAction(action) || device < 0 || device >= CONTROL_DEVICE_COUNT) return false;
    Codes kept;
    bool clean = true;
    const ActionDef& def = actionDefs()[action];
    for (ve::KeyCode code : list) {
        // An action's own default (Escape for back) may come back even where a player could not choose it.
        const Codes& defaults = device == CONTROL_DEVICE_KEYBOARD ? def.keys : def.buttons;
        const bool ownDefault = std::find(defaults.begin(), defaults.end(), code) != defaults.end();
        const CONTROL_ACTION holder = actionFor(code);
        // The action's previous list is still in place here, so a code it already holds counts as
        // free.
        const bool free = holder == CONTROL_ACTION_NONE || holder == action;
        const bool duplicate = std::find(kept.begin(), kept.end(), code) != kept.end();
        if ((isBindable(code) || ownDefault) && deviceOf(code) == device && free && !duplicate) {
            kept.push_back(code);
        } else {
            clean = false;
        }
    }
    // Stored only after the loop, so the list passed in may be the action's own current one.
    codes_[action][device] = std::move(kept);
    return clean;
}

bool ControlBindings::isBindable(ve::KeyCode code) {
    return code != K::NONE && code != K::OTHER && code != K::BACK && code != K::F11;
}

CONTROL_DEVICE ControlBindings::deviceOf(ve::KeyCode code) {
    // Every source other than the controller counts as the keyboard.
    return ve::sourceOfKey(code) == ve::InputSource::CONTROLLER ? CONTROL_DEVICE_CONTROLLER : CONTROL_DEVICE_KEYBOARD;
}

const char* ControlBindings::actionKey(CONTROL_ACTION action) {
    return validAction(action) ? actionDefs()[action].key : "";
}

const char* ControlBindings::actionLabel(CONTROL_ACTION action) {
    return validAction(action) ? actionDefs()[action].label : "";
}

std::string inputName(ve::KeyCode code) {
    if (code == K::NONE) return "";
    for (const auto& [shown, name] : SHOWN_NAMES)
        if (shown == code) return name;
    std::string name = ve::keyCodeName(code);
    // KEY_F and KEY_1 read as F and 1.
    return name.rfind("KEY_", 0) == 0 ? name.substr(4) : name;
}

std::string boundInputName(const ControlBindings& bindings, CONTROL_ACTION action, ve::InputSource source) {
    if (source == ve::InputSource::TOUCH) return "";
    const CONTROL_DEVICE device =
        source == ve::InputSource::CONTROLLER ? CONTROL_DEVICE_CONTROLLER : CONTROL_DEVICE_KEYBOARD;
    // An unbound action gives NONE here, which inputName() turns into an empty text.
    return inputName(bindings.primary(action, device));
}
