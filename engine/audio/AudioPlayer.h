#pragma once
#include <memory>
#include <string>

namespace ve {

/// The simple audio player: one background music track and sound effects. Files are found
/// through the file lookup. With no sound device every call still works and does nothing audible.
class AudioPlayer {
public:
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    static AudioPlayer& getInstance();

    /// The one music track: loaded, started (replacing the one playing), stopped, paused, resumed.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    /// 0 to 1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    /// Decodes an effect ahead of its first play.
    void preloadEffect(const std::string& file);
    /// Returns an id for stopEffect (0 when the effect could not play). The mixer cannot change
    /// pitch, so pitch is accepted and ignored; pan is -1 (left) to 1 (right); gain 0 to 1 is
    /// multiplied by the effects volume.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Stop one effect, or stop, pause and resume all of them.
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// 0 to 1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    void unloadEffect(const std::string& file);

    /// The last file played (tests check what would be heard).
    /// Stops the music and every effect and forgets volumes and what was played, as in a new process.
    void resetState();
    const std::string& getLastEffect() const { return lastEffect_; }
    const std::string& getCurrentMusic() const { return currentMusic_; }

private:
    AudioPlayer();
    ~AudioPlayer();
    std::string lastEffect_;
    std::string currentMusic_;
    /// The music last asked for, which may still be on its way.
    std::string wantedMusic_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve
