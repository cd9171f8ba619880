// What the humanoid holds: blades, axe, spear, club, bomb or stone, and the shield.
// Drawn in figure units with y up.
#include <cmath>

#include "CharacterParts.h"

namespace assetgen {

namespace {

constexpr double DEG = M_PI / 180.0;

struct V2 {
    double x, y;
};
// Zero degrees points straight down and 90 along positive x: with length 1 these give (0, -1) and
// (1, 0).
V2 dirFromDown(double deg, double len) { return {std::sin(deg * DEG) * len, -std::cos(deg * DEG) * len}; }

}  // namespace

// Shapes are laid out as distances along and across the prop's direction, so one angle turns the
// whole prop about the hand. The held flag matters only for the bomb and the stone.
void drawProp(const Ink& ink, double x, double y, double deg, bool held) {
    const V2 hand{x, y};
    const V2 d = dirFromDown(deg, 1);
    // Maps a distance past the hand and a sideways offset to figure coordinates; a negative
    // distance lies behind the hand. For a prop pointing straight down, the direction is (0, -1)
    // and the normal (1, 0), so along(10, 3) is the hand plus (3, -10).
    auto along = [&](double l, double side) {
        const V2 n{-d.y, d.x};
        return V2{hand.x + d.x * l + n.x * side, hand.y + d.y * l + n.y * side};
    };
    // A straight part along the prop's direction, from `l0` to `l1` past the hand.
    auto stick = [&](double l0, double l1, double width, const Rgb& c, double outline) {
        const V2 a = along(l0, 0), b = along(l1, 0);
        const double pts[] = {a.x, a.y, b.x, b.y};
        limb(ink.cr, pts, 2, width, c, outline);
    };
    switch (ink.style.prop) {
        case Prop::KATANA:
        case Prop::BIG_SWORD: {
            // Both swords share one shape and differ in length, half width and guard colour.
            const double len = ink.style.prop == Prop::KATANA ? 40 : 52;
            const double w = ink.style.prop == Prop::KATANA ? 2.4 : 4.2;
            // The grip ends at 3, exactly where the blade starts.
            stick(-6, 3, 3.0, hex(0x3b2420), ink.outline);
            cairo_new_path(ink.cr);
            // The tip sits off the centre line: one edge runs straight to it, the other turns in
            // at 92 % of the length, which is 36.8 of 40 for the katana.
            const V2 a = along(3, -w), b = along(len * 0.92, -w * 0.9), t = along(len, w * 0.6), c = along(3, w);
            cairo_move_to(ink.cr, a.x, a.y);
            cairo_line_to(ink.cr, b.x, b.y);
            cairo_line_to(ink.cr, t.x, t.y);
            cairo_line_to(ink.cr, c.x, c.y);
            cairo_close_path(ink.cr);
            // The shading is tied to heights around the hand, so it does not turn with the blade.
            fillGradientOutlined(ink.cr, hex(0xf4f7fb), hex(0x9aa7b5), hand.y + 10, hand.y - 10, ink.outline * 0.8);
            // Drawn last to cover the joint of grip and blade, reaching 2.2 half widths to either
            // side.
            const V2 q0 = along(3, -w * 2.2), q1 = along(3, w * 2.2);
            const double guard[] = {q0.x, q0.y, q1.x, q1.y};
            limb(ink.cr, guard, 2, 2.6, ink.style.prop == Prop::BIG_SWORD ? hex(0xe8b530) : hex(0x333333),
                 ink.outline * 0.7);
            break;
        }
        case Prop::AXE: {
            stick(-10, 38, 3.4, hex(0x7a4f2a), ink.outline);
            cairo_new_path(ink.cr);
            // Only p0 and p3 lie on the outline, both on the shaft. The other two are control
            // points that pull the edge out, to 15.75 from the shaft at the middle of the curve.
            const V2 p0 = along(18, 0), p1 = along(12, 20), p2 = along(40, 22), p3 = along(34, 0);
            cairo_move_to(ink.cr, p0.x, p0.y);
            cairo_curve_to(ink.cr, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
            cairo_close_path(ink.cr);
            fillOutlined(ink.cr, hex(0xc9d2db), ink.outline);
            break;
        }
        case Prop::SPEAR: {
            stick(-30, 48, 2.8, hex(0x8a5a30), ink.outline);
            cairo_new_path(ink.cr);
            // The head's base at 47 overlaps the shaft's end at 48, so no gap shows between them.
            const V2 t = along(62, 0), l = along(47, -4), r = along(47, 4);
            cairo_move_to(ink.cr, t.x, t.y);
            cairo_line_to(ink.cr, l.x, l.y);
            cairo_line_to(ink.cr, r.x, r.y);
            cairo_close_path(ink.cr);
            fillOutlined(ink.cr, hex(0xd9e1e8), ink.outline);
            const V2 f0 = along(44, 0), f1 = along(40, -3);
            const double flag[] = {f0.x, f0.y, f1.x, f1.y};
            limb(ink.cr, flag, 2, 3.0, ink.style.accent, ink.outline * 0.6);
            break;
        }
        case Prop::CLUB: {
            // These two points serve only the gradient, which runs between the heights of the
            // club's ends.
            const V2 a = along(-6, 0), b = along(40, 0);
            cairo_new_path(ink.cr);
            // The half width grows from 2.5 at the grip to 7 at the head; the curve then rounds
            // the end off, reaching about 45 rather than its control points at 47.
            const V2 c0 = along(-6, -2.5), c1 = along(40, -7), c2 = along(40, 7), c3 = along(-6, 2.5);
            cairo_move_to(ink.cr, c0.x, c0.y);
            cairo_line_to(ink.cr, c1.x, c1.y);
            cairo_curve_to(ink.cr, along(47, -7).x, along(47, -7).y, along(47, 7).x, along(47, 7).y, c2.x, c2.y);
            cairo_line_to(ink.cr, c3.x, c3.y);
            cairo_close_path(ink.cr);
            fillGradientOutlined(ink.cr, hex(0xa8743f), hex(0x6d4322), a.y, b.y, ink.outline);
            // Studs alternate sides near the edges: at 24 and 38 on the negative side, at 31 on
            // the positive one.
            for (int k = 0; k < 3; ++k) {
                const V2 s = along(24 + k * 7, (k % 2 ? 6.5 : -6.5));
                circlePath(ink.cr, s.x, s.y, 1.6);
                fillOutlined(ink.cr, hex(0xdddddd), ink.outline * 0.5);
            }
            break;
        }
        case Prop::BOMB:
        case Prop::STONE:
            // Once released, nothing is drawn at the hand; drawThrowable takes its own centre, so
            // the same shape can be drawn elsewhere.
            if (held) {
                const V2 c = along(2, 0);
                drawThrowable(ink, c.x, c.y);
            }
            break;
        case Prop::NONE: break;
    }
}

// The point is the body's centre. Any prop other than the bomb gets the stone, so the caller
// decides whether a throwable applies.
void drawThrowable(const Ink& ink, double x, double y) {
    const V2 c{x, y};
    if (ink.style.prop == Prop::BOMB) {
        circlePath(ink.cr, c.x, c.y, 6.5);
        fillGradientOutlined(ink.cr, hex(0x4a4a5a), hex(0x17171f), c.y + 6, c.y - 6, ink.outline);
        // The fuse starts about 5.8 from the centre, inside the 6.5 radius, so it joins the body
        // without a gap.
        const double fuse[] = {c.x + 3, c.y + 5, c.x + 5, c.y + 9};
        limb(ink.cr, fuse, 2, 1.5, hex(0xc9a46a), ink.outline * 0.5);
        starPath(ink.cr, c.x + 5.5, c.y + 10, 3, 1.2, 6);
        fillOutlined(ink.cr, hex(0xffd23c), 0);
    } else {
        cairo_new_path(ink.cr);
        cairo_move_to(ink.cr, c.x - 8, c.y - 4);
        cairo_line_to(ink.cr, c.x - 4, c.y + 7);
        cairo_line_to(ink.cr, c.x + 5, c.y + 8);
        cairo_line_to(ink.cr, c.x + 9, c.y - 1);
        cairo_line_to(ink.cr, c.x + 3, c.y - 8);
        cairo_close_path(ink.cr);
        fillGradientOutlined(ink.cr, hex(0xaaa49a), hex(0x6c665e), c.y + 6, c.y - 6, ink.outline);
    }
}

// The tilt is in radians, unlike the degrees drawProp takes. The shield is drawn about its own
// origin, flat edge at 20 and point at -24, and the save and restore pair keeps the move and turn
// from affecting later drawing.
void drawShield(const Ink& ink, double x, double y, double tiltRad) {
    cairo_save(ink.cr);
    cairo_translate(ink.cr, x, y);
    cairo_rotate(ink.cr, tiltRad);
    cairo_new_path(ink.cr);
    cairo_move_to(ink.cr, -9, 20);
    cairo_line_to(ink.cr, 9, 20);
    cairo_curve_to(ink.cr, 11, 2, 8, -14, 0, -24);
    cairo_curve_to(ink.cr, -8, -14, -11, 2, -9, 20);
    cairo_close_path(ink.cr);
    // Set inside the rotated coordinates, so this shading tilts with the shield.
    fillGradientOutlined(ink.cr, shade(ink.style.accent, 1.15), shade(ink.style.accent, 0.75), 20, -24, ink.outline);
    // A smaller copy of the outline in metal, leaving the accent colour as a rim.
    cairo_new_path(ink.cr);
    cairo_move_to(ink.cr, -5, 15);
    cairo_line_to(ink.cr, 5, 15);
    cairo_curve_to(ink.cr, 6, 2, 4, -9, 0, -16);
    cairo_curve_to(ink.cr, -4, -9, -6, 2, -5, 15);
    cairo_close_path(ink.cr);
    fillOutlined(ink.cr, ink.style.metal, ink.outline * 0.6);
    cairo_restore(ink.cr);
}

}  // namespace assetgen
