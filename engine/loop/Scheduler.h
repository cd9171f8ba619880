#pragma once
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace ve {

/// Per-node updates and timers. Each frame, updates run first (in the order nodes were
/// scheduled), then timers (in the order they were made). Callbacks may add or remove nodes,
/// timers and actions while the scheduler iterates; removed entries are skipped at once,
/// added ones run from the next frame. Node's methods are the interface the game uses.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    /// Calls the node's update once a frame, or no more.
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    /// A timer under key on node (replacing one of the same key): first after delay, then every
    /// interval seconds, repeat more times (REPEAT_FOREVER: without end). unschedule drops it.
    void schedule(Node* node, const TimerCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(Node* node, const std::string& key);
    bool isScheduled(const Node* node, const std::string& key) const;
    /// Drops the node's timers and its per-frame update, and forgets its paused state.
    void unscheduleAllForTarget(Node* node);
    /// Drops the node's timers only.
    void unscheduleTimersForTarget(Node* node);
    void pauseTarget(Node* node);
    void resumeTarget(Node* node);
    /// Runs one frame of updates and timers.
    void update(float dt);
    /// Marks the start of a frame: entries added before now may run in this frame.
    void beginFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
