#pragma once
// The base classes of timed actions run on nodes.
#include "engine/base/Ref.h"

namespace ve {

class Node;

/// Something that changes a node over frames. Actions step once per frame, after input and
/// before the per-frame updates, with that frame's dt (1/60 s). An action started during a frame
/// takes its first step in the next frame's action phase; a zero-length action completes on its
/// first step. Time comparisons allow a small tolerance, so 60 steps of 1/60 s complete 1 s.
class Action : public Ref {
public:
    ~Action() override;

    /// Binds to the node and resets the action's clock.
    virtual void startWithTarget(Node* target);
    /// Called once when the action ends or is stopped.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    /// A fresh copy that can run on another node.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    /// Tags pick actions out for getActionByTag / stopActionByTag.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    static constexpr int INVALID_TAG = -1;

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

/// An action of known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    /// The part of the last step's dt this action did not use (all of it for an instant, the time
    /// past the end for an interval); a sequence carries it into the next action.
    virtual float getLeftover() const = 0;

protected:
    float duration_ = 0;
};

/// A finite action spread over its duration: update(t) is called with t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getLeftover() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    /// t in [0, 1]: how far through the duration.
    virtual void update(float t) = 0;
    /// Slack on time comparisons, in seconds.
    static constexpr double TIME_TOLERANCE = 1e-4;

protected:
    bool initWithDuration(float seconds);
    /// Adds dt to the clock (composite actions call this from their own step).
    void advanceClock(float dt);
    /// How far through the duration the clock is, 0 to 1 (1 within the tolerance of the end).
    float progress() const;
    double elapsed_ = 0;  // double: long actions summed from 1/60 s steps stay frame-exact
    bool firstStep_ = true;
};

/// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getLeftover() const override { return lastDt_; }
    /// What the action does.
    virtual void execute() = 0;

protected:
    bool done_ = false;
    float lastDt_ = 0;
};

}  // namespace ve
