/*
 * Puts a yes/no question over a screen. toggleOn looks for a child with a fixed name: it dismisses
 * the pop-up it finds there, or else adds a new one, so that name is the only state carried from
 * one press to the next. loadLayer builds the dimmer, panel, answers and question before it calls
 * appear(). NO only closes the pop-up, while YES ends the director's run.
 */
#include "screens/ExitGamePopUp.h"

#include "app/PluginHelper.h"
#include "engine/loop/Director.h"
#include "engine/text/Label.h"
#include "engine/scene/Sprite.h"
#include "screens/QuestionPopUp.h"
#include "util/UiKit.h"

namespace {
constexpr float TITLE_SIZE = 0.055f;  // of the panel's width, as the other pop-ups' titles
}  // namespace

ExitGamePopUp* ExitGamePopUp::create() { return ve::createObject<ExitGamePopUp>(); }

void ExitGamePopUp::toggleOn(ve::Node* screen) {
    if (!screen) return;
    // The cast makes sure of the type, so another kind of node under the same name is left alone
    // and a new pop-up is added beside it.
    if (auto* shown = dynamic_cast<ExitGamePopUp*>(screen->getChildByName("EXIT_POPUP_LAYER"))) {
        shown->disappear();
        return;
    }
    if (ExitGamePopUp* popUp = create()) {
        popUp->setName("EXIT_POPUP_LAYER");
        screen->addChild(popUp);
    }
}

void ExitGamePopUp::loadLayer() {
    addChild(ve::LayerColor::create(ve::Color4B(0, 0, 0, 85)));
    ve::Sprite* panel = uikit::addPanel(this, "popup_bg.png", ve::Vec2(0.5f, 0.5f),
                                        ve::Vec2(0.5f * visibleWidth_, 0.5f * visibleHeight_));
    const float bw = panel->getContentSize().width;
    const float bh = panel->getContentSize().height;

    // White with the house outline, as every title: the panel's blue is no ground for dark green.
    uikit::addPanelTitle(panel, "EXIT GAME", TITLE_SIZE * bw);
    // NO hangs by its right corner at 45% of the panel and YES by its left corner at 55%, so a
    // tenth of the panel stays free between them however wide the images are.
    addAnswerButton(panel, "button_bar_2.png", "NO", ve::Vec2(1, 0), 0.45f * bw, &ExitGamePopUp::onNo);
    addAnswerButton(panel, "button_bar_yes.png", "YES", ve::Vec2(0, 0), 0.55f * bw, &ExitGamePopUp::onYes);

    const float questionSize = 0.08f * bw;
    if (ve::Label* question = uikit::makeLabel(
            {"Do you really want to exit the game?", uikit::BANNER_FONT, questionSize, ve::Color3B::WHITE,
             static_cast<int>(0.06f * questionSize), ve::Vec2(0.5f, 1), ve::Vec2(0.5f * bw, 0.7f * bh)})) {
        question->setMaxLineWidth(0.8f * bw);
        question->setAlignment(ve::TextHAlignment::CENTER);
        panel->addChild(question);
    }
    appear();
}

// The member pointer is called on this pop-up from the lambda. The leading :: picks the free
// helper function; without it the name would resolve to this method.
void ExitGamePopUp::addAnswerButton(ve::Node* panel, const char* image, const char* title, const ve::Vec2& anchor,
                                    float x, void (ExitGamePopUp::*onEnded)()) {
    const float y = 0.125f * panel->getContentSize().height;
    ::addAnswerButton(panel, image, title, anchor, ve::Vec2(x, y), [this, onEnded] { (this->*onEnded)(); });
}

void ExitGamePopUp::onNo() {
    PluginHelper::logFireBaseEvent("Confirm_Exit_PopUp_NO");
    disappear();
}

void ExitGamePopUp::onYes() {
    PluginHelper::logEventWithFirebase("Confirm_Exit_PopUp_YES");
    ve::Director::getInstance()->end();
}
