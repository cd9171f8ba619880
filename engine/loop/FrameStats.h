#pragma once
// The frame rate and frame time, measured by the director and drawn in a corner over every frame
// when the director's stats are on (--show-fps, F3).
#include <chrono>
#include <string>
#include <vector>

namespace ve {

class Renderer;

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    /// A frame's work began / ended (its game steps and its drawing); `drawn` when it was shown.
    void frameBegan(Clock::time_point now);
    void frameEnded(Clock::time_point now, bool drawn = true);
    /// A game step ran (a frame runs as many as the clock has advanced, none or several).
    void stepRan();
    /// Frames drawn per second, game steps per second and the mean work per drawn frame (ms) over
    /// the last half second measured.
    double getFramesPerSecond() const { return fps_; }
    double getStepsPerSecond() const { return sps_; }
    double getFrameMilliseconds() const { return frameMs_; }
    /// "60.0 FPS 60.0 SPS 4.2 MS".
    std::string text() const;
    /// The whole run so far: frames drawn, their mean rate, game steps and their rate, the 95th
    /// percentile of the time from one drawn frame's start to the next, and the mean work per
    /// drawn frame, in one line.
    std::string summary() const;
    /// The text in the frame's bottom-left corner, drawn with solid quads in a small built-in
    /// pixel font: no font file is needed.
    void draw(Renderer& renderer) const;

private:
    void closeWindow(Clock::time_point now);

    Clock::time_point windowStart_{}, frameStart_{};
    bool started_ = false;
    int framesInWindow_ = 0, workedFrames_ = 0, stepsInWindow_ = 0;
    Clock::duration workInWindow_{};
    double fps_ = 0, sps_ = 0, frameMs_ = 0;
    // The whole run: frame-to-frame times in tenths of a millisecond (the last bucket takes all
    // longer ones), and the work done.
    static constexpr int BUCKETS = 2000;
    std::vector<unsigned> intervals_ = std::vector<unsigned>(BUCKETS, 0);
    Clock::time_point previousStart_{};
    Clock::duration firstToLast_{}, workInRun_{};
    bool previousDrawn_ = false;
    long framesInRun_ = 0, workedInRun_ = 0, stepsInRun_ = 0;
};

}  // namespace ve
