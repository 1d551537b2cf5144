/*
 * Checks the mixer by the samples it puts out. Sources of one constant value are played into an
 * AudioContext, Mix fills a stereo buffer, and the results are compared with gains worked out by
 * hand. Mixing also moves playback on, so each Mix call decides where a sound or track stands when
 * the next check is made. The last test runs the shared audio device from start to shutdown.
 */
#include "platform/AudioKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// With every sample equal, the output shows the gain alone, whatever the playback position.
AudioSourceRef Constant(int16_t value, int frames)
{
    auto source = std::make_shared<AudioSource>();
    source->samples.assign(size_t(frames), value);
    return source;
}

std::vector<int16_t> MixFrames(AudioContext& context, int frames)
{
    // Two samples per frame, left then right: frame n is at out[2n] and out[2n + 1].
    std::vector<int16_t> out(size_t(frames) * 2);
    context.Mix(out.data(), frames);
    return out;
}

AudioPlayParams Params(float volume, float pan, bool looped = false)
{
    AudioPlayParams params;
    params.volume = volume;
    params.pan = pan;
    params.looped = looped;
    return params;
}
} // namespace

TEST(AudioContext, VolumesMultiplyInstanceEffectsAndMaster)
{
    AudioContext context;
    context.SetMasterVolume(2.0f);
    context.SetEffectsVolume(0.5f);
    context.Play(Constant(1000, 100), Params(0.8f, 0.25f));
    // 1000 * 0.8 * 0.5 * 2.0, split 0.75 left and 0.25 right.
    std::vector<int16_t> out = MixFrames(context, 4);
    EXPECT_EQ(out[0], 600);
    EXPECT_EQ(out[1], 200);
    // Changing a group volume reaches sounds already playing.
    context.SetEffectsVolume(0.25f);
    out = MixFrames(context, 1);
    // 1000 * 0.8 * 0.25 * 2.0 * 0.75 on the left.
    EXPECT_EQ(out[0], 300);
}

TEST(AudioContext, IdsCountFromOneAndReachTheirInstance)
{
    AudioContext context;
    uint64_t first = context.Play(Constant(1000, 100), Params(1.0f, 0.5f));
    uint64_t second = context.Play(Constant(2000, 100), Params(1.0f, 0.5f));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    // A null source gets 0, which no playing sound has because ids start at 1.
    EXPECT_EQ(context.Play(nullptr, Params(1, 0.5f)), 0u);

    context.SetVolume(first, 0.0f);
    context.SetPan(second, 1.0f);
    std::vector<int16_t> out = MixFrames(context, 1);
    // The first sound is muted and the second is fully right, so the left side is empty and the
    // right holds all of 2000.
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 2000);

    context.Stop(second);
    EXPECT_FALSE(context.IsPlaying(second));
    context.SetVolume(first, 1.0f);
    out = MixFrames(context, 1);
    // Only the first sound is left, and centre pan gives each side half of its 1000.
    EXPECT_EQ(out[0], 500);
    EXPECT_EQ(context.PlayingCount(), 1);
    // Unknown ids are ignored.
    context.Stop(999);
    context.SetPitch(999, 2.0f);
    EXPECT_TRUE(context.IsPlaying(first));
}

TEST(AudioContext, OneShotEndsAndLoopGoesOn)
{
    AudioContext context;
    uint64_t once = context.Play(Constant(100, 10), Params(1, 0.5f));
    uint64_t loop = context.Play(Constant(100, 10), Params(1, 0.5f, true));
    // 25 frames run past the end of a 10-frame source more than twice.
    MixFrames(context, 25);
    EXPECT_FALSE(context.IsPlaying(once));
    EXPECT_TRUE(context.IsPlaying(loop));
}

TEST(AudioContext, DelayedSoundStartsLater)
{
    AudioContext context(1000);
    AudioPlayParams params = Params(1, 0.0f);
    params.delay = 0.003f;  // 3 frames at 1000 Hz
    context.Play(Constant(700, 10), params);
    std::vector<int16_t> out = MixFrames(context, 5);
    // Index 4 is the left side of frame 2, still inside the delay; index 6 is frame 3, the first
    // one heard.
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(out[6], 700);
}

TEST(AudioContext, MusicHasItsOwnVolumePauseAndPosition)
{
    AudioContext context;
    context.SetMusicVolume(0.5f);
    // Effects are silenced to show that music does not pass through their volume: 4000 * 0.5 for
    // the group * 0.5 for centre pan gives 1000.
    context.SetEffectsVolume(0.0f);
    context.SetMusicLoop(true);
    context.PlayMusic(Constant(4000, 100));
    std::vector<int16_t> out = MixFrames(context, 10);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(context.MusicPosition(), 10);

    context.PauseMusic();
    EXPECT_TRUE(context.MusicPaused());
    out = MixFrames(context, 10);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(context.MusicPosition(), 10);
    context.ResumeMusic();
    // 95 and 10 more frames make 105, which wraps to 5 in a track of 100.
    context.SetMusicPosition(95);
    MixFrames(context, 10);  // wraps
    EXPECT_EQ(context.MusicPosition(), 5);
    context.SetMusicPosition(5000);  // clamped to the track
    EXPECT_LE(context.MusicPosition(), 100);

    context.StopMusic();
    EXPECT_FALSE(context.MusicPlaying());
    EXPECT_EQ(context.MusicPosition(), 0);
}

TEST(AudioContext, TrackThatDoesNotLoopEndsSilent)
{
    AudioContext context;
    context.SetMusicLoop(false);
    context.PlayMusic(Constant(1000, 8));
    MixFrames(context, 4);
    EXPECT_TRUE(context.MusicPlaying());
    // The loop flag reaches the playing instance too.
    context.SetMusicLoop(true);
    // Four of the 8 frames are already played, so these 8 cross the end and only the loop keeps
    // the track going.
    MixFrames(context, 8);
    EXPECT_TRUE(context.MusicPlaying());
    context.SetMusicLoop(false);
    std::vector<int16_t> out = MixFrames(context, 20);
    EXPECT_FALSE(context.MusicPlaying());
    // The left side of frame 19, the last one mixed and well after the track's end.
    EXPECT_EQ(out[38], 0);
}

TEST(AudioContext, LoudMixClipsInsteadOfWrapping)
{
    AudioContext context;
    context.SetMasterVolume(2.0f);
    for (int i = 0; i < 4; i++)
        context.Play(Constant(30000, 10), Params(1, 0.5f));
    std::vector<int16_t> out = MixFrames(context, 1);
    // Each sound adds 30000 * 2.0 * 0.5 = 30000 to the left, 120000 in all, held at the largest
    // 16-bit value.
    EXPECT_EQ(out[0], 32767);
}

TEST(AudioDevice, StartsUnderTheDummyDriverAndStops)
{
    ASSERT_TRUE(AudioKitStart(kAudioRate));
    EXPECT_TRUE(AudioKitRunning());
    AudioKitUpdate(0.016667f);
    AudioKitSpawnThread();
    // Still playing when the shutdown comes, so the final count shows that stopping the device
    // drops its sounds.
    AudioKit().Play(Constant(100, 1000), Params(1, 0.5f));
    AudioKitShutdown();
    EXPECT_FALSE(AudioKitRunning());
    EXPECT_EQ(AudioKit().PlayingCount(), 0);
}
