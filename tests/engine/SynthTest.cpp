/*
 * Checks the synthesiser on its own, from envelope and pitch to the reading and writing of its
 * files. Parameters travel through the global gSfxr: a test fills it, Render or SfxrSynth reads
 * it, and SfxrLoadFromMemory writes it. The fixture resets it around each test. The noise
 * generator is separate state that runs on from one render to the next. Expected lengths are
 * worked out by hand from the stage parameters, so a change to the timing shows up as a different
 * sample count.
 */
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Synth.h"
#include "platform/WavReader.h"
#include "tests/ReproducerFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
class SynthTest : public ::testing::Test {
protected:
    void SetUp() override { gSfxr = SfxrParams(); }
    void TearDown() override { gSfxr = SfxrParams(); }

    // Renders gSfxr into a buffer of the largest size and cuts it to the count returned, which
    // includes the silence that fills the last block.
    std::vector<int16_t> Render()
    {
        std::vector<int16_t> out(kSfxrMaxRenderSamples);
        out.resize(size_t(SfxrRender(out.data(), kSfxrMaxRenderSamples)));
        return out;
    }

    // Loudest sample in [from, to), stopping at the end of the data. Samples are widened to int
    // first, because -32768 has no positive 16-bit counterpart.
    static int PeakIn(const std::vector<int16_t>& s, size_t from, size_t to)
    {
        int peak = 0;
        for (size_t i = from; i < to && i < s.size(); i++)
            peak = std::max(peak, std::abs(int(s[i])));
        return peak;
    }

    // A plain tone with an open low-pass filter and no slides, so that length and loudness depend
    // on the three stages alone. A stage lasts its parameter squared times 100000 samples: 0.1
    // gives 1000.
    static SfxrParams Tone(float attack, float sustain, float decay)
    {
        SfxrParams p;
        p.waveform = 0;
        p.startFreq = 0.4f;
        p.lowPassCutoff = 1.0f;
        p.attack = attack;
        p.sustain = sustain;
        p.decay = decay;
        return p;
    }
};
} // namespace

TEST_F(SynthTest, EnvelopeDecidesLengthAndLoudness)
{
    // Stage lengths 1000, 1000, 1000 samples: each stage lasts its length + 1 samples,
    // 3003 in all, rounded up to whole blocks of 16 with silence after the end.
    gSfxr = Tone(0.1f, 0.1f, 0.1f);
    std::vector<int16_t> s = Render();
    ASSERT_EQ(s.size(), 3008u);
    EXPECT_EQ(PeakIn(s, 3003, 3008), 0);
    // The first 50 samples of a 1000-sample attack reach about 5 percent of full level, and the
    // end of the decay is as quiet, so both stay below a tenth of the sustain.
    int start = PeakIn(s, 0, 50);
    int sustain = PeakIn(s, 1100, 1900);
    int end = PeakIn(s, 2950, 3003);
    EXPECT_GT(sustain, 1000);
    EXPECT_LT(start, sustain / 10);
    EXPECT_LT(end, sustain / 10);
}

TEST_F(SynthTest, ZeroLengthStagesEndCleanly)
{
    // attack 1001 samples, then the empty sustain and decay take one sample each.
    gSfxr = Tone(0.1f, 0.0f, 0.0f);
    // SfxrSynth continues from the current playing state, so the sound has to be started first.
    SfxrStart();
    // Prefilled with 99 so that a sample left unwritten after the end would not pass for silence.
    std::vector<float> out(2000, 99.0f);
    SfxrSynth(2000, out.data());
    // An empty stage invites a division of zero by zero, which would show up here as NaN.
    for (float v : out)
        ASSERT_TRUE(std::isfinite(v));
    // The sound takes 1001 + 1 + 1 = 1003 samples, so index 1003 is the first one after it.
    // Rounded up to blocks of 16 that makes 1008.
    EXPECT_EQ(out[1003], 0.0f);
    EXPECT_EQ(Render().size(), 1008u);

    gSfxr = Tone(0.0f, 0.0f, 0.0f);
    std::vector<int16_t> s = Render();
    // Three stages of one sample each still take up one whole block.
    EXPECT_EQ(s.size(), 16u);
}

TEST_F(SynthTest, SlideBeyondTheLowestFrequencyEndsTheSound)
{
    // Period 100/0.251 grows by 1.00125 a sample past 100/0.161 at sample 356,
    // long before the sustain stage is over.
    SfxrParams p = Tone(0.0f, 1.0f, 0.0f);
    p.startFreq = 0.5f;
    p.minFreq = 0.4f;
    p.freqSlide = -0.5f;
    gSfxr = p;
    std::vector<int16_t> s = Render();
    // 356 samples don't fill whole blocks of 16, so the render goes on to 23 * 16 = 368.
    EXPECT_EQ(s.size(), 368u);
    EXPECT_EQ(PeakIn(s, 356, 368), 0);
    EXPECT_GT(PeakIn(s, 200, 356), 0);
}

TEST_F(SynthTest, RenderStopsAtTheBufferSize)
{
    gSfxr = Tone(1.0f, 1.0f, 1.0f);
    std::vector<int16_t> out(1000);
    // Only whole blocks are written: 62 * 16 = 992 fit into 1000, and a 63rd would run past the
    // buffer.
    EXPECT_EQ(SfxrRender(out.data(), 1000), 992);
    // Three stages of 100000 samples are longer than the largest buffer, so the render is cut
    // there.
    EXPECT_EQ(Render().size(), size_t(kSfxrMaxRenderSamples));
}

TEST_F(SynthTest, JumpSpeedOneMeansNoJump)
{
    SfxrParams p = Tone(0.0f, 0.2f, 0.0f);
    p.jumpSpeed = 1.0f;
    p.jumpAmount = 0.5f;
    gSfxr = p;
    std::vector<int16_t> withAmount = Render();
    p.jumpAmount = 0.0f;
    gSfxr = p;
    EXPECT_EQ(Render(), withAmount);
    // The counter-check: with the speed just below one, the same amount has to change the sound.
    p.jumpSpeed = 0.9f;
    p.jumpAmount = 0.5f;
    gSfxr = p;
    EXPECT_NE(Render(), withAmount);
}

TEST_F(SynthTest, RepeatRestartsTheFrequencySlide)
{
    SfxrParams p = Tone(0.0f, 0.3f, 0.0f);
    p.freqSlide = 0.3f;
    gSfxr = p;
    std::vector<int16_t> plain = Render();
    p.repeatSpeed = 0.5f;
    gSfxr = p;
    std::vector<int16_t> repeated = Render();
    // A restart sets back the pitch but not the envelope, so the length stays the same. The
    // sustain of 0.09 * 100000 = 9000 samples is long enough for the restart to fall inside it.
    ASSERT_EQ(plain.size(), repeated.size());
    // Both agree until the first restart at (1 - 0.5)^2 * 20000 + 32 = 5032 samples.
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 5031, repeated.begin()));
    EXPECT_NE(plain, repeated);
}

TEST_F(SynthTest, NoiseRunsOnBetweenRenders)
{
    SfxrParams p = Tone(0.0f, 0.1f, 0.1f);
    p.waveform = 3;
    gSfxr = p;
    std::vector<int16_t> first = Render();
    // The parameters are the same, so the difference comes from the noise generator, which a new
    // render doesn't reset.
    std::vector<int16_t> second = Render();
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);

    SetSfxrRandomState(0);
    // One draw from 0: 2531011 >> 16 = 38, times 2 / 65535.
    EXPECT_FLOAT_EQ(SfxrRandom(2.0f), 38.0f * (2.0f / 65535.0f));
    // The state keeps the full number, although the draw used only its upper bits.
    EXPECT_EQ(SfxrRandomState(), 2531011u);
}

TEST_F(SynthTest, FilesRoundTripAndOlderVersionsKeepLaterFields)
{
    SfxrParams p = Tone(0.1f, 0.2f, 0.3f);
    p.volume = 0.7f;
    p.freqSlideChange = 0.25f;
    p.jumpSpeed = 0.6f;
    p.jumpAmount = -0.4f;
    p.spareByte = true;
    p.phaserSlide = -0.125f;
    std::vector<uint8_t> file = SfxrEncode(p);
    ASSERT_EQ(file.size(), size_t(kSfxrVersion102Size));
    ASSERT_TRUE(SfxrLoadFromMemory(file.data(), int(file.size())));
    EXPECT_EQ(gSfxr.volume, 0.7f);
    EXPECT_EQ(gSfxr.decay, 0.3f);
    EXPECT_EQ(gSfxr.phaserSlide, -0.125f);
    EXPECT_EQ(gSfxr.jumpAmount, -0.4f);
    // The round trip has to keep this single byte too; it sits between the float fields, so losing
    // it would shift those that follow.
    EXPECT_TRUE(gSfxr.spareByte);

    // The same fields as version 100: no volume, no freqSlideChange, no jump.
    std::vector<uint8_t> old;
    const uint8_t* c = file.data();
    // Copies the next bytes and moves c past them; c is also moved by hand over fields the old
    // layout lacks, so these steps must follow the file's order exactly.
    auto copy = [&](int bytes) { old.insert(old.end(), c, c + bytes); c += bytes; };
    old = {100, 0, 0, 0};
    c += 4;
    copy(4);   // waveform
    c += 4;    // volume
    copy(12);  // startFreq, minFreq, freqSlide
    c += 4;    // freqSlideChange
    // 36 + 1 + 32 = 69 bytes, which with the version, waveform and three frequency fields makes 4
    // + 4 + 12 + 69 = 89. The two jump fields at the end are left out.
    copy(9 * 4 + 1 + 8 * 4);  // duty .. sustainBoost, the byte, lowPassResonance .. repeatSpeed
    ASSERT_EQ(old.size(), size_t(kSfxrVersion100Size));
    ASSERT_TRUE(SfxrLoadFromMemory(old.data(), int(old.size())));
    // The old file has no volume, so it is set to 0.5 and not left at the 0.7 loaded before. The
    // slide change and jump fields do keep their values from the first load.
    EXPECT_EQ(gSfxr.volume, 0.5f);
    EXPECT_EQ(gSfxr.freqSlideChange, 0.25f);
    EXPECT_EQ(gSfxr.jumpSpeed, 0.6f);
    EXPECT_EQ(gSfxr.repeatSpeed, p.repeatSpeed);
    EXPECT_EQ(gSfxr.decay, 0.3f);
}

TEST_F(SynthTest, UnknownVersionsAndShortFilesAreRefused)
{
    SfxrParams p = Tone(0.1f, 0.2f, 0.3f);
    std::vector<uint8_t> file = SfxrEncode(p);
    // A value none of the files holds, so the last check shows that a refused load has not touched
    // it.
    gSfxr.startFreq = 0.77f;
    std::vector<uint8_t> wrongVersion = file;
    wrongVersion[0] = 103;
    std::vector<uint8_t> shortFile(file.begin(), file.end() - 1);
    std::vector<uint8_t> shortOld = {101, 0, 0, 0, 1, 0, 0, 0};
    // The cases are an unknown version, a file one byte short, an older version that ends after
    // the waveform, and data too short for the version number itself.
    for (const auto& bytes : {wrongVersion, shortFile, shortOld, std::vector<uint8_t>{102, 0}})
        EXPECT_FALSE(SfxrLoadFromMemory(bytes.data(), int(bytes.size())));
    EXPECT_EQ(gSfxr.startFreq, 0.77f);
}

// Infinite, NaN or huge parameters once overflowed stage lengths, periods and the
// 16-bit samples: a file with a value that is not a number is refused, others clamped.
TEST_F(SynthTest, NonNumbersAreRefusedAndHugeParametersClamped)
{
    // The test is written as a negated range because comparisons with NaN are false: v < -1 || v >
    // 1 would let NaN pass.
    auto inRange = [](const SfxrParams& p) {
        for (float v : {p.startFreq, p.minFreq, p.freqSlide, p.freqSlideChange, p.duty, p.dutySlide, p.vibratoDepth,
                        p.vibratoSpeed, p.attack, p.sustain, p.decay, p.sustainBoost, p.lowPassResonance,
                        p.lowPassCutoff, p.lowPassCutoffSlide, p.highPassCutoff, p.highPassCutoffSlide,
                        p.phaserOffset, p.phaserSlide, p.repeatSpeed, p.jumpSpeed, p.jumpAmount})
            if (!(v >= -1.0f && v <= 1.0f))
                return false;
        return std::abs(p.volume) <= 16.0f;
    };
    for (const std::string& name : ReproducersFor("sfxr")) {
        SCOPED_TRACE(name);
        gSfxr = Tone(0.1f, 0.1f, 0.1f);
        const std::string bytes = ReadReproducer(name);
        if (SfxrLoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())))
            EXPECT_TRUE(inRange(gSfxr));
        else
            EXPECT_EQ(gSfxr.attack, 0.1f); // refused: the parameters as they were
        // Rendered whether the file was accepted or refused, so accepted extreme values also have
        // to stay within the buffer.
        EXPECT_LE(Render().size(), size_t(kSfxrMaxRenderSamples));
    }

    const float inf = std::numeric_limits<float>::infinity();
    // Finite values are clamped and not refused: fields go to -1..1 with their sign kept, and 1e9
    // as volume becomes 16.
    SfxrParams huge = Tone(1e30f, -1e30f, 3.0f);
    huge.volume = 1e9f;
    huge.phaserOffset = -7.0f;
    std::vector<uint8_t> file = SfxrEncode(huge);
    ASSERT_TRUE(SfxrLoadFromMemory(file.data(), int(file.size())));
    EXPECT_EQ(gSfxr.attack, 1.0f);
    EXPECT_EQ(gSfxr.sustain, -1.0f);
    EXPECT_EQ(gSfxr.decay, 1.0f);
    EXPECT_EQ(gSfxr.volume, 16.0f);
    EXPECT_EQ(gSfxr.phaserOffset, -1.0f);
    // The same three values are tried in an ordinary field and in the volume, which has a limit of
    // its own.
    for (float bad : {inf, -inf, std::nanf("")}) {
        gSfxr = Tone(0.1f, 0.1f, 0.1f);
        SfxrParams p = Tone(0.1f, 0.1f, 0.1f);
        p.repeatSpeed = bad;
        std::vector<uint8_t> badFile = SfxrEncode(p);
        EXPECT_FALSE(SfxrLoadFromMemory(badFile.data(), int(badFile.size())));
        p = Tone(0.1f, 0.1f, 0.1f);
        p.volume = bad;
        badFile = SfxrEncode(p);
        EXPECT_FALSE(SfxrLoadFromMemory(badFile.data(), int(badFile.size())));
        // Still the value from Tone, so neither refused load changed it.
        EXPECT_EQ(gSfxr.repeatSpeed, 0.0f);
    }
}

TEST_F(SynthTest, ExportedWavAndSavedFileReadBack)
{
    const std::string savedBase = App::baseDir;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fetlox_synth_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "save");
    // SfxrSave takes a bare name and puts it into the save folder below this one, so the folder
    // must exist and be set first.
    SetProgramFolders(root.string() + "/");

    gSfxr = Tone(0.1f, 0.1f, 0.1f);
    const std::string wavPath = (root / "tone.wav").string();
    ASSERT_TRUE(SfxrExportWav(wavPath.c_str()));
    int size = 0;
    // The bytes belong to the caller, who gives them back with FreeFileData once they are read.
    uint8_t* bytes = ReadWholeFile(wavPath, &size);
    ASSERT_TRUE(bytes);
    AudioSourceRef wav = ReadWav(bytes, size);
    FreeFileData(bytes);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 44100);
    // Every synthesised sample, the one that ends the sound included: 3 * 1001.
    EXPECT_EQ(wav->FrameCount(), 3003);
    // The usual 44-byte WAV header plus two bytes a sample; the export isn't rounded up to blocks
    // of 16.
    EXPECT_EQ(size, 44 + 2 * 3003);

    const SfxrParams saved = gSfxr;
    ASSERT_TRUE(SfxrSave("tone.sfs"));
    EXPECT_EQ(std::filesystem::file_size(root / "save" / "tone.sfs"), uintmax_t(kSfxrVersion102Size));
    bytes = ReadWholeFile((root / "save" / "tone.sfs").string(), &size);
    ASSERT_TRUE(bytes);
    // Cleared so that the values checked below can only have come from the file.
    gSfxr = SfxrParams();
    EXPECT_TRUE(SfxrLoadFromMemory(bytes, size));
    FreeFileData(bytes);
    EXPECT_EQ(gSfxr.decay, saved.decay);
    EXPECT_EQ(gSfxr.startFreq, saved.startFreq);

    // The folder setting is global and this fixture doesn't restore it, so the test does so
    // itself.
    SetProgramFolders(savedBase);
    std::filesystem::remove_all(root);
}
