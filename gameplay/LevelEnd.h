#pragma once
// The end of a level: the player's hits, the game-over sequence and the level-complete sequence.
#include <functional>
#include <string>

#include "util/IntroNinjaDelegate.h"

namespace ve {
class Label;
class Node;
}  // namespace ve
class GameHud;
class LevelEntities;
class LevelModel;
class PauseFlow;
class UserModel;
struct LevelStage;

/// Counts the player's hits for the stars and ends the level: lost (the player's controller
/// reports its death to it) with the game-over pop-up, won with the bookkeeping and the
/// level-complete screen. handOver is told at either hand-over (true: won).
class LevelEnd : public IntroNinjaDelegate {
public:
    LevelEnd(const LevelStage& stage, LevelEntities& entities, GameHud& hud, PauseFlow& flow,
             std::function<void(bool won)> handOver);
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    /// After the player's ninja took a hit: vibration, stored health, health bar, hit count.
    void onNinjaGetHit();
    void onIntroNinjaDie(IntroNinja* player) override;
    void onGameOver();
    void onLevelComplete();

private:
    /// The "GAME OVER" / "Level Complete!" banner and its dimming overlay.
    void showBanner(const std::string& text);
    void removeBanner();

    const LevelStage& stage_;
    LevelEntities& entities_;
    GameHud& hud_;
    PauseFlow& flow_;
    std::function<void(bool won)> handOver_;
    LevelModel* levelModel_;
    UserModel* userModel_;
    // Children of the stage's layer while shown.
    ve::Label* banner_ = nullptr;
    ve::Node* bannerOverlay_ = nullptr;
};
