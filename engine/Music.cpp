/*
 * Plays one music track at a time and keeps the decoding off the game thread. PlayMusic starts a
 * loader that leaves its result in gSlot under a lock, and TakeLoadedMusic moves it into gMusic
 * and starts it. The world track goes another way: its own thread fills gWorldDecoding, and
 * WaitForWorldMusic joins that thread before the track is used. The loader code never touches
 * gMusic, which is why only the slot has a lock.
 */
#include "engine/Music.h"

#include "engine/Files.h"
#include "engine/Sound.h"
#include "platform/AudioKit.h"
#include "platform/OggReader.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
MusicState gMusic;
MusicDecoder gDecoder = DecodeMusicFile;
MusicThreadStarter gStarter = StartDetachedThread;

// What a loader thread hands to the game thread.
struct LoadedSlot {
    std::mutex lock;
    bool filled = false;
    AudioSourceRef track;
    bool loop = false;
};
// Never destroyed: a loader thread may still be decoding when the process exits.
LoadedSlot& gSlot = *new LoadedSlot();

// The island track decoding behind the first frame; joined where the track is first
// needed. Never destroyed, as the slot above.
struct WorldDecoding {
    std::thread thread;
    AudioSourceRef track;
};
// Needs no lock: the track is read only after the thread has been joined.
WorldDecoding& gWorldDecoding = *new WorldDecoding();

bool MusicCallsIgnored()
{
    return IsSoundSuspended();
}

void LoadOnThread(MusicDecoder decoder, std::string file, bool loop)
{
    // Decoding happens before the lock is taken, so TakeLoadedMusic never waits for it. An empty
    // file name gives a null track that still fills the slot, which is how loading gets cleared.
    AudioSourceRef track = file.empty() ? nullptr : decoder(file);
    std::lock_guard<std::mutex> guard(gSlot.lock);
    gSlot.filled = true;
    gSlot.track = std::move(track);
    gSlot.loop = loop;
}

void StartTrack(const AudioSourceRef& track, bool loop)
{
    AudioKit().SetMusicLoop(loop);
    AudioKit().PlayMusic(track);
}
} // namespace

AudioSourceRef DecodeMusicFile(const std::string& file)
{
    int size = 0;
    uint8_t* bytes = ReadSoundFile(file, &size);
    if (!bytes)
        return nullptr;
    AudioSourceRef track = ReadOgg(bytes, size);
    FreeFileData(bytes);
    return track;
}

bool StartDetachedThread(std::function<void()> work)
{
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void SetMusicDecoder(MusicDecoder decoder)
{
    // An empty function restores the default, since calling an empty std::function throws.
    gDecoder = decoder ? std::move(decoder) : MusicDecoder(DecodeMusicFile);
}

void SetMusicThreadStarter(MusicThreadStarter starter)
{
    gStarter = starter ? std::move(starter) : MusicThreadStarter(StartDetachedThread);
}

const MusicState& GetMusicState()
{
    WaitForWorldMusic();
    return gMusic;
}

void TakeLoadedMusic()
{
    std::lock_guard<std::mutex> guard(gSlot.lock);
    if (!gSlot.filled)
        return;
    gMusic.currentTrack = std::move(gSlot.track);
    // While the world track is active, a finished track is kept but not started, so it cannot cut
    // in.
    if (gMusic.currentTrack && !gMusic.worldActive)
        StartTrack(gMusic.currentTrack, gSlot.loop);
    gMusic.loading = false;
    gSlot.filled = false;
    gSlot.track.reset();
}

void PlayMusic(const std::string& name, bool loop)
{
    TakeLoadedMusic();
    // A request made during a load is dropped, not queued; the caller has to ask again.
    if (MusicCallsIgnored() || gMusic.loading)
        return;
    // Asking for the current track again does not restart it. After StopMusic the track is gone,
    // so the same name loads anew.
    if (gMusic.currentTrack && name == gMusic.currentName)
        return;
    gMusic.currentName = name;
    AudioKit().StopMusic();
    gMusic.currentTrack.reset();
    gMusic.loading = true;
    auto found = SoundTable::music.find(name);
    std::string file = found == SoundTable::music.end() ? std::string() : found->second;
    // The thread gets its own copy, so a later SetMusicDecoder cannot change it mid-load.
    MusicDecoder decoder = gDecoder;
    // Without a loader thread the request simply fails: silent, and the next one is honoured.
    if (!gStarter([decoder, file, loop] { LoadOnThread(decoder, file, loop); }))
        gMusic.loading = false;
}

void StopMusic()
{
    TakeLoadedMusic();
    if (MusicCallsIgnored())
        return;
    AudioKit().StopMusic();
    gMusic.currentTrack.reset();
}

void PauseMusic()
{
    TakeLoadedMusic();
    if (!MusicCallsIgnored())
        AudioKit().PauseMusic();
}

void ResumeMusic()
{
    TakeLoadedMusic();
    if (!MusicCallsIgnored())
        AudioKit().ResumeMusic();
}

void RememberWorldMusic()
{
    TakeLoadedMusic();
    if (MusicCallsIgnored())
        return;
    // -1 means there is no position to return to; a world track that had already stopped gives 0.
    if (gMusic.worldActive)
        gMusic.rememberedPosition = AudioKit().MusicPlaying() ? AudioKit().MusicPosition() : 0;
    else
        gMusic.rememberedPosition = -1;
    gMusic.worldActive = false;
    AudioKit().StopMusic();
}

void ResumeWorldMusic(const std::string&)
{
    TakeLoadedMusic();
    // Blocks until a decoding still under way is done, because worldTrack is filled only by the
    // join.
    WaitForWorldMusic();
    if (MusicCallsIgnored() || gMusic.worldActive || !gMusic.worldTrack)
        return;
    StartTrack(gMusic.worldTrack, true);
    // The position is set after StartTrack because it applies to the playing track. One beyond the
    // track's length is ignored, and the track runs from its beginning.
    if (gMusic.rememberedPosition != -1 && AudioKit().MusicPlaying() &&
        gMusic.rememberedPosition <= gMusic.worldTrack->FrameCount())
        AudioKit().SetMusicPosition(gMusic.rememberedPosition);
    gMusic.worldActive = true;
    gMusic.rememberedPosition = -1;
}

void SetMusicVolume(int percent)
{
    TakeLoadedMusic();
    // 50 becomes 0.5 and negative values become 0; there is no upper limit here.
    if (!MusicCallsIgnored())
        AudioKit().SetMusicVolume(std::max(0.0f, float(percent) * 0.01f));
}

void PlaySoundAsMusic(const std::string& name, bool loop)
{
    TakeLoadedMusic();
    if (MusicCallsIgnored() || SoundVariantCount(name) == 0)
        return;
    const SoundEntry& first = SoundTable::variants[name][0];
    if (!SoundEntryReady(first))
        return;
    StartTrack(first.source, loop);
    AudioKit().SetMusicVolume(first.vol);
    // Marks the world track as no longer playing, so that ResumeWorldMusic will start it again,
    // from the beginning.
    gMusic.worldActive = false;
    gMusic.rememberedPosition = -1;
}

void PreloadWorldMusic(const std::string& file)
{
    // Joining first keeps an earlier decoding from replacing this track later on.
    WaitForWorldMusic();
    gMusic.worldTrack = gDecoder(file);
}

void StartWorldMusicDecoding(const std::string& file)
{
    // Assigning to a std::thread that is still joinable ends the program, so the previous one is
    // joined first.
    WaitForWorldMusic();
    MusicDecoder decoder = gDecoder;
    try {
        gWorldDecoding.thread = std::thread([decoder, file] { gWorldDecoding.track = decoder(file); });
    } catch (const std::system_error&) {
        // Without a thread the track is decoded right here, and the caller waits for it.
        gMusic.worldTrack = decoder(file);
    }
}

void WaitForWorldMusic()
{
    // With nothing pending this returns at once, so callers may use it freely.
    if (!gWorldDecoding.thread.joinable())
        return;
    gWorldDecoding.thread.join();
    gMusic.worldTrack = std::move(gWorldDecoding.track);
    gWorldDecoding.track.reset();
}

void ForgetMusic()
{
    TakeLoadedMusic();
    // Joined before the reset, or the decoded track would turn up in the fresh state at the next
    // wait.
    WaitForWorldMusic();
    AudioKit().StopMusic();
    gMusic = MusicState();
}
