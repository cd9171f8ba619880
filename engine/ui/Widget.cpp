/*
 * Turns touches from the event dispatcher into a pressed state and BEGAN, MOVED, ENDED or CANCELED
 * calls to the widget's callback. Enabling touch registers a listener whose calls enter through
 * handleTouchBegan and handleTouch. These bring in the nearest ancestor that intercepts touches,
 * then the virtual onTouch methods do the widget's own part. An interceptor can take the press
 * away with cancelPress, after which the touch goes on but can no longer end as a click.
 */
#include "engine/ui/Widget.h"

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace ve::ui {

namespace {

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

/// The closest ancestor widget that wants to see its descendants' touches (a scroll view), or null.
Widget* touchInterceptor(const Node* node) {
    // Starts at the parent, so a scroll view is not its own interceptor. With nested ones only the
    // innermost is told.
    for (Node* parent = node->getParent(); parent; parent = parent->getParent()) {
        auto* widget = dynamic_cast<Widget*>(parent);
        if (widget && widget->interceptsChildTouches()) return widget;
    }
    return nullptr;
}

}  // namespace

// One hidden ancestor is enough to hide the widget, whatever its own flag says.
bool Widget::isShownInTree() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

Widget::~Widget() {
    if (!listener_) return;
    // A listener left registered would call back into a dead widget.
    if (listener_->isRegistered()) dispatcher()->removeEventListener(listener_);
    listener_->release();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    // Enabling twice must not register a second listener, as only one pointer is kept for removal.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        if (listener_ && listener_->isRegistered()) dispatcher()->removeEventListener(listener_);
        if (listener_) listener_->release();
        listener_ = nullptr;
        if (highlighted_) setHighlighted(false);
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    // The listener is made anew on each enabling, so the setting is kept in swallow_ and handed
    // over here.
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return handleTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { handleTouch(touch, TouchPhase::MOVED); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { handleTouch(touch, TouchPhase::ENDED); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { handleTouch(touch, TouchPhase::CANCELLED); };
    listener_->onHoverTest = [this](const Vec2& point) { return takesTouchAt(point); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space makes the box follow its position, scale and rotation.
    Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) return false;
    // Content clipped away by an ancestor (a scroll view's hidden rows) cannot be touched.
    for (Node* parent = getParent(); parent; parent = parent->getParent()) {
        if (!parent->clipsChildren()) continue;
        Vec2 inParent = parent->convertToNodeSpace(worldPoint);
        if (!Rect(Vec2::ZERO, parent->getContentSize()).containsPoint(inParent)) return false;
    }
    return true;
}

void Widget::cancelPress() {
    // Stays set until the next accepted touch, so sliding back onto the widget doesn't light it up
    // again.
    pressCancelled_ = true;
    if (highlighted_) setHighlighted(false);
}

bool Widget::handleTouchBegan(Touch* touch) {
    bool claimed = onTouchBegan(touch);
    // The widget decides first; the interceptor hears only of touches it claimed.
    if (claimed)
        if (Widget* interceptor = touchInterceptor(this))
            interceptor->interceptChildTouch(this, touch, TouchPhase::BEGAN);
    return claimed;
}

void Widget::handleTouch(Touch* touch, TouchPhase phase) {
    // The scroll view sees the move first so that it can take a drag away from a button.
    Widget* interceptor = touchInterceptor(this);
    // If this call cancels the press, the widget's own handler below already sees it in the same
    // move.
    if (interceptor) interceptor->interceptChildTouch(this, touch, phase);
    switch (phase) {
        case TouchPhase::MOVED: onTouchMoved(touch); break;
        case TouchPhase::ENDED: onTouchEnded(touch); break;
        default: onTouchCancelled(touch); break;
    }
}

bool Widget::takesTouchAt(const Vec2& worldPoint) const {
    return enabled_ && touchEnabled_ && isShownInTree() && hitTest(worldPoint);
}

// Without touch enabled there is no listener, so the answer is false.
bool Widget::isPointerOver() const { return listener_ && dispatcher()->isHovered(listener_); }

bool Widget::onTouchBegan(Touch* touch) {
    if (!takesTouchAt(touch->getLocation())) return false;
    pressCancelled_ = false;
    setHighlighted(true);
    fire(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    // The pressed look follows the finger: it goes off outside the widget and comes back inside.
    // MOVED is fired either way.
    bool inside = !pressCancelled_ && hitTest(touch->getLocation());
    if (inside != highlighted_) setHighlighted(inside);
    fire(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
    // Only a release on the widget with the press not cancelled gives ENDED. The pressed look is
    // cleared before the callback runs.
    bool inside = !pressCancelled_ && hitTest(touch->getLocation());
    if (highlighted_) setHighlighted(false);
    fire(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch*) {
    if (highlighted_) setHighlighted(false);
    fire(TouchEventType::CANCELED);
}

// Calls the hook even when the state is unchanged, which is why most callers compare first.
void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    onPressStateChanged(highlighted);
}

void Widget::fire(TouchEventType type) { notify(callback_, type); }

}  // namespace ve::ui
