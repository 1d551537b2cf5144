// 300 island steps (the highest developer speed's frame) of the generated island
// in its 10th year, when the herds have grown to their limits; the frame budget
// is 16.7 ms.
#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

namespace {
World* IslandInYearTen()
{
    World* world = NewBenchIsland(2024);
    while (world->year < 10)
        world->Tick(false);
    return world;
}
} // namespace

static void BM_Island300TicksYearTen(benchmark::State& state)
{
    World* world = IslandInYearTen();
    for (auto _ : state)
        for (int i = 0; i < 300; i++)
            world->Tick(false);
    state.counters["objects"] = double(world->items.size());
    delete world;
}
BENCHMARK(BM_Island300TicksYearTen)->Unit(benchmark::kMillisecond);
