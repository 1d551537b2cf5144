// The developers' test place with twenty walking creatures: one common scene step
// (buttons aside: the items, the pointer hand, the physics step and every
// creature's update) beside the physics library's own step of the same world,
// measured in the same run. The place's share on top of the library step is
// reported as "overhead_pct"; the target is at most 25.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "places/TestPlace.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kWalkers = 20;
constexpr int kWarmUpSteps = 120;

std::unique_ptr<TestPlace> WalkingTestPlace()
{
    LoadGenomeTablesOnce();
    SetRandomSeed(2024);
    RecordBook::Clear();
    auto place = std::make_unique<TestPlace>();
    place->Populate();
    const char* const kinds[] = {"horse", "pony", "cow", "crazy horse"};
    for (int i = 0; int(place->creatures.size()) - 1 < kWalkers; ++i) {
        Horse* c = new Horse;
        c->InitFromPopulation(kinds[i % 4], 3, -1);
        c->facingLeft = i % 2 == 1;
        c->PlaceAt(1.0f + 0.9f * float(i), 8.2f + 0.25f * float(i % 10));
        place->creatures.push_back(c);
    }
    place->Enter();
    for (Horse* c : place->creatures)
        if (c != place->npc)
            c->StartMoving(0);
    for (int i = 0; i < kWarmUpSteps; ++i)
        place->UpdateCommon();
    return place;
}

} // namespace

static void BM_TestPlaceCommonStepBesideLibraryStep(benchmark::State& state)
{
    auto place = WalkingTestPlace();
    double commonMs = 0, libraryMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        place->UpdateCommon();
        auto end = std::chrono::steady_clock::now();
        commonMs += std::chrono::duration<double, std::milli>(end - start).count();
        libraryMs += place->physicsWorld->GetProfile().step;
    }
    const double n = double(state.iterations());
    state.counters["common_us"] = 1000 * commonMs / n;
    state.counters["b2step_us"] = 1000 * libraryMs / n;
    state.counters["overhead_pct"] = libraryMs > 0 ? 100 * (commonMs - libraryMs) / libraryMs : 0;
    size_t limbs = 0;
    for (const Horse* c : place->creatures)
        limbs += c->limbs.size();
    state.counters["limbs"] = double(limbs);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TestPlaceCommonStepBesideLibraryStep)->Unit(benchmark::kMicrosecond);
