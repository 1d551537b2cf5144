#pragma once
// "HORSE-SIM 9000": the neighbour's genetic algorithm. A run draws a population
// from the gene pool, races it four at a time on straight flat lanes in a physics
// world of its own, scores each creature by its finishing time (lower is better),
// keeps the fastest quarter, refills the rest with their children and repeats for
// a number of generations; the fastest genome of the last one goes on a floppy.
// The garage owns one and drives it a frame at a time; it needs no scene, so a
// run can go headless.
// Each lane has a physics world and a random stream of its own, so the four
// lanes of a heat step side by side on helper threads and finish the same as
// when they step one after another. The garage starts a frame's steps ahead,
// as soon as its update is done, so they run while the game draws and presents;
// the next frame only collects them.
#include "engine/Random.h"
#include "races/GenePool.h"
#include "races/LaneWorkers.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Horse;
class Item;
class ParticleSystem;

enum SimRunState : int32_t {
    kSimIdle = 0,
    kSimSampling = 1,
    kSimSettling = 2,
    kSimRacing = 3,
    kSimHeatOver = 4,
    kSimSaving = 5,
};

// A coloured dot in the vat, one per 8 pool entries.
struct VatBubble {
    int32_t x = 0; // 0..35
    int32_t y = 0;
    int32_t base = 0; // 0..3
};

struct SimLane {
    int32_t creature = -1; // index into the population
    int32_t stallCount = 0;
    float x = 0;
    float bestX = 0;
    Rng random; // drawn from the game's sequence when the heat is set up
    // What the lane's last frame did, gathered once all lanes are back.
    int32_t steps = 0;
    bool crossed = false;
    bool damaged = false;
    int32_t glitchStep = 0; // the heat step the creature broke at, 0 for none
    double cpuMs = 0;       // the frame's processor time on its thread, for benchmarks
};

constexpr int kSimLaneCount = 4;
constexpr int kSimStepsPerFrame = 240;
constexpr float kSimStepSeconds = 0.017f;
constexpr int kSimIterations = 10;
constexpr float kSimFinishX = 25.0f;
constexpr int kSimTimeLimitSteps = 10800; // three simulated minutes
constexpr int kSimStallLimit = 300;
constexpr int kSimFastestSteps = 300; // anything quicker is a glitch
constexpr int kSimFailedFitness = 20000;
constexpr int kSimSampleFrames = 180;
constexpr int kSimDiskFrames = 195;
constexpr int kItemFloppyDisk = 13;
constexpr int kSimPopulation = 20, kSimGenerations = 8;

// A finish after heatSteps steps: the step count, or the failed score when it
// came impossibly fast.
int FinishFitness(int heatSteps);
// A creature stopped before the line (stalled or out of time) scores by how far
// it got.
int UnfinishedFitness(float bestX);
// Parents kept from each generation: a quarter, never none.
int KeptParents(int populationSize);
// Heats a generation runs: four creatures each.
int HeatsPerGeneration(int populationSize);

class RaceSimulator : public b2ContactFilter {
public:
    RaceSimulator();
    ~RaceSimulator() override;
    RaceSimulator(const RaceSimulator&) = delete;
    RaceSimulator& operator=(const RaceSimulator&) = delete;

    // Only fixtures of one positive group meet, and only when their bits agree.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // The vat.
    void AddGenomeToPool(const Genome& genome);
    // A creature, a genome-bearing item, plutonium or a letter; then recounts.
    // False when the item adds nothing.
    bool PourItem(Item& item);
    void PourCreature(const Horse& creature);
    void CountGenePool();
    // Empty, or under the developer scenarios a pool of a dozen kinds.
    void SeedGenePool();
    // One frame of draining; true once the vat is empty.
    bool DrainStep();

    // The red button: starts sampling when the pool holds anything.
    bool StartRun();
    // One garage frame with the simulator on screen: simFrames + 1, then the run
    // state's work. garageFrames times the computer's smoke.
    void Frame(int garageFrames);
    void CreatePopulation();
    void SetupHeat();
    void StepSimulation(int garageFrames);
    // After the garage's update: when the next frame will step the lanes, their
    // steps start now on the helpers (nothing with lanes one after another). Until
    // the next Frame, or WaitForLanes, nothing may touch the lane creatures or
    // worlds; the lanes, the read-outs and the rest stay as the frame left them.
    void StepLanesAhead();
    // Lets the steps started ahead finish; the next Frame still takes their results.
    void WaitForLanes();
    // Leaving: the run is lost, the pool and the run count stay.
    void AbandonRun();

    // A lane's world: its ground and its creature.
    b2World* LaneWorld(int lane) const { return laneWorlds[lane]; }
    bool HasWorlds() const { return laneWorlds[0] != nullptr; }

    GenePool genePool;
    int32_t geneCount = 0;
    std::vector<VatBubble> bubbles;
    std::vector<Horse*> population; // owned
    int32_t populationSize = kSimPopulation;
    int32_t generations = kSimGenerations;
    SimLane lanes[kSimLaneCount];
    int32_t simState = kSimIdle;
    int32_t simFrames = 0;
    int32_t heatIndex = 0;
    int32_t heatSteps = 0;
    int32_t generation = 0;
    int32_t nextSimId = 0;
    int32_t variety = 0;
    int32_t initialVariety = 0;
    int32_t averageTime = 0;
    int32_t simRuns = 0;
    bool diskHintGiven = false;
    // The screen's four read-outs show from sampling until the disk is written.
    bool readoutsShown = false;
    // Set when a lane creature's physics broke; the next heat gets new worlds.
    bool worldDamaged = false;
    int32_t worldsBuilt = 0; // sets of lane worlds, for the developer log and tests
    // Off, the lanes step one after another on the calling thread, within the frame.
    bool parallelLanes = true;
    int32_t helperThreadsStarted = 0; // for tests
    int32_t framesSteppedAhead = 0;   // for tests
    // Best fitness and mean time of each finished generation, oldest first.
    std::vector<int32_t> bestByGeneration;

    // The garage's side: the neighbour's lines and wave (unset when he is away),
    // where the floppy and a developer's kept creature go (deleted when unset),
    // and the particles for the computer's smoke.
    std::function<void(const std::string&)> say;
    std::function<void()> wave;
    std::function<void(Item*)> spawnItem;
    std::function<void(Horse*)> adoptCreature;
    ParticleSystem* smoke = nullptr;
    int32_t smokeSprite = 0;

private:
    void StepSettling();
    void StepRacing();
    // Every lane's share of the frame: collected when it was started ahead, else
    // stepped now (on the helpers unless parallelLanes is off).
    void StepLanes(bool racing);
    // Hands the lanes' next frame to the helpers, each lane on a copy of its record.
    void StartLaneRound(bool racing);
    // Waits for the round and takes the copies back.
    void FinishLaneRound();
    // One lane's frame on its copy; touches nothing another lane uses.
    void StepLaneFrame(int lane);
    // True when the creature crossed the line in this step.
    bool StepLane(SimLane& lane, int step);
    // The glitch hunt keeps the genome of the heat's first breakage.
    void KeepFirstGlitch();
    void EndHeat();
    void EndGeneration();
    void BreedNextGeneration();
    void StepSaving();
    void EmitSmoke(int garageFrames);
    void BuildWorld();
    void DestroyWorld();
    void DeletePopulation();
    Horse* LaneCreature(const SimLane& lane) const;
    bool AllLanesFinished() const;
    void NoteBrokenLanes();
    void Say(const std::string& line);

    b2World* laneWorlds[kSimLaneCount] = {};
    // A round of lane frames: the records the helpers work on, what the frame
    // is (settling or racing, from which heat step), and whether it is out.
    SimLane laneWork[kSimLaneCount];
    bool roundRacing = false;
    int32_t roundHeatSteps = 0;
    bool roundOut = false;
    std::unique_ptr<LaneWorkers> workers; // from the first round of a run to its end
};
