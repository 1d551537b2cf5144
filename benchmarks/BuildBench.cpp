/*
 * Times one strlen call per iteration on a title string defined elsewhere.
 */
#include <benchmark/benchmark.h>
#include <cstring>

extern const char* const kGameTitle;

static void BM_TitleLength(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::strlen(kGameTitle));
}
BENCHMARK(BM_TitleLength);
