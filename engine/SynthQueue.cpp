#include "engine/SynthQueue.h"

#include "platform/AudioKit.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace {
void RenderOne(QueuedSynthRender& job, std::vector<int16_t>& scratch)
{
    uint32_t random = job.randomAtStart;
    const int count = SfxrRenderParams(job.params, random, scratch.data(), kSfxrMaxRenderSamples);
    // The last rendered sample is not used.
    const int used = std::max(count - 1, 0);
    job.source->sampleRate = kAudioRate;
    job.source->channels = 1;
    job.source->samples.assign(scratch.begin(), scratch.begin() + used);
}

void RenderFromQueue(std::vector<QueuedSynthRender>& queue, std::atomic<size_t>& next)
{
    std::vector<int16_t> scratch(kSfxrMaxRenderSamples);
    for (size_t i = next++; i < queue.size(); i = next++)
        RenderOne(queue[i], scratch);
}
} // namespace

AudioSourceRef QueueSynthRender(std::vector<QueuedSynthRender>& queue)
{
    QueuedSynthRender job;
    job.params = gSfxr;
    job.randomAtStart = SfxrRandomState();
    job.source = std::make_shared<AudioSource>();
    uint32_t random = job.randomAtStart;
    SfxrSkipRender(job.params, random, kSfxrMaxRenderSamples);
    SetSfxrRandomState(random);
    queue.push_back(job);
    return job.source;
}

void RenderSynthQueue(std::vector<QueuedSynthRender>& queue, unsigned threads)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = unsigned(std::min<size_t>(threads, queue.size()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; t++) {
        try {
            helpers.emplace_back(RenderFromQueue, std::ref(queue), std::ref(next));
        } catch (const std::system_error&) {
            break;  // fewer helpers: the calling thread renders the rest
        }
    }
    RenderFromQueue(queue, next);
    for (std::thread& helper : helpers)
        helper.join();
}
