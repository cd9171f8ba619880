#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace ve {

class EventListener;
class Node;

/// Delivers touches and keys to listeners. Scene-graph listeners are called front-most node first
/// (the node drawn last); fixed-priority listeners with priority < 0 come before them and > 0 after,
/// lower first. Obtained from Director::getEventDispatcher().
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Retains the listener and binds it to node.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    /// Listeners of a node pause and resume with it.
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    // --- input: queued and delivered at the start of the next frame ------------------------
    /// The one way in for every input: devices queue here, and a frame delivers the queue in
    /// order. While input is blocked, device input (not derived) is dropped; so is a key release
    /// or a touch's move and end whose press or touch-down was never accepted.
    void queueInput(const InputEvent& event);
    void queueTouchBegan(const Vec2& location, int id = 0);
    void queueTouchMoved(const Vec2& location, int id = 0);
    void queueTouchEnded(const Vec2& location, int id = 0);
    void queueTouchCancelled(const Vec2& location, int id = 0);
    void queueKeyPressed(KeyCode key, InputSource source = InputSource::KEYBOARD);
    void queueKeyReleased(KeyCode key, InputSource source = InputSource::KEYBOARD);
    void queueScroll(const Vec2& location, float steps);
    /// A touch the game makes from a key or controller button (derived, so a blocked queue and a
    /// recorder let it pass); ids below zero keep it apart from the mouse and the fingers.
    void queueDerivedTouch(InputEvent::Kind kind, const Vec2& location, int id, InputSource source);
    /// Blocking (the app went to the background) drops every queued input, forgets held keys and
    /// cancels the touches in progress at the next frame; unblocking lets input in again.
    void setInputBlocked(bool blocked);
    bool isInputBlocked() const;
    /// Where the last delivered input came from (touch until anything else arrives).
    InputSource getLastInputSource() const;
    /// Delivers every queued event (the director calls this first in a frame).
    void deliverQueuedEvents();
    /// Delivers at once (tests may use these directly).
    void dispatchInput(const InputEvent& event);
    void dispatchTouchBegan(const Vec2& location, int id = 0);
    void dispatchTouchMoved(const Vec2& location, int id = 0);
    void dispatchTouchEnded(const Vec2& location, int id = 0);
    void dispatchTouchCancelled(const Vec2& location, int id = 0);
    void dispatchKey(KeyCode key, bool pressed, InputSource source = InputSource::KEYBOARD);
    void dispatchScroll(const Vec2& location, float steps);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
