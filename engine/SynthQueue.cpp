#include "engine/SynthQueue.h"

#include "platform/AudioKit.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

namespace {
void CountDraws(QueuedSynthRender& job, std::vector<int16_t>&)
{
    job.randomDraws = SfxrRandomDraws(job.params, kSfxrMaxRenderSamples);
}

void Render(QueuedSynthRender& job, std::vector<int16_t>& scratch)
{
    if (scratch.empty())
        scratch.resize(kSfxrMaxRenderSamples);
    uint32_t random = job.randomAtStart;
    const int count = SfxrRenderParams(job.params, random, scratch.data(), kSfxrMaxRenderSamples);
    // The last rendered sample is not used.
    const int used = std::max(count - 1, 0);
    job.source->sampleRate = kAudioRate;
    job.source->channels = 1;
    job.source->samples.assign(scratch.begin(), scratch.begin() + used);
}

using JobWork = void (*)(QueuedSynthRender&, std::vector<int16_t>&);

void WorkThroughQueue(std::vector<QueuedSynthRender>& queue, std::atomic<size_t>& next, JobWork work)
{
    std::vector<int16_t> scratch;
    for (size_t i = next++; i < queue.size(); i = next++)
        work(queue[i], scratch);
}

// Runs work on every job, the calling thread helping.
void OnAllCores(std::vector<QueuedSynthRender>& queue, unsigned threads, JobWork work)
{
    threads = unsigned(std::min<size_t>(threads, queue.size()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; t++) {
        try {
            helpers.emplace_back(WorkThroughQueue, std::ref(queue), std::ref(next), work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: the calling thread does the rest
        }
    }
    WorkThroughQueue(queue, next, work);
    for (std::thread& helper : helpers)
        helper.join();
}
} // namespace

AudioSourceRef QueueSynthRender(std::vector<QueuedSynthRender>& queue)
{
    QueuedSynthRender job;
    job.params = gSfxr;
    job.source = std::make_shared<AudioSource>();
    queue.push_back(job);
    return job.source;
}

uint32_t RenderSynthQueueFrom(std::vector<QueuedSynthRender>& queue, uint32_t random, unsigned threads)
{
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    // How far each render moves the noise generator does not depend on where it starts,
    // so the counts come first and every start state follows from them in file order.
    OnAllCores(queue, threads, CountDraws);
    for (QueuedSynthRender& job : queue) {
        job.randomAtStart = random;
        random = SfxrAdvanceRandom(random, job.randomDraws);
    }
    OnAllCores(queue, threads, Render);
    return random;
}

void RenderSynthQueue(std::vector<QueuedSynthRender>& queue, unsigned threads)
{
    SetSfxrRandomState(RenderSynthQueueFrom(queue, SfxrRandomState(), threads));
}
