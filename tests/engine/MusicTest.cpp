/*
 * Drives the music calls one step at a time and checks what they leave in GetMusicState and in the
 * AudioKit player. PlayMusic puts its work into pending, and nothing more happens until
 * FinishLoads runs that work and hands the result over with TakeLoadedMusic. The island's track
 * goes another way: it is decoded from start-up and switched in and out by ResumeWorldMusic and
 * RememberWorldMusic, without an entry in pending. The decoder and the thread starter have to be
 * set before InitSound, which already sets that first decoding going.
 */
#include "SoundTestFolder.h"

#include "platform/AudioKit.h"

#include <functional>
#include <map>
#include <vector>

namespace {
// Tracks come from a fake decoder and loader threads wait until the test runs them,
// so every state the game can see between request and hand-over can be reached.
class MusicTest : public SoundTestFolder {
protected:
    void SetUp() override
    {
        SoundTestFolder::SetUp();
        tracks["world.ogg"] = Track(50000);
        tracks["racing.ogg"] = Track(30000);
        tracks["circus.ogg"] = Track(30000);
        // The shared pointer from tracks is handed out as it is, so a test can compare
        // currentTrack with the map entry by identity. broken.ogg has no entry, and its null
        // result plays the file that cannot be decoded.
        SetMusicDecoder([this](const std::string& file) -> AudioSourceRef {
            decoded.push_back(file);
            auto found = tracks.find(file);
            return found == tracks.end() ? nullptr : found->second;
        });
        SetMusicThreadStarter([this](std::function<void()> work) {
            if (!threadsStart)
                return false;
            pending.push_back(std::move(work));
            return true;
        });
        WriteSoundXml(R"(
  <music n="World" f="world.ogg"/>
  <music n="Racing" f="racing.ogg"/>
  <music n="Circus" f="circus.ogg"/>
  <music n="Broken" f="broken.ogg"/>
)");
        InitSound();
        ASSERT_TRUE(IsSoundAvailable());
    }

    static AudioSourceRef Track(int frames)
    {
        auto source = std::make_shared<AudioSource>();
        source->samples.assign(size_t(frames), 1000);
        return source;
    }

    // The loader threads finish, and the game thread takes the result.
    void FinishLoads()
    {
        std::vector<std::function<void()>> work;
        // The swap empties pending before the work runs, so a load started by that work would wait
        // for the next call and not change the list being walked.
        work.swap(pending);
        for (auto& w : work)
            w();
        TakeLoadedMusic();
    }

    std::map<std::string, AudioSourceRef> tracks;
    std::vector<std::string> decoded;
    std::vector<std::function<void()>> pending;
    bool threadsStart = true;
};
} // namespace

TEST_F(MusicTest, WorldTrackIsDecodedFromStartUp)
{
    // Asking for the state waits for the decoding thread.
    EXPECT_EQ(GetMusicState().worldTrack, tracks["world.ogg"]);
    EXPECT_EQ(decoded, std::vector<std::string>{"world.ogg"});
    EXPECT_FALSE(AudioKit().MusicPlaying());
}

TEST_F(MusicTest, RequestsWhileLoadingOrForTheCurrentTrackAreIgnored)
{
    PlayMusic("Racing", false);
    EXPECT_TRUE(GetMusicState().loading);
    PlayMusic("Racing", false);
    PlayMusic("Circus", true);
    EXPECT_EQ(pending.size(), 1u);

    FinishLoads();
    EXPECT_FALSE(GetMusicState().loading);
    EXPECT_EQ(GetMusicState().currentTrack, tracks["racing.ogg"]);
    EXPECT_TRUE(AudioKit().MusicPlaying());
    // Played once, as asked: the end leaves the music silent with the track kept.
    AudioKit().SetMusicPosition(29990);
    // Ten of the 30000 frames are left, so a mix of 64 frames runs past the end. The block holds
    // two samples for each frame.
    std::vector<int16_t> block(2 * 64);
    AudioKit().Mix(block.data(), 64);
    EXPECT_FALSE(AudioKit().MusicPlaying());

    // The finished track still counts as current, so asking for it again loads nothing. StopMusic
    // clears it, and the same request then starts a load.
    PlayMusic("Racing", false);
    EXPECT_TRUE(pending.empty());
    StopMusic();
    EXPECT_FALSE(GetMusicState().currentTrack);
    PlayMusic("Racing", false);
    EXPECT_EQ(pending.size(), 1u);
}

TEST_F(MusicTest, IslandTrackResumesWhereItStopped)
{
    ResumeWorldMusic("World");
    EXPECT_TRUE(GetMusicState().worldActive);
    EXPECT_TRUE(AudioKit().MusicPlaying());
    AudioKit().SetMusicPosition(12345);

    RememberWorldMusic();
    EXPECT_EQ(GetMusicState().rememberedPosition, 12345);
    EXPECT_FALSE(GetMusicState().worldActive);
    EXPECT_FALSE(AudioKit().MusicPlaying());

    PlayMusic("Circus", true);
    FinishLoads();
    EXPECT_EQ(AudioKit().MusicPosition(), 0);
    ResumeWorldMusic("World");
    EXPECT_EQ(AudioKit().MusicPosition(), 12345);
    EXPECT_EQ(GetMusicState().rememberedPosition, -1);
    // Remembering while the world is not meant to play forgets the position.
    RememberWorldMusic();
    // The call just before found the world active and stored a position; this one finds it
    // inactive and writes -1, which means none.
    RememberWorldMusic();
    EXPECT_EQ(GetMusicState().rememberedPosition, -1);
}

TEST_F(MusicTest, ComingBackBeforeAPlaceTrackLoadsKeepsTheIslandPlaying)
{
    ResumeWorldMusic("World");
    AudioKit().SetMusicPosition(700);
    RememberWorldMusic();
    PlayMusic("Circus", true);
    ResumeWorldMusic("World");
    EXPECT_EQ(AudioKit().MusicPosition(), 700);
    // The late track becomes currentTrack but does not reach the player, since the world is active
    // again by now. A switch would have put the position at 0 instead of 700.
    FinishLoads();
    EXPECT_EQ(GetMusicState().currentTrack, tracks["circus.ogg"]);
    EXPECT_TRUE(AudioKit().MusicPlaying());
    EXPECT_EQ(AudioKit().MusicPosition(), 700);
}

TEST_F(MusicTest, StoppingTheIslandTrackKeepsItMeantToPlay)
{
    ResumeWorldMusic("World");
    StopMusic();
    EXPECT_FALSE(AudioKit().MusicPlaying());
    EXPECT_TRUE(GetMusicState().worldActive);
    // worldActive is still set, so resuming is taken as already done and starts nothing.
    // RememberWorldMusic has to clear it first; the 0 it stores is a real position, unlike -1.
    ResumeWorldMusic("World");
    EXPECT_FALSE(AudioKit().MusicPlaying());
    RememberWorldMusic();
    EXPECT_EQ(GetMusicState().rememberedPosition, 0);
    ResumeWorldMusic("World");
    EXPECT_TRUE(AudioKit().MusicPlaying());
}

TEST_F(MusicTest, PauseTwiceResumeOnce)
{
    ResumeWorldMusic("World");
    PauseMusic();
    PauseMusic();
    EXPECT_TRUE(AudioKit().MusicPaused());
    ResumeMusic();
    EXPECT_FALSE(AudioKit().MusicPaused());
    EXPECT_TRUE(AudioKit().MusicPlaying());
}

TEST_F(MusicTest, SuspendedSoundIgnoresEveryMusicCall)
{
    ResumeWorldMusic("World");
    SetSoundSuspended(true);
    StopMusic();
    PauseMusic();
    SetMusicVolume(10);
    PlayMusic("Racing", true);
    RememberWorldMusic();
    EXPECT_TRUE(AudioKit().MusicPlaying());
    EXPECT_FALSE(AudioKit().MusicPaused());
    EXPECT_FLOAT_EQ(AudioKit().MusicVolume(), 1.0f);
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(GetMusicState().worldActive);
    SetSoundSuspended(false);
    SetMusicVolume(40);
    EXPECT_FLOAT_EQ(AudioKit().MusicVolume(), 0.4f);
}

TEST_F(MusicTest, FailedLoadsLeaveTheMusicSilentAndReady)
{
    // A loader thread that cannot start.
    threadsStart = false;
    PlayMusic("Racing", true);
    EXPECT_FALSE(GetMusicState().loading);
    EXPECT_FALSE(AudioKit().MusicPlaying());
    threadsStart = true;

    // An unknown name and an undecodable file.
    for (const char* name : {"NoSuchTrack", "Broken"}) {
        // Clearing here also drops world.ogg from start-up, and leaves the check after the loop
        // with the names of the last pass alone.
        decoded.clear();
        PlayMusic(name, true);
        // Even a name missing from the table goes through a loader first, so the failure shows
        // only at hand-over.
        ASSERT_TRUE(GetMusicState().loading) << name;
        FinishLoads();
        EXPECT_FALSE(GetMusicState().loading) << name;
        EXPECT_FALSE(GetMusicState().currentTrack) << name;
        EXPECT_FALSE(AudioKit().MusicPlaying()) << name;
    }
    EXPECT_EQ(decoded, std::vector<std::string>{"broken.ogg"});

    PlayMusic("Racing", true);
    FinishLoads();
    EXPECT_TRUE(AudioKit().MusicPlaying());
}

TEST_F(MusicTest, AnyEffectCanPlayAsMusic)
{
    WriteWav("tune.wav", 5000);
    WriteSoundXml(R"(<sound n="Tune" f="tune.wav" vol="30"/>)");
    // The new table is taken in by a full restart of the sound. The effect then plays at once,
    // without FinishLoads, at its own volume of 30 percent.
    ShutdownSound();
    ClearSoundTables();
    InitSound();
    PlaySoundAsMusic("Tune", true);
    EXPECT_TRUE(AudioKit().MusicPlaying());
    EXPECT_FLOAT_EQ(AudioKit().MusicVolume(), 0.3f);
    EXPECT_FALSE(GetMusicState().worldActive);
}
