// Pausing, resuming, the paid continue (save me) with its count-down, and the pop-ups' buttons.
#include <algorithm>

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
#include "gameplay/GameSceneInternal.h"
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

namespace {
// Stops and restarts the running level and acts on the pop-ups' buttons. pauseGame halts the
// timers, layers and fighters and resumeGame sets them going again; isPause_ makes contacts and
// taps count for nothing in between. onPopUpClose leads to a restart, a resume or the continue,
// which counts down and reaches resumeGame through continueLevel. A rewarded video needs two calls
// in order: the reward sets hasFinishVideo_, and the closing then uses it up.
constexpr int Z_COUNT_DOWN = 9999;
// Higher than the count-down, so the pop-up covers the digits too.
constexpr int Z_PAUSE_POPUP = 99999;
constexpr int SAVE_ME_COUNT = 3;
constexpr float COUNT_DOWN_SIZE = 0.12f;  // of the screen's height
}  // namespace

// Visits melee enemies first, then heavy ones, and passes over those already due to die. Any of
// the three functions may be null; where two apply to an enemy, visit runs first. They must not
// add to or remove from the lists, which are being walked.
void GameScene::forEachLivingEnemy(const std::function<void(Ninja*)>& visit,
                                   const std::function<void(EnemyNinjaMelee*)>& melee,
                                   const std::function<void(EnemyHeavy*)>& heavy) {
    for (auto& list : meleeLists_) {
        for (const auto& enemy : list) {
            if (enemy->getNinja()->getWillDie()) continue;
            if (visit) visit(enemy->getNinja());
            if (melee) melee(enemy.get());
        }
    }
    for (auto& list : heavyLists_) {
        for (const auto& enemy : list) {
            if (enemy->getWillDie()) continue;
            if (visit) visit(enemy.get());
            if (heavy) heavy(enemy.get());
        }
    }
}

void GameScene::onPauseBtn() {
    GAME_LOG("pauseBtn");
    // With the pause pop-up already open, a further press goes to that pop-up instead of pausing a
    // second time.
    if (auto* popUp = dynamic_cast<PausePopUp*>(getChildByName(PAUSE_LAYER_NAME))) {
        PluginHelper::hideAdmobBanner();
        popUp->onRestartBtn();
        return;
    }
    PluginHelper::logFireBaseEvent("pause_game");
    pauseGame();
    if (PausePopUp* popUp = PausePopUp::create()) {
        popUp->setPopUpDelegate(this);
        addChild(popUp, Z_PAUSE_POPUP);
        // The name is what the search at the top of this method finds on the next press.
        popUp->setName(PAUSE_LAYER_NAME);
    }
    PluginHelper::showAdmobBanner();
}

void GameScene::pauseGame() {
    logEnter("void GameScene::pauseGame()");
    isPause_ = true;
    // The spawn timer is ended, not held. waitTimeLeft_ stands still while update is unscheduled,
    // and resumeGame works out the rest from it.
    stopActionByTag(TAG_SPAWN_TIMER);
    unscheduleUpdate();
    if (bgLayer_) bgLayer_->pauseBg();
    if (platformLayer_) platformLayer_->pausePlatform();
    // Without a delegate the gesture layer has no scene to tell of taps; resumeGame puts it back.
    if (gestureLayer_) gestureLayer_->setDelegate(nullptr);
    userModel_->commitSetting();
    // A level whose player could not be made (pictures missing) still pauses.
    if (Ninja* player = getPlayer()) player->pause();
    if (progressRunner_) progressRunner_->stopAllActions();
    forEachLivingEnemy([](Ninja* enemy) { enemy->pause(); }, nullptr, nullptr);
}

void GameScene::resumeGame() {
    logEnter("void GameScene::resumeGame()");
    isPause_ = false;
    PluginHelper::hideAdmobBanner();
    PluginHelper::hideFbLikeBtn();
    if (bgLayer_) bgLayer_->resumeBg();
    if (platformLayer_) platformLayer_->resumePlatform();
    if (gestureLayer_) gestureLayer_->setDelegate(this);
    StartSmallNinjaRun();
    scheduleUpdate();
    updateCoinValue();
    // The timer's remainder: the pending delay less the time it had already run.
    stopActionByTag(TAG_SPAWN_TIMER);
    // Despite its name, waitTimeLeft_ counts up from frame to frame: with a delay of 5 seconds and
    // 2 already waited, the new timer runs for 3. Stopping any old timer first keeps two from
    // running side by side.
    if (!enemyDelays_.empty()) startSpawnTimer(enemyDelays_.front() - waitTimeLeft_);
    Ninja* player = getPlayer();
    // Unlike pauseGame, this needs a player and does not test for one.
    player->walk();
    if (ve::PhysicsBody* body = player->getSprite()->getPhysicsBody()) body->setEnabled(true);
    introNinja_->setIsHurting(false);
    forEachLivingEnemy(nullptr, [](EnemyNinjaMelee* enemy) { enemy->resumeAfterPause(); },
                       [](EnemyHeavy* enemy) { enemy->resumeAfterPause(); });
}

// Brings a lost level back: full blood and the cleared flags come first, because resumeGame sets
// the player walking at once. Clearing isGameOver_ also lets the level's keys work again.
void GameScene::continueLevel() {
    Ninja* player = getPlayer();
    player->setBlood(userModel_->getPlayerBlood());
    // The bar's scale is the percentage as a fraction: 100 gives 1, 50 gives 0.5.
    if (bloodSlide_) bloodSlide_->setScaleX(static_cast<float>(player->getBloodPercent()) * 0.01f);
    isPause_ = false;
    isGameOver_ = false;
    player->setWillDie(false);
    updateCoinValue();
    resumeGame();
}

void GameScene::onSaveMe() {
    PluginHelper::hideAdmobBanner();
    PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_SAVE_ME);
    if (ve::Node* popUp = getChildByName(GAMEOVER_LAYER_NAME)) {
        removeChild(popUp, true);
        GAME_LOG("Just remove game over layer");
    } else {
        GAME_LOG("No game over layer found. all have been removed");
    }
    // Play is not resumed here; that waits for the last digit of the count-down.
    addCountDownEffect(SAVE_ME_COUNT);
    updateCoinValue();
}

void GameScene::addCountDownEffect(int n) {
    logEnter("void GameScene::addCountDownEffect(int)");
    GAME_LOG("number is: %d", n);
    // Large, white and outlined over the sky: the player waits on these digits.
    const float size = COUNT_DOWN_SIZE * visibleSize_.height;
    ve::Label* label = ve::Label::createWithTTF(std::to_string(n), TITLE_FONT, size);
    if (label) {
        label->setAnchorPoint(ve::Vec2(0.5f, 1));
        label->setTextColor(ve::Color4B::WHITE);
        // On a screen 600 high the digits are 72 in size, and 0.08 of that, 5.76, is cut to an
        // outline of 5.
        label->enableOutline(DARK_GREEN_OUTLINE, static_cast<int>(0.08f * size));
        label->setPosition(0.5f * visibleSize_.width, 0.9f * visibleSize_.height);
        addChild(label, Z_COUNT_DOWN);
    }
    // Each call shows one digit for a second and then starts the next: 3, 2, 1, and continueLevel
    // after about three seconds. If the label could not be made, the count still runs, only
    // without digits.
    runAction(ve::Sequence::create({ve::DelayTime::create(1.0f), ve::CallFunc::create([this, label, n] {
                                        if (label) label->removeFromParent();
                                        if (n >= 2) {
                                            addCountDownEffect(n - 1);
                                        } else {
                                            GAME_LOG("on count down complete!");
                                            continueLevel();
                                        }
                                    })}));
}

// The new scene is built in full before the old one is replaced, so for a while both exist.
void GameScene::restartGame() { ve::Director::getInstance()->replaceScene(GameScene::createScene()); }

void GameScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    logEnter("virtual void GameScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE)");
    switch (button) {
        case POPUP_BUTTON_RESTART: restartGame(); break;
        case POPUP_BUTTON_RESUME:
            // The weapon buttons are brought up to date with the shop's items before play goes on.
            updateWeaponWithShopItems();
            resumeGame();
            break;
        case POPUP_BUTTON_SAVE_ME: onSaveMe(); break;
        default: followPopUpLink(button); break;
    }
}

void GameScene::onAdmobRewarded(int) { hasFinishVideo_ = true; }

void GameScene::onAdmobRewardedClosed() {
    if (!hasFinishVideo_) {
        GAME_LOG("not finished video yet");
        return;
    }
    // Cleared before use, so one watched video gives one continue. Closing a video without a
    // reward leaves by the return above and changes nothing.
    hasFinishVideo_ = false;
    if (auto* popUp = dynamic_cast<GameOverPopUp*>(getChildByName(GAMEOVER_LAYER_NAME))) popUp->onSaveMeVideo();
}
