#pragma once
// The scene-graph node: transform, hierarchy, lifecycle, per-frame update, timers and actions.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ve {

class Action;
class PhysicsBody;
class PhysicsWorld;
class Renderer;
class Scene;

/// Called by a timer with the time since its last call (the frame interval for a per-frame timer).
using TimerCallback = std::function<void(float dt)>;

/// A node of the scene graph. Children are retained while attached and drawn in local z-order
/// (ties keep the order in which they were added). Positions are in the parent's space, in points,
/// y growing upwards; rotation is in degrees, clockwise; a negative scale mirrors.
class Node : public Ref {
public:
    /// An empty node, autoreleased.
    static Node* create();
    ~Node() override;

    /// Set-up after construction; subclasses call the base first. Returns false on failure.
    virtual bool init();

    // --- transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// (0, 0) is the lower-left corner of the content, (1, 1) the upper-right. Nodes default to (0, 0),
    /// sprites to (0.5, 0.5).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    /// The x scale (the scale a uniform scale-to sets).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- appearance ------------------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    /// The opacity as drawn: own opacity times the parent's displayed one when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    /// The tint as drawn: own colour times the parent's displayed one when the parent cascades.
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- identity --------------------------------------------------------------------------
    /// Reorders this node among its siblings (it goes after siblings of the same z-order).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    static constexpr int INVALID_TAG = -1;

    // --- hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// The first direct child with this tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Direct children in drawing order (z-order, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Detaches a child. With cleanup its actions, timers and listeners end; without, they wait
    /// for the child to be added again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Leaves the parent (nothing without one); cleanup also stops the actions, timers and listeners
    /// of the node and its children.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /// The scene this node is in, or null.
    Scene* getScene() const;

    // --- spaces ----------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// World point to this node's space (origin at the content's lower-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As above, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- lifecycle -------------------------------------------------------------------------
    /// Called when the node enters a running scene (children after parent).
    virtual void onEnter();
    /// Called when the node leaves a running scene.
    virtual void onExit();
    /// Stops every action, timer and listener of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- per-frame step and timers ---------------------------------------------------------
    /// Calls update(dt) every frame while running and not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    /// The per-frame step; does nothing by default.
    virtual void update(float dt);
    /// A timer under key: every interval seconds (0: every frame), repeat + 1 calls in all
    /// (REPEAT_FOREVER for no end), the first after delay + interval. Replaces a timer of the same key.
    void schedule(const TimerCallback& callback, float interval, unsigned repeat, float delay, const std::string& key);
    /// A repeating timer with no end.
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    /// One call after delay seconds.
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Stops every timer (not the per-frame update).
    void unscheduleAllCallbacks();
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;

    // --- actions ---------------------------------------------------------------------------
    /// Starts an action on this node and returns it. On a node that is not running yet the action
    /// waits and starts when the node enters.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    /// Stops the first action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    /// Pauses this node's actions, timers, update and event listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- physics ---------------------------------------------------------------------------
    /// Attaches a body (retained) that follows this node's world transform; null detaches.
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }

    // --- drawing ---------------------------------------------------------------------------
    /// Draws this node alone (children are drawn by the renderer's traversal) with its
    /// node-to-world transform. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld);
    /// True when this node clips its children to its content rectangle while drawing.
    virtual bool clipsChildren() const { return false; }
    /// Scenery that also fills the window's margins when the frame shows the design area scaled
    /// to fit (the renderer draws such subtrees enlarged to cover the whole window first).
    void setFillsWindowMargins(bool fills) { fillsWindowMargins_ = fills; }
    bool getFillsWindowMargins() const { return fillsWindowMargins_; }

    /// A number that grows with every addChild, for stable z-order ties.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    Node();
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    /// Marks the cached transform stale (subclasses that move content call this).
    void markTransformDirty() { transformDirty_ = true; }
    void sortChildrenIfNeeded() const;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    /// Pauses or resumes this node's entries in the scheduler and the action manager.
    void setTargetsPaused(bool paused);
    void addBodyToWorld();
    void removeBodyFromWorld();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool cascadeColor_ = false;
    bool visible_ = true;
    bool fillsWindowMargins_ = false;
    int localZOrder_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    unsigned orderOfArrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    PhysicsBody* physicsBody_ = nullptr;
    PhysicsWorld* bodyWorld_ = nullptr;  ///< the world the body was added to while running

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace ve
