/*
 * Supplies the shared geometry constants and the arithmetic for joining rectangles and for
 * combining, inverting and applying affine transforms.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace ve {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

// An empty rectangle still counts as a point: ZERO joined with (5, 5, 1, 1) gives (0, 0, 6, 6).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The result applies o first, then this transform, so the order matters. With this scaling by 2
// and tx 10, and o moving by 5, tx becomes 2 * 5 + 10 = 20.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return IDENTITY;  // a collapsed transform (scale 0) has no inverse
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the move in the unscaled space: scale 2 with tx 10 has det 4, giving a = 0.5 and tx =
    // -5.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are needed because a rotation can make any of them the extreme. A quarter
    // turn takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    const Vec2 corners[4] = {apply(rect.origin), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                             apply(Vec2(rect.getMaxX(), rect.getMaxY())), apply(Vec2(rect.getMinX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace ve
