#pragma once
// Pieces of the humanoid drawn in its own frame (figure units, y up): heads and what it holds.
#include "Character.h"

namespace assetgen {

/// What every part needs: the drawing context, the character's look, the outline width.
struct Ink {
    cairo_t* cr;
    const CharacterStyle& style;
    double outline;
};

/// The head of radius r centred on the origin, facing +x; `flutter` moves headband tails.
void drawHead(const Ink& ink, double r, double flutter);
/// The style's prop in the hand at (x, y), pointing along `deg` (from straight down, positive
/// forwards); a bomb or stone shows only while `held`.
void drawProp(const Ink& ink, double x, double y, double deg, bool held);
/// The style's bomb or stone centred at (x, y).
void drawThrowable(const Ink& ink, double x, double y);
/// A kite shield centred at (x, y), turned by `tilt` radians.
void drawShield(const Ink& ink, double x, double y, double tilt);

}  // namespace assetgen
