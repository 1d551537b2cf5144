/*
 * Loads the sound table from XML and plays its entries through the audio kit. A name leads to one
 * or more variants, and a play call picks one, draws a pitch and gets back an id for StopSound and
 * the setters. Synthesised effects are queued while the XML is read and rendered together, either
 * at once or, when deferred, on a worker that StartSoundEffects launches. UpdateSound has to run
 * regularly on the game thread to collect that worker's result and, without a mixing thread, to
 * advance the audio.
 */
#include "engine/Sound.h"

#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "engine/Synth.h"
#include "engine/SynthQueue.h"
#include "platform/AudioKit.h"
#include "platform/WavReader.h"
#include "engine/XmlText.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <tinyxml.h>
#include <utility>

namespace SoundTable {
// A map of deques, because SoundTable::all points into it: adding names, or adding variants at the
// end, leaves existing entries where they are.
std::map<std::string, std::deque<SoundEntry>> variants;
std::map<std::string, std::string> music;
// Entries by globalIndex, not owned here. It has to be emptied together with variants, or its
// pointers would dangle.
std::vector<SoundEntry*> all;
} // namespace SoundTable

namespace {
constexpr float kMasterVolume = 2.0f;
constexpr float kFrameSeconds = 0.016667f;
constexpr int kReservedEntries = 1000;
// A variant's pitch range, in percent of its recorded pitch.
constexpr int kMinPitchPercent = 1;
constexpr int kMaxPitchPercent = 1000;

// True only between a successful InitSound and ShutdownSound; the calls that reach the audio kit
// for effects check it first.
bool gAvailable = false;
bool gSuspended = false;
thread_local bool gThreadMuted = false;
float gViewLeft = -100.0f;
float gViewRight = 100.0f;
int gCustomCounter = 0;
// While sound.xml is read, synthesiser effects wait here to be rendered together,
// and the island track's file waits to be decoded beside them.
std::vector<QueuedSynthRender>* gSynthQueue = nullptr;
// This pointer and gSynthQueue refer to local variables of LoadSoundXml, so they are set only
// while it walks the elements.
std::string* gWorldTrackFile = nullptr;

// The effects queued at start-up while their render waits for the first frame,
// and then runs on a worker. The worker touches only the queue and its sources;
// the game thread reads them once done is set.
struct LaterEffects {
    std::vector<QueuedSynthRender> queue;
    uint32_t randomAtStart = 0;
    uint32_t randomAtEnd = 0;
    std::thread worker;
    std::atomic<bool> done{false};
};
// Read by LoadSoundXml when it has finished parsing; changing it does not affect effects that are
// already queued.
bool gDeferEffects = false;
// Null when no effects are waiting, which SoundEffectsReady takes as ready.
std::unique_ptr<LaterEffects> gLaterEffects;

void RenderLaterEffects(LaterEffects* later)
{
    later->randomAtEnd = RenderSynthQueueFrom(later->queue, later->randomAtStart);
    // The release store comes last and pairs with the acquire loads on the game thread: whoever
    // sees done also sees the samples and randomAtEnd.
    later->done.store(true, std::memory_order_release);
}

// Puts the noise generator where rendering the effects in order would, and lets go.
void FinishLaterEffects()
{
    if (!gLaterEffects)
        return;
    // The join comes before the reset below, because destroying a std::thread that is still
    // joinable ends the program.
    if (gLaterEffects->worker.joinable())
        gLaterEffects->worker.join();
    // If the render was never started, done is still false and the generator stays where it is.
    if (gLaterEffects->done.load(std::memory_order_acquire))
        SetSfxrRandomState(gLaterEffects->randomAtEnd);
    gLaterEffects.reset();
}

bool IsSynthFile(const std::string& file)
{
    // Looks at the third character from the end, the first letter of a three-letter extension: a
    // name ending in .wav has 'w' there and is not synthesised. The size test keeps the index
    // valid.
    return file.size() >= 3 && file[file.size() - 3] == 's';
}

bool EffectsMuted()
{
    // A muted thread reads none of the game thread's settings.
    return gThreadMuted || Settings::volume == 0 || gSuspended || !gAvailable;
}

uint64_t KitId(int id)
{
    // The step through uint32_t prevents sign extension: an id of -2 becomes 0xFFFFFFFE, the low
    // 32 bits that PlayEntry handed out.
    return uint64_t(uint32_t(id));
}

// The pitch a variant draws from its range; one draw unless the range is 100..100.
float DrawPitch(const SoundEntry& entry, float pitch)
{
    if (entry.pitchLow == 100 && entry.pitchHigh == 100)
        return pitch;
    // A range of 90..110 gives 21 values, and r = 20 means 110 percent, a factor of 1.1. A fixed
    // range such as 80..80 also takes a draw and so advances the thread's random state.
    int r = RandomInt(entry.pitchHigh - entry.pitchLow + 1);
    return pitch * (float(entry.pitchLow + r) * 0.01f);
}

int PlayEntry(const SoundEntry& entry, int volume, int pan, float pitch, bool loop)
{
    // An effect that is still being rendered is skipped, not played late.
    if (!SoundEntryReady(entry))
        return -1;
    AudioPlayParams params;
    params.looped = loop;
    // A volume of 50 on an entry with vol 0.8 gives 0.4. The pan below maps -100..100 to 0..1,
    // with 0 landing on 0.5.
    params.volume = float(volume) * entry.vol / 100.0f;
    params.pan = float(pan + 100) / 200.0f;
    params.pitch = pitch;
    uint64_t id = AudioKit().Play(entry.source, params);
    return id == 0 ? -1 : int(uint32_t(id));
}

// Any earlier entry with the same file, so that one file is decoded once.
const SoundEntry* FindLoadedFile(const std::string& file)
{
    for (const auto& [name, entries] : SoundTable::variants)
        for (const SoundEntry& entry : entries)
            if (entry.file == file && entry.source)
                return &entry;
    return nullptr;
}

AudioSourceRef LoadSynthSound(const std::string& file)
{
    // SfxrLoad leaves the parameters in the synthesiser, where the queueing or rendering below
    // picks them up, so no other load may come in between.
    if (!SfxrLoad(file.c_str())) {
        Log("error loading sfxr: %s", file.c_str());
        return nullptr;
    }
    // The source returned here has no rendered samples yet; SoundEntryReady holds back its
    // playback while a deferred render is pending.
    if (gSynthQueue)
        return QueueSynthRender(*gSynthQueue);
    std::vector<int16_t> rendered(kSfxrMaxRenderSamples);
    int count = SfxrRender(rendered.data(), kSfxrMaxRenderSamples);
    // The last rendered sample is not used.
    int used = std::max(count - 1, 0);
    std::vector<float> samples(rendered.begin(), rendered.begin() + used);
    AudioSourceRef source = MakeAudioSource(samples.data(), used, kAudioRate);
    if (!source)
        Log("error allocating sound %s", file.c_str());
    return source;
}

void ReadSoundElement(const TiXmlElement* element)
{
    const char* name = element->Attribute("n");
    const char* file = element->Attribute("f");
    if (!name || !file)
        return;
    SoundEntry entry;
    entry.file = file;
    // A shared source may still be waiting for its render, so the synthesised flag has to be taken
    // over with it.
    if (const SoundEntry* loaded = FindLoadedFile(entry.file)) {
        entry.source = loaded->source;
        entry.shared = true;
        entry.synthesised = loaded->synthesised;
    } else {
        entry.source = LoadSoundFile(entry.file);
        entry.synthesised = IsSynthFile(entry.file);
    }
    // A file that fails to load adds no variant, so the remaining variants of the name are chosen
    // among themselves.
    if (!entry.source)
        return;
    int value = 0;
    if (element->QueryIntAttribute("vol", &value) == TIXML_SUCCESS)
        entry.vol = float(value) / 100.0f;
    element->QueryIntAttribute("pitchlow", &entry.pitchLow);
    element->QueryIntAttribute("pitchhigh", &entry.pitchHigh);
    // A single pitch is read last and overrides both ends of the range.
    if (element->QueryIntAttribute("pitch", &value) == TIXML_SUCCESS)
        entry.pitchLow = entry.pitchHigh = value;
    // Far-out percentages would overflow the draw's count; a reversed range would
    // make it zero or negative.
    entry.pitchLow = std::clamp(entry.pitchLow, kMinPitchPercent, kMaxPitchPercent);
    entry.pitchHigh = std::clamp(entry.pitchHigh, kMinPitchPercent, kMaxPitchPercent);
    // Swapped after clamping: 1500 and 90 become 1000 and 90, then 90..1000.
    if (entry.pitchLow > entry.pitchHigh)
        std::swap(entry.pitchLow, entry.pitchHigh);
    SoundTable::variants[name].push_back(std::move(entry));
}

void ReadMusicElement(const TiXmlElement* element)
{
    const char* name = element->Attribute("n");
    const char* file = element->Attribute("f");
    if (!name || !file)
        return;
    SoundTable::music[name] = file;
    if (std::string(name) != "World")
        return;
    if (gWorldTrackFile)
        *gWorldTrackFile = file;
    else
        PreloadWorldMusic(file);
}

// Rendering the effects one after another and then decoding the island track was most
// of the start-up time: the effects render on every core while the track decodes, and
// nothing waits for the track until the island plays it.
void RenderWhileDecoding(std::vector<QueuedSynthRender>& synthQueue, const std::string& worldTrack)
{
    // Started first so that the decoding overlaps with the rendering below, which keeps this
    // thread busy.
    if (!worldTrack.empty())
        StartWorldMusicDecoding(worldTrack);
    RenderSynthQueue(synthQueue);
}

// Gives new entries their place in SoundTable::all. The map is walked in name order, so if the XML
// lists two variants of "b" and then one of "a", "a" gets 0 and "b" gets 1 and 2. On a first load,
// adding a name therefore shifts the numbers of the names sorted after it.
void NumberEntries()
{
    for (auto& [name, entries] : SoundTable::variants) {
        for (SoundEntry& entry : entries) {
            // Entries numbered by an earlier load keep their index, and new ones continue at the
            // end.
            if (entry.globalIndex != -1)
                continue;
            entry.globalIndex = int(SoundTable::all.size());
            SoundTable::all.push_back(&entry);
        }
    }
}
} // namespace

void InitSound()
{
    gAvailable = false;
    if (!Settings::sound)
        return;
    if (!AudioKitStart(kAudioRate))
        return;
    if (Settings::soundThreaded)
        AudioKitSpawnThread();
    AudioKit().SetMasterVolume(kMasterVolume);
    AudioKit().SetEffectsVolume(std::max(0.0f, float(Settings::volume) * 0.01f));
    AudioKit().SetMusicVolume(std::max(0.0f, float(Settings::music) * 0.01f));
    // Set before the table is loaded, because LoadSoundFile returns nothing while sound is
    // unavailable.
    gAvailable = true;
    SoundTable::all.reserve(kReservedEntries);
    LoadSoundXml("sound.xml");
}

void ShutdownSound()
{
    // Both waits come before the test of gAvailable, so background work is finished even when the
    // audio never started.
    FinishLaterEffects();
    WaitForWorldMusic();
    if (!gAvailable)
        return;
    // The entries stay in the table without a source, which the play functions and FindLoadedFile
    // treat as not loaded.
    for (auto& [name, entries] : SoundTable::variants)
        for (SoundEntry& entry : entries)
            entry.source.reset();
    gAvailable = false;
    ForgetMusic();
    // The mixing thread must be gone before the process tears down its globals.
    AudioKitShutdown();
}

void UpdateSound()
{
    // Collected only once done is set, so the join inside does not hold up a frame for the
    // rendering.
    if (gLaterEffects && gLaterEffects->done.load(std::memory_order_acquire))
        FinishLaterEffects();
    TakeLoadedMusic();
    // With no mixing thread the audio advances a fixed 0.016667 seconds per call, whatever time
    // has really passed.
    if (gAvailable && !Settings::soundThreaded)
        AudioKitUpdate(kFrameSeconds);
}

void SetSoundVolume(int percent)
{
    // Changes the kit's effects volume only. EffectsMuted looks at Settings::volume, which the
    // caller has to update itself.
    if (gAvailable)
        AudioKit().SetEffectsVolume(std::max(0.0f, float(percent) * 0.01f));
}

void SetSoundSuspended(bool on)
{
    // Holds back new plays and changes to running sounds; it does not stop what is already
    // playing.
    gSuspended = on;
}

bool IsSoundOff()
{
    return EffectsMuted();
}

// Remembers the earlier flag so that scopes can nest: an inner one ends by restoring true, and the
// thread stays muted until the outer one ends. The flag belongs to the thread, so a scope must end
// on the thread where it began.
ThreadSoundMute::ThreadSoundMute() : wasMuted(gThreadMuted)
{
    gThreadMuted = true;
}

ThreadSoundMute::~ThreadSoundMute()
{
    gThreadMuted = wasMuted;
}

bool SoundSuspendFlag()
{
    // The bare flag, which can be false while IsSoundSuspended is true because no audio is
    // available.
    return gSuspended;
}

bool IsSoundSuspended()
{
    return gSuspended || !gAvailable;
}

bool IsSoundAvailable()
{
    return gAvailable;
}

void LoadSoundXml(const char* name)
{
    TiXmlDocument document;
    std::string why;
    bool missing = false;
    if (!LoadXmlFile(document, DataFolder() + name, &why, &missing)) {
        if (missing)
            FatalError("%s not found", name);
        FatalError("%s could not be read: %s (line %d)", name, why.c_str(), document.ErrorRow());
    }
    const TiXmlElement* root = document.RootElement();
    if (!root)
        FatalError("bad %s", name);
    std::vector<QueuedSynthRender> synthQueue;
    std::string worldTrack;
    gSynthQueue = &synthQueue;
    gWorldTrackFile = &worldTrack;
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const std::string kind = element->ValueStr();
        if (kind == "sound")
            ReadSoundElement(element);
        else if (kind == "music")
            ReadMusicElement(element);
    }
    // Cleared before the local queue and track name go out of scope; from here on LoadSynthSound
    // renders at once again.
    gSynthQueue = nullptr;
    gWorldTrackFile = nullptr;
    if (gDeferEffects && !synthQueue.empty()) {
        // An earlier batch has to be finished first: its worker must be joined before the object
        // is replaced, and the generator state it ends with is where this batch starts.
        FinishLaterEffects();
        gLaterEffects = std::make_unique<LaterEffects>();
        gLaterEffects->queue = std::move(synthQueue);
        gLaterEffects->randomAtStart = SfxrRandomState();
        // A moved-from vector has no guaranteed content; cleared, it leaves RenderWhileDecoding no
        // effects to render.
        synthQueue.clear();
    }
    RenderWhileDecoding(synthQueue, worldTrack);
    NumberEntries();
    Log("Done Loading Sound");
}

AudioSourceRef LoadSoundFile(const std::string& file)
{
    if (!gAvailable || file.size() < 3)
        return nullptr;
    if (IsSynthFile(file))
        return LoadSynthSound(file);
    int size = 0;
    uint8_t* bytes = ReadSoundFile(file, &size);
    if (!bytes) {
        Log("error loading sound %s", file.c_str());
        return nullptr;
    }
    AudioSourceRef source = ReadWav(bytes, size);
    // Freed before the result is checked, so a failed read releases the bytes as well.
    FreeFileData(bytes);
    if (!source)
        Log("error reading sound %s", file.c_str());
    return source;
}

std::string LoadCustomSound(const std::string& path)
{
    // The counter also advances when loading fails, so numbers can be skipped but are not reused
    // until ClearSoundTables.
    std::string name = StrFormat("Custom%d", gCustomCounter++);
    int size = 0;
    uint8_t* bytes = ReadWholeFile(path, &size);
    if (!bytes)
        return "";
    AudioSourceRef source = ReadWav(bytes, size);
    FreeFileData(bytes);
    if (!source)
        return "";
    SoundEntry entry;
    entry.source = source;
    entry.file = path;
    SoundTable::variants[name].push_back(std::move(entry));
    return name;
}

int SoundVariantCount(const std::string& name)
{
    auto found = SoundTable::variants.find(name);
    return found == SoundTable::variants.end() ? 0 : int(found->second.size());
}

int SoundVariantIndex(const std::string& name, int i)
{
    if (i < 0 || i >= SoundVariantCount(name))
        return -1;
    // The range check above has shown that the name exists, so the [] here cannot add an empty
    // entry to the map.
    return SoundTable::variants[name][size_t(i)].globalIndex;
}

void (*PlaySoundObserver)(const std::string& name, int volume, float pitch) = nullptr;

int PlaySound(const std::string& name, int volume, int pan, float pitch, bool loop)
{
    if (gThreadMuted)
        return -1;
    // The observer hears requests even when the volume is 0 or sound is suspended, and gets the
    // pitch as asked for, before the draw. PlaySoundIndex and PlaySoundVariant do not call it.
    if (PlaySoundObserver)
        PlaySoundObserver(name, volume, pitch);
    if (EffectsMuted())
        return -1;
    auto found = SoundTable::variants.find(name);
    if (found == SoundTable::variants.end() || found->second.empty()) {
        Log("sound %s didn't load", name.c_str());
        return -1;
    }
    const std::deque<SoundEntry>& entries = found->second;
    // A name with a single variant takes no draw for the choice.
    const SoundEntry& entry = entries.size() == 1 ? entries[0] : entries[size_t(RandomInt(int(entries.size())))];
    // A pitch of 0 or below is no factor but a position in the variant's range, without a draw:
    // -0.25 in a range of 80..120 gives 90 percent, so 0.9, and 0 gives the low end.
    if (pitch <= 0.0f)
        pitch = Lerp(float(entry.pitchLow), float(entry.pitchHigh), -pitch) * 0.01f;
    else
        pitch = DrawPitch(entry, pitch);
    return PlayEntry(entry, volume, pan, pitch, loop);
}

int PlaySoundIndex(int globalIndex, int volume, int pan, float pitch, bool loop)
{
    if (EffectsMuted())
        return -1;
    // Indices outside the table (a stale or damaged one) play nothing.
    if (globalIndex < 0 || globalIndex >= int(SoundTable::all.size()))
        return -1;
    const SoundEntry& entry = *SoundTable::all[size_t(globalIndex)];
    if (!entry.source)
        return -1;
    // The pitch is drawn before PlayEntry checks readiness, so an effect still being rendered
    // advances the random state too.
    return PlayEntry(entry, volume, pan, DrawPitch(entry, pitch), loop);
}

int PlaySoundVariant(const std::string& name, int variant, int volume, int pan, float pitch, bool loop)
{
    if (EffectsMuted())
        return -1;
    if (variant < 0 || variant >= SoundVariantCount(name))
        return -1;
    const SoundEntry& entry = SoundTable::variants[name][size_t(variant)];
    if (!entry.source)
        return -1;
    return PlayEntry(entry, volume, pan, DrawPitch(entry, pitch), loop);
}

void StopSound(int id)
{
    // Muting only holds back new plays: a loop must still be stoppable, though
    // not from a muted thread, which never started one.
    if (gAvailable && !gThreadMuted)
        AudioKit().Stop(KitId(id));
}

void SetSoundVolumePan(int id, float volume, int pan)
{
    if (EffectsMuted())
        return;
    AudioKit().SetVolume(KitId(id), std::max(0.0f, volume / 100.0f));
    // A pan of 150 would give 1.25 and is held at 1.
    AudioKit().SetPan(KitId(id), std::clamp(float(pan + 100) / 200.0f, 0.0f, 1.0f));
}

void SetSoundPitch(int id, float pitch)
{
    if (EffectsMuted())
        return;
    AudioKit().SetPitch(KitId(id), pitch);
}

void SetSoundView(float left, float right)
{
    gViewLeft = left;
    gViewRight = right;
}

int PanForX(float x)
{
    // With the view at -100..100, x = 50 gives 37.5, cut to 37. Beyond the edges the result stays
    // at 75 either way, so a sound is never panned fully to one side.
    return int(RemapClamped(x, gViewLeft, gViewRight, -75.0f, 75.0f));
}

void DeferSoundEffects(bool on)
{
    gDeferEffects = on;
}

void StartSoundEffects()
{
    // The worker is joinable from its start until FinishLaterEffects, so repeated calls launch it
    // only once. The test of done covers a render that ran without a thread.
    if (!gLaterEffects || gLaterEffects->worker.joinable() || gLaterEffects->done.load())
        return;
    try {
        gLaterEffects->worker = std::thread(RenderLaterEffects, gLaterEffects.get());
    } catch (const std::system_error&) {
        // When no thread can be created the effects are rendered here, which blocks the caller but
        // sets done just the same.
        RenderLaterEffects(gLaterEffects.get());
    }
}

bool SoundEffectsReady()
{
    return !gLaterEffects || gLaterEffects->done.load(std::memory_order_acquire);
}

void WaitForSoundEffects()
{
    if (!gLaterEffects)
        return;
    // Does nothing if the worker is already running; the next call then waits for it.
    StartSoundEffects();
    FinishLaterEffects();
}

bool SoundEntryReady(const SoundEntry& entry)
{
    // Synthesised entries wait until the whole batch is done, while sounds read from recorded
    // files can play in the meantime.
    return entry.source && (!entry.synthesised || SoundEffectsReady());
}

void ClearSoundTables()
{
    // The worker has to be finished before the entries go.
    FinishLaterEffects();
    SoundTable::variants.clear();
    SoundTable::music.clear();
    SoundTable::all.clear();
    gCustomCounter = 0;
}
