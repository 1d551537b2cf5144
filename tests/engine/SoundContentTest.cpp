// The game's own sound content, as the build's make_sounds tool wrote it into the
// program folder: every name the game plays must be there and load.
#include "engine/App.h"
#include "engine/Files.h"
#include "tests/support/GlRecorder.h"
#include "engine/Music.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "platform/AudioKit.h"
#include "platform/OggReader.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
// Names used as they stand. AllEffectNames adds the ones built from a prefix and a word;
// EnterLocationPaddock and EnterLocationStable come up both ways, which only means they are
// checked twice.
const char* const kFixedEffects[] = {
    "Aah", "AttachItem", "Aww", "BalloonBoop", "BalloonDisabled", "BalloonDown", "BalloonSimFaster",
    "BalloonSimSlower", "BalloonUp", "BarnDoorClose", "BarnDoorOpen", "BarnMating", "BetMax", "BetMore",
    "BoothSlideIn", "Bounce", "BriefcaseOpen", "BushMove", "BuyItem", "Cannon", "Cas9Motor", "ChainRattle",
    "ChamberContentsUpdated", "Check", "Chomp", "Clapping", "CloseNews", "ComputerBeep", "ComputerCopy",
    "ComputerMenu", "ComputerPaste", "ConveyorLoop", "ConveyorStart", "ConveyorStop", "CrossFinishLine", "Cuckoo",
    "CurtainClose", "CurtainOpen", "Dialog", "Dig", "DigFinish", "DigLoop", "Drain", "DropHorseFail", "Drumroll",
    "Drunk", "DungInCart", "EnterLocationPaddock", "EnterLocationStable", "EnterTent", "FencePlace", "FillHole",
    "GainMoney", "GarageDoorOpen", "Glug", "Gong", "GongWood", "GongWoodLight", "GrabHorse", "Gun", "HelixAttach",
    "HelixPluck", "Honk", "Hoof", "HoofRollerblades", "HoofSneakers", "HoofStilts", "HorseTouchingTurbine",
    "HorsesAge", "ImpactHard", "ImpactSquish", "InsertDisk", "InsertRam", "JetEngineLoop", "JustSwitch", "Lasso",
    "LassoArriveWithHorse", "LassoCapture", "LassoCastOutLoop", "LassoMiss", "LassoReturnInLoop", "LerpHorse",
    "LiftOff", "LiftOn", "LightsOn", "LockBreak", "LockRattle", "LoneClap", "LoseMoney", "LoseRace", "Mutate",
    "NewChallenger", "NotEnoughMoney", "OnYourMark", "Ooh", "OpenNews", "OpenPrize", "PlaceOnScale", "Pour",
    "PowerOff", "PowerOn", "PrizeAppear", "ProcessHorse", "PutOnShelf", "RaceGetSet", "RaceGo", "RamOn",
    "RemoveFromScale", "SampleDNA", "Sauced", "SelectInv", "Shot", "ShowStatsScreen", "SimHorseFinished",
    "SimSavingToDisk", "SimSpawnDisk", "SimStartRace", "SmashFence", "Splash", "StartDNAExtract", "StartGeneDrive",
    "StartNextRace", "StripesOn", "Sweep", "SweetieVoice", "SwitchToExtract", "SwitchToGeneDrive", "TVButton", "Tear",
    "TitleCard", "TruckEnterLocation", "TruckLeaveLocation", "TruckMotor", "TruckPotholeIn", "TruckPotholeOut",
    "TurbineSpin", "Uncheck", "UnzoomTruck", "UseSilver", "VatBurble", "VialFill", "VialZoomIn", "VialZoomOut",
    "WildChompMeat", "WildChompVeg", "WildMating", "WinArrowAppear", "WonRace", "ZoomTruck",
};

// Place arrivals ("EnterLocation" + short name; the test scene's name is empty).
const char* const kPlaceNames[] = {
    "", "Abandoned", "Acres", "Biohacker", "CarLot", "Cave", "Circus", "Club", "Glue", "Home", "Hutch", "Junk",
    "Lab", "Mart", "Paddock", "PowerPlant", "Saloon", "Splinx", "Stable", "Sumo", "Sweetie", "Tent", "Track", "Zoo",
};

// Each key is put after "Grab", so "Apple" stands for the sound GrabApple. GrabHorse is not made
// from this list but named in kFixedEffects.
const char* const kGrabKeys[] = {
    "Apple", "Bale", "BallAndChain", "Balloon", "Beer", "Briefcase", "Cactus", "Carcass", "Card", "Clothing",
    "ClownNose", "Disk", "Dung", "Flowers", "Fossil", "GATC", "Glasses", "Hay", "HotSauce", "Meat", "Plutonium",
    "RacingStripes", "RamBar", "Rocket", "Stilts", "SuspensionLift", "Trophy", "Vial",
};

// Each word gives two names, such as "Horse" and "SmartHorse", so the fifteen words stand for
// thirty sounds.
const char* const kLikenessWords[] = {
    "Horse", "Moose", "Alligator", "Giraffe", "Tiger", "Rabbit", "Human", "Leprechaun",
    "Dino", "Cow", "Insect", "Car", "Dog", "Duck", "Fish",
};

// These serve both as keys into SoundTable::music and, with .ogg added, as file names under
// sound/music, so an entry has to match in both places.
const char* const kMusicTracks[] = {
    "World", "Home", "Stable", "Paddock", "Dung", "Betting", "Racing", "Abandoned", "Sumo", "SumoBattle",
    "Biohacker", "BiohackerDoorOpen", "Circus", "CircusTimpani", "Saloon", "PowerPlant", "Splinx", "VialWorld",
    "Cave", "Club", "Acres", "Sweetie", "CarLot", "Glue", "Hutch", "Tent", "Mart", "Lab", "Zoo", "Junk",
};

// All of these are in kFixedEffects too, so EveryEffectTheGamePlaysLoadsAndIsAudible makes sure
// they exist. The seam check relies on that, since a name without variants would give it nothing
// to look at.
const char* const kLoops[] = {
    "JetEngineLoop", "TruckMotor", "Cas9Motor", "LassoCastOutLoop", "DigLoop", "LassoReturnInLoop", "ConveyorLoop",
    "TurbineSpin",
};

// Puts together the complete list of effect names. The empty place name yields plain
// "EnterLocation", which therefore needs a sound as well.
std::vector<std::string> AllEffectNames()
{
    std::vector<std::string> names(std::begin(kFixedEffects), std::end(kFixedEffects));
    for (const char* place : kPlaceNames)
        names.push_back(std::string("EnterLocation") + place);
    for (const char* key : kGrabKeys)
        names.push_back(std::string("Grab") + key);
    for (const char* word : kLikenessWords) {
        names.push_back(word);
        names.push_back(std::string("Smart") + word);
    }
    return names;
}

// Loads the built sound folder for each test and puts the globals it changes back afterwards.
// Tests that only decode files do without it and need no sound system.
class SoundContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything is saved before the assertion at the end, because TearDown runs even when
        // SetUp fails there.
        savedBase = App::baseDir;
        savedSound = Settings::sound;
        savedThreaded = Settings::soundThreaded;
        savedVolume = Settings::volume;
        savedMusic = Settings::music;
        Settings::volume = 100;
        Settings::music = 100;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        Settings::sound = true;
        // The tests look at entry.source right after SetUp without waiting for anything, so the
        // sounds have to be loaded by the time InitSound returns.
        Settings::soundThreaded = false;
        // Entries left from another test's folder would otherwise stay in the tables and could
        // hide a sound missing from this one.
        ClearSoundTables();
        InitSound();
        // A failure here skips the test body, so the tests do not go on to report every sound as
        // missing.
        ASSERT_TRUE(IsSoundAvailable());
    }
    void TearDown() override
    {
        // Sound is shut down while the tables still hold their sources, and only then are they
        // emptied.
        ShutdownSound();
        ClearSoundTables();
        SetProgramFolders(savedBase);
        Settings::sound = savedSound;
        Settings::soundThreaded = savedThreaded;
        Settings::volume = savedVolume;
        Settings::music = savedMusic;
    }

    // Largest distance from zero over all channels. Samples are widened to int first, because the
    // magnitude of -32768 does not fit in 16 bits. No samples give 0, which fails the loudness
    // check.
    static int Peak(const AudioSource& source)
    {
        int peak = 0;
        for (int16_t s : source.samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    std::string savedBase;
    bool savedSound = true, savedThreaded = true;
    int savedVolume = 100, savedMusic = 100;
};
} // namespace

TEST_F(SoundContent, EveryEffectTheGamePlaysLoadsAndIsAudible)
{
    for (const std::string& name : AllEffectNames()) {
        // Without this check a name with no variants would pass, as the loop below would have
        // nothing to go through.
        ASSERT_GT(SoundVariantCount(name), 0) << name;
        for (const SoundEntry& entry : SoundTable::variants[name]) {
            ASSERT_TRUE(entry.source) << name;
            // 3000 out of 32768 is about 9 percent of full scale, or roughly -21 dB, so a clip
            // that is silent or nearly so fails.
            EXPECT_GT(Peak(*entry.source), 3000) << name << " " << entry.file;
            EXPECT_LE(entry.source->FrameCount(), 256000) << name;
            EXPECT_LE(entry.pitchLow, entry.pitchHigh) << name;
        }
    }
    // The credits play "Horse" variant 45 and "SmartHuman" variant 10.
    EXPECT_GE(SoundVariantCount("Horse"), 46);
    // Variants are counted from 0, so number 10 exists only when there are at least 11.
    EXPECT_GE(SoundVariantCount("SmartHuman"), 11);
    // The credits silence speakers with the voice "-", which must play nothing.
    EXPECT_EQ(SoundVariantCount("-"), 0);
    // Global index 0 is never heard as a voice on the island: it must not be one.
    EXPECT_EQ(SoundTable::all.at(0)->file.find("fx/Aah"), 0u);
}

TEST_F(SoundContent, StepPitchedBalloonSoundsHaveARangeAndLoopsAreSeamless)
{
    for (const char* name : {"BalloonUp", "BalloonDown", "BalloonSimFaster", "BalloonSimSlower"}) {
        const SoundEntry& entry = SoundTable::variants[name][0];
        // Stricter than the check made for all effects, which lets both ends be equal; with equal
        // ends there would be no room to step the pitch.
        EXPECT_LT(entry.pitchLow, entry.pitchHigh) << name;
    }
    for (const char* name : kLoops) {
        for (const SoundEntry& entry : SoundTable::variants[name]) {
            const std::vector<int16_t>& s = entry.source->samples;
            ASSERT_GT(s.size(), 1000u) << name;
            // The jump from the last sample back to the first is no bigger than the
            // clip's own largest step from one sample to the next.
            int largestStep = 0;
            // With a largest step of 400, a clip ending at 120 and starting at -90 joins with a
            // jump of 210 and passes.
            for (size_t i = 1; i < s.size(); i++)
                largestStep = std::max(largestStep, std::abs(int(s[i]) - int(s[i - 1])));
            EXPECT_LE(std::abs(int(s.front()) - int(s.back())), largestStep) << name;
        }
    }
}

TEST_F(SoundContent, EveryMusicTrackIsNamedAndDecodes)
{
    ASSERT_TRUE(GetMusicState().worldTrack);
    for (const char* track : kMusicTracks) {
        // Asked with count before the lookup below, so a missing name is reported as such and not
        // as a file that cannot be read.
        ASSERT_EQ(SoundTable::music.count(track), 1u) << track;
        int size = 0;
        uint8_t* bytes = ReadSoundFile(SoundTable::music[track], &size);
        ASSERT_TRUE(bytes) << track;
        AudioSourceRef decoded = ReadOgg(bytes, size);
        // The decoded source holds its own samples, so the file's bytes can go as soon as ReadOgg
        // returns. Freeing them before the assertion also avoids a leak when decoding fails.
        FreeFileData(bytes);
        ASSERT_TRUE(decoded) << track;
        // Between five seconds and a minute and a half.
        double seconds = double(decoded->FrameCount()) / decoded->sampleRate;
        EXPECT_GT(seconds, 5.0) << track;
        EXPECT_LT(seconds, 90.0) << track;
    }
}

TEST_F(SoundContent, IslandTrackPlaysAndPlaceTracksLoadOnTheirThread)
{
    ResumeWorldMusic("World");
    EXPECT_TRUE(AudioKit().MusicPlaying());
    // Called while the island track is still playing, before PlayMusic changes to another one.
    RememberWorldMusic();
    // The track is not ready when this returns. The loop below keeps calling TakeLoadedMusic on
    // this thread until the loading flag drops.
    PlayMusic("Circus", true);
    // The real loader thread: wait for its hand-over, however long decoding takes.
    while (GetMusicState().loading)
        TakeLoadedMusic();
    ASSERT_TRUE(GetMusicState().currentTrack);
    EXPECT_TRUE(AudioKit().MusicPlaying());
    EXPECT_GT(AudioKit().MusicVolume(), 0.0f);
}

TEST(OggReaderOnOurTracks, DecodesWholeAndRefusesDamagedCopies)
{
    std::ifstream in(std::string(TEST_GAME_DIR) + "/sound/music/World.ogg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that is missing or cannot be read gives an empty string and stops here, before the
    // copies are cut from it.
    ASSERT_GT(bytes.size(), 1000u);
    auto read = [](const std::string& b) { return ReadOgg(reinterpret_cast<const uint8_t*>(b.data()), int(b.size())); };
    AudioSourceRef whole = read(bytes);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->channels, 1);
    EXPECT_EQ(whole->sampleRate, 22050);

    // Cut inside the headers, or the identification header overwritten.
    std::string broken = bytes;
    // The first Ogg page has a 28-byte header when its segment table has one entry. Bytes 28 to 34
    // are then the packet type and the word "vorbis", 35 to 38 the version and 39 the channel
    // count.
    for (size_t i = 28; i < 40; i++)
        broken[i] = 'x';
    for (const std::string& damaged : {bytes.substr(0, 60), bytes.substr(0, 3000), broken})
        EXPECT_FALSE(read(damaged)) << damaged.size();
}

namespace {
// Level of frames [from, from + count) of the first channel, in dB of full scale.
double RmsDb(const AudioSource& source, size_t from, size_t count)
{
    // Averages the squares of samples scaled to -1..1; ten times the logarithm of that mean is the
    // RMS level in dB. A steady 0.1 gives a mean of 0.01 and so -20 dB. The range must lie inside
    // the source and count must not be 0. The tiny term turns pure silence into -300 dB instead of
    // minus infinity.
    double sum = 0.0;
    for (size_t i = from; i < from + count; i++) {
        double v = source.samples[i * size_t(source.channels)] / 32768.0;
        sum += v * v;
    }
    return 10.0 * std::log10(sum / double(count) + 1e-30);
}
} // namespace

TEST(MusicLoops, NoTrackEndsInNearSilenceWhereItStartsAloud)
{
    // A loop whose last 50 ms are near silence (below -40 dB) while its first 50 ms
    // are not leaves a gap each time it comes round.
    for (const char* track : kMusicTracks) {
        std::ifstream in(std::string(TEST_GAME_DIR) + "/sound/music/" + track + ".ogg", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        AudioSourceRef decoded = ReadOgg(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
        ASSERT_TRUE(decoded) << track;
        const size_t frames = size_t(decoded->FrameCount());
        // A twentieth of a second in frames, which is 1102 at 22050 Hz.
        const size_t window = size_t(decoded->sampleRate) / 20;
        // Keeps the two windows from overlapping, and keeps the unsigned frames - window from
        // wrapping round on a very short track.
        ASSERT_GT(frames, 2 * window) << track;
        const double start = RmsDb(*decoded, 0, window);
        const double end = RmsDb(*decoded, frames - window, window);
        // A track that also starts quietly is let through, since a quiet end then leads into a
        // quiet start and no gap stands out.
        if (start >= -40.0) {
            EXPECT_GE(end, -40.0) << track << " starts at " << start << " dB";
        }
    }
}

TEST(MusicLoops, EveryTrackJoinsItsStartNoHarderThanItsOwnSteps)
{
    // Coming round, the step from the last sample to the first is heard as a click
    // when it is bigger than the track's 99th-percentile step between neighbours.
    int tracks = 0;
    // Goes through the folder and not kMusicTracks, so a track that nobody has listed is checked
    // as well.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_GAME_DIR) + "/sound/music")) {
        if (entry.path().extension() != ".ogg")
            continue;
        ++tracks;
        const std::string track = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        AudioSourceRef decoded = ReadOgg(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
        ASSERT_TRUE(decoded) << track;
        const std::vector<int16_t>& s = decoded->samples;
        const size_t channels = size_t(decoded->channels);
        const size_t frames = size_t(decoded->FrameCount());
        ASSERT_GT(frames, 100u) << track;
        // Samples of the channels alternate, so neighbours in time are channels apart. Each
        // channel is judged alone, because a click in one is heard even if the other joins
        // smoothly.
        for (size_t c = 0; c < channels; c++) {
            std::vector<int> steps;
            for (size_t i = 1; i < frames; i++)
                steps.push_back(std::abs(int(s[i * channels + c]) - int(s[(i - 1) * channels + c])));
            // Position of the 99th percentile once the steps are in order: with 100 steps it is 99
            // * 0.99 = 98.01, cut to index 98.
            auto typical = steps.begin() + long(double(steps.size() - 1) * 0.99);
            // Only the element at typical has to land in its sorted place, which is cheaper than
            // sorting the steps of a whole track. The iterator stays valid and points at the
            // percentile afterwards.
            std::nth_element(steps.begin(), typical, steps.end());
            const int seam = std::abs(int(s[c]) - int(s[(frames - 1) * channels + c]));
            EXPECT_LE(seam, *typical) << track << " channel " << c;
        }
    }
    // Also fails on an empty folder, where the loop would have found nothing wrong. More tracks
    // than the game names are allowed.
    EXPECT_GE(tracks, int(std::size(kMusicTracks))) << "the folder holds every track the game names";
}

TEST(SoundContentFiles, NoTwoEffectFilesAreIdentical)
{
    std::map<std::string, std::string> byContent;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_GAME_DIR) + "/sound/fx")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The whole content is the key, so only files equal in every byte collide. emplace then
        // keeps the first entry, and at->second names the earlier file in the message.
        auto [at, added] = byContent.emplace(bytes, entry.path().filename().string());
        EXPECT_TRUE(added) << entry.path().filename().string() << " is the same as " << at->second;
        files++;
    }
    // Guards against a folder that is empty or only partly built, in which no duplicates would be
    // found either.
    EXPECT_GT(files, 300);
}

TEST(SoundContentSize, AllAudioStaysUnderFifteenMegabytes)
{
    uintmax_t total = 0;
    // Goes into subfolders, so effects and music count together. Directories are skipped because
    // only files have a size to add.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(TEST_GAME_DIR) + "/sound"))
        if (entry.is_regular_file())
            total += entry.file_size();
    EXPECT_LT(total, 15u * 1024u * 1024u);
}

TEST_F(SoundContent, GameStartsOnTheIslandWithItsMusic)
{
    // The fixture does not look after these three, so the test saves and restores them itself.
    const bool savedAutoload = Settings::autoload;
    const bool savedAutosave = Settings::autosave;
    const std::string savedLoc = Settings::loc;
    // With loading and saving of games off and no starting place given, Init should begin a fresh
    // game on the island.
    Settings::autoload = false;
    Settings::autosave = false;
    Settings::loc.clear();
    // The recording GL has to be in place before InitGraphics makes its first call, so that the
    // test does not depend on a real one.
    UseRecordingGl();
    InitGraphics();
    Game game;
    SetSceneHost(&game);
    game.Init();
    EXPECT_EQ(game.current, World::instance);
    EXPECT_TRUE(GetMusicState().worldActive);
    EXPECT_TRUE(AudioKit().MusicPlaying());
    game.Teardown();
    // The host points at the local game, so it is cleared before that object goes out of scope,
    // and after Teardown, which may still need it.
    SetSceneHost(nullptr);
    UseRealGl();
    // The checks above are all EXPECT, which carry on after a failure, so the settings are put
    // back even when one of them does not hold.
    Settings::autoload = savedAutoload;
    Settings::autosave = savedAutosave;
    Settings::loc = savedLoc;
}
