#pragma once
// Geometry that prepares a node's shapes for the physics backend: the node's world pose and
// convex pieces the backend accepts. No collision is computed here.
#include <vector>

#include "engine/base/Geometry.h"

namespace ve {

/// A node's world placement as the backend sees it: the anchor point in world points, a rotation
/// (radians, counter-clockwise) and a scale per axis (a mirror gives one negative axis).
struct PhysicsPose {
    Vec2 position;
    float angle = 0;
    Vec2 scale{1, 1};
};

/// Splits a node-to-world transform into position of the anchor, rotation and scale (no skew).
PhysicsPose poseFromTransform(const AffineTransform& toWorld, const Vec2& anchorInPoints);

/// The convex hull of points (counter-clockwise), dropping points closer than weld to a kept one.
/// Fewer than three points, or no area, gives an empty result.
std::vector<Vec2> convexHull(std::vector<Vec2> points, float weld);

/// The hull cut into convex fans of at most maxVertices points each, all counter-clockwise.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& hull, int maxVertices);

}  // namespace ve
