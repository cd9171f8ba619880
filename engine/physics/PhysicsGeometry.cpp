#include "engine/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>

namespace ve {

PhysicsPose poseFromTransform(const AffineTransform& m, const Vec2& anchorInPoints) {
    PhysicsPose pose;
    pose.position = m.apply(anchorInPoints);
    // Columns (a, b) and (c, d) are the images of the x and y axes: the x axis gives rotation and
    // x scale; the determinant's sign tells a mirror, carried by the y scale.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float det = m.a * m.d - m.b * m.c;
    pose.angle = sx > 0 ? std::atan2(m.b, m.a) : 0.0f;
    pose.scale = Vec2(sx, sx > 0 ? det / sx : 0.0f);
    return pose;
}

namespace {
float cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

std::vector<Vec2> convexHull(std::vector<Vec2> points, float weld) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& l, const Vec2& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    std::vector<Vec2> unique;
    for (const Vec2& p : points) {
        const bool close =
            std::any_of(unique.begin(), unique.end(), [&](const Vec2& q) { return p.distance(q) < weld; });
        if (!close && std::isfinite(p.x) && std::isfinite(p.y)) unique.push_back(p);
    }
    if (unique.size() < 3) return {};
    // Monotone chain: lower hull then upper hull, counter-clockwise, collinear points dropped.
    std::vector<Vec2> hull(unique.size() * 2);
    std::size_t k = 0;
    for (const Vec2& p : unique) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
        hull[k++] = unique[i];
    }
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    float area = 0;
    for (std::size_t i = 1; i + 1 < hull.size(); ++i) area += cross(hull[0], hull[i], hull[i + 1]);
    if (area <= weld * weld) return {};
    return hull;
}

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& hull, int maxVertices) {
    std::vector<std::vector<Vec2>> pieces;
    const std::size_t n = hull.size();
    if (n < 3 || maxVertices < 3) return pieces;
    // Fans from the first vertex; consecutive fans share an edge so the pieces cover the hull.
    const std::size_t step = static_cast<std::size_t>(maxVertices) - 2;
    for (std::size_t first = 1; first + 1 < n; first += step) {
        std::vector<Vec2> piece{hull[0]};
        for (std::size_t i = first; i < n && i <= first + step; ++i) piece.push_back(hull[i]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace ve
