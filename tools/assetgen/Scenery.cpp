// The scenery layers and the ground tile. The game lays copies of each side by side and wraps
// them; the scrolling ones (hills, trees, ground) overlap the copy before by 1 % of their width
// once wrapped, so their pattern repeats every 0.99 widths (the last 1 % repeats the first). The
// sky never moves and its copies just touch, so it repeats over its full width.
#include <cmath>

#include "Manifest.h"
#include "Rng.h"
#include "SceneryLooks.h"
#include "Shapes.h"

namespace assetgen {

namespace {

constexpr double TAU = 6.283185307179586;
constexpr double SCROLL_PERIOD = 0.99;  // of the width, for the layers that scroll
// The sky's first copy is centred at 0.4 of the screen: 3200 px (scaled to the screen's height)
// reach both edges of a 32:9 screen, with one sun on screen at every shape from 4:3 to 32:9.
constexpr int SKY_WIDTH = 3200;
constexpr double SUN_X = 2060;  // where a 16:9 screen shows it, a third from the right
// The hills' and trees' first copies are centred at 0.4 of the screen too: 3100 px reach the left
// edge of a 32:9 screen from there, and two copies cover a 16:9 one on every frame.
constexpr int SCROLLING_WIDTH = 3100;
/// How many of a scattered thing a scrolling picture gets: `per1920` for each 1920 px of width.
int scattered(int per1920) { return per1920 * SCROLLING_WIDTH / 1920; }

/// A ridge line y(x) made of whole sine periods over the repeat length p, so it tiles.
double ridge(double x, double p, double base, const double (&amp)[3], const int (&periods)[3], double phase) {
    double y = base;
    for (int i = 0; i < 3; ++i) y += amp[i] * std::sin(periods[i] * TAU * x / p + phase * (i + 1));
    return y;
}

void fillRidge(cairo_t* cr, double w, double p, double h, double base, const double (&amp)[3], const int (&periods)[3],
               double phase, const Rgb& top, const Rgb& bottom, double outline) {
    // The sides and bottom of the shape lie outside the picture, so their outline never shows as
    // a seam where two copies meet.
    const double out = 2 * outline + 2;
    cairo_new_path(cr);
    cairo_move_to(cr, -out, h + out);
    cairo_line_to(cr, -out, ridge(0, p, base, amp, periods, phase));
    for (int x = 0; x <= static_cast<int>(w); x += 4) cairo_line_to(cr, x, ridge(x, p, base, amp, periods, phase));
    cairo_line_to(cr, w + out, ridge(w, p, base, amp, periods, phase));
    cairo_line_to(cr, w + out, h + out);
    cairo_close_path(cr);
    fillGradientOutlined(cr, top, bottom, base - 60, h, outline);
}

/// Draws `f` at x and at every repeat x + k·p that reaches into the picture [0, w].
template <class F>
void wrapped(double x, double w, double p, double halfWidth, F f) {
    for (int k = -1; k <= 2; ++k) {
        const double xx = x + k * p;
        if (xx + halfWidth >= 0 && xx - halfWidth <= w) f(xx);
    }
}

void cloud(cairo_t* cr, double x, double y, double s, const Rgb& colour, double alpha) {
    circlePath(cr, x, y, 40 * s);
    circlePath(cr, x + 45 * s, y - 18 * s, 52 * s);
    circlePath(cr, x + 100 * s, y, 38 * s);
    roundedRectPath(cr, x, y - 10 * s, 100 * s, 48 * s, 22 * s);
    setColor(cr, colour, alpha);
    cairo_fill(cr);
}

/// A night sky's stars: small dots over the upper sky, repeating with the picture.
void stars(cairo_t* cr, double w) {
    Rng rng(5);
    for (int i = 0; i < 140; ++i) {
        const double x = rng.range(0, w), y = rng.range(20, 620), r = rng.range(1.2, 3.2);
        circlePath(cr, x, y, r);
        setColor(cr, hex(0xfff8e0), rng.range(0.5, 1.0));
        cairo_fill(cr);
    }
}

std::unique_ptr<Canvas> sky(const SceneryLook& look) {
    auto c = std::make_unique<Canvas>(SKY_WIDTH, 1080);
    cairo_t* cr = c->cr();
    const double w = SKY_WIDTH, h = 1080;
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradientOutlined(cr, look.skyTop, look.skyBottom, 0, h, 0);
    if (look.stars) stars(cr, w);
    // Sun (or moon).
    const double sunY = look.sunY;
    cairo_pattern_t* glow = cairo_pattern_create_radial(SUN_X, sunY, 60, SUN_X, sunY, 300);
    cairo_pattern_add_color_stop_rgba(glow, 0, look.sunGlow.r, look.sunGlow.g, look.sunGlow.b, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, look.sunGlow.r, look.sunGlow.g, look.sunGlow.b, 0);
    cairo_arc(cr, SUN_X, sunY, 300, 0, TAU);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    circlePath(cr, SUN_X, sunY, 95);
    fillOutlined(cr, look.sunCore, 0);
    Rng rng(11);
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(0, w), y = rng.range(90, 480), s = rng.range(0.55, 1.1);
        wrapped(x, w, w, 200 * s, [&](double xx) { cloud(cr, xx - 50 * s, y, s, look.cloud, look.cloudAlpha); });
    }
    // Far mountains.
    const double far[3] = {70, 30, 14};
    const int farP[3] = {3, 7, 13};
    fillRidge(cr, w, w, h, 700, far, farP, 0.4, look.farTop, look.farBottom, 0);
    return c;
}

void tree(cairo_t* cr, double x, double ground, double s, const Rgb& leaf) {
    const double trunk[] = {x, ground, x + 4 * s, ground - 110 * s};
    limb(cr, trunk, 2, 16 * s, hex(0x6b4020), 3);
    for (int k = 0; k < 3; ++k) {
        const double y = ground - (95 + k * 38) * s;
        const double r = (70 - k * 14) * s;
        cairo_new_path(cr);
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x + 4 * s, y - r * 1.2);
        cairo_line_to(cr, x + r + 8 * s, y);
        cairo_close_path(cr);
        fillGradientOutlined(cr, shade(leaf, 1.15), shade(leaf, 0.8), y - r, y, 3);
    }
}

std::unique_ptr<Canvas> hills(const SceneryLook& look) {
    auto c = std::make_unique<Canvas>(SCROLLING_WIDTH, 640);
    cairo_t* cr = c->cr();
    const double w = SCROLLING_WIDTH, h = 640, p = w * SCROLL_PERIOD;
    const double amp[3] = {60, 28, 10};
    const int per[3] = {3, 8, 18};
    fillRidge(cr, w, p, h, 330, amp, per, 1.1, look.hillTop, look.hillBottom, 4);
    // A pagoda on a hill marks the setting.
    const double px = 1180, py = ridge(1180, p, 330, amp, per, 1.1) + 10;
    for (int k = 0; k < 3; ++k) {
        const double y = py - 60 - k * 55, hw = 80 - k * 18;
        roundedRectPath(cr, px - hw * 0.55, y, hw * 1.1, 60, 4);
        fillOutlined(cr, look.pagodaWall, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, px - hw - 14, y + 6);
        cairo_curve_to(cr, px - hw * 0.4, y - 4, px - hw * 0.3, y - 20, px, y - 28);
        cairo_curve_to(cr, px + hw * 0.3, y - 20, px + hw * 0.4, y - 4, px + hw + 14, y + 6);
        cairo_close_path(cr);
        fillOutlined(cr, look.pagodaRoof, 3);
    }
    Rng rng(23);
    for (int i = 0; i < scattered(9); ++i) {
        const double x = rng.range(0, p), s = rng.range(0.6, 0.9);
        if (std::fabs(x - px) < 140) continue;
        wrapped(x, w, p, 80 * s, [&](double xx) { tree(cr, xx, ridge(xx, p, 330, amp, per, 1.1) + 30, s, look.pine); });
    }
    return c;
}

void bamboo(cairo_t* cr, double x, double ground, double height, const Rgb& c) {
    const double stem[] = {x, ground, x, ground - height};
    limb(cr, stem, 2, 14, c, 3);
    for (double y = ground - 60; y > ground - height + 20; y -= 60) {
        const double node[] = {x - 8, y, x + 8, y};
        limb(cr, node, 2, 3, shade(c, 0.7), 0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 20, y - 20, x + 45, y - 18, x + 60, y - 10);
        cairo_curve_to(cr, x + 40, y - 4, x + 20, y - 2, x, y);
        cairo_close_path(cr);
        fillOutlined(cr, shade(c, 1.1), 2);
    }
}

std::unique_ptr<Canvas> nearTrees(const SceneryLook& look) {
    auto c = std::make_unique<Canvas>(SCROLLING_WIDTH, 560);
    cairo_t* cr = c->cr();
    const double w = SCROLLING_WIDTH, h = 560, p = w * SCROLL_PERIOD;
    Rng rng(37);
    for (int i = 0; i < scattered(14); ++i) {
        const double x = rng.range(0, p), ht = rng.range(240, 460);
        wrapped(x, w, p, 70, [&](double xx) { bamboo(cr, xx, h, ht, look.bamboo); });
    }
    const double amp[3] = {26, 12, 6};
    const int per[3] = {6, 15, 27};
    fillRidge(cr, w, p, h, 470, amp, per, 2.0, look.nearTop, look.nearBottom, 4);
    for (int i = 0; i < scattered(16); ++i) {
        const double x = rng.range(0, p), r = rng.range(30, 55);
        wrapped(x, w, p, r * 1.6, [&](double xx) {
            const double y = ridge(xx, p, 470, amp, per, 2.0) + 10;
            circlePath(cr, xx, y, r);
            circlePath(cr, xx + r * 0.8, y + 6, r * 0.75);
            circlePath(cr, xx - r * 0.8, y + 8, r * 0.7);
            fillGradientOutlined(cr, look.bushTop, look.bushBottom, y - r, y + r, 3);
        });
    }
    return c;
}

// The ground layer wraps a tile only once it is wholly off screen, so two tiles cover a 16:9
// screen only when one tile is wider than it (1920 points at a scale of 1); wider screens get more.
// The first tile wraps against the last one's place before that frame's step, so 1 % of a tile
// must be more than the step (0.006 of the width: 23 points on a 3840-point screen).
constexpr int GROUND_WIDTH = 2600;

std::unique_ptr<Canvas> ground(const SceneryLook& look) {
    auto c = std::make_unique<Canvas>(GROUND_WIDTH, 200);
    cairo_t* cr = c->cr();
    const double w = GROUND_WIDTH, h = 200, p = w * SCROLL_PERIOD;
    cairo_rectangle(cr, 0, 22, w, h - 22);
    fillGradientOutlined(cr, look.earthTop, look.earthBottom, 22, h, 0);
    Rng rng(51);
    for (int i = 0; i < 66 * GROUND_WIDTH / 2000; ++i) {
        const double x = rng.range(0, p), y = rng.range(60, h - 12), r = rng.range(6, 16);
        wrapped(x, w, p, r * 1.4, [&](double xx) {
            cairo_save(cr);
            cairo_translate(cr, xx, y);
            cairo_scale(cr, 1.4, 1.0);
            circlePath(cr, 0, 0, r);
            cairo_restore(cr);
            fillGradientOutlined(cr, look.stoneTop, look.stoneBottom, y - r, y + r, 2.5);
        });
    }
    // Stripes of darker earth.
    for (int band = 0; band < 2; ++band) {
        const double y = 90 + band * 60;
        cairo_new_path(cr);
        for (int x = 0; x <= GROUND_WIDTH; x += 4) cairo_line_to(cr, x, y + 6 * std::sin(x * TAU * (3 + band) / p));
        setColor(cr, look.stripe, 0.35);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // Grass along the top with tufts; the outline under it marks the walking line.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    for (int x = GROUND_WIDTH; x >= 0; x -= 4) cairo_line_to(cr, x, 30 + 5 * std::sin(x * TAU * 8 / p));
    cairo_close_path(cr);
    fillGradientOutlined(cr, look.grassTop, look.grassBottom, 0, 36, 0);
    cairo_new_path(cr);
    for (int x = 0; x <= GROUND_WIDTH; x += 4) cairo_line_to(cr, x, 30 + 5 * std::sin(x * TAU * 8 / p));
    setColor(cr, outlineColor());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, w, 2);
    setColor(cr, outlineColor());
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int k = 0; k < 44; ++k) {
        const double x = 20 + k * p / 43;  // 43 tufts per repeat; the 44th repeats the first
        const double tuft[] = {x - 6.0, 4, x + 0.0, -6, x + 6.0, 4};
        limb(cr, tuft, 3, 3, look.tuft, 0);
    }
    return c;
}

}  // namespace

void addSceneryFiles(Manifest& out) {
    for (const SceneryLook& look : sceneryLooks()) {
        addPicture(out, "image/bg", sceneryLayerName(look, 0), [&look] { return sky(look); });
        addPicture(out, "image/bg", sceneryLayerName(look, 1), [&look] { return hills(look); });
        addPicture(out, "image/bg", sceneryLayerName(look, 2), [&look] { return nearTrees(look); });
        addPicture(out, "image/platform", groundName(look), [&look] { return ground(look); });
    }
}

}  // namespace assetgen
