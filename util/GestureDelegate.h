#pragma once

/// The five gestures of the gesture layer.
enum GESTURE_DIRECTION : int {
    SWIPE_UP = 0,
    SWIPE_DOWN = 1,
    SWIPE_LEFT = 2,
    SWIPE_RIGHT = 3,
    SINGLE_TOUCH = 4,
};

/// Receives each recognised gesture once.
class GestureDelegate {
public:
    virtual ~GestureDelegate() = default;
    virtual void onGestureSwipe(GESTURE_DIRECTION direction) = 0;
};
