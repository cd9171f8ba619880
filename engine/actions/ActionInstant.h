#pragma once
// Actions that happen at once: call-back, show, hide, remove-self.
#include <functional>

#include "engine/actions/Action.h"

namespace ve {

/// Calls a function. The function may remove its own node or start new actions.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void execute() override;
    Action* clone() const override;

private:
    std::function<void()> function_;
};

/// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void execute() override;
    Action* clone() const override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void execute() override;
    Action* clone() const override;
};

/// Removes the node from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void execute() override;
    Action* clone() const override;
};

}  // namespace ve
