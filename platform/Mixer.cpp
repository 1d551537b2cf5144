/*
 * Adds voices onto a shared float buffer on the 16-bit scale and clips only in the final
 * conversion, so a sum may pass the 16-bit range on the way. MixVoiceInto turns pitch and sample
 * rates into a step through the source, leaves the long stretches to MixInner and does the last
 * frame itself. The position is kept in the cursor between calls, so each block goes on where the
 * previous one ended.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

AudioSourceRef MakeAudioSource(const float* samples, int count, int sampleRate)
{
    auto source = std::make_shared<AudioSource>();
    source->sampleRate = sampleRate;
    source->channels = 1;
    // A negative count gives an empty source, and the loop below does not run.
    source->samples.resize(size_t(std::max(count, 0)));
    for (int i = 0; i < count; i++)
        source->samples[size_t(i)] = int16_t(std::clamp(samples[i], -32768.0f, 32767.0f));
    return source;
}

VoiceGains PanGains(float volume, float pan)
{
    float p = std::clamp(pan, 0.0f, 1.0f);
    // The two gains add up to the volume: volume 0.8 with pan 0.25 gives 0.6 left and 0.2 right.
    return {volume * (1.0f - p), volume * p};
}

namespace {
// Linear interpolation between frame i and the next one (which wraps for loops).
inline float SampleAt(const int16_t* data, int channels, int channel, int frameCount, int64_t i, float frac,
                      bool looped)
{
    int64_t next = i + 1;
    // Without a loop the last frame is blended with itself, which holds its value.
    if (next >= frameCount)
        next = looped ? 0 : i;
    float a = data[i * channels + channel];
    float b = data[next * channels + channel];
    return a + (b - a) * frac;
}

// The common stretch where frame i + 1 exists: no wrapping or end checks per frame.
template <int Channels>
int MixInner(const int16_t* data, int frameCount, double& position, double step, VoiceGains gains, float* out,
             int frames)
{
    // Fixed point with 32 fraction bits keeps the inner loop free of float-to-int conversions.
    constexpr double kOne = 4294967296.0;
    const double last = double(frameCount - 1);
    if (!(position < last))
        return 0;
    // Counts the outputs that start before the last frame: with last 99, position 97.5 and step
    // 0.5 that is 3, at 97.5, 98 and 98.5.
    const int possible = int(std::min(double(frames), std::ceil((last - position) / step)));
    uint64_t fixed = uint64_t(position * kOne);
    const uint64_t fixedStep = uint64_t(step * kOne);
    int f = 0;
    for (; f < possible; f++) {
        const uint32_t i = uint32_t(fixed >> 32);
        // The blend reads frame i + 1, so i has to stay below the last frame.
        if (i >= uint32_t(frameCount - 1))
            break;
        const float frac = float(uint32_t(fixed)) * (1.0f / 4294967296.0f);
        const int16_t* at = data + size_t(i) * Channels;
        float left = at[0] + (at[Channels] - at[0]) * frac;
        float right = left;
        if constexpr (Channels == 2)
            right = at[1] + (at[3] - at[1]) * frac;
        out[2 * f] += left * gains.left;
        out[2 * f + 1] += right * gains.right;
        fixed += fixedStep;
    }
    position = double(fixed) / kOne;
    return f;
}
} // namespace

void MixVoiceInto(const AudioSource& source, VoiceCursor& cursor, VoiceGains gains, float pitch, bool looped,
                  int outputRate, float* out, int frames)
{
    const int frameCount = source.FrameCount();
    // An unusable pitch adds nothing and leaves the voice unfinished where it was; an empty source
    // finishes at once.
    if (cursor.finished || frameCount <= 0 || !(pitch > 0.0f) || !std::isfinite(pitch)) {
        cursor.finished = cursor.finished || frameCount <= 0;
        return;
    }
    // Source frames per output frame: a 22050 Hz source at pitch 1 into 44100 Hz output moves 0.5
    // each time.
    const double step = double(pitch) * double(source.sampleRate) / double(outputRate);
    const int16_t* data = source.samples.data();
    const int channels = source.channels;
    double position = cursor.position;
    int f = 0;
    while (f < frames) {
        if (position >= frameCount) {
            if (!looped) {
                cursor.finished = true;
                break;
            }
            // Keeps the overshoot, so 100.5 in a 100-frame loop becomes 0.5, also when one step is
            // longer than the whole source.
            position = std::fmod(position, double(frameCount));
        }
        f += channels == 2 ? MixInner<2>(data, frameCount, position, step, gains, out + 2 * f, frames - f)
                           : MixInner<1>(data, frameCount, position, step, gains, out + 2 * f, frames - f);
        if (f >= frames || position >= frameCount)
            continue;
        // The last frame, which interpolates toward the start (loop) or holds (one-shot).
        int64_t i = int64_t(position);
        float frac = float(position - double(i));
        float left = SampleAt(data, channels, 0, frameCount, i, frac, looped);
        float right = channels == 2 ? SampleAt(data, channels, 1, frameCount, i, frac, looped) : left;
        out[2 * f] += left * gains.left;
        out[2 * f + 1] += right * gains.right;
        position += step;
        f++;
    }
    // Catches an end reached just as the block filled up, when the check at the top of the loop no
    // longer runs.
    if (!looped && position >= frameCount)
        cursor.finished = true;
    cursor.position = position;
}

void MixToPcm16(const float* mix, int16_t* out, int count)
{
    for (int i = 0; i < count; i++)
        out[i] = int16_t(std::clamp(mix[i], -32768.0f, 32767.0f));
}
