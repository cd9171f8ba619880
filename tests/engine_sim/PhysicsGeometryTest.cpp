// Preparing shapes for the backend: hulls of awkward point lists, splitting large polygons,
// and reading a node's pose (mirror included) off its world transform.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsGeometry.h"

namespace {

using ve::Vec2;

// Shoelace sum over the edges, the modulo closing the last corner back to the first. With y up the
// result is positive for counter-clockwise corners and negative for clockwise ones, so its sign
// serves the tests as a check of the winding.
float signedArea(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

std::vector<Vec2> regular(int sides, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        const float t = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
        points.emplace_back(radius * std::cos(t), radius * std::sin(t));
    }
    return points;
}

TEST(PhysicsGeometryTest, LargePolygonsSplitIntoPiecesTheBackendTakesCoveringTheWhole) {
    // 3 and 8 already fit the limit of 8 corners, 9 is the first count that has to be split.
    for (int sides : {3, 8, 9, 14, 20, 33}) {
        SCOPED_TRACE(sides);
        const std::vector<Vec2> hull = ve::convexHull(regular(sides, 5), 0.001f);
        // The shortest edge, at 33 sides, is about 0.95 long, far above the weld distance of
        // 0.001, so no corner may be merged away.
        ASSERT_EQ(hull.size(), static_cast<std::size_t>(sides));
        float covered = 0;
        for (const auto& piece : ve::convexPieces(hull, 8)) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GT(signedArea(piece), 0) << "counter-clockwise";
            covered += signedArea(piece);
        }
        // A lost piece would make the sum too small, a doubled one too large.
        EXPECT_NEAR(covered, signedArea(hull), 1e-3f);
    }
}

TEST(PhysicsGeometryTest, HullsOfAwkwardPointListsAreCounterClockwiseOrEmpty) {
    // Clockwise, with a duplicate, a point closer than the weld distance and one inside.
    const std::vector<Vec2> messy{{0, 0}, {0, 2}, {2, 2}, {2, 2}, {2.0001f, 2}, {1, 1}, {2, 0}};
    const std::vector<Vec2> hull = ve::convexHull(messy, 0.01f);
    // What remains is the 2 by 2 square; its area of +4 also shows that the clockwise input was
    // turned round.
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_NEAR(signedArea(hull), 4, 1e-3f);
    EXPECT_TRUE(ve::convexHull({{0, 0}, {1, 1}, {2, 2}}, 0.01f).empty()) << "collinear";
    EXPECT_TRUE(ve::convexHull({{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0.01f).empty()) << "too small";
    EXPECT_TRUE(ve::convexHull({{0, 0}, {NAN, 1}, {1, 0}}, 0.01f).empty()) << "not a number";
}

TEST(PhysicsGeometryTest, PoseCarriesAMirrorAsANegativeAxis) {
    // Mirrored in x, turned 30 degrees clockwise, scaled by 2, at (10, 20).
    const float t = -30 * 3.14159265f / 180;
    ve::AffineTransform m;
    // Here a = -1.732, b = 1, c = 1 and d = 1.732, so a*d - b*c = -4: a scale of 2 on both axes,
    // with the minus sign for the mirror.
    m.a = -2 * std::cos(t);
    m.b = -2 * std::sin(t);
    m.c = -2 * std::sin(t);
    m.d = 2 * std::cos(t);
    m.tx = 10;
    m.ty = 20;
    const ve::PhysicsPose pose = ve::poseFromTransform(m, Vec2(0, 0));
    EXPECT_FLOAT_EQ(pose.position.x, 10);
    EXPECT_FLOAT_EQ(pose.position.y, 20);
    // Only the product is checked, because a mirror in x equals a mirror in y plus half a turn,
    // and either split is a valid pose.
    EXPECT_LT(pose.scale.x * pose.scale.y, 0) << "one axis mirrored";
    EXPECT_NEAR(std::fabs(pose.scale.x), 2, 1e-5f);
    EXPECT_NEAR(std::fabs(pose.scale.y), 2, 1e-5f);
    // The pose maps a local point where the transform does.
    const Vec2 local(3, 1);
    const Vec2 scaled(local.x * pose.scale.x, local.y * pose.scale.y);
    // Scale first, then turn, then move. This also tests the angle, which is not compared
    // directly.
    const Vec2 placed(pose.position.x + std::cos(pose.angle) * scaled.x - std::sin(pose.angle) * scaled.y,
                      pose.position.y + std::sin(pose.angle) * scaled.x + std::cos(pose.angle) * scaled.y);
    EXPECT_NEAR(placed.x, m.apply(local).x, 1e-4f);
    EXPECT_NEAR(placed.y, m.apply(local).y, 1e-4f);
}

}  // namespace
