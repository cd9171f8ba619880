// The mixer's limiter: quiet sound passes untouched, overlapping loud sounds never pass the
// ceiling, and the gain comes back once the peak has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {

constexpr int RATE = 44100;
constexpr float CEILING = 0.891f;

/// Stereo frames of a sine of the given peak.
std::vector<float> sine(float peak, int frames, float hz = 440) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const float v = peak * std::sin(2 * 3.14159265f * hz * static_cast<float>(f) / RATE);
        out[2 * f] = out[2 * f + 1] = v;
    }
    return out;
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(LimiterTest, QuietSoundPassesUntouched) {
    ve::audio::Limiter limiter(CEILING, 0.1f, RATE);
    std::vector<float> quiet = sine(0.5f, RATE / 10);
    const std::vector<float> before = quiet;
    limiter.process(quiet.data(), RATE / 10, 2);
    EXPECT_EQ(quiet, before);
    EXPECT_FLOAT_EQ(limiter.getGain(), 1.0f);
}

TEST(LimiterTest, OverlappingLoudSoundsNeverPassTheCeilingAndTheGainComesBack) {
    ve::audio::Limiter limiter(CEILING, 0.1f, RATE);
    // Four effects at full scale at once: a sum of up to 4.
    std::vector<float> sum = sine(1.0f, RATE / 4);
    for (float hz : {523.0f, 659.0f, 784.0f}) {
        const std::vector<float> more = sine(1.0f, RATE / 4, hz);
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += more[i];
    }
    ASSERT_GT(peakOf(sum), 3.0f);
    limiter.process(sum.data(), RATE / 4, 2);
    EXPECT_LE(peakOf(sum), CEILING + 1e-6f);
    EXPECT_LT(limiter.getGain(), 0.5f);
    // Half a second of quiet later (five release times) the gain is nearly back.
    std::vector<float> quiet = sine(0.1f, RATE / 2);
    limiter.process(quiet.data(), RATE / 2, 2);
    EXPECT_GT(limiter.getGain(), 0.99f);
}

}  // namespace
