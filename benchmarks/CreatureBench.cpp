// Twenty walking horses of the game's own horse population on a sandbox floor:
// one place step (the physics at 0.017 s with 10 and 10 iterations, then every
// creature's update) and drawing all twenty into the batch.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "scenes/Sandbox.h"
#include "engine/App.h"
#include "tests/support/GlRecorder.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kHerd = 20;
constexpr int kWarmUpSteps = 120;

std::unique_ptr<CreatureSandbox> WalkingHerd()
{
    LoadGenomeTablesOnce();
    SetRandomSeed(2024);
    auto sandbox = std::make_unique<CreatureSandbox>();
    for (int i = 0; i < kHerd; ++i)
        sandbox->AddFromPopulation("horse", 4.0f + 3.0f * float(i), i % 2 == 1);
    for (Horse* h : sandbox->Creatures())
        h->StartMoving(0);
    for (int i = 0; i < kWarmUpSteps; ++i)
        sandbox->Step();
    return sandbox;
}

} // namespace

static void BM_PlaceStepWith20WalkingHorses(benchmark::State& state)
{
    auto sandbox = WalkingHerd();
    for (auto _ : state)
        sandbox->Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceStepWith20WalkingHorses)->Unit(benchmark::kMicrosecond);

static void BM_Draw20HorsesIntoTheBatch(benchmark::State& state)
{
    auto sandbox = WalkingHerd();
    GlRecord& gl = UseRecordingGl();
    gl.keepVertices = false;
    InitGraphics();
    size_t drawCalls = 0;
    for (auto _ : state) {
        gl.draws.clear();
        gl.calls.clear();
        BeginBatch();
        sandbox->Draw(0, 0);
        FlushBatch();
        drawCalls = gl.draws.size();
    }
    state.counters["draw_calls_per_frame"] = double(drawCalls);
    UseRealGl();
}
BENCHMARK(BM_Draw20HorsesIntoTheBatch)->Unit(benchmark::kMicrosecond);
