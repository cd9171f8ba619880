#pragma once
// Small builders shared by the screens and the game scene's HUD: the house style for labels and
// buttons, the button sound, sprites, panels and the coin box. Engine-only, so every game layer
// may use it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "util/HouseStyle.h"

namespace ve {
class Label;
class Node;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace ve

namespace uikit {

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

/// A button from one normal picture, touch enabled, zooming when pressed, calling onEnded when a
/// touch is lifted on it. Never null: a missing picture gives an empty button.
ve::ui::Button* makeButton(const std::string& image, const ve::Vec2& anchor, const ve::Vec2& position,
                           std::function<void()> onEnded);
/// Calls onEnded when a touch ends on the button (null-safe on both).
void onTouchEnded(ve::ui::Button* button, std::function<void()> onEnded);

/// One button of a table: its picture and what a press does.
struct ButtonEntry {
    const char* image;
    std::function<void()> action;
};
/// The entries' buttons in order (as makeButton), anchored at anchor, not yet placed or added;
/// a press plays the button sound, then the entry's action.
std::vector<ve::ui::Button*> makeSoundedButtons(const std::vector<ButtonEntry>& entries, const ve::Vec2& anchor);

/// A short word under an icon button that says what it does, in the house style (white, dark
/// green outline); a child of the button, so it zooms with it, and the same size on every button
/// whatever the button's scale on the screen at the time (call it once the button is in place in
/// its parent). Null when the font is missing.
ve::Label* addButtonCaption(ve::ui::Button* button, const std::string& text);
/// The name of a small icon button, shown under it (on a plate) while the keyboard or controller
/// focus is on it or the mouse pointer rests on it: where there is no room for a caption. Null-safe.
void addFocusName(ve::ui::Button* button, const std::string& text);

/// A dark, see-through plate behind a label that stands on the scenery, so its letters read on a
/// light sky as on dark hills; it follows the label's size as its text changes. Null-safe.
void addLabelPlate(ve::Label* label);

/// The height in points a caption takes under its button, gap included: what a row of captioned
/// buttons leaves free below it.
float buttonCaptionHeight();

/// Plays the sound of every button press.
void playButtonSound();
/// Starts the game's one music track, looping: the menus and the levels share it.
void playGameMusic();
/// The keyboard and controller focus in the house style: a gold frame edged in dark green that
/// breathes gently around the focused button.
void installFocusLook();

/// The running scene's direct child with this name, or null.
ve::Node* findInRunningScene(const std::string& name);

/// A whole number in decimal.
std::string decimal(long long value);

/// A plain scene whose only child is layer (an empty scene when layer is null).
ve::Scene* sceneWith(ve::Node* layer);

/// A sprite from a file (an empty sprite when the file is missing, so layouts still work).
ve::Sprite* makeSprite(const std::string& file, const ve::Vec2& anchor, const ve::Vec2& position);
/// Ends the application (a double back key on several screens).
void endApplication();

/// The visible size of the screen.
ve::Size visibleSize();
/// The width the art's sizes follow: the visible width, but no more than 16:9 of its height, so
/// text sized by the width keeps its size on an ultra-wide screen, as the pictures do.
float artWidth();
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
/// A coin box added to parent, its label at (0.6, 0.5) of the box in the house style's coin-count
/// size and outline, showing coins.
CoinBox addCoinBox(ve::Node* parent, const ve::Vec2& anchor, const ve::Vec2& position, int coins);

/// A listener on layer that claims every touch and keeps it from what lies beneath; onEnded, if
/// given, is told where each touch ended or was cancelled.
void swallowAllTouches(ve::Node* layer, std::function<void(const ve::Vec2&)> onEnded = nullptr);

}  // namespace uikit
