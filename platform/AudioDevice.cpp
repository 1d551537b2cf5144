// Runs the kit's context on the SDL audio device: the device drains a queue of mixed
// 16-bit stereo frames, and either our own thread or the per-frame update keeps it full.
#include "platform/AudioKit.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <vector>

namespace {
constexpr int kBlockFrames = 1024;
// About 70 ms queued ahead: enough to ride over a late frame, short enough to feel prompt.
constexpr int kQueuedFramesWanted = 3072;
constexpr int kBytesPerFrame = 2 * int(sizeof(int16_t));

struct Device {
    SDL_AudioDeviceID id = 0;
    bool subsystemStarted = false;
    SDL_Thread* thread = nullptr;
    std::atomic<bool> threadRunning{false};
    std::mutex wakeLock;
    std::condition_variable wake;
    std::vector<int16_t> block;
};

// Never destroyed: a mixing thread still running when the process exits (a fatal
// error skips the shut-down) must not find its state gone.
Device& gDevice = *new Device();

// Mixes and queues blocks until the device holds what it needs.
void TopUpQueue()
{
    gDevice.block.resize(size_t(kBlockFrames) * 2);
    while (SDL_GetQueuedAudioSize(gDevice.id) < Uint32(kQueuedFramesWanted * kBytesPerFrame)) {
        AudioKit().Mix(gDevice.block.data(), kBlockFrames);
        if (SDL_QueueAudio(gDevice.id, gDevice.block.data(), Uint32(kBlockFrames * kBytesPerFrame)) != 0)
            break;
    }
}

int MixThread(void*)
{
    std::unique_lock<std::mutex> guard(gDevice.wakeLock);
    while (gDevice.threadRunning) {
        TopUpQueue();
        // A block lasts about 23 ms; look again well before the queue runs dry.
        gDevice.wake.wait_for(guard, std::chrono::milliseconds(5));
    }
    return 0;
}
} // namespace

AudioContext& AudioKit()
{
    static AudioContext* context = new AudioContext(kAudioRate);  // never destroyed, as above
    return *context;
}

bool AudioKitStart(int rate)
{
    if (gDevice.id != 0)
        return true;
    if (rate != AudioKit().Rate())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    gDevice.subsystemStarted = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = nullptr;  // we queue
    SDL_AudioSpec have{};
    gDevice.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (gDevice.id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDevice.subsystemStarted = false;
        return false;
    }
    TopUpQueue();
    SDL_PauseAudioDevice(gDevice.id, 0);
    return true;
}

void AudioKitSpawnThread()
{
    if (gDevice.id == 0 || gDevice.thread)
        return;
    gDevice.threadRunning = true;
    gDevice.thread = SDL_CreateThread(MixThread, "CuteSoundThread", nullptr);
    if (!gDevice.thread)
        gDevice.threadRunning = false;
}

void AudioKitUpdate(float)
{
    if (gDevice.id != 0 && !gDevice.thread)
        TopUpQueue();
}

void AudioKitClearQueue()
{
    if (gDevice.id != 0)
        SDL_ClearQueuedAudio(gDevice.id);
}

void AudioKitShutdown()
{
    if (gDevice.thread) {
        {
            std::lock_guard<std::mutex> guard(gDevice.wakeLock);
            gDevice.threadRunning = false;
        }
        gDevice.wake.notify_all();
        SDL_WaitThread(gDevice.thread, nullptr);
        gDevice.thread = nullptr;
    }
    AudioKit().StopAll();
    if (gDevice.id != 0) {
        SDL_CloseAudioDevice(gDevice.id);
        gDevice.id = 0;
    }
    if (gDevice.subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDevice.subsystemStarted = false;
    }
}

bool AudioKitRunning()
{
    return gDevice.id != 0;
}
