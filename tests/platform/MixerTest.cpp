/*
 * Mixes small sources built in memory and compares the output sample by sample with values worked
 * out by hand. Each voice is a source plus a cursor; the cursor carries the position and the
 * finished flag from one mixing call to the next, so a test can look at it afterwards or mix again
 * with it. The last tests cover the two ways from float samples to 16-bit ones, where values out
 * of range are clipped.
 */
#include "platform/AudioKit.h"
#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// With two channels the samples are interleaved, left before right, so four samples make two
// frames.
AudioSourceRef Source(std::vector<int16_t> samples, int channels = 1, int rate = kAudioRate)
{
    auto source = std::make_shared<AudioSource>();
    source->samples = std::move(samples);
    source->channels = channels;
    source->sampleRate = rate;
    return source;
}

// Mixes one voice alone and returns the stereo result.
std::vector<float> MixAlone(const AudioSource& source, VoiceCursor& cursor, VoiceGains gains, float pitch,
                            bool looped, int frames)
{
    // Two floats a frame, starting from silence, so the result holds this voice alone.
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    MixVoiceInto(source, cursor, gains, pitch, looped, kAudioRate, out.data(), frames);
    return out;
}

const AudioSourceRef kRamp = Source({1000, 2000, 3000, 4000});
} // namespace

TEST(Mixer, PanSplitsTheVolumeLinearly)
{
    struct Case { float volume, pan, left, right; };
    // Left is volume * (1 - pan) and right is volume * pan: volume 2 at pan 0.25 gives 1.5 and
    // 0.5. A pan outside 0 to 1 is clamped first, so -3 acts as 0 and 7 as 1.
    const Case cases[] = {
        {1.0f, 0.5f, 0.5f, 0.5f}, {1.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
        {2.0f, 0.25f, 1.5f, 0.5f}, {1.0f, -3.0f, 1.0f, 0.0f}, {1.0f, 7.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        VoiceGains g = PanGains(c.volume, c.pan);
        EXPECT_FLOAT_EQ(g.left, c.left) << c.pan;
        EXPECT_FLOAT_EQ(g.right, c.right) << c.pan;
    }
}

TEST(Mixer, OneShotPlaysItsSamplesOnceWithGains)
{
    VoiceCursor cursor;
    std::vector<float> out = MixAlone(*kRamp, cursor, {0.5f, 0.25f}, 1.0f, false, 6);
    // The first frame is 1000 * 0.5 and 1000 * 0.25. The source has four frames, so the last two
    // of the six stay silent.
    const std::vector<float> expected = {500, 250, 1000, 500, 1500, 750, 2000, 1000, 0, 0, 0, 0};
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(cursor.finished);
    // A finished voice adds nothing more.
    std::vector<float> again = MixAlone(*kRamp, cursor, {1, 1}, 1.0f, false, 2);
    EXPECT_EQ(again, std::vector<float>(4, 0.0f));
}

TEST(Mixer, LoopWrapsAroundAndNeverFinishes)
{
    VoiceCursor cursor;
    std::vector<float> out = MixAlone(*kRamp, cursor, {1, 0}, 1.0f, true, 10);
    const float expectedLeft[] = {1000, 2000, 3000, 4000, 1000, 2000, 3000, 4000, 1000, 2000};
    for (int i = 0; i < 10; i++)
        EXPECT_FLOAT_EQ(out[2 * i], expectedLeft[i]) << i;
    EXPECT_FALSE(cursor.finished);
    // The position is kept inside the source: ten frames less two rounds of four leave 2.
    EXPECT_DOUBLE_EQ(cursor.position, 10.0 - 8.0);
}

TEST(Mixer, PitchResamplesByLinearInterpolation)
{
    VoiceCursor fast;
    std::vector<float> doubled = MixAlone(*kRamp, fast, {1, 1}, 2.0f, false, 3);
    // Pitch 2 reads positions 0 and 2; the next, 4, is past the end.
    EXPECT_EQ(doubled, (std::vector<float>{1000, 1000, 3000, 3000, 0, 0}));
    EXPECT_TRUE(fast.finished);

    VoiceCursor slow;
    std::vector<float> halved = MixAlone(*kRamp, slow, {1, 0}, 0.5f, false, 7);
    // Positions go 0, 0.5, 1 and so on up to 3, and a half position gives the mean of its
    // neighbours. After seven frames the cursor is at 3.5, still before the end at 4.
    const float expectedLeft[] = {1000, 1500, 2000, 2500, 3000, 3500, 4000};
    for (int i = 0; i < 7; i++)
        EXPECT_FLOAT_EQ(halved[2 * i], expectedLeft[i]) << i;
    EXPECT_FALSE(slow.finished);

    // A source at half the output rate plays each frame twice as long.
    AudioSourceRef lowRate = Source({0, 1000}, 1, kAudioRate / 2);
    VoiceCursor cursor;
    std::vector<float> out = MixAlone(*lowRate, cursor, {1, 0}, 1.0f, false, 3);
    // Index 2 is the left side of the second frame, read at position 0.5 between 0 and 1000.
    EXPECT_FLOAT_EQ(out[2], 500.0f);
}

TEST(Mixer, StereoSourceKeepsItsChannels)
{
    AudioSourceRef stereo = Source({100, -100, 200, -200}, 2);
    VoiceCursor cursor;
    std::vector<float> out = MixAlone(*stereo, cursor, {1, 1}, 1.0f, false, 2);
    EXPECT_EQ(out, (std::vector<float>{100, -100, 200, -200}));
}

TEST(Mixer, NonPositiveOrBrokenPitchAddsNothing)
{
    // NaN compares false with everything, so a plain "pitch <= 0" test would let it through.
    for (float pitch : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        VoiceCursor cursor;
        std::vector<float> out = MixAlone(*kRamp, cursor, {1, 1}, pitch, true, 4);
        EXPECT_EQ(out, std::vector<float>(8, 0.0f)) << pitch;
    }
}

TEST(Mixer, PcmConversionClips)
{
    const float mix[] = {40000.0f, -40000.0f, 123.7f, -5.5f};
    int16_t out[4];
    MixToPcm16(mix, out, 4);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    // The fraction is dropped toward zero: rounding would give 124 here, and rounding down would
    // give -6 below.
    EXPECT_EQ(out[2], 123);
    EXPECT_EQ(out[3], -5);
}

TEST(Mixer, RenderedSamplesBecomeAMonoSource)
{
    const float rendered[] = {0.0f, 12.0f, -40000.0f};
    AudioSourceRef source = MakeAudioSource(rendered, 3, kAudioRate);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->channels, 1);
    EXPECT_EQ(source->FrameCount(), 3);
    EXPECT_EQ(source->samples, (std::vector<int16_t>{0, 12, -32768}));
}
