#pragma once
#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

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
    EventListenerPhysicsContact();
    ~EventListenerPhysicsContact() override;
    bool init() { return true; }
    /// Called once per begin; the return value is ignored (bodies never push each other).
    std::function<bool(PhysicsContact&)> onContactBegin;

    /// Engine internals: every contact listener alive, in order of creation (the physics world
    /// calls those registered on a running node of its scene).
    static const std::vector<EventListenerPhysicsContact*>& getLiveListeners();
};

}  // namespace ve
