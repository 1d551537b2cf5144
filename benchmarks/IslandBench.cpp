// The island of a new game: building it from the game's own map (reading the
// map, the set-up passes, placing and populating), one island step, 300 steps
// (the developer speed's frame, 16.7 ms) with the map's herds or four times them
// at the start, in year 10 and in year 30, and drawing the island view, with the
// game's textures, into the batch.
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"

#include "benchmarks/BenchContent.h"
#include "world/MapActor.h"

#include <benchmark/benchmark.h>

#include <map>
#include <tuple>
#include <utility>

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

// Islands grown to a year once per run and kept: growing one to year 30 takes
// longer than timing it, and every repetition goes on from where the last stopped.
// Each way of keeping the cell lists gets its own island; both ways give the same
// island, so their repetitions time the same steps.
static World* GrownIsland(int herdTimes, int year, bool keptLists)
{
    static std::map<std::tuple<int, int, bool>, World*> grown;
    World*& world = grown[{herdTimes, year, keptLists}];
    if (!world) {
        world = NewBenchIslandWithHerds(2024, herdTimes);
        world->rebuildCellLists = !keptLists;
        while (world->year < year)
            world->Tick(false);
    }
    return world;
}

// Kept 0 rebuilds the cell lists every step, as the island once did; 1 keeps them.
static void BM_Island300Ticks(benchmark::State& state)
{
    World* world = GrownIsland(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    int creatures = 0;
    for (MapActor* object : world->items)
        creatures += object->kind == kEntityCreature ? 1 : 0;
    for (auto _ : state)
        for (int i = 0; i < 300; i++)
            world->Tick(false);
    state.counters["creatures"] = double(creatures);
}
BENCHMARK(BM_Island300Ticks)
    ->ArgNames({"herds", "year", "kept"})
    ->ArgsProduct({{1}, {0, 10, 30}, {0, 1}})
    ->ArgsProduct({{4}, {0, 10, 30}, {0, 1}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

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
