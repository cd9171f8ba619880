#pragma once
#include <functional>

#include "engine/input/Event.h"
#include "engine/scene/Node.h"

namespace ve {
class EventListenerTouchOneByOne;
}

namespace ve::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

/// Base of the touchable widgets: touch enabled, enabled, swallowing, and a touch-event callback.
/// ENDED comes only when the touch is lifted inside the widget; lifting outside gives CANCELED.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    ~Widget() override;
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// A disabled widget ignores touches (a button shows its disabled picture).
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    /// The one touch callback (replacing the last; null for none).
    void addTouchEventListener(const TouchCallback& callback) { callback_ = callback; }
    /// Whether a world point is inside the widget's content rectangle.
    bool hitTest(const Vec2& worldPoint) const;
    /// Whether the widget and every ancestor are visible (a hidden widget takes no touch).
    bool isShownInTree() const;
    bool isHighlighted() const { return highlighted_; }
    /// Whether the mouse pointer rests on this widget with nothing in front taking it (a touch
    /// there would come here); never for touch input.
    bool isPointerOver() const;
    /// Ends the current press without an ENDED (a scroll view taking over a drag).
    void cancelPress();
    /// True for widgets that watch the touches of widgets inside them (scroll views).
    virtual bool interceptsChildTouches() const { return false; }
    /// Whether the keyboard and controller focus may land here (buttons by default; a cover that
    /// only swallows touches is not).
    void setFocusable(bool focusable) { focusable_ = focusable; }
    bool isFocusable() const { return focusable_; }

protected:
    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };
    /// A touch claimed by a widget inside this one, seen before that widget handles it.
    virtual void interceptChildTouch(Widget* child, Touch* touch, TouchPhase phase) {
        (void)child, (void)touch, (void)phase;
    }
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    /// Called when the pressed look should change.
    virtual void onPressStateChanged(bool pressed) { (void)pressed; }
    void fire(TouchEventType type);
    /// Calls a widget callback with (this, event). The callback may remove this widget: it is
    /// kept alive, and the callback copied, until the call returns.
    template <class Callback, class EventType>
    void notify(const Callback& callback, EventType type) {
        if (!callback) return;
        retain();
        Callback copy = callback;
        copy(this, type);
        release();
    }

private:
    bool handleTouchBegan(Touch* touch);
    void handleTouch(Touch* touch, TouchPhase phase);
    void setHighlighted(bool highlighted);
    /// Whether a touch beginning at this world point is this widget's.
    bool takesTouchAt(const Vec2& worldPoint) const;
    EventListenerTouchOneByOne* listener_ = nullptr;
    TouchCallback callback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    bool focusable_ = false;
};

}  // namespace ve::ui
