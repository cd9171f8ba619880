#include "engine/loop/StepClock.h"

#include <algorithm>
#include <cmath>

namespace ve {

StepClock::StepClock(const StepClockDef& def) : def_(def) {
    if (!(def_.stepSeconds > 0)) def_.stepSeconds = 1.0 / 60;
    def_.maxStepsPerFrame = std::max(1, def_.maxStepsPerFrame);
    def_.earlyShare = std::clamp(def_.earlyShare, 0.0, 0.5);
}

int StepClock::advance(double elapsedSeconds) {
    // A clock that went backwards or a nonsense value gives no time, never negative time.
    if (!(elapsedSeconds > 0) || !std::isfinite(elapsedSeconds)) elapsedSeconds = 0;
    owed_ += elapsedSeconds;
    const double step = def_.stepSeconds;
    // A frame that comes just when secondsUntilNextStep said runs that step, whatever the rounding.
    constexpr double ROUNDING = 1e-6;
    const double due = std::floor(owed_ / step + def_.earlyShare + ROUNDING);
    if (due <= 0) return 0;
    const double cap = def_.maxStepsPerFrame;
    if (due > cap) {
        droppedSteps_ += static_cast<long long>(due - cap);
        owed_ = 0;
        return def_.maxStepsPerFrame;
    }
    owed_ -= due * step;
    return static_cast<int>(due);
}

double StepClock::secondsUntilNextStep() const {
    const double step = def_.stepSeconds;
    return std::max(0.0, step * (1 - def_.earlyShare) - owed_);
}

}  // namespace ve
