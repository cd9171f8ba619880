#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/loop/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace ve {

namespace {
/// A touch in progress and the listeners that claimed it, in the order they claimed it.
struct TouchState {
    explicit TouchState(int id, const Vec2& at) : touch(id, at) {}
    Touch touch;
    std::vector<EventListenerTouchOneByOne*> claimed;  // retained
    ~TouchState() {
        for (auto* l : claimed) l->release();
    }
};

/// Listeners held for one delivery, so callbacks may add or remove listeners meanwhile.
struct ListenerSnapshot {
    std::vector<EventListener*> listeners;
    ~ListenerSnapshot() {
        for (EventListener* l : listeners) l->release();
    }
    void add(EventListener* l) {
        l->retain();
        listeners.push_back(l);
    }
};

/// Walks the tree in drawing order (children below z 0, the node, the rest) and numbers every node.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next);
}
}  // namespace

struct EventDispatcher::Impl {
    std::vector<EventListener*> listeners;  // retained, in order of registration
    std::unordered_set<const Node*> pausedNodes;
    /// The queue; live marks what a device sent (a block drops it), the rest is replayed or derived.
    struct Queued {
        InputEvent event;
        bool live;
    };
    std::vector<Queued> queue;
    std::function<void(const InputEvent&)> observer;
    bool liveInputBlocked = false;  // a replay plays
    bool blocked = false;           // the app is in the background
    // What the queue has let in: a release or a touch's end is taken only after its beginning.
    std::set<KeyCode> heldKeys;
    std::set<int> acceptedTouches;
    InputSource lastSource = InputSource::TOUCH;

    /// Whether a live input may join the queue (and notes the beginnings it lets in).
    /// Whether an input may come in: not while blocked (the background), live input not while a
    /// replay plays, and no release, move or end whose press or touch-down was kept out.
    bool admit(const InputEvent& e, bool replayed = false) {
        if (blocked || (liveInputBlocked && !replayed)) return false;
        switch (e.kind) {
            case InputKind::TOUCH_BEGAN: acceptedTouches.insert(e.id); return true;
            case InputKind::TOUCH_MOVED: return acceptedTouches.count(e.id) != 0;
            case InputKind::TOUCH_ENDED:
            case InputKind::TOUCH_CANCELLED: return acceptedTouches.erase(e.id) != 0;
            case InputKind::KEY_PRESSED: heldKeys.insert(e.key); return true;
            case InputKind::KEY_RELEASED: return heldKeys.erase(e.key) != 0;
            case InputKind::SCROLL:
            case InputKind::POINTER_MOVED:
            case InputKind::POINTER_LEFT: return true;
        }
        return false;
    }

    /// Drops the live input queued and what it let in; touches already delivered are cancelled
    /// at the next frame.
    void block() {
        blocked = true;
        queue.erase(std::remove_if(queue.begin(), queue.end(), [](const Queued& q) { return q.live; }), queue.end());
        heldKeys.clear();
        acceptedTouches.clear();
        pointer.reset();
        for (const auto& [id, state] : touches) {
            InputEvent cancel{InputKind::TOUCH_CANCELLED, state->touch.getLocation(), id};
            cancel.derived = true;
            queue.push_back({cancel, false});
        }
    }
    std::map<int, std::shared_ptr<TouchState>> touches;  // shared: a callback may end the touch
    std::optional<Vec2> pointer;
    const EventListener* hovered = nullptr;  // compared only, never called

    /// The first touch listener, in delivery order, that would claim a touch at the pointer.
    void updateHover() {
        hovered = nullptr;
        if (!pointer) return;
        ListenerSnapshot snapshot;
        collect<EventListenerTouchOneByOne>(snapshot);
        for (EventListener* l : snapshot.listeners) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
            if (touchListener->onHoverTest && touchListener->onHoverTest(*pointer)) {
                hovered = l;
                return;
            }
        }
    }

    bool isActive(const EventListener* l) const {
        if (!l->isRegistered() || !l->isEnabled()) return false;
        const Node* node = l->getAssociatedNode();
        if (!node) return true;
        return node->isRunning() && !node->isPaused() && !pausedNodes.count(node);
    }

    /// Listeners of type T in delivery order: fixed priority below zero, scene graph front-most
    /// first, then fixed priority above zero (lower first; ties in order of registration).
    template <class T>
    void collect(ListenerSnapshot& out) const {
        std::unordered_map<const Node*, int> drawOrder;
        int next = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, drawOrder, next);
        struct Ranked {
            EventListener* listener;
            int band;
            int rank;
        };
        std::vector<Ranked> ranked;
        for (EventListener* l : listeners) {
            if (!dynamic_cast<T*>(l) || !isActive(l)) continue;
            if (const Node* node = l->getAssociatedNode()) {
                auto it = drawOrder.find(node);
                if (it == drawOrder.end()) continue;  // not in the running scene
                ranked.push_back({l, 1, -it->second});
            } else {
                ranked.push_back({l, l->getFixedPriority() < 0 ? 0 : 2, l->getFixedPriority()});
            }
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return a.band != b.band ? a.band < b.band : a.rank < b.rank;
        });
        for (const Ranked& r : ranked) out.add(r.listener);
    }

    void add(EventListener* listener) {
        listener->retain();
        listener->setRegistered(true);
        listeners.push_back(listener);
    }

    void remove(EventListener* listener) {
        auto it = std::find(listeners.begin(), listeners.end(), listener);
        if (it == listeners.end()) return;
        listeners.erase(it);
        if (hovered == listener) hovered = nullptr;
        listener->setRegistered(false);
        listener->release();
    }

    void touchBegan(const Vec2& location, int id) {
        // A new press of a touch still down replaces it.
        auto state = std::make_shared<TouchState>(id, location);
        TouchState& s = *state;
        touches[id] = state;
        ListenerSnapshot snapshot;
        collect<EventListenerTouchOneByOne>(snapshot);
        Event event;
        for (EventListener* l : snapshot.listeners) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
            if (!isActive(l) || !touchListener->onTouchBegan) continue;
            event.setCurrentTarget(l->getAssociatedNode());
            bool claims = touchListener->onTouchBegan(&s.touch, &event);
            auto now = touches.find(id);
            if (now == touches.end() || now->second != state) return;  // ended or replaced meanwhile
            if (claims) {
                touchListener->retain();
                s.claimed.push_back(touchListener);
                if (touchListener->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
    }

    using TouchCallback = std::function<void(Touch*, Event*)> EventListenerTouchOneByOne::*;

    void touchFollow(const Vec2& location, int id, TouchCallback callback, bool last) {
        auto it = touches.find(id);
        if (it == touches.end()) return;
        std::shared_ptr<TouchState> state = it->second;
        if (last) touches.erase(it);
        TouchState& s = *state;
        s.touch.moveTo(location);
        ListenerSnapshot snapshot;
        for (auto* l : s.claimed) snapshot.add(l);
        Event event;
        for (EventListener* l : snapshot.listeners) {
            auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
            if (!isActive(l) || !(touchListener->*callback)) continue;
            event.setCurrentTarget(l->getAssociatedNode());
            (touchListener->*callback)(&s.touch, &event);
            if (event.isStopped()) break;
        }
    }

    void key(KeyCode code, bool pressed) {
        ListenerSnapshot snapshot;
        collect<EventListenerKeyboard>(snapshot);
        Event event;
        event.setSource(sourceOfKey(code));
        for (EventListener* l : snapshot.listeners) {
            auto* keyListener = static_cast<EventListenerKeyboard*>(l);
            auto& callback = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
            if (!isActive(l) || !callback) continue;
            event.setCurrentTarget(l->getAssociatedNode());
            callback(code, &event);
            if (event.isStopped()) break;
        }
    }

    void scroll(const Vec2& location, float steps) {
        ListenerSnapshot snapshot;
        collect<EventListenerMouse>(snapshot);
        Event event;
        for (EventListener* l : snapshot.listeners) {
            auto* mouseListener = static_cast<EventListenerMouse*>(l);
            if (!isActive(l) || !mouseListener->onMouseScroll) continue;
            event.setCurrentTarget(l->getAssociatedNode());
            mouseListener->onMouseScroll(location, steps, &event);
            if (event.isStopped()) break;
        }
    }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    assert(!listener->isRegistered() && "a listener is registered once");
    if (listener->isRegistered()) return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    impl_->add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    assert(priority != 0 && !listener->isRegistered() && "priority 0 is the scene graph's; register once");
    if (priority == 0 || listener->isRegistered()) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(priority);
    impl_->add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) impl_->remove(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    std::vector<EventListener*> bound;
    for (EventListener* l : impl_->listeners)
        if (l->getAssociatedNode() == node) bound.push_back(l);
    for (EventListener* l : bound) impl_->remove(l);
    impl_->pausedNodes.erase(node);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    all.swap(impl_->listeners);
    impl_->touches.clear();
    impl_->hovered = nullptr;
    for (EventListener* l : all) {
        l->setRegistered(false);
        l->release();
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) { impl_->pausedNodes.insert(node); }
void EventDispatcher::resumeEventListenersForTarget(Node* node) { impl_->pausedNodes.erase(node); }

void EventDispatcher::queueTouchBegan(const Vec2& location, int id) {
    queueInput({InputKind::TOUCH_BEGAN, location, id});
}
void EventDispatcher::queueTouchMoved(const Vec2& location, int id) {
    queueInput({InputKind::TOUCH_MOVED, location, id});
}
void EventDispatcher::queueTouchEnded(const Vec2& location, int id) {
    queueInput({InputKind::TOUCH_ENDED, location, id});
}
void EventDispatcher::queueTouchCancelled(const Vec2& location, int id) {
    queueInput({InputKind::TOUCH_CANCELLED, location, id});
}
void EventDispatcher::queueKeyPressed(KeyCode key) { queueInput({InputKind::KEY_PRESSED, {}, 0, key}); }
void EventDispatcher::queueKeyReleased(KeyCode key) { queueInput({InputKind::KEY_RELEASED, {}, 0, key}); }
void EventDispatcher::queueScroll(const Vec2& location, float steps) {
    InputEvent e{InputKind::SCROLL, location};
    e.scroll = steps;
    queueInput(e);
}

void EventDispatcher::queuePointerMoved(const Vec2& location) { queueInput({InputKind::POINTER_MOVED, location}); }

void EventDispatcher::queuePointerLeft() { queueInput({InputKind::POINTER_LEFT, {}}); }

void EventDispatcher::queueInput(const InputEvent& event) {
    auto& queue = impl_->queue;
    // Only where the pointer ends up in a frame matters (and a recording keeps one line a frame).
    if (event.kind == InputKind::POINTER_MOVED && !queue.empty() && queue.back().live &&
        queue.back().event.kind == InputKind::POINTER_MOVED && impl_->admit(event)) {
        queue.back().event = event;
    } else if (event.derived) {
        impl_->queue.push_back({event, false});
    } else if (impl_->admit(event)) {
        impl_->queue.push_back({event, true});
    }
}

void EventDispatcher::queueDerivedTouch(InputKind kind, const Vec2& location, int id, InputSource source) {
    InputEvent e{kind, location, id};
    e.derived = true;
    e.source = source;
    queueInput(e);
}

void EventDispatcher::queueReplayedInput(const InputEvent& event) {
    // Played back as it came live: dropped by going to the background as live input is.
    if (impl_->admit(event, true)) impl_->queue.push_back({event, true});
}

void EventDispatcher::setLiveInputBlocked(bool blocked) { impl_->liveInputBlocked = blocked; }

void EventDispatcher::setInputObserver(std::function<void(const InputEvent&)> observer) {
    impl_->observer = std::move(observer);
}

void EventDispatcher::setInputBlocked(bool blocked) {
    if (blocked) {
        impl_->block();
    } else {
        impl_->blocked = false;
    }
}
bool EventDispatcher::isInputBlocked() const { return impl_->blocked; }
std::optional<Vec2> EventDispatcher::getPointerLocation() const { return impl_->pointer; }
bool EventDispatcher::isHovered(const EventListener* listener) const {
    return listener && impl_->pointer && impl_->hovered == listener;
}
InputSource EventDispatcher::getLastInputSource() const { return impl_->lastSource; }

void EventDispatcher::deliverQueuedEvents() {
    // Events queued by the callbacks below wait for the next frame.
    std::vector<Impl::Queued> events;
    events.swap(impl_->queue);
    for (const Impl::Queued& q : events) {
        // A recording keeps what came from outside; derived touches come again from their keys.
        if (impl_->observer && !q.event.derived) impl_->observer(q.event);
        dispatchInput(q.event);
    }
    impl_->updateHover();
}

void EventDispatcher::dispatchInput(const InputEvent& e) {
    // Resting the mouse somewhere is no choice of device: the words shown for the keys stay.
    if (!e.isPointer()) impl_->lastSource = e.getSource();
    // A finger has no pointer to rest (the mouse is touch 0, derived touches are below zero).
    if (e.kind == InputKind::TOUCH_BEGAN && e.id > 0) impl_->pointer.reset();
    switch (e.kind) {
        case InputKind::TOUCH_BEGAN: dispatchTouchBegan(e.location, e.id); break;
        case InputKind::TOUCH_MOVED: dispatchTouchMoved(e.location, e.id); break;
        case InputKind::TOUCH_ENDED: dispatchTouchEnded(e.location, e.id); break;
        case InputKind::TOUCH_CANCELLED: dispatchTouchCancelled(e.location, e.id); break;
        case InputKind::KEY_PRESSED: dispatchKey(e.key, true); break;
        case InputKind::KEY_RELEASED: dispatchKey(e.key, false); break;
        case InputKind::SCROLL: dispatchScroll(e.location, e.scroll); break;
        case InputKind::POINTER_MOVED: impl_->pointer = e.location; break;
        case InputKind::POINTER_LEFT: impl_->pointer.reset(); break;
    }
}

void EventDispatcher::dispatchTouchBegan(const Vec2& location, int id) { impl_->touchBegan(location, id); }
void EventDispatcher::dispatchTouchMoved(const Vec2& location, int id) {
    impl_->touchFollow(location, id, &EventListenerTouchOneByOne::onTouchMoved, false);
}
void EventDispatcher::dispatchTouchEnded(const Vec2& location, int id) {
    impl_->touchFollow(location, id, &EventListenerTouchOneByOne::onTouchEnded, true);
}
void EventDispatcher::dispatchTouchCancelled(const Vec2& location, int id) {
    impl_->touchFollow(location, id, &EventListenerTouchOneByOne::onTouchCancelled, true);
}
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) { impl_->key(key, pressed); }

void EventDispatcher::dispatchScroll(const Vec2& location, float steps) { impl_->scroll(location, steps); }

}  // namespace ve
