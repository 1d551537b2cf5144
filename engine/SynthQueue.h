#pragma once
// Synthesiser effects collected while sound.xml is read, then rendered together on
// every core. Each render starts its noise generator where rendering the effects one
// after another in file order would, so every sound comes out the same.
#include "engine/Synth.h"
#include "platform/AudioSource.h"

#include <memory>
#include <vector>

struct QueuedSynthRender {
    SfxrParams params;
    uint64_t randomDraws = 0;
    uint32_t randomAtStart = 0;
    std::shared_ptr<AudioSource> source;  // filled by RenderSynthQueue
};

// Queues the parameters now loaded (gSfxr). Returns the source the render will fill.
AudioSourceRef QueueSynthRender(std::vector<QueuedSynthRender>& queue);

// Renders every queued effect into its source (threads 0: one per core) and leaves
// the synthesiser's noise generator where rendering them one by one would.
void RenderSynthQueue(std::vector<QueuedSynthRender>& queue, unsigned threads = 0);
// The same with the noise generator's state handed in and the state after the
// last effect handed back, touching nothing shared: safe on a worker thread.
uint32_t RenderSynthQueueFrom(std::vector<QueuedSynthRender>& queue, uint32_t random, unsigned threads = 0);
