#pragma once
#include "screens/PopUpLayer.h"

/// "EXIT GAME": asks whether to end the application. Has no delegate and swallows nothing.
class ExitGamePopUp : public PopUpLayer {
public:
    static ExitGamePopUp* create();
    /// The back key on the level-complete and game-over screens: shows the pop-up named
    /// "EXIT_POPUP_LAYER" on screen, or tells the one shown to disappear.
    static void toggleOn(ve::Node* screen);
    void loadLayer() override;

private:
    void addAnswerButton(ve::Node* panel, const char* image, const char* title, const ve::Vec2& anchor, float x,
                         void (ExitGamePopUp::*onEnded)());
    void onNo();
    void onYes();
};
