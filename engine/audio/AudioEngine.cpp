// Placeholder audio engine: silent until the SDL_mixer one lands.
#include "engine/audio/AudioEngine.h"

namespace ve {

int AudioEngine::play2d(const std::string&, bool, float, const AudioProfile*) { return INVALID_AUDIO_ID; }
void AudioEngine::stop(int) {}
void AudioEngine::stopAll() {}
void AudioEngine::pauseAll() {}
void AudioEngine::resumeAll() {}
bool AudioEngine::isPlaying(int) { return false; }
void AudioEngine::setVolume(int, float) {}
unsigned AudioEngine::getPlayingCount(const std::string&) { return 0; }
void AudioEngine::preload(const std::string&) {}
void AudioEngine::uncacheAll() {}
void AudioEngine::update(float) {}

}  // namespace ve
