#pragma once
// Which key and which controller button does each action of a level: the player's own choice,
// with the defaults the game ships with.
#include <array>
#include <string>
#include <vector>

#include "engine/input/Event.h"

/// The actions of a level a player can give keys and buttons to, in the order the controls list shows them.
enum CONTROL_ACTION {
    CONTROL_ACTION_NONE = -1,
    CONTROL_ACTION_JUMP,
    CONTROL_ACTION_SHOOT,
    CONTROL_ACTION_WEAPON_1,  ///< weapon buttons 1 to 5, counted from the lowest
    CONTROL_ACTION_WEAPON_5 = CONTROL_ACTION_WEAPON_1 + 4,
    CONTROL_ACTION_PAUSE,
    CONTROL_ACTION_BACK,
    CONTROL_ACTION_COUNT
};

/// The two devices an action has codes on.
enum CONTROL_DEVICE { CONTROL_DEVICE_KEYBOARD, CONTROL_DEVICE_CONTROLLER, CONTROL_DEVICE_COUNT };

/// What a bind did.
struct BindResult {
    bool changed = false;
    /// The action that had the code and now has the old one instead (NONE when it was free).
    CONTROL_ACTION swappedWith = CONTROL_ACTION_NONE;
};

/// Every action's codes on each device; no code belongs to two actions. The first code of a list is
/// the one shown; a few defaults have a second (Space or Up jumps).
class ControlBindings {
public:
    using Codes = std::vector<ve::KeyCode>;

    /// The game's own: Space or Up, F or Enter, 1 to 5, P and Escape; A, X, the d-pad and either
    /// shoulder, Start and B.
    ControlBindings();

    /// The codes of an action on a device (empty for an unbound action or a bad one).
    const Codes& codes(CONTROL_ACTION action, CONTROL_DEVICE device) const;
    /// The first code of an action on a device (NONE when unbound).
    ve::KeyCode primary(CONTROL_ACTION action, CONTROL_DEVICE device) const;
    /// The action a code does (NONE for a code no action has).
    CONTROL_ACTION actionFor(ve::KeyCode code) const;

    /// Gives the action this one code on the code's device. When another action had it, that
    /// action takes this one's old first code in its place (the swap); this action's other codes go.
    /// A code that cannot be bound (see isBindable) changes nothing.
    BindResult bind(CONTROL_ACTION action, ve::KeyCode code);
    /// Back to the game's own.
    void reset();
    /// Every action unbound (before assigning what was stored).
    void clear();
    /// Sets an action's codes as read back from storage: codes of the wrong device, unbindable ones
    /// and ones another action already has are left out; false when any was.
    bool assign(CONTROL_ACTION action, CONTROL_DEVICE device, const Codes& codes);
    bool operator==(const ControlBindings& other) const { return codes_ == other.codes_; }

    /// Whether a player may give a code to an action: not Escape or Backspace (they cancel a choice
    /// and always go back), not F11 (fullscreen), not an unknown key.
    static bool isBindable(ve::KeyCode code);
    /// The device a code belongs to.
    static CONTROL_DEVICE deviceOf(ve::KeyCode code);
    /// The action's name in storage and in the controls list: "jump", "shoot", "weapon1", ...
    static const char* actionKey(CONTROL_ACTION action);
    /// The action as the controls list labels it: "Jump", "Shoot", "Weapon 1", ..., "Pause", "Back".
    static const char* actionLabel(CONTROL_ACTION action);

private:
    std::array<std::array<Codes, CONTROL_DEVICE_COUNT>, CONTROL_ACTION_COUNT> codes_;
};

/// A code as the player reads it: "SPACE", "UP", "F", "ENTER", "1", "ESC", "A", "START", "LB",
/// "D-PAD UP", ... ("" for NONE).
std::string inputName(ve::KeyCode code);
/// What names the action for a player on this device: the keyboard's or the controller's first code
/// ("" on touch, or for an unbound action). The tutorial's words and the level's key hints use it.
std::string boundInputName(const ControlBindings& bindings, CONTROL_ACTION action, ve::InputSource source);
