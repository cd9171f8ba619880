// "A_Thousand_Swords.mp3": a 32 s menu loop — a plucked pentatonic melody over a drone and drums.
// Every note's tail wraps round to the start, so the loop joins without a seam.
#include <cmath>

#include "Audio.h"

namespace assetgen {

namespace {

constexpr double BPM = 90;
constexpr double BEAT = 60.0 / BPM;
constexpr int BARS = 12;  // 12 bars of 4 beats at 90 BPM = 32 s

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

/// A minor pentatonic degrees → MIDI notes from A3.
int pentatonic(int degree) {
    static const int steps[] = {0, 3, 5, 7, 10};
    const int octave = degree >= 0 ? degree / 5 : (degree - 4) / 5;
    return 57 + 12 * octave + steps[((degree % 5) + 5) % 5];
}

// The melody: (beat, degree, beats), four phrases of three bars, the last one resolving home.
struct Note {
    double beat;
    int degree;
    double beats;
};
const Note MELODY[] = {
    {0, 5, 1},      {1, 7, 0.5},  {1.5, 8, 0.5}, {2, 9, 1.5},  {4, 8, 1},      {5, 7, 1},    {6, 5, 2},
    {8, 7, 1},      {9, 6, 1},    {10, 5, 1},    {11, 3, 1},   {12, 5, 1},     {13, 7, 0.5}, {13.5, 8, 0.5},
    {14, 10, 1.5},  {16, 9, 1},   {17, 8, 1},    {18, 7, 2},   {20, 8, 1},     {21, 7, 0.5}, {21.5, 6, 0.5},
    {22, 5, 2},     {24, 10, 1},  {25, 9, 1},    {26, 8, 0.5}, {26.5, 9, 0.5}, {27, 10, 1},  {28, 12, 2},
    {30, 10, 2},    {32, 9, 1},   {33, 8, 1},    {34, 7, 1},   {35, 8, 1},     {36, 5, 1},   {37, 7, 0.5},
    {37.5, 8, 0.5}, {38, 9, 1.5}, {40, 8, 1},    {41, 6, 1},   {42, 7, 2},     {44, 6, 1},   {45, 5, 1},
    {46, 5, 2},
};

}  // namespace

Sound menuMusic() {
    const double total = BARS * 4 * BEAT;
    Sound mix(total);
    // Drone: the tonic and fifth, breathing slowly with the bars.
    for (int bar = 0; bar < BARS; ++bar) {
        Sound pad(4 * BEAT + 1.0);
        pad.tone(0, 4 * BEAT + 1.0, midiHz(45), midiHz(45), 0.16, Wave::SINE, 0.6, 1.2);
        pad.tone(0, 4 * BEAT + 1.0, midiHz(52), midiHz(52), 0.10, Wave::TRIANGLE, 0.6, 1.2);
        mix.mixWrapped(pad, bar * 4 * BEAT, 1.0);
    }
    // Plucked melody, doubled an octave down on long notes.
    unsigned seed = 100;
    for (const Note& n : MELODY) {
        Sound note(n.beats * BEAT + 1.2);
        note.pluck(0, midiHz(pentatonic(n.degree)), n.beats * BEAT + 1.2, 0.5, 0.997, ++seed);
        if (n.beats >= 2) note.pluck(0, midiHz(pentatonic(n.degree) - 12), n.beats * BEAT + 1.2, 0.25, 0.997, ++seed);
        mix.mixWrapped(note, n.beat * BEAT, 1.0);
    }
    // Taiko-like drums: a low hit on one and three, a lighter one before each bar.
    for (int bar = 0; bar < BARS; ++bar) {
        const double t = bar * 4 * BEAT;
        Sound hit(1.0);
        hit.drum(0, 120, 55, 0.6, 0.5, 200 + bar);
        mix.mixWrapped(hit, t, 1.0);
        mix.mixWrapped(hit, t + 2 * BEAT, 0.6);
        Sound tap(0.3);
        tap.drum(0, 260, 180, 0.15, 0.25, 300 + bar);
        mix.mixWrapped(tap, t + 3.5 * BEAT, 1.0);
    }
    mix.normalize(0.6);
    return mix;
}

}  // namespace assetgen
