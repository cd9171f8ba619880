/*
 * Turns Box2D shapes into thin closed outlines for the debug view. A shape's points, in metres and
 * relative to its body, are placed by the body's transform and scaled to world points; each edge
 * of the loop then becomes a filled quad. The node keeps no shapes: it calls back on every draw,
 * so the outlines show what the callback reads at that moment.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/physics/PhysicsWorld.h"

namespace ve {

namespace {

constexpr float LINE_WIDTH = 2.0f;
constexpr int CIRCLE_SEGMENTS = 16;
const Color4B ENABLED_COLOUR(64, 255, 96, 200);
const Color4B DISABLED_COLOUR(160, 160, 160, 160);

Vec2 toPoints(const b2Vec2& v) { return Vec2(v.x, v.y) * PhysicsWorld::PTM_RATIO; }

void drawLine(Renderer& renderer, const Vec2& from, const Vec2& to, const Color4B& colour) {
    const Vec2 along = to - from;
    const float length = along.length();
    // Coinciding ends have no direction, and length is a divisor below.
    if (length <= 0) return;
    // The normal, scaled to half the line width. From (0, 0) to (10, 0) side is (0, 1), so the
    // corners are (0, -1), (10, -1), (10, 1), (0, 1).
    const Vec2 side = Vec2(-along.y, along.x) * (LINE_WIDTH * 0.5f / length);
    const Vec2 corners[4] = {from - side, to - side, to + side, from + side};
    renderer.fillQuad(corners, colour);
}

void drawLoop(Renderer& renderer, const std::vector<Vec2>& points, const Color4B& colour) {
    // The modulo joins the last point to the first; an empty outline never reaches it.
    for (std::size_t i = 0; i < points.size(); ++i)
        drawLine(renderer, points[i], points[(i + 1) % points.size()], colour);
}

std::vector<Vec2> outlineOf(const b2Shape* shape, const b2Transform& xf) {
    std::vector<Vec2> points;
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
            const float t = 2.0f * b2_pi * static_cast<float>(i) / CIRCLE_SEGMENTS;
            const b2Vec2 local = circle->m_p + circle->m_radius * b2Vec2(std::cos(t), std::sin(t));
            points.push_back(toPoints(b2Mul(xf, local)));
        }
    } else if (shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < polygon->m_count; ++i) points.push_back(toPoints(b2Mul(xf, polygon->m_vertices[i])));
    }
    return points;
}

class PhysicsDebugNode : public Node {
public:
    explicit PhysicsDebugNode(std::function<void(Renderer&)> drawOutlines) : drawOutlines_(std::move(drawOutlines)) {}
    // The node's own transform is ignored because the outlines are already in world points.
    void draw(Renderer& renderer, const AffineTransform&) override { drawOutlines_(renderer); }

private:
    std::function<void(Renderer&)> drawOutlines_;
};

}  // namespace

void drawShapeOutline(Renderer& renderer, const b2Shape& shape, const b2Transform& transform, bool enabled) {
    drawLoop(renderer, outlineOf(&shape, transform), enabled ? ENABLED_COLOUR : DISABLED_COLOUR);
}

Node* createPhysicsDebugNode(std::function<void(Renderer&)> drawOutlines) {
    auto* node = new PhysicsDebugNode(std::move(drawOutlines));
    // The autorelease pool drops the first reference later, so a caller that keeps the node has to
    // retain it, as PhysicsWorld does.
    node->autorelease();
    return node;
}

}  // namespace ve
