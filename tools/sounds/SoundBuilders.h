#pragma once
// Building blocks for the game's effects: synthesiser patches, and small compositions
// of rendered patches for what one patch cannot say (crowds, claps, tunes, loops).
#include "engine/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

constexpr int kSynthRate = 44100;
constexpr int kClipRate = 22050;  // compositions are stored at half rate to stay small

// A small generator of our own, so content does not depend on the game's sequences.
struct ToolRandom {
    uint32_t state;
    explicit ToolRandom(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    int Int(int n) { return std::min(int(Next() * float(n)), n - 1); }
};

inline uint32_t NameSeed(const std::string& name, int salt = 0)
{
    uint32_t h = 2166136261u ^ uint32_t(salt);
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

// The synthesiser's waveforms; the triangle is for the music renderer only.
enum Wave { kSquare = 0, kSaw = 1, kSine = 2, kNoise = 3, kTriangle = 4 };

// The synthesiser's start period for a pitch in Hz (it runs 8 sub-samples per sample).
inline float FreqParam(float hz)
{
    float v = hz / 3528.0f - 0.001f;
    return v > 0.0f ? std::min(std::sqrt(v), 1.0f) : 0.0f;
}

// An envelope stage parameter lasting about `seconds`.
inline float StageParam(float seconds)
{
    return std::clamp(std::sqrt(seconds * 44100.0f / 100000.0f), 0.0f, 1.0f);
}

// A plain tone or noise with a three-stage envelope whose peak is about `loudness`.
inline SfxrParams Patch(Wave wave, float hz, float attack, float sustain, float decay, float loudness = 0.45f)
{
    SfxrParams p;
    p.waveform = wave;
    p.startFreq = FreqParam(hz);
    p.attack = StageParam(attack);
    p.sustain = StageParam(sustain);
    p.decay = StageParam(decay);
    p.lowPassCutoff = 1.0f;
    const float amplitude = wave == kSquare ? 0.5f : 1.0f;
    p.volume = loudness / (amplitude * 0.1f);
    return p;
}

// Samples of a patch, -1..1 at 44,100 Hz.
inline std::vector<float> Render(const SfxrParams& p)
{
    gSfxr = p;
    std::vector<int16_t> buffer(kSfxrMaxRenderSamples);
    int n = SfxrRender(buffer.data(), kSfxrMaxRenderSamples);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        out[size_t(i)] = float(buffer[size_t(i)]) / 32767.0f;
    return out;
}

// A composition at kClipRate.
struct Clip {
    std::vector<float> samples;

    void Add(const std::vector<float>& rendered44k, float atSeconds, float gain = 1.0f)
    {
        size_t start = size_t(std::max(atSeconds, 0.0f) * kClipRate);
        size_t count = rendered44k.size() / 2;
        if (samples.size() < start + count)
            samples.resize(start + count, 0.0f);
        for (size_t i = 0; i < count; i++)
            samples[start + i] += 0.5f * (rendered44k[2 * i] + rendered44k[2 * i + 1]) * gain;
    }
    void Add(const SfxrParams& p, float atSeconds, float gain = 1.0f) { Add(Render(p), atSeconds, gain); }

    // Scales the whole clip so its peak is `peak`.
    void Normalize(float peak)
    {
        float most = 0.0f;
        for (float s : samples)
            most = std::max(most, std::fabs(s));
        if (most > 0.0f)
            for (float& s : samples)
                s *= peak / most;
    }
};

inline float NoteHz(float semitonesFromA4)
{
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

struct Note {
    float semitone;  // from A4
    float at;        // seconds
    float length;    // seconds of sustain
};

// A little tune played by one patch shape.
inline Clip Tune(const std::vector<Note>& notes, Wave wave, float decay, float loudness = 0.4f,
                 float vibrato = 0.0f)
{
    Clip clip;
    for (const Note& n : notes) {
        SfxrParams p = Patch(wave, NoteHz(n.semitone), 0.005f, n.length, decay, loudness);
        if (wave == kSquare)
            p.duty = 0.3f;
        if (vibrato > 0.0f) {
            p.vibratoDepth = vibrato;
            p.vibratoSpeed = 0.5f;
        }
        clip.Add(p, n.at);
    }
    return clip;
}

// A crowd vowel: many detuned filtered voices. `slide` > 0 bends the voices down.
inline Clip Crowd(uint32_t seed, float cutoff, float seconds, float slide, int voices = 18)
{
    ToolRandom r(seed);
    Clip clip;
    for (int v = 0; v < voices; v++) {
        SfxrParams p = Patch(kSaw, r.Range(140.0f, 330.0f), r.Range(0.15f, 0.35f), seconds * r.Range(0.4f, 0.6f),
                             r.Range(0.3f, 0.5f), 0.35f);
        p.vibratoDepth = r.Range(0.04f, 0.12f);
        p.vibratoSpeed = r.Range(0.25f, 0.45f);
        p.lowPassCutoff = std::clamp(cutoff + r.Range(-0.04f, 0.04f), 0.05f, 0.9f);
        p.lowPassResonance = 0.55f;
        p.freqSlide = -slide * r.Range(0.05f, 0.09f);
        clip.Add(p, r.Range(0.0f, 0.25f));
    }
    SfxrParams breath = Patch(kNoise, 2000.0f, 0.3f, seconds * 0.5f, 0.4f, 0.15f);
    breath.lowPassCutoff = 0.3f;
    clip.Add(breath, 0.05f);
    clip.Normalize(0.6f);
    return clip;
}

inline SfxrParams ClapPatch(ToolRandom& r)
{
    SfxrParams p = Patch(kNoise, 0.0f, 0.0f, 0.004f, r.Range(0.05f, 0.09f), 0.5f);
    p.startFreq = r.Range(0.55f, 0.75f);
    p.highPassCutoff = r.Range(0.15f, 0.25f);
    return p;
}

// Applause: claps scattered over `seconds`, thickest in the middle.
inline Clip Applause(uint32_t seed, float seconds, int claps)
{
    ToolRandom r(seed);
    Clip clip;
    for (int i = 0; i < claps; i++) {
        float t = r.Next();
        float shape = std::sin(3.1415927f * std::min(t * 1.3f, 1.0f));
        clip.Add(ClapPatch(r), t * seconds, 0.3f + 0.7f * shape * r.Next());
    }
    clip.Normalize(0.55f);
    return clip;
}

inline SfxrParams SnarePatch(float decay, float loudness)
{
    SfxrParams p = Patch(kNoise, 0.0f, 0.0f, 0.003f, decay, loudness);
    p.startFreq = 0.5f;
    p.highPassCutoff = 0.08f;
    return p;
}

// A roll that swells and ends on an accent with a cymbal.
inline Clip DrumRoll(float seconds)
{
    Clip clip;
    int hits = int(seconds * 24.0f);
    for (int i = 0; i < hits; i++) {
        float t = float(i) / 24.0f;
        float swell = 0.25f + 0.75f * (t / seconds);
        clip.Add(SnarePatch(0.05f, 0.5f), t, swell * (i % 2 ? 0.8f : 1.0f));
    }
    clip.Add(SnarePatch(0.25f, 0.6f), seconds);
    SfxrParams cymbal = Patch(kNoise, 0.0f, 0.0f, 0.02f, 0.9f, 0.3f);
    cymbal.startFreq = 0.9f;
    cymbal.highPassCutoff = 0.3f;
    clip.Add(cymbal, seconds);
    clip.Normalize(0.6f);
    return clip;
}

// A struck metal disc: inharmonic sine partials with long, unequal decays; the upper
// ones shimmer with a little vibrato.
inline Clip GongClip(float hz)
{
    Clip clip;
    const float ratios[] = {1.0f, 1.5f, 2.0f, 2.76f, 3.4f, 4.1f, 5.4f, 6.8f, 8.9f};
    const float gains[] = {1.0f, 0.7f, 0.6f, 0.5f, 0.45f, 0.4f, 0.35f, 0.3f, 0.25f};
    for (int i = 0; i < 9; i++) {
        SfxrParams p = Patch(kSine, hz * ratios[i], 0.004f, 0.05f, 2.2f - 0.2f * float(i), 0.5f * gains[i]);
        p.vibratoDepth = 0.01f + 0.004f * float(i);
        p.vibratoSpeed = 0.2f + 0.04f * float(i);
        clip.Add(p, 0.0f);
    }
    SfxrParams strike = Patch(kNoise, 0.0f, 0.0f, 0.005f, 0.08f, 0.2f);
    strike.startFreq = 0.3f;
    clip.Add(strike, 0.0f);
    clip.Normalize(0.65f);
    return clip;
}

// A patch held steady, cut to `seconds` with its end crossfaded into its start so it
// loops without a click.
inline Clip SeamlessLoop(SfxrParams p, float seconds)
{
    const float fade = 0.08f;
    p.attack = 0.0f;
    p.sustain = StageParam(seconds + fade + 0.3f);
    p.decay = 0.0f;
    Clip held;
    held.Add(p, 0.0f);
    const size_t skip = size_t(0.1f * kClipRate);
    const size_t length = size_t(seconds * kClipRate);
    const size_t fadeLength = size_t(fade * kClipRate);
    Clip loop;
    if (held.samples.size() < skip + length + fadeLength)
        return held;
    loop.samples.assign(held.samples.begin() + long(skip), held.samples.begin() + long(skip + length));
    for (size_t i = 0; i < fadeLength; i++) {
        float w = float(i) / float(fadeLength);
        loop.samples[i] = loop.samples[i] * w + held.samples[skip + length + i] * (1.0f - w);
    }
    return loop;
}

// A voice of a few syllables: a shaped tone whose pitch steps along a contour.
inline Clip Babble(uint32_t seed, Wave wave, float baseHz, int syllables, float cutoff, float vibrato)
{
    ToolRandom r(seed);
    Clip clip;
    float t = 0.0f;
    for (int s = 0; s < syllables; s++) {
        float length = r.Range(0.05f, 0.11f);
        SfxrParams p = Patch(wave, baseHz * r.Range(0.8f, 1.35f), 0.01f, length, r.Range(0.04f, 0.08f), 0.45f);
        p.duty = r.Range(0.2f, 0.5f);
        p.lowPassCutoff = cutoff;
        p.lowPassResonance = 0.7f;
        p.vibratoDepth = vibrato;
        p.vibratoSpeed = 0.6f;
        p.freqSlide = r.Range(-0.12f, 0.12f);
        clip.Add(p, t);
        t += length + r.Range(0.05f, 0.1f);
    }
    clip.Normalize(0.5f);
    return clip;
}

} // namespace sounds
