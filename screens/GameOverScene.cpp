/*
 * Hosts the game-over pop-up as a scene of its own, being both its parent and its delegate. A
 * press comes back through onPopUpClose, which changes scene, while the first press of the hard
 * key toggles the exit question on top.
 */
#include "screens/GameOverScene.h"

#include "app/HardKeyLayer.h"
#include "data/UserModel.h"
#include "engine/loop/Director.h"
#include "gameplay/GameScene.h"
#include "screens/ExitGamePopUp.h"
#include "screens/GameOverPopUp.h"
#include "screens/PopUpLinks.h"
#include "util/GameLog.h"
#include "util/UiKit.h"

ve::Scene* GameOverScene::createScene() { return uikit::sceneWith(create()); }

GameOverScene* GameOverScene::create() { return ve::createObject<GameOverScene>(); }

bool GameOverScene::init() {
    if (!ve::Layer::init()) return false;
    UserModel::getInstance()->setPlayerBlood(35);
    loadLayer();
    return true;
}

void GameOverScene::loadLayer() {
    HardKeyLayer::addTo(this, this);
    if (GameOverPopUp* popUp = GameOverPopUp::create(this)) addChild(popUp);
    addAllButtons();
}

void GameOverScene::addAllButtons() { logEnter("void GameOverScene::addAllButtons()"); }

// Only a restart is handled here, by replacing this scene with a new game; every other choice,
// save-me included, is passed to followPopUpLink.
void GameOverScene::onPopUpClose(POPUP_TYPE, POPUP_BUTTON_TYPE button) {
    if (button == POPUP_BUTTON_RESTART) {
        ve::Director::getInstance()->replaceScene(GameScene::createScene());
        return;
    }
    followPopUpLink(button);
}

void GameOverScene::onFirstKeyClick() { ExitGamePopUp::toggleOn(this); }

void GameOverScene::onDoubleKey() { logEnter("virtual void GameOverScene::onDoubleKey()"); }
