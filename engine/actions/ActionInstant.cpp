/*
 * Implements the actions that finish in a single step. The inherited step calls execute once per
 * start; the three node actions do nothing when there is no target, as after stop.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace ve {

CallFunc* CallFunc::create(std::function<void()> function) { return createObject<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

// Whoever steps this action holds a reference to it, so the function stays alive while it runs.
void CallFunc::execute() {
    // An empty function is allowed and makes this a no-op.
    if (function_) function_();
}

// The clone gets its own copy of the function, but neither the target nor the tag.
Action* CallFunc::clone() const { return CallFunc::create(function_); }

Show* Show::create() { return createObject<Show>(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}
Action* Show::clone() const { return Show::create(); }

Hide* Hide::create() { return createObject<Hide>(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
Action* Hide::clone() const { return Hide::create(); }

RemoveSelf* RemoveSelf::create() { return createObject<RemoveSelf>(); }
void RemoveSelf::execute() {
    if (Node* node = target_) node->removeFromParentAndCleanup(true);
}
Action* RemoveSelf::clone() const { return RemoveSelf::create(); }

}  // namespace ve
