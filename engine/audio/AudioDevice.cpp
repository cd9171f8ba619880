#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/audio/Limiter.h"

namespace ve::audio {

namespace {

constexpr int CHANNELS = 32;
// Set on the audio thread when a channel ends; read and cleared on the main thread only.
std::atomic<bool> channelFinished[CHANNELS];

void SDLCALL onChannelFinished(int channel) {
    if (channel >= 0 && channel < CHANNELS) channelFinished[channel].store(true);
}

int toMixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// The mix. Effects play a little under full scale, so that two or three at once rarely reach the
// limiter. The game keeps its music at an eighth of full volume beneath the effects, a level
// meant for tracks mastered far louder than the effects; the music bus brings a track mastered
// like the effects up to sit beside them (within a few dB) instead of 18 dB below.
constexpr float EFFECTS_BUS_GAIN = 0.7f;
constexpr float MUSIC_BUS_GAIN = 8.0f;
// The limiter on the summed output: never past -1 dBFS, back to full gain over a tenth of a second.
constexpr float LIMIT_CEILING = 0.891f;
constexpr float LIMIT_RELEASE_SECONDS = 0.1f;
constexpr int MIX_RATE = 44100;

int effectMixVolume(float volume) { return toMixVolume(volume * EFFECTS_BUS_GAIN); }
int musicMixVolume(float volume) { return toMixVolume(volume * MUSIC_BUS_GAIN); }

/// Runs on the audio thread after every channel and the music have been summed. The mix is in
/// floats, so sums past full scale are still whole when they reach the limiter.
void SDLCALL limitMix(void* limiter, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    const int channels = 2;
    static_cast<Limiter*>(limiter)->process(samples, bytes / static_cast<int>(sizeof(float)) / channels, channels);
}

// alsa-lib prints its own errors to stderr when there is no sound card (eight lines on every
// start); the game says once in its log that it runs silent instead.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaErrors() {
#ifdef __EMSCRIPTEN__
    // A browser page has neither ALSA nor libraries to load.
    return;
#endif
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // The same library SDL loads; kept loaded so the handler stays in place.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(quietAlsaError);
}

struct Sound {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
};

struct Voice {
    VoiceOwner owner = VoiceOwner::PLAYER;
    std::string path;
    int channel = -1;  // -1: silent
    double seconds = 0;
    double elapsed = 0;
    bool loop = false;
    bool paused = false;
    float gain = 1;
};

}  // namespace

struct AudioDevice::Impl {
    enum class State { CLOSED, OPEN, FAILED } state = State::CLOSED;
    std::unordered_map<std::string, Sound> sounds;
    std::unordered_map<std::string, Mix_Music*> music;  // a failed decode is kept as null
    std::map<int, Voice> voices;                        // by id, oldest first
    int channelVoice[CHANNELS] = {};
    int nextVoice = 1;
    float ownerVolume[2] = {1, 1};
    int frequency = 0, outputChannels = 0, bytesPerSample = 0;
    Limiter limiter{LIMIT_CEILING, LIMIT_RELEASE_SECONDS, MIX_RATE};

    float volumeOf(const Voice& v) const { return ownerVolume[static_cast<int>(v.owner)] * v.gain; }
    const Sound* load(const std::string& path);
    void endVoice(std::map<int, Voice>::iterator it, bool halt);
    template <class F>
    void forOwner(VoiceOwner owner, F&& f) {
        for (auto it = voices.begin(); it != voices.end();) {
            auto next = std::next(it);
            if (it->second.owner == owner) f(it);
            it = next;
        }
    }
};

AudioDevice& AudioDevice::getInstance() {
    // Never destroyed: the mixer must not be torn down after SDL by a static destructor.
    static AudioDevice* device = new AudioDevice();
    return *device;
}

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}
AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
    if (impl_->state != Impl::State::CLOSED) return impl_->state == Impl::State::OPEN;
    impl_->state = Impl::State::FAILED;
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engineLog("audio: no audio subsystem (%s); sounds stay silent", SDL_GetError());
        return false;
    }
    const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if ((decoders & (MIX_INIT_MP3 | MIX_INIT_OGG)) != (MIX_INIT_MP3 | MIX_INIT_OGG))
        engineLog("audio: some decoders are missing (%s)", Mix_GetError());
    if (Mix_OpenAudio(MIX_RATE, AUDIO_F32SYS, 2, 1024) != 0) {
        engineLog("audio: no sound device (%s); sounds stay silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    for (auto& flag : channelFinished) flag.store(false);
    Mix_ChannelFinished(onChannelFinished);
    Uint16 format = 0;
    Mix_QuerySpec(&impl_->frequency, &format, &impl_->outputChannels);
    impl_->bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (format == AUDIO_F32SYS && impl_->outputChannels == 2) {
        impl_->limiter = Limiter(LIMIT_CEILING, LIMIT_RELEASE_SECONDS, impl_->frequency);
        Mix_SetPostMix(limitMix, &impl_->limiter);
    } else {
        engineLog("audio: the mix is not in stereo floats; played without its limiter");
    }
    impl_->state = Impl::State::OPEN;
    return true;
}

bool AudioDevice::isOpen() const { return impl_->state == Impl::State::OPEN; }

const Sound* AudioDevice::Impl::load(const std::string& path) {
    auto found = sounds.find(path);
    if (found != sounds.end()) return &found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        engineLog("audio: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    const double bytesPerSecond = double(frequency) * outputChannels * bytesPerSample;
    Sound sound{chunk, bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0};
    return &sounds.emplace(path, sound).first->second;
}

void AudioDevice::preload(const std::string& fullPath) {
    if (!fullPath.empty() && open()) impl_->load(fullPath);
}

void AudioDevice::unload(const std::string& fullPath) {
    auto found = impl_->sounds.find(fullPath);
    if (found == impl_->sounds.end()) return;
    for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
        auto next = std::next(it);
        if (it->second.path == fullPath) impl_->endVoice(it, true);
        it = next;
    }
    Mix_FreeChunk(found->second.chunk);
    impl_->sounds.erase(found);
}

void AudioDevice::unloadAll() {
    while (!impl_->sounds.empty()) unload(impl_->sounds.begin()->first);
}

void AudioDevice::Impl::endVoice(std::map<int, Voice>::iterator it, bool halt) {
    const int channel = it->second.channel;
    if (channel >= 0 && channelVoice[channel] == it->first) {
        channelVoice[channel] = 0;
        if (halt) Mix_HaltChannel(channel);
    }
    voices.erase(it);
}

int AudioDevice::play(const std::string& fullPath, VoiceOwner owner, const VoiceDef& def) {
    if (fullPath.empty()) return 0;
    Voice voice;
    voice.owner = owner;
    voice.path = fullPath;
    voice.loop = def.loop;
    voice.gain = def.gain;
    if (open()) {
        const Sound* sound = impl_->load(fullPath);
        if (!sound) return 0;
        const int channel = Mix_PlayChannel(-1, sound->chunk, def.loop ? -1 : 0);
        if (channel < 0 || channel >= CHANNELS) {
            engineLog("audio: no free channel for %s", fullPath.c_str());
            return 0;
        }
        // The mixer only hands out a channel that has ended: its old voice is over.
        if (int old = impl_->channelVoice[channel]) impl_->voices.erase(old);
        channelFinished[channel].store(false);
        const float pan = std::clamp(def.pan, -1.0f, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>(255 * std::min(1.0f, 1 - pan)),
                       static_cast<Uint8>(255 * std::min(1.0f, 1 + pan)));
        voice.channel = channel;
        voice.seconds = sound->seconds;
    }
    const int id = impl_->nextVoice++;
    if (voice.channel >= 0) {
        impl_->channelVoice[voice.channel] = id;
        Mix_Volume(voice.channel, effectMixVolume(impl_->volumeOf(voice)));
    }
    impl_->voices.emplace(id, std::move(voice));
    return id;
}

bool AudioDevice::isActive(int voice) const { return impl_->voices.count(voice) != 0; }

void AudioDevice::stop(int voice) {
    auto it = impl_->voices.find(voice);
    if (it != impl_->voices.end()) impl_->endVoice(it, true);
}

void AudioDevice::setGain(int voice, float gain) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end()) return;
    it->second.gain = gain;
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, effectMixVolume(impl_->volumeOf(it->second)));
}

void AudioDevice::pause(int voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || it->second.paused) return;
    it->second.paused = true;
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void AudioDevice::resume(int voice) {
    auto it = impl_->voices.find(voice);
    if (it == impl_->voices.end() || !it->second.paused) return;
    it->second.paused = false;
    if (it->second.channel >= 0) Mix_Resume(it->second.channel);
}

void AudioDevice::stopAll(VoiceOwner owner) {
    impl_->forOwner(owner, [this](auto it) { impl_->endVoice(it, true); });
}
void AudioDevice::pauseAll(VoiceOwner owner) {
    impl_->forOwner(owner, [this](auto it) { pause(it->first); });
}
void AudioDevice::resumeAll(VoiceOwner owner) {
    impl_->forOwner(owner, [this](auto it) { resume(it->first); });
}

void AudioDevice::setOwnerVolume(VoiceOwner owner, float volume) {
    impl_->ownerVolume[static_cast<int>(owner)] = std::clamp(volume, 0.0f, 1.0f);
    impl_->forOwner(owner, [this](auto it) { setGain(it->first, it->second.gain); });
}

void AudioDevice::preloadMusic(const std::string& fullPath) {
    if (fullPath.empty() || !open() || impl_->music.count(fullPath)) return;
    Mix_Music* track = Mix_LoadMUS(fullPath.c_str());
    if (!track) engineLog("audio: cannot decode music %s (%s)", fullPath.c_str(), Mix_GetError());
    impl_->music.emplace(fullPath, track);
}

bool AudioDevice::playMusic(const std::string& fullPath, bool loop, float volume) {
    preloadMusic(fullPath);
    auto found = impl_->music.find(fullPath);
    if (found == impl_->music.end() || !found->second) return false;
    Mix_VolumeMusic(musicMixVolume(volume));
    if (Mix_PlayMusic(found->second, loop ? -1 : 1) == 0) return true;
    engineLog("audio: cannot play music %s (%s)", fullPath.c_str(), Mix_GetError());
    return false;
}

void AudioDevice::haltMusic() {
    if (isOpen()) Mix_HaltMusic();
}
void AudioDevice::pauseMusic() {
    if (isOpen()) Mix_PauseMusic();
}
void AudioDevice::resumeMusic() {
    if (isOpen()) Mix_ResumeMusic();
}
bool AudioDevice::isMusicPlaying() const { return isOpen() && Mix_PlayingMusic() != 0; }
void AudioDevice::setMusicVolume(float volume) {
    if (isOpen()) Mix_VolumeMusic(musicMixVolume(volume));
}

void AudioDevice::update(float dt) {
    for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
        auto next = std::next(it);
        Voice& v = it->second;
        if (!v.paused) v.elapsed += dt;
        bool over = !v.loop && v.elapsed >= v.seconds;
        if (v.channel >= 0) {
            // The flag only hints: it may be left from the channel's previous sound, so the
            // channel itself must be idle (a paused channel still counts as playing).
            channelFinished[v.channel].store(false);
            if (!Mix_Playing(v.channel)) over = true;
        }
        if (over) impl_->endVoice(it, true);
        it = next;
    }
}

void AudioDevice::close() {
    if (impl_->state == Impl::State::OPEN) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_SetPostMix(nullptr, nullptr);
    }
    impl_->voices.clear();
    std::fill(std::begin(impl_->channelVoice), std::end(impl_->channelVoice), 0);
    for (auto& [path, sound] : impl_->sounds) Mix_FreeChunk(sound.chunk);
    impl_->sounds.clear();
    if (impl_->state == Impl::State::OPEN) Mix_HaltMusic();
    for (auto& [path, track] : impl_->music)
        if (track) Mix_FreeMusic(track);
    impl_->music.clear();
    if (impl_->state == Impl::State::OPEN) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    impl_->state = Impl::State::CLOSED;
}

}  // namespace ve::audio
