#pragma once
// Touch and keyboard listeners.
#include <functional>

#include "engine/input/Event.h"
#include "engine/base/Ref.h"

namespace ve {

class Node;

/// Base of all listeners. A listener bound to a node is paused while the node is not running
/// or is paused, and removed when the node is cleaned up.
class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }

protected:
    EventListener() = default;

private:
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

/// Single-touch listener: touches are delivered one at a time. onTouchBegan returns whether the
/// listener claims the touch; moved/ended/cancelled follow only a claimed touch. A swallowing
/// listener that claims a touch keeps it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// Whether a touch beginning at this world point would be claimed, asked without touching: the
    /// mouse pointer hovers the first listener, in delivery order, that says yes. Null: never
    /// hovered, and hides nothing behind it.
    std::function<bool(const Vec2&)> onHoverTest;

private:
    bool swallow_ = false;
};

/// Key presses and releases, of the keyboard and of game controllers (the event tells which).
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

/// The mouse wheel: where the pointer is (world points) and how many steps it turned (positive
/// away from the player).
class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();
    bool init() { return true; }
    std::function<void(const Vec2& location, float steps, Event*)> onMouseScroll;
};

}  // namespace ve
