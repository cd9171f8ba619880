#include "engine/physics/PhysicsBody.h"

#include <cassert>

#include "engine/physics/PhysicsWorld.h"

namespace ve {

PhysicsBody* PhysicsBody::create() { return createObject<PhysicsBody>(); }

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsBody* body = create();
    body->addCircle(radius, material, offset);
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsBody* body = create();
    const float w = size.width * 0.5f, h = size.height * 0.5f;
    body->addPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, material, offset);
    return body;
}

PhysicsBody::~PhysicsBody() {
    if (world_) world_->removeBody(this);
}

PhysicsShape* PhysicsBody::addCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    assert(radius > 0);
    if (!(radius > 0)) return nullptr;
    auto shape = std::unique_ptr<PhysicsShape>(new PhysicsShape());
    shape->type_ = PhysicsShape::Type::CIRCLE;
    shape->body_ = this;
    shape->radius_ = radius;
    shape->material_ = material;
    shape->offset_ = offset;
    shapes_.push_back(std::move(shape));
    if (world_) world_->bodyShapesChanged(this);
    return shapes_.back().get();
}

PhysicsShape* PhysicsBody::addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                      const Vec2& offset) {
    assert(points.size() >= 3);
    if (points.size() < 3) return nullptr;
    auto shape = std::unique_ptr<PhysicsShape>(new PhysicsShape());
    shape->type_ = PhysicsShape::Type::POLYGON;
    shape->body_ = this;
    shape->points_ = points;
    shape->material_ = material;
    shape->offset_ = offset;
    shapes_.push_back(std::move(shape));
    if (world_) world_->bodyShapesChanged(this);
    return shapes_.back().get();
}

PhysicsShape* PhysicsBody::getShape(int tag) const {
    for (const auto& shape : shapes_)
        if (shape->getTag() == tag) return shape.get();
    return nullptr;
}

void PhysicsBody::setCategoryBitmask(int mask) {
    for (auto& shape : shapes_) shape->setCategoryBitmask(mask);
}
void PhysicsBody::setCollisionBitmask(int mask) {
    for (auto& shape : shapes_) shape->setCollisionBitmask(mask);
}
void PhysicsBody::setContactTestBitmask(int mask) {
    for (auto& shape : shapes_) shape->setContactTestBitmask(mask);
}
void PhysicsBody::setGroup(int group) {
    for (auto& shape : shapes_) shape->setGroup(group);
}

void PhysicsBody::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (world_) world_->bodyEnabledChanged(this);
}

void PhysicsBody::removeFromWorld() {
    if (world_) world_->removeBody(this);
}

}  // namespace ve
