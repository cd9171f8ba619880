/*
 * Keeps a tree of retained nodes and carries transforms, tints and running state through it.
 * Setters only mark the cached matrix or the child order stale, and the next reader rebuilds it.
 * Attaching or detaching a child of a running node passes onEnter or onExit down its subtree;
 * these hooks resume or pause the node's entries in the scheduler and the action manager, and move
 * its physics body into or out of the scene's world. Those managers know a node by its pointer, so
 * cleanup or the destructor has to take its entries out.
 */
#include "engine/scene/Node.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionManager.h"
#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/loop/Scheduler.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace ve {

namespace {
// Only orders siblings of equal depth, and nodes made before a reset may outlive it (the focus's,
// a ticker's anchor): it keeps counting across resets, as across scenes, and is not registered.
unsigned globalOrderOfArrival = 0;

ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

/// The children, each retained, so a walk survives callbacks that change the tree.
struct ChildSnapshot {
    std::vector<Node*> nodes;
    explicit ChildSnapshot(const std::vector<Node*>& children) : nodes(children) {
        for (Node* n : nodes) n->retain();
    }
    // A child removed during the walk may be destroyed here, once the walk is over.
    ~ChildSnapshot() {
        for (Node* n : nodes) n->release();
    }
};
}  // namespace

Node* Node::create() { return createObject<Node>(); }

Node::Node() = default;

// Asks for the Director only if one exists, so a node that dies without one skips the managers.
Node::~Node() {
    // Entries still registered belong to a node that never entered or was removed without cleanup.
    if (Director* director = Director::getInstanceIfExists()) {
        director->getActionManager()->forgetTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : children_) {
        // Someone else may still hold the child; it then lives on as a root instead of pointing at
        // a dead parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Takes the body out of its world if it is still there, clears its pointer to this node and
    // drops the reference.
    Node::setPhysicsBody(nullptr);
}

bool Node::init() { return true; }

// --- transform -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    // Children need no notice: each caches only its own node-to-parent matrix, and the world
    // matrix is multiplied afresh on every request.
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    // Anchor (0.5, 0.5) on a 200 by 100 content gives (100, 50).
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}
void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// --- appearance ------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

// Climbs the tree until a parent does not cascade, so one such parent shields its subtree from
// everything above it.
uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    // The product is computed as int, so it cannot overflow a byte: 128 under a parent shown at
    // 128 gives 16384 / 255, cut to 64.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    // Works channel by channel: 200 under a parent's 100 gives 78, while a parent's 255 leaves the
    // channel unchanged.
    return Color3B(static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                   static_cast<uint8_t>(color_.b * p.b / 255));
}

// --- hierarchy -------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_) {
        // A fresh number is taken even when z stays the same, so the call always moves the node
        // behind its equals in the order. Without a parent only z is stored, for addChild(child)
        // to use later.
        orderOfArrival_ = ++globalOrderOfArrival;
        parent_->childrenDirty_ = true;
    }
}

// A null child (a picture that failed to load) is ignored, as everywhere in the engine.
void Node::addChild(Node* child) {
    if (!child) return;
    addChild(child, child->localZOrder_);
}

// The other overloads all end here through a virtual call, so a subclass that overrides this one
// sees their additions too.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    assert(child->parent_ == nullptr && child != this && "a node has one parent");
    // Where assert is compiled out, a child that already has a parent is left where it is.
    if (child->parent_ || child == this) return;
    insertChild(child, localZOrder);
    // Comes after insertChild because onEnter follows parent_ up to the scene. If this node is not
    // running, its own onEnter brings the child in later.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to children_; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++globalOrderOfArrival;
    children_.push_back(child);
    childrenDirty_ = true;
}

// Runs on reading, so many additions in a row cost one sort. Children with (z, arrival) of (0, 5),
// (-1, 6) and (0, 2) come out as (-1, 6), (0, 2), (0, 5).
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// Returns the live vector, so adding or removing children while iterating over it invalidates the
// loop. Walks that call hooks use ChildSnapshot instead.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    child->retain();  // kept alive while its exit hooks run
    // Exit and cleanup run while the child is still linked, so its hooks can reach the parent and
    // the scene.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // An exit hook may already have detached it.
    if (child->parent_ == this) {
        // Erasing keeps the others in order, so childrenDirty_ need not be set.
        children_.erase(std::find(children_.begin(), children_.end(), child));
        child->parent_ = nullptr;
        child->release();
    }
    // Balances the retain at the top and may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }
void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }
void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The raw list will do, since the order does not matter here. The parent test below skips
    // children that an earlier child's exit hook has already removed.
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes)
        if (child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may drop the last reference, so a caller without its own must not touch this node
    // afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Gives null when the topmost node is not a Scene, as for a subtree not yet attached.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- spaces ----------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
        float cosine = std::cos(radians), sine = std::sin(radians);
        AffineTransform t;
        // Clockwise rotation with y up, after the scale.
        t.a = cosine * scaleX_;
        // At 90 degrees and scale 1 the x axis maps to (a, b) = (0, -1), pointing down, which is a
        // clockwise turn.
        t.b = -sine * scaleX_;
        t.c = sine * scaleY_;
        t.d = cosine * scaleY_;
        Vec2 anchor = getAnchorPointInPoints();
        // Picks the translation that puts the anchor point exactly on position_. With size 200 by
        // 100, anchor (0.5, 0.5), scale 2, no rotation and position (300, 200), it is (300 - 200,
        // 200 - 100) = (100, 100).
        t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through this node's matrix first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_)); }

// --- lifecycle -------------------------------------------------------------------------------

void Node::setTargetsPaused(bool paused) {
    if (paused) {
        scheduler().pauseTarget(this);
        actions().pauseTarget(this);
    } else {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
    }
}

void Node::onEnter() {
    // Set before anything else, so that children, timers and actions added by the hooks below
    // start at once.
    running_ = true;
    // A node paused by pause() stays paused when it enters; resume() has to wake it.
    if (!paused_) setTargetsPaused(false);
    addBodyToWorld();
    // A child's onEnter may add or remove siblings. One added meanwhile has entered through
    // addChild, and the running_ test keeps a child from entering twice.
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added by an exit hook does not enter a node that is leaving.
    running_ = false;
    setTargetsPaused(true);
    removeBodyFromWorld();
    ChildSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes)
        if (child->parent_ == this && child->running_) child->onExit();
}

// Leaves running_ and paused_ alone: it ends the work of the whole subtree but does not detach it.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // Needed separately, because unscheduleAllCallbacks stops only the keyed timers.
    unscheduleUpdate();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes) child->cleanup();
}

void Node::pause() {
    paused_ = true;
    setTargetsPaused(true);
}

void Node::resume() {
    paused_ = false;
    // Outside a running scene only the flag changes, and onEnter resumes the entries later.
    if (running_) setTargetsPaused(false);
}

// --- per-frame step and timers ---------------------------------------------------------------

void Node::scheduleUpdate() {
    updateScheduled_ = true;
    scheduler().scheduleUpdate(this);
    // The new entry must match the node's state: it waits if the node has not entered or is
    // paused.
    if (!running_ || paused_)
        scheduler().pauseTarget(this);
    else
        scheduler().resumeTarget(this);
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const TimerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(this, callback, interval, repeat, delay, key);
    if (!running_ || paused_)
        scheduler().pauseTarget(this);
    else
        scheduler().resumeTarget(this);
}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave a single call, due once the delay has passed.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleTimersForTarget(this); }

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument makes the action start paused; onEnter or resume lets it go.
    actions().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// --- physics ---------------------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body) {
    // Setting the same body again must not release what may be its last reference.
    if (body == physicsBody_) return;
    if (physicsBody_) {
        // Has to come before the release, since it hands physicsBody_ to the world.
        removeBodyFromWorld();
        physicsBody_->setNode(nullptr);
        physicsBody_->release();
    }
    physicsBody_ = body;
    if (!body) return;
    body->retain();
    body->setNode(this);
    if (running_) addBodyToWorld();
}

void Node::addBodyToWorld() {
    // A set bodyWorld_ means the body is already in a world, so it is not added twice.
    if (!physicsBody_ || bodyWorld_) return;
    Scene* scene = getScene();
    PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world) return;
    bodyWorld_ = world;
    world->addBody(physicsBody_);
}

void Node::removeBodyFromWorld() {
    if (!bodyWorld_) return;
    // Uses the world remembered at entry, not getScene(), because the path to the scene may be
    // gone by now. The field is cleared before the call, so a nested call returns at once.
    PhysicsWorld* world = bodyWorld_;
    bodyWorld_ = nullptr;
    world->removeBody(physicsBody_);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace ve
