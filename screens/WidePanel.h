#pragma once
// The frame the shop and the coin store share.
#include <functional>
#include <string>

#include "util/UiKit.h"

class GameDelegate;

/// What addWidePanel made.
struct WidePanel {
    ve::Sprite* panel = nullptr;
    uikit::CoinBox coinBox;
};

/// The still scenery, the back-key layer telling delegate, "popup_bg_super_width.png" at the top
/// centre titled at 0.05 of its height, the back button calling onBack, and a coin box showing coins
/// with its left edge a quarter of the panel's width right of the centre; all added to screen.
WidePanel addWidePanel(ve::Node* screen, GameDelegate* delegate, const std::string& title, int coins,
                       std::function<void()> onBack);
