/*
 * Builds the pause panel and wires its six buttons. The base class's init() calls loadLayer(),
 * which lays the dimming layer and the touch cover down first, then the panel, and ends by
 * starting the grow-in. Resume closes the pop-up and reports through its delegate; the other
 * buttons open a scene or call the plugin helper directly, without telling the delegate.
 */
#include "screens/PausePopUp.h"

#include "app/PluginHelper.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "screens/OptionScene.h"
#include "screens/SelectLevelScene.h"
#include "screens/ShopScene.h"
#include "util/UiKit.h"

PausePopUp* PausePopUp::create() { return ve::createObject<PausePopUp>(); }

void PausePopUp::loadLayer() {
    addChild(ve::LayerColor::create(ve::Color4B(0, 0, 0, 63)));
    addTouchCover(0.5f * visibleHeight_);
    ve::Sprite* panel = uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 0.5f),
                                        ve::Vec2(0.5f * visibleWidth_, 0.5f * visibleHeight_));
    uikit::addPanelTitle(panel, "PAUSE", 0.055f * panel->getContentSize().width);
    addButtons(panel);
    appear();
}

void PausePopUp::addButtons(ve::Node* panel) {
    ve::Director* director = ve::Director::getInstance();
    const std::vector<ve::ui::Button*> buttons = uikit::makeSoundedButtons(
        {
            {"replay_btn_big.png", [this] { onRestartBtn(); }},
            {"shop_btn_big.png", [director] { director->pushScene(ShopScene::createScene()); }},
            {"fb_btn_big.png", [] { PluginHelper::shareFacebookDialog(uikit::SHARE_TEXT); }},
            {"setting_btn_big.png", [director] { director->pushScene(OptionScene::createScene()); }},
            {"cup_btn_big.png", [] { PluginHelper::showAchievementBoard(); }},
            {"home_btn_big.png", [director] { director->replaceScene(SelectLevelScene::createScene()); }},
        },
        ve::Vec2(0, 1));
    const float bw = panel->getContentSize().width;
    const float bh = panel->getContentSize().height;
    // Indexed by button in the loop below, so the words must keep the order and number of the
    // buttons above.
    const char* const captions[6] = {"RESUME", "SHOP", "SHARE", "OPTIONS", "AWARDS", "HOME"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        panel->addChild(buttons[i]);
        uikit::addButtonCaption(buttons[i], captions[i]);
    }
    const float u = buttons[0]->getContentSize().width;
    // The width left beside three buttons is cut into six parts: two at each side, one in each
    // gap. With bw 600 and u 120, v is 40, the columns start at 80, 240 and 400, and the last ends
    // at 520.
    const float v = (bw - 3 * u) / 6;
    // The rows stand apart by a button and a half, room for the first row's captions.
    const float rowY[2] = {
        0.725f * bh, 0.725f * bh - 1.25f * buttons[1]->getContentSize().height - 0.5f * uikit::buttonCaptionHeight()};
    const float columnX[3] = {2 * v, 3 * v + u, 4 * v + 2 * u};
    // Row by row: button 4 (AWARDS) gets column 1, row 1.
    for (int i = 0; i < 6; ++i) buttons[i]->setPosition(ve::Vec2(columnX[i % 3], rowY[i / 3]));
    setMainAction(buttons[0]);  // the keyboard and controller start on Resume
}

void PausePopUp::onRestartBtn() {
    // Also reached from the game scene's pause button and back key, which play no sound of their own.
    uikit::playButtonSound();
    // Set before closing, since finishClosing() hands this value to the delegate once the
    // animation ends.
    setSelectBtnType(POPUP_BUTTON_RESUME);
    disappear();
}
