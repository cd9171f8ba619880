#pragma once
#include "screens/PopUpLayer.h"

/// "EXIT GAME": asks whether to end the application. Has no delegate and swallows nothing.
class ExitGamePopUp : public PopUpLayer {
public:
    static ExitGamePopUp* create();
    void loadLayer() override;

private:
    void addAnswerButton(ve::Node* panel, const char* image, const char* title, const ve::Vec2& anchor,
                         float x, void (ExitGamePopUp::*onEnded)());
    void onNo();
    void onYes();
};
