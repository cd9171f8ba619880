#pragma once
#include <memory>

namespace ve {

class Action;
class Node;

/// Steps every running action once per frame, in the order they were started. Actions of
/// paused nodes wait. Stepping tolerates actions that add, stop or remove actions and nodes.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    /// Marks the start of a frame: actions added before now may step in this frame.
    void beginFrame() { ++frame_; }
    /// Drops a target's actions without stopping them (the target is being destroyed).
    void forgetTarget(Node* target);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned frame_ = 0;
};

}  // namespace ve
