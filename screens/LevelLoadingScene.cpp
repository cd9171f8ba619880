/*
 * Shows a progress bar while the shared resource manager loads a level's pictures, then replaces
 * itself with the tutorial or the game. createScene hands over the enemy kinds, onEnter starts the
 * load, and the manager reports back through onImageLoaded and onImageFinishLoading.
 */
#include "screens/LevelLoadingScene.h"

#include "app/HardKeyLayer.h"
#include "app/PluginHelper.h"
#include "data/LevelModel.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "gameplay/GameScene.h"
#include "screens/GameResourceManager.h"
#include "screens/LoadingScreenLook.h"
#include "screens/TutorialScene.h"
#include "util/GameLog.h"
#include "screens/BackAgainNote.h"
#include "util/UiKit.h"

ve::Scene* LevelLoadingScene::createScene(const std::vector<int>& enemyKinds) {
    GAME_LOG("list size: %d", static_cast<int>(enemyKinds.size()));
    ve::Scene* scene = ve::Scene::create();
    if (LevelLoadingScene* layer = create()) {
        // Must be set before the scene is entered, since onEnter passes the list to the manager.
        layer->setEnemyList(enemyKinds);
        layer->setName("MAIN_LAYER");
        scene->addChild(layer);
    }
    return scene;
}

// The manager outlives this screen and holds a plain pointer to it. forgetDelegate clears that
// pointer only if it still names this screen, so a successor's registration survives.
LevelLoadingScene::~LevelLoadingScene() { GameResourceManager::getInstance()->forgetDelegate(this); }

LevelLoadingScene* LevelLoadingScene::create() { return ve::createObject<LevelLoadingScene>(); }

bool LevelLoadingScene::init() {
    if (!ve::Layer::init()) return false;
    PluginHelper::hideAdmobBanner();
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    loadLayer();
    return true;
}

void LevelLoadingScene::loadLayer() {
    LoadingScreenLook look = addLoadingScreenLook(this, LoadingScreenLook::LOOK_ORDER_CAPTION_PERCENT);
    bar_ = look.bar;
    percentLabel_ = look.percent;
    const float size = 0.05f * visibleHeight_;
    uikit::addLabelPlate(uikit::addLabel(
        this,
        {"LEVEL " + uikit::decimal(LevelModel::getInstance()->getLevel()), uikit::TITLE_FONT, size, ve::Color3B::WHITE,
         static_cast<int>(0.15f * size), ve::Vec2(0.5f, 1), ve::Vec2(0.5f * visibleWidth_, 0.975f * visibleHeight_)}));
    HardKeyLayer::addTo(this, this);
}

// Loading waits for this point because during init the enemy list is not set yet.
void LevelLoadingScene::onEnter() {
    ve::Layer::onEnter();
    startConcurrentlyLoading();
}

void LevelLoadingScene::startConcurrentlyLoading() {
    GameResourceManager* manager = GameResourceManager::getInstance();
    // Registered before the load starts: with nothing left to load, the finish may be reported
    // before the call returns, and without a delegate this screen would never move on.
    manager->setDelegate(this);
    manager->loadLevelListConcurrently(enemyKinds_);
}

void LevelLoadingScene::onImageLoaded(float percent) { showLoadingProgress(bar_, percentLabel_, percent); }

void LevelLoadingScene::onImageFinishLoading() {
    if (bar_) bar_->setPercent(100);
    goToGameScene();
}

void LevelLoadingScene::goToGameScene() {
    GAME_LOG("------------------------ go to game scene");
    // Unregistered first, so no further report reaches a screen that is being replaced.
    GameResourceManager::getInstance()->setDelegate(nullptr);
    UserModel* user = UserModel::getInstance();
    ve::Director* director = ve::Director::getInstance();
    // The flag is cleared and committed before the tutorial opens, so the next level loaded goes
    // straight to the game.
    if (user->getIsFirstOpen()) {
        user->setIsFirstOpen(false);
        user->commitSetting();
        director->replaceScene(TutorialScene::createScene());
    } else {
        director->replaceScene(GameScene::createScene());
    }
}

void LevelLoadingScene::onFirstKeyClick() { showBackAgainNote(this); }

void LevelLoadingScene::onDoubleKey() { uikit::endApplication(); }
