// The island of a new game: building it from the game's own map (reading the
// map, the set-up passes, placing and populating), one island step, and drawing
// the island view into the batch.
#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Game.h"
#include "engine/GlRecorder.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "world/World.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

namespace {
Game gBenchGame;

void IslandContent()
{
    static bool loaded = false;
    if (loaded)
        return;
    LoadGenomeTablesOnce();
    NameList::Load();
    Settings::map = "fetlox.tmx";
    Settings::loc = "";
    Settings::autosave = false;
    Game::instance = &gBenchGame;
    loaded = true;
}

World* NewIsland()
{
    IslandContent();
    SetRandomSeed(2024);
    gBenchGame.current = gBenchGame.pending = nullptr;
    return new World(-1);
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
