// Placeholder audio player: remembers what would play, plays nothing.
#include "engine/audio/AudioPlayer.h"

namespace ve {

namespace { float musicVolume = 1, effectsVolume = 1; }
AudioPlayer& AudioPlayer::getInstance() { static AudioPlayer player; return player; }
AudioPlayer::AudioPlayer() = default;
AudioPlayer::~AudioPlayer() = default;
void AudioPlayer::preloadBackgroundMusic(const std::string&) {}
void AudioPlayer::playBackgroundMusic(const std::string& file, bool) { currentMusic_ = file; }
void AudioPlayer::stopBackgroundMusic() { currentMusic_.clear(); }
void AudioPlayer::pauseBackgroundMusic() {}
void AudioPlayer::resumeBackgroundMusic() {}
bool AudioPlayer::isBackgroundMusicPlaying() const { return !currentMusic_.empty(); }
void AudioPlayer::setBackgroundMusicVolume(float v) { musicVolume = v; }
float AudioPlayer::getBackgroundMusicVolume() const { return musicVolume; }
void AudioPlayer::preloadEffect(const std::string&) {}
unsigned AudioPlayer::playEffect(const std::string& file, bool, float, float, float) { lastEffect_ = file; return 0; }
void AudioPlayer::stopEffect(unsigned) {}
void AudioPlayer::stopAllEffects() {}
void AudioPlayer::pauseAllEffects() {}
void AudioPlayer::resumeAllEffects() {}
void AudioPlayer::setEffectsVolume(float v) { effectsVolume = v; }
float AudioPlayer::getEffectsVolume() const { return effectsVolume; }
void AudioPlayer::unloadEffect(const std::string&) {}

}  // namespace ve
