// The button icons, each drawn in a unit square centred on the origin.
#include <cmath>

#include "Shapes.h"

namespace assetgen {

namespace {

// Leaves a triangle as the current path for the caller to fill. All three corners are s away from
// (x, y): the tip along dirDeg, the others 2.3 radians (about 132 degrees) to either side, so (x,
// y) lies inside the head and not at its tip.
void arrowHead(cairo_t* cr, double x, double y, double dirDeg, double s) {
    const double a = dirDeg * M_PI / 180;
    cairo_new_path(cr);
    cairo_move_to(cr, x + std::cos(a) * s, y + std::sin(a) * s);
    cairo_line_to(cr, x + std::cos(a + 2.3) * s, y + std::sin(a + 2.3) * s);
    cairo_line_to(cr, x + std::cos(a - 2.3) * s, y + std::sin(a - 2.3) * s);
    cairo_close_path(cr);
}

// The shape is laid out pointing right and then turned. With y pointing down, a positive angle
// turns clockwise on screen, so -90 points up and 90 points down.
void arrow(cairo_t* cr, double dirDeg, const Rgb& c, double ol) {
    cairo_save(cr);
    cairo_rotate(cr, dirDeg * M_PI / 180);
    cairo_new_path(cr);
    cairo_move_to(cr, 0.42, 0);
    cairo_line_to(cr, 0.0, -0.36);
    cairo_line_to(cr, 0.0, -0.16);
    cairo_line_to(cr, -0.38, -0.16);
    cairo_line_to(cr, -0.38, 0.16);
    cairo_line_to(cr, 0.0, 0.16);
    cairo_line_to(cr, 0.0, 0.36);
    cairo_close_path(cr);
    fillOutlined(cr, c, ol);
    cairo_restore(cr);
}

// With two heads, each arc runs from 0.3 to pi - 0.3, about 146 degrees, and the second is the
// first moved by pi. This leaves gaps of 0.6 radians for the heads. With one head, a single arc
// covers about 310 degrees.
void circularArrow(cairo_t* cr, const Rgb& c, double ol, bool twoHeads) {
    const double r = 0.3;
    const double from = twoHeads ? 0.3 : -0.9, to = twoHeads ? M_PI - 0.3 : 1.5 * M_PI - 0.2;
    auto arcPath = [&](double a0, double a1) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, a0, a1);
    };
    auto stroke = [&](double a0, double a1) {
        arcPath(a0, a1);
        strokeOutlined(cr, 0.13, c, ol);
    };
    stroke(from, to);
    // Adding 90 degrees to the end angle gives the direction of travel along the arc. For two
    // heads the first arc ends at about 163 degrees, on the left side, so its head points along
    // 253 degrees, which is up and slightly left: clockwise on screen. The head follows the stroke
    // so that it covers the arc's blunt end.
    arrowHead(cr, r * std::cos(to), r * std::sin(to), to * 180 / M_PI + 90, 0.17);
    fillOutlined(cr, c, ol);
    if (twoHeads) {
        stroke(from + M_PI, to + M_PI);
        arrowHead(cr, r * std::cos(to + M_PI), r * std::sin(to + M_PI), (to + M_PI) * 180 / M_PI + 90, 0.17);
        fillOutlined(cr, c, ol);
    }
}

/// Two crossing bars; the horizontal one is filled again so no outline shows where they meet.
void plus(cairo_t* cr, const Rgb& c, double ol, double half, double thick) {
    roundedRectPath(cr, -half, -thick, 2 * half, 2 * thick, 0.06);
    fillOutlined(cr, c, ol);
    roundedRectPath(cr, -thick, -half, 2 * thick, 2 * half, 0.06);
    fillOutlined(cr, c, ol);
    // The refill is inset by ol at the ends and half of ol along the sides, so it wipes the inner
    // seams but spares the outline round the bar. With half = 0.42, thick = 0.12 and ol = 0.03 it
    // covers 0.78 by 0.21.
    roundedRectPath(cr, -half + ol, -thick + ol * 0.5, 2 * half - 2 * ol, 2 * thick - ol, 0.05);
    fillOutlined(cr, c, 0);
}

void gear(cairo_t* cr, const Rgb& c, double ol) {
    cairo_new_path(cr);
    const int teeth = 8;
    // Four points make one tooth: two on the outer radius, two on the inner, each 11.25 degrees
    // apart. Points 0 and 1 are at 0.44, 2 and 3 at 0.33, and point 4 starts the next tooth at 45
    // degrees. With no current point, the first cairo_line_to acts as a move.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * M_PI * 2 / (teeth * 4);
        const double r = (i % 4 < 2) ? 0.44 : 0.33;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    circlePath(cr, 0, 0, 0.13);
    // The hub circle is in the same path as the teeth, so under the even-odd rule its inside
    // counts as outside and becomes a hole. The rule is set back afterwards, as it would otherwise
    // apply to later fills on this context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillOutlined(cr, c, ol);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// One closed outline, with the door as a notch in the bottom edge, so what lies behind the icon
// shows through the doorway.
void home(cairo_t* cr, const Rgb& c, double ol) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.42);
    cairo_line_to(cr, 0.44, -0.02);
    cairo_line_to(cr, 0.3, -0.02);
    cairo_line_to(cr, 0.3, 0.38);
    cairo_line_to(cr, 0.08, 0.38);
    cairo_line_to(cr, 0.08, 0.14);
    cairo_line_to(cr, -0.08, 0.14);
    cairo_line_to(cr, -0.08, 0.38);
    cairo_line_to(cr, -0.3, 0.38);
    cairo_line_to(cr, -0.3, -0.02);
    cairo_line_to(cr, -0.44, -0.02);
    cairo_close_path(cr);
    fillOutlined(cr, c, ol);
}

void cart(cairo_t* cr, const Rgb& c, double ol) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.44, -0.3);
    cairo_line_to(cr, -0.3, -0.3);
    cairo_line_to(cr, -0.2, 0.14);
    cairo_line_to(cr, 0.32, 0.14);
    cairo_line_to(cr, 0.42, -0.18);
    cairo_line_to(cr, -0.25, -0.18);
    strokeOutlined(cr, 0.1, c, ol);
    // The basket's panel goes inside the wire frame stroked above and is painted over it.
    roundedRectPath(cr, -0.2, -0.16, 0.56, 0.28, 0.04);
    fillOutlined(cr, c, ol);
    circlePath(cr, -0.12, 0.3, 0.08);
    circlePath(cr, 0.26, 0.3, 0.08);
    fillOutlined(cr, c, ol);
}

void share(cairo_t* cr, const Rgb& c, double ol) {
    const double pts[3][2] = {{0.28, -0.28}, {-0.26, 0}, {0.28, 0.28}};
    // The left node is the middle point, so a single three-point line makes both links. The nodes
    // are painted afterwards to cover the line's ends and corner.
    const double lines[] = {pts[0][0], pts[0][1], pts[1][0], pts[1][1], pts[2][0], pts[2][1]};
    limb(cr, lines, 3, 0.08, c, ol);
    for (auto& p : pts) {
        circlePath(cr, p[0], p[1], 0.13);
        fillOutlined(cr, c, ol);
    }
}

void cup(cairo_t* cr, const Rgb& c, double ol) {
    cairo_new_path(cr);
    // The handles come first so that the cup's body covers their inner ends. The right one uses
    // cairo_arc_negative to go from 90 to -90 degrees through 0, which bulges outwards as a mirror
    // of the left. It reuses the colour and line width set for the left one.
    cairo_arc(cr, -0.3, -0.18, 0.12, M_PI * 0.5, M_PI * 1.5);
    setColor(cr, outlineColor());
    cairo_set_line_width(cr, 0.07 + 2 * ol);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc_negative(cr, 0.3, -0.18, 0.12, M_PI * 0.5, -M_PI * 0.5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.3, -0.36);
    cairo_line_to(cr, 0.3, -0.36);
    cairo_curve_to(cr, 0.3, 0.0, 0.15, 0.1, 0.06, 0.12);
    cairo_line_to(cr, 0.06, 0.24);
    cairo_line_to(cr, 0.2, 0.3);
    cairo_line_to(cr, 0.2, 0.4);
    cairo_line_to(cr, -0.2, 0.4);
    cairo_line_to(cr, -0.2, 0.3);
    cairo_line_to(cr, -0.06, 0.24);
    cairo_line_to(cr, -0.06, 0.12);
    cairo_curve_to(cr, -0.15, 0.1, -0.3, 0.0, -0.3, -0.36);
    cairo_close_path(cr);
    fillOutlined(cr, c, ol);
}

/// Resume's sign: a play triangle, its centre of mass on the button's centre.
void playTriangle(cairo_t* cr, const Rgb& c, double ol) {
    cairo_new_path(cr);
    // The corners' mean x is (-0.2 + 0.36 - 0.2) / 3, about -0.01, which is what centres the
    // triangle by weight and not by its extent.
    cairo_move_to(cr, -0.2, -0.32);
    cairo_line_to(cr, 0.36, 0);
    cairo_line_to(cr, -0.2, 0.32);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, c, ol);
}

void playVideo(cairo_t* cr, const Rgb& c, double ol) {
    roundedRectPath(cr, -0.44, -0.3, 0.88, 0.6, 0.1);
    fillOutlined(cr, c, ol);
    cairo_new_path(cr);
    // The red is fixed, whatever colour the caller asks for; only the panel behind it takes `c`.
    cairo_move_to(cr, -0.1, -0.16);
    cairo_line_to(cr, 0.2, 0);
    cairo_line_to(cr, -0.1, 0.16);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xe0453a), ol * 0.6);
}

void lock(cairo_t* cr, const Rgb& c, double ol) {
    cairo_new_path(cr);
    // With y down, the angles from pi to 2 pi are the upper half of the circle. Both ends land on
    // y = -0.1, the body's top edge, and the body is painted later so that its outline runs across
    // them.
    cairo_arc(cr, 0, -0.1, 0.2, M_PI, 2 * M_PI);
    strokeOutlined(cr, 0.1, c, ol);
    roundedRectPath(cr, -0.3, -0.1, 0.6, 0.48, 0.06);
    fillOutlined(cr, c, ol);
    circlePath(cr, 0, 0.1, 0.07);
    fillOutlined(cr, outlineColor(), 0);
}

void tap(cairo_t* cr, const Rgb& c, double ol) {
    // Two ripples around the fingertip, whose middle is x = -0.05 as well. They get no dark
    // outline, and the hand is painted over them.
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, -0.05, -0.25, 0.16 + k * 0.1, M_PI * 1.1, M_PI * 1.9);
        setColor(cr, c);
        cairo_set_line_width(cr, 0.04);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -0.12, -0.25);
    cairo_curve_to(cr, -0.12, -0.34, 0.02, -0.34, 0.02, -0.25);
    cairo_line_to(cr, 0.02, -0.02);
    cairo_curve_to(cr, 0.2, -0.04, 0.32, 0.02, 0.3, 0.16);
    cairo_curve_to(cr, 0.28, 0.32, 0.2, 0.44, 0.0, 0.44);
    cairo_curve_to(cr, -0.16, 0.44, -0.26, 0.32, -0.3, 0.14);
    cairo_line_to(cr, -0.12, 0.06);
    cairo_close_path(cr);
    fillOutlined(cr, c, ol);
}

}  // namespace

// Dividing by size cancels the scale, so outlines come out 3 units wide in the caller's space at
// every size: for size = 60, ol is 0.05 and 0.05 * 60 = 3. `size` must not be zero, because of
// that division and because cairo cannot invert a zero scale. The save and restore also undo the
// rotation, line join and line widths set by single icons.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    const double ol = 3.0 / size;
    switch (icon) {
        case Icon::PAUSE:
            // Both bars are collected in one path and filled by a single call.
            roundedRectPath(cr, -0.3, -0.36, 0.2, 0.72, 0.05);
            roundedRectPath(cr, 0.1, -0.36, 0.2, 0.72, 0.05);
            fillOutlined(cr, c, ol);
            break;
        case Icon::HOME: home(cr, c, ol); break;
        case Icon::SHOP: cart(cr, c, ol); break;
        case Icon::SHARE: share(cr, c, ol); break;
        case Icon::CUP: cup(cr, c, ol); break;
        case Icon::STAR:
            starPath(cr, 0, 0.03, 0.46, 0.21, 5);
            fillOutlined(cr, c, ol);
            break;
        case Icon::GEAR: gear(cr, c, ol); break;
        case Icon::PLAY: playTriangle(cr, c, ol); break;
        case Icon::RESTART: circularArrow(cr, c, ol, true); break;
        case Icon::CROSS:
            // The cross is a plus turned by 45 degrees; the turn ends with the cairo_restore
            // below.
            cairo_rotate(cr, M_PI / 4);
            plus(cr, c, ol, 0.44, 0.1);
            break;
        case Icon::PLAY_VIDEO: playVideo(cr, c, ol); break;
        case Icon::PLUS: plus(cr, c, ol, 0.42, 0.12); break;
        case Icon::LEFT: arrow(cr, 180, c, ol); break;
        case Icon::RIGHT: arrow(cr, 0, c, ol); break;
        case Icon::UP: arrow(cr, -90, c, ol); break;
        case Icon::DOWN: arrow(cr, 90, c, ol); break;
        case Icon::CHECK: {
            const double pts[] = {-0.32, 0.02, -0.08, 0.26, 0.34, -0.24};
            limb(cr, pts, 3, 0.16, c, ol);
            break;
        }
        case Icon::LOCK: lock(cr, c, ol); break;
        case Icon::TAP: tap(cr, c, ol); break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
