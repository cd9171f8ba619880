#pragma once
// Engine internals: finds the shape pairs whose boxes overlap, only among pairs whose masks can
// report. Shapes are kept in one tree per category mask, and only shapes that test something
// look into the trees whose category they test: two enemies (which test nothing) are never
// offered as a pair, however many stand on one spot.
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ve {

class PhysicsBroadPhase {
public:
    /// Where a shape lives: its category's tree and its proxy there.
    struct Handle {
        int tree = -1;
        int proxy = -1;
        bool valid() const { return tree >= 0; }
    };

    /// Adds a box for `owner`, filed under `category`; a shape that tests something is also
    /// remembered as a tester under `contactTest`.
    Handle add(const b2AABB& box, int category, int contactTest, void* owner);
    void remove(Handle& handle);
    /// The shape moved to `box`; the tree is only touched when it leaves its enlarged box.
    void move(const Handle& handle, const b2AABB& box, const b2Vec2& displacement);
    /// Calls found(a, b) once for each pair of owners whose boxes overlap and whose masks can
    /// report (a tests b's category or the other way round). Order is unspecified.
    template <typename F>
    void forEachCandidate(F&& found);

private:
    struct Tree {
        int category;
        b2DynamicTree tree;
    };
    struct Tester {
        Handle handle;
        int contactTest;
    };
    struct Collector {
        const b2DynamicTree* tree;
        void* self;
        std::vector<std::pair<void*, void*>>* out;
        bool QueryCallback(int32 proxy) {
            void* other = tree->GetUserData(proxy);
            if (other == self) return true;
            if (std::less<void*>()(other, self))
                out->emplace_back(other, self);
            else
                out->emplace_back(self, other);
            return true;
        }
    };
    int treeFor(int category);
    void collectPairs();

    // The backend's tree owns raw memory and must not be copied: each lives on its own.
    std::vector<std::unique_ptr<Tree>> trees_;
    std::vector<Tester> testers_;
    std::vector<std::pair<void*, void*>> pairs_;
};

template <typename F>
void PhysicsBroadPhase::forEachCandidate(F&& found) {
    collectPairs();
    for (const auto& [a, b] : pairs_) found(a, b);
}

}  // namespace ve
