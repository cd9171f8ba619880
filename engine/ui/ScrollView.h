#pragma once
#include <functional>

#include "engine/ui/Widget.h"

namespace ve {
class EventListenerMouse;
}

namespace ve::ui {

/// What a scroll view tells its listener.
enum class ScrollEventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    CONTAINER_MOVED,
    SCROLLING_BEGAN,
    SCROLLING_ENDED,
    AUTOSCROLL_ENDED
};

/// A vertical scroll view: content in an inner container clipped to the view; drag to scroll
/// with inertia and bounce; a scroll bar that hides a moment after scrolling stops; jump to and
/// automatic scroll to a vertical percentage (0 = top, 100 = bottom) with attenuation.
class ScrollView : public Widget {
public:
    using ScrollCallback = std::function<void(Ref* sender, ScrollEventType type)>;
    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;

    /// The view's size (what is visible).
    void setContentSize(const Size& size) override;
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    /// Children added here go into the inner container.
    Node* getInnerContainer() const { return inner_; }
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    void setScrollBarAutoHideEnabled(bool enabled) { autoHide_ = enabled; }
    /// Seconds the scroll bar stays after the list stops moving (default 0.2).
    void setScrollBarAutoHideTime(float seconds) { autoHideTime_ = seconds; }
    /// Moves the content at once, or over seconds (slowing towards the end when attenuated).
    void jumpToPercentVertical(float percent);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    /// 0 at the top, 100 at the bottom (outside while bouncing). The inner container's y runs
    /// from view height - inner height (top shown) to 0 (bottom shown).
    float getScrolledPercentVertical() const;
    void addEventListener(const ScrollCallback& callback) { scrollCallback_ = callback; }
    /// Scrolls by points within the ends, over a short glide: positive brings what lies further
    /// down into view. The mouse wheel over the view scrolls a fifth of its height a step.
    void scrollBy(float points);
    /// Scrolls the least distance that brings node (inside the list) wholly into view.
    void scrollToShow(const Node* node);
    bool isAutoScrolling() const { return autoScrolling_; }

    void update(float dt) override;
    bool clipsChildren() const override { return true; }
    bool interceptsChildTouches() const override { return true; }

protected:
    void interceptChildTouch(Widget* child, Touch* touch, TouchPhase phase) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    float minY() const;
    float yForPercent(float percent) const;
    void startAutoScroll(float targetY, float seconds, bool attenuated, bool bounceBack);
    void stepAutoScroll(float dt);
    bool bounceBackIfNeeded();
    void releasePressedChild();
    void refreshBar();
    void moveInnerTo(float y);
    void emit(ScrollEventType type);
    void onWheel(const Vec2& location, float steps, Event* event);
    Widget* pressedChild_ = nullptr;
    EventListenerMouse* wheel_ = nullptr;
    bool dragMoved_ = false, bouncingBack_ = false;
    float dragStartY_ = 0, pendingDrag_ = 0, autoHideTime_ = 0.2f;
    Node* inner_ = nullptr;
    Node* bar_ = nullptr;
    ScrollCallback scrollCallback_;
    bool bounce_ = false, inertia_ = true, scrollBar_ = true, autoHide_ = true;
    bool dragging_ = false, autoScrolling_ = false, attenuated_ = false;
    float velocity_ = 0, autoStart_ = 0, autoTarget_ = 0, autoDuration_ = 0, autoElapsed_ = 0;
    float barHideTimer_ = 0;
};

}  // namespace ve::ui
