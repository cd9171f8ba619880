// Placeholder until the Box2D-backed world lands: bodies are tracked, nothing is detected.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace ve {

struct PhysicsWorld::Impl {
    std::vector<PhysicsBody*> bodies;
    Vec2 gravity;
};

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::setGravity(const Vec2& gravity) { impl_->gravity = gravity; }
Vec2 PhysicsWorld::getGravity() const { return impl_->gravity; }
void PhysicsWorld::addBody(PhysicsBody* body) { impl_->bodies.push_back(body); }
void PhysicsWorld::removeBody(PhysicsBody* body) {
    impl_->bodies.erase(std::remove(impl_->bodies.begin(), impl_->bodies.end(), body), impl_->bodies.end());
}
void PhysicsWorld::bodyEnabledChanged(PhysicsBody*) {}
std::size_t PhysicsWorld::getBodyCount() const { return impl_->bodies.size(); }
void PhysicsWorld::step(float) {}

}  // namespace ve
