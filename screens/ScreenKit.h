#pragma once
// Small builders shared by the screens: the house style for labels and buttons, the button
// sound, the exit pop-up toggled by the back key, the still scenery, panels and the coin box.
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "util/HouseStyle.h"
#include "util/UiKit.h"

namespace ve {
class Label;
class Node;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ve

class GameDelegate;

namespace screenkit {

// The house style under the kit's own names.
using housestyle::BANNER_FONT;
using housestyle::DARK_GREEN;
using housestyle::DARK_GREEN_OUTLINE;
using housestyle::GOLD;
using housestyle::TEXT_FONT;
using housestyle::TITLE_FONT;

inline constexpr const char* BUTTON_SOUND = "Button_2.mp3";
/// The text every share button posts.
inline constexpr const char* SHARE_TEXT = "Fight against the strongest Ninja!";

/// How a label looks and where it stands.
struct LabelDef {
    std::string text;
    std::string font = TITLE_FONT;
    float size = 24;
    ve::Color3B color = ve::Color3B::WHITE;
    /// Outline width in points; 0 for none. Outline colour is the dark green.
    int outline = 0;
    ve::Vec2 anchor{0.5f, 0.5f};
    ve::Vec2 position;
};

/// A label from the definition, or null when the font is missing.
ve::Label* makeLabel(const LabelDef& def);
/// A label added to parent (null-safe).
ve::Label* addLabel(ve::Node* parent, const LabelDef& def, int z = 0);

// The house button (util/UiKit.h) under the kit's own names.
using uikit::makeButton;
using uikit::onTouchEnded;

/// One button of a table: its picture and what a press does.
struct ButtonEntry {
    const char* image;
    std::function<void()> action;
};
/// The entries' buttons in order (as makeButton), anchored at anchor, not yet placed or added;
/// a press plays the button sound, then the entry's action.
std::vector<ve::ui::Button*> makeSoundedButtons(const std::vector<ButtonEntry>& entries, const ve::Vec2& anchor);

/// Plays the sound of every button press.
void playButtonSound();

/// The back key on the level-complete and game-over screens: shows the exit pop-up named
/// "EXIT_POPUP_LAYER", or tells the one shown to disappear.
void toggleExitPopUp(ve::Node* screen);

/// The running scene's direct child with this name, or null.
ve::Node* findInRunningScene(const std::string& name);

/// A whole number in decimal.
std::string decimal(long long value);

/// A plain scene whose only child is layer (an empty scene when layer is null).
ve::Scene* sceneWith(ve::Node* layer);

/// The still scenery every screen starts with (its per-frame step off); null-safe.
ve::Node* addStillBackground(ve::Node* screen);
/// The screen's back-key layer, telling delegate.
void addHardKeyLayer(ve::Node* screen, GameDelegate* delegate);
/// A sprite from a file (an empty sprite when the file is missing, so layouts still work).
ve::Sprite* makeSprite(const std::string& file, const ve::Vec2& anchor, const ve::Vec2& position);
/// Ends the application (a double back key on several screens).
void endApplication();

/// The visible size of the screen.
ve::Size visibleSize();
/// A panel picture added to screen (an empty sprite when the file is missing).
ve::Sprite* addPanel(ve::Node* screen, const std::string& file, const ve::Vec2& anchor, const ve::Vec2& position);
/// A panel's title: white, dark green outline of int(0.15 × size), anchor (0.5, 1) at (0.5, 0.915)
/// of the panel's size.
ve::Label* addPanelTitle(ve::Node* panel, const std::string& text, float size);
/// "left_btn.png" at the top left of the screen (anchor (0, 1) at (0.015 W, 0.98 H)).
void addBackButton(ve::Node* screen, std::function<void()> onEnded);

/// The coin box: "coin_bg.png" with the balance label centred in it.
struct CoinBox {
    ve::Sprite* box = nullptr;
    ve::Label* label = nullptr;
};
/// A coin box added to parent, its label at (0.6, 0.5) of the box, size 0.24 and outline 0.045 of
/// the box's height, showing coins.
CoinBox addCoinBox(ve::Node* parent, const ve::Vec2& anchor, const ve::Vec2& position, int coins);
/// The plus button right of a coin box (scale 0.475): opens the coin store on top.
void addCoinStoreButton(ve::Node* parent, const CoinBox& coinBox);

/// What addWidePanel made.
struct WidePanel {
    ve::Sprite* panel = nullptr;
    CoinBox coinBox;
};
/// The frame the shop and the coin store share: the still scenery, the back-key layer telling
/// delegate, "popup_bg_super_width.png" at the top centre titled at 0.05 of its height, the back
/// button calling onBack, and a coin box showing coins with its left edge a quarter of the
/// panel's width right of the centre.
WidePanel addWidePanel(ve::Node* screen, GameDelegate* delegate, const std::string& title, int coins,
                       std::function<void()> onBack);

/// A listener on layer that claims every touch and keeps it from what lies beneath; onEnded, if
/// given, is told where each touch ended or was cancelled.
void swallowAllTouches(ve::Node* layer, std::function<void(const ve::Vec2&)> onEnded = nullptr);

}  // namespace screenkit
