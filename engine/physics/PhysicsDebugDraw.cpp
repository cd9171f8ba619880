#include "engine/physics/PhysicsDebugDraw.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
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
    if (length <= 0) return;
    const Vec2 side = Vec2(-along.y, along.x) * (LINE_WIDTH * 0.5f / length);
    const Vec2 corners[4] = {from - side, to - side, to + side, from + side};
    renderer.fillQuad(corners, colour);
}

void drawLoop(Renderer& renderer, const std::vector<Vec2>& points, const Color4B& colour) {
    for (std::size_t i = 0; i < points.size(); ++i)
        drawLine(renderer, points[i], points[(i + 1) % points.size()], colour);
}

std::vector<Vec2> outlineOf(const b2Fixture& fixture, const b2Transform& xf) {
    std::vector<Vec2> points;
    const b2Shape* shape = fixture.GetShape();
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
    explicit PhysicsDebugNode(const b2World& world) : world_(world) {}
    void draw(Renderer& renderer, const AffineTransform&) override { drawPhysicsOutlines(world_, renderer); }

private:
    const b2World& world_;
};

}  // namespace

void drawPhysicsOutlines(const b2World& world, Renderer& renderer) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const Color4B& colour = body->IsEnabled() ? ENABLED_COLOUR : DISABLED_COLOUR;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            drawLoop(renderer, outlineOf(*fixture, body->GetTransform()), colour);
    }
}

Node* createPhysicsDebugNode(const b2World& world) {
    auto* node = new PhysicsDebugNode(world);
    node->autorelease();
    return node;
}

}  // namespace ve
