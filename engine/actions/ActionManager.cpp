/*
 * Keeps a list of running actions with their nodes, steps them in update and lets go of those that
 * are done or removed. Removals go through finish, which marks an entry and releases its action;
 * compact erases marked entries later, once no update is walking the list. That keeps indexes
 * valid when a step adds or removes actions. Pausing is kept per node, apart from the entries.
 * beginFrame must advance frame_ between updates, or newly added actions would never be stepped.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace ve {

namespace {
struct Entry {
    Action* action;  // retained while the entry is live
    Node* target;    // not retained: a node drops its entries when it is destroyed
    unsigned addedFrame;
    bool removed = false;
};
}  // namespace

struct ActionManager::Impl {
    std::vector<Entry> entries;
    std::unordered_set<const Node*> paused;
    // A depth count and not a flag; entries may be erased only while it is 0.
    int iterating = 0;

    /// Ends an entry: optionally stops the action, then drops the manager's reference.
    void finish(std::size_t index, bool stopAction) {
        // This reference may dangle once stop runs, since stop can add an action and make the
        // vector grow. So the entry is marked and the pointer copied first; the mark also makes a
        // nested removal of the same entry return early instead of releasing twice.
        Entry& e = entries[index];
        if (e.removed) return;
        e.removed = true;
        Action* action = e.action;
        if (stopAction) action->stop();
        action->release();
    }

    template <class Pred>
    void finishWhere(Pred pred, bool stopAction, bool firstOnly) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].removed || !pred(entries[i])) continue;
            finish(i, stopAction);
            if (firstOnly) break;
        }
        compact();
    }

    void compact() {
        if (iterating) return;
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

// Drops the references without calling stop. Entries already marked as removed were released in
// finish.
ActionManager::~ActionManager() {
    for (Entry& e : impl_->entries)
        if (!e.removed) e.action->release();
}

// The paused argument applies to the whole node: it also pauses or resumes actions already running
// on it. A duplicate asserts in debug builds and is ignored otherwise.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const Entry& e : impl_->entries) {
        assert(!(e.action == action && !e.removed) && "action already running");
        if (e.action == action && !e.removed) return;
    }
    action->retain();
    impl_->entries.push_back(Entry{action, target, frame_});
    if (paused)
        impl_->paused.insert(target);
    else
        impl_->paused.erase(target);
    // Comes last, so the action is already retained and listed if starting it calls back into the
    // manager.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    impl_->finishWhere([action](const Entry& e) { return e.action == action; }, true, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    impl_->finishWhere([target](const Entry& e) { return e.target == target; }, true, false);
}

// Removes only the first match in the order of adding; removeAllActionsByTag takes them all.
void ActionManager::removeActionByTag(int tag, Node* target) {
    impl_->finishWhere([=](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true, true);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    impl_->finishWhere([=](const Entry& e) { return e.target == target && e.action->getTag() == tag; }, true, false);
}

void ActionManager::forgetTarget(Node* target) {
    impl_->finishWhere([target](const Entry& e) { return e.target == target; }, false, false);
    // The set compares addresses, so a mark left behind could pause a later node created at the
    // same address.
    impl_->paused.erase(target);
}

// The result is not retained for the caller, who must retain it to keep it beyond the action's
// removal.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : impl_->entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

// Paused actions count too.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::count_if(impl_->entries.begin(), impl_->entries.end(),
                         [target](const Entry& e) { return !e.removed && e.target == target; });
}

void ActionManager::pauseTarget(Node* target) { impl_->paused.insert(target); }
void ActionManager::resumeTarget(Node* target) { impl_->paused.erase(target); }

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    ++m.iterating;
    for (std::size_t i = 0; i < m.entries.size(); ++i) {
        // A copy, because a step may add entries and move the vector's storage. The mark is
        // therefore read again from the list after the step.
        Entry e = m.entries[i];
        // An action added in frame 7 is skipped while frame_ is 7 and first steps in frame 8, even
        // though this loop reaches entries appended during the walk.
        if (e.removed || e.addedFrame >= frame_ || m.paused.count(e.target)) continue;
        // The step may stop this action or remove (and so release) its node: hold both meanwhile.
        e.action->retain();
        e.target->retain();
        e.action->step(dt);
        if (!m.entries[i].removed && e.action->isDone()) m.finish(i, true);
        // May destroy the node, which then drops its entries; iterating is still raised, so they
        // are only marked and the walk goes on undisturbed.
        e.target->release();
        e.action->release();
    }
    --m.iterating;
    m.compact();
}

}  // namespace ve
