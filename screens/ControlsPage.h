#pragma once
// The options screen's controls: one row per action of a level with its key and its controller
// button; choosing one waits for the next key or button.
#include <string>

#include "data/ControlBindings.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {
class Label;
}
class PlateButton;

/// Rows laid out in a panel of the given size. A chosen plate turns gold and waits: the next key
/// (for the key column) or controller button (for the button column) is bound to its action, a
/// code another action had is swapped with it and the line below says so; Escape, a back button
/// on the key column or a new choice stops the wait with nothing changed. "RESET TO DEFAULTS"
/// puts every binding back.
class ControlsPage : public ve::Node {
public:
    static ControlsPage* create(const ve::Size& panel);
    using ve::Node::init;
    bool init(const ve::Size& panel);

    /// Starts waiting for a code for the action on the device (what touching its plate does).
    void choose(CONTROL_ACTION action, CONTROL_DEVICE device);
    /// Stops waiting, changing nothing.
    void stopWaiting();
    bool isWaiting() const { return waitingAction_ != CONTROL_ACTION_NONE; }
    /// Every binding back to the game's own.
    void resetToDefaults();

    /// What tests and the gallery look at.
    PlateButton* getPlate(CONTROL_ACTION action, CONTROL_DEVICE device) const;
    PlateButton* getResetPlate() const { return reset_; }
    std::string getMessage() const;

private:
    void addRows(const ve::Size& panel);
    void listenForCodes();
    /// A key or button while waiting: true when the page took it.
    bool take(ve::KeyCode code);
    void refresh();
    void say(const std::string& text);

    PlateButton* plates_[CONTROL_ACTION_COUNT][CONTROL_DEVICE_COUNT] = {};
    PlateButton* reset_ = nullptr;
    ve::Label* message_ = nullptr;
    CONTROL_ACTION waitingAction_ = CONTROL_ACTION_NONE;
    CONTROL_DEVICE waitingDevice_ = CONTROL_DEVICE_KEYBOARD;
    /// The code whose press ended the wait: its release is kept from the screen's back key too.
    ve::KeyCode swallowRelease_ = ve::KeyCode::NONE;
};

/// "SPACE, UP": the codes of an action on a device as its plate shows them ("NONE" when unbound).
std::string platedCodes(const ControlBindings& bindings, CONTROL_ACTION action, CONTROL_DEVICE device);
