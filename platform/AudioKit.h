#pragma once
// Our audio kit: playing instances of decoded sources plus one music track, mixed to
// 16-bit stereo. AudioContext is the mixing state and can be mixed offline; the
// AudioKit* functions run one context on the SDL audio device.
#include "platform/AudioSource.h"
#include "platform/Mixer.h"

#include <cstdint>
#include <mutex>
#include <vector>

constexpr int kAudioRate = 44100;

struct AudioPlayParams {
    bool paused = false;
    bool looped = false;
    float volume = 1.0f;
    float pan = 0.5f;    // 0 left .. 1 right, clamped
    float pitch = 1.0f;
    float delay = 0.0f;  // seconds of silence before the sound starts
};

class AudioContext {
public:
    explicit AudioContext(int rate = kAudioRate) : rate(rate) {}

    int Rate() const { return rate; }

    // Effects. Ids count from 1; 0 means nothing was played.
    uint64_t Play(const AudioSourceRef& source, const AudioPlayParams& params);
    bool IsPlaying(uint64_t id);
    // The settings of a playing instance; false when the id is unknown or has ended.
    bool InstanceParams(uint64_t id, AudioPlayParams* params);
    void Stop(uint64_t id);
    void SetVolume(uint64_t id, float volume);
    void SetPan(uint64_t id, float pan);
    void SetPitch(uint64_t id, float pitch);
    int PlayingCount();
    // Drops every instance and the music.
    void StopAll();

    // Volumes multiply every instance, also those already playing.
    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    float MasterVolume();
    float EffectsVolume();
    float MusicVolume();

    // The one music track: a new one replaces the old at once.
    void PlayMusic(const AudioSourceRef& source);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicLoop(bool loop);  // for the track playing now and for later ones
    bool MusicPlaying();           // an instance is there, paused or not
    bool MusicPaused();
    int MusicPosition();           // in frames of the track; 0 without music
    void SetMusicPosition(int frame);

    // Mixes the next `frames` stereo frames into out (interleaved, 2 * frames values).
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        uint64_t id = 0;
        AudioSourceRef source;
        VoiceCursor cursor;
        AudioPlayParams params;
        int delayFrames = 0;
        bool stopped = false;
    };
    Voice* Find(uint64_t id);
    void MixVoice(Voice& voice, float groupVolume, float* out, int frames);

    const int rate;
    std::mutex lock;
    std::vector<Voice> voices;
    Voice music;
    bool hasMusic = false;
    bool musicLoop = true;
    uint64_t nextId = 1;
    float masterVolume = 1.0f;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    std::vector<float> mixBuffer;
};

// The context the game plays through.
AudioContext& AudioKit();

// Opens the default SDL audio device at `rate` and starts pulling the kit's mix.
// False when no device can be had (the game then runs silent).
bool AudioKitStart(int rate);
// Mixes on a thread of its own named "CuteSoundThread" from now on.
void AudioKitSpawnThread();
// Without the thread: mixes what the device will need next; call once per frame.
void AudioKitUpdate(float dt);
// Stops the thread and closes the device; playing instances are dropped.
void AudioKitShutdown();
// Drops what the device still holds, so the next update has to mix; tests use it
// to stay independent of how fast the device drains.
void AudioKitClearQueue();
bool AudioKitRunning();
