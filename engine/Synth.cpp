/*
 * Synthesises short sound effects from a set of numeric parameters, and reads and writes those
 * parameters as versioned binary files. Start sets up a SynthState, then each output sample runs
 * StepTiming once and averages eight sub-samples of wave, filters and phaser, until the envelope
 * or the lowest pitch clears playing. The playback calls that take no parameter set share gSfxr,
 * gState and gRandomState, so loading comes before starting and starting before synthesis;
 * SfxrRenderParams works on a state of its own. SfxrRandomDraws and SfxrAdvanceRandom work out
 * where a render leaves the random sequence without producing its samples.
 */
#include "engine/Synth.h"

#include "engine/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

SfxrParams gSfxr;

namespace {
constexpr float kMasterGain = 0.05f;
constexpr int kPhaserSize = 1024;
constexpr int kNoiseSize = 32;
constexpr int kRenderBlock = 16;
constexpr int kExportBlock = 256;

// Periods and phase count sub-samples, eight to an output sample, while stage, repeat and jump
// times count output samples. At 44100 Hz a period of 1098 is therefore about 321 Hz.
struct SynthState {
    bool playing = false;
    int phase = 0, period = 0;
    double periodNow = 0, periodMax = 0, slideFactor = 0, slideChange = 0, jumpFactor = 0;
    float dutyNow = 0, dutyStep = 0;
    int stage = 0, stageTime = 0;
    int stageLength[3] = {0, 0, 0};
    float stageGain = 0;
    float phaserDelay = 0, phaserDelayStep = 0;
    int phaserTap = 0, phaserWrite = 0;
    float phaserLine[kPhaserSize] = {};
    float noiseTable[kNoiseSize] = {};
    float lowOut = 0, lowVel = 0, lowCoef = 0, lowCoefStep = 0, lowDamp = 0;
    float highOut = 0, highCoef = 0, highCoefStep = 0;
    float vibPhase = 0, vibStep = 0, vibAmount = 0;
    int repeatTime = 0, repeatLimit = 0, jumpTime = 0, jumpLimit = 0;
};

SynthState gState;
uint32_t gRandomState = 0;

float Square(float v)
{
    return v * v;
}

float NextRandom(uint32_t& random, float range)
{
    // Only the upper 16 bits are used, so the result runs from 0 to range with both ends included.
    // From state 0 the next state is 2531011, whose upper half is 38.
    random = random * 214013u + 2531011u;
    return float(random >> 16) * (range / 65535.0f);
}

void FillNoise(SynthState& s, uint32_t& random)
{
    // Takes exactly one draw per entry; SfxrRandomDraws relies on that when it counts kNoiseSize
    // draws for each fill.
    for (float& n : s.noiseTable)
        n = NextRandom(random, 2.0f) - 1.0f;
}

// A stage of length 0 is over at once; its fraction is 1 instead of 0/0.
float StageFraction(int time, int length)
{
    return length > 0 ? float(time) / float(length) : 1.0f;
}

float WaveValue(const SynthState& s, const SfxrParams& p, float f)
{
    switch (p.waveform) {
    case 0: return f < s.dutyNow ? 0.5f : -0.5f;
    case 1: return 1.0f - 2.0f * f;
    case 2: return std::sin(f * 2.0f * 3.1415927f);
    // phase stays below period, so the index stays below kNoiseSize.
    case 3: return s.noiseTable[s.phase * kNoiseSize / s.period];
    default: return 0.0f;
    }
}

// A restart resets only pitch, slide, duty and jump. Phase, envelope, filters, phaser and noise
// carry on, so a repeating sound still ends with its envelope, and a restart takes no random
// draws.
void Reset(SynthState& s, const SfxrParams& p, uint32_t& random, bool restart)
{
    if (!restart)
        s.phase = 0;
    // The added 0.001 keeps a frequency of 0 from dividing by zero and caps the period at 100000.
    // A startFreq of 0.3 gives 100 / 0.091, a period of 1098.
    s.periodNow = 100.0 / (double(p.startFreq) * p.startFreq + 0.001);
    s.period = int(s.periodNow);
    s.periodMax = 100.0 / (double(p.minFreq) * p.minFreq + 0.001);
    // The factor multiplies the period, so a positive slide raises the pitch: freqSlide 0.5 gives
    // 0.99875 per sample.
    s.slideFactor = 1.0 - std::pow(double(p.freqSlide), 3.0) * 0.01;
    s.slideChange = -std::pow(double(p.freqSlideChange), 3.0) * 0.000001;
    s.dutyNow = 0.5f - p.duty * 0.5f;
    s.dutyStep = -p.dutySlide * 0.00005f;
    // A positive amount shortens the period and a negative one lengthens it: 0.5 gives a factor of
    // 0.775, -0.5 gives 3.5.
    s.jumpFactor = p.jumpAmount >= 0.0f ? 1.0 - double(Square(p.jumpAmount)) * 0.9
                                        : 1.0 + double(Square(p.jumpAmount)) * 10.0;
    s.jumpTime = 0;
    // A limit of 0 means no jump. Speed 0.5 jumps after 5032 samples, speed 0 after 20032.
    s.jumpLimit = p.jumpSpeed == 1.0f ? 0 : int(Square(1.0f - p.jumpSpeed) * 20000.0f + 32.0f);
    if (restart)
        return;
    s.lowOut = 0.0f;
    s.lowVel = 0.0f;
    s.lowCoef = p.lowPassCutoff * p.lowPassCutoff * p.lowPassCutoff * 0.1f;
    s.lowCoefStep = 1.0f + p.lowPassCutoffSlide * 0.0001f;
    // More resonance means less damping: with a cutoff of 1 the damping is 0.55 at resonance 0 and
    // about 0.026 at resonance 1.
    s.lowDamp = std::min(5.0f / (1.0f + Square(p.lowPassResonance) * 20.0f) * (0.01f + s.lowCoef), 0.8f);
    s.highOut = 0.0f;
    s.highCoef = Square(p.highPassCutoff) * 0.1f;
    s.highCoefStep = 1.0f + p.highPassCutoffSlide * 0.0003f;
    s.vibPhase = 0.0f;
    s.vibStep = Square(p.vibratoSpeed) * 0.01f;
    s.vibAmount = p.vibratoDepth * 0.5f;
    s.stageGain = 0.0f;
    s.stage = 0;
    s.stageTime = 0;
    // Stage lengths are in output samples and grow with the square of the parameter: 0.5 gives
    // 25000, 1 gives 100000.
    s.stageLength[0] = int(Square(p.attack) * 100000.0f);
    s.stageLength[1] = int(Square(p.sustain) * 100000.0f);
    s.stageLength[2] = int(Square(p.decay) * 100000.0f);
    // Squaring drops the sign, so it is put back: an offset of -0.5 starts at -255.
    s.phaserDelay = Square(p.phaserOffset) * 1020.0f * (p.phaserOffset < 0.0f ? -1.0f : 1.0f);
    s.phaserDelayStep = Square(p.phaserSlide) * (p.phaserSlide < 0.0f ? -1.0f : 1.0f);
    s.phaserTap = std::abs(int(s.phaserDelay));
    s.phaserWrite = 0;
    std::fill(std::begin(s.phaserLine), std::end(s.phaserLine), 0.0f);
    // The table is filled for each waveform, not just noise, so any start moves the random
    // sequence on by kNoiseSize draws.
    FillNoise(s, random);
    s.repeatTime = 0;
    s.repeatLimit = p.repeatSpeed == 0.0f ? 0 : int(Square(1.0f - p.repeatSpeed) * 20000.0f + 32.0f);
}

// The once-per-sample part: restart, jump, slide, vibrato, duty, envelope, phaser and
// high-pass steps. Clears playing when the sound ends. Nothing here depends on the wave.
void StepTiming(SynthState& s, const SfxrParams& p, uint32_t& random)
{
    s.repeatTime++;
    if (s.repeatLimit != 0 && s.repeatTime >= s.repeatLimit) {
        s.repeatTime = 0;
        Reset(s, p, random, true);
    }
    s.jumpTime++;
    if (s.jumpLimit != 0 && s.jumpTime >= s.jumpLimit) {
        // The jump happens once; only a restart, which works the limit out again, arms it for
        // another.
        s.jumpLimit = 0;
        s.periodNow *= s.jumpFactor;
    }
    s.slideFactor += s.slideChange;
    s.periodNow *= s.slideFactor;
    if (s.periodNow > s.periodMax) {
        s.periodNow = s.periodMax;
        // With a minimum frequency set, reaching it ends the sound; at 0 or below, the pitch just
        // stays at the longest period.
        if (p.minFreq > 0.0f)
            s.playing = false;
    }
    double periodUsed = s.periodNow;
    if (s.vibAmount > 0.0f) {
        s.vibPhase += s.vibStep;
        periodUsed = s.periodNow * (1.0 + std::sin(double(s.vibPhase)) * s.vibAmount);
    }
    // The lower bound keeps the divisions and the modulo by period away from zero, however far the
    // slide shortens it.
    s.period = std::max(int(periodUsed), 8);
    s.dutyNow = std::clamp(s.dutyNow + s.dutyStep, 0.0f, 0.5f);

    s.stageTime++;
    // stageLength has three entries, so this must not run again once stage is 3. Callers check
    // playing before each sample for that reason.
    if (s.stageTime > s.stageLength[s.stage]) {
        s.stageTime = 0;
        s.stage++;
        if (s.stage == 3)
            s.playing = false;
    }
    // Attack rises from 0 to 1, sustain falls from 1 + 2 * sustainBoost to 1, and decay falls to
    // 0. At stage 3 no branch applies, and the gain keeps the 0 that decay ended on.
    if (s.stage == 0)
        s.stageGain = StageFraction(s.stageTime, s.stageLength[0]);
    else if (s.stage == 1)
        s.stageGain = 1.0f + (1.0f - StageFraction(s.stageTime, s.stageLength[1])) * 2.0f * p.sustainBoost;
    else if (s.stage == 2)
        s.stageGain = 1.0f - StageFraction(s.stageTime, s.stageLength[2]);

    s.phaserDelay += s.phaserDelayStep;
    // Capping the tap below the line's size keeps the read index in SynthSample from going
    // negative.
    s.phaserTap = std::min(std::abs(int(s.phaserDelay)), kPhaserSize - 1);
    if (s.highCoefStep != 0.0f)
        s.highCoef = std::clamp(s.highCoef * s.highCoefStep, 0.00001f, 0.1f);
}

// One output sample before clamping.
float SynthSample(SynthState& s, const SfxrParams& p, uint32_t& random)
{
    StepTiming(s, p, random);
    float sum = 0.0f;
    for (int sub = 0; sub < 8; sub++) {
        s.phase++;
        if (s.phase >= s.period) {
            // The period can shrink between samples and leave phase well past it, so a modulo is
            // used; subtracting one period might not be enough.
            s.phase %= s.period;
            if (p.waveform == 3)
                FillNoise(s, random);
        }
        float value = WaveValue(s, p, float(s.phase) / float(s.period));
        float previous = s.lowOut;
        s.lowCoef = std::clamp(s.lowCoef * s.lowCoefStep, 0.0f, 0.1f);
        // Below a cutoff of 1, lowVel acts as a damped velocity pulling lowOut towards the wave.
        // At exactly 1 the filter is bypassed and lowOut follows the wave directly.
        if (p.lowPassCutoff != 1.0f) {
            s.lowVel += (value - s.lowOut) * s.lowCoef;
            s.lowVel -= s.lowVel * s.lowDamp;
        } else {
            s.lowOut = value;
            s.lowVel = 0.0f;
        }
        s.lowOut += s.lowVel;
        // The high-pass adds up the changes of the low-pass output and leaks a little each step,
        // so a constant level fades away.
        s.highOut += s.lowOut - previous;
        s.highOut -= s.highOut * s.highCoef;
        value = s.highOut;
        // The write comes before the read, so a tap of 0 adds the value to itself and doubles it.
        s.phaserLine[s.phaserWrite % kPhaserSize] = value;
        value += s.phaserLine[(s.phaserWrite - s.phaserTap + kPhaserSize) % kPhaserSize];
        s.phaserWrite = (s.phaserWrite + 1) % kPhaserSize;
        sum += value * s.stageGain;
    }
    return sum / 8.0f * kMasterGain * (2.0f * p.volume);
}

// The timing of one sample without the wave: the number of times the period wrapped,
// each of which redraws the noise table of the noise waveform.
int SynthTiming(SynthState& s, const SfxrParams& p)
{
    uint32_t unused = 0;  // a restart draws nothing
    StepTiming(s, p, unused);
    int wraps = 0;
    // This must step the phase just as SynthSample does; otherwise the wrap count, and the random
    // state predicted from it, would differ from a real render.
    for (int sub = 0; sub < 8; sub++) {
        s.phase++;
        if (s.phase >= s.period) {
            s.phase %= s.period;
            wraps++;
        }
    }
    return wraps;
}

void Start(SynthState& s, const SfxrParams& p, uint32_t& random)
{
    Reset(s, p, random, false);
    s.playing = true;
}

void Synth(SynthState& s, const SfxrParams& p, uint32_t& random, int count, float* out)
{
    for (int i = 0; i < count; i++) {
        if (!s.playing) {
            // Once the sound has ended, the rest of the buffer is silence, so callers can always
            // use all count samples.
            std::fill(out + i, out + count, 0.0f);
            return;
        }
        out[i] = std::clamp(SynthSample(s, p, random), -1.0f, 1.0f);
    }
}

int Render(SynthState& s, const SfxrParams& p, uint32_t& random, int16_t* out, int maxSamples)
{
    Start(s, p, random);
    float block[kRenderBlock];
    int written = 0;
    // Only whole blocks are written: a maxSamples of 100 gives at most 96 samples, and one below
    // 16 gives none. A sound ending inside a block is padded with zeros.
    while (written + kRenderBlock <= maxSamples) {
        Synth(s, p, random, kRenderBlock, block);
        for (float v : block)
            out[written++] = int16_t(v * 32767.0f);
        if (!s.playing)
            break;
    }
    return written;
}

void PutInt(std::vector<uint8_t>& out, int32_t v)
{
    // Bytes go out lowest first whatever the machine's own order, matching SfxrReadInt.
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; i++)
        out.push_back(uint8_t(u >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float v)
{
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    PutInt(out, bits);
}

void Put16(FILE* file, uint16_t v)
{
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, file);
}

void Put32(FILE* file, uint32_t v)
{
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, file);
}

// The synthesiser's parameters are meant to lie in -1..1 (the volume, a gain, within
// +-16); far outside that, stage lengths, periods and samples overflow their integers.
// A value that is not a number refuses the file; a finite one is clamped.
constexpr float kMaxSfxrVolume = 16.0f;

// Values before a bad one are already clamped when this returns false, so pass a copy that can be
// dropped. The waveform is not checked here; WaveValue gives 0 for one it does not know.
bool BoundParams(SfxrParams& p)
{
    if (!std::isfinite(p.volume))
        return false;
    p.volume = std::clamp(p.volume, -kMaxSfxrVolume, kMaxSfxrVolume);
    float* const values[] = {&p.startFreq, &p.minFreq, &p.freqSlide, &p.freqSlideChange, &p.duty,
                             &p.dutySlide, &p.vibratoDepth, &p.vibratoSpeed, &p.spareFloat, &p.attack, &p.sustain,
                             &p.decay, &p.sustainBoost, &p.lowPassResonance, &p.lowPassCutoff,
                             &p.lowPassCutoffSlide, &p.highPassCutoff, &p.highPassCutoffSlide, &p.phaserOffset,
                             &p.phaserSlide, &p.repeatSpeed, &p.jumpSpeed, &p.jumpAmount};
    for (float* value : values) {
        if (!std::isfinite(*value))
            return false;
        *value = std::clamp(*value, -1.0f, 1.0f);
    }
    return true;
}

int VersionSize(int version)
{
    switch (version) {
    case 100: return kSfxrVersion100Size;
    case 101: return kSfxrVersion101Size;
    case 102: return kSfxrVersion102Size;
    default: return 0;
    }
}
} // namespace

float SfxrRandom(float range)
{
    // Draws from the same sequence as SfxrStart and SfxrSynth, so a call here changes the noise
    // they produce afterwards.
    return NextRandom(gRandomState, range);
}

uint32_t SfxrRandomState()
{
    return gRandomState;
}

void SetSfxrRandomState(uint32_t state)
{
    gRandomState = state;
}

int32_t SfxrReadInt(const uint8_t*& cursor)
{
    // There is no bounds check: four bytes must remain at the cursor. SfxrLoadFromMemory compares
    // the size with the version's before reading any fields.
    uint32_t u = uint32_t(cursor[0]) | uint32_t(cursor[1]) << 8 | uint32_t(cursor[2]) << 16 |
                 uint32_t(cursor[3]) << 24;
    cursor += 4;
    return int32_t(u);
}

float SfxrReadFloat(const uint8_t*& cursor)
{
    int32_t bits = SfxrReadInt(cursor);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

bool SfxrLoadFromMemory(const uint8_t* bytes, int size)
{
    if (!bytes || size < 4)
        return false;
    const uint8_t* c = bytes;
    const int version = SfxrReadInt(c);
    const int needed = VersionSize(version);
    // Reading a short file would run past its end.
    if (needed == 0 || size < needed)
        return false;
    // Working on a copy leaves gSfxr untouched when the file is refused. Fields a version 100 file
    // lacks, freqSlideChange, jumpSpeed and jumpAmount, keep the values gSfxr already had.
    SfxrParams p = gSfxr;
    p.waveform = SfxrReadInt(c);
    p.volume = version == 102 ? SfxrReadFloat(c) : 0.5f;
    p.startFreq = SfxrReadFloat(c);
    p.minFreq = SfxrReadFloat(c);
    p.freqSlide = SfxrReadFloat(c);
    if (version >= 101)
        p.freqSlideChange = SfxrReadFloat(c);
    p.duty = SfxrReadFloat(c);
    p.dutySlide = SfxrReadFloat(c);
    p.vibratoDepth = SfxrReadFloat(c);
    p.vibratoSpeed = SfxrReadFloat(c);
    p.spareFloat = SfxrReadFloat(c);
    p.attack = SfxrReadFloat(c);
    p.sustain = SfxrReadFloat(c);
    p.decay = SfxrReadFloat(c);
    p.sustainBoost = SfxrReadFloat(c);
    p.spareByte = *c++ != 0;
    p.lowPassResonance = SfxrReadFloat(c);
    p.lowPassCutoff = SfxrReadFloat(c);
    p.lowPassCutoffSlide = SfxrReadFloat(c);
    p.highPassCutoff = SfxrReadFloat(c);
    p.highPassCutoffSlide = SfxrReadFloat(c);
    p.phaserOffset = SfxrReadFloat(c);
    p.phaserSlide = SfxrReadFloat(c);
    p.repeatSpeed = SfxrReadFloat(c);
    if (version >= 101) {
        p.jumpSpeed = SfxrReadFloat(c);
        p.jumpAmount = SfxrReadFloat(c);
    }
    if (!BoundParams(p))
        return false;
    gSfxr = p;
    return true;
}

bool SfxrLoad(const char* fileName)
{
    int size = 0;
    uint8_t* bytes = ReadSoundFile(fileName, &size);
    // An unreadable file goes to FatalError, while one with unusable contents only makes the
    // function return false.
    if (!bytes)
        FatalError("Can't load file %s", fileName);
    bool loaded = SfxrLoadFromMemory(bytes, size);
    FreeFileData(bytes);
    return loaded;
}

std::vector<uint8_t> SfxrEncode(const SfxrParams& p)
{
    std::vector<uint8_t> out;
    // Always writes version 102, 105 bytes in all. The field order must match the reads in
    // SfxrLoadFromMemory.
    PutInt(out, 102);
    PutInt(out, p.waveform);
    PutFloat(out, p.volume);
    for (float v : {p.startFreq, p.minFreq, p.freqSlide, p.freqSlideChange, p.duty, p.dutySlide, p.vibratoDepth,
                    p.vibratoSpeed, p.spareFloat, p.attack, p.sustain, p.decay, p.sustainBoost})
        PutFloat(out, v);
    out.push_back(p.spareByte ? 1 : 0);
    for (float v : {p.lowPassResonance, p.lowPassCutoff, p.lowPassCutoffSlide, p.highPassCutoff,
                    p.highPassCutoffSlide, p.phaserOffset, p.phaserSlide, p.repeatSpeed, p.jumpSpeed, p.jumpAmount})
        PutFloat(out, v);
    return out;
}

bool SfxrSave(const char* name)
{
    std::vector<uint8_t> bytes = SfxrEncode(gSfxr);
    FILE* file = std::fopen((SaveFolder() + name).c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write; its
    // result counts because buffered data may only fail to reach the disk then.
    return std::fclose(file) == 0 && written;
}

void SfxrReset(bool restart)
{
    // Does not set playing, so on its own it does not start a sound; SfxrStart does both.
    Reset(gState, gSfxr, gRandomState, restart);
}

void SfxrStart()
{
    Start(gState, gSfxr, gRandomState);
}

bool SfxrPlaying()
{
    return gState.playing;
}

void SfxrSynth(int count, float* out)
{
    Synth(gState, gSfxr, gRandomState, count, out);
}

int SfxrRender(int16_t* out, int maxSamples)
{
    return Render(gState, gSfxr, gRandomState, out, maxSamples);
}

int SfxrRenderParams(const SfxrParams& params, uint32_t& random, int16_t* out, int maxSamples)
{
    // Nothing global is read or written, so renders may run on several threads as long as each has
    // its own random state and output buffer.
    auto state = std::make_unique<SynthState>();
    return Render(*state, params, random, out, maxSamples);
}

uint64_t SfxrRandomDraws(const SfxrParams& params, int maxSamples)
{
    uint64_t draws = kNoiseSize;  // the start fills the noise table once
    // Only the noise waveform draws again, each time its period wraps.
    if (params.waveform != 3)
        return draws;
    SynthState state;
    uint32_t unused = 0;
    Start(state, params, unused);
    // The samples SfxrRender would synthesise: whole blocks, until the sound ends.
    const int limit = maxSamples / kRenderBlock * kRenderBlock;
    int wraps = 0;
    for (int i = 0; i < limit && state.playing; i++)
        wraps += SynthTiming(state, params);
    return draws + uint64_t(wraps) * kNoiseSize;
}

uint32_t SfxrAdvanceRandom(uint32_t state, uint64_t draws)
{
    // The generator is x -> a x + c (mod 2^32); compose that map with itself by squaring.
    uint32_t mul = 1, add = 0;
    uint32_t stepMul = 214013u, stepAdd = 2531011u;
    // Each pass handles one bit of draws, so at most 64 passes are needed: 5 draws combine the
    // one-step map and the four-step map.
    for (; draws > 0; draws >>= 1) {
        if (draws & 1) {
            mul *= stepMul;
            add = add * stepMul + stepAdd;
        }
        // stepAdd has to be updated while stepMul still holds the unsquared multiplier.
        stepAdd = stepAdd * stepMul + stepAdd;
        stepMul *= stepMul;
    }
    return state * mul + add;
}

bool SfxrExportWav(const char* path)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    std::fwrite("RIFF", 1, 4, file);
    Put32(file, 0);  // filled in at the end
    std::fwrite("WAVEfmt ", 1, 8, file);
    Put32(file, 16);
    // Format 1 is plain PCM, followed by one channel, 44100 samples a second, the bytes per
    // second, 2 bytes per frame and 16 bits per sample.
    Put16(file, 1);
    Put16(file, 1);
    Put32(file, 44100);
    Put32(file, 44100 * 2);
    Put16(file, 2);
    Put16(file, 16);
    std::fwrite("data", 1, 4, file);
    long dataSizeAt = std::ftell(file);
    Put32(file, 0);
    // Plays through the shared state, so any sound in progress in gState is replaced and
    // gRandomState moves on.
    SfxrStart();
    uint32_t samples = 0;
    while (gState.playing) {
        for (int i = 0; i < kExportBlock && gState.playing; i++) {
            // The export is four times louder than SfxrRender before clamping, and is then scaled
            // to 32000, not 32767.
            float v = std::clamp(SynthSample(gState, gSfxr, gRandomState) * 4.0f, -1.0f, 1.0f);
            Put16(file, uint16_t(int16_t(v * 32000.0f)));
            samples++;
        }
    }
    std::fseek(file, 4, SEEK_SET);
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 1000 samples give 2000
    // bytes of data and a size of 2036.
    Put32(file, 36 + samples * 2);
    std::fseek(file, dataSizeAt, SEEK_SET);
    Put32(file, samples * 2);
    return std::fclose(file) == 0;
}
