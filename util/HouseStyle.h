#pragma once
// The game's type faces and colours, shared by the screens and the game scene's HUD.
#include "engine/base/Color.h"

namespace housestyle {

/// The dark green of titles' outlines and dark texts.
inline constexpr ve::Color3B DARK_GREEN{38, 87, 25};
inline constexpr ve::Color4B DARK_GREEN_OUTLINE{38, 87, 25, 255};
/// A deeper green for small dark text on light cards and bands, 4.5:1 or more on them.
inline constexpr ve::Color3B DEEP_GREEN{22, 52, 14};
/// The warm yellow of banner-style button titles.
inline constexpr ve::Color3B GOLD{241, 177, 66};

/// Titles, numbers and labels.
inline constexpr const char* TITLE_FONT = "fonts/ComixLoud.ttf";
/// Banners and captions.
inline constexpr const char* BANNER_FONT = "fonts/FightingSpirit.ttf";
/// Plain small text.
inline constexpr const char* TEXT_FONT = "fonts/arial.ttf";

/// The coin balance in its box ("coin_bg.png"): font size and outline width as shares of the
/// box's height, large enough to read at a glance.
inline constexpr float COIN_COUNT_SIZE = 0.4f;
inline constexpr float COIN_COUNT_OUTLINE = 0.05f;

}  // namespace housestyle
