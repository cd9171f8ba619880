#pragma once
// The options screen's page of levels and looks: music and effects volume, fullscreen, screen shake.
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace ve {
class Label;
namespace ui {
class Button;
}
}  // namespace ve

/// The rows that can be stepped: the two volumes.
enum SETTINGS_LEVEL { SETTINGS_LEVEL_MUSIC, SETTINGS_LEVEL_EFFECTS, SETTINGS_LEVEL_COUNT };
/// The rows that switch: fullscreen and screen shake.
enum SETTINGS_SWITCH { SETTINGS_SWITCH_FULLSCREEN, SETTINGS_SWITCH_SHAKE, SETTINGS_SWITCH_COUNT };

/// Rows laid out in a panel of the given size. A volume steps by 10 % between 0 and 100 % with its
/// "-10" and "+10" plates and is heard at once (the music at its new volume, the button's sound at the
/// new effects volume); fullscreen does what F11 does; screen shake decides whether a vibration
/// shakes the window. Stored when the screen is left.
class SettingsPage : public ve::Node {
public:
    static SettingsPage* create(const ve::Size& panel);
    using ve::Node::init;
    bool init(const ve::Size& panel);
    void update(float dt) override;

    /// Moves a volume by steps of 10 % (clamped to 0 to 100 %) and applies it.
    void stepLevel(SETTINGS_LEVEL level, int steps);
    /// Flips a switch and applies it.
    void flip(SETTINGS_SWITCH which);

    /// What tests and the gallery look at.
    ve::Label* getLevelLabel(SETTINGS_LEVEL level) const { return levelLabels_[level]; }
    ve::ui::Button* getSwitch(SETTINGS_SWITCH which) const { return switches_[which]; }

private:
    void addRows(const ve::Size& panel);
    void refresh();

    ve::Label* levelLabels_[SETTINGS_LEVEL_COUNT] = {};
    ve::ui::Button* switches_[SETTINGS_SWITCH_COUNT] = {};
    bool shownFullscreen_ = false;
};

/// "on_btn.png" or "off_btn.png": every switch of the options screen.
const char* optionSwitchImage(bool on);
