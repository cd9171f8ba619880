#pragma once
// The level's head-up display and the player's weapons.
#include <array>
#include <functional>
#include <memory>

#include "gameplay/entities/WeaponTypes.h"
#include "util/WeaponDelegate.h"

namespace ve {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ve
class LevelEntities;
class LevelModel;
class UserModel;
struct LevelStage;

/// The pause button, level label, health bar, coin counter with its flying coins, the progress
/// runner, the shoot button and the five weapon buttons (it owns those), all children of the
/// stage's layer. Firing puts the projectile on the stage and in the entities' weapon list.
class GameHud : public WeaponDelegate {
public:
    GameHud(const LevelStage& stage, LevelEntities& entities);
    ~GameHud() override;
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    // --- set-up, in the order the scene builds them -------------------------------------------
    /// The pause button (pressing it calls onPause) and the "LEVEL n" label.
    void addPauseButtonAndLevelLabel(std::function<void()> onPause);
    void addButton();
    void drawBlood();
    void drawCoin();
    void addLevelProgress();
    void addAllWeaponButton();
    void updateWeaponWithShopItems();

    // --- what the level shows ----------------------------------------------------------------
    /// The coin counter shows the profile's balance.
    void updateCoinValue();
    /// Moves the progress runner to the share p (0 to 1) of the bar; returns p in percent.
    int updateLevelProgress(float p);
    /// The progress runner's running animation, started and stopped.
    void StartSmallNinjaRun();
    void stopSmallNinjaRun();
    /// Flies count coins from (x, y) to the counter, 0.1 s apart, adding value each.
    void addCoinFlyingAnimation(float x, float y, int count, int value);
    /// The health bar's fill, as a share of its length (1 when there is no bar).
    float getBloodFill() const;
    void setBloodFill(float share);
    bool hasBloodBar() const { return bloodSlide_ != nullptr; }

    // --- weapons ---------------------------------------------------------------------------
    void onWeaponFire(WeaponButton* button) override;
    void fireWithWeaponType(WEAPON_BUTTON_TYPE type);
    void onPlayerUseWeapon(WEAPON_TYPE type);

    // --- what the tests, the desktop keys and the autoplayer look at -------------------------
    /// A weapon button by its type (null outside 0 to 4 or when it is missing).
    WeaponButton* getWeaponButton(int type) const;
    ve::ui::Button* getPauseButton() const { return pauseButton_; }
    ve::ui::Button* getShootButton() const { return shootButton_; }
    ve::Label* getLevelLabel() const { return levelLabel_; }
    ve::Label* getCoinLabel() const { return coinLabel_; }
    ve::Sprite* getBloodSlide() const { return bloodSlide_; }
    /// The hidden coin icon: the flying coins' target, and the coin rows' timer runs on it.
    ve::Sprite* getCoinIcon() const { return coinIcon_; }
    ve::Sprite* getProgressRunner() const { return progressRunner_; }
    ve::Sprite* getProgressBar() const { return progressBar_; }

private:
    /// The weapon buttons as the rack and the shop stock take them (not owned; null where missing).
    std::array<WeaponButton*, WEAPON_BUTTON_COUNT> weaponButtonViews() const;

    const LevelStage& stage_;
    LevelEntities& entities_;
    LevelModel* levelModel_;
    UserModel* userModel_;
    // Children of the stage's layer (the scene graph holds them).
    ve::ui::Button* pauseButton_ = nullptr;
    ve::ui::Button* shootButton_ = nullptr;
    ve::Label* levelLabel_ = nullptr;
    ve::Sprite* bloodBg_ = nullptr;
    ve::Sprite* bloodSlide_ = nullptr;
    ve::Sprite* coinIcon_ = nullptr;
    ve::Label* coinLabel_ = nullptr;
    ve::Sprite* progressBar_ = nullptr;
    ve::Sprite* progressRunner_ = nullptr;
    std::array<std::unique_ptr<WeaponButton>, WEAPON_BUTTON_COUNT> weaponButtons_;
};
