#pragma once
#include <functional>

#include "engine/EventListener.h"

namespace ve {

class PhysicsShape;

/// Two shapes that started to touch.
class PhysicsContact {
public:
    PhysicsContact(PhysicsShape* a, PhysicsShape* b) : a_(a), b_(b) {}
    PhysicsShape* getShapeA() const { return a_; }
    PhysicsShape* getShapeB() const { return b_; }

private:
    PhysicsShape* a_;
    PhysicsShape* b_;
};

/// Receives contact begins of the physics world of the scene its node is in. A contact is reported
/// when (category A & contact-test B) or (category B & contact-test A) is non-zero. Callbacks run on
/// the main thread after the world's step and may add or remove nodes and actions.
class EventListenerPhysicsContact : public EventListener {
public:
    static EventListenerPhysicsContact* create();
    bool init() { return true; }
    std::function<bool(PhysicsContact&)> onContactBegin;
};

}  // namespace ve
