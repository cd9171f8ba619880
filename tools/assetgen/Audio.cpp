/*
 * Synthesises sounds sample by sample and encodes the finished buffer as an MP3. Each generator
 * turns its start and duration into sample indices, shapes an oscillator, a filter or a delay line
 * over time and adds the result to the buffer, so sounds can overlap. What runs past the end is
 * dropped, except in the wrapping mix. Sums may exceed 1 while mixing, so scaling to a peak
 * belongs after the last sound and before encoding, which clips to [-1, 1].
 */
#include "Audio.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Rng.h"

namespace assetgen {

namespace {

constexpr double TAU = 6.283185307179586;

// Linear ramps up and down around a flat 1. The attack is tested first, so it wins where the two
// ramps overlap in a short sound. An attack of 0 skips its branch for t ≥ 0 and so never divides
// by zero.
double envelope(double t, double dur, double attack, double release) {
    if (t < attack) return t / attack;
    if (t > dur - release) return std::max(0.0, (dur - t) / release);
    return 1.0;
}

// Phase counts cycles, not radians, and only its fraction matters, so callers let it grow freely.
// Phase 2.25 gives p = 0.25: sine 1, saw -0.5, square 0.8, triangle 0.
double waveAt(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::SINE: return std::sin(TAU * p);
        case Wave::SAW: return 2 * p - 1;
        case Wave::SQUARE: return p < 0.5 ? 0.8 : -0.8;
        case Wave::TRIANGLE: return 4 * std::fabs(p - 0.5) - 1;
    }
    return 0;
}

/// A state-variable band-pass, retuned per sample.
struct BandPass {
    // The filter's memory between samples; each filtered signal needs its own instance.
    double low = 0, band = 0;
    double step(double in, double centre, double q) {
        // Centres above a fifth of the sample rate (8820 Hz) are held there, keeping f below about
        // 1.18, because the feedback diverges when f grows too large. q is a divisor below and
        // must not be 0.
        const double f = 2 * std::sin(M_PI * std::min(centre, SAMPLE_RATE * 0.2) / SAMPLE_RATE);
        const double high = in - low - band / q;
        band += f * high;
        low += f * band;
        return band;
    }
};

}  // namespace

Sound::Sound(double seconds) : s_(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f) {}

void Sound::tone(double at, double dur, double f0, double f1, double gain, Wave wave, double attack, double release) {
    const size_t start = static_cast<size_t>(at * SAMPLE_RATE);
    const size_t n = static_cast<size_t>(dur * SAMPLE_RATE);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < s_.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // Equal times give equal frequency ratios: 200 to 800 Hz passes 400 Hz halfway. Both ends
        // must be above 0.
        const double f = f0 * std::pow(f1 / f0, t / dur);
        // Adding up small steps, instead of multiplying f by t, keeps the wave continuous while
        // the pitch glides.
        phase += f / SAMPLE_RATE;
        s_[start + i] += static_cast<float>(gain * envelope(t, dur, attack, release) * waveAt(wave, phase));
    }
}

void Sound::noise(double at, double dur, double c0, double c1, double q, double gain, double attack, double release,
                  unsigned seed) {
    Rng rng(seed);
    BandPass bp;
    const size_t start = static_cast<size_t>(at * SAMPLE_RATE);
    const size_t n = static_cast<size_t>(dur * SAMPLE_RATE);
    for (size_t i = 0; i < n && start + i < s_.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        const double c = c0 * std::pow(c1 / c0, t / dur);
        const double v = bp.step(rng.range(-1, 1), c, q);
        s_[start + i] += static_cast<float>(gain * envelope(t, dur, attack, release) * v);
    }
}

void Sound::pluck(double at, double freq, double dur, double gain, double damping, unsigned seed) {
    Rng rng(seed);
    // The delay line's length sets the pitch, rounded down to whole samples: 440 Hz gives 100
    // samples, which sounds at 441 Hz. The minimum of 2 also keeps the modulo below from dividing
    // by zero.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(SAMPLE_RATE / freq));
    std::vector<double> line(period);
    for (auto& v : line) v = rng.range(-1, 1);
    const size_t start = static_cast<size_t>(at * SAMPLE_RATE);
    const size_t n = static_cast<size_t>(dur * SAMPLE_RATE);
    for (size_t i = 0; i < n && start + i < s_.size(); ++i) {
        const size_t k = i % period;
        const double out = line[k];
        // Averaging neighbours dulls the high partials on each pass, as a string does, and damping
        // below 1 makes the whole line die away. The old value was read into out first, so the
        // first pass plays the raw noise.
        line[k] = damping * 0.5 * (line[k] + line[(k + 1) % period]);
        const double t = double(i) / SAMPLE_RATE;
        s_[start + i] += static_cast<float>(gain * out * envelope(t, dur, 0.001, 0.08));
    }
}

void Sound::voice(double at, double dur, double f0, double f1, double formant1, double formant2, double gain,
                  double breath, unsigned seed) {
    Rng rng(seed);
    BandPass a, b, c;
    const size_t start = static_cast<size_t>(at * SAMPLE_RATE);
    const size_t n = static_cast<size_t>(dur * SAMPLE_RATE);
    double phase = 0, soft = 0, jitter = 0;
    for (size_t i = 0; i < n && start + i < s_.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // A little slow random drift in pitch keeps the voice from sounding like a machine.
        jitter = 0.999 * jitter + 0.001 * rng.range(-1, 1);
        // The glide is multiplied by a 5.5 Hz vibrato of ±2 % and by the slow drift.
        const double f = f0 * std::pow(f1 / f0, t / dur) * (1 + 0.02 * std::sin(TAU * 5.5 * t) + 0.8 * jitter);
        phase += f / SAMPLE_RATE;
        // The glottal buzz, softened (one-pole low-pass) before the mouth shapes it.
        soft += 0.35 * (waveAt(Wave::SAW, phase) - soft);
        const double pulse = soft + breath * rng.range(-1, 1);
        // The same pulse feeds three parallel filters: the two vowel formants and a fixed, quieter
        // one at 2600 Hz that is the same for every vowel.
        const double v = a.step(pulse, formant1, 5) + 0.6 * b.step(pulse, formant2, 7) + 0.25 * c.step(pulse, 2600, 8);
        s_[start + i] += static_cast<float>(gain * envelope(t, dur, 0.02, dur * 0.5) * v);
    }
}

void Sound::drum(double at, double f0, double f1, double dur, double gain, unsigned seed) {
    const size_t start = static_cast<size_t>(at * SAMPLE_RATE);
    const size_t n = static_cast<size_t>(dur * SAMPLE_RATE);
    Rng rng(seed);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < s_.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // The fall in pitch is over after 40 % of the duration; the rest rings at f1.
        const double f = f0 * std::pow(f1 / f0, std::min(1.0, t / (dur * 0.4)));
        phase += f / SAMPLE_RATE;
        // The decay scales with the duration: at its end the body is down to e^-5, under 1 % of
        // its level, so no release ramp is needed.
        const double body = std::sin(TAU * phase) * std::exp(-t * 5.0 / dur);
        const double click = rng.range(-1, 1) * std::exp(-t * 120.0);
        s_[start + i] += static_cast<float>(gain * (body + 0.3 * click) * std::min(1.0, t / 0.002));
    }
}

// With a 10-sample loop and a start of 8, sample 3 of the other sound lands on index 1. This
// buffer must not be empty, as its size is the modulus.
void Sound::mixWrapped(const Sound& other, double at, double gain) {
    const size_t start = static_cast<size_t>(at * SAMPLE_RATE);
    for (size_t i = 0; i < other.s_.size(); ++i) s_[(start + i) % s_.size()] += static_cast<float>(gain * other.s_[i]);
}

void Sound::normalize(double peak) {
    float top = 0;
    for (float v : s_) top = std::max(top, std::fabs(v));
    // Silence has no peak to scale by; dividing by it would fill the buffer with invalid values.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (float& v : s_) v *= k;
}

void Sound::fadeEdges(double seconds) {
    // Capped at half the buffer so the two fades never overlap. The default 0.004 s is 176
    // samples.
    const size_t n = std::min(s_.size() / 2, static_cast<size_t>(seconds * SAMPLE_RATE));
    for (size_t i = 0; i < n; ++i) {
        const float k = float(i) / n;
        s_[i] *= k;
        s_[s_.size() - 1 - i] *= k;
    }
}

bool writeMp3(const std::string& path, const std::vector<float>& samples, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, SAMPLE_RATE);
    lame_set_out_samplerate(gf, SAMPLE_RATE);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    // The Info tag at the front records the encoder's delay and padding, so players that honour
    // it (gapless playback) loop the music and the wing-flap without a gap.
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        std::fprintf(stderr, "assetgen: the MP3 encoder refused its settings\n");
        return false;
    }
    std::vector<short> pcm(samples.size());
    // Clamping comes before the conversion because a value beyond ±1 would not fit a 16-bit
    // sample.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    // Worst-case room for the encoded samples, plus 16384 bytes for the flush, which writes behind
    // them into the same buffer.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    int bytes = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                                   static_cast<int>(mp3.size()));
    // A negative count means failure and cannot serve as an offset, so the flush is skipped then.
    int tail = bytes >= 0 ? lame_encode_flush(gf, mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes) : -1;
    // The tag frame was reserved as the stream's first frame; fill it in now the totals are known.
    std::vector<unsigned char> tag(8192);
    // Must come after the flush, which completes the totals, and before the encoder is closed.
    const size_t tagBytes = tail >= 0 ? lame_get_lametag_frame(gf, tag.data(), tag.size()) : 0;
    if (tagBytes > 0 && tagBytes <= static_cast<size_t>(bytes + tail)) std::copy_n(tag.begin(), tagBytes, mp3.begin());
    lame_close(gf);
    if (bytes < 0 || tail < 0) {
        std::fprintf(stderr, "assetgen: MP3 encoding of %s failed\n", path.c_str());
        return false;
    }
    // A failed open leaves the stream in its error state, so the test after the write catches that
    // too.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), bytes + tail);
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
