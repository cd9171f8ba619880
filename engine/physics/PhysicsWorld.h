#pragma once
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace ve {

class Node;
class PhysicsBody;
class Scene;

/// The physics world of a physics scene, over Box2D. Stepped once per frame after the updates:
/// it first moves every body to its node's world transform, then finds new contacts and raises
/// contact-begin events to the listeners registered on nodes of its scene. The world only detects
/// touches: it never moves a node, and bodies never push each other.
class PhysicsWorld {
public:
    /// Points per backend metre.
    static constexpr float PTM_RATIO = 32.0f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    /// Draws bodies' outlines over the scene (through a node added on top of the scene).
    void setDebugDrawEnabled(bool enabled);
    bool isDebugDrawEnabled() const { return debugNode_ != nullptr; }

    /// Engine internals: bodies join when their node enters the scene, leave when it exits.
    /// Adding a body twice or removing one that is not here does nothing.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void bodyEnabledChanged(PhysicsBody* body);
    /// A shape was added to a body of this world: its fixtures are rebuilt at the next step.
    void bodyShapesChanged(PhysicsBody* body);
    std::size_t getBodyCount() const;
    /// Places every body at its node, steps the backend, then calls the contact listeners for
    /// the contacts that began.
    void step(float dt);
    /// Shape pairs touching after the last step (tests and debugging).
    std::size_t getTouchingPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Node* debugNode_ = nullptr;
};

}  // namespace ve
