// The heads of the humanoid rig: a ninja hood, faces under crown, helmet, straw hat or cap, a skull.
// Drawn in figure units with y up, centred on the head, facing +x.
#include <cmath>

#include "CharacterParts.h"

namespace assetgen {

namespace {

// The circle is built under a 0.8 vertical scale, but the scale is dropped before the fill. Cairo
// keeps the current path across cairo_restore, so the white becomes an ellipse while its outline
// is stroked at an even width. The pupil sits forward by 0.35 of the size and reaches 0.35 + 0.5 =
// 0.85 of it, so it stays inside the white.
void eye(const Ink& ink, double x, double y, double size) {
    cairo_save(ink.cr);
    cairo_translate(ink.cr, x, y);
    cairo_scale(ink.cr, 1.0, 0.8);
    circlePath(ink.cr, 0, 0, size);
    cairo_restore(ink.cr);
    fillOutlined(ink.cr, hex(0xffffff), ink.outline * 0.5);
    circlePath(ink.cr, x + size * 0.35, y, size * 0.5);
    setColor(ink.cr, outlineColor());
    cairo_fill(ink.cr);
}

// The stroke falls towards the front, which gives a scowl: for w = 10 it runs from 1.5 above y at
// the back to 2 below it at the front. The 1.6 thickness is in figure units and does not follow
// the head's radius.
void brow(const Ink& ink, double x, double y, double w) {
    const double pts[] = {x - w * 0.5, y + w * 0.15, x + w * 0.5, y - w * 0.2};
    limb(ink.cr, pts, 2, 1.6, outlineColor(), 0);
}

// Paints back to front: hood, slit, eye, brow, then the band and its tails over the hood.
// `flutter` is a phase in radians, so a caller that advances it by a full turn over a series gets
// tails that end where they began.
void ninjaHood(const Ink& ink, double rr, double flutter) {
    circlePath(ink.cr, 0, 0, rr);
    fillGradientOutlined(ink.cr, shade(ink.style.cloth, 1.15), shade(ink.style.cloth, 0.9), rr, -rr, ink.outline);
    // Eye slit.
    cairo_new_path(ink.cr);
    // The slit's front corners lie at about the hood's radius (0.98 across and 0.22 up is 1.004
    // rr), so the opening runs right to the front edge of the head.
    cairo_move_to(ink.cr, rr * 0.05, rr * 0.28);
    cairo_line_to(ink.cr, rr * 0.98, rr * 0.22);
    cairo_line_to(ink.cr, rr * 0.98, -rr * 0.18);
    cairo_line_to(ink.cr, rr * 0.05, -rr * 0.12);
    cairo_close_path(ink.cr);
    fillOutlined(ink.cr, ink.style.skin, ink.outline * 0.7);
    eye(ink, rr * 0.62, rr * 0.05, rr * 0.17);
    brow(ink, rr * 0.6, rr * 0.3, rr * 0.45);
    // Headband with tails that flutter behind.
    const double band[] = {-rr * 0.98, rr * 0.45, rr * 0.9, rr * 0.52};
    limb(ink.cr, band, 2, rr * 0.28, ink.style.accent, ink.outline * 0.7);
    const double f = flutter;
    // The second tail is longer and 1.3 radians out of step, so the two never move as one. With rr
    // = 20 they are 30 and 35 long and their tips end at x = -48 and -53. The middle point takes
    // half the wave, so the swing grows from the fixed root to the tip. The k * 2 and k * 4
    // offsets are plain figure units and do not scale with rr.
    for (int k = 0; k < 2; ++k) {
        const double len = rr * (1.5 + 0.25 * k);
        const double wave = std::sin(f + k * 1.3) * rr * 0.35;
        const double tail[] = {-rr * 0.9,
                               rr * 0.45,
                               -rr * 0.9 - len * 0.5,
                               rr * 0.45 + wave * 0.5 - k * 2,
                               -rr * 0.9 - len,
                               rr * 0.3 + wave - k * 4};
        limb(ink.cr, tail, 3, rr * 0.2, ink.style.accent, ink.outline * 0.6);
    }
}

// Picks what face() adds below the nose; PLAIN matches neither branch there and adds nothing.
enum class Face { PLAIN, BEARD, TUSKS };

// The bare head that the crown, helmet, hat and cap are painted over, so it has to be drawn before
// them. As y points up, the gradient from rr to -rr puts the lighter skin at the top.
void face(const Ink& ink, double rr, Face kind) {
    circlePath(ink.cr, 0, 0, rr);
    fillGradientOutlined(ink.cr, shade(ink.style.skin, 1.08), shade(ink.style.skin, 0.88), rr, -rr, ink.outline);
    // An ear at the back of the head.
    circlePath(ink.cr, -rr * 0.15, -rr * 0.02, rr * 0.22);
    fillOutlined(ink.cr, shade(ink.style.skin, 0.92), ink.outline * 0.7);
    eye(ink, rr * 0.55, rr * 0.12, rr * 0.16);
    brow(ink, rr * 0.52, rr * 0.4, rr * 0.5);
    // Nose at the front edge.
    cairo_new_path(ink.cr);
    // Both base corners lie inside the head circle and only the tip, at 1.12 rr, stands out of it,
    // which gives the profile its nose.
    cairo_move_to(ink.cr, rr * 0.92, rr * 0.05);
    cairo_line_to(ink.cr, rr * 1.12, -rr * 0.2);
    cairo_line_to(ink.cr, rr * 0.9, -rr * 0.25);
    cairo_close_path(ink.cr);
    fillOutlined(ink.cr, shade(ink.style.skin, 0.95), ink.outline * 0.6);
    const double mouth[] = {rr * 0.45, -rr * 0.48, rr * 0.82, -rr * 0.52};
    limb(ink.cr, mouth, 2, 1.4, outlineColor(), 0);
    if (kind == Face::BEARD) {
        cairo_new_path(ink.cr);
        // The last curve, back to the starting point, is the beard's upper edge. It sags to about
        // y = -0.49 rr at its middle, level with the mouth drawn just before.
        cairo_move_to(ink.cr, rr * 0.05, -rr * 0.15);
        cairo_curve_to(ink.cr, rr * 0.05, -rr * 0.9, rr * 0.3, -rr * 1.5, rr * 0.55, -rr * 1.65);
        cairo_curve_to(ink.cr, rr * 0.75, -rr * 1.3, rr * 0.95, -rr * 0.9, rr * 0.98, -rr * 0.3);
        cairo_curve_to(ink.cr, rr * 0.8, -rr * 0.6, rr * 0.4, -rr * 0.55, rr * 0.05, -rr * 0.15);
        cairo_close_path(ink.cr);
        fillGradientOutlined(ink.cr, hex(0x5a4032), hex(0x2e201a), -rr * 0.2, -rr * 1.6, ink.outline * 0.7);
    } else if (kind == Face::TUSKS) {
        // The tusks stand on the mouth line, at y = -0.5 rr, and point upwards to -0.18 rr.
        for (double x : {rr * 0.5, rr * 0.78}) {
            cairo_new_path(ink.cr);
            cairo_move_to(ink.cr, x - rr * 0.09, -rr * 0.5);
            cairo_line_to(ink.cr, x, -rr * 0.18);
            cairo_line_to(ink.cr, x + rr * 0.09, -rr * 0.5);
            cairo_close_path(ink.cr);
            fillOutlined(ink.cr, hex(0xfff6dc), ink.outline * 0.5);
        }
    }
}

// The base is 0.85 rr to each side at y = 0.55 rr, where the head circle is about 0.84 rr wide, so
// it just spans the head. The valleys between the three points are at 0.55 + 0.45 = 1.0 rr, the
// top of the head, so no scalp shows in them.
void crown(const Ink& ink, double rr) {
    cairo_new_path(ink.cr);
    const double y0 = rr * 0.55, y1 = rr * 1.45;
    cairo_move_to(ink.cr, -rr * 0.85, y0);
    cairo_line_to(ink.cr, -rr * 0.95, y1);
    cairo_line_to(ink.cr, -rr * 0.45, y0 + rr * 0.45);
    cairo_line_to(ink.cr, 0, y1 + rr * 0.1);
    cairo_line_to(ink.cr, rr * 0.45, y0 + rr * 0.45);
    cairo_line_to(ink.cr, rr * 0.95, y1);
    cairo_line_to(ink.cr, rr * 0.85, y0);
    cairo_close_path(ink.cr);
    fillGradientOutlined(ink.cr, hex(0xffe066), hex(0xd49a1c), y1, y0, ink.outline);
    circlePath(ink.cr, 0, y0 + rr * 0.28, rr * 0.16);
    fillOutlined(ink.cr, hex(0xd8323c), ink.outline * 0.5);
}

// The arc passes half a circle by 0.15 radians at each end, so the closing line lies a little
// below the centre, at about y = -0.11 rr. Its radius of 1.08 rr keeps the dome outside the head's
// own outline.
void helmet(const Ink& ink, double rr) {
    cairo_new_path(ink.cr);
    cairo_arc(ink.cr, 0, rr * 0.05, rr * 1.08, -0.15, M_PI + 0.15);
    cairo_close_path(ink.cr);
    fillGradientOutlined(ink.cr, shade(ink.style.metal, 1.25), shade(ink.style.metal, 0.8), rr, 0, ink.outline);
    // Crest.
    cairo_new_path(ink.cr);
    cairo_move_to(ink.cr, -rr * 0.6, rr * 0.9);
    cairo_curve_to(ink.cr, -rr * 0.2, rr * 1.9, rr * 0.5, rr * 1.7, rr * 0.6, rr * 0.95);
    cairo_close_path(ink.cr);
    fillOutlined(ink.cr, ink.style.accent, ink.outline);
    const double guard[] = {rr * 0.6, rr * 0.1, rr * 0.95, -rr * 0.55};
    limb(ink.cr, guard, 2, rr * 0.22, ink.style.metal, ink.outline * 0.7);
}

// The cone's sides pass about 1.33 rr from the head's centre, so the top of the head stays hidden.
// The brim reaches 2 rr to each side, twice the head's radius.
void strawHat(const Ink& ink, double rr) {
    cairo_new_path(ink.cr);
    cairo_move_to(ink.cr, -rr * 2.0, rr * 0.35);
    cairo_line_to(ink.cr, 0, rr * 1.55);
    cairo_line_to(ink.cr, rr * 2.0, rr * 0.35);
    cairo_curve_to(ink.cr, rr * 1.0, rr * 0.15, -rr * 1.0, rr * 0.15, -rr * 2.0, rr * 0.35);
    cairo_close_path(ink.cr);
    fillGradientOutlined(ink.cr, hex(0xf0d27a), hex(0xb98f3c), rr * 1.55, rr * 0.2, ink.outline);
}

// A half disc with its flat edge at y = 0.1 rr. The lens comes after it because it overlaps the
// cap's front, over the place where face() put the eye.
void capGoggles(const Ink& ink, double rr) {
    cairo_new_path(ink.cr);
    cairo_arc(ink.cr, 0, rr * 0.1, rr * 1.02, 0, M_PI);
    cairo_close_path(ink.cr);
    fillOutlined(ink.cr, ink.style.accent, ink.outline);
    roundedRectPath(ink.cr, rr * 0.2, rr * 0.05, rr * 0.8, rr * 0.45, rr * 0.2);
    fillOutlined(ink.cr, hex(0x8fd4e8), ink.outline * 0.7);
}

// Stands alone without face() and uses fixed colours, so the style's skin, cloth and metal have no
// effect here. The jaw is painted over the cranium so that its upper outline stays visible.
void skull(const Ink& ink, double rr) {
    cairo_new_path(ink.cr);
    cairo_arc(ink.cr, 0, rr * 0.15, rr * 1.05, 0, 2 * M_PI);
    cairo_close_path(ink.cr);
    fillGradientOutlined(ink.cr, hex(0xfbf6e6), hex(0xcfc6ac), rr * 1.2, -rr, ink.outline);
    roundedRectPath(ink.cr, -rr * 0.1, -rr * 1.05, rr * 1.0, rr * 0.6, rr * 0.2);
    fillOutlined(ink.cr, hex(0xe2dac2), ink.outline);
    for (int k = 0; k < 3; ++k) {
        const double tooth[] = {rr * (0.15 + 0.28 * k), -rr * 0.5, rr * (0.15 + 0.28 * k), -rr * 0.95};
        limb(ink.cr, tooth, 2, 0.9, outlineColor(), 0);
    }
    circlePath(ink.cr, rr * 0.45, rr * 0.2, rr * 0.3);
    setColor(ink.cr, hex(0x2a1f33));
    cairo_fill(ink.cr);
    circlePath(ink.cr, rr * 0.5, rr * 0.2, rr * 0.1);
    setColor(ink.cr, hex(0xff5a3c));
    cairo_fill(ink.cr);
}

}  // namespace

// The comma operator runs left to right, so in the paired cases the headgear is painted over the
// finished face. There is no default case: a new Headgear value draws nothing until it gets a case
// here.
void drawHead(const Ink& ink, double rr, double flutter) {
    switch (ink.style.head) {
        case Headgear::NINJA_HOOD: ninjaHood(ink, rr, flutter); break;
        case Headgear::CROWN: face(ink, rr, Face::BEARD), crown(ink, rr); break;
        case Headgear::HELMET: face(ink, rr, Face::PLAIN), helmet(ink, rr); break;
        case Headgear::STRAW_HAT: face(ink, rr, Face::PLAIN), strawHat(ink, rr); break;
        case Headgear::BALD: face(ink, rr, Face::TUSKS); break;
        case Headgear::SKULL: skull(ink, rr); break;
        case Headgear::CAP_GOGGLES: face(ink, rr, Face::PLAIN), capGoggles(ink, rr); break;
    }
}

}  // namespace assetgen
