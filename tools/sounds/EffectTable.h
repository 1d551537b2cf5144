/*
 * Recipes for building sound effects from a few numbers such as pitch and length. The patch shapes
 * start from Patch and then override single fields, while Sequence and Sting produce finished
 * clips and Fanfare produces notes. FromPatch, FromClip and FromLoop wrap a patch or a clip in a
 * Variant, and an Effect collects variants under one name. The functions are inline because they
 * are defined in a header, and they share no state.
 */
#pragma once
// Every effect name the game plays, and how each one sounds.
#include "tools/sounds/SoundBuilders.h"

#include <functional>
#include <string>
#include <vector>

namespace sounds {

// One variant: a synthesiser patch (stored as a parameter file) or a composed clip (WAV).
struct Variant {
    // Tells which of the next two fields holds the sound: patch when true, clip when false. The
    // other one keeps its default.
    bool synth = true;
    SfxrParams patch;
    Clip clip;
    int vol = 100;
    int pitchLow = 100;
    int pitchHigh = 100;
    float peak = 0.5f;  // loudest sample once written
};

struct Effect {
    std::string name;
    std::vector<Variant> variants;
};

// synth stays at its default of true, which is what marks the patch as the one in use. The volume
// comes last, so a caller who wants to change only that must pass both pitches too.
inline Variant FromPatch(const SfxrParams& p, int pitchLow = 100, int pitchHigh = 100, int vol = 100)
{
    Variant v;
    v.patch = p;
    v.pitchLow = pitchLow;
    v.pitchHigh = pitchHigh;
    v.vol = vol;
    return v;
}

inline Variant FromClip(const Clip& c, int pitchLow = 100, int pitchHigh = 100, int vol = 100)
{
    Variant v;
    v.synth = false;
    v.clip = c;
    v.pitchLow = pitchLow;
    v.pitchHigh = pitchHigh;
    v.vol = vol;
    return v;
}

// Loops run on under everything else: quieter than one-off effects.
inline Variant FromLoop(const Clip& c)
{
    // Only the peak drops, from the default 0.5 to 0.3. Volume and both pitch bounds stay at 100.
    Variant v = FromClip(c);
    v.peak = 0.3f;
    return v;
}

// ---- Patch shapes -------------------------------------------------------------

inline SfxrParams Blip(float hz, float length = 0.04f, Wave wave = kSquare)
{
    // The length is the sustain alone, and the decay adds half as much again on top: 0.04 is
    // followed by 0.06.
    SfxrParams p = Patch(wave, hz, 0.0f, length, length * 1.5f);
    p.duty = 0.4f;
    p.highPassCutoff = 0.1f;
    return p;
}

// Rising (slide < 0) or falling (slide > 0) blip.
inline SfxrParams Slide(Wave wave, float hz, float slide, float sustain, float decay)
{
    SfxrParams p = Patch(wave, hz, 0.0f, sustain, decay);
    p.freqSlide = slide;
    return p;
}

inline SfxrParams Coin(float hz, float jump, float decay = 0.3f)
{
    // The sustain is fixed, so a caller shapes the sound through the jump and the decay. Sparkle
    // builds on this patch, so changes here reach it too.
    SfxrParams p = Patch(kSquare, hz, 0.0f, 0.05f, decay);
    p.sustainBoost = 0.4f;
    p.jumpSpeed = 0.6f;
    p.jumpAmount = jump;
    p.duty = 0.2f;
    return p;
}

inline SfxrParams NoiseBurst(float brightness, float sustain, float decay, float lowPass = 1.0f,
                             float highPass = 0.0f)
{
    SfxrParams p = Patch(kNoise, 0.0f, 0.0f, sustain, decay);
    // Brightness is a raw startFreq value, not a pitch in hertz, so it is set after Patch, which
    // gets 0 for the pitch.
    p.startFreq = brightness;
    p.lowPassCutoff = lowPass;
    p.lowPassResonance = 0.3f;
    p.highPassCutoff = highPass;
    return p;
}

// A breath of noise whose filter opens (sweep > 0) or closes (sweep < 0).
inline SfxrParams Whoosh(float length, float sweep, float start = 0.25f)
{
    // The three parts add up to 1.1 times the length: 0.5 gives 0.2, 0.1 and 0.25.
    SfxrParams p = Patch(kNoise, 0.0f, length * 0.4f, length * 0.2f, length * 0.5f);
    p.startFreq = 0.6f;
    p.lowPassCutoff = start;
    p.lowPassCutoffSlide = sweep;
    p.lowPassResonance = 0.5f;
    p.highPassCutoff = 0.05f;
    return p;
}

inline SfxrParams Thud(float hz, float decay = 0.15f)
{
    SfxrParams p = Patch(kSine, hz, 0.0f, 0.01f, decay);
    // A positive slide falls, as noted at Slide, so the pitch drops during the decay. Bubbles uses
    // a negative one to rise.
    p.freqSlide = 0.25f;
    return p;
}

inline SfxrParams Knock(float hz, float decay = 0.08f)
{
    SfxrParams p = Patch(kSquare, hz, 0.0f, 0.005f, decay);
    p.duty = 0.5f;
    p.lowPassCutoff = 0.35f;
    p.freqSlide = 0.2f;
    return p;
}

inline SfxrParams Clink(float hz, float decay = 0.25f)
{
    SfxrParams p = Patch(kSine, hz, 0.0f, 0.01f, decay);
    p.phaserOffset = 0.05f;
    return p;
}

inline SfxrParams Machine(float hz, float length, float slide, float repeat)
{
    // The length covers the sustain only. The fixed 0.05 before it and the 0.2 decay after it come
    // on top.
    SfxrParams p = Patch(kSaw, hz, 0.05f, length, 0.2f);
    p.freqSlide = slide;
    p.repeatSpeed = repeat;
    p.lowPassCutoff = 0.5f;
    p.phaserOffset = 0.1f;
    p.phaserSlide = -0.05f;
    return p;
}

inline SfxrParams Bubbles(float hz, float length, float repeat)
{
    SfxrParams p = Patch(kSine, hz, 0.01f, length, 0.15f);
    p.freqSlide = -0.3f;
    p.repeatSpeed = repeat;
    return p;
}

inline SfxrParams Rustle(float length, float brightness = 0.7f)
{
    // Here the length is split 0.6 to 0.4 between sustain and decay, so it is the total. The
    // low-pass default is spelled out only to reach the high-pass argument behind it.
    SfxrParams p = NoiseBurst(brightness, length * 0.6f, length * 0.4f, 1.0f, 0.25f);
    p.repeatSpeed = 0.6f;
    p.freqSlide = 0.1f;
    return p;
}

inline SfxrParams Zap(float hz, float length)
{
    SfxrParams p = Patch(kSaw, hz, 0.0f, length * 0.4f, length * 0.6f);
    p.freqSlide = 0.35f;
    p.phaserOffset = 0.2f;
    p.phaserSlide = -0.1f;
    p.repeatSpeed = 0.55f;
    return p;
}

inline SfxrParams Buzz(float hz, float length)
{
    SfxrParams p = Patch(kSquare, hz, 0.0f, length, 0.05f);
    p.duty = 0.2f;
    p.vibratoDepth = 0.15f;
    p.vibratoSpeed = 0.7f;
    return p;
}

inline SfxrParams Sparkle(float hz)
{
    SfxrParams p = Coin(hz, 0.45f, 0.5f);
    // Coin always picks a square wave, so the waveform has to be replaced after the call.
    p.waveform = kSine;
    p.vibratoDepth = 0.05f;
    p.vibratoSpeed = 0.8f;
    return p;
}

// ---- Compositions -------------------------------------------------------------

inline Clip Sequence(const std::vector<std::pair<SfxrParams, float>>& parts)
{
    // Each part brings its own start time, which is passed on as it is. An empty list gives back a
    // default Clip.
    Clip clip;
    for (const auto& [patch, at] : parts)
        clip.Add(patch, at);
    return clip;
}

// A short arrival sting: three or four notes in the place's own colour.
inline Clip Sting(const std::string& name, Wave wave, float root)
{
    // The name is the only seed, so a place keeps its sting from run to run and renaming it can
    // change the tune. The shape is drawn before the note count, and swapping those draws could
    // change existing stings.
    ToolRandom r(NameSeed(name));
    static const int kShapes[4][4] = {{0, 4, 7, 12}, {0, 7, 4, 12}, {0, 5, 9, 12}, {7, 4, 0, 7}};
    const int* shape = kShapes[r.Int(4)];
    // A sting of three notes leaves out the last column of its shape, so {0, 4, 7, 12} ends on 7
    // and not on the octave.
    int count = 3 + r.Int(2);
    std::vector<Note> notes;
    float t = 0.0f;
    for (int i = 0; i < count; i++) {
        // Notes start 0.11 apart and last 0.07, which leaves short gaps, and the last one is held.
        // Four notes start at 0, 0.11, 0.22 and 0.33 and end at 0.58.
        float length = i == count - 1 ? 0.25f : 0.07f;
        notes.push_back({root + float(shape[i]), t, length});
        t += 0.11f;
    }
    return Tune(notes, wave, 0.2f, 0.35f, wave == kSine ? 0.05f : 0.0f);
}

inline std::vector<Note> Fanfare(float root, bool minor)
{
    // Offsets are in semitones: 3 makes a minor third and 4 a major one. The fifth (7) and the
    // octave (12) are the same in both.
    float third = minor ? 3.0f : 4.0f;
    // Three short repeats of the root lead up through the third and fifth to a held octave that
    // ends at 1.25. These are notes and not a clip, so the waveform is still open.
    return {{root, 0.0f, 0.08f},         {root, 0.12f, 0.08f},        {root, 0.24f, 0.08f},
            {root + third, 0.36f, 0.2f}, {root + 7.0f, 0.62f, 0.12f}, {root + 12.0f, 0.8f, 0.45f}};
}

} // namespace sounds
