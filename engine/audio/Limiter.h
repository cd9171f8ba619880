#pragma once
// The mixer's last stage: keeps the sum of overlapping sounds from clipping.

namespace ve::audio {

/// A peak limiter for interleaved float samples. A frame that would pass the ceiling turns the
/// gain down at once (so no sample ever passes it); the gain then recovers smoothly over the
/// release time. Quiet material passes untouched.
class Limiter {
public:
    /// ceiling: the highest magnitude let out (1 is full scale); release in seconds.
    Limiter(float ceiling, float releaseSeconds, int sampleRate);
    /// Limits frames of channels interleaved samples in place.
    void process(float* samples, int frames, int channels);
    /// The gain now (1 when nothing is being held down).
    float getGain() const { return gain_; }

private:
    float ceiling_;
    float recovery_;  ///< share of the way back to 1 the gain goes in one frame
    float gain_ = 1;
};

}  // namespace ve::audio
