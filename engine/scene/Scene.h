#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace ve {

class PhysicsWorld;

/// The root of a node tree that the director runs. Its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    /// A scene with its own physics world, stepped once per frame after the updates.
    static Scene* createWithPhysics();
    Scene();
    ~Scene() override;

    bool init() override;
    bool initWithPhysics();
    /// Null for a scene without physics.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

}  // namespace ve
