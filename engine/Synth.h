#pragma once
// The retro effect synthesiser: one parameter set, rendered into 16-bit samples.
#include <cstdint>
#include <vector>

struct SfxrParams {
    int waveform = 0;  // 0 square, 1 sawtooth, 2 sine, 3 noise; anything else is silent
    float volume = 0.5f;
    float startFreq = 0, minFreq = 0, freqSlide = 0, freqSlideChange = 0;
    float duty = 0, dutySlide = 0;
    float vibratoDepth = 0, vibratoSpeed = 0;
    float spareFloat = 0;
    float attack = 0, sustain = 0, decay = 0, sustainBoost = 0;
    bool spareByte = false;
    float lowPassResonance = 0, lowPassCutoff = 0, lowPassCutoffSlide = 0;
    float highPassCutoff = 0, highPassCutoffSlide = 0;
    float phaserOffset = 0, phaserSlide = 0;
    float repeatSpeed = 0;
    float jumpSpeed = 0, jumpAmount = 0;
};

// The parameters the next render uses.
extern SfxrParams gSfxr;

constexpr int kSfxrVersion100Size = 89;
constexpr int kSfxrVersion101Size = 101;
constexpr int kSfxrVersion102Size = 105;
constexpr int kSfxrMaxRenderSamples = 256000;

// Reads a parameter file from the sound folder; a missing file is fatal. False (the
// parameters as they were) for an unknown version or a file too short for its version.
bool SfxrLoad(const char* fileName);
bool SfxrLoadFromMemory(const uint8_t* bytes, int size);
// The parameters as a version-102 file.
std::vector<uint8_t> SfxrEncode(const SfxrParams& params);
// Writes the parameters as a version-102 file into the save folder.
bool SfxrSave(const char* name);

void SfxrReset(bool restart);
void SfxrStart();
bool SfxrPlaying();
// Up to count samples (-1..1) into out; the rest of out is zeroed once the sound ends.
void SfxrSynth(int count, float* out);
// Renders the whole effect; returns the sample count, a multiple of 16.
int SfxrRender(int16_t* out, int maxSamples);
// The same render of a given parameter set with the noise generator state given,
// which is left where SfxrRender would leave it. Touches no global, so several
// renders may run at once on different threads.
int SfxrRenderParams(const SfxrParams& params, uint32_t& random, int16_t* out, int maxSamples);
// How many noise draws that render makes, found without synthesising the sound (only
// the noise waveform's timing is run); it does not depend on the generator's state.
uint64_t SfxrRandomDraws(const SfxrParams& params, int maxSamples);
// The generator's state after the given number of draws from state.
uint32_t SfxrAdvanceRandom(uint32_t state, uint64_t draws);
// Writes the effect as a 16-bit mono 44,100 Hz WAV file.
bool SfxrExportWav(const char* path);

// The synthesiser's own noise generator (never seeded by the game).
float SfxrRandom(float range);
uint32_t SfxrRandomState();
void SetSfxrRandomState(uint32_t state);

// Little-endian readers over a byte cursor.
int32_t SfxrReadInt(const uint8_t*& cursor);
float SfxrReadFloat(const uint8_t*& cursor);
