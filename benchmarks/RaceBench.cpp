// One race step with six entrants (every runner's update, the race world's step,
// the speed rules, progress and the stall watch) beside the physics library's own
// step of the same race world, measured in the same run. The race's share on top
// of the library step is reported as "ratio"; the goal is at most 1.15.
#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Random.h"
#include "races/RaceTrack.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kRunners = 6;
constexpr int kWarmUpSteps = 240;

struct RaceBench {
    std::unique_ptr<RaceTrack> track;
    std::vector<std::unique_ptr<Horse>> runners;
};

RaceBench RunningRace()
{
    LoadGenomeTablesOnce();
    SetRandomSeed(2024);
    RecordBook::Clear();
    RaceBench bench;
    bench.track = std::make_unique<RaceTrack>();
    RaceTrack& t = *bench.track;
    for (int i = 0; i < kRunners; ++i) {
        auto h = std::make_unique<Horse>();
        h->InitFromPopulation("fest horse", 3, -1);
        h->recordIndex = RecordBook::Add(true, 1, 1, -1, -1);
        h->hungry = h->tired = false;
        t.creatures.push_back(h.get());
        bench.runners.push_back(std::move(h));
    }
    t.entrantCount = kRunners;
    t.entries.assign(kRunners, RaceEntry{});
    t.trackKind = 0;
    // Long enough that nobody crosses while it is measured.
    t.trackLength = 1000;
    t.BuildRaceWorld();
    t.SetState(kTrackRace);
    t.tvMode = true;
    for (Horse* c : t.creatures)
        c->StartMoving(0);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        t.StepRaceWorld();
        t.stateFrames += 1;
        t.UpdateRace();
    }
    return bench;
}

} // namespace

static void BM_RaceStepBesideLibraryStep(benchmark::State& state)
{
    RaceBench bench = RunningRace();
    RaceTrack& t = *bench.track;
    double raceMs = 0, libraryMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        t.StepRaceWorld();
        t.stateFrames += 1;
        t.UpdateRace();
        auto end = std::chrono::steady_clock::now();
        raceMs += std::chrono::duration<double, std::milli>(end - start).count();
        libraryMs += t.physicsWorld->GetProfile().step;
    }
    const double n = double(state.iterations());
    state.counters["race_us"] = 1000 * raceMs / n;
    state.counters["b2step_us"] = 1000 * libraryMs / n;
    state.counters["ratio"] = libraryMs > 0 ? raceMs / libraryMs : 0;
    state.SetItemsProcessed(state.iterations());
    for (Horse* c : t.creatures)
        c->DestroyPhysics();
    t.creatures.clear();
}
BENCHMARK(BM_RaceStepBesideLibraryStep)->Unit(benchmark::kMicrosecond);
