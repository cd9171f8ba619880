#pragma once
// Sound synthesis in mono 44.1 kHz floats, and MP3 encoding of the result.
#include <string>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 44100;

enum class Wave { SINE, SAW, SQUARE, TRIANGLE };

/// A mono buffer that sounds are mixed into; times in seconds.
class Sound {
public:
    explicit Sound(double seconds);
    std::vector<float>& samples() { return s_; }
    double length() const { return double(s_.size()) / SAMPLE_RATE; }

    /// A tone gliding from f0 to f1 (exponentially) with an attack/decay envelope.
    void tone(double at, double dur, double f0, double f1, double gain, Wave wave, double attack = 0.005,
              double release = 0.05);
    /// Noise through a band-pass whose centre glides from c0 to c1 Hz; q sets the width.
    void noise(double at, double dur, double c0, double c1, double q, double gain, double attack = 0.005,
               double release = 0.05, unsigned seed = 1);
    /// A plucked string (Karplus-Strong) with a fixed-seed excitation.
    void pluck(double at, double freq, double dur, double gain, double damping = 0.996, unsigned seed = 7);
    /// A vocal sound: a pulse at f0→f1 with vibrato, shaped by two formants (vowel).
    void voice(double at, double dur, double f0, double f1, double formant1, double formant2, double gain,
               double breath = 0.15, unsigned seed = 3);
    /// A drum hit: a sine thump falling from f0 to f1, with a little noise on the attack.
    void drum(double at, double f0, double f1, double dur, double gain, unsigned seed = 5);
    /// Mixes `other` in at `at`, wrapping what runs past the end to the start (for seamless loops).
    void mixWrapped(const Sound& other, double at, double gain);
    /// Scales so the loudest sample is `peak` (below 1: the encoder's overshoot stays clear of clipping).
    void normalize(double peak = 0.7);
    /// Short fades at both ends so no click starts or ends the sound.
    void fadeEdges(double seconds = 0.004);

private:
    std::vector<float> s_;
};

/// Encodes as a 44.1 kHz mono constant-bit-rate MP3; false (and a message) on failure.
bool writeMp3(const std::string& path, const std::vector<float>& samples, int kbps = 96);

}  // namespace assetgen
