#pragma once
// One music track at a time, read and decoded whole on a short-lived loader thread and
// started by the game thread; the island's "World" track is decoded from start-up on and
// resumes where it stopped.
#include "platform/AudioSource.h"

#include <functional>
#include <string>

void PlayMusic(const std::string& name, bool loop);
void StopMusic();
void PauseMusic();
void ResumeMusic();
void RememberWorldMusic();
void ResumeWorldMusic(const std::string& name);
void SetMusicVolume(int percent);
void PlaySoundAsMusic(const std::string& name, bool loop);
// Starts a track a loader has finished; once per frame and before every music call.
void TakeLoadedMusic();

// Reads and decodes the "World" track now (sound.xml loading).
void PreloadWorldMusic(const std::string& file);
// The same on a thread of its own, so that start-up need not wait for it; the track is
// taken (waiting for the decoding if need be) when the island resumes it, when the
// state is asked for, or by WaitForWorldMusic.
void StartWorldMusicDecoding(const std::string& file);
void WaitForWorldMusic();
// Drops the tracks and returns to the start state (sound shut-down).
void ForgetMusic();

struct MusicState {
    AudioSourceRef worldTrack;
    AudioSourceRef currentTrack;
    std::string currentName;
    bool loading = false;
    bool worldActive = false;
    int rememberedPosition = -1;
};
const MusicState& GetMusicState();

// How a track is read and decoded (on the loader thread), and how the loader thread is
// started: tests put in fakes. The starter returns false when no thread could start.
using MusicDecoder = std::function<AudioSourceRef(const std::string& file)>;
using MusicThreadStarter = std::function<bool(std::function<void()> work)>;
AudioSourceRef DecodeMusicFile(const std::string& file);
bool StartDetachedThread(std::function<void()> work);
void SetMusicDecoder(MusicDecoder decoder);
void SetMusicThreadStarter(MusicThreadStarter starter);
