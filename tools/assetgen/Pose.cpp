/*
 * Computes the joint angles of a figure for a moment t of an animation. Walking and running come
 * from sine waves over one full turn of phase, so their limbs end a cycle where they began. The
 * other moves list a few key poses and let keyframes pick the neighbouring pair and blend it with
 * easing. Most keys start as a copy of an earlier one, so an angle that is not set again carries
 * over, and changing an early key also changes later ones.
 */
#include "Pose.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Eases from 0 to 1 with zero slope at both ends, so movement slows to a stop at every key.
double smooth(double t) { return t * t * (3 - 2 * t); }
constexpr double TAU = 6.283185307179586;
}  // namespace

Pose blend(const Pose& a, const Pose& b, double t) {
    Pose p;
    p.hipX = lerp(a.hipX, b.hipX, t);
    p.hipY = lerp(a.hipY, b.hipY, t);
    p.lean = lerp(a.lean, b.lean, t);
    p.headTilt = lerp(a.headTilt, b.headTilt, t);
    for (int i = 0; i < 2; ++i) {
        p.thigh[i] = lerp(a.thigh[i], b.thigh[i], t);
        p.knee[i] = lerp(a.knee[i], b.knee[i], t);
        p.upperArm[i] = lerp(a.upperArm[i], b.upperArm[i], t);
        p.elbow[i] = lerp(a.elbow[i], b.elbow[i], t);
    }
    p.weapon = lerp(a.weapon, b.weapon, t);
    p.fall = lerp(a.fall, b.fall, t);
    p.shiftX = lerp(a.shiftX, b.shiftX, t);
    p.shiftY = lerp(a.shiftY, b.shiftY, t);
    p.flutter = lerp(a.flutter, b.flutter, t);
    // These two are states, not angles, so they switch at the midpoint. Blending thrown from -1
    // would pass through values that mean neither in the hand nor in flight.
    p.held = t < 0.5 ? a.held : b.held;
    p.thrown = t < 0.5 ? a.thrown : b.thrown;
    return p;
}

Pose keyframes(const std::vector<Pose>& keys, double t) {
    // Zero and one key must return here, since size() - 2 below needs at least two.
    if (keys.empty()) return {};
    if (keys.size() == 1) return keys[0];
    const double x = std::clamp(t, 0.0, 1.0) * (keys.size() - 1);
    // The cap keeps t = 1 in the last pair with a fraction of 1. With five keys, t = 0.6 gives x =
    // 2.4, so keys 2 and 3 are blended by smooth(0.4) = 0.352.
    const size_t i = std::min(keys.size() - 2, static_cast<size_t>(x));
    return blend(keys[i], keys[i + 1], smooth(x - i));
}

Pose walkPose(double t, double stride) {
    Pose p;
    const double phase = t * TAU;
    for (int i = 0; i < 2; ++i) {
        // The far limbs run half a cycle behind the near ones, so the legs alternate.
        const double ph = phase + (i ? 0.0 : M_PI);
        p.thigh[i] = 26 * stride * std::sin(ph);
        // The cosine is positive while the thigh moves forward, so the knee bends only as that leg
        // swings through, up to 48 degrees at full stride.
        p.knee[i] = 6 + 42 * stride * std::max(0.0, std::cos(ph));
        // The sign is opposite to the thigh's, so each arm swings against the leg on its side. The
        // elbow below bends further while its arm is in front.
        p.upperArm[i] = -22 * stride * std::sin(ph);
        p.elbow[i] = 18 + 14 * std::max(0.0, -std::sin(ph));
    }
    // The absolute value dips the hips twice per cycle: 1.0 when the thighs pass each other, -1.5
    // when they are furthest apart, as at t = 0.25.
    p.hipY = -2.5 * std::fabs(std::sin(phase)) + 1.0;
    p.lean = 5;
    p.flutter = phase;
    return p;
}

Pose walkArmedPose(double t) {
    Pose p = walkPose(t);
    const double phase = t * TAU;
    // The weapon hand stays up, holding the blade upright, and the other arm swings less.
    p.upperArm[1] = 25 + 6 * std::sin(phase);
    p.elbow[1] = 55;
    p.weapon = 0;
    p.upperArm[0] *= 0.5;
    return p;
}

Pose heavyArmedWalkPose(double t) {
    Pose p = walkArmedPose(t);
    const Pose slow = walkPose(t, 0.75);
    // Only the legs take the shorter stride, so the thighs reach 19.5 degrees instead of 26 while
    // the arms and weapon keep the armed walk.
    for (int i = 0; i < 2; ++i) p.thigh[i] = slow.thigh[i], p.knee[i] = slow.knee[i];
    p.hipY = slow.hipY;
    return p;
}

Pose runPose(double t) {
    Pose p;
    const double phase = t * TAU;
    for (int i = 0; i < 2; ++i) {
        const double ph = phase + (i ? 0.0 : M_PI);
        // The offset of 8 pushes the swing forward: the thigh goes from -30 to 46 degrees.
        p.thigh[i] = 38 * std::sin(ph) + 8;
        p.knee[i] = 10 + 75 * std::max(0.0, std::cos(ph));
        p.upperArm[i] = -42 * std::sin(ph);
        p.elbow[i] = 80;
    }
    p.hipY = -3.5 * std::fabs(std::sin(phase)) + 1.5;
    p.lean = 14;
    // Turns the head against the forward lean of the torso.
    p.headTilt = -6;
    p.flutter = phase;
    return p;
}

Pose jumpPose(double t) {
    Pose crouch;
    crouch.hipY = -9;
    crouch.lean = 20;
    crouch.thigh[0] = 40, crouch.thigh[1] = 50;
    crouch.knee[0] = 80, crouch.knee[1] = 90;
    crouch.upperArm[0] = -40, crouch.upperArm[1] = -30;
    Pose up;
    up.hipY = 2;
    up.lean = 4;
    up.thigh[0] = -10, up.thigh[1] = 15;
    up.knee[0] = 20, up.knee[1] = 10;
    up.upperArm[0] = 115, up.upperArm[1] = 130;
    up.elbow[0] = 10, up.elbow[1] = 10;
    up.flutter = 2;
    Pose tuck;
    tuck.hipY = 1;
    tuck.lean = 12;
    tuck.thigh[0] = 70, tuck.thigh[1] = 85;
    tuck.knee[0] = 120, tuck.knee[1] = 125;
    tuck.upperArm[0] = 60, tuck.upperArm[1] = 75;
    tuck.elbow[0] = 60, tuck.elbow[1] = 60;
    tuck.flutter = 4;
    Pose land = crouch;
    land.flutter = 6;
    // Five keys sit at t = 0, 0.25, 0.5, 0.75 and 1. Listing tuck twice holds it from 0.5 to 0.75.
    return keyframes({crouch, up, tuck, tuck, land}, t);
}

Pose swingPose(double t) {
    // Guard (blade upright), wind-up (blade hanging behind the back), an overhead arc to the
    // strike (blade forward), follow-through (blade forward and down), back on guard.
    Pose ready = walkPose(0, 0.4);
    ready.upperArm[1] = 30, ready.elbow[1] = 60, ready.weapon = 0;
    Pose wind = ready;
    wind.lean = -6;
    wind.upperArm[1] = 135, wind.elbow[1] = 50, wind.weapon = 65;
    wind.upperArm[0] = 100;
    wind.thigh[1] = 20, wind.thigh[0] = -20;
    Pose strike = wind;
    strike.lean = 22;
    strike.hipY = -4;
    // The weapon turns from 65 to -82 between t = 0.25 and 0.5, on top of the arm's own movement,
    // which makes this the fastest part of the stroke.
    strike.upperArm[1] = 60, strike.elbow[1] = 10, strike.weapon = -82;
    strike.upperArm[0] = 20;
    strike.thigh[1] = 35, strike.knee[1] = 30, strike.thigh[0] = -25;
    Pose follow = strike;
    follow.upperArm[1] = 15, follow.elbow[1] = 5, follow.weapon = -76;
    follow.lean = 26;
    return keyframes({ready, wind, strike, follow, ready}, t);
}

Pose thrustPose(double t) {
    Pose ready = walkPose(0, 0.4);
    ready.upperArm[1] = 40, ready.elbow[1] = 50;
    ready.upperArm[0] = 40, ready.elbow[0] = 50;
    Pose back = ready;
    back.lean = -6;
    back.hipX = -5;
    back.upperArm[1] = 20, back.elbow[1] = 70;
    back.upperArm[0] = 10, back.elbow[0] = 80;
    back.weapon = -54;  // the point comes down towards the target
    // Starts from ready rather than back, so the pulled-back arms do not carry over. The hips
    // travel from -5 to 8.
    Pose lunge = ready;
    lunge.lean = 18;
    lunge.hipX = 8;
    lunge.hipY = -5;
    lunge.thigh[1] = 45, lunge.knee[1] = 40, lunge.thigh[0] = -30, lunge.knee[0] = 5;
    lunge.upperArm[1] = 80, lunge.elbow[1] = 10;
    lunge.upperArm[0] = 75, lunge.elbow[0] = 15;
    lunge.weapon = -103;  // level with the ground, straight at the target
    // The repeated lunge holds the thrust from t = 0.5 to 0.75.
    return keyframes({ready, back, lunge, lunge, ready}, t);
}

Pose throwPose(double t) {
    Pose ready = walkPose(0, 0.4);
    Pose wind = ready;
    wind.lean = -10;
    // 200 is past straight up (180), so the blend down to 100 takes the arm over the head. The
    // equivalent -160 would swing it through the bottom instead.
    wind.upperArm[1] = 200, wind.elbow[1] = 40;
    wind.upperArm[0] = 60;
    wind.thigh[1] = 25, wind.thigh[0] = -15;
    Pose release = wind;
    release.lean = 20;
    release.upperArm[1] = 100, release.elbow[1] = 0;
    release.upperArm[0] = -20;
    release.held = 0;
    Pose follow = release;
    follow.upperArm[1] = 40, follow.elbow[1] = 10;
    Pose back = ready;
    back.held = 0;
    Pose p = keyframes({ready, wind, release, follow, back}, t);
    // The throwable leaves the hand at the release key and flies until the series ends.
    if (t >= 0.5) p.thrown = std::min(1.0, (t - 0.5) / 0.45);
    // Overrides the blended value, which would switch halfway between wind and release, at t =
    // 0.375. This way the hand empties at the same t = 0.5 at which thrown starts. The flight
    // reaches 1 at t = 0.95.
    p.held = t < 0.5 ? 1 : 0;
    return p;
}

Pose diePose(double t) {
    Pose hit = walkPose(0, 0.3);
    Pose recoil = hit;
    recoil.lean = -18;
    recoil.headTilt = 25;
    recoil.upperArm[0] = 60, recoil.upperArm[1] = 80;
    recoil.elbow[0] = 30, recoil.elbow[1] = 30;
    recoil.thigh[1] = 25, recoil.thigh[0] = -10;
    recoil.weapon = 40;
    Pose fall = recoil;
    // The whole figure now rotates as well, and the shift moves it along with the fall. The
    // backward lean of recoil still applies here.
    fall.fall = 50;
    fall.shiftX = 40, fall.shiftY = 4;
    fall.upperArm[0] = 150, fall.upperArm[1] = 140;
    fall.knee[0] = 40, fall.knee[1] = 20;
    fall.headTilt = 20;
    fall.weapon = 80;
    Pose lie = fall;
    lie.fall = 88;
    lie.shiftX = 48, lie.shiftY = 9;
    lie.lean = -4;
    lie.headTilt = 5;
    lie.upperArm[0] = 150, lie.upperArm[1] = 120;
    lie.elbow[0] = 10, lie.elbow[1] = 20;
    lie.thigh[0] = 5, lie.thigh[1] = 20, lie.knee[0] = 10, lie.knee[1] = 30;
    lie.weapon = 110;
    // The second lie key keeps the body still for the last quarter of the series.
    return keyframes({hit, recoil, fall, lie, lie}, t);
}

}  // namespace assetgen
