// The simple audio player: one music track through the mixer's music stream, effects as voices of
// the shared mixer. Without a device the music state is still kept, so the game sees no difference.
#include "engine/audio/AudioPlayer.h"
#include "engine/base/ResetRegistry.h"

#include <algorithm>

#include "engine/files/FileDelivery.h"
#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioDevice.h"

namespace ve {

namespace {
using audio::AudioDevice;
using audio::VoiceOwner;
AudioDevice& device() { return AudioDevice::getInstance(); }
std::string fullPath(const std::string& file) { return FileUtils::getInstance().fullPathForFilename(file); }
}  // namespace

// What the player believes about its music, kept apart from the mixer so that the getters answer
// the same without a device.
struct AudioPlayer::Impl {
    float musicVolume = 1, effectsVolume = 1;
    bool musicOn = false, musicPaused = false;
    bool musicAudible = false;  // the mixer really plays the track
};

AudioPlayer& AudioPlayer::getInstance() {
    static AudioPlayer player;
    static const ResetRegistration reset(
        "engine: audio player", RESET_SERVICES, [] { player.resetState(); },
        [] { return player.getCurrentMusic() + "|" + player.getLastEffect(); });
    return player;
}

AudioPlayer::AudioPlayer() : impl_(std::make_unique<Impl>()) {}
AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::resetState() {
    // Also empties wantedMusic_, so a delivery callback still pending finds no match and starts
    // nothing after the reset.
    stopBackgroundMusic();
    stopAllEffects();
    lastEffect_.clear();
    *impl_ = Impl();
}

void AudioPlayer::preloadBackgroundMusic(const std::string& file) { device().preloadMusic(fullPath(file)); }

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    FileDelivery& delivery = FileDelivery::getInstance();
    if (delivery.isComing(file)) {
        // Played once it is here, unless other music was asked for meanwhile; asked once.
        const bool asked = !wantedMusic_.empty() && wantedMusic_ == file;
        // The comparison above needs the previous request, so this assignment has to follow it.
        wantedMusic_ = file;
        if (!asked) {
            // The file name is captured by value because the caller's string may be gone when the
            // callback runs. The callback re-enters this method, which goes on to the mixer once
            // the file is no longer on its way.
            delivery.whenPresent({file}, [this, file, loop] {
                if (wantedMusic_ == file) playBackgroundMusic(file, loop);
            });
        }
        // Until the file arrives, the current track and currentMusic_ stay as they are.
        return;
    }
    // Also cancels an older request still on its way: if b is played while a is coming, a's
    // callback sees b here and does nothing.
    wantedMusic_ = file;
    const std::string path = fullPath(file);
    // A missing file leaves the earlier track playing, with currentMusic_ and the flags untouched.
    if (path.empty()) {
        engineLog("audio: no music file %s", file.c_str());
        return;
    }
    currentMusic_ = file;
    // Set whatever the mixer answers; a track it cannot play only leaves musicAudible false.
    impl_->musicOn = true;
    impl_->musicPaused = false;
    impl_->musicAudible = device().playMusic(path, loop, impl_->musicVolume);
}

void AudioPlayer::stopBackgroundMusic() {
    // Stopping cancels a track still being delivered as well as the one playing.
    wantedMusic_.clear();
    device().haltMusic();
    currentMusic_.clear();
    impl_->musicOn = impl_->musicPaused = impl_->musicAudible = false;
}

void AudioPlayer::pauseBackgroundMusic() {
    if (!impl_->musicOn) return;
    device().pauseMusic();
    impl_->musicPaused = true;
}

void AudioPlayer::resumeBackgroundMusic() {
    if (!impl_->musicOn) return;
    device().resumeMusic();
    impl_->musicPaused = false;
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    if (!impl_->musicOn || impl_->musicPaused) return false;
    // A track played once ends by itself; a silent one (no device or decoder) follows the calls.
    return !impl_->musicAudible || device().isMusicPlaying();
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    // Kept here as well as sent to the mixer, because the next playMusic call passes it on. A
    // request of 1.5 is stored as 1.
    impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    device().setMusicVolume(impl_->musicVolume);
}

float AudioPlayer::getBackgroundMusicVolume() const { return impl_->musicVolume; }

void AudioPlayer::preloadEffect(const std::string& file) { device().preload(fullPath(file)); }

unsigned AudioPlayer::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    // Recorded before the play, so getLastEffect also names an effect that failed to start.
    lastEffect_ = file;
    // Only the effect's own gain is passed; the mixer multiplies in the owner volume given by
    // setEffectsVolume. A gain of 0.5 at effects volume 0.5 is heard at 0.25.
    const int voice = device().play(fullPath(file), VoiceOwner::PLAYER, {loop, std::clamp(gain, 0.0f, 1.0f), pan});
    return voice > 0 ? static_cast<unsigned>(voice) : 0;
}

void AudioPlayer::stopEffect(unsigned id) {
    // 0 is what playEffect returns on failure, so callers can hand its result back unchecked.
    if (id != 0) device().stop(static_cast<int>(id));
}
// Reaches only voices started with the PLAYER owner; those of AudioEngine play on.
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
