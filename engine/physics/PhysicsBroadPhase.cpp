/*
 * Files each box in a tree for its exact category mask and notes separately which boxes test
 * something. Gathering pairs goes through those testers alone and queries just the trees their
 * mask matches, so the cost of boxes that test nothing stays low.
 */
#include "engine/physics/PhysicsBroadPhase.h"

#include <algorithm>
#include <cassert>

namespace ve {

int PhysicsBroadPhase::treeFor(int category) {
    // Trees are never removed, so an index stored in a handle stays valid.
    for (std::size_t i = 0; i < trees_.size(); ++i)
        if (trees_[i]->category == category) return static_cast<int>(i);
    trees_.push_back(std::make_unique<Tree>());
    trees_.back()->category = category;
    return static_cast<int>(trees_.size()) - 1;
}

PhysicsBroadPhase::Handle PhysicsBroadPhase::add(const b2AABB& box, int category, int contactTest, void* owner) {
    Handle handle;
    handle.tree = treeFor(category);
    handle.proxy = trees_[handle.tree]->tree.CreateProxy(box, owner);
    if (contactTest != 0) testers_.push_back({handle, contactTest});
    return handle;
}

void PhysicsBroadPhase::remove(Handle& handle) {
    assert(handle.valid());
    if (!handle.valid()) return;
    const Handle gone = handle;
    // A tester left behind would make collectPairs read a proxy that its tree no longer has.
    std::erase_if(testers_,
                  [gone](const Tester& t) { return t.handle.tree == gone.tree && t.handle.proxy == gone.proxy; });
    trees_[gone.tree]->tree.DestroyProxy(gone.proxy);
    // Clears the caller's handle, so it no longer counts as valid.
    handle = Handle{};
}

void PhysicsBroadPhase::move(const Handle& handle, const b2AABB& box, const b2Vec2& displacement) {
    assert(handle.valid());
    if (!handle.valid()) return;
    trees_[handle.tree]->tree.MoveProxy(handle.proxy, box, displacement);
}

void PhysicsBroadPhase::collectPairs() {
    pairs_.clear();
    for (const Tester& tester : testers_) {
        const b2DynamicTree& own = trees_[tester.handle.tree]->tree;
        Collector collector{nullptr, own.GetUserData(tester.handle.proxy), &pairs_};
        // This is the tree's enlarged box, so a pair is only a candidate: the shapes themselves
        // may still be apart.
        const b2AABB& box = own.GetFatAABB(tester.handle.proxy);
        for (const auto& tree : trees_) {
            // A contact test of 6 looks into trees of category 2, 4 or 6, but not 1.
            if ((tree->category & tester.contactTest) == 0) continue;
            collector.tree = &tree->tree;
            tree->tree.Query(&collector, box);
        }
    }
    // Two testers that test each other find their pair twice.
    std::sort(pairs_.begin(), pairs_.end());
    // Works because the collector stores the lower address first, which makes both finds equal and
    // the sort puts them side by side.
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
}

}  // namespace ve
