#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/InputEvent.h"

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
    void queueTouchBegan(const Vec2& location, int id = 0);
    void queueTouchMoved(const Vec2& location, int id = 0);
    void queueTouchEnded(const Vec2& location, int id = 0);
    void queueTouchCancelled(const Vec2& location, int id = 0);
    void queueKeyPressed(KeyCode key);
    void queueKeyReleased(KeyCode key);
    void queueScroll(const Vec2& location, float steps);
    /// The mouse pointer moved with no button held; the moves of one frame come as its last one.
    void queuePointerMoved(const Vec2& location);
    /// The mouse pointer left the window: nothing is hovered.
    void queuePointerLeft();
    /// Queues one live input (what the queue functions above do): every device's input comes in
    /// here. Dropped while live input is blocked or the app is in the background, and so is a key
    /// release or a touch's move and end whose press or touch-down was never let in. Derived
    /// input always passes.
    void queueInput(const InputEvent& event);
    /// A touch the game makes from a key or controller button (ids below zero, apart from the
    /// mouse and the fingers).
    void queueDerivedTouch(InputKind kind, const Vec2& location, int id, InputSource source);
    /// Blocking (the app went to the background) drops the live input queued, forgets held keys
    /// and cancels the touches in progress at the next frame; unblocking lets input in again.
    void setInputBlocked(bool blocked);
    bool isInputBlocked() const;
    /// Where the last delivered input came from (touch until anything else arrives).
    InputSource getLastInputSource() const;
    /// Where the mouse pointer rests (world points): set by a pointer move, forgotten when it leaves
    /// the window, when a finger touches (touch never hovers) or the app goes to the background.
    std::optional<Vec2> getPointerLocation() const;
    /// Whether the pointer hovers this touch listener (see onHoverTest); worked out again at every
    /// delivery, so a pop-up opening under a resting pointer takes the hover at the next frame.
    bool isHovered(const EventListener* listener) const;
    /// Queues an input that is being played back; it passes while live input is blocked, and is
    /// otherwise admitted and dropped as live input is (in the background, a release without its press).
    void queueReplayedInput(const InputEvent& event);
    /// While blocked, live input is dropped (a replay is playing and the player's own input must not
    /// change it).
    void setLiveInputBlocked(bool blocked);
    /// Called with every queued input but the derived ones just before it is delivered (a
    /// recording); null to stop.
    void setInputObserver(std::function<void(const InputEvent&)> observer);
    /// Delivers every queued event (the director calls this first in a frame).
    void deliverQueuedEvents();
    /// Delivers at once (tests may use these directly).
    void dispatchTouchBegan(const Vec2& location, int id = 0);
    void dispatchTouchMoved(const Vec2& location, int id = 0);
    void dispatchTouchEnded(const Vec2& location, int id = 0);
    void dispatchTouchCancelled(const Vec2& location, int id = 0);
    void dispatchInput(const InputEvent& event);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchScroll(const Vec2& location, float steps);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
