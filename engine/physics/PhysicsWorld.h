#pragma once
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace ve {

class PhysicsBody;
class Scene;

/// The physics world of a physics scene, over Box2D. Stepped once per frame after the updates:
/// it first moves every body to its node's world transform, then finds new contacts and raises
/// contact-begin events to the listeners registered on nodes of its scene.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    /// Draw bodies' outlines over the scene.
    void setDebugDrawEnabled(bool enabled) { debugDraw_ = enabled; }
    bool isDebugDrawEnabled() const { return debugDraw_; }

    /// Engine internals: bodies join when their node enters the scene, leave when it exits.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void bodyEnabledChanged(PhysicsBody* body);
    std::size_t getBodyCount() const;
    void step(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool debugDraw_ = false;
};

}  // namespace ve
