#pragma once
// Pausing and resuming a level, the paid continue with its count-down, and the pop-ups' buttons.
#include "util/GameDelegate.h"
#include "util/PopUpDelegate.h"

class EnemyWaves;
class GameHud;
class GestureDelegate;
class LevelEntities;
class UserModel;
struct LevelStage;

/// Node names of the level's pop-ups, children of the stage's layer.
constexpr const char* PAUSE_LAYER_NAME = "pause_layer";
constexpr const char* GAMEOVER_LAYER_NAME = "gameover_layer";

/// Whether the level is paused or lost, and the moves between playing and paused: the pause
/// button and the back key (it is the level's key delegate), the pop-ups' buttons (their
/// delegate), save me with its count-down, and the rewarded video's answers.
class PauseFlow : public GameDelegate, public PopUpDelegate {
public:
    /// taps: what the gesture layer tells while the level is played.
    PauseFlow(const LevelStage& stage, LevelEntities& entities, GameHud& hud, EnemyWaves& waves, GestureDelegate* taps);
    PauseFlow(const PauseFlow&) = delete;
    PauseFlow& operator=(const PauseFlow&) = delete;

    void pauseGame();
    void resumeGame();
    /// The count-down's end: the player's health back from the profile, then resumeGame().
    void continueLevel();
    void onSaveMe();
    /// A new game scene of the same level in place of the running one.
    void restartGame();
    /// The pause pop-up shown (pausing), or, when it is shown, its resume button pressed.
    void onPauseBtn();
    /// Shows n and counts down to the continue, one second per number.
    void addCountDownEffect(int n);

    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;
    /// The host reports a finished rewarded video / the video closed (then save me by video).
    void onAdmobRewarded(int reward);
    void onAdmobRewardedClosed();

    virtual bool getIsPause() const { return isPause_; }
    virtual void setIsPause(bool v) { isPause_ = v; }
    virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool v) { isGameOver_ = v; }
    virtual bool getHasFinishVideo() const { return hasFinishVideo_; }
    virtual void setHasFinishVideo(bool v) { hasFinishVideo_ = v; }

private:
    const LevelStage& stage_;
    LevelEntities& entities_;
    GameHud& hud_;
    EnemyWaves& waves_;
    GestureDelegate* taps_;
    UserModel* userModel_;
    bool isPause_ = false;
    bool isGameOver_ = false;
    bool hasFinishVideo_ = false;
};
