/*
 * Keeps a list of sounding voices and one music track, and mixes them into 16-bit stereo on
 * request. Play returns an id by which later calls find the voice again; once it has ended they
 * find nothing and leave things alone. Mix may run on the audio device's own thread while the game
 * changes voices, so shared state is touched only under lock, which Find and MixVoice expect their
 * caller to hold. Time passes only in Mix, which uses up delays, moves the cursors and clears out
 * ended voices.
 */
#include "platform/AudioKit.h"

#include <algorithm>
#include <cmath>

namespace {
int ClampFrame(int frame, int frameCount)
{
    // std::clamp needs its upper bound to be no lower than the lower one, so a negative count is
    // treated as 0.
    return std::clamp(frame, 0, std::max(frameCount, 0));
}
} // namespace

// The pointer leads into voices and is good only while lock is held, since adding or erasing a
// voice can move the others. Stopped and finished voices count as gone even before Mix removes
// them, and the music track is not searched.
AudioContext::Voice* AudioContext::Find(uint64_t id)
{
    for (Voice& voice : voices)
        if (voice.id == id && !voice.stopped && !voice.cursor.finished)
            return &voice;
    return nullptr;
}

uint64_t AudioContext::Play(const AudioSourceRef& source, const AudioPlayParams& params)
{
    if (!source)
        return 0;
    std::lock_guard<std::mutex> guard(lock);
    Voice voice;
    voice.id = nextId++;
    voice.source = source;
    voice.params = params;
    voice.params.pan = std::clamp(params.pan, 0.0f, 1.0f);
    // Seconds become whole frames: at a rate of 48000 a delay of 0.5 gives 24000. Zero and
    // negative delays start at once.
    voice.delayFrames = params.delay > 0 ? int(params.delay * float(rate)) : 0;
    voices.push_back(std::move(voice));
    return voices.back().id;
}

bool AudioContext::IsPlaying(uint64_t id)
{
    std::lock_guard<std::mutex> guard(lock);
    return Find(id) != nullptr;
}

bool AudioContext::InstanceParams(uint64_t id, AudioPlayParams* params)
{
    std::lock_guard<std::mutex> guard(lock);
    Voice* voice = Find(id);
    if (voice && params)
        *params = voice->params;
    return voice != nullptr;
}

void AudioContext::Stop(uint64_t id)
{
    std::lock_guard<std::mutex> guard(lock);
    // The voice is only marked here; the next Mix skips it and erases it.
    if (Voice* voice = Find(id))
        voice->stopped = true;
}

void AudioContext::SetVolume(uint64_t id, float volume)
{
    std::lock_guard<std::mutex> guard(lock);
    if (Voice* voice = Find(id))
        voice->params.volume = volume;
}

void AudioContext::SetPan(uint64_t id, float pan)
{
    std::lock_guard<std::mutex> guard(lock);
    if (Voice* voice = Find(id))
        voice->params.pan = std::clamp(pan, 0.0f, 1.0f);
}

void AudioContext::SetPitch(uint64_t id, float pitch)
{
    std::lock_guard<std::mutex> guard(lock);
    if (Voice* voice = Find(id))
        voice->params.pitch = pitch;
}

int AudioContext::PlayingCount()
{
    std::lock_guard<std::mutex> guard(lock);
    return int(std::count_if(voices.begin(), voices.end(),
                             [](const Voice& v) { return !v.stopped && !v.cursor.finished; }));
}

// Empties the list at once instead of marking voices, which the lock makes possible by keeping Mix
// out. The volumes and musicLoop are kept.
void AudioContext::StopAll()
{
    std::lock_guard<std::mutex> guard(lock);
    voices.clear();
    hasMusic = false;
    music = Voice();
}

void AudioContext::SetMasterVolume(float volume)
{
    std::lock_guard<std::mutex> guard(lock);
    masterVolume = volume;
}

void AudioContext::SetEffectsVolume(float volume)
{
    std::lock_guard<std::mutex> guard(lock);
    effectsVolume = volume;
}

void AudioContext::SetMusicVolume(float volume)
{
    std::lock_guard<std::mutex> guard(lock);
    musicVolume = volume;
}

float AudioContext::MasterVolume()
{
    std::lock_guard<std::mutex> guard(lock);
    return masterVolume;
}

float AudioContext::EffectsVolume()
{
    std::lock_guard<std::mutex> guard(lock);
    return effectsVolume;
}

float AudioContext::MusicVolume()
{
    std::lock_guard<std::mutex> guard(lock);
    return musicVolume;
}

void AudioContext::PlayMusic(const AudioSourceRef& source)
{
    std::lock_guard<std::mutex> guard(lock);
    hasMusic = source != nullptr;
    // A fresh Voice puts the cursor and settings back to their defaults, so nothing carries over
    // from the last track but musicLoop. A null source ends here, as a plain stop.
    music = Voice();
    if (!hasMusic)
        return;
    music.id = nextId++;
    music.source = source;
    music.params.looped = musicLoop;
}

void AudioContext::StopMusic()
{
    std::lock_guard<std::mutex> guard(lock);
    hasMusic = false;
    music = Voice();
}

void AudioContext::PauseMusic()
{
    std::lock_guard<std::mutex> guard(lock);
    music.params.paused = true;
}

void AudioContext::ResumeMusic()
{
    std::lock_guard<std::mutex> guard(lock);
    music.params.paused = false;
}

void AudioContext::SetMusicLoop(bool loop)
{
    std::lock_guard<std::mutex> guard(lock);
    // Stored twice: musicLoop for tracks started later, the voice's own flag for the one playing
    // now.
    musicLoop = loop;
    music.params.looped = loop;
}

bool AudioContext::MusicPlaying()
{
    std::lock_guard<std::mutex> guard(lock);
    // A paused track still counts as playing.
    return hasMusic && !music.cursor.finished;
}

bool AudioContext::MusicPaused()
{
    std::lock_guard<std::mutex> guard(lock);
    return hasMusic && music.params.paused;
}

int AudioContext::MusicPosition()
{
    std::lock_guard<std::mutex> guard(lock);
    // Without music the source is null, so this test must come before FrameCount.
    if (!hasMusic)
        return 0;
    return ClampFrame(int(music.cursor.position), music.source->FrameCount());
}

void AudioContext::SetMusicPosition(int frame)
{
    std::lock_guard<std::mutex> guard(lock);
    if (hasMusic)
        music.cursor.position = ClampFrame(frame, music.source->FrameCount());
}

void AudioContext::MixVoice(Voice& voice, float groupVolume, float* out, int frames)
{
    // Returning before the delay is counted down means a pause holds back the start of a delayed
    // sound as well.
    if (voice.params.paused)
        return;
    // The delay eats into the front of the block. With 1500 frames to wait and blocks of 1024, the
    // first block stays silent and the second starts the sound at frame 476. The output moves by 2
    // * skip because each frame has two samples.
    int skip = std::min(voice.delayFrames, frames);
    voice.delayFrames -= skip;
    if (skip == frames)
        return;
    // A negative voice volume becomes silence instead of an inverted signal.
    float volume = std::max(voice.params.volume, 0.0f) * groupVolume * masterVolume;
    MixVoiceInto(*voice.source, voice.cursor, PanGains(volume, voice.params.pan), voice.params.pitch,
                 voice.params.looped, rate, out + 2 * skip, frames - skip);
}

void AudioContext::Mix(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> guard(lock);
    // Voices are summed as floats from silence and converted once at the end, so the sum is not
    // cut to 16 bits between voices.
    mixBuffer.assign(size_t(frames) * 2, 0.0f);
    for (Voice& voice : voices)
        if (!voice.stopped)
            MixVoice(voice, effectsVolume, mixBuffer.data(), frames);
    // Erased after mixing, so a voice that ends within this block is still heard to its last
    // sample.
    voices.erase(std::remove_if(voices.begin(), voices.end(),
                                [](const Voice& v) { return v.stopped || v.cursor.finished; }),
                 voices.end());
    if (hasMusic)
        MixVoice(music, musicVolume, mixBuffer.data(), frames);
    MixToPcm16(mixBuffer.data(), out, frames * 2);
}
