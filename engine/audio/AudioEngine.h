#pragma once
#include <string>

namespace ve {

/// A named limit on how a sound may play: at most maxInstances at once, and at least
/// minDelay seconds between two starts.
struct AudioProfile {
    std::string name;
    unsigned maxInstances = 0;  ///< 0: no limit
    double minDelay = 0;
};

/// The audio engine: plays sounds by id, optionally through a profile that refuses a play when
/// the profile is at its maximum or its minimum delay has not passed. Profiles are told apart by
/// name. Finished instances free their slot at the next update().
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    /// Returns the instance id, or INVALID_AUDIO_ID when refused or the file is missing.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    /// Stop, pause and resume one instance or all; unknown ids are ignored.
    static void stop(int audioId);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static bool isPlaying(int audioId);
    static void setVolume(int audioId, float volume);
    /// Instances playing through the profile of this name.
    static unsigned getPlayingCount(const std::string& profileName);
    static void preload(const std::string& file);
    static void uncacheAll();
    /// Frees slots of finished instances (the director calls this each frame; headless sounds
    /// "finish" after their length).
    static void update(float dt);
    /// Stops every sound, frees them, closes the device and forgets the profiles (the next play
    /// opens the device again). Tests call this between cases.
    static void end();
};

}  // namespace ve
