#pragma once
// Measures a drawn screen the way a player sees it: bare bands at the window's edges, where the
// controls lie, and how tall and how distinct every label's letters come out in the real
// renderer's pixels.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture2D.h"

namespace ve {
class Node;
class Renderer;
class Scene;
}  // namespace ve

namespace measure {

/// A control the player can press, with its box in screen points.
struct Control {
    std::string name;
    ve::Rect box;
};

/// The visible buttons below root (the picture of each, clipped by scrolling views; buttons clipped
/// away wholly are left out), leaving out invisible touch covers that span most of the screen.
std::vector<Control> controlsUnder(ve::Node* root, const ve::Size& screen);

/// The edges ("left", "right", "top", "bottom") whose outer strip of the frame is a single colour.
std::vector<std::string> flatEdges(const ve::PixelBuffer& frame);

/// One label as drawn.
struct LabelLook {
    std::string text;
    /// Height in pixels of a capital H in the label's font, size, scale and colour, as drawn.
    float capHeight = 0;
    /// Contrast ratio of the letters' fill against what lies behind the label: the pixels of the
    /// frame drawn without it, at the fill's own pixels (the least distinct 5 % of them).
    float fillContrast = 0;
    /// The outline's width in pixels as drawn (0 for none) and its contrast ratio against the fill.
    float outlinePixels = 0;
    float outlineContrast = 0;
};

/// Every visible label below root with text, measured by drawing the scene four times through the
/// renderer (as it is, without the labels, with the letters in a marking colour, with every label
/// showing "H"); the scene is left as
/// it was.
std::vector<LabelLook> measureLabels(ve::Renderer& renderer, ve::Scene& scene, ve::Node* root);

/// The contrast ratio of two colours (1 to 21) by their relative luminance.
float contrastRatio(const ve::Color4B& a, const ve::Color4B& b);

}  // namespace measure
