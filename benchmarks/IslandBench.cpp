// The island of a new game: building it from the game's own map (reading the
// map, the set-up passes, placing and populating), one island step, and drawing
// the island view, with the game's textures, into the batch.
#include "tests/support/GlRecorder.h"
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
    size_t objects = 0;
    for (auto _ : state) {
        World* world = NewIsland();
        objects = world->items.size();
        benchmark::DoNotOptimize(objects);
        state.PauseTiming();
        delete world;
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_IslandNewGame)->Unit(benchmark::kMillisecond);

static void BM_IslandTick(benchmark::State& state)
{
    World* world = NewIsland();
    // The island's size as the steps begin; it drifts a little while they run.
    state.counters["objects"] = double(world->items.size());
    for (auto _ : state)
        world->Tick(true);
    delete world;
}
BENCHMARK(BM_IslandTick)->Unit(benchmark::kMicrosecond);

static void BM_IslandDraw(benchmark::State& state)
{
    World* world = NewIsland();
    GlRecord& gl = UseRecordingGl();
    gl.keepVertices = false;
    InitGraphics();
    LoadGameTextures();
    size_t draws = 0;
    for (auto _ : state) {
        BeginBatch();
        world->Draw();
        FlushBatch();
        draws = gl.draws.size();
        gl.draws.clear();
        gl.calls.clear();
    }
    state.counters["objects"] = double(world->items.size());
    state.counters["draws"] = double(draws);
    FreeTextures();
    UseRealGl();
    delete world;
}
BENCHMARK(BM_IslandDraw)->Unit(benchmark::kMicrosecond);
