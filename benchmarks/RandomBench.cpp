/*
 * Times the random generator's bounded integer draw and its float range draw. Each benchmark sets
 * the same seed first, so repeated runs time the same sequence.
 */
#include "engine/Random.h"

#include <benchmark/benchmark.h>

static void BM_RandomInt(benchmark::State& state)
{
    SetRandomSeed(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomInt(1000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomInt);

static void BM_RandomFloatRange(benchmark::State& state)
{
    SetRandomSeed(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomFloatRange(-1.0f, 1.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomFloatRange);
