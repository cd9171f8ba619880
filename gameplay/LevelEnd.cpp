// The end of a level: the player's hits, the game-over sequence and the level-complete sequence.
#include "gameplay/LevelEnd.h"

#include <cstdlib>

#include "app/HostConfig.h"
#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "gameplay/GameHud.h"
#include "gameplay/LevelEntities.h"
#include "gameplay/LevelStage.h"
#include "gameplay/PauseFlow.h"
#include "gameplay/enemies/EnemyHeavy.h"
#include "gameplay/entities/GemController.h"
#include "gameplay/entities/IntroNinja.h"
#include "gameplay/entities/Ninja.h"
#include "gameplay/entities/PhysicsShapeCache.h"
#include "screens/CompleteLevelScene.h"
#include "screens/GameOverPopUp.h"
#include "util/GameLog.h"
#include "util/HouseStyle.h"
#include "util/UiKit.h"

namespace {
using housestyle::BANNER_FONT;
using housestyle::DARK_GREEN_OUTLINE;
// The dimming layer lies just below the banner, so the text itself is not dimmed, and the pop-up's
// value is far above both.
constexpr int Z_OVERLAY = 998;
constexpr int Z_BANNER = 999;
constexpr int Z_GAMEOVER_POPUP = 999999;
constexpr int COUNTED_HIT = 5;  // percentage points of health a hit must take to count
constexpr float GAME_OVER_WAIT = 0.5f;
constexpr float COMPLETE_WAIT = 0.75f;
// Winning level 99 still leads to level 100; winning level 100 leads to level 1.
constexpr int LAST_LEVEL = 99;  // a win above this goes back to level 1
}  // namespace

// Stage, entities, HUD and flow are held by reference, so they must outlive this object. The two
// models are shared singletons and are not owned here.
LevelEnd::LevelEnd(const LevelStage& stage, LevelEntities& entities, GameHud& hud, PauseFlow& flow,
                   std::function<void(bool won)> handOver)
    : stage_(stage),
      entities_(entities),
      hud_(hud),
      flow_(flow),
      handOver_(std::move(handOver)),
      levelModel_(LevelModel::getInstance()),
      userModel_(UserModel::getInstance()) {}

// Must be called while entities_ has a player, whose ninja is read here. Once the flow is marked
// game over, a late hit stores full health instead of the ninja's own, so it cannot overwrite the
// refill made by onGameOver.
void LevelEnd::onNinjaGetHit() {
    if (userModel_->getIsVibrate()) PluginHelper::vibrate(250);
    Ninja* player = entities_.getPlayer();
    userModel_->setPlayerBlood(flow_.getIsGameOver() ? IntroNinja::PLAYER_MAX_BLOOD : player->getBlood());
    // Without a health bar there is no earlier value to compare with, so the hit is not counted
    // either.
    if (!hud_.hasBloodBar()) return;
    float old = hud_.getBloodFill();
    int percent = player->getBloodPercent();
    hud_.setBloodFill(static_cast<float>(percent) * 0.01f);
    // The drop is measured against the fill the bar had before this call. From a full bar, a fall
    // to 94 gives 100 - 94 = 6 and counts, while a fall to 97 gives 3 and does not. The bar has
    // already moved by then, so small hits do not add up: 100 to 97 to 94 counts nothing.
    if (std::abs(static_cast<int>(old * 100) - percent) >= COUNTED_HIT) {
        levelModel_->setHitCount(levelModel_->getHitCount() + 1);
    }
}

void LevelEnd::onIntroNinjaDie(IntroNinja*) { onGameOver(); }

void LevelEnd::showBanner(const std::string& text) {
    banner_ = ve::Label::createWithTTF(text, BANNER_FONT, 0.05f * uikit::artWidth());
    if (banner_) {
        // With the anchor at the top centre, the position below fixes the text's upper edge at
        // nine tenths of the screen height, whatever the font size.
        banner_->setAnchorPoint(ve::Vec2(0.5f, 1));
        banner_->setPosition(0.5f * stage_.visibleSize.width, 0.9f * stage_.visibleSize.height);
        // White with the house outline: it stands over the dimmed game.
        banner_->setTextColor(ve::Color4B::WHITE);
        banner_->enableOutline(DARK_GREEN_OUTLINE, static_cast<int>(0.06f * banner_->getFontSize()));
        stage_.node->addChild(banner_, Z_BANNER);
    }
    // An alpha of 85 out of 255 darkens the game by a third. The overlay is added even when the
    // label could not be made.
    bannerOverlay_ = ve::LayerColor::create(ve::Color4B(0, 0, 0, 85));
    if (bannerOverlay_) stage_.node->addChild(bannerOverlay_, Z_OVERLAY);
}

void LevelEnd::removeBanner() {
    if (banner_) banner_->removeFromParent();
    if (bannerOverlay_) bannerOverlay_->removeFromParent();
    // The pointers only borrow nodes held by the stage's layer, so they are cleared once those are
    // removed; a second call then does nothing.
    banner_ = nullptr;
    bannerOverlay_ = nullptr;
}

// Runs in two stages: sound, logging and the flow flags at once, then adverts, pause and pop-up
// after GAME_OVER_WAIT.
void LevelEnd::onGameOver() {
    entities_.stopBatSounds();
    playLevelEffect("event3.mp3");
    PluginHelper::logFireBaseEvent("GameOver_Level_" + std::to_string(levelModel_->getLevel()));
    PluginHelper::logFireBaseEvent("Game_Over");
    flow_.setIsPause(true);
    // Set before the wait, so that onNinjaGetHit already treats hits during that half second as
    // coming after the end.
    flow_.setIsGameOver(true);
    flow_.setHasFinishVideo(false);
    if (userModel_->getIsVibrate()) PluginHelper::vibrate(750);
    showBanner("GAME OVER");
    // The callback captures this and runs as an action of the stage's node, so this object must
    // still exist when the wait ends, unless the action is stopped first.
    stage_.node->runAction(ve::Sequence::create({ve::DelayTime::create(GAME_OVER_WAIT), ve::CallFunc::create([this] {
                                                     PluginHelper::showAdmobFullAd();
                                                     PluginHelper::showAdmobBanner();
                                                     removeBanner();
                                                     flow_.pauseGame();
                                                     // Refilled before the commit, so the health stored
                                                     // by onNinjaGetHit during the lost level is not what
                                                     // gets saved.
                                                     userModel_->setPlayerBlood(IntroNinja::PLAYER_MAX_BLOOD);
                                                     userModel_->commitSetting();
                                                     if (GameOverPopUp* popUp = GameOverPopUp::create(&flow_)) {
                                                         popUp->setName(GAMEOVER_LAYER_NAME);
                                                         stage_.node->addChild(popUp, Z_GAMEOVER_POPUP);
                                                     }
                                                     // Told even when the pop-up could not be created.
                                                     handOver_(false);
                                                 })}));
}

void LevelEnd::onLevelComplete() {
    entities_.stopBatSounds();
    // Read once up front, because setLevel below moves the model on to the next level while the
    // star record still needs the level just won.
    const int level = levelModel_->getLevel();
    PluginHelper::logFireBaseEvent("Complete_Level_" + std::to_string(level));
    PluginHelper::logFireBaseEvent("Complete_Level");
    if (level == 10) {
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_LEVEL_10);
    } else if (level == 5) {
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_LEVEL_5);
    } else if (level == 8) {
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_LEVEL_8);
    }
    const int stars = levelModel_->calculateStar();
    // At most one of these two is unlocked per win: three stars without a counted hit gives the
    // first, fewer stars without a counted hit gives the second. Hits under COUNTED_HIT do not
    // spoil either.
    if (stars > 2 && levelModel_->getHitCount() <= 0) {
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_FLAWLESS);
    } else if (levelModel_->getHitCount() <= 0) {
        PluginHelper::unlockAchievement(HostConfig::ACHIEVEMENT_NO_HIT);
    }
    playLevelEffect("event7.mp3");
    userModel_->resetShopLevelItems();
    userModel_->updateStarForLevel(level, levelModel_->calculateStar());
    const int next = level > LAST_LEVEL ? 1 : level + 1;
    levelModel_->setLevel(next);
    // Only ever raised: replaying level 3 with level 20 open leaves 20, and the wrap back to level
    // 1 locks nothing.
    if (userModel_->getMaxOpenLv() < next) userModel_->setMaxOpenLv(next);
    userModel_->commitSetting();
    stage_.node->unscheduleAllCallbacks();
    stage_.node->unscheduleUpdate();
    // Has to come before the runAction below, which would otherwise be stopped along with the
    // rest. It also cancels a game-over sequence still waiting on the same node.
    stage_.node->stopAllActions();
    // These singletons outlast the scene about to be replaced, so their base node and delegate are
    // cleared first.
    PhysicsShapeCache::getInstance()->setBaseNode(nullptr);
    GemController::getInstance()->setDelegate(nullptr);
    GAME_LOG("level: %d", next);
    showBanner("Level Complete!");
    stage_.node->runAction(ve::Sequence::create({ve::DelayTime::create(COMPLETE_WAIT), ve::CallFunc::create([this] {
                                                     PluginHelper::showAdmobBanner();
                                                     const int wins = levelModel_->getWinLevelCount();
                                                     // Tests the count before it is raised, so with a
                                                     // count starting at 0 the full-screen advert comes
                                                     // on the first, fourth and seventh win.
                                                     if (wins % 3 == 0) PluginHelper::showAdmobFullAd();
                                                     levelModel_->setWinLevelCount(wins + 1);
                                                     handOver_(true);
                                                     ve::Director::getInstance()->replaceScene(
                                                         CompleteLevelScene::createScene());
                                                 })}));
}
