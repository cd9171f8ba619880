/*
 * Stores a scope's settings and keeps its preferred and remembered widgets alive: both setters
 * swap references through assignRetained, and the destructor assigns null to give them up.
 */
#include "engine/ui/FocusScope.h"

#include "engine/ui/Widget.h"

namespace ve::ui {

FocusScope* FocusScope::create(const FocusScopeDef& def) {
    auto* scope = createObject<FocusScope>();
    if (scope) scope->def_ = def;
    return scope;
}

FocusScope::~FocusScope() {
    assignRetained(preferred_, static_cast<Widget*>(nullptr));
    assignRetained(remembered_, static_cast<Widget*>(nullptr));
}

void FocusScope::setPreferred(Widget* widget) { assignRetained(preferred_, widget); }
void FocusScope::remember(Widget* widget) { assignRetained(remembered_, widget); }

}  // namespace ve::ui
