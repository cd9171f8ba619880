// The simple audio player: one music track through the mixer's music stream, effects as voices of
// the shared mixer. Without a device the music state is still kept, so the game sees no difference.
#include "engine/audio/AudioPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"

namespace ve {

namespace {
using audio::AudioDevice;
using audio::VoiceOwner;
AudioDevice& device() { return AudioDevice::getInstance(); }
std::string fullPath(const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); }
}  // namespace

struct AudioPlayer::Impl {
    std::unordered_map<std::string, Mix_Music*> music;  // by full path
    float musicVolume = 1, effectsVolume = 1;
    bool musicOn = false, musicPaused = false;

    Mix_Music* loadMusic(const std::string& path) {
        if (path.empty() || !device().open()) return nullptr;
        auto found = music.find(path);
        if (found != music.end()) return found->second;
        Mix_Music* track = Mix_LoadMUS(path.c_str());
        if (!track) engineLog("audio: cannot decode music %s (%s)", path.c_str(), Mix_GetError());
        music.emplace(path, track);  // a failed decode is remembered, not retried every play
        return track;
    }
};

AudioPlayer& AudioPlayer::getInstance() {
    static AudioPlayer player;
    return player;
}

AudioPlayer::AudioPlayer() : impl_(std::make_unique<Impl>()) {}
// The mixer outlives this singleton (it is never torn down at exit), so the tracks are left to
// the process end rather than freed after SDL may have quit.
AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::preloadBackgroundMusic(const std::string& file) { impl_->loadMusic(fullPath(file)); }

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = fullPath(file);
    if (path.empty()) {
        engineLog("audio: no music file %s", file.c_str());
        return;
    }
    currentMusic_ = file;
    impl_->musicOn = true;
    impl_->musicPaused = false;
    if (Mix_Music* track = impl_->loadMusic(path)) {
        Mix_VolumeMusic(static_cast<int>(impl_->musicVolume * MIX_MAX_VOLUME));
        if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) engineLog("audio: cannot play music (%s)", Mix_GetError());
    }
}

void AudioPlayer::stopBackgroundMusic() {
    if (device().isOpen()) Mix_HaltMusic();
    currentMusic_.clear();
    impl_->musicOn = false;
    impl_->musicPaused = false;
}

void AudioPlayer::pauseBackgroundMusic() {
    if (!impl_->musicOn) return;
    if (device().isOpen()) Mix_PauseMusic();
    impl_->musicPaused = true;
}

void AudioPlayer::resumeBackgroundMusic() {
    if (!impl_->musicOn) return;
    if (device().isOpen()) Mix_ResumeMusic();
    impl_->musicPaused = false;
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    if (!impl_->musicOn || impl_->musicPaused) return false;
    // A track that played once has ended by itself; with no decodable track the state decides.
    auto found = impl_->music.find(fullPath(currentMusic_));
    if (device().isOpen() && found != impl_->music.end() && found->second) return Mix_PlayingMusic() != 0;
    return true;
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (device().isOpen()) Mix_VolumeMusic(static_cast<int>(impl_->musicVolume * MIX_MAX_VOLUME));
}

float AudioPlayer::getBackgroundMusicVolume() const { return impl_->musicVolume; }

void AudioPlayer::preloadEffect(const std::string& file) { device().preload(fullPath(file)); }

unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    lastEffect_ = file;
    const int voice = device().play(fullPath(file), VoiceOwner::PLAYER, {loop, std::clamp(gain, 0.0f, 1.0f), pan});
    return voice > 0 ? static_cast<unsigned>(voice) : 0;
}

void AudioPlayer::stopEffect(unsigned id) {
    if (id != 0) device().stop(static_cast<int>(id));
}
void AudioPlayer::stopAllEffects() { device().stopAll(VoiceOwner::PLAYER); }
void AudioPlayer::pauseAllEffects() { device().pauseAll(VoiceOwner::PLAYER); }
void AudioPlayer::resumeAllEffects() { device().resumeAll(VoiceOwner::PLAYER); }

void AudioPlayer::setEffectsVolume(float volume) {
    impl_->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    device().setOwnerVolume(VoiceOwner::PLAYER, impl_->effectsVolume);
}

float AudioPlayer::getEffectsVolume() const { return impl_->effectsVolume; }

void AudioPlayer::unloadEffect(const std::string& file) { device().unload(fullPath(file)); }

}  // namespace ve
