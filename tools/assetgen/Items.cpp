// Coins, weapons and projectiles, explosions, the treasure chest and small item pictures.
#include <algorithm>
#include <cmath>

#include "Manifest.h"
#include "Shapes.h"

namespace assetgen {

namespace {

constexpr double TAU = 6.283185307179586;

using Draw = void (*)(cairo_t*, double w, double h, double t);

// `cycle` decides how t is spread. A looping series uses i / count, so the last frame stops short
// of the first one: four coins get 0, 0.25, 0.5 and 0.75. A one-off series uses i / (count - 1)
// and reaches exactly 1: seven explosion frames go from 0 to 1 in sixths. A single frame gets 0,
// which avoids dividing by zero.
void addSeries(Manifest& out, const std::string& folder, const std::string& prefix, int first, int count, int w, int h,
               Draw draw, bool cycle) {
    for (int i = 0; i < count; ++i) {
        const double t = cycle ? double(i) / count : (count > 1 ? double(i) / (count - 1) : 0.0);
        // The picture is drawn only when the entry is asked for, long after this loop has ended,
        // so the lambda copies all it needs. Capturing by reference would leave it with dead
        // locals.
        addPicture(out, folder, frameName(prefix, first + i), [=] {
            auto c = std::make_unique<Canvas>(w, h);
            draw(c->cr(), w, h, t);
            return c;
        });
    }
}

// For still pictures: t is always 0. `name` is the full file name with its extension, whereas
// addSeries takes a prefix and lets frameName finish it.
void addOne(Manifest& out, const std::string& folder, const std::string& name, int w, int h, Draw draw) {
    addCanvas(out, folder, name, w, h, [=](Canvas& c) { draw(c.cr(), w, h, 0); });
}

void coin(cairo_t* cr, double w, double h, double t) {
    // A spin: the face narrows to its edge and back, showing the rim while it turns.
    const double sx = std::max(0.12, std::fabs(std::cos(t * M_PI)));
    // The width factor goes 1, 0.71, 0.12, 0.71 over the four frames. The floor of 0.12 keeps a
    // visible edge at t = 0.5, where the cosine is zero, and as the absolute cosine repeats after
    // t = 1, the spin loops without a jump.
    drawCoin(cr, w * 0.5, h * 0.5, std::min(w, h) * 0.45, sx);
}

// The radius grows with the square root of t, fast at first and then slower: on a 256 picture from
// about 41 to 108. The fade begins at t = 0.5 and is down to 0.15 at t = 1, so the last frame is
// still faintly visible.
void explosion(cairo_t* cr, double w, double h, double t) {
    const double r = std::min(w, h) * (0.16 + 0.26 * std::sqrt(t));
    const double fade = t < 0.5 ? 1.0 : 1.0 - (t - 0.5) * 1.7;
    const double cx = w * 0.5, cy = h * 0.5;
    // Everything is painted opaque into a group and faded once at the end. Fading each shape by
    // itself would let the ones beneath show through. The push must be matched by the pop below.
    cairo_push_group(cr);
    // The clamp holds the mix factor at 0 until about t = 0.15 and at 1 from about 0.92, so the
    // fire colour lasts a moment before it turns to smoke.
    const Rgb outer = mix(hex(0xff7a1a), hex(0x6a5a55), std::clamp(t * 1.3 - 0.2, 0.0, 1.0));
    const Rgb inner = mix(hex(0xffe45c), hex(0xb0a49a), std::clamp(t * 1.4 - 0.3, 0.0, 1.0));
    // The puffs differ in size through a sine of their index, not a random number, so each keeps
    // its size relative to r from frame to frame while the ring turns by 0.8 radians over the
    // series.
    for (int k = 0; k < 9; ++k) {
        const double a = k * TAU / 9 + t * 0.8;
        const double rr = r * (0.42 + 0.12 * std::sin(k * 2.3));
        circlePath(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, rr);
    }
    fillOutlined(cr, outer, 0);
    circlePath(cr, cx, cy, r * 0.62);
    fillOutlined(cr, inner, 0);
    // The white core shrinks against the growing cloud and is dropped from t = 0.6 on.
    if (t < 0.6) {
        circlePath(cr, cx, cy, r * 0.32 * (1 - t));
        fillOutlined(cr, hex(0xffffff), 0);
    }
    // Sparks flying out.
    for (int k = 0; k < 8; ++k) {
        const double a = k * TAU / 8 + 0.3;
        const double d = r * (1.0 + t * 0.5);
        // The factor 1.2 - t stays positive up to t = 1, so the sparks shrink but never reach a
        // zero or negative radius.
        circlePath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.07 * (1.2 - t));
    }
    fillOutlined(cr, hex(0xffc23c), 0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::max(0.0, fade));
}

void shuriken(cairo_t* cr, double w, double h, double t) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    // The five frames are 18 degrees apart: the last stands at 72, and the next step of 18 would
    // bring the star's shape back to its start.
    cairo_rotate(cr, t * TAU / 4);  // four-fold: a quarter turn is a full cycle
    const double r = std::min(w, h) * 0.46;
    starPath(cr, 0, 0, r, r * 0.3, 4);
    fillGradientOutlined(cr, hex(0xe8eef4), hex(0x76808c), -r, r, 2.5);
    circlePath(cr, 0, 0, r * 0.16);
    fillOutlined(cr, hex(0x2a2a33), 2);
    cairo_restore(cr);
}

/// A fireball flying right, with a soft glow around it.
void bulletOf(cairo_t* cr, double w, double h, const Rgb& c) {
    // The glow's radius is half the height, so it has faded to nothing where it meets the top and
    // bottom edges and shows no cut. Outside the radius cairo extends the last stop, which is
    // transparent, so filling the whole rectangle adds nothing there.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.6, h * 0.5, 0, w * 0.6, h * 0.5, h * 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // Cairo's context holds its own reference to the source, so this gives up only the one made
    // here.
    cairo_pattern_destroy(glow);
    drawFireball(cr, w * 0.5, h * 0.5, h * 0.28, c, 0);
}

// A Draw is a plain function pointer and cannot carry a colour, so each colour needs a function of
// its own.
void bullet1(cairo_t* cr, double w, double h, double) { bulletOf(cr, w, h, hex(0xff9a1f)); }
void bullet2(cairo_t* cr, double w, double h, double) { bulletOf(cr, w, h, hex(0x44d45a)); }
void bullet3(cairo_t* cr, double w, double h, double) { bulletOf(cr, w, h, hex(0xf0342c)); }

/// One tongue of the rocket's flame behind its tail: halfHeight and length are shares of h and w.
void flameTongue(cairo_t* cr, double w, double h, double halfHeight, double length, Rgb colour) {
    cairo_new_path(cr);
    // The root is at 0.28 w, where the rocket's body starts. A length above 0.28 would put the tip
    // beyond the picture's left edge; the longest used is 0.26, which on a width of 130 ends at x
    // = 2.6.
    cairo_move_to(cr, w * 0.28, h * (0.5 - halfHeight));
    cairo_line_to(cr, w * 0.28 - w * length, h * 0.5);
    cairo_line_to(cr, w * 0.28, h * (0.5 + halfHeight));
    cairo_close_path(cr);
    fillOutlined(cr, colour, 0);
}

void rocket(cairo_t* cr, double w, double h, double t) {
    // The flame swings between 0.5 and 1 over one full sine, so the series loops. Its three frames
    // get about 0.75, 0.97 and 0.53. The flames are painted first so that the tail covers their
    // roots.
    const double flame = 0.75 + 0.25 * std::sin(t * TAU);
    flameTongue(cr, w, h, 0.2, 0.26 * flame, hex(0xffb020));
    flameTongue(cr, w, h, 0.1, 0.14 * flame, hex(0xfff08a));
    // Fins, body, nose.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, h * 0.12);
    cairo_line_to(cr, w * 0.45, h * 0.3);
    cairo_line_to(cr, w * 0.45, h * 0.7);
    cairo_line_to(cr, w * 0.3, h * 0.88);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xd8323c), 2.5);
    roundedRectPath(cr, w * 0.28, h * 0.3, w * 0.5, h * 0.4, h * 0.12);
    fillGradientOutlined(cr, hex(0xf2f4f7), hex(0x9aa4b0), h * 0.3, h * 0.7, 2.5);
    cairo_new_path(cr);
    // The nose starts at 0.76 w, slightly inside the body, which ends at 0.78 w, so it covers the
    // body's rounded front corners without a gap.
    cairo_move_to(cr, w * 0.76, h * 0.3);
    cairo_curve_to(cr, w * 0.9, h * 0.32, w * 0.97, h * 0.45, w * 0.98, h * 0.5);
    cairo_curve_to(cr, w * 0.97, h * 0.55, w * 0.9, h * 0.68, w * 0.76, h * 0.7);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xd8323c), 2.5);
    circlePath(cr, w * 0.58, h * 0.5, h * 0.09);
    fillOutlined(cr, hex(0x5ac8fa), 1.5);
}

void laser(cairo_t* cr, double w, double h, double) {
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.3, 0.9, 1, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 0.3, 0.9, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.3, 0.9, 1, 0);
    roundedRectPath(cr, 0, 0, w, h, h * 0.5);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // The white core is centred on the beam, as 0.36 + 0.28 / 2 = 0.5, and set in by 0.2 h at each
    // end. On the 220 by 40 picture that is 204 by 11.2, with the glow showing all round.
    roundedRectPath(cr, h * 0.2, h * 0.36, w - h * 0.4, h * 0.28, h * 0.14);
    fillOutlined(cr, hex(0xffffff), 0);
}

void blast(cairo_t* cr, double w, double h, double) {
    const double cx = w * 0.5, cy = h * 0.5, r = std::min(w, h) * 0.45;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 0.6, 0.85, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.35, 1, 0);
    circlePath(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The star lies over the glow and is partly transparent, so the blue still shows through its
    // rays.
    starPath(cr, cx, cy, r * 0.8, r * 0.3, 8, 0.2);
    setColor(cr, hex(0xffffff), 0.6);
    cairo_fill(cr);
}

void bombBox(cairo_t* cr, double w, double h, double) {
    // The margin of 3 leaves room for the box's outline inside the picture.
    roundedRectPath(cr, 3, 3, w - 6, h - 6, 4);
    fillGradientOutlined(cr, hex(0x9a6a3a), hex(0x6a4522), 0, h, 2.5);
    const double a[] = {3, 3, w - 3, h - 3};
    limb(cr, a, 2, 3, hex(0x5a3a1c), 0);
    const double b[] = {w - 3, 3, 3, h - 3};
    limb(cr, b, 2, 3, hex(0x5a3a1c), 0);
    circlePath(cr, w * 0.5, h * 0.5, std::min(w, h) * 0.2);
    fillOutlined(cr, hex(0xd8323c), 2);
}

void bomberBomb(cairo_t* cr, double w, double h, double) { drawBomb(cr, w * 0.5, h * 0.58, std::min(w, h) * 0.36); }

void blood(cairo_t* cr, double w, double h, double) {
    const double cx = w * 0.5, cy = h * 0.5, r = std::min(w, h) * 0.3;
    cairo_new_path(cr);
    // Odd points lie at 0.7 r and even ones between 1.05 and 1.45 r, which makes eight uneven
    // spikes. The unevenness comes from a sine of the index, so each run draws the same splash.
    for (int k = 0; k < 16; ++k) {
        const double a = k * TAU / 16;
        const double rr = r * ((k % 2) ? 0.7 : 1.25 + 0.2 * std::sin(k * 1.7));
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xc81e28), 0);
    for (int k = 0; k < 5; ++k) {
        const double a = k * TAU / 5 + 0.4;
        // The drops' centres lie at 1.55 r across and 1.45 r down, at or beyond the longest
        // possible spike.
        circlePath(cr, cx + std::cos(a) * r * 1.55, cy + std::sin(a) * r * 1.45, r * 0.12);
    }
    fillOutlined(cr, hex(0xc81e28), 0);
    circlePath(cr, cx - r * 0.3, cy - r * 0.3, r * 0.25);
    fillOutlined(cr, hex(0xff5a5a), 0);
}

void chest(cairo_t* cr, double w, double h, double t) { drawChestFrame(cr, w, h, t); }

void coinPack(cairo_t* cr, double w, double h, int coins) {
    // A heap of coins that grows with the pack, filling the picture. The store shows the middle
    // pack at 0.75 and the others at 0.55, so the biggest pack's picture is drawn 1.6 times as
    // large to show the biggest heap.
    const double r = std::min(w, h) * (coins == 3 ? 0.16 : 0.2);
    // Rows are counted from the bottom and each has one coin fewer, ending with two at the top.
    // Pack 1 has 2 coins, pack 2 has 3 + 2 = 5, and pack 3 has 4 + 3 + 2 = 9. Later rows overlap
    // the ones below them.
    const int rows = coins;
    for (int row = 0; row < rows; ++row) {
        const int n = rows - row + 1;
        for (int k = 0; k < n; ++k) {
            // Centres the row on the picture with coins 1.5 r apart. A row of four reaches 2.25 r
            // + r = 3.25 r to each side: with the factor 0.16 on a 480 by 384 picture that is
            // about 200 of the 240 available, while 0.2 would need about 250 and be cut off.
            const double x = w * 0.5 + (k - (n - 1) * 0.5) * r * 1.5;
            const double y = h * 0.78 - row * r * 0.95;
            drawCoin(cr, x, y, r, 1.0);
        }
    }
}
void coinPack1(cairo_t* cr, double w, double h, double) { coinPack(cr, w, h, 1); }
void coinPack2(cairo_t* cr, double w, double h, double) { coinPack(cr, w, h, 2); }
void coinPack3(cairo_t* cr, double w, double h, double) { coinPack(cr, w, h, 3); }

void checkItem(cairo_t* cr, double w, double h, double) {
    circlePath(cr, w * 0.5, h * 0.5, std::min(w, h) * 0.45);
    fillGradientOutlined(cr, hex(0x6ee36a), hex(0x2e9a3a), 0, h, 3);
    // The icon's size is 0.6 * 90 = 54, and drawIcon keeps its outline at 3 units, the same as the
    // disc's.
    drawIcon(cr, Icon::CHECK, w * 0.5, h * 0.5, std::min(w, h) * 0.6, hex(0xffffff));
}

}  // namespace

// Only fills the table; no picture is drawn here. The final flag of each series has to suit its
// drawing: true for the coin, shuriken and rocket, which loop, and false for the explosion and
// chest, which play once and need t to reach 1.
void addItemFiles(Manifest& out) {
    addSeries(out, "image/item", "Coin_0", 1, 4, 120, 120, coin, true);
    addOne(out, "image/item", "Coin_01_35pc.png", 42, 42,
           [](cairo_t* cr, double w, double h, double) { drawCoin(cr, w * 0.5, h * 0.5, w * 0.45, 1.0); });
    addSeries(out, "image/Explosions", "EXPLOSIONS", 1, 7, 256, 256, explosion, false);
    // frameName appends the bare index without padding, so the names grow by a digit after the
    // tenth frame: "BigChest_Disappear_0009.png" is followed by "BigChest_Disappear_00010.png".
    addSeries(out, "image/item/BigDisappear", "BigChest_Disappear_000", 0, 31, 260, 240, chest, false);
    addSeries(out, "image/weapon", "Weapon_00", 0, 5, 72, 72, shuriken, true);
    addOne(out, "image/weapon", "Bullet_1.png", 96, 44, bullet1);
    addOne(out, "image/weapon", "Bullet_2.png", 96, 44, bullet2);
    addOne(out, "image/weapon", "Bullet_3.png", 96, 44, bullet3);
    addSeries(out, "image/weapon", "rocket_", 0, 3, 130, 52, rocket, true);
    addOne(out, "image/weapon", "Laser.png", 220, 40, laser);
    addOne(out, "image/weapon", "Blast.png", 170, 170, blast);
    addOne(out, "image/enemy/BatArmyBomb/Throwing", "BombBox.png", 56, 48, bombBox);
    addOne(out, "image/enemy/Bomber/Throw_Bomb", "Bomber_Bomb.png", 48, 52, bomberBomb);
    addOne(out, "image/item", "blood.png", 130, 110, blood);
    addOne(out, "image/item", "coin_pack_1.png", 300, 240, coinPack1);
    addOne(out, "image/item", "coin_pack_2.png", 300, 240, coinPack2);
    // 480 by 384 is 300 by 240 times 1.6, so the three packs keep the same proportions.
    addOne(out, "image/item", "coin_pack_3.png", 480, 384, coinPack3);
    addOne(out, "image/item", "check_item.png", 90, 90, checkItem);
}

}  // namespace assetgen
