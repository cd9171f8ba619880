#pragma once
#include "screens/PopUpLayer.h"

namespace ve {
class Label;
class Node;
namespace ui {
class Button;
}
}  // namespace ve

/// "GAME OVER": restart, shop, share, achievements, settings, rate, home, exit, and the save-me
/// continue bought with coins or a rewarded video. Swallows every touch outside its buttons.
class GameOverPopUp : public PopUpLayer {
public:
    static GameOverPopUp* create();
    /// Needs its delegate before it is built: several buttons call it directly.
    static GameOverPopUp* create(PopUpDelegate* delegate);
    bool initWithDelegate(PopUpDelegate* delegate);
    void loadLayer() override;
    void disappear() override;
    POPUP_BUTTON_TYPE getSelectBtnType() override { return selectedButton_; }
    void setSelectBtnType(POPUP_BUTTON_TYPE type) override { selectedButton_ = type; }

    /// Coins for a continue: level × 5 + 29.
    static int getSaveMePrice();
    int getSaveMePriceForLevel(int level) const { return level * 5 + 29; }
    /// The continue paid by a watched video (the game scene calls it when the video closed after its reward).
    void onSaveMeVideo();
    /// Shows the current balance in the coin box (coins bought in the coin store on top count at
    /// once when it is popped).
    void update(float dt) override;
    /// The coin box's balance label (null when the font is missing); tests read it.
    ve::Label* getCoinLabel() const { return coinLabel_; }

private:
    void addButtonRows(ve::Node* panel);
    void addSaveMeOffers(ve::Node* panel, float titleSize);
    void addCoinBox();
    void closeWith(POPUP_BUTTON_TYPE button);
    void tellDelegate(POPUP_BUTTON_TYPE button);
    void onCoinSaveMe();

    POPUP_BUTTON_TYPE selectedButton_ = POPUP_BUTTON_NONE;
    ve::ui::Button* homeButton_ = nullptr;
    ve::ui::Button* cupButton_ = nullptr;
    ve::Label* coinLabel_ = nullptr;  ///< a child of the coin box
    float rowX0_ = 0;
};
