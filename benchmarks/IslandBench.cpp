// The island of a new game: building it from the game's own map (reading the
// map, the set-up passes, placing and populating), one island step, and drawing
// the island view into the batch.
#include "engine/GlRecorder.h"
#include "engine/Renderer.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

namespace {
World* NewIsland()
{
    return NewBenchIsland(2024);
}
} // namespace

static void BM_IslandNewGame(benchmark::State& state)
{
    for (auto _ : state) {
        World* world = NewIsland();
        benchmark::DoNotOptimize(world->items.size());
        state.PauseTiming();
        delete world;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IslandNewGame)->Unit(benchmark::kMillisecond);

static void BM_IslandTick(benchmark::State& state)
{
    World* world = NewIsland();
    for (auto _ : state)
        world->Tick(true);
    state.counters["objects"] = double(world->items.size());
    delete world;
}
BENCHMARK(BM_IslandTick)->Unit(benchmark::kMicrosecond);

static void BM_IslandDraw(benchmark::State& state)
{
    World* world = NewIsland();
    GlRecord& gl = UseRecordingGl();
    gl.keepVertices = false;
    InitGraphics();
    for (auto _ : state) {
        BeginBatch();
        world->Draw();
        FlushBatch();
        gl.draws.clear();
        gl.calls.clear();
    }
    UseRealGl();
    delete world;
}
BENCHMARK(BM_IslandDraw)->Unit(benchmark::kMicrosecond);
