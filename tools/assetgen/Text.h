#pragma once
// Text drawn with the fonts the pack ships (read straight from their Debian packages).
#include <string>

#include "Canvas.h"

namespace assetgen {

enum class Font { TITLE, ROUND };

/// The system file the font is read from (also copied into the pack).
std::string fontSourcePath(Font font);

/// Draws `text` centred at (cx, cy) with a fill and an outline of `outline` pixels.
/// Returns false (drawing nothing) when the font cannot be read.
bool drawText(cairo_t* cr, Font font, const std::string& text, double cx, double cy, double size, const Rgb& fill,
              const Rgb& outline, double outlineWidth);

}  // namespace assetgen
