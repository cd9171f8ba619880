// The level's keys and controller buttons: each presses its on-screen control like a finger (a
// touch at the control's centre), so whatever covers the control takes it.
#include "engine/ui/Button.h"
#include "gameplay/GameSceneInternal.h"
#include "gameplay/LevelKeys.h"
#include "gameplay/entities/WeaponButton.h"

namespace {

// An empty spot for a tap: left of the weapon buttons, below the HUD, beside the pop-up panels.
constexpr float TAP_X = 0.1f, TAP_Y = 0.6f;
// Above the HUD's buttons (their hints stand on them), below the pop-ups.
constexpr int Z_LEVEL_KEYS = 500;

}  // namespace

void GameScene::addDesktopKeys() {
    LevelKeysDef def;
    def.tapPoint = ve::Vec2(TAP_X * visibleSize_.width, TAP_Y * visibleSize_.height);
    def.targetOf = [this](LEVEL_CONTROL control) -> ve::Node* {
        if (control == LEVEL_CONTROL_SHOOT) return shootButton_;
        if (control == LEVEL_CONTROL_PAUSE) return pauseButton_;
        WeaponButton* weapon = getWeaponButton(control - LEVEL_CONTROL_WEAPON_0);
        return weapon ? weapon->getButton() : nullptr;
    };
    // Paused, only the pause key (it resumes); once lost, nothing: the pop-up's focus takes over.
    def.accepts = [this](LEVEL_CONTROL control) {
        if (getIsGameOver()) return false;
        return !getIsPause() || control == LEVEL_CONTROL_PAUSE;
    };
    levelKeys_ = LevelKeys::create(std::move(def));
    if (levelKeys_) addChild(levelKeys_, Z_LEVEL_KEYS);
}

void GameScene::pressControl(int control) {
    if (levelKeys_) levelKeys_->press(static_cast<LEVEL_CONTROL>(control), ve::InputSource::TOUCH);
}
