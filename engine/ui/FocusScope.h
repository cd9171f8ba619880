#pragma once
// Marks a part of the scene graph as one place the keyboard and controller focus moves within.
#include <functional>

#include "engine/scene/Node.h"

namespace ve::ui {

class Widget;

/// A scope's behaviour.
struct FocusScopeDef {
    /// False: the arrow keys and the rest belong to the screen itself (a level in play), so no
    /// focus is shown or moved here.
    bool navigable = true;
    /// True: while this scope is in front, every key goes to the focus first and nothing behind it
    /// hears any key (an in-game question). Back keys then call onBack.
    bool modal = false;
    std::function<void()> onBack;
};

/// Added as a child of a screen or pop-up: the focus then moves among the focusable widgets of
/// that parent's subtree, leaving out the parts that hold a scope of their own. The front-most
/// visible scope of the running scene is the one in use; with none, the whole scene is one scope.
class FocusScope : public Node {
public:
    static FocusScope* create(const FocusScopeDef& def = {});
    ~FocusScope() override;
    const FocusScopeDef& getDef() const { return def_; }

    /// Where the focus goes first in this scope (else the first widget in reading order).
    void setPreferred(Widget* widget);
    Widget* getPreferred() const { return preferred_; }
    /// The widget last focused here, so coming back from a pop-up finds it again.
    void remember(Widget* widget);
    Widget* getRemembered() const { return remembered_; }

private:
    FocusScopeDef def_;
    Widget* preferred_ = nullptr;   // retained
    Widget* remembered_ = nullptr;  // retained
};

}  // namespace ve::ui
