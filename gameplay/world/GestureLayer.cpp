/*
 * Sorts touches into swipes and single touches and reports them to the delegate. The touch
 * callbacks store positions and flags; the swipe test itself runs in update, which compares the
 * newest position with the start once a frame. tracking_ says a touch is still undecided, and
 * recognised_ tells the end of the touch that a swipe was already reported.
 */
#include "gameplay/world/GestureLayer.h"

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/base/Log.h"
#include "util/GameLog.h"

namespace {

// On a screen 1000 points wide a swipe needs more than 50 points, vertically too.
constexpr float SWIPE_THRESHOLD = 0.05f;  // of the visible width, on either axis

/// The log line of each gesture, indexed by GESTURE_DIRECTION.
constexpr const char* GESTURE_LINES[] = {"up swipe...", "down swipe...", "left swipe...", "right swipe...",
                                         "single Touch..."};

}  // namespace

GestureLayer* GestureLayer::create() { return ve::createObject<GestureLayer>(); }

bool GestureLayer::init() {
    if (!ve::Layer::init()) return false;
    // init clears the delegate, so it has to be set after create.
    delegate_ = nullptr;
    visibleSize_ = ve::Director::getInstance()->getVisibleSize();
    ve::EventListenerTouchOneByOne* listener = ve::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](ve::Touch* touch, ve::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](ve::Touch* touch, ve::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](ve::Touch* touch, ve::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](ve::Touch* touch, ve::Event* event) { onTouchCancelled(touch, event); };
    ve::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    tracking_ = false;
    start_ = ve::Vec2::ZERO;
    scheduleUpdate();
    return true;
}

GestureDelegate* GestureLayer::getDelegate() const { return delegate_; }
void GestureLayer::setDelegate(GestureDelegate* delegate) { delegate_ = delegate; }

bool GestureLayer::onTouchBegan(ve::Touch* touch, ve::Event* /*event*/) {
    start_ = current_ = touch->getLocation();
    tracking_ = true;
    recognised_ = false;
    return true;
}

void GestureLayer::onTouchMoved(ve::Touch* touch, ve::Event* /*event*/) { current_ = touch->getLocation(); }

void GestureLayer::onTouchEnded(ve::Touch* /*touch*/, ve::Event* /*event*/) {
    tracking_ = false;
    if (recognised_) return;
    ve::engineLog("%s", GESTURE_LINES[SINGLE_TOUCH]);
    if (delegate_) delegate_->onGestureSwipe(SINGLE_TOUCH);
}

void GestureLayer::onTouchCancelled(ve::Touch* touch, ve::Event* event) { onTouchEnded(touch, event); }

void GestureLayer::update(float /*dt*/) {
    if (!tracking_) return;
    const float threshold = SWIPE_THRESHOLD * visibleSize_.width;
    // Horizontal first: a move past the threshold on both axes is a left or right swipe.
    const float dx = start_.x - current_.x;
    // Start minus current, so leftward movement is positive: from x 300 to 240 on a width of 1000
    // gives 60, past 50, a left swipe.
    if (dx > threshold) return recognise(SWIPE_LEFT);
    if (dx < -threshold) return recognise(SWIPE_RIGHT);
    const float dy = start_.y - current_.y;
    // y grows upwards, so an upward move makes dy negative.
    if (dy < -threshold) return recognise(SWIPE_UP);
    if (dy > threshold) return recognise(SWIPE_DOWN);
}

void GestureLayer::recognise(GESTURE_DIRECTION direction) {
    // Stops update from testing the rest of this touch, so one long drag gives one swipe; the next
    // touch begins afresh in onTouchBegan.
    tracking_ = false;
    const char* line = GESTURE_LINES[direction];
    GAME_LOG("%s", line);
    ve::engineLog("%s", line);
    recognised_ = true;
    if (delegate_) delegate_->onGestureSwipe(direction);
}
