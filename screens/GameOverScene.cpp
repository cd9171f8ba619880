#include "screens/GameOverScene.h"

#include "app/HostConfig.h"
#include "data/UserModel.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gameplay/GameScene.h"
#include "screens/GameOverPopUp.h"
#include "screens/OptionScene.h"
#include "screens/ScreenKit.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"

namespace {
void logEnter(const char* signature) { ve::platformLog(ve::LogPriority::DEBUG, "Kovra", "******** Enter: %s", signature); }
}  // namespace

ve::Scene* GameOverScene::createScene() { return screenkit::sceneWith(create()); }

GameOverScene* GameOverScene::create() { return ve::createObject<GameOverScene>(); }

bool GameOverScene::init() {
    if (!ve::Layer::init()) return false;
    ve::Size visible = ve::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    UserModel::getInstance()->setPlayerBlood(35);
    loadLayer();
    return true;
}

void GameOverScene::loadLayer() {
    screenkit::addHardKeyLayer(this, this);
    if (GameOverPopUp* popUp = GameOverPopUp::create(this)) addChild(popUp);
    addAllButtons();
}

void GameOverScene::addAllButtons() { logEnter("void GameOverScene::addAllButtons()"); }

void GameOverScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    ve::Director* director = ve::Director::getInstance();
    switch (button) {
        case POPUP_BUTTON_RESTART: director->replaceScene(GameScene::createScene()); break;
        case POPUP_BUTTON_HOME: director->pushScene(SelectLevelScene::createScene()); break;
        case POPUP_BUTTON_SHOP: director->pushScene(ShopScene::createScene()); break;
        case POPUP_BUTTON_RATE:
            if (ve::Application* app = ve::Application::getInstance()) app->openURL(HostConfig::STORE_PAGE_URL);
            break;
        case POPUP_BUTTON_EXIT: director->end(); break;
        case POPUP_BUTTON_SETTINGS: director->pushScene(OptionScene::createScene()); break;
        default: break;
    }
}

void GameOverScene::onFirstKeyClick() { screenkit::toggleExitPopUp(this); }

void GameOverScene::onDoubleKey() { logEnter("virtual void GameOverScene::onDoubleKey()"); }
