// The audio engine: voices of the shared mixer, limited by play profiles. Time for the profiles'
// minimum delay is frame time (the sum of update's dt), so headless runs behave as real ones.
#include "engine/audio/AudioEngine.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/audio/AudioDevice.h"

namespace ve {

namespace {

using audio::AudioDevice;
using audio::VoiceOwner;

// Voice ids started under one profile name, plus the clock value of the latest start. Minus
// infinity makes the first clock - lastStart infinite, so a new profile passes whatever minDelay
// is asked.
struct ProfileState {
    std::vector<int> voices;
    double lastStart = -std::numeric_limits<double>::infinity();
};

// Profiles are keyed by name alone, so two AudioProfile objects with the same name share one set
// of slots and one delay.
struct EngineState {
    std::unordered_map<std::string, ProfileState> profiles;
    double clock = 0;

    /// Forgets voices that ended.
    void prune(ProfileState& state) {
        auto& device = AudioDevice::getInstance();
        std::erase_if(state.voices, [&](int v) { return !device.isActive(v); });
    }
};

EngineState& state() {
    static EngineState s;
    static const ResetRegistration reset(
        "engine: audio engine", RESET_SERVICES, [] { AudioEngine::end(); },
        [] { return std::to_string(s.profiles.size()); });
    return s;
}

AudioDevice& device() { return AudioDevice::getInstance(); }

}  // namespace

int AudioEngine::play2d(const std::string& file, bool loop, float volume, const AudioProfile* profile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) return INVALID_AUDIO_ID;
    ProfileState* limits = nullptr;
    if (profile) {
        // Creates the entry on the first play under this name. The pointer stays valid below
        // because unordered_map does not move its elements.
        limits = &state().profiles[profile->name];
        // Must come before the count, or voices that have ended would still hold slots.
        state().prune(*limits);
        if (profile->maxInstances > 0 && limits->voices.size() >= profile->maxInstances) return INVALID_AUDIO_ID;
        // With minDelay 0.5 and a last start at clock 2.0, a play at 2.25 is refused and one at
        // 2.5 is let through.
        if (profile->minDelay > 0 && state().clock - limits->lastStart < profile->minDelay) return INVALID_AUDIO_ID;
    }
    const int voice = device().play(path, VoiceOwner::ENGINE, {loop, std::clamp(volume, 0.0f, 1.0f), 0});
    // The mixer reports failure as 0, while callers here test for -1. Returning before the
    // bookkeeping means a failed play takes no slot and does not restart the delay.
    if (voice == 0) return INVALID_AUDIO_ID;
    if (limits) {
        limits->voices.push_back(voice);
        limits->lastStart = state().clock;
    }
    return voice;
}

void AudioEngine::stop(int audioId) { device().stop(audioId); }
void AudioEngine::stopAll() { device().stopAll(VoiceOwner::ENGINE); }
void AudioEngine::pauseAll() { device().pauseAll(VoiceOwner::ENGINE); }
void AudioEngine::resumeAll() { device().resumeAll(VoiceOwner::ENGINE); }
bool AudioEngine::isPlaying(int audioId) { return audioId > 0 && device().isActive(audioId); }
void AudioEngine::setVolume(int audioId, float volume) { device().setGain(audioId, std::clamp(volume, 0.0f, 1.0f)); }

unsigned AudioEngine::getPlayingCount(const std::string& profileName) {
    // Uses find rather than operator[], so asking about an unknown name does not create a profile.
    auto found = state().profiles.find(profileName);
    if (found == state().profiles.end()) return 0;
    state().prune(found->second);
    return static_cast<unsigned>(found->second.voices.size());
}

void AudioEngine::preload(const std::string& file) {
    device().preload(FileUtils::getInstance().fullPathForFilename(file));
}

void AudioEngine::uncacheAll() { device().unloadAll(); }

void AudioEngine::update(float dt) {
    // Plays between two updates read the same clock, so a second one under a profile with a
    // positive minDelay is refused.
    state().clock += dt;
    device().update(dt);
}

void AudioEngine::end() {
    device().close();
    // The clock and every lastStart go together: an old start of 90 against a clock back at 0
    // would give -90 and refuse plays that have a delay.
    state() = EngineState();
}

}  // namespace ve
