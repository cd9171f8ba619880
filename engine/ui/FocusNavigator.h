#pragma once
// The keyboard and controller focus: a visible highlight moved between the buttons of the running
// screen, pressing the focused one through the same touch path a finger takes.
#include <functional>
#include <vector>

#include "engine/input/Event.h"
#include "engine/loop/FrameTicker.h"
#include "engine/base/Geometry.h"

namespace ve {
class EventListenerKeyboard;
class Node;
}  // namespace ve

namespace ve::ui {

class FocusScope;
class Widget;

/// Ways to move the focus: to the nearest widget in a direction, or to the next / previous one
/// in reading order (rows from the top, left to right in a row), wrapping around.
enum class FocusMove { UP, DOWN, LEFT, RIGHT, NEXT, PREVIOUS };

/// The axis-aligned box a node covers on the screen, in world points.
Rect worldBoxOf(const Node* node);

/// One per process. Once installed it listens for keys after the screens' own listeners (before
/// them while a modal scope is in front) and follows the focus every frame. The arrow keys, the
/// d-pad and Tab / Shift+Tab move the focus; Enter, Space and the controller's A press the
/// focused widget: a touch begins at its centre on the press and ends there on the release, so
/// the widget zooms, sounds and acts exactly as under a finger. The highlight shows while the
/// last input came from the keyboard or a controller and hides on the next touch or click; the
/// first key after a touch only shows it.
class FocusNavigator {
public:
    /// Made on first use and never destroyed (uninstall it before the engine shuts down).
    static FocusNavigator& getInstance();

    /// Starts listening and following on the current director (again after a new director).
    void install();
    void uninstall();
    bool isInstalled() const;

    /// Makes the highlight node (sized to the focused widget plus a margin each frame); the
    /// default is a plain frame.
    using HighlightMaker = std::function<Node*()>;
    void setHighlightMaker(HighlightMaker maker);
    /// Points the highlight stands out around the widget.
    void setHighlightMargin(float margin) { margin_ = margin; }

    /// A key from the dispatcher; true when the focus used it.
    bool onKey(KeyCode key, bool pressed, InputSource source);
    /// Moves the focus (showing it); false when nothing lies that way.
    bool moveFocus(FocusMove move);
    /// Puts the focus on widget (when it can take it) and shows it.
    void focus(Widget* widget);
    /// The focused widget (null when none); isShown() tells whether the highlight is visible.
    Widget* getFocused() const { return focused_; }
    bool isShown() const { return shown_; }
    /// The widgets that may take the focus now, in reading order.
    std::vector<Widget*> getFocusables() const;
    /// The scope in use: the front-most visible one of the running scene (null: the whole scene).
    FocusScope* getActiveScope() const;
    /// Checks the focus and places the highlight (every frame; tests may call it).
    void update();

private:
    FocusNavigator();
    void setFocused(Widget* widget);
    /// The focus if it may stay, else the scope's remembered, preferred or first widget.
    Widget* validFocus(const std::vector<Widget*>& focusables, FocusScope* scope) const;
    void press(InputSource source, KeyCode key);
    void endPress(bool cancelled);
    void placeHighlight();
    void detachHighlight();
    EventListenerKeyboard* makeListener(bool modalOnly);

    ve::FrameTicker ticker_;
    EventListenerKeyboard* early_ = nullptr;  // before the screens: modal scopes
    EventListenerKeyboard* late_ = nullptr;   // after the screens: everything else
    Widget* focused_ = nullptr;               // retained
    Node* highlight_ = nullptr;               // retained
    HighlightMaker maker_;
    float margin_ = 6;
    bool shown_ = false;
    KeyCode pressKey_ = KeyCode::NONE;
    Vec2 pressPoint_;
    InputSource pressSource_ = InputSource::KEYBOARD;
};

}  // namespace ve::ui
