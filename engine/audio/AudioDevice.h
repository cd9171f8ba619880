#pragma once
// The mixer shared by the audio player and the audio engine: opened on first use, sounds cached by
// full path, every play a "voice" with its own id. Engine internals; the game uses AudioPlayer and
// AudioEngine. With no usable device every call still works and nothing is heard.
#include <memory>
#include <string>

namespace ve::audio {

/// Who started a voice: volumes, pausing and stopping apply per owner.
enum class VoiceOwner { PLAYER, ENGINE };

/// How to play one sound.
struct VoiceDef {
    bool loop = false;
    float gain = 1;  ///< 0 to 1, times the owner's volume
    float pan = 0;   ///< -1 left to 1 right
};

/// The one mixer: its cache of decoded sounds and the voices playing them.
class AudioDevice {
public:
    static AudioDevice& getInstance();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the device and decoders if not done yet; false when no sound can be heard.
    bool open();
    bool isOpen() const;
    /// Decodes and caches a sound (no effect when silent or the file is missing).
    void preload(const std::string& fullPath);
    void unload(const std::string& fullPath);
    void unloadAll();

    /// Starts a voice; 0 when the file cannot be played. Silent: a non-looping voice ends at the
    /// next update.
    int play(const std::string& fullPath, VoiceOwner owner, const VoiceDef& def);
    bool isActive(int voice) const;
    void stop(int voice);
    void setGain(int voice, float gain);
    void pause(int voice);
    void resume(int voice);
    void stopAll(VoiceOwner owner);
    void pauseAll(VoiceOwner owner);
    void resumeAll(VoiceOwner owner);
    void setOwnerVolume(VoiceOwner owner, float volume);

    /// The one music stream. Tracks are decoded once and cached by full path; playMusic is false
    /// when the track cannot be decoded or no device is open.
    void preloadMusic(const std::string& fullPath);
    bool playMusic(const std::string& fullPath, bool loop, float volume);
    void haltMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);

    /// Ends voices that finished (the mixer's finished flags, or their length passed in frame
    /// time, so a headless run that steps frames faster than real time still sees them end).
    void update(float dt);
    /// Stops everything, frees every sound and closes the device.
    void close();

private:
    AudioDevice();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ve::audio
