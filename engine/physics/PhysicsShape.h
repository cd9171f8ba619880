#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace ve {

class PhysicsBody;

/// Density, restitution, friction.
struct PhysicsMaterial {
    float density = 1;
    float restitution = 0;
    float friction = 0;
};

/// One shape of a body, in the node's content space relative to the body's centre
/// (the node's anchor point). Masks decide which shapes report contacts; they may change at any
/// time, the world reads them every step.
class PhysicsShape {
public:
    enum class Type { CIRCLE, POLYGON };
    Type getType() const { return type_; }
    PhysicsBody* getBody() const { return body_; }

    void setCategoryBitmask(int mask) { category_ = mask; }
    int getCategoryBitmask() const { return category_; }
    void setCollisionBitmask(int mask) { collision_ = mask; }
    int getCollisionBitmask() const { return collision_; }
    void setContactTestBitmask(int mask) { contactTest_ = mask; }
    int getContactTestBitmask() const { return contactTest_; }
    void setGroup(int group) { group_ = group; }
    int getGroup() const { return group_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    const PhysicsMaterial& getMaterial() const { return material_; }

    /// Circle: centre (the offset) and radius. Polygon: points (convex, either winding; more than
    /// eight are split by the world) moved by the offset.
    float getRadius() const { return radius_; }
    const Vec2& getOffset() const { return offset_; }
    const std::vector<Vec2>& getPoints() const { return points_; }

    /// True when a contact between these two shapes is reported:
    /// (category A & contact-test B) or (category B & contact-test A) is non-zero.
    static bool reportsContact(const PhysicsShape& a, const PhysicsShape& b) {
        return (a.category_ & b.contactTest_) != 0 || (b.category_ & a.contactTest_) != 0;
    }

private:
    friend class PhysicsBody;
    PhysicsShape() = default;
    Type type_ = Type::CIRCLE;
    PhysicsBody* body_ = nullptr;
    int category_ = -1;    // all bits
    int collision_ = -1;   // all bits
    int contactTest_ = 0;  // none
    int group_ = 0;
    int tag_ = 0;
    PhysicsMaterial material_;
    float radius_ = 0;
    Vec2 offset_;
    std::vector<Vec2> points_;
};

}  // namespace ve
