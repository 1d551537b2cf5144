// Effects rendered together on several threads must be exactly the effects rendered
// one after another in the same order, the noise generator running on between them.
#include "engine/Synth.h"
#include "engine/SynthQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The game's own effects: every noise effect and a share of the others.
std::vector<SfxrParams> GameEffects()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_GAME_DIR) + "/sound/fx"))
        if (entry.path().extension() == ".sfs")
            files.push_back(entry.path().string());
    // Directory order isn't specified, and both the choice of one file in five and the effect
    // numbers in failure messages depend on the order.
    std::sort(files.begin(), files.end());
    std::vector<SfxrParams> effects;
    for (size_t i = 0; i < files.size(); i++) {
        std::ifstream in(files[i], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // Loading fills the global gSfxr, which is copied below. A refused file is skipped, as
        // gSfxr would not hold its effect.
        if (!SfxrLoadFromMemory(bytes.data(), int(bytes.size())))
            continue;
        if (gSfxr.waveform == 3 || i % 5 == 0)
            effects.push_back(gSfxr);
    }
    return effects;
}
} // namespace

TEST(SynthQueue, RendersOnThreadsExactlyAsOneAfterAnother)
{
    std::vector<SfxrParams> effects = GameEffects();
    // Guards against a nearly empty folder, which would let the comparison pass with little
    // tested, and makes the insert positions below valid.
    ASSERT_GT(effects.size(), 40u);
    // A noise effect that restarts and jumps, and one too long for the buffer.
    SfxrParams restarting = effects.front();
    restarting.waveform = 3;
    restarting.repeatSpeed = 0.6f;
    restarting.jumpSpeed = 0.5f;
    restarting.jumpAmount = 0.4f;
    restarting.vibratoDepth = 0.3f;
    restarting.vibratoSpeed = 0.5f;
    SfxrParams endless = restarting;
    endless.attack = 1.0f;
    endless.sustain = 1.0f;
    endless.decay = 1.0f;
    endless.minFreq = 0.0f;
    effects.insert(effects.begin() + 3, restarting);
    // Inserted after position 3, so both keep their places: restarting is effect 3 and endless is
    // effect 7, which the last size check relies on.
    effects.insert(effects.begin() + 7, endless);

    const uint32_t start = 987654321u;
    SetSfxrRandomState(start);
    std::vector<std::vector<int16_t>> oneByOne;
    for (const SfxrParams& p : effects) {
        gSfxr = p;
        std::vector<int16_t> out(kSfxrMaxRenderSamples);
        // The last rendered sample is dropped, as the queue does; max keeps the size from going
        // negative if nothing was rendered.
        out.resize(size_t(std::max(SfxrRender(out.data(), kSfxrMaxRenderSamples) - 1, 0)));
        oneByOne.push_back(out);
    }
    const uint32_t endOneByOne = SfxrRandomState();

    // Back to the same starting state, so the two ways can be compared sample by sample.
    SetSfxrRandomState(start);
    std::vector<QueuedSynthRender> queue;
    for (const SfxrParams& p : effects) {
        gSfxr = p;
        // Takes its parameters from gSfxr, so that must be set before each call.
        QueueSynthRender(queue);
    }
    RenderSynthQueue(queue, 4);
    // The generator must also end in the same place, or whatever is rendered next would differ.
    EXPECT_EQ(SfxrRandomState(), endOneByOne);
    ASSERT_EQ(queue.size(), effects.size());
    for (size_t i = 0; i < queue.size(); i++) {
        EXPECT_EQ(queue[i].source->sampleRate, 44100);
        EXPECT_TRUE(queue[i].source->samples == oneByOne[i]) << "effect " << i << " waveform " << effects[i].waveform;
    }
    // The endless effect fills the buffer, less the one dropped sample.
    EXPECT_EQ(queue[7].source->samples.size(), size_t(kSfxrMaxRenderSamples - 1));
    // Leaves the shared parameters at their defaults for tests that run later.
    gSfxr = SfxrParams();
}

TEST(SynthQueue, AdvancingTheGeneratorEqualsDrawingOneByOne)
{
    // Zero draws must return the state unchanged; the larger counts, both even and odd, compare
    // the jump ahead with real single draws.
    for (uint64_t draws : {0ull, 1ull, 32ull, 1000ull, 123457ull}) {
        SetSfxrRandomState(42u);
        for (uint64_t i = 0; i < draws; i++)
            SfxrRandom(1.0f);
        EXPECT_EQ(SfxrAdvanceRandom(42u, draws), SfxrRandomState()) << draws;
    }
}
