/*
 * Draws a jointed figure from a style and a pose. The style gives the limb lengths and widths, the
 * pose angles are then chained outwards from the hip into joint positions, and a painter lays the
 * parts over each other from back to front. All of this happens in figure units with y up; one
 * transform at the end of the chain maps them to canvas pixels, flips the figure and tips it over.
 * In every paired array index 0 is the far, darker limb and index 1 the near one.
 */
#include "Character.h"

#include <cmath>

#include "CharacterParts.h"

namespace assetgen {

namespace {

constexpr double DEG = M_PI / 180.0;

struct V2 {
    double x, y;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
// The angle is measured from straight down and grows towards +x, the way the figure faces: 0°
// gives (0, -len) and 90° gives (len, 0).
V2 dirFromDown(double deg, double len) { return {std::sin(deg * DEG) * len, -std::cos(deg * DEG) * len}; }

/// The rig in figure units (100 = standing height), y up.
struct Rig {
    double thigh, shin, foot, upper, fore, torso, head;
    double legW, armW, hipW, shoulderW;
};

// legScale changes the height and headScale the head, while bulk only widens. With both scales at
// 1 the upright figure adds up to about 99: hip 47, shoulder 76, neck 78.5, head centre 88.5, plus
// the head's radius of 10.5.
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
    // The hip is the root from which every other joint follows. The extra 2 keeps the ankles of
    // straight legs 2 units above the ground. Nothing pins the feet, so a pose that bends the
    // knees has to lower hipY itself to keep them down.
    j.hip = {p.hipX, legLen + 2 + p.hipY};
    j.shoulder = j.hip + V2{std::sin(p.lean * DEG) * r.torso, std::cos(p.lean * DEG) * r.torso};
    j.neck = j.shoulder + V2{std::sin(p.lean * DEG) * 2.5, std::cos(p.lean * DEG) * 2.5};
    const double headLean = p.lean + p.headTilt;
    j.headC = j.neck + V2{std::sin(headLean * DEG) * r.head * 0.95, std::cos(headLean * DEG) * r.head * 0.95};
    for (int i = 0; i < 2; ++i) {
        j.knee[i] = j.hip + dirFromDown(p.thigh[i], r.thigh);
        // The knee angle is subtracted, so a positive bend takes the shin backwards: thigh 30° and
        // knee 50° put the shin at -20°. The foot then stays at a right angle to the shin.
        const double shinDeg = p.thigh[i] - p.knee[i];
        j.ankle[i] = j.knee[i] + dirFromDown(shinDeg, r.shin);
        j.toe[i] = j.ankle[i] + dirFromDown(shinDeg + 90, r.foot);
        // The arms start slightly apart and just below the shoulder joint. The painter's arm
        // method repeats this offset, so both must change together or the upper arm no longer
        // matches its elbow.
        const V2 sh = j.shoulder + V2{i ? 1.5 : -1.5, -2};
        j.elbow[i] = sh + dirFromDown(p.upperArm[i] + p.lean, r.upper);
        // Kept as an absolute angle, with lean, upper arm and elbow added up, because a held prop
        // is turned by it.
        j.foreDeg[i] = p.upperArm[i] + p.lean + p.elbow[i];
        j.hand[i] = j.elbow[i] + dirFromDown(j.foreDeg[i], r.fore);
    }
    return j;
}

class Painter {
public:
    Painter(cairo_t* cr, const CharacterStyle& s, const Rig& r, const Joints& j, const Pose& p, double outline)
        : cr_(cr), s_(s), r_(r), j_(j), p_(p), ol_(outline) {}

    // The order of calls is the depth order: each part covers those before it. The torso hides the
    // far limbs' roots, and the near arm comes after the head and the torso.
    void draw() {
        if (s_.cape) cape();
        if (s_.backSword) sheathedSword();
        arm(0);
        leg(0);
        torso();
        leg(1);
        head();
        // Blades are gripped (the hand over the hilt); a bomb or stone sits in front of the hand.
        const bool heldInFront = s_.prop == Prop::BOMB || s_.prop == Prop::STONE;
        if (s_.prop != Prop::NONE && !heldInFront) prop();
        arm(1);
        if (heldInFront) prop();
        if (s_.shield) shield();
        thrownObject();
    }

private:
    Rgb farShade(const Rgb& c) const { return shade(c, 0.72); }

    void leg(int i) {
        const Rgb c = i ? s_.cloth : farShade(s_.cloth);
        const double pts[] = {j_.hip.x, j_.hip.y, j_.knee[i].x, j_.knee[i].y, j_.ankle[i].x, j_.ankle[i].y};
        // The light comes from the upper left in figure space, so the highlight moves to the other
        // side when the figure is mirrored.
        shadedLimb(cr_, pts, 3, r_.legW, s_.bones ? shade(hex(0xeae3cf), i ? 1 : 0.8) : c, ol_, -0.7, 0.7);
        const double foot[] = {j_.ankle[i].x, j_.ankle[i].y, j_.toe[i].x, j_.toe[i].y};
        limb(cr_, foot, 2, r_.legW * 0.75, i ? shade(s_.cloth, 0.45) : shade(s_.cloth, 0.35), ol_);
        const V2 k = j_.knee[i], a = j_.ankle[i];
        // A point along the shin, from the knee at 0 to the ankle at 1.
        auto at = [&](double f) { return V2{k.x + (a.x - k.x) * f, k.y + (a.y - k.y) * f}; };
        if (s_.head == Headgear::NINJA_HOOD) {
            // Ninjas wrap their shins; a band under the knee reads as clothing, not a tube.
            const V2 b0 = at(0.55), b1 = at(0.65);
            const double band[] = {b0.x, b0.y, b1.x, b1.y};
            // With outline 0 the dark stroke is no wider than the band, and the band covers it.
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
        // The hand is wider than the arm (1.24 times its width), so it reads as a fist.
        circlePath(cr_, j_.hand[i].x, j_.hand[i].y, r_.armW * 0.62);
        fillOutlined(cr_, s_.bones ? hex(0xeae3cf) : (i ? s_.skin : farShade(s_.skin)), ol_);
        if (s_.armour) {
            // A shoulder guard: a half dome over the top of the arm.
            const double a = p_.lean * DEG;
            cairo_save(cr_);
            cairo_translate(cr_, sh.x, sh.y + 1);
            // Turning by minus the lean tips the dome towards +x along with the torso, since
            // positive angles run counter-clockwise with y up.
            cairo_rotate(cr_, -a);
            cairo_new_path(cr_);
            cairo_arc(cr_, 0, 0, r_.armW * 0.85, 0, M_PI);
            cairo_close_path(cr_);
            // The path keeps its place after the restore; only the outline is drawn in the outer
            // space.
            cairo_restore(cr_);
            fillOutlined(cr_, i ? s_.metal : farShade(s_.metal), ol_);
        }
    }

    void torso() {
        const double a = p_.lean * DEG;
        // Unit axes of the leaning body: across points to the front, up along the spine. Upright
        // they are (1, 0) and (0, 1), and the torso's parts are placed along them so that they
        // follow the lean.
        const V2 across{std::cos(a), -std::sin(a)};
        const V2 up{std::sin(a), std::cos(a)};
        const double hw = r_.hipW * 0.5, sw = r_.shoulderW * 0.5;
        // The shape runs 3 units past the hip and 2 past the shoulder, covering the joints where
        // the limbs begin.
        const V2 h = j_.hip + V2{-up.x * 3, -up.y * 3};
        const V2 s = j_.shoulder + V2{up.x * 2, up.y * 2};
        cairo_new_path(cr_);
        cairo_move_to(cr_, h.x - across.x * hw, h.y - across.y * hw);
        cairo_line_to(cr_, h.x + across.x * hw, h.y + across.y * hw);
        // The front edge bulges a little more (1.2) than the back one (1.1), which gives the body
        // a chest side.
        cairo_curve_to(cr_, h.x + across.x * hw * 1.2 + up.x * 12, h.y + across.y * hw * 1.2 + up.y * 12,
                       s.x + across.x * sw, s.y + across.y * sw - 4, s.x + across.x * sw * 0.8,
                       s.y + across.y * sw * 0.8);
        cairo_line_to(cr_, s.x - across.x * sw * 0.8, s.y - across.y * sw * 0.8);
        cairo_curve_to(cr_, s.x - across.x * sw, s.y - across.y * sw - 4, h.x - across.x * hw * 1.1 + up.x * 12,
                       h.y - across.y * hw * 1.1 + up.y * 12, h.x - across.x * hw, h.y - across.y * hw);
        cairo_close_path(cr_);
        if (s_.bones) {
            fillOutlined(cr_, hex(0x3b3646), ol_);
            for (int k = 0; k < 4; ++k) {
                // The ribs sit 9, 14.5, 20 and 25.5 units above the lower edge.
                const V2 c = h + V2{up.x * (9 + k * 5.5), up.y * (9 + k * 5.5)};
                const double rib[] = {c.x - across.x * hw * 0.8, c.y - across.y * hw * 0.8, c.x + across.x * hw * 0.8,
                                      c.y + across.y * hw * 0.8};
                limb(cr_, rib, 2, 2.6, hex(0xeae3cf), ol_ * 0.6);
            }
            // Skeletons stop here, so they get neither chest plate nor belt, even in a style with
            // armour.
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
            // The gradient is set after the restore, so it runs straight down the figure even when
            // the plate leans.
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
        // The same sum that solve uses to place the head's centre, so the head turns in line with
        // its neck.
        const double tilt = (p_.lean + p_.headTilt) * DEG;
        cairo_save(cr_);
        cairo_translate(cr_, c.x, c.y);
        cairo_rotate(cr_, -tilt);
        drawHead(ink(), rr, p_.flutter);
        cairo_restore(cr_);
    }

    void cape() {
        // flutter is an angle in radians. It sways only the hem and the control point near it, by
        // up to 4 units; the shoulder end stays put.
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
        // The hilt is laid out in fractions of the scabbard's length. Upright, d is (-11, 29),
        // about 31 long, so the guard sits 2 units beyond the mouth and the grip ends 13 beyond
        // it.
        const V2 d{(high.x - low.x), (high.y - low.y)};
        const V2 guard{high.x + d.x * 0.06, high.y + d.y * 0.06};
        const V2 end{high.x + d.x * 0.42, high.y + d.y * 0.42};
        const double scabbard[] = {low.x, low.y, high.x, high.y};
        limb(cr_, scabbard, 2, 3.0, hex(0x3a2a24), ol_);
        const double grip[] = {guard.x, guard.y, end.x, end.y};
        limb(cr_, grip, 2, 2.6, s_.accent, ol_);
        // Perpendicular to the blade and a tenth of its length, so the guard spans a fifth.
        const V2 n{-d.y * 0.1, d.x * 0.1};
        const double tsuba[] = {guard.x - n.x, guard.y - n.y, guard.x + n.x, guard.y + n.y};
        limb(cr_, tsuba, 2, 2.2, hex(0xe8b530), ol_ * 0.8);
    }

    void thrownObject() {
        // A negative value means nothing is in flight.
        if (p_.thrown < 0 || (s_.prop != Prop::BOMB && s_.prop != Prop::STONE)) return;
        // A short arc ahead of the thrower, leaving the canvas by the end of the series.
        const double t = p_.thrown;
        // Relative to the shoulder, the object starts at (10, 12), passes (32.5, 10.75) at t = 0.5
        // and reaches (55, -3) at t = 1.
        drawThrowable(ink(), j_.shoulder.x + 10 + t * 45, j_.shoulder.y + 12 + t * 10 - t * t * 25);
    }

    void prop() {
        // A shield bearer holds the weapon in the far hand.
        const int hand = s_.shield ? 0 : 1;
        // Built on the forearm's absolute angle, so bending the elbow turns the weapon too; the
        // pose's own angle comes on top. held acts as a switch at one half.
        drawProp(ink(), j_.hand[hand].x, j_.hand[hand].y, j_.foreDeg[hand] + 90 + p_.weapon, p_.held > 0.5);
    }

    // Turned by half the lean, in radians here, while the prop's angle is in degrees.
    void shield() { drawShield(ink(), j_.hand[1].x + 3, j_.hand[1].y + 2, -p_.lean * DEG * 0.5); }

    Ink ink() const { return {cr_, s_, ol_}; }

    cairo_t* cr_;
    // References, not copies: the style, rig, joints and pose must outlive the painter, which is
    // why it is used within a single expression.
    const CharacterStyle& s_;
    const Rig& r_;
    const Joints& j_;
    const Pose& p_;
    double ol_;
};

}  // namespace

void drawHumanoid(Canvas& canvas, const CharacterStyle& style, const Pose& pose, const Placement& place) {
    cairo_t* cr = canvas.cr();
    // The height is in canvas pixels for 100 figure units and must be above 0, as the outline is
    // divided by k.
    const double k = style.height / 100.0;
    const Rig rig = rigFor(style);
    const Joints joints = solve(rig, pose);
    cairo_save(cr);
    cairo_translate(cr, canvas.width() * 0.5, canvas.height() - place.groundY);
    // The negative y scale turns the canvas's y-down into the rig's y-up; a negative x scale
    // mirrors the figure.
    cairo_scale(cr, place.faceLeft ? -k : k, -k);
    // Falling backwards pivots about the heels, then slides so the body lies inside the frame.
    cairo_translate(cr, pose.shiftX, pose.shiftY);
    // Applied to the points before the shift, although written after it. A positive angle tips the
    // head towards -x, so 90 lays the figure on its back.
    cairo_rotate(cr, pose.fall * DEG);
    // Dividing by k cancels the scaling, so outlines are 2.4 pixels wide at any height: at height
    // 200, k is 2 and the outline 1.2 units.
    Painter(cr, style, rig, joints, pose, 2.4 / k).draw();
    cairo_restore(cr);
}

}  // namespace assetgen
