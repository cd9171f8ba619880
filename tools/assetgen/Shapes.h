#pragma once
// Drawn objects shared by several pictures: coins, bombs, stars, the chest and the button icons.
#include "Canvas.h"

namespace assetgen {

/// A gold coin of radius r; `squeeze` (0..1] narrows it horizontally, as when it spins.
void drawCoin(cairo_t* cr, double cx, double cy, double r, double squeeze);
/// A round black bomb with a lit fuse.
void drawBomb(cairo_t* cr, double cx, double cy, double r);
/// A fireball of core radius r flying along `angle` (radians, 0 = +x), its flame trailing behind;
/// the whole flame is centred on (cx, cy).
void drawFireball(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double angle);
/// A five-pointed star, gold when `filled`, else an empty grey slot.
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled);
/// The treasure chest at t in [0, 1]: shakes, opens with a glow, then vanishes in a burst.
void drawChestFrame(cairo_t* cr, double w, double h, double t);

enum class Icon {
    PAUSE,
    HOME,
    SHOP,
    SHARE,
    CUP,
    STAR,
    GEAR,
    PLAY,
    RESTART,
    CROSS,
    PLAY_VIDEO,
    PLUS,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    CHECK,
    LOCK,
    TAP
};

/// An icon centred at (cx, cy) filling a square of `size`, in `color` with the pack's outline.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgb& color);

}  // namespace assetgen
