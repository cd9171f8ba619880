#pragma once
// The keyboard and controller for the controls of a level (the game scene and the tutorial).
#include <functional>
#include <string>

#include "engine/input/Event.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "gameplay/entities/WeaponTypes.h"

namespace ve {
class Label;
}

/// The on-screen controls a key or controller button presses.
enum LEVEL_CONTROL {
    LEVEL_CONTROL_NONE = -1,
    LEVEL_CONTROL_TAP,       ///< a tap on an empty spot: jump
    LEVEL_CONTROL_SHOOT,     ///< the plain shoot button
    LEVEL_CONTROL_WEAPON_0,  ///< the first of the five weapon buttons
    LEVEL_CONTROL_PAUSE = LEVEL_CONTROL_WEAPON_0 + WEAPON_BUTTON_COUNT,
    LEVEL_CONTROL_COUNT
};

/// The control a key or controller button presses by the player's bindings (LEVEL_CONTROL_NONE
/// for others). By default: Space or Up jump, F or Enter shoot, 1 to 5 the weapon buttons, P pause;
/// on a controller A jump, X shoot, the d-pad up, right, down and left the weapon buttons 1 to 4,
/// either shoulder button weapon button 5, Start pause.
LEVEL_CONTROL levelControlForKey(ve::KeyCode key);
/// Whether a key is the back key in a level: Escape or Backspace, or what the back action is bound to.
bool isLevelBackKey(ve::KeyCode key);
/// The key shown beside a control while the keyboard is in use ("" for none).
std::string keyHintFor(LEVEL_CONTROL control);

/// What a level tells its keys.
struct LevelKeysDef {
    /// The button of a control (null: not there now); the tap has none.
    std::function<ve::Node*(LEVEL_CONTROL control)> targetOf;
    /// Whether a control takes keys now (a paused level takes only the pause key, say).
    std::function<bool(LEVEL_CONTROL control)> accepts;
    /// Where a key's tap lands, in world points: an empty spot of the screen.
    ve::Vec2 tapPoint;
};

/// Added to a level's screen: presses the control of each key like a finger (a touch at the
/// control's centre through the event dispatcher, so whatever covers it takes it), keeps the
/// arrow keys from the menu focus, and shows each button's key beside it while the last input
/// came from the keyboard.
class LevelKeys : public ve::Node {
public:
    static LevelKeys* create(LevelKeysDef def);
    using ve::Node::init;  // keys with nothing to press yet
    bool init(LevelKeysDef def);
    void update(float dt) override;

    /// Presses a control now: from a key (source keyboard or controller) or as a finger would
    /// (source touch: the built-in player and the tests).
    void press(LEVEL_CONTROL control, ve::InputSource source);
    /// The hint label of a control (null when it has none); tests look at these.
    ve::Label* getHint(LEVEL_CONTROL control) const;

private:
    LevelKeysDef def_;
    ve::Label* hints_[LEVEL_CONTROL_COUNT] = {};
};
