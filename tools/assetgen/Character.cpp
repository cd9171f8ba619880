#include "Character.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr double DEG = M_PI / 180.0;

struct V2 {
    double x, y;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 dirFromDown(double deg, double len) { return {std::sin(deg * DEG) * len, -std::cos(deg * DEG) * len}; }

/// The rig in figure units (100 = standing height), y up.
struct Rig {
    double thigh, shin, foot, upper, fore, torso, head;
    double legW, armW, hipW, shoulderW;
};

Rig rigFor(const CharacterStyle& s) {
    Rig r;
    r.thigh = 23 * s.legScale;
    r.shin = 22 * s.legScale;
    r.foot = 8;
    r.upper = 15.5;
    r.fore = 15;
    r.torso = 29;
    r.head = 10.5 * s.headScale;
    r.legW = (s.bones ? 4.5 : 8.5) * s.bulk;
    r.armW = (s.bones ? 4 : 7) * s.bulk;
    r.hipW = 17 * s.bulk;
    r.shoulderW = 21 * s.bulk;
    return r;
}

struct Joints {
    V2 hip, shoulder, neck, headC;
    V2 knee[2], ankle[2], toe[2];
    V2 elbow[2], hand[2];
    double foreDeg[2];
};

Joints solve(const Rig& r, const Pose& p) {
    Joints j;
    const double legLen = r.thigh + r.shin;
    j.hip = {p.hipX, legLen + 2 + p.hipY};
    j.shoulder = j.hip + V2{std::sin(p.lean * DEG) * r.torso, std::cos(p.lean * DEG) * r.torso};
    j.neck = j.shoulder + V2{std::sin(p.lean * DEG) * 2.5, std::cos(p.lean * DEG) * 2.5};
    const double headLean = p.lean + p.headTilt;
    j.headC = j.neck + V2{std::sin(headLean * DEG) * r.head * 0.95, std::cos(headLean * DEG) * r.head * 0.95};
    for (int i = 0; i < 2; ++i) {
        j.knee[i] = j.hip + dirFromDown(p.thigh[i], r.thigh);
        const double shinDeg = p.thigh[i] - p.knee[i];
        j.ankle[i] = j.knee[i] + dirFromDown(shinDeg, r.shin);
        j.toe[i] = j.ankle[i] + dirFromDown(shinDeg + 90, r.foot);
        const V2 sh = j.shoulder + V2{i ? 1.5 : -1.5, -2};
        j.elbow[i] = sh + dirFromDown(p.upperArm[i] + p.lean, r.upper);
        j.foreDeg[i] = p.upperArm[i] + p.lean + p.elbow[i];
        j.hand[i] = j.elbow[i] + dirFromDown(j.foreDeg[i], r.fore);
    }
    return j;
}

class Painter {
public:
    Painter(cairo_t* cr, const CharacterStyle& s, const Rig& r, const Joints& j, const Pose& p, double outline)
        : cr_(cr), s_(s), r_(r), j_(j), p_(p), ol_(outline) {}

    void draw() {
        if (s_.cape) cape();
        if (s_.backSword) sheathedSword();
        arm(0);
        leg(0);
        torso();
        leg(1);
        head();
        if (s_.prop != Prop::NONE) prop();
        arm(1);
        if (s_.shield) shield();
        thrownObject();
    }

private:
    Rgb farShade(const Rgb& c) const { return shade(c, 0.72); }

    void poly(std::initializer_list<V2> pts) {
        cairo_new_path(cr_);
        for (const V2& v : pts) cairo_line_to(cr_, v.x, v.y);
        cairo_close_path(cr_);
    }

    void leg(int i) {
        const Rgb c = i ? s_.cloth : farShade(s_.cloth);
        const double pts[] = {j_.hip.x, j_.hip.y, j_.knee[i].x, j_.knee[i].y, j_.ankle[i].x, j_.ankle[i].y};
        shadedLimb(cr_, pts, 3, r_.legW, s_.bones ? shade(hex(0xeae3cf), i ? 1 : 0.8) : c, ol_, -0.7, 0.7);
        const double foot[] = {j_.ankle[i].x, j_.ankle[i].y, j_.toe[i].x, j_.toe[i].y};
        limb(cr_, foot, 2, r_.legW * 0.75, i ? shade(s_.cloth, 0.45) : shade(s_.cloth, 0.35), ol_);
        const V2 k = j_.knee[i], a = j_.ankle[i];
        auto at = [&](double f) { return V2{k.x + (a.x - k.x) * f, k.y + (a.y - k.y) * f}; };
        if (s_.head == Headgear::NINJA_HOOD) {
            // Ninjas wrap their shins; a band under the knee reads as clothing, not a tube.
            const V2 b0 = at(0.55), b1 = at(0.65);
            const double band[] = {b0.x, b0.y, b1.x, b1.y};
            limb(cr_, band, 2, r_.legW * 0.9, i ? shade(s_.accent, 0.85) : farShade(s_.accent), 0);
        } else if (!s_.bones) {
            // Everyone else wears boots up the shin.
            const V2 b0 = at(0.5);
            const double boot[] = {b0.x, b0.y, a.x, a.y};
            limb(cr_, boot, 2, r_.legW * 1.02, i ? hex(0x4a3424) : hex(0x33241a), ol_);
        }
    }

    void arm(int i) {
        const Rgb c = s_.bones ? shade(hex(0xeae3cf), i ? 1 : 0.8) : (i ? s_.cloth : farShade(s_.cloth));
        const V2 sh = j_.shoulder + V2{i ? 1.5 : -1.5, -2};
        const double pts[] = {sh.x, sh.y, j_.elbow[i].x, j_.elbow[i].y, j_.hand[i].x, j_.hand[i].y};
        shadedLimb(cr_, pts, 3, r_.armW, c, ol_, -0.7, 0.7);
        circlePath(cr_, j_.hand[i].x, j_.hand[i].y, r_.armW * 0.62);
        fillOutlined(cr_, s_.bones ? hex(0xeae3cf) : (i ? s_.skin : farShade(s_.skin)), ol_);
        if (s_.armour) {
            // A shoulder guard: a half dome over the top of the arm.
            const double a = p_.lean * DEG;
            cairo_save(cr_);
            cairo_translate(cr_, sh.x, sh.y + 1);
            cairo_rotate(cr_, -a);
            cairo_new_path(cr_);
            cairo_arc(cr_, 0, 0, r_.armW * 0.85, 0, M_PI);
            cairo_close_path(cr_);
            cairo_restore(cr_);
            fillOutlined(cr_, i ? s_.metal : farShade(s_.metal), ol_);
        }
    }

    void torso() {
        const double a = p_.lean * DEG;
        const V2 across{std::cos(a), -std::sin(a)};
        const V2 up{std::sin(a), std::cos(a)};
        const double hw = r_.hipW * 0.5, sw = r_.shoulderW * 0.5;
        const V2 h = j_.hip + V2{-up.x * 3, -up.y * 3};
        const V2 s = j_.shoulder + V2{up.x * 2, up.y * 2};
        cairo_new_path(cr_);
        cairo_move_to(cr_, h.x - across.x * hw, h.y - across.y * hw);
        cairo_line_to(cr_, h.x + across.x * hw, h.y + across.y * hw);
        cairo_curve_to(cr_, h.x + across.x * hw * 1.2 + up.x * 12, h.y + across.y * hw * 1.2 + up.y * 12,
                       s.x + across.x * sw, s.y + across.y * sw - 4, s.x + across.x * sw * 0.8, s.y + across.y * sw * 0.8);
        cairo_line_to(cr_, s.x - across.x * sw * 0.8, s.y - across.y * sw * 0.8);
        cairo_curve_to(cr_, s.x - across.x * sw, s.y - across.y * sw - 4, h.x - across.x * hw * 1.1 + up.x * 12,
                       h.y - across.y * hw * 1.1 + up.y * 12, h.x - across.x * hw, h.y - across.y * hw);
        cairo_close_path(cr_);
        if (s_.bones) {
            fillOutlined(cr_, hex(0x3b3646), ol_);
            for (int k = 0; k < 4; ++k) {
                const V2 c = h + V2{up.x * (9 + k * 5.5), up.y * (9 + k * 5.5)};
                const double rib[] = {c.x - across.x * hw * 0.8, c.y - across.y * hw * 0.8, c.x + across.x * hw * 0.8,
                                      c.y + across.y * hw * 0.8};
                limb(cr_, rib, 2, 2.6, hex(0xeae3cf), ol_ * 0.6);
            }
            return;
        }
        fillGradientOutlined(cr_, shade(s_.cloth, 1.12), shade(s_.cloth, 0.85), s.y, h.y, ol_);
        if (s_.armour) {
            const V2 c = h + V2{up.x * 17, up.y * 17};
            cairo_save(cr_);
            cairo_translate(cr_, c.x, c.y);
            cairo_rotate(cr_, -a);
            roundedRectPath(cr_, -hw * 0.95, -9, hw * 1.9, 20, 5);
            cairo_restore(cr_);
            fillGradientOutlined(cr_, shade(s_.metal, 1.2), shade(s_.metal, 0.8), c.y + 10, c.y - 10, ol_);
        }
        // Belt.
        const V2 b = h + V2{up.x * 5, up.y * 5};
        const double belt[] = {b.x - across.x * hw * 1.02, b.y - across.y * hw * 1.02, b.x + across.x * hw * 1.02,
                               b.y + across.y * hw * 1.02};
        limb(cr_, belt, 2, 4.2, s_.accent, ol_ * 0.8);
    }

    void head() {
        const V2 c = j_.headC;
        const double rr = r_.head;
        const double tilt = (p_.lean + p_.headTilt) * DEG;
        cairo_save(cr_);
        cairo_translate(cr_, c.x, c.y);
        cairo_rotate(cr_, -tilt);
        switch (s_.head) {
        case Headgear::NINJA_HOOD: ninjaHood(rr); break;
        case Headgear::CROWN: face(rr, Face::BEARD); crown(rr); break;
        case Headgear::HELMET: face(rr, Face::PLAIN); helmet(rr); break;
        case Headgear::STRAW_HAT: face(rr, Face::PLAIN); strawHat(rr); break;
        case Headgear::BALD: face(rr, Face::TUSKS); break;
        case Headgear::SKULL: skull(rr); break;
        case Headgear::CAP_GOGGLES: face(rr, Face::PLAIN); capGoggles(rr); break;
        }
        cairo_restore(cr_);
    }

    void eye(double x, double y, double size) {
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        cairo_scale(cr_, 1.0, 0.8);
        circlePath(cr_, 0, 0, size);
        cairo_restore(cr_);
        fillOutlined(cr_, hex(0xffffff), ol_ * 0.5);
        circlePath(cr_, x + size * 0.35, y, size * 0.5);
        setColor(cr_, outlineColor());
        cairo_fill(cr_);
    }

    void brow(double x, double y, double w) {
        const double pts[] = {x - w * 0.5, y + w * 0.15, x + w * 0.5, y - w * 0.2};
        limb(cr_, pts, 2, 1.6, outlineColor(), 0);
    }

    void ninjaHood(double rr) {
        circlePath(cr_, 0, 0, rr);
        fillGradientOutlined(cr_, shade(s_.cloth, 1.15), shade(s_.cloth, 0.9), rr, -rr, ol_);
        // Eye slit.
        cairo_new_path(cr_);
        cairo_move_to(cr_, rr * 0.05, rr * 0.28);
        cairo_line_to(cr_, rr * 0.98, rr * 0.22);
        cairo_line_to(cr_, rr * 0.98, -rr * 0.18);
        cairo_line_to(cr_, rr * 0.05, -rr * 0.12);
        cairo_close_path(cr_);
        fillOutlined(cr_, s_.skin, ol_ * 0.7);
        eye(rr * 0.62, rr * 0.05, rr * 0.17);
        brow(rr * 0.6, rr * 0.3, rr * 0.45);
        // Headband with tails that flutter behind.
        const double band[] = {-rr * 0.98, rr * 0.45, rr * 0.9, rr * 0.52};
        limb(cr_, band, 2, rr * 0.28, s_.accent, ol_ * 0.7);
        const double f = p_.flutter;
        for (int k = 0; k < 2; ++k) {
            const double len = rr * (1.5 + 0.25 * k);
            const double wave = std::sin(f + k * 1.3) * rr * 0.35;
            const double tail[] = {-rr * 0.9, rr * 0.45, -rr * 0.9 - len * 0.5, rr * 0.45 + wave * 0.5 - k * 2,
                                   -rr * 0.9 - len, rr * 0.3 + wave - k * 4};
            limb(cr_, tail, 3, rr * 0.2, s_.accent, ol_ * 0.6);
        }
    }

    enum class Face { PLAIN, BEARD, TUSKS };

    void face(double rr, Face kind) {
        circlePath(cr_, 0, 0, rr);
        fillGradientOutlined(cr_, shade(s_.skin, 1.08), shade(s_.skin, 0.88), rr, -rr, ol_);
        // An ear at the back of the head.
        circlePath(cr_, -rr * 0.15, -rr * 0.02, rr * 0.22);
        fillOutlined(cr_, shade(s_.skin, 0.92), ol_ * 0.7);
        eye(rr * 0.55, rr * 0.12, rr * 0.16);
        brow(rr * 0.52, rr * 0.4, rr * 0.5);
        // Nose at the front edge.
        cairo_new_path(cr_);
        cairo_move_to(cr_, rr * 0.92, rr * 0.05);
        cairo_line_to(cr_, rr * 1.12, -rr * 0.2);
        cairo_line_to(cr_, rr * 0.9, -rr * 0.25);
        cairo_close_path(cr_);
        fillOutlined(cr_, shade(s_.skin, 0.95), ol_ * 0.6);
        const double mouth[] = {rr * 0.45, -rr * 0.48, rr * 0.82, -rr * 0.52};
        limb(cr_, mouth, 2, 1.4, outlineColor(), 0);
        if (kind == Face::BEARD) {
            cairo_new_path(cr_);
            cairo_move_to(cr_, rr * 0.05, -rr * 0.15);
            cairo_curve_to(cr_, rr * 0.05, -rr * 0.9, rr * 0.3, -rr * 1.5, rr * 0.55, -rr * 1.65);
            cairo_curve_to(cr_, rr * 0.75, -rr * 1.3, rr * 0.95, -rr * 0.9, rr * 0.98, -rr * 0.3);
            cairo_curve_to(cr_, rr * 0.8, -rr * 0.6, rr * 0.4, -rr * 0.55, rr * 0.05, -rr * 0.15);
            cairo_close_path(cr_);
            fillGradientOutlined(cr_, hex(0x5a4032), hex(0x2e201a), -rr * 0.2, -rr * 1.6, ol_ * 0.7);
        } else if (kind == Face::TUSKS) {
            for (double x : {rr * 0.5, rr * 0.78}) {
                cairo_new_path(cr_);
                cairo_move_to(cr_, x - rr * 0.09, -rr * 0.5);
                cairo_line_to(cr_, x, -rr * 0.18);
                cairo_line_to(cr_, x + rr * 0.09, -rr * 0.5);
                cairo_close_path(cr_);
                fillOutlined(cr_, hex(0xfff6dc), ol_ * 0.5);
            }
        }
    }

    void crown(double rr) {
        cairo_new_path(cr_);
        const double y0 = rr * 0.55, y1 = rr * 1.45;
        cairo_move_to(cr_, -rr * 0.85, y0);
        cairo_line_to(cr_, -rr * 0.95, y1);
        cairo_line_to(cr_, -rr * 0.45, y0 + rr * 0.45);
        cairo_line_to(cr_, 0, y1 + rr * 0.1);
        cairo_line_to(cr_, rr * 0.45, y0 + rr * 0.45);
        cairo_line_to(cr_, rr * 0.95, y1);
        cairo_line_to(cr_, rr * 0.85, y0);
        cairo_close_path(cr_);
        fillGradientOutlined(cr_, hex(0xffe066), hex(0xd49a1c), y1, y0, ol_);
        circlePath(cr_, 0, y0 + rr * 0.28, rr * 0.16);
        fillOutlined(cr_, hex(0xd8323c), ol_ * 0.5);
    }

    void helmet(double rr) {
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, rr * 0.05, rr * 1.08, -0.15, M_PI + 0.15);
        cairo_close_path(cr_);
        fillGradientOutlined(cr_, shade(s_.metal, 1.25), shade(s_.metal, 0.8), rr, 0, ol_);
        // Crest.
        cairo_new_path(cr_);
        cairo_move_to(cr_, -rr * 0.6, rr * 0.9);
        cairo_curve_to(cr_, -rr * 0.2, rr * 1.9, rr * 0.5, rr * 1.7, rr * 0.6, rr * 0.95);
        cairo_close_path(cr_);
        fillOutlined(cr_, s_.accent, ol_);
        const double guard[] = {rr * 0.6, rr * 0.1, rr * 0.95, -rr * 0.55};
        limb(cr_, guard, 2, rr * 0.22, s_.metal, ol_ * 0.7);
    }

    void strawHat(double rr) {
        cairo_new_path(cr_);
        cairo_move_to(cr_, -rr * 2.0, rr * 0.35);
        cairo_line_to(cr_, 0, rr * 1.55);
        cairo_line_to(cr_, rr * 2.0, rr * 0.35);
        cairo_curve_to(cr_, rr * 1.0, rr * 0.15, -rr * 1.0, rr * 0.15, -rr * 2.0, rr * 0.35);
        cairo_close_path(cr_);
        fillGradientOutlined(cr_, hex(0xf0d27a), hex(0xb98f3c), rr * 1.55, rr * 0.2, ol_);
    }

    void capGoggles(double rr) {
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, rr * 0.1, rr * 1.02, 0, M_PI);
        cairo_close_path(cr_);
        fillOutlined(cr_, s_.accent, ol_);
        roundedRectPath(cr_, rr * 0.2, rr * 0.05, rr * 0.8, rr * 0.45, rr * 0.2);
        fillOutlined(cr_, hex(0x8fd4e8), ol_ * 0.7);
    }

    void skull(double rr) {
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, rr * 0.15, rr * 1.05, 0, 2 * M_PI);
        cairo_close_path(cr_);
        fillGradientOutlined(cr_, hex(0xfbf6e6), hex(0xcfc6ac), rr * 1.2, -rr, ol_);
        roundedRectPath(cr_, -rr * 0.1, -rr * 1.05, rr * 1.0, rr * 0.6, rr * 0.2);
        fillOutlined(cr_, hex(0xe2dac2), ol_);
        for (int k = 0; k < 3; ++k) {
            const double tooth[] = {rr * (0.15 + 0.28 * k), -rr * 0.5, rr * (0.15 + 0.28 * k), -rr * 0.95};
            limb(cr_, tooth, 2, 0.9, outlineColor(), 0);
        }
        circlePath(cr_, rr * 0.45, rr * 0.2, rr * 0.3);
        setColor(cr_, hex(0x2a1f33));
        cairo_fill(cr_);
        circlePath(cr_, rr * 0.5, rr * 0.2, rr * 0.1);
        setColor(cr_, hex(0xff5a3c));
        cairo_fill(cr_);
    }

    void cape() {
        const double wave = std::sin(p_.flutter) * 4;
        cairo_new_path(cr_);
        cairo_move_to(cr_, j_.shoulder.x + 3, j_.shoulder.y);
        cairo_curve_to(cr_, j_.shoulder.x - 18, j_.shoulder.y - 10, j_.hip.x - 26 + wave, j_.hip.y - 10,
                       j_.hip.x - 22 + wave, j_.hip.y - 26);
        cairo_line_to(cr_, j_.hip.x - 4, j_.hip.y - 18);
        cairo_close_path(cr_);
        fillOutlined(cr_, shade(s_.accent, 0.7), ol_);
    }

    void sheathedSword() {
        // Slung across the back: the scabbard runs from the hip up past the far shoulder, the
        // wrapped grip sticks out behind the head.
        const double a = p_.lean * DEG;
        const V2 up{std::sin(a), std::cos(a)}, back{-std::cos(a), std::sin(a)};
        const V2 low = j_.hip + V2{up.x * 4 - back.x * 2, up.y * 4 - back.y * 2};
        const V2 high = j_.shoulder + V2{up.x * 4 + back.x * 9, up.y * 4 + back.y * 9};
        const V2 d{(high.x - low.x), (high.y - low.y)};
        const V2 guard{high.x + d.x * 0.06, high.y + d.y * 0.06};
        const V2 end{high.x + d.x * 0.42, high.y + d.y * 0.42};
        const double scabbard[] = {low.x, low.y, high.x, high.y};
        limb(cr_, scabbard, 2, 3.0, hex(0x3a2a24), ol_);
        const double grip[] = {guard.x, guard.y, end.x, end.y};
        limb(cr_, grip, 2, 2.6, s_.accent, ol_);
        const V2 n{-d.y * 0.1, d.x * 0.1};
        const double tsuba[] = {guard.x - n.x, guard.y - n.y, guard.x + n.x, guard.y + n.y};
        limb(cr_, tsuba, 2, 2.2, hex(0xe8b530), ol_ * 0.8);
    }

    /// The held prop, in hand `hand`, pointing along `deg` (from straight down).
    void propAt(V2 hand, double deg) {
        const V2 d = dirFromDown(deg, 1);
        auto along = [&](double l, double side) {
            const V2 n{-d.y, d.x};
            return V2{hand.x + d.x * l + n.x * side, hand.y + d.y * l + n.y * side};
        };
        switch (s_.prop) {
        case Prop::KATANA:
        case Prop::BIG_SWORD: {
            const double len = s_.prop == Prop::KATANA ? 40 : 52;
            const double w = s_.prop == Prop::KATANA ? 2.4 : 4.2;
            const V2 g0 = along(-6, 0), g1 = along(3, 0);
            const double grip[] = {g0.x, g0.y, g1.x, g1.y};
            limb(cr_, grip, 2, 3.0, hex(0x3b2420), ol_);
            cairo_new_path(cr_);
            const V2 a = along(3, -w), b = along(len * 0.92, -w * 0.9), t = along(len, w * 0.6), c = along(3, w);
            cairo_move_to(cr_, a.x, a.y);
            cairo_line_to(cr_, b.x, b.y);
            cairo_line_to(cr_, t.x, t.y);
            cairo_line_to(cr_, c.x, c.y);
            cairo_close_path(cr_);
            fillGradientOutlined(cr_, hex(0xf4f7fb), hex(0x9aa7b5), hand.y + 10, hand.y - 10, ol_ * 0.8);
            const V2 q0 = along(3, -w * 2.2), q1 = along(3, w * 2.2);
            const double guard[] = {q0.x, q0.y, q1.x, q1.y};
            limb(cr_, guard, 2, 2.6, s_.prop == Prop::BIG_SWORD ? hex(0xe8b530) : hex(0x333333), ol_ * 0.7);
            break;
        }
        case Prop::AXE: {
            const V2 a = along(-10, 0), b = along(38, 0);
            const double shaft[] = {a.x, a.y, b.x, b.y};
            limb(cr_, shaft, 2, 3.4, hex(0x7a4f2a), ol_);
            cairo_new_path(cr_);
            const V2 p0 = along(18, 0), p1 = along(12, 20), p2 = along(40, 22), p3 = along(34, 0);
            cairo_move_to(cr_, p0.x, p0.y);
            cairo_curve_to(cr_, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
            cairo_close_path(cr_);
            fillOutlined(cr_, hex(0xc9d2db), ol_);
            break;
        }
        case Prop::SPEAR: {
            const V2 a = along(-30, 0), b = along(48, 0);
            const double shaft[] = {a.x, a.y, b.x, b.y};
            limb(cr_, shaft, 2, 2.8, hex(0x8a5a30), ol_);
            cairo_new_path(cr_);
            const V2 t = along(62, 0), l = along(47, -4), r = along(47, 4);
            cairo_move_to(cr_, t.x, t.y);
            cairo_line_to(cr_, l.x, l.y);
            cairo_line_to(cr_, r.x, r.y);
            cairo_close_path(cr_);
            fillOutlined(cr_, hex(0xd9e1e8), ol_);
            const V2 f0 = along(44, 0), f1 = along(40, -3);
            const double flag[] = {f0.x, f0.y, f1.x, f1.y};
            limb(cr_, flag, 2, 3.0, s_.accent, ol_ * 0.6);
            break;
        }
        case Prop::CLUB: {
            const V2 a = along(-6, 0), b = along(40, 0);
            cairo_new_path(cr_);
            const V2 c0 = along(-6, -2.5), c1 = along(40, -7), c2 = along(40, 7), c3 = along(-6, 2.5);
            cairo_move_to(cr_, c0.x, c0.y);
            cairo_line_to(cr_, c1.x, c1.y);
            cairo_curve_to(cr_, along(47, -7).x, along(47, -7).y, along(47, 7).x, along(47, 7).y, c2.x, c2.y);
            cairo_line_to(cr_, c3.x, c3.y);
            cairo_close_path(cr_);
            fillGradientOutlined(cr_, hex(0xa8743f), hex(0x6d4322), a.y, b.y, ol_);
            for (int k = 0; k < 3; ++k) {
                const V2 s = along(24 + k * 7, (k % 2 ? 6.5 : -6.5));
                circlePath(cr_, s.x, s.y, 1.6);
                fillOutlined(cr_, hex(0xdddddd), ol_ * 0.5);
            }
            break;
        }
        case Prop::BOMB:
        case Prop::STONE:
            if (p_.held > 0.5) throwable(along(2, 0));
            break;
        case Prop::NONE: break;
        }
    }

    void throwable(V2 c) {
        if (s_.prop == Prop::BOMB) {
            circlePath(cr_, c.x, c.y, 6.5);
            fillGradientOutlined(cr_, hex(0x4a4a5a), hex(0x17171f), c.y + 6, c.y - 6, ol_);
            const double fuse[] = {c.x + 3, c.y + 5, c.x + 5, c.y + 9};
            limb(cr_, fuse, 2, 1.5, hex(0xc9a46a), ol_ * 0.5);
            starPath(cr_, c.x + 5.5, c.y + 10, 3, 1.2, 6);
            fillOutlined(cr_, hex(0xffd23c), 0);
        } else {
            cairo_new_path(cr_);
            cairo_move_to(cr_, c.x - 6, c.y - 3);
            cairo_line_to(cr_, c.x - 3, c.y + 5);
            cairo_line_to(cr_, c.x + 4, c.y + 6);
            cairo_line_to(cr_, c.x + 7, c.y - 1);
            cairo_line_to(cr_, c.x + 2, c.y - 6);
            cairo_close_path(cr_);
            fillGradientOutlined(cr_, hex(0xaaa49a), hex(0x6c665e), c.y + 6, c.y - 6, ol_);
        }
    }

    void thrownObject() {
        if (p_.thrown < 0 || (s_.prop != Prop::BOMB && s_.prop != Prop::STONE)) return;
        // A short arc ahead of the thrower, leaving the canvas by the end of the series.
        const double t = p_.thrown;
        throwable(V2{j_.shoulder.x + 10 + t * 45, j_.shoulder.y + 12 + t * 10 - t * t * 25});
    }

    void prop() {
        if (s_.shield) {
            propAt(j_.hand[0], j_.foreDeg[0] + 90 + p_.weapon);
            return;
        }
        propAt(j_.hand[1], j_.foreDeg[1] + 90 + p_.weapon);
    }

    void shield() {
        const V2 c = j_.hand[1] + V2{3, 2};
        cairo_save(cr_);
        cairo_translate(cr_, c.x, c.y);
        cairo_rotate(cr_, -p_.lean * DEG * 0.5);
        cairo_new_path(cr_);
        cairo_move_to(cr_, -9, 20);
        cairo_line_to(cr_, 9, 20);
        cairo_curve_to(cr_, 11, 2, 8, -14, 0, -24);
        cairo_curve_to(cr_, -8, -14, -11, 2, -9, 20);
        cairo_close_path(cr_);
        fillGradientOutlined(cr_, shade(s_.accent, 1.15), shade(s_.accent, 0.75), 20, -24, ol_);
        cairo_new_path(cr_);
        cairo_move_to(cr_, -5, 15);
        cairo_line_to(cr_, 5, 15);
        cairo_curve_to(cr_, 6, 2, 4, -9, 0, -16);
        cairo_curve_to(cr_, -4, -9, -6, 2, -5, 15);
        cairo_close_path(cr_);
        fillOutlined(cr_, s_.metal, ol_ * 0.6);
        cairo_restore(cr_);
    }

    cairo_t* cr_;
    const CharacterStyle& s_;
    const Rig& r_;
    const Joints& j_;
    const Pose& p_;
    double ol_;
};

}  // namespace

void drawHumanoid(Canvas& canvas, const CharacterStyle& style, const Pose& pose, const Placement& place) {
    cairo_t* cr = canvas.cr();
    const double k = style.height / 100.0;
    const Rig rig = rigFor(style);
    const Joints joints = solve(rig, pose);
    cairo_save(cr);
    cairo_translate(cr, canvas.width() * 0.5, canvas.height() - place.groundY);
    cairo_scale(cr, place.faceLeft ? -k : k, -k);
    // Falling backwards pivots about the heels, then slides so the body lies inside the frame.
    cairo_translate(cr, pose.shiftX, pose.shiftY);
    cairo_rotate(cr, pose.fall * DEG);
    Painter(cr, style, rig, joints, pose, 2.4 / k).draw();
    cairo_restore(cr);
}

}  // namespace assetgen
