// The neighbour's race simulator: a whole generation of 20 creatures (five heats
// of settling and racing at 240 steps a frame), a whole 8-generation run timed
// frame by frame and generation by generation, whole runs over five seeds (the
// best of the first and of the last generation of each), and one racing step of
// a heat beside the bare physics step of the same worlds. The argument
// "threads" is 0 for lanes one after another, 1 for lanes on helper threads within
// the frame, 2 for lanes started ahead on the helpers as the garage does (the
// benchmark then keeps the game's pace of a frame every 16 ms, as if it drew and
// presented in between). "vat" 0 is six horses, 1 the garage scenario's alligator
// vial and letters, whose long many-legged creatures make the heaviest lanes.
// The garage's target is a frame of at most 4 ms median and 8 ms at worst. The
// whole runs check that they finish; in their short form (BenchShortForm) a run
// is one heat of four in a single generation.
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/Random.h"
#include "races/RaceSimulator.h"
#include "scenes/Item.h"

#include "benchmarks/BenchContent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// The vat of the garage scenario: a guanine letter, an alligator's DNA vial and
// an adenine letter. Its sim-horses are long and many-legged: heavy lanes.
std::unique_ptr<RaceSimulator> SimulatorWithAlligatorVat(uint64_t seed)
{
    LoadGenomeTablesOnce();
    SetRandomSeed(seed);
    auto sim = std::make_unique<RaceSimulator>();
    SetRandomPoolEntries(sim->genePool, kLetterBases, false);
    Genome g{};
    GenomeFromPopulation(&g, "alligator");
    sim->AddGenomeToPool(g);
    SetRandomPoolEntries(sim->genePool, kLetterBases, true);
    sim->CountGenePool();
    return sim;
}

void ShortenForTheTestRun(RaceSimulator& sim)
{
    if (!BenchShortForm())
        return;
    sim.generations = 1;
    sim.populationSize = kSimLaneCount;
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
    sim->parallelLanes = state.range(0) != 0;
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
BENCHMARK(BM_SimulatorGenerationOf20)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

namespace {

// The game's pace: a frame at most every 16 ms.
constexpr int kGameFrameMs = 16;

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    auto at = values.begin() + long(double(values.size() - 1) * share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

} // namespace

// One whole run as the garage drives it, a frame at a time: the time of the run,
// of each generation, and the median, 95th-percentile and worst frame while the
// simulator races (settling, racing and between heats), which is what the
// garage's update waits on; beside it the processor time of the slowest lane of
// each frame, on whatever thread it stepped. On a shared machine the clock also
// counts waiting for a core, so lanes one after another also report processor
// time: the frame's own ("cpu_"), and the frame with every lane on a free core of
// its own ("free_cores_": the rest of the frame plus its slowest lane).
static void BM_SimulatorWholeRunByFrame(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const bool ahead = state.range(0) == 2;
    for (auto _ : state) {
        auto sim = state.range(1) != 0 ? SimulatorWithAlligatorVat(2026) : SimulatorWithHorses(2026);
        sim->parallelLanes = state.range(0) != 0;
        sim->spawnItem = [](Item* disk) { delete disk; };
        ShortenForTheTestRun(*sim);
        sim->StartRun();
        std::vector<double> racingFrames, cpuFrames, freeCoreFrames, slowestLanes;
        std::vector<double> generations(size_t(sim->generations), 0.0);
        int frame = 0;
        while (sim->simState != kSimIdle && frame < 50000) {
            const bool racing = sim->simState >= kSimSettling && sim->simState <= kSimHeatOver;
            const bool lanesStep = sim->simState == kSimSettling || sim->simState == kSimRacing;
            const int generation = sim->generation;
            const auto start = Clock::now();
            const double startCpu = ThreadCpuMs();
            sim->Frame(++frame);
            if (ahead)
                sim->StepLanesAhead();
            const double cpu = ThreadCpuMs() - startCpu;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (ahead && !BenchShortForm())
                std::this_thread::sleep_until(start + std::chrono::milliseconds(kGameFrameMs));
            if (!racing)
                continue;
            racingFrames.push_back(ms);
            double lanes = 0, slowest = 0;
            for (const SimLane& lane : sim->lanes) {
                lanes += lanesStep ? lane.cpuMs : 0.0;
                slowest = std::max(slowest, lanesStep ? lane.cpuMs : 0.0);
            }
            if (lanesStep)
                slowestLanes.push_back(slowest);
            cpuFrames.push_back(cpu);
            freeCoreFrames.push_back(std::max(0.0, cpu - lanes) + slowest);
            if (generation >= 0 && generation < int(generations.size()))
                generations[size_t(generation)] += ms;
        }
        if (sim->simState != kSimIdle) {
            state.SkipWithError("the run did not finish");
            return;
        }
        state.counters["frame_median_ms"] = Percentile(racingFrames, 0.5);
        state.counters["frame_p95_ms"] = Percentile(racingFrames, 0.95);
        state.counters["frame_p99_ms"] = Percentile(racingFrames, 0.99);
        state.counters["frame_worst_ms"] = Percentile(racingFrames, 1.0);
        state.counters["frames"] = double(racingFrames.size());
        state.counters["lane_median_ms"] = Percentile(slowestLanes, 0.5);
        state.counters["lane_worst_ms"] = Percentile(slowestLanes, 1.0);
        if (!sim->parallelLanes) {
            state.counters["cpu_median_ms"] = Percentile(cpuFrames, 0.5);
            state.counters["cpu_worst_ms"] = Percentile(cpuFrames, 1.0);
            state.counters["free_cores_median_ms"] = Percentile(freeCoreFrames, 0.5);
            state.counters["free_cores_worst_ms"] = Percentile(freeCoreFrames, 1.0);
        }
        for (size_t g = 0; g < generations.size(); ++g)
            state.counters["gen" + std::to_string(g + 1) + "_ms"] = generations[g];
        state.counters["last_best"] = double(sim->bestByGeneration.back());
    }
}
BENCHMARK(BM_SimulatorWholeRunByFrame)
    ->ArgNames({"threads", "vat"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The fittest quarter of a generation races again in the next, where a new heat
// may score it worse: the last generation's best need not beat the first's.
static void BM_SimulatorWholeRunsOverFiveSeeds(benchmark::State& state)
{
    for (auto _ : state) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            auto sim = SimulatorWithHorses(seed);
            sim->spawnItem = [](Item* disk) { delete disk; };
            ShortenForTheTestRun(*sim);
            sim->StartRun();
            int frame = 0;
            while (sim->simState != kSimIdle && frame < 50000)
                sim->Frame(++frame);
            if (sim->simState != kSimIdle || sim->bestByGeneration.size() != size_t(sim->generations)) {
                state.SkipWithError("a run did not finish");
                return;
            }
            state.counters["first_best_seed" + std::to_string(seed)] = double(sim->bestByGeneration.front());
            state.counters["last_best_seed" + std::to_string(seed)] = double(sim->bestByGeneration.back());
        }
    }
}
BENCHMARK(BM_SimulatorWholeRunsOverFiveSeeds)->Unit(benchmark::kSecond)->Iterations(1);

static void StepHeat(benchmark::State& state, bool updateCreatures)
{
    auto sim = SimulatorWithHorses(7);
    sim->parallelLanes = false; // the worlds are stepped here, between frames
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
        for (int j = 0; j < kSimLaneCount; ++j) {
            if (updateCreatures)
                sim->population[size_t(sim->lanes[j].creature)]->Update(true);
            sim->LaneWorld(j)->Step(kSimStepSeconds, kSimIterations, kSimIterations);
        }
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
