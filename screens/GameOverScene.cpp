#include "screens/GameOverScene.h"

#include "data/UserModel.h"
#include "engine/Director.h"
#include "gameplay/GameScene.h"
#include "screens/GameOverPopUp.h"
#include "screens/PopUpLinks.h"
#include "screens/ScreenKit.h"
#include "util/GameLog.h"

ve::Scene* GameOverScene::createScene() { return screenkit::sceneWith(create()); }

GameOverScene* GameOverScene::create() { return ve::createObject<GameOverScene>(); }

bool GameOverScene::init() {
    if (!ve::Layer::init()) return false;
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
    if (button == POPUP_BUTTON_RESTART) {
        ve::Director::getInstance()->replaceScene(GameScene::createScene());
        return;
    }
    followPopUpLink(button);
}

void GameOverScene::onFirstKeyClick() { screenkit::toggleExitPopUp(this); }

void GameOverScene::onDoubleKey() { logEnter("virtual void GameOverScene::onDoubleKey()"); }
