/*
 * Turns a TrackStyle into one loop period of mono float samples. TrackRenderer fixes a grid of
 * sixteenth steps from the tempo, then adds chords, bass and drums bar by bar and the melody last,
 * all into one shared buffer whose writes wrap at its end. A single generator, seeded from the
 * track's name, feeds both the drum noise and the tune, so the order of calls shapes the result.
 * SmoothJoins then finds places to cut the finished loop, and StartingAt rotates it to one of
 * them.
 */
#pragma once
// Short looping music tracks: a generated tune over chords, bass and drums, rendered
// so that the end runs seamlessly into the start.
#include "tools/sounds/SoundBuilders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sounds {

// Samples per second. The times in this code are turned into sample counts with it, so changing it
// changes file sizes but not tempo.
constexpr int kMusicRate = 22050;

// Each value is one case in DrumBar. Apart from kTick and kWaltz, the patterns are written for
// bars of 16 steps; kWaltz fits 12.
enum Drums { kNoDrums, kRock, kWaltz, kGallop, kTaiko, kTick, kMarch, kShuffle };
// The order must match the rows of kSteps, which are picked by this value.
enum Mode { kMajor, kMinor, kDorian, kPhrygian, kMixolydian };

// Chord degrees count from 0, so 0 is the chord on the root and 4 the one on the fifth. Bars
// should be even, since the melody is laid out in phrases of two.
struct TrackStyle {
    const char* name;
    int bpm;
    int beatsPerBar;
    int bars;
    int root;  // semitones from A4
    Mode mode;
    std::array<int, 4> chords;  // scale degrees, one per bar, repeating
    Wave lead;
    Wave bass;
    Drums drums;
    float density;  // chance of a new melody note on each eighth
    bool pad;
    bool arpeggio;
};

inline const int* ModeSteps(Mode mode)
{
    static const int kSteps[5][7] = {{0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}, {0, 2, 3, 5, 7, 9, 10},
                                     {0, 1, 3, 5, 7, 8, 10}, {0, 2, 4, 5, 7, 9, 10}};
    return kSteps[mode];
}

// Semitone of a scale degree (any integer) above the root.
inline int DegreeSemitone(Mode mode, int degree)
{
    // C++ division rounds toward zero, so negative degrees are rounded down by hand. Degree -1
    // gives octave -1 and index 6, in major 11 - 12 = -1, the note just under the root; degree -7
    // gives index 0 and -12.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int index = degree - octave * 7;
    return ModeSteps(mode)[index] + 12 * octave;
}

// Serves one Render call: the notes are added onto mix, which is cleared only in the constructor,
// and the generator moves on as it is used.
class TrackRenderer {
public:
    explicit TrackRenderer(const TrackStyle& style) : style(style), random(NameSeed(style.name, 77))
    {
        // Kept as a fraction: at 120 beats a minute a step is 2756.25 samples, and rounding it
        // here would add up to an audible drift over a track.
        stepSamples = double(kMusicRate) * 60.0 / style.bpm / 4.0;  // sixteenth notes
        stepsPerBar = style.beatsPerBar * 4;
        // The exact loop period. Eight bars of 16 steps at 120 beats a minute give 128 * 2756.25 =
        // 352800 samples, or 16 seconds.
        length = size_t(std::llround(stepSamples * stepsPerBar * style.bars));
        mix.assign(length, 0.0f);
    }

    std::vector<float> Render()
    {
        for (int bar = 0; bar < style.bars; bar++) {
            Chords(bar);
            Bass(bar);
            DrumBar(bar);
        }
        // Runs after the drums, which have already drawn noise from the same generator. Changing a
        // drum pattern therefore changes the tune too.
        Melody();
        float peak = 0.0f;
        for (float s : mix)
            peak = std::max(peak, std::fabs(s));
        // A silent mix has peak 0 and is left alone, which avoids dividing by it.
        if (peak > 0.0f)
            for (float& s : mix)
                s *= 0.55f / peak;  // a little under the effects
        return mix;
    }

private:
    // Rounds the whole product, not a running sum, so a step is never more than half a sample off
    // the grid.
    size_t StepStart(int step) const { return size_t(std::llround(double(step) * stepSamples)); }
    int ChordDegree(int bar) const { return style.chords[size_t(bar % 4)]; }

    // The phase counts cycles, and only its fraction is used. Square and saw are scaled down to
    // 0.6 and 0.7 because they sound louder than a sine of the same height.
    static float Oscillator(Wave wave, double phase)
    {
        double f = phase - std::floor(phase);
        switch (wave) {
        case kSquare: return f < 0.5 ? 0.6f : -0.6f;
        case kSaw: return float(1.0 - 2.0 * f) * 0.7f;
        case kTriangle: return float(4.0 * std::fabs(f - 0.5) - 1.0);
        default: return float(std::sin(6.283185307 * f));  // sine
        }
    }

    // Adds one note; anything past the end wraps to the start, so the loop has no seam.
    void Tone(int step, int steps, int semitone, Wave wave, float gain, float decay, float cutoff = 0.3f)
    {
        const double hz = 440.0 * std::pow(2.0, semitone / 12.0);
        const size_t start = StepStart(step);
        const size_t held = size_t(double(steps) * stepSamples);
        // Played after the held part, 882 samples in which the level falls to zero; stopping at
        // once would click.
        const size_t release = size_t(0.04 * kMusicRate);
        float low = 0.0f;
        for (size_t i = 0; i < held + release; i++) {
            float t = float(i) / kMusicRate;
            // Rises over 8 milliseconds, then decays toward 0.45 and not toward zero, so long
            // notes keep sounding until their release.
            float env = std::min(1.0f, t / 0.008f) * (0.45f + 0.55f * std::exp(-t / decay));
            if (i >= held)
                env *= 1.0f - float(i - held) / float(release);
            float x = Oscillator(wave, hz * double(i) / kMusicRate);
            // A one-pole low-pass filter: low moves by the fraction cutoff toward each new sample,
            // so a smaller cutoff gives a duller tone.
            low += (x - low) * cutoff;
            mix[(start + i) % length] += low * env * gain;
        }
    }

    void Hit(int step, float gain, float pitchHz, float pitchDrop, float toneDecay, float noiseDecay, float noiseGain,
             bool bright)
    {
        const size_t start = StepStart(step);
        // Half a second whatever the decay times, so each hit uses the same number of random draws
        // and retuning a drum leaves the melody as it was.
        const size_t count = size_t(0.5 * kMusicRate);
        double phase = 0.0;
        float previous = 0.0f;
        for (size_t i = 0; i < count; i++) {
            float t = float(i) / kMusicRate;
            // The pitch glides down: a kick starts at 120 and, with a drop of 0.6, settles toward
            // 48. Because hz changes, the phase is summed sample by sample.
            double hz = pitchHz * (1.0 - pitchDrop * (1.0 - std::exp(-t / 0.04f)));
            phase += hz / kMusicRate;
            float tone = float(std::sin(6.283185307 * phase)) * std::exp(-t / toneDecay);
            float noise = random.Range(-1.0f, 1.0f);
            // Taking the difference of neighbouring noise samples removes the low part, which
            // leaves the hiss of a hi-hat.
            float shaped = bright ? noise - previous : noise;
            previous = noise;
            float value = tone + shaped * noiseGain * std::exp(-t / noiseDecay);
            mix[(start + i) % length] += value * gain;
        }
    }

    void Kick(int step, float gain = 0.9f) { Hit(step, gain, 120.0f, 0.6f, 0.18f, 0.01f, 0.2f, false); }
    void Snare(int step, float gain = 0.3f) { Hit(step, gain, 190.0f, 0.1f, 0.05f, 0.07f, 0.8f, false); }
    // With a pitch of 0 the phase never moves and the tone stays silent, so only the bright noise
    // is heard.
    void HiHat(int step, float gain = 0.12f) { Hit(step, gain, 0.0f, 0.0f, 0.001f, 0.02f, 0.7f, true); }
    void Tom(int step, float gain = 0.8f) { Hit(step, gain, 85.0f, 0.25f, 0.35f, 0.05f, 0.3f, false); }

    void DrumBar(int bar)
    {
        const int b = bar * stepsPerBar;
        switch (style.drums) {
        case kNoDrums: break;
        case kRock:
            for (int s : {0, 8}) Kick(b + s);
            for (int s : {4, 12}) Snare(b + s);
            for (int s = 0; s < 16; s += 2) HiHat(b + s);
            break;
        case kWaltz:
            Kick(b);
            for (int s : {4, 8}) Snare(b + s, 0.25f);
            break;
        case kGallop:
            // The hits at 3 and 11 fall just before a beat and are played at 0.5 instead of 0.8,
            // which makes them pick-ups to the beat.
            for (int s : {0, 3, 4, 8, 11, 12}) Kick(b + s, s % 4 ? 0.5f : 0.8f);
            for (int s : {4, 12}) Snare(b + s, 0.35f);
            for (int s = 0; s < 16; s += 2) HiHat(b + s);
            break;
        case kTaiko:
            for (int s : {0, 6, 8, 12}) Tom(b + s);
            Tom(b + 14, 0.4f);
            break;
        case kTick:
            // Counts to stepsPerBar, so this pattern fits a bar of any length.
            for (int s = 0; s < stepsPerBar; s += 4) HiHat(b + s, 0.15f);
            Kick(b, 0.5f);
            break;
        case kMarch:
            for (int s : {0, 8}) Kick(b + s);
            for (int s : {4, 12, 14}) Snare(b + s, 0.35f);
            break;
        case kShuffle:
            for (int s = 0; s < 16; s += 4) {
                HiHat(b + s);
                HiHat(b + s + 3, 0.1f);
            }
            for (int s : {0, 10}) Kick(b + s, 0.7f);
            for (int s : {4, 12}) Snare(b + s, 0.35f);
            break;
        }
    }

    void Chords(int bar)
    {
        const int degree = ChordDegree(bar);
        const int b = bar * stepsPerBar;
        // Degrees 0, 2 and 4 above the chord's own make a triad, held for the bar one octave below
        // the root.
        if (style.pad)
            for (int k = 0; k < 3; k++)
                Tone(b, stepsPerBar, style.root - 12 + DegreeSemitone(style.mode, degree + 2 * k), kSine, 0.09f, 2.0f);
        if (style.arpeggio)
            for (int s = 0; s < stepsPerBar; s += 2) {
                // Runs up and back through the triad: k goes 0, 1, 2, 3 and gives the degrees 0,
                // 2, 4, 2.
                int k = (s / 2) % 4;
                int tone = DegreeSemitone(style.mode, degree + (k == 3 ? 2 : 2 * k));
                Tone(b + s, 1, style.root + tone, kSquare, 0.06f, 0.08f, 0.2f);
            }
    }

    void Bass(int bar)
    {
        const int degree = ChordDegree(bar);
        const int b = bar * stepsPerBar;
        const int rootNote = style.root - 24 + DegreeSemitone(style.mode, degree);
        for (int beat = 0; beat < style.beatsPerBar; beat++) {
            // In four-beat bars the bass plays on beats 0 and 2 only, and its notes last 7 of the
            // 8 steps between them. Shuffle, gallop and three-beat bars play each beat for 3 steps
            // of 4. The test for steps below must agree with this one.
            if (style.beatsPerBar == 4 && beat % 2 == 1 && style.drums != kShuffle && style.drums != kGallop)
                continue;
            int note = rootNote;
            // The last beat of a shuffle bar moves up four degrees, to the fifth of the chord, and
            // leads into the next bar.
            if (beat == style.beatsPerBar - 1 && style.drums == kShuffle)
                note = style.root - 24 + DegreeSemitone(style.mode, degree + 4);
            int steps = (style.beatsPerBar == 4 && style.drums != kShuffle && style.drums != kGallop) ? 7 : 3;
            Tone(b + beat * 4, steps, note, style.bass, 0.35f, 0.25f, 0.12f);
        }
    }

    // A two-bar phrase, repeated with its ending changed, then a second phrase: A A' B A.
    void Melody()
    {
        // The two rhythms and then the two pitch lines are drawn in this order from the shared
        // generator; swapping the calls would give another tune.
        const int phraseSteps = stepsPerBar * 2;
        std::vector<int> rhythm = Rhythm(phraseSteps);
        std::vector<int> answerRhythm = Rhythm(phraseSteps);
        std::vector<int> phraseA = Pitches(rhythm, 0);
        std::vector<int> phraseB = Pitches(answerRhythm, 2);
        std::vector<int> phraseA2 = phraseA;
        // The answer ends on degree 0, so it sounds closed. Phrases of one or two notes are left
        // unchanged.
        if (phraseA2.size() > 2) {
            phraseA2[phraseA2.size() - 1] = 0;
            phraseA2[phraseA2.size() - 2] += 1;
        }
        // Eight bars make four phrases, sixteen play the pattern twice, and four bars hold only
        // the first phrase and its answer.
        const int phrases = style.bars / 2;
        for (int p = 0; p < phrases; p++) {
            int kind = p % 4;
            const std::vector<int>& r = kind == 2 ? answerRhythm : rhythm;
            const std::vector<int>& pitches = kind == 1 ? phraseA2 : kind == 2 ? phraseB : phraseA;
            PlayPhrase(p * phraseSteps, r, pitches, phraseSteps, p == phrases - 1);
        }
    }

    std::vector<int> Rhythm(int steps)
    {
        std::vector<int> starts;
        for (int s = 0; s < steps; s += 2) {
            bool strong = s % 8 == 0;
            // The first step is taken without a draw, so a rhythm is never empty. On strong steps
            // a density of 0.45 becomes a chance of 0.75.
            if (s == 0 || random.Next() < (strong ? style.density + 0.3f : style.density))
                starts.push_back(s);
        }
        return starts;
    }

    std::vector<int> Pitches(const std::vector<int>& rhythm, int startDegree)
    {
        std::vector<int> degrees;
        int degree = startDegree;
        for (size_t i = 0; i < rhythm.size(); i++) {
            int move = random.Int(5) - 2;
            if (rhythm[i] % 8 == 0)
                move += (degree % 2 == 0) ? 0 : (random.Next() < 0.5f ? 1 : -1);  // land on chord tones
            // Holds the line between two degrees under the root and nine above it, so a random
            // walk can't leave the lead's range.
            degree = std::clamp(degree + move, -2, 9);
            degrees.push_back(degree);
        }
        return degrees;
    }

    // The track's very last note is held into the loop's start, so that the end flows
    // into the beginning instead of falling silent before it.
    void PlayPhrase(int firstStep, const std::vector<int>& rhythm, const std::vector<int>& degrees, int phraseSteps,
                    bool lastPhrase)
    {
        for (size_t i = 0; i < rhythm.size(); i++) {
            const bool lastNote = i + 1 == rhythm.size();
            int next = lastNote ? phraseSteps : rhythm[i + 1];
            // Notes stop one step before the next: starts at 4 and 8 give 3 steps. The closing
            // note of the track instead runs one step past the end, and Tone wraps that into the
            // start.
            int steps = lastNote && lastPhrase ? next - rhythm[i] + 1 : std::max(1, next - rhythm[i] - 1);
            int bar = (firstStep + rhythm[i]) / stepsPerBar;
            // Odd chord degrees move the melody up one degree, even ones leave it as written.
            int degree = degrees[i] + ChordDegree(bar) % 2;  // lean toward the chord
            int semitone = style.root + DegreeSemitone(style.mode, degree);
            Tone(firstStep + rhythm[i], steps, semitone, style.lead, 0.3f, 0.3f, style.lead == kSquare ? 0.25f : 0.35f);
        }
    }

    TrackStyle style;
    ToolRandom random;
    double stepSamples = 0.0;
    int stepsPerBar = 16;
    size_t length = 0;
    // Holds one loop period. Size it before any note is added, since writes are taken modulo
    // length.
    std::vector<float> mix;
};

// A rendered mix is one period of its loop, but the downbeat opens with drum
// noise, so a file cut there jumps at the seam. A file starts instead a little
// before the downbeat, where the last bar's tail runs smoothly, and ends on the
// sample before: the end joins the start like any two neighbouring samples.
// These are such starts, smoothest first, at least a millisecond apart.
inline std::vector<size_t> SmoothJoins(const std::vector<float>& loop, size_t count)
{
    const size_t length = loop.size();
    const size_t search = size_t(0.02 * kMusicRate);
    const size_t reach = 8;  // samples on each side a join's roughness counts
    const size_t apart = size_t(0.001 * kMusicRate);
    // With 441 samples to search and 8 on each side, a loop under 898 samples is too short; 0 is
    // then the only join.
    if (length < 2 * (search + reach))
        return {0};
    // Wraps around, because the window of a start near the end reaches into the beginning of the
    // loop.
    auto at = [&](size_t i) { return loop[i % length]; };
    std::vector<std::pair<float, size_t>> scored;
    for (size_t back = 1; back < search; back++) {
        const size_t start = length - back;
        float roughness = 0.0f;
        // Sums 17 jumps between neighbouring samples, the join's own among them, so a calm spot
        // wins over a single lucky sample.
        for (size_t j = start - reach; j <= start + reach; j++)
            roughness += std::fabs(at(j) - at(j - 1));
        scored.push_back({roughness, start});
    }
    // Sorts by roughness; equal values fall back on the earlier start, which keeps the order
    // fixed.
    std::sort(scored.begin(), scored.end());
    std::vector<size_t> joins;
    for (const auto& [roughness, start] : scored) {
        bool near = false;
        for (size_t taken : joins)
            near = near || (start > taken ? start - taken : taken - start) < apart;
        if (!near)
            joins.push_back(start);
        // Stops once enough joins are taken. Fewer come back if the candidates run out first,
        // since each must be at least 22 samples from those chosen.
        if (joins.size() == count)
            break;
    }
    return joins;
}

// The loop as a file that starts at sample start.
inline std::vector<float> StartingAt(std::vector<float> loop, size_t start)
{
    // The modulo turns a start equal to the length into 0, and the maximum with 1 keeps an empty
    // loop from dividing by zero.
    std::rotate(loop.begin(), loop.begin() + long(start % std::max<size_t>(loop.size(), 1)), loop.end());
    return loop;
}

// The name seeds the generator, so renaming a track rewrites its melody. The three-beat tracks use
// kWaltz, the pattern that fits their 12 steps.
inline std::vector<TrackStyle> AllTracks()
{
    // name, bpm, beats, bars, root, mode, chords, lead, bass, drums, density, pad, arpeggio
    return {
        {"World", 112, 4, 16, -9, kMajor, {0, 3, 4, 0}, kTriangle, kSine, kRock, 0.45f, true, false},
        {"Home", 84, 4, 8, -7, kMajor, {0, 5, 3, 4}, kSine, kSine, kTick, 0.35f, true, false},
        {"Stable", 120, 4, 8, -5, kMixolydian, {0, 6, 3, 0}, kSquare, kSaw, kShuffle, 0.5f, false, false},
        {"Paddock", 104, 4, 8, -4, kMajor, {0, 4, 5, 3}, kTriangle, kSine, kRock, 0.4f, true, false},
        {"Dung", 92, 4, 8, -10, kDorian, {0, 3, 0, 4}, kSquare, kSaw, kMarch, 0.4f, false, false},
        {"Betting", 132, 4, 8, -3, kMinor, {0, 5, 6, 4}, kSquare, kSaw, kShuffle, 0.55f, false, true},
        {"Racing", 168, 4, 16, -7, kMajor, {0, 4, 3, 4}, kSaw, kSaw, kGallop, 0.65f, false, false},
        {"Abandoned", 70, 4, 8, -12, kMinor, {0, 5, 3, 4}, kSine, kSine, kNoDrums, 0.3f, true, false},
        {"Sumo", 100, 4, 8, -8, kPhrygian, {0, 0, 1, 0}, kTriangle, kSine, kTaiko, 0.4f, false, false},
        {"SumoBattle", 150, 4, 8, -8, kPhrygian, {0, 1, 0, 6}, kSaw, kSaw, kTaiko, 0.6f, false, false},
        {"Biohacker", 108, 4, 8, -11, kMinor, {0, 5, 0, 6}, kSaw, kSquare, kRock, 0.35f, false, true},
        {"BiohackerDoorOpen", 120, 4, 4, -6, kMinor, {0, 2, 4, 6}, kSine, kSaw, kNoDrums, 0.5f, true, true},
        {"Circus", 160, 3, 16, -7, kMajor, {0, 4, 4, 0}, kSquare, kSine, kWaltz, 0.6f, false, false},
        {"CircusTimpani", 120, 4, 4, -14, kMinor, {0, 4, 0, 4}, kSine, kSine, kMarch, 0.2f, false, false},
        {"Saloon", 124, 4, 8, -9, kMajor, {0, 3, 0, 4}, kSquare, kSine, kShuffle, 0.55f, false, false},
        {"PowerPlant", 96, 4, 8, -10, kDorian, {0, 0, 6, 5}, kSaw, kSquare, kMarch, 0.35f, false, true},
        {"Splinx", 104, 4, 8, -4, kDorian, {0, 3, 0, 4}, kSine, kSine, kTick, 0.4f, true, true},
        {"VialWorld", 80, 4, 8, -2, kMajor, {0, 5, 3, 4}, kSine, kSine, kNoDrums, 0.35f, true, true},
        {"Cave", 62, 4, 8, -14, kMinor, {0, 0, 5, 4}, kTriangle, kSine, kNoDrums, 0.25f, true, false},
        {"Club", 116, 4, 8, -6, kDorian, {0, 3, 1, 4}, kSine, kSine, kShuffle, 0.5f, true, false},
        {"Acres", 90, 3, 16, -5, kMajor, {0, 3, 4, 0}, kTriangle, kSine, kWaltz, 0.45f, true, false},
        {"Sweetie", 76, 4, 8, -3, kMajor, {0, 5, 3, 4}, kSine, kSine, kTick, 0.35f, true, false},
        {"CarLot", 126, 4, 8, -2, kMixolydian, {0, 3, 6, 0}, kSquare, kSaw, kRock, 0.5f, false, false},
        {"Glue", 88, 4, 8, -11, kMinor, {0, 3, 5, 4}, kSaw, kSaw, kMarch, 0.3f, false, false},
        {"Hutch", 140, 4, 8, 0, kMajor, {0, 3, 4, 0}, kSquare, kSine, kRock, 0.55f, false, false},
        {"Tent", 100, 4, 8, -8, kPhrygian, {0, 1, 0, 6}, kTriangle, kSine, kTick, 0.45f, true, false},
        {"Mart", 106, 4, 8, -7, kMajor, {0, 5, 1, 4}, kSine, kSine, kTick, 0.4f, true, false},
        {"Lab", 110, 4, 8, -5, kMinor, {0, 6, 5, 4}, kSquare, kSaw, kTick, 0.45f, false, true},
        {"Zoo", 118, 4, 8, -3, kMixolydian, {0, 6, 3, 0}, kTriangle, kSine, kRock, 0.5f, false, false},
        {"Junk", 96, 4, 8, -9, kDorian, {0, 3, 0, 6}, kSaw, kSquare, kShuffle, 0.45f, false, false},
    };
}

} // namespace sounds
