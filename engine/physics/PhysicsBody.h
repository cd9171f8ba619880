#pragma once
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsShape.h"

namespace ve {

class Node;
class PhysicsWorld;

/// A body made of circles and convex polygons, attached to a node (Node::setPhysicsBody). It
/// follows the node's world transform every frame, mirroring and scale included: the game moves
/// nodes and the world only detects touches. Bodies never sleep.
class PhysicsBody : public Ref {
public:
    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {},
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {},
                                  const Vec2& offset = Vec2::ZERO);
    ~PhysicsBody() override;
    bool init() { return true; }

    /// Adds shapes; returns the shape (owned by the body).
    PhysicsShape* addCircle(float radius, const PhysicsMaterial& material = {}, const Vec2& offset = Vec2::ZERO);
    PhysicsShape* addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                             const Vec2& offset = Vec2::ZERO);
    const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return shapes_; }
    /// Applies to every shape.
    void setCategoryBitmask(int mask);
    void setCollisionBitmask(int mask);
    void setContactTestBitmask(int mask);
    void setGroup(int group);
    /// The first shape with this tag, or null.
    PhysicsShape* getShape(int tag) const;

    /// Motion settings. They are kept and handed to the backend, but the node is the authority on
    /// where a body is: each step puts the body at its node and clears its velocities, so gravity,
    /// damping and velocity limits never move a node. Static and dynamic bodies report alike.
    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    bool isDynamic() const { return dynamic_; }
    void setGravityEnable(bool enabled) { gravity_ = enabled; }
    bool isGravityEnabled() const { return gravity_; }
    void setRotationEnable(bool enabled) { rotation_ = enabled; }
    bool isRotationEnabled() const { return rotation_; }
    void setLinearDamping(float d) { linearDamping_ = d; }
    float getLinearDamping() const { return linearDamping_; }
    void setAngularDamping(float d) { angularDamping_ = d; }
    float getAngularDamping() const { return angularDamping_; }
    void setVelocityLimit(float v) { velocityLimit_ = v; }
    float getVelocityLimit() const { return velocityLimit_; }
    void setAngularVelocityLimit(float v) { angularVelocityLimit_ = v; }
    float getAngularVelocityLimit() const { return angularVelocityLimit_; }
    /// A disabled body reports no contacts; disabling ends its contacts, enabling it again while
    /// it overlaps reports a new begin.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// Leaves the world at once (its contacts end); the node keeps the body.
    void removeFromWorld();

    Node* getNode() const { return node_; }
    PhysicsWorld* getWorld() const { return world_; }
    /// Engine internals: the node and world this body belongs to.
    void setNode(Node* node) { node_ = node; }
    void setWorld(PhysicsWorld* world) { world_ = world; }

private:
    PhysicsShape* addShape(PhysicsShape::Type type, const PhysicsMaterial& material, const Vec2& offset);
    std::vector<std::unique_ptr<PhysicsShape>> shapes_;
    bool dynamic_ = true, gravity_ = true, rotation_ = true, enabled_ = true;
    float linearDamping_ = 0, angularDamping_ = 0, velocityLimit_ = 0, angularVelocityLimit_ = 0;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace ve
