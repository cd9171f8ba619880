/*
 * Scales interleaved audio frame by frame with one gain shared by its channels, which keeps the
 * stereo balance. The gain carries over between process calls, so consecutive buffers join
 * smoothly.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace ve::audio {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling > 0 ? ceiling : 1),
      recovery_(releaseSeconds > 0 && sampleRate > 0
                    ? 1 - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))
                    : 1) {}

void Limiter::process(float* samples, int frames, int channels) {
    if (!samples || frames <= 0 || channels <= 0) return;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        // Recovery comes before the check, so the raised gain is still held to the ceiling.
        gain_ += (1 - gain_) * recovery_;
        // With ceiling 1, gain 1 and peak 2 the gain drops to 0.5. A silent frame never gets to
        // the division.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace ve::audio
