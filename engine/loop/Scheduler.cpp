/*
 * Keeps two lists, per-frame updates and keyed timers, and runs them in that order on each update.
 * Removal only marks an entry; compact erases the marked ones once no pass is running, so
 * callbacks can change the lists freely. A frame counter, raised by beginFrame, holds new entries
 * back until the next frame, so beginFrame has to come before each frame's update. Entries hold
 * plain node pointers without retaining them, so a node must be unscheduled before it is
 * destroyed.
 */
#include "engine/loop/Scheduler.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace ve {

namespace {
/// Slack on time comparisons so 60 steps of 1/60 s reach 1 s.
constexpr double TIME_TOLERANCE = 1e-4;

struct UpdateEntry {
    Node* node;
    unsigned addedFrame;
    bool removed = false;
};

struct TimerEntry {
    Node* node;
    std::string key;
    TimerCallback callback;
    double interval;
    unsigned repeat;
    double delay;
    unsigned addedFrame;
    double elapsed = 0;
    unsigned calls = 0;
    bool removed = false;
};
}  // namespace

struct Scheduler::Impl {
    // Both lists are walked by index, since a callback may append and make the vector reallocate.
    std::vector<UpdateEntry> updates;
    // Shared so an entry outlives its removal while its callback runs.
    std::vector<std::shared_ptr<TimerEntry>> timers;
    std::unordered_set<const Node*> paused;
    unsigned frame = 0;
    // A count rather than a flag: an update started from within a callback must not compact the
    // lists under the outer pass.
    int iterating = 0;

    bool isPaused(const Node* node) const { return paused.count(node) != 0; }

    // Skips removed entries, so a key marked in this pass counts as free although its old entry is
    // still in the list.
    TimerEntry* findTimer(const Node* node, const std::string& key) const {
        for (const auto& t : timers)
            if (!t->removed && t->node == node && t->key == key) return t.get();
        return nullptr;
    }

    void runUpdates(float dt) {
        for (std::size_t i = 0; i < updates.size(); ++i) {
            // A copy, because the node's update may schedule another node and move the vector's
            // storage.
            UpdateEntry e = updates[i];
            // An entry added in frame 7 is skipped while the counter is 7 and runs from 8 on.
            if (e.removed || e.addedFrame >= frame || isPaused(e.node)) continue;
            // Keeps the node alive should its own update drop the last other reference.
            e.node->retain();
            e.node->update(dt);
            e.node->release();
        }
    }

    /// Advances one timer; true when it is due now.
    static bool advance(TimerEntry& t, float dt) {
        t.elapsed += dt;
        // The first call waits for delay and interval together: delay 1 and interval 0.5 give
        // calls at about 1.5 s, 2 s and 2.5 s. An interval of 0 is due every frame.
        double due = t.calls == 0 ? t.delay + t.interval : t.interval;
        return t.elapsed >= due - TIME_TOLERANCE;
    }

    void runTimers(float dt) {
        for (std::size_t i = 0; i < timers.size(); ++i) {
            std::shared_ptr<TimerEntry> t = timers[i];
            // The order matters: advance comes last, so a paused or newly added timer gathers no
            // time.
            if (t->removed || t->addedFrame >= frame || isPaused(t->node) || !advance(*t, dt)) continue;
            float passed = static_cast<float>(t->elapsed);
            // Starts again from zero instead of carrying the excess over. An interval of 0.1 s
            // with a frame of 0.35 s gives one call that is passed 0.35, not three.
            t->elapsed = 0;
            // Counted before the repeat test, so repeat 2 makes three calls: the third has calls 3
            // > 2 and is the last.
            ++t->calls;
            // The last call unschedules first, so the callback may schedule the same key again.
            if (t->repeat != Node::REPEAT_FOREVER && t->calls > t->repeat) t->removed = true;
            t->node->retain();
            t->callback(passed);
            t->node->release();
        }
    }

    void compact() {
        if (iterating) return;
        std::erase_if(updates, [](const UpdateEntry& e) { return e.removed; });
        std::erase_if(timers, [](const std::shared_ptr<TimerEntry>& t) { return t->removed; });
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::beginFrame() { ++impl_->frame; }

void Scheduler::scheduleUpdate(Node* node) {
    if (!node) return;
    // A second request for the same node is ignored and keeps its first place in the order.
    for (const UpdateEntry& e : impl_->updates)
        if (!e.removed && e.node == node) return;
    impl_->updates.push_back(UpdateEntry{node, impl_->frame});
}

void Scheduler::unscheduleUpdate(Node* node) {
    for (UpdateEntry& e : impl_->updates)
        if (e.node == node) e.removed = true;
    impl_->compact();
}

void Scheduler::schedule(Node* node, const TimerCallback& callback, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!node || !callback) return;
    // The replacement is a new entry at the end of the list, so it loses the old one's place,
    // elapsed time and call count.
    if (TimerEntry* old = impl_->findTimer(node, key)) old->removed = true;
    auto entry = std::make_shared<TimerEntry>(
        TimerEntry{node, key, callback, std::max(0.0f, interval), repeat, std::max(0.0f, delay), impl_->frame});
    impl_->timers.push_back(std::move(entry));
    impl_->compact();
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    if (TimerEntry* t = impl_->findTimer(node, key)) t->removed = true;
    impl_->compact();
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    return impl_->findTimer(node, key) != nullptr;
}

void Scheduler::unscheduleTimersForTarget(Node* node) {
    for (auto& t : impl_->timers)
        if (t->node == node) t->removed = true;
    impl_->compact();
}

void Scheduler::unscheduleAllForTarget(Node* node) {
    unscheduleTimersForTarget(node);
    unscheduleUpdate(node);
    // Paused state is kept by address; left behind, it would pause a later node created at the
    // same address.
    impl_->paused.erase(node);
}

// Pausing is independent of scheduling: it holds back the node's update and timers alike,
// including those added while it is paused.
void Scheduler::pauseTarget(Node* node) { impl_->paused.insert(node); }
void Scheduler::resumeTarget(Node* node) { impl_->paused.erase(node); }

void Scheduler::update(float dt) {
    ++impl_->iterating;
    impl_->runUpdates(dt);
    impl_->runTimers(dt);
    --impl_->iterating;
    impl_->compact();
}

}  // namespace ve
