/*
 * Keeps the clock and the completion state of actions. startWithTarget must come before the first
 * step, as it binds the node and rewinds; an interval then turns elapsed time into progress for
 * update, while an instant runs execute once.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace ve {

Action::~Action() = default;

void Action::startWithTarget(Node* target) { target_ = target; }

// Clearing the target lets a composite action notice that a callback stopped it mid-step.
void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void ActionInterval::advanceClock(float dt) {
    firstStep_ = false;
    elapsed_ += dt;
}

float ActionInterval::progress() const {
    // Also catches a zero duration, which would otherwise divide by zero below.
    if (elapsed_ >= duration_ - TIME_TOLERANCE) return 1;
    return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void ActionInterval::step(float dt) {
    advanceClock(dt);
    update(progress());
}

// Needing a first step keeps a zero-length action from counting as done before update has run.
bool ActionInterval::isDone() const { return !firstStep_ && elapsed_ >= duration_ - TIME_TOLERANCE; }

float ActionInterval::getLeftover() const {
    // With duration 0.5 and 0.6 elapsed, 0.1 is left over.
    return static_cast<float>(std::max(0.0, elapsed_ - static_cast<double>(duration_)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    // Recorded even when already done, since getLeftover reports the whole dt.
    lastDt_ = dt;
    if (done_) return;
    done_ = true;  // before execute: it may stop or restart this action
    execute();
}

}  // namespace ve
