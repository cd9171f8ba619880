#pragma once
// Real time turned into whole game steps of a fixed length: the game runs as many steps as the clock
// has advanced, whatever the rate at which frames are shown.

namespace ve {

/// How a StepClock turns elapsed time into steps.
struct StepClockDef {
    /// The length of one game step, in seconds.
    double stepSeconds = 1.0 / 60;
    /// The most steps one frame may run; time beyond them is dropped, so a stall never makes the
    /// game race to catch up.
    int maxStepsPerFrame = 5;
    /// A frame this close to its step's end (as a share of a step) runs the step now: a display's
    /// timing wobble then never turns one step a frame into none followed by two.
    double earlyShare = 0.125;
};

/// An accumulator of elapsed time that hands it out in whole steps. Frames feed it the time since
/// the last frame; it answers how many steps that frame runs (0 to the cap) and keeps the rest.
class StepClock {
public:
    explicit StepClock(const StepClockDef& def = {});

    /// The steps due for a frame that comes `elapsedSeconds` after the last one (never more than
    /// the cap; what the cap leaves out is dropped and counted).
    int advance(double elapsedSeconds);
    /// Seconds until the next step is due (0 when one is due already).
    double secondsUntilNextStep() const;
    /// Forgets the time gathered so far (after a stall that is not to be caught up).
    void reset() { owed_ = 0; }
    /// Steps' worth of time dropped by the cap since the start.
    long long getDroppedSteps() const { return droppedSteps_; }
    const StepClockDef& getDef() const { return def_; }

private:
    StepClockDef def_;
    double owed_ = 0;  ///< time not yet stepped, in seconds; slightly below zero after an early step
    long long droppedSteps_ = 0;
};

}  // namespace ve
