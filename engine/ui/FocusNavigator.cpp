/*
 * Lets keys and gamepad buttons work widgets that respond to touch. Two keyboard listeners feed
 * onKey(), which moves the focus or turns a press key into a derived touch at the focused widget's
 * centre. The candidates are gathered afresh from the running scene each time, limited to the part
 * belonging to the frontmost FocusScope. A ticker runs update(), which repairs the focus when the
 * scene changes and keeps the highlight on it. install() starts this and uninstall() drops the
 * listeners, highlight and focus.
 */
#include "engine/ui/FocusNavigator.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/loop/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

namespace {

// Below the desktop host's overlays (ads cover everything), above every screen and pop-up.
constexpr int HIGHLIGHT_Z = 1 << 19;
// The touch a key makes: apart from the mouse (0), the fingers (1 and up) and the level's keys.
constexpr int FOCUS_TOUCH_ID = -2;
// Listener priorities: modal scopes hear keys before every screen, the rest after them.
constexpr int EARLY_PRIORITY = -100;
constexpr int LATE_PRIORITY = 100;

// Looked up on each call, since a new director brings a new dispatcher.
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

bool shownInTree(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The search starts at the parent, so a node that clips its own children does not count as clipped
// itself.
bool clippedByAncestor(const Node* node) {
    for (Node* parent = node->getParent(); parent; parent = parent->getParent())
        if (parent->clipsChildren()) return true;
    return false;
}

/// Calls f on node and its subtree in drawing order (children below z 0, the node, the rest);
/// f returns false to leave a node's children out.
template <class F>
void walkInDrawingOrder(Node* node, F&& f) {
    // The split relies on the children being sorted by z order: the first loop stops at the first
    // child with z 0 or more.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    std::vector<Node*> below, above;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) below.push_back(children[i]);
    for (; i < children.size(); ++i) above.push_back(children[i]);
    for (Node* child : below) walkInDrawingOrder(child, f);
    if (!f(node)) return;
    for (Node* child : above) walkInDrawingOrder(child, f);
}

// Looks at direct children only, because a scope stands for the subtree of its parent.
bool holdsScope(const Node* node) {
    for (Node* child : node->getChildren())
        if (dynamic_cast<FocusScope*>(child)) return true;
    return false;
}

Vec2 centreOf(const Rect& r) { return Vec2(r.origin.x + 0.5f * r.size.width, r.origin.y + 0.5f * r.size.height); }

/// The key's move, when it is a moving key.
bool moveForKey(KeyCode key, FocusMove& move) {
    switch (key) {
        case KeyCode::UP_ARROW:
        case KeyCode::DPAD_UP: move = FocusMove::UP; return true;
        case KeyCode::DOWN_ARROW:
        case KeyCode::DPAD_DOWN: move = FocusMove::DOWN; return true;
        case KeyCode::LEFT_ARROW:
        case KeyCode::DPAD_LEFT: move = FocusMove::LEFT; return true;
        case KeyCode::RIGHT_ARROW:
        case KeyCode::DPAD_RIGHT: move = FocusMove::RIGHT; return true;
        case KeyCode::TAB: move = FocusMove::NEXT; return true;
        case KeyCode::BACK_TAB: move = FocusMove::PREVIOUS; return true;
        default: return false;
    }
}

bool isPressKey(KeyCode key) { return key == KeyCode::ENTER || key == KeyCode::SPACE || key == KeyCode::GAMEPAD_A; }

/// The widget nearest to from in the direction (dx, dy): distance along the way plus twice the
/// distance across it, among those lying that way at all.
Widget* nearestToward(const std::vector<Widget*>& widgets, const Widget* from, float dx, float dy) {
    const Vec2 start = centreOf(worldBoxOf(from));
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* w : widgets) {
        if (w == from) continue;
        const Vec2 d = centreOf(worldBoxOf(w)) - start;
        const float along = d.x * dx + d.y * dy;
        // Widgets level with the start or behind it are left out; the margin of one unit absorbs
        // rounding in the world positions.
        if (along <= 1) continue;
        // The second term is the sideways offset, counted double. Moving right, a widget at offset
        // (100, 0) scores 100 and one at (60, 30) scores 60 + 60 = 120, so the straight one wins.
        const float score = along + 2 * std::fabs(d.x * dy - d.y * dx);
        // On a tie the earlier widget stays, which is the first in reading order.
        if (score < bestScore) {
            bestScore = score;
            best = w;
        }
    }
    return best;
}

}  // namespace

// Takes the smallest upright box around all four transformed corners, so rotated or mirrored nodes
// still give a box with a non-negative size.
Rect worldBoxOf(const Node* node) {
    const Size& size = node->getContentSize();
    const Vec2 corners[4] = {node->convertToWorldSpace(Vec2(0, 0)), node->convertToWorldSpace(Vec2(size.width, 0)),
                             node->convertToWorldSpace(Vec2(0, size.height)),
                             node->convertToWorldSpace(Vec2(size.width, size.height))};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        bottom = std::min(bottom, c.y), top = std::max(top, c.y);
    }
    return Rect(left, bottom, right - left, top - bottom);
}

FocusNavigator& FocusNavigator::getInstance() {
    // Never destroyed: its nodes must not outlive the engine in a static destructor.
    static FocusNavigator* navigator = new FocusNavigator();
    // It lets go of the last screen's buttons while their director is still there.
    static const ResetRegistration reset(
        "engine: focus", RESET_BEFORE_SCENES, [] { navigator->uninstall(); },
        [] { return navigator->isInstalled() ? "installed" : "not installed"; });
    return *navigator;
}

FocusNavigator::FocusNavigator() : ticker_([this](float) { update(); }) {}

// Each listener acts only when the active scope's modality matches its own, so the early one
// serves modal scopes and the late one everything else.
EventListenerKeyboard* FocusNavigator::makeListener(bool modalOnly) {
    auto* listener = EventListenerKeyboard::create();
    // This reference is given back in uninstall().
    listener->retain();
    auto handle = [this, modalOnly](KeyCode key, Event* event, bool pressed) {
        // The modal flag is copied before onKey() runs, because a back handler may close the
        // scope. The key is then still stopped, and the late listener cannot handle it a second
        // time.
        FocusScope* scope = getActiveScope();
        const bool modal = scope && scope->getDef().modal;
        if (modal != modalOnly) return;
        // A modal scope keeps every key from what lies behind it, used or not.
        if (onKey(key, pressed, event->getSource()) || modal) event->stopPropagation();
    };
    listener->onKeyPressed = [handle](KeyCode key, Event* event) { handle(key, event, true); };
    listener->onKeyReleased = [handle](KeyCode key, Event* event) { handle(key, event, false); };
    dispatcher()->addEventListenerWithFixedPriority(listener, modalOnly ? EARLY_PRIORITY : LATE_PRIORITY);
    return listener;
}

void FocusNavigator::install() {
    // Clearing first makes a repeated install harmless: there are never two sets of listeners.
    uninstall();
    early_ = makeListener(true);
    late_ = makeListener(false);
    ticker_.attach();
}

void FocusNavigator::uninstall() {
    ticker_.detach();
    for (EventListenerKeyboard** listener : {&early_, &late_}) {
        if (!*listener) continue;
        // After a new director the old listener was dropped with the old dispatcher.
        if ((*listener)->isRegistered()) dispatcher()->removeEventListener(*listener);
        (*listener)->release();
        *listener = nullptr;
    }
    detachHighlight();
    setFocused(nullptr);
    shown_ = false;
    pressKey_ = KeyCode::NONE;
}

bool FocusNavigator::isInstalled() const { return ticker_.isAttached(); }

void FocusNavigator::setHighlightMaker(HighlightMaker maker) {
    maker_ = std::move(maker);
    // The old frame is dropped so that placeHighlight() builds the next one with the new maker.
    detachHighlight();
}

void FocusNavigator::detachHighlight() {
    if (!highlight_) return;
    highlight_->removeFromParent();
    // Gives back the reference taken in placeHighlight(); the parent's own ends with the removal
    // above.
    highlight_->release();
    highlight_ = nullptr;
}

void FocusNavigator::setFocused(Widget* widget) {
    if (widget == focused_) return;
    assignRetained(focused_, widget);
}

// Each visible scope met overwrites the one before, so the result is the one drawn last, in front
// of the others. Null means that no scope applies and the whole scene can be navigated.
FocusScope* FocusNavigator::getActiveScope() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    FocusScope* front = nullptr;
    walkInDrawingOrder(scene, [&front](Node* node) {
        if (!node->isVisible()) return false;
        if (auto* scope = dynamic_cast<FocusScope*>(node)) front = scope;
        return true;
    });
    return front;
}

std::vector<Widget*> FocusNavigator::getFocusables() const {
    std::vector<Widget*> found;
    Scene* scene = Director::getInstance()->getRunningScene();
    FocusScope* scope = getActiveScope();
    // A scope covers its parent's whole subtree, not just its own children.
    Node* root = scope ? scope->getParent() : scene;
    if (!root || !root->isRunning() || !shownInTree(root)) return found;
    const Rect screen(Vec2::ZERO, Director::getInstance()->getVisibleSize());
    walkInDrawingOrder(root, [&](Node* node) {
        if (!node->isVisible()) return false;
        // The root is exempt because it holds the active scope itself; without that check the list
        // would always be empty under a scope.
        if (node != root && holdsScope(node)) return false;  // another scope's part
        auto* widget = dynamic_cast<Widget*>(node);
        // Returning true still searches the children, so a usable widget inside an unusable one is
        // found.
        if (!widget || !widget->isFocusable() || !widget->isEnabled() || !widget->isTouchEnabled()) return true;
        const Rect box = worldBoxOf(widget);
        if (box.size.width <= 0 || box.size.height <= 0) return true;
        // A row scrolled out of a list can take the focus (the list scrolls to it); anything
        // else must be on the screen.
        if (clippedByAncestor(widget) || screen.containsPoint(centreOf(box))) found.push_back(widget);
        return true;
    });
    // Reading order: rows from the top (centres closer than half a height share a row), then left
    // to right.
    std::stable_sort(found.begin(), found.end(),
                     [](Widget* a, Widget* b) { return centreOf(worldBoxOf(a)).y > centreOf(worldBoxOf(b)).y; });
    std::vector<Widget*> ordered;
    for (std::size_t start = 0; start < found.size();) {
        // Every candidate is compared with the first widget of its row, not with its neighbour, so
        // a slowly descending line cannot chain into one row. With heights of 40 the tolerance is
        // 20: centres at 100 and 85 share a row, while 70 starts the next.
        const Rect first = worldBoxOf(found[start]);
        std::size_t end = start + 1;
        while (end < found.size()) {
            const Rect next = worldBoxOf(found[end]);
            const float tolerance = 0.5f * std::min(first.size.height, next.size.height);
            if (centreOf(first).y - centreOf(next).y >= tolerance) break;
            ++end;
        }
        std::vector<Widget*> row(found.begin() + static_cast<long>(start), found.begin() + static_cast<long>(end));
        std::stable_sort(row.begin(), row.end(),
                         [](Widget* a, Widget* b) { return centreOf(worldBoxOf(a)).x < centreOf(worldBoxOf(b)).x; });
        ordered.insert(ordered.end(), row.begin(), row.end());
        start = end;
    }
    return ordered;
}

// Picks the current focus if still usable, then the scope's remembered widget, then its preferred
// one, then the first in reading order. The result is null or a member of focusables, which
// moveFocus() depends on.
Widget* FocusNavigator::validFocus(const std::vector<Widget*>& focusables, FocusScope* scope) const {
    auto usable = [&focusables](Widget* w) {
        return w && std::find(focusables.begin(), focusables.end(), w) != focusables.end();
    };
    if (usable(focused_)) return focused_;
    if (scope && usable(scope->getRemembered())) return scope->getRemembered();
    if (scope && usable(scope->getPreferred())) return scope->getPreferred();
    return focusables.empty() ? nullptr : focusables.front();
}

void FocusNavigator::focus(Widget* widget) {
    const std::vector<Widget*> focusables = getFocusables();
    // Requests for a widget that cannot take the focus right now are ignored, leaving the focus as
    // it was.
    if (!widget || std::find(focusables.begin(), focusables.end(), widget) == focusables.end()) return;
    // A held press is cancelled before the focus leaves its widget, so the later key release does
    // not end as a tap there.
    if (widget != focused_ && pressKey_ != KeyCode::NONE) endPress(true);
    setFocused(widget);
    shown_ = true;
    // validFocus() returns to this widget when the scope is in front again and the current focus
    // is not usable.
    if (FocusScope* scope = getActiveScope()) scope->remember(widget);
    // A list shows the row that took the focus.
    for (Node* parent = widget->getParent(); parent; parent = parent->getParent())
        if (auto* list = dynamic_cast<ScrollView*>(parent)) list->scrollToShow(widget);
    // Placed after the scrolling, since the highlight follows the widget's world box.
    placeHighlight();
}

bool FocusNavigator::moveFocus(FocusMove move) {
    const std::vector<Widget*> focusables = getFocusables();
    Widget* from = validFocus(focusables, getActiveScope());
    if (!from) return false;
    Widget* to = nullptr;
    // The widget found by validFocus() is in the list, so the index is valid and count is at least
    // 1.
    const auto at = std::find(focusables.begin(), focusables.end(), from) - focusables.begin();
    const auto count = static_cast<long>(focusables.size());
    switch (move) {
        // Tab order wraps round. With three widgets, next from index 2 gives 3 % 3 = 0, and
        // previous from index 0 gives 2 % 3 = 2.
        case FocusMove::NEXT: to = focusables[static_cast<std::size_t>((at + 1) % count)]; break;
        case FocusMove::PREVIOUS: to = focusables[static_cast<std::size_t>((at + count - 1) % count)]; break;
        // World y grows upwards, so up is +1. Unlike the tab order, directions do not wrap.
        case FocusMove::UP: to = nearestToward(focusables, from, 0, 1); break;
        case FocusMove::DOWN: to = nearestToward(focusables, from, 0, -1); break;
        case FocusMove::LEFT: to = nearestToward(focusables, from, -1, 0); break;
        case FocusMove::RIGHT: to = nearestToward(focusables, from, 1, 0); break;
    }
    // Nothing lies that way: the focus stays where it is.
    if (!to) return false;
    focus(to);
    return true;
}

// Returns whether the key was used, which makes the listener stop it from travelling on.
bool FocusNavigator::onKey(KeyCode key, bool pressed, InputSource source) {
    FocusScope* scope = getActiveScope();
    if (scope && !scope->getDef().navigable) return false;
    if (!pressed) {
        // Only the key that began the press can end it; other releases are left for other
        // listeners.
        if (key != pressKey_) return false;
        endPress(false);
        return true;
    }
    // Checked before the highlight test below, so back works at once even after a touch. A modal
    // scope without a handler still uses up the key.
    if (isBackKey(key) && scope && scope->getDef().modal) {
        if (scope->getDef().onBack) scope->getDef().onBack();
        return true;
    }
    FocusMove move;
    const bool moves = moveForKey(key, move);
    // From here on the key either moves or presses, and move is set only when moves is true.
    if (!moves && !isPressKey(key)) return false;
    if (!shown_) {
        // The first key after a touch only shows where the focus is.
        shown_ = true;
        update();
        return focused_ != nullptr;
    }
    if (moves) {
        // The result is ignored: a moving key counts as used even at the edge, so it does not also
        // act on something else.
        moveFocus(move);
        return true;
    }
    // The scene may have changed since the last tick, so the focus is checked again before
    // pressing.
    update();
    // While one press key is held, a second one is used up without starting another touch.
    if (!focused_ || pressKey_ != KeyCode::NONE) return focused_ != nullptr;
    press(source, key);
    return true;
}

// Needs a non-null focused_, which onKey() checks. The point and source are stored so that the
// touch ends where it began, even if the widget has moved meanwhile.
void FocusNavigator::press(InputSource source, KeyCode key) {
    pressKey_ = key;
    pressSource_ = source;
    pressPoint_ = centreOf(worldBoxOf(focused_));
    dispatcher()->queueDerivedTouch(InputKind::TOUCH_BEGAN, pressPoint_, FOCUS_TOUCH_ID, source);
}

// Does nothing when no press is held, so a press is not ended twice. A key release ends the touch
// normally; a lost or moved focus cancels it.
void FocusNavigator::endPress(bool cancelled) {
    if (pressKey_ == KeyCode::NONE) return;
    pressKey_ = KeyCode::NONE;
    dispatcher()->queueDerivedTouch(cancelled ? InputKind::TOUCH_CANCELLED : InputKind::TOUCH_ENDED, pressPoint_,
                                    FOCUS_TOUCH_ID, pressSource_);
}

void FocusNavigator::update() {
    EventDispatcher* events = dispatcher();
    // The app went away: the press was cancelled with every other touch, its release never comes.
    if (events->isInputBlocked()) pressKey_ = KeyCode::NONE;
    // Touch input hides the highlight but keeps the focus, so the next key shows it at the same
    // place if that is still usable.
    if (events->getLastInputSource() == InputSource::TOUCH) shown_ = false;
    FocusScope* scope = getActiveScope();
    const std::vector<Widget*> focusables = getFocusables();
    Widget* valid = validFocus(focusables, scope);
    // Also covers a focused widget that was removed, hidden or disabled, or a new scope in front.
    // With nothing usable the focus becomes null.
    if (valid != focused_) {
        if (pressKey_ != KeyCode::NONE) endPress(true);
        setFocused(valid);
        if (scope && valid) scope->remember(valid);
    }
    placeHighlight();
}

void FocusNavigator::placeHighlight() {
    FocusScope* scope = getActiveScope();
    // A scope that is not navigable hides the highlight, just as onKey() ignores keys under it.
    const bool visible = shown_ && focused_ && !(scope && !scope->getDef().navigable);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!visible || !scene) {
        if (highlight_) highlight_->setVisible(false);
        return;
    }
    // Made on first need and then reused. If the maker returns null there is no highlight, and the
    // next call tries again.
    if (!highlight_) {
        highlight_ = maker_ ? maker_() : FocusFrame::create();
        if (!highlight_) return;
        // Our own reference keeps the frame alive while it moves between scenes.
        highlight_->retain();
        highlight_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    }
    // After a scene change the frame still belongs to the old scene and has to move to the running
    // one.
    if (highlight_->getParent() != scene) {
        highlight_->removeFromParentAndCleanup(false);
        scene->addChild(highlight_, HIGHLIGHT_Z);
    }
    const Rect box = worldBoxOf(focused_);
    // The margin is added on both sides: a 100 x 40 box with margin 6 gives a 112 x 52 frame. The
    // middle anchor keeps it centred on the widget.
    highlight_->setContentSize(Size(box.size.width + 2 * margin_, box.size.height + 2 * margin_));
    highlight_->setPosition(centreOf(box));
    highlight_->setVisible(true);
}

}  // namespace ve::ui
