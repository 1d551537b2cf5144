// The neighbour's race simulator: a whole generation of 20 creatures (five heats
// of settling and racing at 240 steps a frame), whole 8-generation runs over five
// seeds (the best fitness must not get worse from first to last generation), and
// one racing step of a heat beside the bare physics step of the same world.
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/Random.h"
#include "races/RaceSimulator.h"
#include "scenes/Item.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<RaceSimulator> SimulatorWithHorses(uint64_t seed)
{
    LoadGenomeTablesOnce();
    SetRandomSeed(seed);
    auto sim = std::make_unique<RaceSimulator>();
    for (int i = 0; i < 6; ++i) {
        Genome g{};
        GenomeFromPopulation(&g, "horse");
        sim->AddGenomeToPool(g);
    }
    sim->CountGenePool();
    return sim;
}

// Frames until the heat under way reaches its racing state.
void SettleHeat(RaceSimulator& sim)
{
    int frames = 0;
    while (sim.simState != kSimRacing && frames < 200)
        sim.Frame(++frames);
}

// True while every lane creature is still running on its ground.
bool LanesRunning(const RaceSimulator& sim)
{
    for (const SimLane& lane : sim.lanes) {
        const Horse* h = sim.population[size_t(lane.creature)];
        if (!h->HasPhysics() || h->GetLeadingEdgeX() > 20.0f)
            return false;
    }
    return true;
}

} // namespace

static void BM_SimulatorGenerationOf20(benchmark::State& state)
{
    auto sim = SimulatorWithHorses(2026);
    sim->generations = 1000000; // never reaches its end here
    sim->CreatePopulation();
    int frame = 0;
    for (auto _ : state) {
        const int generation = sim->generation;
        while (sim->generation == generation)
            sim->Frame(++frame);
    }
    state.counters["best_fitness"] = double(sim->bestByGeneration.back());
}
BENCHMARK(BM_SimulatorGenerationOf20)->Unit(benchmark::kMillisecond);

static void BM_SimulatorWholeRunsOverFiveSeeds(benchmark::State& state)
{
    for (auto _ : state) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            auto sim = SimulatorWithHorses(seed);
            sim->spawnItem = [](Item* disk) { delete disk; };
            sim->StartRun();
            int frame = 0;
            while (sim->simState != kSimIdle && frame < 50000)
                sim->Frame(++frame);
            if (sim->simState != kSimIdle || sim->bestByGeneration.size() != size_t(kSimGenerations)) {
                state.SkipWithError("a run did not finish");
                return;
            }
            if (sim->bestByGeneration.back() > sim->bestByGeneration.front()) {
                state.SkipWithError(("the best got worse with seed " + std::to_string(seed)).c_str());
                return;
            }
            state.counters["last_best_seed" + std::to_string(seed)] = double(sim->bestByGeneration.back());
        }
    }
}
BENCHMARK(BM_SimulatorWholeRunsOverFiveSeeds)->Unit(benchmark::kSecond)->Iterations(1);

static void StepHeat(benchmark::State& state, bool updateCreatures)
{
    auto sim = SimulatorWithHorses(7);
    sim->CreatePopulation();
    SettleHeat(*sim);
    for (auto _ : state) {
        if (!LanesRunning(*sim)) {
            state.PauseTiming();
            sim->heatIndex = (sim->heatIndex + 1) % HeatsPerGeneration(sim->populationSize);
            sim->SetupHeat();
            SettleHeat(*sim);
            state.ResumeTiming();
        }
        if (updateCreatures)
            for (const SimLane& lane : sim->lanes)
                sim->population[size_t(lane.creature)]->Update(true);
        sim->World()->Step(kSimStepSeconds, kSimIterations, kSimIterations);
    }
}

static void BM_SimulatorHeatStep(benchmark::State& state)
{
    StepHeat(state, true);
}
BENCHMARK(BM_SimulatorHeatStep)->Unit(benchmark::kMicrosecond);

static void BM_SimulatorBarePhysicsStep(benchmark::State& state)
{
    StepHeat(state, false);
}
BENCHMARK(BM_SimulatorBarePhysicsStep)->Unit(benchmark::kMicrosecond);
