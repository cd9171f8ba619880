#pragma once
// The button builder the screens and the game scene's HUD share.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace ve::ui {
class Button;
}

namespace uikit {

/// A button from one normal picture, touch enabled, zooming when pressed, calling onEnded when a
/// touch is lifted on it. Never null: a missing picture gives an empty button.
ve::ui::Button* makeButton(const std::string& image, const ve::Vec2& anchor, const ve::Vec2& position,
                           std::function<void()> onEnded);
/// Calls onEnded when a touch ends on the button (null-safe on both).
void onTouchEnded(ve::ui::Button* button, std::function<void()> onEnded);

}  // namespace uikit
