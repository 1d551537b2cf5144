// One island frame of a new game at the balloon's fastest speed (60 steps a
// frame) and at the developer speed (300): the frame's update with its steps,
// then drawing the view into the batch. A frame has 16.7 ms.
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

static void BM_IslandFrame(benchmark::State& state)
{
    World* world = NewBenchIsland(2024);
    GlRecord& gl = UseRecordingGl();
    gl.keepVertices = false;
    InitGraphics();
    LoadGameTextures();
    // The island's size as the frames begin; it drifts a little while they run.
    state.counters["objects"] = double(world->items.size());
    int steps = int(state.range(0));
    for (int i = 0; i < 6; i++)
        if (StepsPerFrame[i] == steps)
            world->speedIndex = i;
    for (auto _ : state) {
        world->Update();
        BeginBatch();
        world->Draw();
        FlushBatch();
        gl.draws.clear();
        gl.calls.clear();
    }
    state.counters["steps"] = double(StepsPerFrame[world->speedIndex]);
    FreeTextures();
    UseRealGl();
    delete world;
}
BENCHMARK(BM_IslandFrame)->Arg(60)->Arg(300)->Unit(benchmark::kMillisecond);
