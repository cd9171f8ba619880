#pragma once
// The joint angles of the humanoid rig for one frame, and the animations that produce them.
#include <vector>

namespace assetgen {

/// Angles in degrees in a figure facing right with y up. Limb angles are measured from straight
/// down, positive towards the facing side. Index 0 is the far limb, 1 the near one.
struct Pose {
    double hipX = 0, hipY = 0;  ///< hip offset from standing (units of 1/100 figure height)
    double lean = 0;            ///< torso tilt, positive forward
    double headTilt = 0;
    double thigh[2] = {0, 0};
    double knee[2] = {4, 4};  ///< bend, the shin turns back by this much
    double upperArm[2] = {-8, 8};
    double elbow[2] = {15, 15};     ///< bend, the forearm turns forward by this much
    double weapon = 0;              ///< extra turn of the held prop
    double fall = 0;                ///< whole-figure rotation, positive = falling backwards
    double shiftX = 0, shiftY = 0;  ///< whole-figure offset after the fall
    double flutter = 0;             ///< phase for headband tails and capes
    double held = 1;                ///< 1 while the throwable is in the hand, 0 once released
    double thrown = -1;             ///< flight progress of a released throwable in [0, 1], -1 none
};

/// Linear blend of two poses.
Pose blend(const Pose& a, const Pose& b, double t);
/// Samples keyframes spread evenly over t in [0, 1].
Pose keyframes(const std::vector<Pose>& keys, double t);

/// The animations; t in [0, 1) over the series.
Pose walkPose(double t, double stride = 1.0);
Pose walkArmedPose(double t);       ///< walking with the weapon held upright
Pose heavyArmedWalkPose(double t);  ///< the same with a shorter, heavier stride
Pose runPose(double t);
Pose jumpPose(double t);
Pose swingPose(double t);   ///< overhead sword or club stroke
Pose thrustPose(double t);  ///< spear or shield push
Pose throwPose(double t);   ///< overarm throw, releases half way
Pose diePose(double t);     ///< struck, then falls backwards and lies still

}  // namespace assetgen
