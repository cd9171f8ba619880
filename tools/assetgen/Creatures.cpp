#include "Creatures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double TAU = 6.283185307179586;

void wing(cairo_t* cr, double flap, double span, const Rgb& c, double ol, bool far) {
    // Root at the origin (y down): an arm bone up to the wrist, three fingers fanning out from it,
    // and the membrane scalloped between the finger tips. `flap` lifts the whole wing.
    cairo_save(cr);
    cairo_rotate(cr, -flap);
    const double wx = span * 0.38, wy = -span * 0.42;
    const double tips[3][2] = {{span, -span * 0.3}, {span * 0.86, span * 0.12}, {span * 0.5, span * 0.3}};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -span * 0.05);
    cairo_line_to(cr, wx, wy);
    cairo_line_to(cr, tips[0][0], tips[0][1]);
    double px = tips[0][0], py = tips[0][1];
    for (int k = 1; k < 3; ++k) {
        const double mx = (px + tips[k][0]) * 0.5, my = (py + tips[k][1]) * 0.5;
        cairo_curve_to(cr, mx + (wx - mx) * 0.35, my + (wy - my) * 0.35, mx + (wx - mx) * 0.35, my + (wy - my) * 0.35,
                       tips[k][0], tips[k][1]);
        px = tips[k][0], py = tips[k][1];
    }
    cairo_curve_to(cr, span * 0.3, span * 0.12, span * 0.12, span * 0.22, 0, span * 0.16);
    cairo_close_path(cr);
    fillGradientOutlined(cr, shade(c, far ? 0.75 : 1.1), shade(c, far ? 0.55 : 0.8), wy, span * 0.3, ol);
    const double armBone[] = {0, 0, wx, wy};
    limb(cr, armBone, 2, ol * 1.4, shade(c, 0.45), 0);
    for (const auto& tip : tips) {
        const double finger[] = {wx, wy, tip[0], tip[1]};
        limb(cr, finger, 2, ol * 0.7, shade(c, 0.45), 0);
    }
    circlePath(cr, wx, wy, ol * 1.3);
    fillOutlined(cr, shade(c, 0.45), 0);
    cairo_restore(cr);
}

}  // namespace

void drawBat(Canvas& canvas, BatKind kind, BatAction action, double t) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.height() / 100.0;
    const double ol = 2.4 / s;
    const Rgb fur = kind == BatKind::SWORD ? hex(0x5b3f7a) : hex(0x7a3b3b);
    const Rgb wingC = kind == BatKind::SWORD ? hex(0x7d5aa6) : hex(0xa84a3c);
    // Wings from high (0.55 rad) to low (−0.65 rad) once per cycle.
    double flap = -0.05 + std::sin(t * TAU) * 0.6;
    double tilt = 0, drop = 0;
    if (action == BatAction::ATTACK) tilt = -0.35 * std::sin(t * M_PI);
    if (action == BatAction::DIE) {
        tilt = t * 1.9;
        drop = t * t * 22;
        flap = 0.5 - t * 1.0;
    }
    cairo_save(cr);
    cairo_translate(cr, canvas.width() * 0.5, canvas.height() * 0.56 + drop * s);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, tilt);
    // y down here; the bat faces −x (left, towards the player) and its wings spread behind it.
    cairo_translate(cr, -4, 0);
    const double span = 54;
    cairo_save(cr);
    cairo_translate(cr, 6, -6);
    wing(cr, flap * 0.9 + 0.3, span * 0.85, wingC, ol, true);
    cairo_restore(cr);
    // Body and ears.
    cairo_save(cr);
    cairo_scale(cr, 1.0, 1.15);
    circlePath(cr, 0, 2, 16);
    cairo_restore(cr);
    fillGradientOutlined(cr, shade(fur, 1.2), shade(fur, 0.8), -16, 20, ol);
    cairo_save(cr);
    cairo_scale(cr, 0.8, 1.0);
    circlePath(cr, -6, 8, 8);
    cairo_restore(cr);
    setColor(cr, shade(fur, 1.45), 0.8);
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        const double ex = k ? -12 : -2;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 5, -12);
        cairo_line_to(cr, ex - 1, -30);
        cairo_line_to(cr, ex + 5, -12);
        cairo_close_path(cr);
        fillOutlined(cr, shade(fur, 0.9), ol);
    }
    // Face towards −x.
    circlePath(cr, -10, -4, 4.2);
    fillOutlined(cr, hex(0xffe14a), ol * 0.7);
    circlePath(cr, -11.5, -4, 1.8);
    setColor(cr, outlineColor());
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -16, 6);
    cairo_line_to(cr, -12, 9);
    cairo_line_to(cr, -9, 6);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xffffff), ol * 0.5);
    // Helmet band shows these are soldiers.
    const double band[] = {-14, -10, 12, -12};
    limb(cr, band, 2, 4, kind == BatKind::SWORD ? hex(0xb8c2cc) : hex(0xe0a030), ol * 0.7);
    // Claws and what they hold.
    const double swing = action == BatAction::ATTACK ? std::sin(t * M_PI) : 0;
    const double legA[] = {-4, 18, -8, 28};
    limb(cr, legA, 2, 3, shade(fur, 0.7), ol * 0.7);
    if (kind == BatKind::SWORD && action != BatAction::DIE) {
        cairo_save(cr);
        cairo_translate(cr, -8, 28);
        cairo_rotate(cr, -0.3 - swing * 1.6);
        const double grip[] = {0, 0, 4, 0};
        limb(cr, grip, 2, 3, hex(0x3b2420), ol * 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -2.2);
        cairo_line_to(cr, -34, -2);
        cairo_line_to(cr, -40, 0.8);
        cairo_line_to(cr, 0, 2.2);
        cairo_close_path(cr);
        fillGradientOutlined(cr, hex(0xf4f7fb), hex(0x9aa7b5), -3, 3, ol * 0.8);
        cairo_restore(cr);
    }
    const bool holdsBox =
        kind == BatKind::BOMB && action != BatAction::DIE && !(action == BatAction::ATTACK && t > 0.5);
    if (holdsBox) {
        roundedRectPath(cr, -13, 27, 16, 13, 2);
        fillGradientOutlined(cr, hex(0x9a6a3a), hex(0x6a4522), 27, 40, ol);
        const double mark[] = {-5, 29, -5, 38};
        limb(cr, mark, 2, 2, hex(0xd8323c), 0);
    }
    cairo_save(cr);
    cairo_translate(cr, -2, -2);
    wing(cr, flap, span, wingC, ol, false);
    cairo_restore(cr);
    cairo_restore(cr);
}

void drawOnager(Canvas& canvas, OnagerAction action, double t, double groundY) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width() / 150.0;
    const double ol = 2.4 / s;
    const Rgb wood = hex(0x9a6434), woodDark = hex(0x6b4020);
    // The arm's angle from the rear (+x here) with y up: 12° lies loaded along the base; a throw
    // swings it up and over to 112°, against the cross bar, then it is wound back.
    double spin = 0, armDeg = 12, tilt = 0, collapse = 0;
    bool stoneInCup = true;
    double stoneFlight = -1;
    if (action == OnagerAction::WALK) spin = t * TAU;
    if (action == OnagerAction::ATTACK) {
        const double swing = std::min(1.0, t / 0.45);
        const double wind = std::clamp((t - 0.7) / 0.3, 0.0, 1.0);
        armDeg = 12 + 100 * std::sin(swing * M_PI * 0.5) - 100 * wind;
        stoneInCup = t < 0.4;
        if (!stoneInCup) stoneFlight = (t - 0.4) / 0.6;
    }
    if (action == OnagerAction::DIE) {
        collapse = t;
        tilt = t * 0.35;
        armDeg = 12 - t * 20;
        stoneInCup = false;
    }
    cairo_save(cr);
    cairo_translate(cr, canvas.width() * 0.5, canvas.height() - groundY);
    cairo_scale(cr, s, -s);
    // +x is the rear (right on screen); the machine rolls and throws towards −x, the player.
    const double wheelR = 15;
    auto wheel = [&](double x, double fall) {
        cairo_save(cr);
        cairo_translate(cr, x + fall * 10, wheelR - fall * 4);
        cairo_rotate(cr, spin);  // rolling left turns the wheels anticlockwise
        circlePath(cr, 0, 0, wheelR);
        fillOutlined(cr, woodDark, ol);
        circlePath(cr, 0, 0, wheelR * 0.72);
        fillOutlined(cr, wood, ol * 0.8);
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 4;
            const double spoke[] = {-std::cos(a) * wheelR * 0.7, -std::sin(a) * wheelR * 0.7,
                                    std::cos(a) * wheelR * 0.7, std::sin(a) * wheelR * 0.7};
            limb(cr, spoke, 2, 2.2, woodDark, 0);
        }
        circlePath(cr, 0, 0, 3.2);
        fillOutlined(cr, hex(0xb8c2cc), ol * 0.6);
        cairo_restore(cr);
    };
    cairo_save(cr);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, 0, -collapse * 8);
    // Frame: base beam, uprights, cross bar.
    roundedRectPath(cr, -52, wheelR - 4, 104, 10, 3);
    fillGradientOutlined(cr, shade(wood, 1.1), woodDark, wheelR + 6, wheelR - 4, ol);
    // Two uprights with the padded cross bar that stops the arm, and the twisted rope at the pivot.
    const double upL[] = {-40, wheelR + 4, -30 - collapse * 10, 66 - collapse * 30};
    const double upR[] = {-10, wheelR + 4, -24 + collapse * 8, 66 - collapse * 20};
    limb(cr, upL, 2, 6, shade(wood, 0.85), ol);
    limb(cr, upR, 2, 6, wood, ol);
    const double bar[] = {-34 - collapse * 6, 64 - collapse * 26, -22 + collapse * 6, 64 - collapse * 22};
    limb(cr, bar, 2, 7, hex(0xc9a46a), ol);
    const double rope[] = {-6, wheelR + 2, -6, wheelR + 14};
    limb(cr, rope, 2, 9, hex(0xd7c08a), ol * 0.6);
    // Throwing arm pivoting at the front of the base, with a stone in its cup.
    const double pivotX = -6, pivotY = wheelR + 8, armLen = 56;
    cairo_save(cr);
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, armDeg * M_PI / 180);
    const double arm[] = {0, 0, armLen, 0};
    limb(cr, arm, 2, 5.5, shade(wood, 1.05), ol);
    cairo_new_path(cr);
    cairo_arc(cr, armLen + 2, 4, 8, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillOutlined(cr, woodDark, ol);
    if (stoneInCup) {
        circlePath(cr, armLen + 2, 9, 6.5);
        fillGradientOutlined(cr, hex(0xaaa49a), hex(0x6c665e), 15, 3, ol);
    }
    cairo_restore(cr);
    circlePath(cr, pivotX, pivotY, 4);
    fillOutlined(cr, hex(0xb8c2cc), ol * 0.7);
    cairo_restore(cr);
    if (stoneFlight >= 0) {
        // Released at the top of the swing, it flies on forwards (−x) and up out of the picture.
        const double f = stoneFlight;
        circlePath(cr, pivotX - 25 - f * 70, pivotY + armLen + 8 + f * 30 - f * f * 10, 6.5);
        fillGradientOutlined(cr, hex(0xaaa49a), hex(0x6c665e), 15, 3, ol);
    }
    // Banner on a pole at the rear.
    if (action != OnagerAction::DIE) {
        const double pole[] = {48, wheelR + 6, 48, 72};
        limb(cr, pole, 2, 2.6, woodDark, ol);
        const double wave = std::sin(t * TAU) * 3;
        cairo_new_path(cr);
        cairo_move_to(cr, 48, 72);
        cairo_curve_to(cr, 58, 72 + wave, 64, 68 - wave, 72, 70 + wave);
        cairo_line_to(cr, 70, 58 + wave);
        cairo_curve_to(cr, 62, 56 - wave, 56, 60 + wave, 48, 58);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xd8323c), ol);
    }
    wheel(-34, collapse);
    wheel(34, collapse * 0.4);
    cairo_restore(cr);
}

}  // namespace assetgen
