/*
 * Turns a pop-up's closing button into a scene change, the store page or the end of the game, and
 * tells the caller by its result whether the button was dealt with.
 */
#include "screens/PopUpLinks.h"

#include "app/HostConfig.h"
#include "engine/loop/Application.h"
#include "engine/loop/Director.h"
#include "screens/OptionScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"

void openStorePage() {
    if (ve::Application* app = ve::Application::getInstance()) app->openURL(HostConfig::STORE_PAGE_URL);
}

bool followPopUpLink(POPUP_BUTTON_TYPE button) {
    ve::Director* director = ve::Director::getInstance();
    switch (button) {
        // Pushed rather than replaced, so the screen below stays on the director's stack to return
        // to.
        case POPUP_BUTTON_HOME: director->pushScene(SelectLevelScene::createScene()); return true;
        case POPUP_BUTTON_SHOP: director->pushScene(ShopScene::createScene()); return true;
        case POPUP_BUTTON_RATE: openStorePage(); return true;
        case POPUP_BUTTON_EXIT: director->end(); return true;
        case POPUP_BUTTON_SETTINGS: director->pushScene(OptionScene::createScene()); return true;
        default: return false;
    }
}
