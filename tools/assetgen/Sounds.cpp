// Every sound effect of the game, each a short recipe over the synthesiser.
#include <cmath>

#include "Audio.h"
#include "Manifest.h"

namespace assetgen {

Sound menuMusic();  // Music.cpp

namespace {

using Recipe = Sound (*)();

/// The three voices of the game's fighters: a pitch and a vowel each.
struct VoiceDef {
    double pitch, formant1, formant2;
    // Start value for the noise. The recipes add 0, 100, 200 or 300 to it, so with seeds 11 to 14
    // no two layers of the voice sounds share one.
    unsigned seed;
};
constexpr VoiceDef VOICE_A{150, 700, 1150, 11};
constexpr VoiceDef VOICE_B{112, 620, 1000, 12};
constexpr VoiceDef VOICE_C{185, 760, 1300, 13};

// A short cry whose pitch drops from 1.25 to 0.85 of the voice's own, for VOICE_A from 187.5 to
// 127.5, with a brief noise burst at the start for the blow.
Sound wound(const VoiceDef& v) {
    Sound s(0.45);
    s.voice(0, 0.38, v.pitch * 1.25, v.pitch * 0.85, v.formant1 * 0.9, v.formant2, 1.0, 0.25, v.seed);
    s.noise(0, 0.08, 1500, 900, 1.5, 0.5, 0.002, 0.05, v.seed);
    // Normalizing sets the peak of the finished mix, so it has to follow the last layer. The fade
    // comes after it and can only lower the ends.
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

// Longer than a wound and with a deeper fall: VOICE_B slides from 151.2 down to 61.6 over one
// second, inside a buffer of 1.1 s.
Sound death(const VoiceDef& v) {
    Sound s(1.1);
    s.voice(0, 1.0, v.pitch * 1.35, v.pitch * 0.55, v.formant1, v.formant2 * 1.05, 1.0, 0.3, v.seed + 100);
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

// Here the pitch rises instead, for VOICE_C from 203.5 to about 268. The opening noise lasts until
// 0.06 s and overlaps the voice, which enters at 0.04 s, so there is no gap between them.
Sound shout(const VoiceDef& v) {
    Sound s(0.4);
    s.noise(0, 0.06, 3000, 2000, 2, 0.6, 0.002, 0.04, v.seed + 200);
    s.voice(0.04, 0.32, v.pitch * 1.1, v.pitch * 1.45, v.formant1 * 1.1, v.formant2 * 1.1, 1.0, 0.2, v.seed + 300);
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

Sound buttonClick() {
    Sound s(0.12);
    s.tone(0, 0.09, 1100, 620, 0.8, Wave::SINE, 0.001, 0.06);
    s.noise(0, 0.015, 4000, 3000, 1.2, 0.4, 0.001, 0.01);
    s.normalize(0.55);
    s.fadeEdges(0.002);
    return s;
}

// Two notes a fifth apart (990 / 660 = 1.5), the second starting exactly where the first ends.
Sound buttonBlip() {
    Sound s(0.22);
    s.tone(0, 0.08, 660, 660, 0.6, Wave::TRIANGLE, 0.002, 0.03);
    s.tone(0.08, 0.12, 990, 990, 0.6, Wave::TRIANGLE, 0.002, 0.08);
    s.normalize(0.5);
    s.fadeEdges(0.002);
    return s;
}

Sound katana() {
    Sound s(0.45);
    s.noise(0, 0.3, 6000, 900, 2.5, 1.0, 0.03, 0.18, 21);
    // Three faint metallic tones over the swish. Each sinks by one percent and ends at 0.42 s,
    // before the 0.45 s buffer does.
    for (double f : {2450.0, 3720.0, 5130.0}) s.tone(0.12, 0.3, f, f * 0.99, 0.06, Wave::SINE, 0.002, 0.28);
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

Sound jump() {
    Sound s(0.3);
    s.noise(0, 0.25, 500, 2600, 1.8, 0.8, 0.02, 0.15, 31);
    s.tone(0, 0.18, 300, 620, 0.25, Wave::SINE, 0.01, 0.1);
    s.normalize(0.5);
    s.fadeEdges();
    return s;
}

Sound gong() {
    Sound s(3.2);
    const double base = 98;
    // Pairs of frequency ratio and gain. The upper ratios are not whole multiples of the base,
    // which gives the sound of struck metal rather than a clear note.
    const double partials[][2] = {{1.0, 1.0}, {2.32, 0.6}, {2.76, 0.45}, {3.9, 0.3}, {5.4, 0.2}, {6.8, 0.12}};
    // The last argument shortens with the ratio: 3 s for the base but about 0.44 s for the partial
    // at 6.8, so the bright part dies away first and the low hum remains.
    for (const auto& [ratio, gain] : partials)
        s.tone(0, 3.2, base * ratio, base * ratio * 0.995, gain, Wave::SINE, 0.015, 3.0 / ratio);
    s.noise(0, 0.05, 800, 400, 1.5, 0.4, 0.001, 0.04, 41);
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

Sound coin() {
    Sound s(0.4);
    s.tone(0, 0.08, 988, 988, 0.5, Wave::SQUARE, 0.002, 0.02);
    s.tone(0.07, 0.3, 1319, 1319, 0.5, Wave::SQUARE, 0.002, 0.25);
    s.normalize(0.32);  // square waves are dense: a lower peak matches the other effects' loudness
    s.fadeEdges(0.002);
    return s;
}

Sound explosion() {
    Sound s(1.4);
    s.noise(0, 1.3, 1800, 120, 0.8, 1.0, 0.003, 1.1, 51);
    s.drum(0, 90, 32, 1.0, 1.2, 52);
    s.normalize(0.7);
    s.fadeEdges();
    return s;
}

/// A brass-like fanfare: saw notes softened by an octave of sine under them.
void brass(Sound& s, double at, double dur, double f, double gain) {
    // Adds its three layers to what is already in s, so notes may overlap; the caller normalizes
    // once all of them are in.
    s.tone(at, dur, f, f, gain * 0.5, Wave::SAW, 0.03, dur * 0.4);
    s.tone(at, dur, f, f, gain, Wave::SINE, 0.02, dur * 0.5);
    s.tone(at, dur, f * 0.5, f * 0.5, gain * 0.4, Wave::SINE, 0.02, dur * 0.5);
}

Sound victory() {
    Sound s(1.9);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    // Notes start 0.14 s apart and last 0.16 s, so each runs slightly into the next. The closing
    // pair enters at 3 * 0.14 = 0.42 s and ends at 1.72 s, inside the buffer.
    for (int i = 0; i < 3; ++i) brass(s, i * 0.14, 0.16, notes[i], 0.6);
    brass(s, 0.42, 1.3, notes[3], 0.7);
    brass(s, 0.42, 1.3, notes[2], 0.4);
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

Sound defeat() {
    Sound s(2.0);
    const double notes[] = {392.0, 369.99, 349.23, 293.66};
    // The same scheme as the victory tune but falling and slower; the last note starts at 3 * 0.32
    // = 0.96 s and ends at 1.96 s of 2.0.
    for (int i = 0; i < 3; ++i) brass(s, i * 0.32, 0.34, notes[i], 0.6);
    brass(s, 0.96, 1.0, notes[3], 0.7);
    s.normalize(0.6);
    s.fadeEdges();
    return s;
}

Sound wingFlap() {
    // Exactly eight flaps in one second, each finished inside its slot, so the loop is seamless.
    Sound s(1.0);
    // The last flap starts at 0.875 s and ends at 0.975 s. A seed of its own keeps each flap from
    // being an exact copy.
    for (int i = 0; i < 8; ++i) s.noise(i * 0.125, 0.1, 350, 900, 1.2, 0.9, 0.015, 0.07, 60 + i);
    s.normalize(0.45);
    return s;
}

Sound musicLoop() { return menuMusic(); }

struct SoundFile {
    const char* folder;
    const char* name;
    Recipe recipe;
};

// A Recipe is a plain function pointer without arguments, so these small functions bind the voice
// that each table entry needs.
Sound woundA() { return wound(VOICE_A); }
Sound woundB() { return wound(VOICE_B); }
Sound woundC() { return wound(VOICE_C); }
Sound woundPlayer() { return wound({165, 680, 1200, 14}); }
Sound deathA() { return death(VOICE_A); }
Sound deathB() { return death(VOICE_B); }
Sound deathC() { return death(VOICE_C); }
Sound shoutA() { return shout(VOICE_A); }
Sound shoutB() { return shout(VOICE_B); }
Sound shoutC() { return shout(VOICE_C); }

const SoundFile SOUNDS[] = {
    {"sound/button_sound", "Button_2.mp3", buttonClick},
    {"sound/button_sound", "Button07.mp3", buttonBlip},
    {"sound/weapon_sound", "KatanaSwoosh01.mp3", katana},
    {"sound/weapon_sound", "bomb_explosion.mp3", explosion},
    {"sound/voice_sound", "MaleA_Wound05.mp3", woundA},
    {"sound/voice_sound", "MaleB_Wound06.mp3", woundB},
    {"sound/voice_sound", "MaleC_Wound01.mp3", woundC},
    {"sound/voice_sound", "MaleC_Wound03_Player.mp3", woundPlayer},
    {"sound/voice_sound", "MaleA_Death02.mp3", deathA},
    {"sound/voice_sound", "MaleB_Death06.mp3", deathB},
    {"sound/voice_sound", "MaleC_Death01.mp3", deathC},
    {"sound/voice_sound", "black_attack.mp3", shoutA},
    {"sound/voice_sound", "orange_attack.mp3", shoutB},
    {"sound/voice_sound", "red_attack.mp3", shoutC},
    {"sound/action_sound", "MovementJump.mp3", jump},
    {"sound/action_sound", "coin_sound.mp3", coin},
    {"sound/action_sound", "bird_fly.mp3", wingFlap},
    {"sound/event_sound", "Gong03.mp3", gong},
    {"sound/event_sound", "event3.mp3", defeat},
    {"sound/event_sound", "event7.mp3", victory},
    {"sound", "A_Thousand_Swords.mp3", musicLoop},
};

}  // namespace

void addSoundFiles(Manifest& out) {
    for (const SoundFile& f : SOUNDS) {
        const Recipe recipe = f.recipe;
        // The music is recognised by its file name, so renaming it in SOUNDS without changing this
        // drops it to the lower rate of the effects.
        const bool music = std::string(f.name) == "A_Thousand_Swords.mp3";
        // The recipe and flag are captured by value because the callback outlives this loop; the
        // sound is synthesised when the callback runs.
        out.push_back({f.folder, f.name, nullptr, [recipe, music](const std::string& path) {
                           Sound s = recipe();
                           return writeMp3(path, s.samples(), music ? 128 : 96);
                       }});
    }
}

}  // namespace assetgen
