// Pausing, resuming, the paid continue (save me) with its count-down, and the pop-ups' buttons.
#include "gameplay/PauseFlow.h"

#include "app/HostConfig.h"
#include "app/PluginHelper.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "gameplay/EnemyWaves.h"
#include "gameplay/GameHud.h"
#include "gameplay/GameScene.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelStage.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/enemies/EnemyNinjaMelee.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/world/BackgroundLayer.h"
#include "gameplay/world/GestureLayer.h"
#include "gameplay/world/PlatformLayer.h"
#include "screens/GameOverPopUp.h"
#include "screens/PausePopUp.h"
#include "screens/PopUpLinks.h"
#include "util/GameLog.h"
#include "util/UiKit.h"
#include "util/HouseStyle.h"

namespace {
using housestyle::DARK_GREEN_OUTLINE;
using housestyle::TITLE_FONT;
constexpr int Z_COUNT_DOWN = 9999;
// Higher than the count-down, so a pause pop-up opened while the digits run covers them.
constexpr int Z_PAUSE_POPUP = 99999;
constexpr int SAVE_ME_COUNT = 3;
constexpr float COUNT_DOWN_SIZE = 0.12f;  // of the screen's height
}  // namespace

// Keeps references to the stage, entities, HUD and waves, so all four must outlive this object.
// The taps pointer is kept because pausing takes the gesture delegate away and each resume has to
// hand it back.
PauseFlow::PauseFlow(const LevelStage& stage, LevelEntities& entities, GameHud& hud, EnemyWaves& waves,
                     GestureDelegate* taps)
    : stage_(stage), entities_(entities), hud_(hud), waves_(waves), taps_(taps), userModel_(UserModel::getInstance()) {}

void PauseFlow::onPauseBtn() {
    GAME_LOG("pauseBtn");
    // The pop-up is looked up by name instead of being held as a pointer, so nothing dangles once
    // it has closed. The early return keeps a second pop-up from being stacked on the first.
    if (auto* popUp = dynamic_cast<PausePopUp*>(stage_.node->getChildByName(PAUSE_LAYER_NAME))) {
        PluginHelper::hideAdmobBanner();
        popUp->onRestartBtn();
        return;
    }
    PluginHelper::logFireBaseEvent("pause_game");
    pauseGame();
    if (PausePopUp* popUp = PausePopUp::create()) {
        popUp->setPopUpDelegate(this);
        stage_.node->addChild(popUp, Z_PAUSE_POPUP);
        // The lookup at the top depends on this name; without it the next press would not find the
        // open pop-up and would add another.
        popUp->setName(PAUSE_LAYER_NAME);
    }
    PluginHelper::showAdmobBanner();
}

// Stops the parts of the level one by one. Of the stage's node only the per-frame update is ended
// here, while the count-down of a paid continue runs as an action on that same node.
void PauseFlow::pauseGame() {
    logEnter("void PauseFlow::pauseGame()");
    isPause_ = true;
    waves_.stopSpawnTimer();
    stage_.node->unscheduleUpdate();
    if (stage_.background) stage_.background->pauseBg();
    if (stage_.ground) stage_.ground->pausePlatform();
    // With no delegate, gestures made while the pop-up is open do not reach the level's tap
    // handler.
    if (stage_.gestures) stage_.gestures->setDelegate(nullptr);
    userModel_->commitSetting();
    // A level whose player could not be made (pictures missing) still pauses.
    if (Ninja* player = entities_.getPlayer()) player->pause();
    hud_.stopSmallNinjaRun();
    // Pausing is the same call for each living enemy, so the general callback is enough. Resuming
    // needs the two typed callbacks instead, since melee ninjas and heavy enemies each bring their
    // own resumeAfterPause().
    entities_.forEachLivingEnemy([](Ninja* enemy) { enemy->pause(); }, nullptr, nullptr);
}

// Undoes pauseGame() for both ways back into play: the resume button, and continueLevel() after
// the count-down.
void PauseFlow::resumeGame() {
    logEnter("void PauseFlow::resumeGame()");
    isPause_ = false;
    PluginHelper::hideAdmobBanner();
    PluginHelper::hideFbLikeBtn();
    if (stage_.background) stage_.background->resumeBg();
    if (stage_.ground) stage_.ground->resumePlatform();
    if (stage_.gestures) stage_.gestures->setDelegate(taps_);
    hud_.StartSmallNinjaRun();
    stage_.node->scheduleUpdate();
    hud_.updateCoinValue();
    waves_.resumeSpawnTimer();
    Ninja* player = entities_.getPlayer();
    // The player starts again from walking, whatever move the pause interrupted.
    player->walk();
    // Makes sure the player takes part in contacts again if its body was disabled when play
    // stopped.
    if (ve::PhysicsBody* body = player->getSprite()->getPhysicsBody()) body->setEnabled(true);
    entities_.getIntroNinja()->setIsHurting(false);
    entities_.forEachLivingEnemy(
        nullptr, [](EnemyNinjaMelee* enemy) { enemy->resumeAfterPause(); },
        [](EnemyHeavy* enemy) { enemy->resumeAfterPause(); });
}

// Restores the player before anything moves: resumeGame() comes last, because it schedules the
// layer's update again.
void PauseFlow::continueLevel() {
    Ninja* player = entities_.getPlayer();
    player->setBlood(userModel_->getPlayerBlood());
    // Must follow setBlood(), since the percentage is read from the player. The bar takes a
    // fraction: 75 percent becomes 0.75.
    hud_.setBloodFill(static_cast<float>(player->getBloodPercent()) * 0.01f);
    isPause_ = false;
    isGameOver_ = false;
    // Cleared before resumeGame(), so that the first frame of play does not meet a player still
    // marked as dying.
    player->setWillDie(false);
    hud_.updateCoinValue();
    resumeGame();
}

// Only clears the way and starts the count-down; play goes on when that ends in continueLevel().
void PauseFlow::onSaveMe() {
    PluginHelper::hideAdmobBanner();
    PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_SAVE_ME);
    // A game over pop-up that is already gone is no error: the count-down starts either way.
    if (ve::Node* popUp = stage_.node->getChildByName(GAMEOVER_LAYER_NAME)) {
        stage_.node->removeChild(popUp, true);
        GAME_LOG("Just remove game over layer");
    } else {
        GAME_LOG("No game over layer found. all have been removed");
    }
    addCountDownEffect(SAVE_ME_COUNT);
    hud_.updateCoinValue();
}

// Calls itself once per number. Starting at 3 it shows 3, 2 and 1 for a second each, then calls
// continueLevel() after about three seconds.
void PauseFlow::addCountDownEffect(int n) {
    logEnter("void PauseFlow::addCountDownEffect(int)");
    GAME_LOG("number is: %d", n);
    // Large, white and outlined over the sky: the player waits on these digits.
    const float size = COUNT_DOWN_SIZE * stage_.visibleSize.height;
    ve::Label* label = ve::Label::createWithTTF(std::to_string(n), TITLE_FONT, size);
    if (label) {
        label->setAnchorPoint(ve::Vec2(0.5f, 1));
        label->setTextColor(ve::Color4B::WHITE);
        // On a screen 640 high the digits are 0.12 * 640 = 76.8 in size, and the outline 0.08 *
        // 76.8 = 6.1, cut to 6.
        label->enableOutline(DARK_GREEN_OUTLINE, static_cast<int>(0.08f * size));
        label->setPosition(0.5f * stage_.visibleSize.width, 0.9f * stage_.visibleSize.height);
        uikit::addLabelPlate(label);
        stage_.node->addChild(label, Z_COUNT_DOWN);
    }
    // The wait runs on the stage's node, not on the label, so the count goes on and the level
    // continues even when no label could be made.
    stage_.node->runAction(ve::Sequence::create({ve::DelayTime::create(1.0f), ve::CallFunc::create([this, label, n] {
                                                     // The old digit goes before the next is added, so
                                                     // two never overlap.
                                                     if (label) label->removeFromParent();
                                                     // Any n below 2 ends the count, so a start at 0 or
                                                     // less still waits one second and then continues.
                                                     if (n >= 2) {
                                                         addCountDownEffect(n - 1);
                                                     } else {
                                                         GAME_LOG("on count down complete!");
                                                         continueLevel();
                                                     }
                                                 })}));
}

void PauseFlow::restartGame() { ve::Director::getInstance()->replaceScene(GameScene::createScene()); }

void PauseFlow::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    logEnter("virtual void PauseFlow::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE)");
    switch (button) {
        case POPUP_BUTTON_RESTART: restartGame(); break;
        case POPUP_BUTTON_RESUME:
            // Done before resuming, so the weapon buttons match the shop items by the time play
            // goes on.
            hud_.updateWeaponWithShopItems();
            resumeGame();
            break;
        case POPUP_BUTTON_SAVE_ME: onSaveMe(); break;
        // Buttons that do not act on the running level are left to the shared link handling.
        default: followPopUpLink(button); break;
    }
}

// Only notes that the reward was earned. The continue waits for onAdmobRewardedClosed(), so
// nothing starts behind a video still on screen.
void PauseFlow::onAdmobRewarded(int) { hasFinishVideo_ = true; }

void PauseFlow::onAdmobRewardedClosed() {
    if (!hasFinishVideo_) {
        GAME_LOG("not finished video yet");
        return;
    }
    // Used up at once, so one finished video gives one continue; closing a later video early finds
    // the flag false and stops above.
    hasFinishVideo_ = false;
    // If the game over pop-up is gone by now, nothing more happens, though the flag is spent.
    if (auto* popUp = dynamic_cast<GameOverPopUp*>(stage_.node->getChildByName(GAMEOVER_LAYER_NAME)))
        popUp->onSaveMeVideo();
}

void PauseFlow::onFirstKeyClick() {
    // A lost level ignores the back key, which would otherwise put the pause pop-up over the game
    // over one.
    if (!isGameOver_) onPauseBtn();
}

void PauseFlow::onDoubleKey() {}
