/*
 * Builds bodies from circles and polygons and passes their changes on to the world they are in.
 * The public add methods check the numbers first and only then let addShape create the shape, so a
 * refused one leaves the body as it was. A body owns its shapes; the pointers handed out are
 * borrowed. Without a world, changes are simply stored on the body and its shapes.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace ve {

PhysicsBody* PhysicsBody::create() { return createObject<PhysicsBody>(); }

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsBody* body = create();
    // A refused circle does not fail the creation: the body comes back without shapes.
    body->addCircle(radius, material, offset);
    return body;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    PhysicsBody* body = create();
    const float w = size.width * 0.5f, h = size.height * 0.5f;
    // Corners run counterclockwise around the offset; a 4x2 box gives (-2,-1), (2,-1), (2,1),
    // (-2,1). A side of zero has no area and is refused.
    body->addPolygon({{-w, -h}, {w, -h}, {w, h}, {-w, h}}, material, offset);
    return body;
}

PhysicsBody::~PhysicsBody() {
    // Runs while the shapes still exist, as members are destroyed only after this body.
    if (world_) world_->removeBody(this);
}

PhysicsShape* PhysicsBody::addShape(PhysicsShape::Type type, const PhysicsMaterial& material, const Vec2& offset) {
    auto shape = std::unique_ptr<PhysicsShape>(new PhysicsShape());
    shape->type_ = type;
    shape->body_ = this;
    shape->material_ = material;
    shape->offset_ = offset;
    // Each shape has its own heap allocation, so pointers returned earlier stay valid when the
    // vector grows.
    shapes_.push_back(std::move(shape));
    if (world_) world_->bodyShapesChanged(this);
    return shapes_.back().get();
}

namespace {

// Beyond these the physics backend's own checks abort the process; a shape from a hostile body
// file must be refused here instead.
constexpr float MAX_COORDINATE = 1.0e6f;
// Also the bound for friction and restitution.
constexpr float MAX_DENSITY = 1.0e6f;

// Tests the size only, so negative values pass; NaN and infinity do not.
bool isSaneNumber(float value, float limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

bool isSaneMaterial(const PhysicsMaterial& material) {
    return isSaneNumber(material.density, MAX_DENSITY) && material.density >= 0 &&
           isSaneNumber(material.friction, MAX_DENSITY) && isSaneNumber(material.restitution, MAX_DENSITY);
}

bool isSanePoint(const Vec2& point) {
    return isSaneNumber(point.x, MAX_COORDINATE) && isSaneNumber(point.y, MAX_COORDINATE);
}

/// Twice the signed area of the polygon (shoelace).
float doubledArea(const std::vector<Vec2>& points) {
    // Positive for counterclockwise points, negative for clockwise. A 2x1 box centred on the
    // origin adds 1 for each edge and gives 4, twice its area of 2.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        // The modulo joins the last point back to the first to close the outline.
        const Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

}  // namespace

PhysicsShape* PhysicsBody::addCircle(float radius, const PhysicsMaterial& material, const Vec2& offset) {
    assert(radius > 0);
    // Written as a negation so that NaN is caught too. With asserts compiled out, this is what
    // turns a bad radius into null.
    if (!(radius > 0)) return nullptr;
    if (!isSaneNumber(radius, MAX_COORDINATE) || !isSaneMaterial(material) || !isSanePoint(offset)) {
        engineLog("physics: circle refused (radius, material or offset out of range)");
        return nullptr;
    }
    PhysicsShape* shape = addShape(PhysicsShape::Type::CIRCLE, material, offset);
    shape->radius_ = radius;
    return shape;
}

PhysicsShape* PhysicsBody::addPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                      const Vec2& offset) {
    assert(points.size() >= 3);
    if (points.size() < 3) return nullptr;
    const bool pointsSane = std::all_of(points.begin(), points.end(), isSanePoint);
    // The absolute value accepts either winding. As the area is doubled, the limit refuses
    // polygons of less than 0.0005 square units, such as points on one line.
    if (!pointsSane || !isSaneMaterial(material) || !isSanePoint(offset) || std::fabs(doubledArea(points)) < 1e-3f) {
        engineLog("physics: polygon refused (points, material or offset out of range, or no area)");
        return nullptr;
    }
    PhysicsShape* shape = addShape(PhysicsShape::Type::POLYGON, material, offset);
    shape->points_ = points;
    return shape;
}

PhysicsShape* PhysicsBody::getShape(int tag) const {
    // Shapes are searched in the order they were added, so the earliest wins when a tag is shared.
    for (const auto& shape : shapes_)
        if (shape->getTag() == tag) return shape.get();
    return nullptr;
}

void PhysicsBody::setCategoryBitmask(int mask) {
    // Reaches only the shapes present now; one added later keeps its own mask until this is called
    // again. The setters below work the same way.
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
    // The world hears of real changes only, not of setting the same state twice.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (world_) world_->bodyEnabledChanged(this);
}

void PhysicsBody::removeFromWorld() {
    if (world_) world_->removeBody(this);
}

}  // namespace ve
