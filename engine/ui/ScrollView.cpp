/*
 * Scrolls a list by moving one inner container up and down behind a clipped view. Touches reach
 * the drag code from the view's own listener or, when they start on a child widget, through
 * interceptChildTouch. Drags and glides move the container through moveInnerTo, which also reports
 * the move and wakes the scroll bar. Releases, wheel steps and scroll calls only set up a glide;
 * update carries it out frame by frame, measures the finger's speed and times the bar's hiding. A
 * new touch or a jump drops the running glide.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace ve::ui {

namespace {

/// Tuning of the drag, inertia, bounce and scroll bar.
struct ScrollDef {
    float dragThreshold = 8;        ///< points a touch moves before it becomes a drag
    float bounceResistance = 0.5f;  ///< share of the finger's move applied past an end
    float inertiaMinSpeed = 60;     ///< points per second below which a release just stops
    float inertiaTravel = 0.3f;     ///< seconds of release speed the inertia carries on for
    float inertiaTime = 0.8f;
    float bounceTime = 0.3f;
    float barWidth = 6;
    float barMargin = 2;
    float barMinHeight = 12;
    float wheelStep = 0.2f;   ///< share of the view's height one wheel step scrolls
    float glideTime = 0.15f;  ///< seconds a wheel step or a key takes to scroll
    Color4B barColor{128, 128, 128, 160};
};
constexpr ScrollDef DEF;

}  // namespace

ScrollView* ScrollView::create() { return createObject<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    inner_ = Node::create();
    // Goes through Node because inner_ is already set: this class's own addChild would put the
    // container inside itself, and would make the bar below scroll away with the list.
    Node::addChild(inner_, 0);
    bar_ = LayerColor::create(DEF.barColor, DEF.barWidth, DEF.barMinHeight);
    bar_->setVisible(false);
    Node::addChild(bar_, 1000);
    setTouchEnabled(true);
    wheel_ = EventListenerMouse::create();
    wheel_->retain();
    wheel_->onMouseScroll = [this](const Vec2& location, float steps, Event* event) {
        onWheel(location, steps, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(wheel_, this);
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView() {
    // A touch may still be under way, and its child is held by a retain that has to be given back.
    releasePressedChild();
    if (!wheel_) return;
    // A listener left registered would call back into a dead view.
    if (wheel_->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(wheel_);
    wheel_->release();
}

void ScrollView::onWheel(const Vec2& location, float steps, Event* event) {
    if (!isEnabled() || !isVisible() || !hitTest(location)) return;
    // A step away from the player shows what lies above.
    scrollBy(-steps * DEF.wheelStep * getContentSize().height);
    // The step is used up even when the list is already at its end, so it doesn't pass on to
    // another listener.
    event->stopPropagation();
}

void ScrollView::scrollBy(float points) {
    if (!inner_ || dragging_) return;
    // Counts from the running glide's target, not from the present position, so quick wheel steps
    // add up: in a view 400 high, two steps of 80 aim 160 points away.
    const float from = autoScrolling_ ? autoTarget_ : inner_->getPositionY();
    const float target = std::clamp(from + points, minY(), 0.f);
    if (target != inner_->getPositionY()) startAutoScroll(target, DEF.glideTime, true, false);
}

void ScrollView::scrollToShow(const Node* node) {
    if (!inner_ || !node) return;
    const Size& size = node->getContentSize();
    // Both corners go through world space, and the lower and upper are sorted out afterwards, as
    // scaling or rotation between node and view may swap them.
    const Vec2 low = convertToNodeSpace(node->convertToWorldSpace(Vec2::ZERO));
    const Vec2 high = convertToNodeSpace(node->convertToWorldSpace(Vec2(size.width, size.height)));
    const float bottom = std::min(low.y, high.y), top = std::max(low.y, high.y);
    const float viewHeight = getContentSize().height;
    // With a view 300 high, a node whose top is at 340 moves the list down 40; one whose bottom is
    // at -25 moves it up 25. The top is tested first, so it wins for a node sticking out at both
    // ends.
    if (top > viewHeight) {
        scrollBy(-(top - viewHeight));
    } else if (bottom < 0) {
        scrollBy(-bottom);
    }
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Applies the container's size again, since it must never be smaller than the view. The
    // container doesn't exist yet before init has made it.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    if (!inner_) return;
    const Size& view = getContentSize();
    Size old = inner_->getContentSize();
    // Keep the top edge where it was: the list is read from its top.
    float topGap = view.height - (inner_->getPositionY() + old.height);
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // In a view 300 high, a list of 500 at its top has y -200 and no gap; grown to 800 it gets y
    // -500, again its top. The position is set directly, so the listener hears nothing of it.
    float y = view.height - inner_->getContentSize().height - topGap;
    inner_->setPosition(0, std::clamp(y, minY(), 0.f));
    refreshBar();
}

Size ScrollView::getInnerContainerSize() const { return inner_ ? inner_->getContentSize() : Size::ZERO; }

void ScrollView::addChild(Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }
void ScrollView::addChild(Node* child, int localZOrder) {
    // Without a container, as before init, children go on the view itself.
    if (inner_)
        inner_->addChild(child, localZOrder);
    else
        Node::addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (inner_)
        inner_->addChild(child, localZOrder, tag);
    else
        Node::addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (inner_)
        inner_->addChild(child, localZOrder, name);
    else
        Node::addChild(child, localZOrder, name);
}

// Lowest y of the container, where the list's top is shown: 300 - 800 = -500. A list that fits
// gives 0, which leaves no room to scroll.
float ScrollView::minY() const {
    if (!inner_) return 0;
    return std::min(0.f, getContentSize().height - inner_->getContentSize().height);
}

// With minY at -500, 25 percent gives -375; getScrolledPercentVertical turns that back into 25.
float ScrollView::yForPercent(float percent) const { return minY() * (1 - std::clamp(percent, 0.f, 100.f) / 100); }

float ScrollView::getScrolledPercentVertical() const {
    float low = minY();
    // Nothing to scroll counts as 0 percent and avoids a division by zero.
    if (!inner_ || low == 0) return 0;
    return (inner_->getPositionY() - low) / -low * 100;
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Drops a running glide without AUTOSCROLL_ENDED.
    autoScrolling_ = false;
    moveInnerTo(yForPercent(percent));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScroll(yForPercent(percent), seconds, attenuated, false);
}

// Replaces any running glide. Nothing moves until the next update, even when seconds is 0.
// bounceBack marks a glide that is itself the return from past an end.
void ScrollView::startAutoScroll(float targetY, float seconds, bool attenuated, bool bounceBack) {
    if (!inner_) return;
    autoScrolling_ = true;
    bouncingBack_ = bounceBack;
    attenuated_ = attenuated;
    autoStart_ = inner_->getPositionY();
    autoTarget_ = targetY;
    autoDuration_ = std::max(0.f, seconds);
    autoElapsed_ = 0;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One drag at a time: a second touch is refused while dragging_ is set.
    if (dragging_ || !isEnabled() || !isTouchEnabled() || !isShownInTree()) return false;
    if (!hitTest(touch->getLocation())) return false;
    dragging_ = true;
    dragMoved_ = false;
    autoScrolling_ = false;
    velocity_ = 0;
    pendingDrag_ = 0;
    dragStartY_ = touch->getLocation().y;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_ || !inner_) return;
    float dy = touch->getDelta().y;
    if (!dragMoved_) {
        float travelled = touch->getLocation().y - dragStartY_;
        if (std::fabs(travelled) < DEF.dragThreshold) return;
        dragMoved_ = true;
        // The first move past the threshold applies the whole way since the touch began. Moves of
        // 3, 3 and 4 points do nothing at 3 and 6, then shift the list by 10, so it stays under
        // the finger.
        dy = travelled;
        // The child still gets the rest of the touch, but its release now counts as cancelled.
        if (pressedChild_) pressedChild_->cancelPress();
        emit(ScrollEventType::SCROLLING_BEGAN);
    }
    float y = inner_->getPositionY();
    float next = y + dy;
    if (next < minY() || next > 0) {
        // With bounce, a step that would end outside is halved as a whole: from y 0, a move of 10
        // gives 5.
        if (bounce_)
            next = y + dy * DEF.bounceResistance;
        else
            next = std::clamp(next, minY(), 0.f);
    }
    // Gathers the distance the list really moved, for update to turn into a speed.
    pendingDrag_ += next - y;
    moveInnerTo(next);
    emit(ScrollEventType::SCROLLING);
}

void ScrollView::onTouchEnded(Touch*) {
    if (!dragging_) return;
    dragging_ = false;
    releasePressedChild();
    if (dragMoved_) emit(ScrollEventType::SCROLLING_ENDED);
    // Coming back from past an end goes before inertia, and is needed even without a drag, as the
    // touch may have caught the list during a bounce.
    if (bounceBackIfNeeded()) return;
    if (inertia_ && dragMoved_ && std::fabs(velocity_) >= DEF.inertiaMinSpeed) {
        // A release at 500 points per second carries on for 150 points, cut at the ends.
        float target = std::clamp(inner_->getPositionY() + velocity_ * DEF.inertiaTravel, minY(), 0.f);
        startAutoScroll(target, DEF.inertiaTime, true, false);
    }
}

void ScrollView::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void ScrollView::interceptChildTouch(Widget* child, Touch* touch, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::BEGAN:
            // The child has already claimed the touch. It is remembered, and retained until the
            // touch ends, only if this view accepts the touch too.
            if (!onTouchBegan(touch)) return;
            releasePressedChild();
            pressedChild_ = child;
            child->retain();
            break;
        case TouchPhase::MOVED: onTouchMoved(touch); break;
        case TouchPhase::ENDED: onTouchEnded(touch); break;
        case TouchPhase::CANCELLED: onTouchCancelled(touch); break;
    }
}

void ScrollView::releasePressedChild() {
    if (pressedChild_) pressedChild_->release();
    pressedChild_ = nullptr;
}

bool ScrollView::bounceBackIfNeeded() {
    float y = inner_->getPositionY();
    if (y >= minY() && y <= 0) return false;
    bool pastTop = y < minY();  // the container sits too low: the list's top shows a gap
    emit(pastTop ? ScrollEventType::BOUNCE_TOP : ScrollEventType::BOUNCE_BOTTOM);
    startAutoScroll(pastTop ? minY() : 0.f, DEF.bounceTime, true, true);
    return true;
}

void ScrollView::update(float dt) {
    if (dragging_ && dt > 0) {
        // Smoothed finger speed, so a release after holding still carries no inertia.
        velocity_ = 0.5f * velocity_ + 0.5f * pendingDrag_ / dt;
        pendingDrag_ = 0;
    }
    if (autoScrolling_) stepAutoScroll(dt);
    // The time runs only while the list is at rest; each move in moveInnerTo starts it afresh.
    if (bar_ && bar_->isVisible() && autoHide_ && !dragging_ && !autoScrolling_) {
        barHideTimer_ -= dt;
        if (barHideTimer_ <= 0) bar_->setVisible(false);
    }
}

void ScrollView::stepAutoScroll(float dt) {
    autoElapsed_ += dt;
    float t = autoDuration_ > 0 ? std::min(1.f, autoElapsed_ / autoDuration_) : 1.f;
    // Cubic slowing: halfway through the time, 1 - 0.125 = 0.875 of the distance is done.
    float eased = attenuated_ ? 1 - std::pow(1 - t, 3.f) : t;
    moveInnerTo(autoStart_ + (autoTarget_ - autoStart_) * eased);
    if (t < 1) return;
    autoScrolling_ = false;
    emit(ScrollEventType::AUTOSCROLL_ENDED);
    // A return glide is left out here so that it can't start another one.
    if (!bouncingBack_ && bounce_) bounceBackIfNeeded();
}

void ScrollView::moveInnerTo(float y) {
    if (!inner_) return;
    float old = inner_->getPositionY();
    inner_->setPosition(0, y);
    // Setting the same y again is silent, so the end events below come on arrival only.
    if (y == old) return;
    emit(ScrollEventType::CONTAINER_MOVED);
    if (y == minY() && old != y) emit(ScrollEventType::SCROLL_TO_TOP);
    if (y == 0 && old != y) emit(ScrollEventType::SCROLL_TO_BOTTOM);
    barHideTimer_ = autoHideTime_;
    refreshBar();
    if (bar_ && scrollBar_ && minY() < 0) bar_->setVisible(true);
}

/// Sizes the bar to the visible share of the list and places it at the scrolled percentage.
void ScrollView::refreshBar() {
    if (!bar_ || !inner_) return;
    const Size& view = getContentSize();
    float innerHeight = inner_->getContentSize().height;
    float share = innerHeight > 0 ? view.height / innerHeight : 1;
    // In a view 300 high, a list of 1200 gets a bar of 75, at y 225 for the top and 0 for the
    // bottom. The inner min keeps the lower bound from exceeding the upper one in a view under 12
    // points high, which std::clamp requires.
    float height = std::clamp(view.height * share, std::min(DEF.barMinHeight, view.height), view.height);
    bar_->setContentSize(Size(DEF.barWidth, height));
    // Keeps the bar inside the view while the list is past an end.
    float percent = std::clamp(getScrolledPercentVertical(), 0.f, 100.f);
    bar_->setPosition(view.width - DEF.barWidth - DEF.barMargin, (view.height - height) * (1 - percent / 100));
    if (!scrollBar_ || minY() == 0) bar_->setVisible(false);
}

void ScrollView::emit(ScrollEventType type) { notify(scrollCallback_, type); }

}  // namespace ve::ui
