#pragma once
#include "screens/PopUpLayer.h"

/// "PAUSE": resume, shop, share, settings, achievements, home. Swallows touches on the lower half
/// of the screen only, so the game's pause button still works.
class PausePopUp : public PopUpLayer {
public:
    static PausePopUp* create();
    void loadLayer() override;
    /// The resume button: sound, selected button 2 (resume), disappear.
    void onRestartBtn();

private:
    void addButtons(ve::Node* panel);
};
