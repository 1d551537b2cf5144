/*
 * Drives the sound engine from loading its table to what reaches the audio kit. Most tests call
 * LoadStandardTable, which writes files into the fixture's folder and then runs InitSound, and
 * they play sounds by name, table index or variant. The id that a play returns is looked up in the
 * kit through Instance, so the assertions see the volume, pan and pitch the kit was given.
 * Settings, tables and the random state are shared by the whole process, so a test that depends on
 * a draw seeds the generator itself. The later tests cover tables that end the program and effects
 * rendered after the load.
 */
#include "SoundTestFolder.h"

#include "engine/Random.h"
#include "platform/AudioKit.h"
#include "tests/ReproducerFiles.h"

#include <thread>

namespace {
class SoundTest : public SoundTestFolder {
protected:
    // Mixes good entries with ones the loader must drop: six of the twelve elements survive, three
    // Beep and one each of Loop, Quiet and Zap. Tests hard-code the indices that follow from this,
    // so a new entry can shift them. A failed ASSERT in here leaves only this method, and the
    // calling test goes on.
    void LoadStandardTable()
    {
        WriteSynth("beep.sfs");
        WriteWav("b.wav", 2000);
        WriteWav("long.wav", 200000);
        WriteWav("bad.wav", 0);
        // Overwrites the file just written with junk that still begins like a WAV, so Broken is
        // dropped because of its contents and not because the file is absent.
        WriteFile("sound/bad.wav", "RIFF....WAVEjunk");
        WriteSynth("old.sfs", 99);
        WriteSoundXml(R"(
  <sound n="Beep" f="beep.sfs"/>
  <sound n="Beep" f="b.wav" vol="50"/>
  <sound n="Beep" f="beep.sfs" pitchlow="90" pitchhigh="110"/>
  <sound n="Zap" f="long.wav" pitchlow="120" pitchhigh="80"/>
  <sound n="Quiet" f="long.wav" vol="50" pitchlow="10" pitch="90"/>
  <sound n="Missing" f="nothere.wav"/>
  <sound n="Broken" f="bad.wav"/>
  <sound n="OldSynth" f="old.sfs"/>
  <sound n="NoFile"/>
  <sound f="b.wav"/>
  <noise n="Other" f="b.wav"/>
  <sound n="Loop" f="long.wav"/>
)");
        // Reads the files written above, so it has to come after them.
        InitSound();
        ASSERT_TRUE(IsSoundAvailable());
    }

    // Reads back what the kit holds for a play's id. A failed lookup is reported with the id but
    // doesn't stop the test, which goes on with whatever params holds.
    static AudioPlayParams Instance(int id)
    {
        AudioPlayParams params;
        EXPECT_TRUE(AudioKit().InstanceParams(uint64_t(id), &params)) << id;
        return params;
    }
};
} // namespace

TEST_F(SoundTest, TableKeepsVariantsInFileOrderAndNumbersThemByName)
{
    LoadStandardTable();
    EXPECT_EQ(SoundVariantCount("Beep"), 3);
    EXPECT_EQ(SoundVariantCount("Zap"), 1);
    // A missing WAV, a bad WAV, an unknown synth version, an entry without a file and a wrong
    // element name each drop the entry quietly, so the name counts as having no variants.
    for (const char* dropped : {"Missing", "Broken", "OldSynth", "NoFile", "Other", "Unknown"})
        EXPECT_EQ(SoundVariantCount(dropped), 0) << dropped;

    // Bytewise name order: Beep, Loop, Quiet, Zap.
    EXPECT_EQ(SoundVariantIndex("Beep", 0), 0);
    EXPECT_EQ(SoundVariantIndex("Beep", 2), 2);
    // Indices run through the sorted names and, within a name, in file order: Beep takes 0 to 2,
    // so Loop starts at 3 although it's last in the XML.
    EXPECT_EQ(SoundVariantIndex("Loop", 0), 3);
    EXPECT_EQ(SoundVariantIndex("Quiet", 0), 4);
    EXPECT_EQ(SoundVariantIndex("Zap", 0), 5);
    // Both ends of the variant range are checked; -1 is the answer for a variant that doesn't
    // exist.
    EXPECT_EQ(SoundVariantIndex("Beep", 3), -1);
    EXPECT_EQ(SoundVariantIndex("Beep", -1), -1);
    ASSERT_EQ(SoundTable::all.size(), 6u);
    EXPECT_EQ(SoundTable::all[5]->file, "long.wav");

    const auto& beep = SoundTable::variants["Beep"];
    EXPECT_FALSE(beep[0].shared);
    // The third Beep names the same file as the first, so it points at that source and is marked
    // as shared, while keeping its own pitch range.
    EXPECT_TRUE(beep[2].shared);
    EXPECT_EQ(beep[2].source, beep[0].source);
    EXPECT_FLOAT_EQ(beep[1].vol, 0.5f);
    EXPECT_EQ(beep[2].pitchLow, 90);
    EXPECT_EQ(beep[2].pitchHigh, 110);
    // No attack, sustain and decay of 250 samples: 1 + 251 + 251 = 503 synthesised,
    // 512 rendered, the last one unused.
    EXPECT_EQ(beep[0].source->FrameCount(), 511);
    EXPECT_EQ(beep[1].source->FrameCount(), 2000);

    // The reversed range is read the right way round; "pitch" wins over "pitchlow".
    EXPECT_EQ(SoundTable::variants["Zap"][0].pitchLow, 80);
    EXPECT_EQ(SoundTable::variants["Zap"][0].pitchHigh, 120);
    EXPECT_EQ(SoundTable::variants["Quiet"][0].pitchLow, 90);
    EXPECT_EQ(SoundTable::variants["Quiet"][0].pitchHigh, 90);
    // Quiet is shared because Loop, which sorts before it, also uses long.wav.
    EXPECT_TRUE(SoundTable::variants["Quiet"][0].shared);
}

TEST_F(SoundTest, PitchComesFromTheRangeOrFromOneDraw)
{
    LoadStandardTable();
    struct Case { float pitch; float expected; };
    // A pitch of zero or below is a position in the variant's range: 0 is the low end, -1 the high
    // end. For 80..120, -0.5 gives 0.8 + 0.5 * 0.4 = 1.0.
    const Case rangeMode[] = {{0.0f, 0.8f}, {-1.0f, 1.2f}, {-0.5f, 1.0f}};
    for (const Case& c : rangeMode) {
        uint64_t before = GetRandomState();
        int id = PlaySound("Zap", 100, 0, c.pitch, false);
        ASSERT_GT(id, 0);
        EXPECT_FLOAT_EQ(Instance(id).pitch, c.expected) << c.pitch;
        // Choosing a position in the range must leave the random state alone, or the draws that
        // follow would change.
        EXPECT_EQ(GetRandomState(), before);
    }

    // From state 1 the first step is 1082269761, and 1082269761 mod 41 = 18.
    SetRandomSeed(1);
    // The range 80..120 holds 41 whole values, so the draw is 80 + 18 = 98, and a positive pitch
    // is multiplied by it: 1.0 * 0.98.
    EXPECT_FLOAT_EQ(Instance(PlaySound("Zap", 100, 0, 1.0f, false)).pitch, 0.98f);

    // One variant at 100..100: no draw at all; 90..90 still draws once.
    uint64_t before = GetRandomState();
    EXPECT_FLOAT_EQ(Instance(PlaySound("Loop", 100, 0, 1.5f, false)).pitch, 1.5f);
    EXPECT_EQ(GetRandomState(), before);
    // The variant's 90 scales the requested pitch: 2.0 * 0.9 = 1.8.
    EXPECT_FLOAT_EQ(Instance(PlaySound("Quiet", 100, 0, 2.0f, false)).pitch, 1.8f);
    EXPECT_NE(GetRandomState(), before);
}

// A range of INT_MIN..INT_MAX once overflowed the draw's count.
TEST_F(SoundTest, FarOutPitchRangesAreClampedWhereTheyAreRead)
{
    WriteWav("fx/Aah.wav", 100);
    WriteFile("data/sound.xml", ReadReproducer("soundxml-drawpitch-overflow.xml"));
    InitSound();
    ASSERT_EQ(SoundVariantCount("A"), 1);
    // The limits are 1 and 1000 percent, which are the factors 0.01 and 10 checked below.
    EXPECT_EQ(SoundTable::variants["A"][0].pitchLow, 1);
    EXPECT_EQ(SoundTable::variants["A"][0].pitchHigh, 1000);
    SetRandomSeed(7);
    // Twenty draws from a fixed seed sample the clamped range in a repeatable way.
    for (int i = 0; i < 20; i++) {
        const float pitch = Instance(PlaySound("A")).pitch;
        EXPECT_GE(pitch, 0.01f);
        EXPECT_LE(pitch, 10.0f);
    }
}

TEST_F(SoundTest, VolumeAndPanReachTheKit)
{
    LoadStandardTable();
    EXPECT_FLOAT_EQ(AudioKit().MasterVolume(), 2.0f);
    // Quiet has vol 50, so 80 percent becomes 0.8 * 0.5 = 0.4. The pan maps -100..100 onto 0..1,
    // so 50 becomes (50 + 100) / 200 = 0.75.
    int id = PlaySound("Quiet", 80, 50, 1.0f, false);
    AudioPlayParams params = Instance(id);
    EXPECT_FLOAT_EQ(params.volume, 0.4f);
    EXPECT_FLOAT_EQ(params.pan, 0.75f);
    EXPECT_FALSE(params.looped);

    // Changing a playing sound ignores the variant's factor; pans beyond the edges clamp.
    SetSoundVolumePan(id, 30.0f, -300);
    params = Instance(id);
    EXPECT_FLOAT_EQ(params.volume, 0.3f);
    EXPECT_FLOAT_EQ(params.pan, 0.0f);
    SetSoundPitch(id, 1.25f);
    EXPECT_FLOAT_EQ(Instance(id).pitch, 1.25f);

    // The effects volume may go above 100 percent, but a negative value stops at zero.
    SetSoundVolume(150);
    EXPECT_FLOAT_EQ(AudioKit().EffectsVolume(), 1.5f);
    SetSoundVolume(-20);
    EXPECT_FLOAT_EQ(AudioKit().EffectsVolume(), 0.0f);
}

TEST_F(SoundTest, MutedOrSuspendedSoundPlaysNothingButLoopsStillStop)
{
    LoadStandardTable();
    int loop = PlaySound("Loop", 100, 0, 1.0f, true);
    ASSERT_GT(loop, 0);
    EXPECT_TRUE(Instance(loop).looped);

    // Suspending refuses new plays and volume changes but still lets StopSound through; otherwise
    // a loop begun earlier could not be ended.
    SetSoundSuspended(true);
    EXPECT_EQ(PlaySound("Loop"), -1);
    EXPECT_EQ(PlaySoundIndex(0), -1);
    EXPECT_EQ(PlaySoundVariant("Beep", 0), -1);
    SetSoundVolumePan(loop, 10.0f, 0);
    // The loop still has the volume it started with, so the change to 10 was ignored.
    EXPECT_FLOAT_EQ(Instance(loop).volume, 1.0f);
    StopSound(loop);
    EXPECT_FALSE(AudioKit().IsPlaying(uint64_t(loop)));
    SetSoundSuspended(false);

    loop = PlaySound("Loop", 100, 0, 1.0f, true);
    // A volume setting of zero counts as sound off, and it too must leave StopSound working. The
    // fixture puts the setting back.
    Settings::volume = 0;
    EXPECT_TRUE(IsSoundOff());
    EXPECT_EQ(PlaySound("Beep"), -1);
    StopSound(loop);
    EXPECT_FALSE(AudioKit().IsPlaying(uint64_t(loop)));
}

TEST_F(SoundTest, AMutedThreadPlaysNothingAndDrawsNoPitch)
{
    LoadStandardTable();
    int loop = PlaySound("Loop", 100, 0, 1.0f, true);
    ASSERT_GT(loop, 0);
    int asked = 0;
    // The lambda captures nothing, so it reaches the local counter through this static pointer.
    static int* gAsked = nullptr;
    gAsked = &asked;
    PlaySoundObserver = [](const std::string&, int, float) { ++*gAsked; };
    SetRandomSeed(5);
    {
        // The mute lasts as long as this object. Unlike suspending, it also holds back StopSound,
        // so the loop must still be playing after the block.
        ThreadSoundMute quiet;
        EXPECT_EQ(PlaySound("Zap", 100, 0, -0.5f), -1);
        EXPECT_EQ(PlaySoundIndex(5), -1);
        EXPECT_EQ(PlaySoundVariant("Beep", 0), -1);
        SetSoundVolumePan(loop, 10.0f, 0);
        StopSound(loop);
    }
    EXPECT_EQ(asked, 0) << "not even asked";
    // The state is taken before seeding again; if it equals a fresh seed of 5, nothing was drawn
    // inside the block.
    const uint64_t after = GetRandomState();
    SetRandomSeed(5);
    EXPECT_EQ(after, GetRandomState()) << "no pitch drawn";
    EXPECT_TRUE(AudioKit().IsPlaying(uint64_t(loop))) << "the mixer was not reached";
    EXPECT_FLOAT_EQ(Instance(loop).volume, 1.0f);
    // Another thread with no scope of its own plays as usual.
    ThreadSoundMute onThisThread;
    int other = -1;
    // Joining before the checks makes it safe to read what the other thread wrote. This thread is
    // muted throughout, which shows that the mute belongs to one thread.
    std::thread([&other] { other = PlaySound("Beep"); }).join();
    EXPECT_GT(other, 0);
    EXPECT_EQ(asked, 1);
    // The observer outlives this test but its counter doesn't, so it has to be cleared before
    // returning.
    PlaySoundObserver = nullptr;
}

TEST_F(SoundTest, IndexAndVariantPlaysCheckTheirRange)
{
    LoadStandardTable();
    // Six entries make 0 to 5 the valid indices, so 6 is the first one past the end.
    for (int index : {-1, -7, 6, 1000})
        EXPECT_EQ(PlaySoundIndex(index), -1) << index;
    int id = PlaySoundIndex(5, 100, 0, 1.0f, false);  // Zap, drawn from 80..120
    ASSERT_GT(id, 0);
    float pitch = Instance(id).pitch;
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
    // No range mode here: a pitch of 0 stays 0 times the draw.
    EXPECT_FLOAT_EQ(Instance(PlaySoundIndex(5, 100, 0, 0.0f, true)).pitch, 0.0f);

    // Beep has variants 0 to 2, so these are the nearest values outside on either side.
    for (int variant : {-1, 3})
        EXPECT_EQ(PlaySoundVariant("Beep", variant), -1) << variant;
    EXPECT_EQ(PlaySoundVariant("Nothing", 0), -1);
    EXPECT_GT(PlaySoundVariant("Beep", 1), 0);
    EXPECT_EQ(PlaySound("Missing"), -1);
}

// The pan is the distance from the middle of the view over half its width, times 75, cut towards
// zero and held at 75 either way. In the starting view 50 gives 0.5 * 75 = 37.5, so 37, and -50
// gives -37.
TEST_F(SoundTest, PanFollowsTheViewAndStopsAtSeventyFive)
{
    struct Case { float x; int pan; };
    const Case cases[] = {{0.0f, 0}, {50.0f, 37}, {-50.0f, -37}, {-200.0f, -75}, {100.0f, 75}, {1e9f, 75}};
    for (const Case& c : cases)
        EXPECT_EQ(PanForX(c.x), c.pan) << c.x;
    // Moves the middle to 10 with a half width of 10, so 5 lies half way to the left edge: -0.5 *
    // 75, cut to -37.
    SetSoundView(0.0f, 20.0f);
    EXPECT_EQ(PanForX(10.0f), 0);
    EXPECT_EQ(PanForX(20.0f), 75);
    EXPECT_EQ(PanForX(5.0f), -37);
}

TEST_F(SoundTest, CustomSoundsAreNamedByACounterThatAlwaysMoves)
{
    // Also without a running kit.
    WriteWav("mine.wav", 100);
    EXPECT_EQ(LoadCustomSound((root / "nothere.wav").string()), "");
    EXPECT_EQ(LoadCustomSound((root / "sound" / "mine.wav").string()), "Custom1");
    EXPECT_EQ(SoundVariantCount("Custom1"), 1);
    const SoundEntry& entry = SoundTable::variants["Custom1"][0];
    // A custom sound is found by name only: it has no table index and isn't added to the list of
    // all entries.
    EXPECT_EQ(entry.globalIndex, -1);
    EXPECT_FLOAT_EQ(entry.vol, 1.0f);
    EXPECT_TRUE(SoundTable::all.empty());
    WriteFile("sound/junk.wav", "not a wav");
    EXPECT_EQ(LoadCustomSound((root / "sound" / "junk.wav").string()), "");
    // The junk file failed to load but still used up number 2, so a name isn't handed out again
    // after a failure.
    EXPECT_EQ(LoadCustomSound((root / "sound" / "mine.wav").string()), "Custom3");
}

TEST_F(SoundTest, SoundOffRunsSilentWithoutReadingTheTable)
{
    Settings::sound = false;
    InitSound();  // no sound.xml exists: not read, so not fatal
    EXPECT_FALSE(IsSoundAvailable());
    EXPECT_TRUE(IsSoundOff());
    EXPECT_EQ(PlaySound("Beep"), -1);
    // With sound off these calls must return quietly although no kit was started, and music must
    // not begin loading.
    StopSound(1);
    UpdateSound();
    PlayMusic("World", true);
    EXPECT_FALSE(GetMusicState().loading);
}

TEST_F(SoundTest, UnthreadedKitMixesInTheFrameUpdate)
{
    LoadStandardTable();
    int id = PlaySound("Beep");
    ASSERT_GT(id, 0);
    // 767 frames are far less than one queue top-up; the queue is emptied first so
    // the update must mix whatever the device's pace.
    for (int frame = 0; frame < 3 && AudioKit().IsPlaying(uint64_t(id)); frame++) {
        // With threading off in the fixture, UpdateSound does the mixing on this thread. The loop
        // ends as soon as the sound is over and gives up after three updates.
        AudioKitClearQueue();
        UpdateSound();
    }
    EXPECT_FALSE(AudioKit().IsPlaying(uint64_t(id)));
}

using SoundDeathTest = SoundTest;

TEST_F(SoundDeathTest, MissingOrEmptyTableAndMissingSynthFileAreFatal)
{
    // In this style each EXPECT_EXIT starts a new process that runs the test again up to that
    // statement, so the child repeats the file writes before it, in a folder named after its own
    // process id.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(InitSound(), ::testing::ExitedWithCode(1), "sound.xml not found");
    WriteFile("data/sound.xml", "<!-- no elements -->");
    EXPECT_EXIT(InitSound(), ::testing::ExitedWithCode(1), "sound.xml");
    // A missing synth file ends the program, whereas a missing WAV, as in the standard table, only
    // drops its entry.
    WriteSoundXml(R"(<sound n="Gone" f="gone.sfs"/>)");
    EXPECT_EXIT(InitSound(), ::testing::ExitedWithCode(1), "Can't load file gone.sfs");
}

// A table that exists but does not parse says so, with the parser's reason.
TEST_F(SoundDeathTest, DamagedTablesSayWhatIsWrong)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second string is a regular expression matched against the error output, so the text
    // between the fixed parts may vary.
    const std::pair<std::string, std::string> cases[] = {
        {"soundxml-fatal-empty.xml", "sound.xml could not be read: .*empty"},
        {"soundxml-fatal-noroot.xml", "bad sound.xml"},
        {"soundxml-fatal-missing-sfs.xml", "Can't load file fx/Missing.sfs"},
    };
    for (const auto& [name, message] : cases) {
        WriteFile("data/sound.xml", ReadReproducer(name));
        EXPECT_EXIT(InitSound(), ::testing::ExitedWithCode(1), message) << name;
    }
    // The sound tag is never closed, so the parser stops inside the file and the message has to
    // name a line.
    WriteFile("data/sound.xml", "<sounds>\n<sound n=\"A\" f=\"b.wav\"\n</sounds>");
    EXPECT_EXIT(InitSound(), ::testing::ExitedWithCode(1), "sound.xml could not be read: .*line [0-9]");
}

// At start-up the synthesiser's effects render after the first frame: until they
// are ready they are skipped, and once ready they are the very sounds a load that
// renders them at once makes, with the noise generator left in the same place.
TEST_F(SoundTest, EffectsRenderedAfterTheStartAreSkippedUntilReady)
{
    // Both loads start from the same noise state, since the final comparison covers the samples
    // and the state left behind.
    SetSfxrRandomState(12345);
    LoadStandardTable();
    // A copy, because the tables are cleared before the second load.
    const std::vector<int16_t> atOnce = SoundTable::variants["Beep"][0].source->samples;
    const uint32_t randomAtOnce = SfxrRandomState();
    ShutdownSound();
    ClearSoundTables();

    SetSfxrRandomState(12345);
    // Deferral has to be on while the table loads. Switching it off afterwards doesn't render what
    // was put off; that waits for StartSoundEffects.
    DeferSoundEffects(true);
    LoadStandardTable();
    DeferSoundEffects(false);
    EXPECT_FALSE(SoundEffectsReady());
    EXPECT_EQ(PlaySoundVariant("Beep", 0), -1) << "an effect not yet rendered is skipped";
    EXPECT_EQ(PlaySoundVariant("Beep", 2), -1) << "so is an entry sharing it";
    EXPECT_NE(PlaySoundVariant("Beep", 1), -1) << "a recorded sound plays at once";

    StartSoundEffects();
    while (!SoundEffectsReady()) {
        // Asked for while the worker renders: skipped, unless it got ready meanwhile.
        if (PlaySoundVariant("Beep", 0) != -1) {
            // Readiness may change between the loop's check and the play, so a play that succeeds
            // is accepted only if the effects are ready by now.
            EXPECT_TRUE(SoundEffectsReady());
        }
    }
    UpdateSound();
    EXPECT_EQ(SoundTable::variants["Beep"][0].source->samples, atOnce);
    EXPECT_EQ(SfxrRandomState(), randomAtOnce);
    EXPECT_NE(PlaySoundVariant("Beep", 0), -1);
    EXPECT_NE(PlaySound("Beep"), -1);
}

TEST_F(SoundTest, ShuttingDownBeforeOrWhileTheEffectsRenderIsSafe)
{
    // The first round shuts down with effects still waiting, the second right after the worker was
    // started, when rendering may be under way.
    for (bool started : {false, true}) {
        DeferSoundEffects(true);
        LoadStandardTable();
        DeferSoundEffects(false);
        if (started)
            StartSoundEffects();
        ShutdownSound();
        ClearSoundTables();
        // Nothing may be left pending, or later code waiting for the effects would wait for ever.
        EXPECT_TRUE(SoundEffectsReady()) << started;
    }
}
