#pragma once
#include "engine/scene/Layer.h"
#include "util/GameDelegate.h"
#include "util/PopUpDelegate.h"

namespace ve {
class Scene;
}

/// A stand-alone screen showing the game-over pop-up and acting on its buttons.
class GameOverScene : public ve::Layer, public GameDelegate, public PopUpDelegate {
public:
    static ve::Scene* createScene();
    static GameOverScene* create();
    bool init() override;
    void onFirstKeyClick() override;
    void onDoubleKey() override;
    void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) override;

private:
    void loadLayer();
    void addAllButtons();
};
