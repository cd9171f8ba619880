/*
 * Draws the shared objects as vector shapes into the caller's cairo context, in the caller's
 * coordinates. Each object is built back to front: a path is laid, a fill or stroke uses it, and
 * later parts cover earlier ones. The chest is the only one that moves with time: drawChestFrame
 * turns t into shake, lid angle and fade, and chestBody draws the box for that lid angle, using
 * drawCoin for its gold.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void drawCoin(cairo_t* cr, double cx, double cy, double r, double squeeze) {
    // The outline follows the radius but stays at least 1.5 wide, so small coins keep a visible
    // edge: r = 34 gives 2.38, r = 10 gives 1.5.
    const double ol = std::max(1.5, r * 0.07);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The squeeze must stay above 0, since cairo rejects a scale of zero and the context then
    // stops drawing. It also narrows the rim's shift: r = 40 at 0.5 moves the rim 5 units here,
    // 2.5 on the picture.
    cairo_scale(cr, squeeze, 1);
    // Rim thickness shows on the side while the coin is turned.
    circlePath(cr, (1 - squeeze) * r * 0.25, 0, r);
    // Restoring before the fill keeps the path, which cairo does not save with the state, but
    // drops the squeeze. The outline is therefore equally wide all round, and the gradient can use
    // plain cy.
    cairo_restore(cr);
    fillOutlined(cr, hex(0xc98a12), ol);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    circlePath(cr, 0, 0, r * 0.94);
    cairo_restore(cr);
    fillGradientOutlined(cr, hex(0xffe680), hex(0xe8a51c), cy - r, cy + r, ol);
    // A coin this narrow has no room for the inner ring and star, so a nearly edge-on one shows a
    // bare face.
    if (squeeze > 0.35) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, squeeze, 1);
        circlePath(cr, 0, 0, r * 0.68);
        cairo_restore(cr);
        setColor(cr, hex(0xc98a12));
        cairo_set_line_width(cr, ol * 0.9);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, squeeze, 1);
        starPath(cr, 0, 0, r * 0.42, r * 0.18, 5);
        cairo_restore(cr);
        fillOutlined(cr, hex(0xfff3b0), 0);
    }
    cairo_save(cr);
    // The sideways shift shrinks with the squeeze too, so the highlight stays on the face as the
    // coin turns.
    cairo_translate(cr, cx - r * 0.35 * squeeze, cy - r * 0.45);
    cairo_scale(cr, squeeze, 0.6);
    circlePath(cr, 0, 0, r * 0.18);
    cairo_restore(cr);
    fillOutlined(cr, hex(0xffffff), 0);
}

void drawBomb(cairo_t* cr, double cx, double cy, double r) {
    const double ol = std::max(1.5, r * 0.1);
    // The cap goes first: it reaches down to 0.8 r above the centre, and the body drawn next hides
    // its lower end.
    roundedRectPath(cr, cx - r * 0.3, cy - r * 1.15, r * 0.6, r * 0.35, r * 0.08);
    fillOutlined(cr, hex(0x55555f), ol);
    circlePath(cr, cx, cy, r);
    fillGradientOutlined(cr, hex(0x50505e), hex(0x15151c), cy - r, cy + r, ol);
    circlePath(cr, cx - r * 0.35, cy - r * 0.35, r * 0.2);
    fillOutlined(cr, hex(0x9a9aaa), 0);
    const double fuse[] = {cx, cy - r * 1.15, cx + r * 0.25, cy - r * 1.45, cx + r * 0.5, cy - r * 1.4};
    limb(cr, fuse, 3, r * 0.12, hex(0xc9a46a), ol * 0.5);
    // The spark sits on the fuse's last point and lifts the drawing to roughly 1.75 r above the
    // centre, which the picture must leave room for.
    starPath(cr, cx + r * 0.52, cy - r * 1.42, r * 0.32, r * 0.13, 7);
    fillOutlined(cr, hex(0xffd23c), 0);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled) {
    const double ol = std::max(2.0, r * 0.09);
    starPath(cr, cx, cy, r, r * 0.48, 5);
    if (filled)
        fillGradientOutlined(cr, hex(0xfff08a), hex(0xf0a21c), cy - r, cy + r, ol);
    else
        fillGradientOutlined(cr, hex(0x8d96a3), hex(0x5d6573), cy - r, cy + r, ol);
    if (filled) {
        starPath(cr, cx - r * 0.1, cy - r * 0.12, r * 0.45, r * 0.2, 5);
        setColor(cr, hex(0xffffff), 0.45);
        cairo_fill(cr);
    }
}

void drawFireball(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Before this shift the flame runs from -3.4 r at the tail to 1.2 r at the core's front, so
    // its middle is at -1.1 r. Afterwards it spans 2.3 r each way. Coming after the rotation, the
    // shift follows the flight direction.
    cairo_translate(cr, r * 1.1, 0);  // centre the whole flame, not just its core
    cairo_new_path(cr);
    cairo_move_to(cr, r * 0.3, -r);
    cairo_curve_to(cr, -r * 1.5, -r * 1.2, -r * 2.2, -r * 0.9, -r * 3.2, -r * 1.1);
    cairo_curve_to(cr, -r * 2.4, -r * 0.5, -r * 2.6, -r * 0.2, -r * 3.4, 0);
    cairo_curve_to(cr, -r * 2.6, r * 0.2, -r * 2.4, r * 0.5, -r * 3.2, r * 1.1);
    cairo_curve_to(cr, -r * 2.2, r * 0.9, -r * 1.5, r * 1.2, r * 0.3, r);
    cairo_close_path(cr);
    fillGradientOutlined(cr, shade(c, 1.3), shade(c, 0.8), -r, r, 3);
    circlePath(cr, r * 0.2, 0, r);
    fillOutlined(cr, shade(c, 1.15), 3);
    circlePath(cr, r * 0.45, -r * 0.1, r * 0.5);
    fillOutlined(cr, shade(c, 1.75), 0);
    cairo_restore(cr);
}

namespace {

// Draws the chest with its lid at lidOpen, 0 for shut and 1 for fully back. The order matters: the
// glow comes first so that the box hides its lower half.
void chestBody(cairo_t* cr, double w, double h, double lidOpen) {
    const double x = w * 0.2, y = h * 0.45, cw = w * 0.6, ch = h * 0.38;
    // Glow from inside once the lid is up.
    if (lidOpen > 0.05) {
        cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.5, y, 0, w * 0.5, y, w * 0.45);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9 * lidOpen);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
        cairo_arc(cr, w * 0.5, y, w * 0.45, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this one must be released here or
        // it leaks.
        cairo_pattern_destroy(g);
    }
    roundedRectPath(cr, x, y, cw, ch, 8);
    fillGradientOutlined(cr, hex(0xb5733a), hex(0x7a4520), y, y + ch, 3);
    for (double bx : {x + cw * 0.12, x + cw * 0.82}) {
        roundedRectPath(cr, bx, y, cw * 0.06, ch, 2);
        fillOutlined(cr, hex(0xe8b530), 2);
    }
    roundedRectPath(cr, w * 0.45, y + ch * 0.05, w * 0.1, ch * 0.3, 3);
    fillOutlined(cr, hex(0xe8b530), 2);
    // Lid hinged along the top edge of the box: seen from the front it folds up and over,
    // showing its darker inside once it is past upright.
    const double fold = 1.0 - 1.7 * lidOpen;
    // The fold falls from 1 at shut to -0.7 at fully open and crosses zero near lidOpen 0.59. From
    // there on the lid is drawn from its inside.
    if (fold >= 0) {
        cairo_save(cr);
        cairo_translate(cr, 0, y);
        // The lower limit keeps the scale off zero, which cairo would reject, and leaves a thin
        // lid at upright.
        cairo_scale(cr, 1, std::max(0.04, fold));
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x, -ch * 0.65, x + cw, -ch * 0.65, x + cw, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        fillGradientOutlined(cr, hex(0xc98445), hex(0x8a5228), y - ch * 0.5, y, 3);
        if (fold > 0.3) {
            roundedRectPath(cr, w * 0.45, y - ch * 0.12 * fold, w * 0.1, ch * 0.16 * fold, 3);
            fillOutlined(cr, hex(0xe8b530), 2);
        }
        return;
    }
    // Past upright: the lid stands behind the box, its inside towards us, over a heap of gold.
    const double rise = -fold * ch * 0.75;
    roundedRectPath(cr, x + 4, y - rise, cw - 8, rise, 6);
    fillGradientOutlined(cr, hex(0x5a3218), hex(0x7a4520), y - rise, y, 3);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, y + 2);
    cairo_scale(cr, 1, 0.35);
    circlePath(cr, 0, 0, cw * 0.44);
    cairo_restore(cr);
    fillGradientOutlined(cr, hex(0xffe680), hex(0xe8a51c), y - cw * 0.15, y + cw * 0.15, 2.5);
    // The coins stand at 0.2, 0.4, 0.6 and 0.8 of the box width, every second one 6 higher.
    for (int k = 0; k < 4; ++k) drawCoin(cr, x + cw * (0.2 + 0.2 * k), y - 4 - (k % 2) * 6, cw * 0.07, 1.0);
}

}  // namespace

void drawChestFrame(cairo_t* cr, double w, double h, double t) {
    // 0-0.3 shake, 0.3-0.6 lid opens, 0.6-1 the chest shrinks away in a burst of light.
    const double shake = t < 0.3 ? std::sin(t * 120) * 4 * (t / 0.3) : 0;
    // Opening and vanishing each run from 0 to 1 over their own span: t = 0.45 gives a half-open
    // lid, t = 0.8 a half-vanished chest.
    const double lid = std::clamp((t - 0.3) / 0.3, 0.0, 1.0);
    const double vanish = std::clamp((t - 0.6) / 0.4, 0.0, 1.0);
    cairo_save(cr);
    // Moving to this point, scaling and moving back makes the chest shrink towards it, not towards
    // the picture's corner.
    cairo_translate(cr, w * 0.5 + shake, h * 0.65);
    const double s = 1.0 - vanish * 0.85;
    cairo_scale(cr, s, s);
    cairo_translate(cr, -w * 0.5, -h * 0.65);
    // The group flattens the chest into one image before fading. Fading each part alone would let
    // the box and glow show through one another.
    cairo_push_group(cr);
    chestBody(cr, w, h, lid);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 1.0 - vanish * vanish);
    cairo_restore(cr);
    // Drawn after the restore, so the burst neither shakes, shrinks nor fades with the chest. Its
    // distance grows from 0.1 to 0.42 of the width.
    if (vanish > 0) {
        for (int k = 0; k < 10; ++k) {
            const double a = k * M_PI / 5 + 0.2;
            const double d = w * (0.1 + 0.32 * vanish);
            starPath(cr, w * 0.5 + std::cos(a) * d, h * 0.5 + std::sin(a) * d, w * 0.05 * (1.2 - vanish), w * 0.02, 4);
        }
        setColor(cr, hex(0xfff3a0), 1.0 - vanish * 0.7);
        cairo_fill(cr);
    }
}

}  // namespace assetgen
