#pragma once
// Turns raw touches into four swipes and a single touch.
#include "engine/scene/Layer.h"
#include "util/GestureDelegate.h"

namespace ve {
class Event;
class Touch;
}  // namespace ve

/// Claims (and swallows) every touch that reaches it. A swipe is recognised while the finger is
/// down, once it has moved more than 5 % of the visible width on either axis (horizontal first);
/// lifting or losing the finger without a swipe is a single touch. Each gesture is reported once.
class GestureLayer : public ve::Layer {
public:
    static GestureLayer* create();
    bool init() override;

    /// The listener (not owned); null reports to nobody.
    virtual GestureDelegate* getDelegate() const;
    virtual void setDelegate(GestureDelegate* delegate);

    /// The swipe test, once a frame (dt is not used).
    void update(float dt) override;

    /// The layer's touch listener: a touch is followed from where it began; one that ends without
    /// having made a swipe is a single touch.
    bool onTouchBegan(ve::Touch* touch, ve::Event* event);
    void onTouchMoved(ve::Touch* touch, ve::Event* event);
    void onTouchEnded(ve::Touch* touch, ve::Event* event);
    void onTouchCancelled(ve::Touch* touch, ve::Event* event);

private:
    void recognise(GESTURE_DIRECTION direction);

    GestureDelegate* delegate_ = nullptr;
    bool tracking_ = false;
    bool recognised_ = false;
    ve::Vec2 start_;
    ve::Vec2 current_;
    ve::Size visibleSize_;
};
