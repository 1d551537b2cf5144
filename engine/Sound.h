#pragma once
// Named sound effects: sound.xml maps each name to one or more variants (WAV files or
// synthesiser parameter files), one of which is picked per play.
#include "platform/AudioSource.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct SoundEntry {
    AudioSourceRef source;
    std::string file;
    float vol = 1.0f;
    int pitchLow = 100;   // percent
    int pitchHigh = 100;
    int globalIndex = -1;
    bool shared = false;  // the source belongs to an earlier entry with the same file
    bool synthesised = false; // rendered from a synthesiser file
};

namespace SoundTable {
// Names in bytewise order; a deque keeps entries in place as names gain variants.
extern std::map<std::string, std::deque<SoundEntry>> variants;
extern std::map<std::string, std::string> music;  // music name -> Ogg file
extern std::vector<SoundEntry*> all;              // by globalIndex
} // namespace SoundTable

void InitSound();
void ShutdownSound();
// Each frame: music handed over by its loader, effects rendered after the start.
void UpdateSound();

// At start-up the first frame comes before the synthesiser's effects: with this
// set, InitSound only queues them, and StartSoundEffects renders them on worker
// threads. Until they are ready they are skipped when played, never waited for.
void DeferSoundEffects(bool on);
void StartSoundEffects();
bool SoundEffectsReady();
// Blocks until the effects queued at start-up are rendered (tests, shut-down).
void WaitForSoundEffects();
// False for an entry whose effect is still being rendered.
bool SoundEntryReady(const SoundEntry& entry);
void SetSoundVolume(int percent);
void SetSoundSuspended(bool on);
bool IsSoundOff();
bool IsSoundSuspended();
// Only the flag SetSoundSuspended sets, whatever the device.
bool SoundSuspendFlag();
bool IsSoundAvailable();
// Work handed to another thread (the race simulator's lanes) asks for no sounds:
// while a scope lives its thread plays nothing and reaches neither the mixer nor
// the observer, nor draws a pitch from the thread's random sequence.
class ThreadSoundMute {
public:
    ThreadSoundMute();
    ~ThreadSoundMute();
    ThreadSoundMute(const ThreadSoundMute&) = delete;
    ThreadSoundMute& operator=(const ThreadSoundMute&) = delete;

private:
    bool wasMuted;
};

void LoadSoundXml(const char* name);
AudioSourceRef LoadSoundFile(const std::string& file);
// Registers a WAV file chosen by the player as "Custom%d"; "" when it cannot be loaded.
std::string LoadCustomSound(const std::string& path);

int SoundVariantCount(const std::string& name);
int SoundVariantIndex(const std::string& name, int i);

// volume in percent, pan -100 (left) .. 100 (right), pitch 1 = as recorded; a pitch
// of 0 or below picks a point of the variant's pitch range (0 low end, -1 high end).
// Returns the playing sound's id, or -1.
int PlaySound(const std::string& name, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false);
// For tests: told of every PlaySound request, played or not (muted, unknown name).
extern void (*PlaySoundObserver)(const std::string& name, int volume, float pitch);
int PlaySoundIndex(int globalIndex, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false);
int PlaySoundVariant(const std::string& name, int variant, int volume = 100, int pan = 0, float pitch = 1.0f,
                     bool loop = false);
void StopSound(int id);
void SetSoundVolumePan(int id, float volume, int pan);
void SetSoundPitch(int id, float pitch);

// The world x range that spans the stereo field.
void SetSoundView(float left, float right);
int PanForX(float x);

// Empties the tables and the custom-sound counter, for a fresh load.
void ClearSoundTables();
