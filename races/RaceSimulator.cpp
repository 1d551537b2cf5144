/*
 * Breeds creatures from a pool of genes by racing them over many generations and puts the winner's
 * genome on a disk. Frame drives a state machine: sampling creates the population, then each heat
 * settles, races and ends, until the last generation is saved and the state returns to idle. Each
 * lane has its own physics world, so lanes can be stepped on helper threads. A round works on
 * copies of the lanes, and FinishLaneRound must collect them before results are read or worlds and
 * creatures are destroyed.
 */
#include "races/RaceSimulator.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/Population.h"
#include "engine/Achievements.h"
#include "engine/Files.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr float kLaneSpacing = 30.0f / 16.0f;
constexpr float kLaneStartX = -10.0f;
constexpr float kLaneLength = 45.0f;
constexpr int kSettleFramesFirst = 30;
constexpr int kSettleFramesLater = 2;
constexpr int kHeatOverFrames = 2;
constexpr int kBubbleColumns = 36;
constexpr int kVatBottom = 30;
constexpr int kSmokeFromGeneration = 9;
const b2Vec2 kDiskSpot(11.125f, 5.25f);

// Developer scenarios that seed the pool and keep the winner.
bool DeveloperRun()
{
    return Settings::test == "Biohacker" || Settings::test == "Glitch";
}

// Counts only the calling thread's processor time, so waiting is left out; both readings of a
// difference must come from the same thread.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

} // namespace

// Fitness is a time in steps, so lower is better; a run shorter than kSimFastestSteps is scored as
// a failure instead of a record.
int FinishFitness(int heatSteps)
{
    return heatSteps >= kSimFastestSteps ? heatSteps : kSimFailedFitness;
}

// Each unit of distance takes 400 off the failed value, so the farthest of those who did not
// finish ranks best: bestX 2.5 scores 1000 below a failure.
int UnfinishedFitness(float bestX)
{
    return int(std::trunc(float(kSimFailedFitness) - 400.0f * bestX));
}

// A quarter, rounded down: 30 keeps 7. At least one must remain, since BreedNextGeneration draws
// its parents with RandomInt(keep).
int KeptParents(int populationSize)
{
    return std::max(1, populationSize * 25 / 100);
}

int HeatsPerGeneration(int populationSize)
{
    return std::max(1, (populationSize + kSimLaneCount - 1) / kSimLaneCount);
}

RaceSimulator::RaceSimulator()
{
    SeedGenePool();
}

RaceSimulator::~RaceSimulator()
{
    AbandonRun();
}

// Bodies touch only within the same positive group and when both masks agree; Box2D's default
// filter would ignore the masks for such a group. The lane worlds share this object and may step
// at the same time, so it must not change simulator state.
bool RaceSimulator::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return fa.groupIndex == fb.groupIndex && fa.groupIndex > 0 && (fa.maskBits & fb.categoryBits) != 0 &&
           (fb.maskBits & fa.categoryBits) != 0;
}

void RaceSimulator::AddGenomeToPool(const Genome& genome)
{
    ::AddGenomeToPool(genePool, genome);
}

bool RaceSimulator::PourItem(Item& item)
{
    bool added = PourItemIntoPool(genePool, item);
    CountGenePool();
    return added;
}

void RaceSimulator::PourCreature(const Horse& creature)
{
    AddGenomeToPool(creature.genome);
    CountGenePool();
}

// Tops the dots up to one per eight genes and never removes any. With 320 genes depth is 8, so up
// to 40 dots lie at y 22 to 29, which matches the surface of 22 that DrainStep works out.
void RaceSimulator::CountGenePool()
{
    geneCount = CountPoolEntries(genePool);
    const int depth = geneCount / 32 - 2;
    while (int(bubbles.size()) < geneCount / 8) {
        VatBubble b;
        b.x = RandomInt(kBubbleColumns);
        // A thin pool has no depth to spread over: its dots lie on the bottom.
        b.y = depth > 0 ? kVatBottom - depth + RandomInt(depth) : kVatBottom;
        b.base = RandomInt(kAlleleCount);
        bubbles.push_back(b);
    }
    Log("genepool size %d", geneCount);
}

void RaceSimulator::SeedGenePool()
{
    ClearGenePool(genePool);
    geneCount = 0;
    if (!DeveloperRun())
        return;
    static const char* const kSeedKinds[] = {"crazy horse", "human",     "giraffe",   "rabbit",
                                             "impala",      "freak",     "freak",     "freak",
                                             "crazy horse", "centipede", "alligator", "car"};
    for (const char* kind : kSeedKinds) {
        Genome g{};
        GenomeFromPopulation(&g, kind);
        AddGenomeToPool(g);
    }
    CountGenePool();
}

// Takes one step of draining and returns true once the pool is empty, so it is meant to be called
// repeatedly. Dots above the sinking surface go: at 160 genes those with y below 27.
bool RaceSimulator::DrainStep()
{
    geneCount = DrainPoolStep(genePool);
    const int surface = 32 - geneCount / 32;
    bubbles.erase(std::remove_if(bubbles.begin(), bubbles.end(),
                                 [surface](const VatBubble& b) { return b.y < surface; }),
                  bubbles.end());
    if (geneCount > 0)
        return false;
    ClearGenePool(genePool);
    bubbles.clear();
    return true;
}

bool RaceSimulator::StartRun()
{
    if (simState != kSimIdle || geneCount <= 0)
        return false;
    simState = kSimSampling;
    simFrames = 0;
    return true;
}

void RaceSimulator::Frame(int garageFrames)
{
    // Raised before the switch, so a state entered with simFrames = 0 sees 1 on its first frame.
    // The one-time sounds and frame limits rely on this.
    ++simFrames;
    switch (simState) {
    case kSimSampling:
        if (simFrames == 1)
            PlaySound("SampleDNA", 100, 0, 1.0f);
        if (simFrames == kSimSampleFrames) {
            readoutsShown = true;
            CreatePopulation();
        }
        break;
    case kSimSettling:
    case kSimRacing:
    case kSimHeatOver:
        StepSimulation(garageFrames);
        break;
    case kSimSaving:
        StepSaving();
        break;
    default:
        break;
    }
}

// Draws a genome from the pool for each creature. generation and heatIndex must be zero before
// SetupHeat, which reads them to choose the starters and to record the initial variety.
void RaceSimulator::CreatePopulation()
{
    DeletePopulation();
    nextSimId = 0;
    for (int i = 0; i < populationSize; ++i) {
        Horse* h = new Horse;
        h->age = 1;
        Genome g{};
        DrawPoolGenome(genePool, &g);
        h->SetGenome(&g);
        h->Rebuild();
        h->raceNumber = nextSimId++;
        h->fitness = 0;
        h->raceBails = 0;
        population.push_back(h);
    }
    generation = 0;
    heatIndex = 0;
    averageTime = 0;
    bestByGeneration.clear();
    SetupHeat();
    simRuns = AddWithin(simRuns, 1, 0, kMaxDeedCount);
    Say("And they're off!");
}

// Gives each lane its own world, so no bodies are shared between threads. The ground of lane j
// lies at (j + 1) * 1.875, the height SetupHeat uses to place its creature.
void RaceSimulator::BuildWorld()
{
    Log("creating world");
    ++worldsBuilt;
    for (int j = 0; j < kSimLaneCount; ++j) {
        b2World* world = PhysCreateWorld(b2Vec2(0, 10));
        world->SetContactFilter(this);
        const int group = j + 1;
        b2Body* ground = PhysCreateBody(world, b2Vec2(kLaneStartX, float(group) * kLaneSpacing), true);
        b2Fixture* box = PhysAddBox(ground, b2Vec2(0, 0), b2Vec2(kLaneLength, 1), false, 0, 1.0f, 0);
        if (box)
            PhysSetFixtureFilter(box, group, 1, 255);
        laneWorlds[j] = world;
    }
}

void RaceSimulator::SetupHeat()
{
    if (worldDamaged)
        DestroyWorld();
    worldDamaged = false;
    if (!HasWorlds())
        BuildWorld();
    if (heatIndex == 0) {
        variety = PopulationVariety(population);
        if (generation == 0)
            initialVariety = variety;
    }
    for (int j = 0; j < kSimLaneCount; ++j) {
        SimLane& lane = lanes[j];
        lane = SimLane{};
        // Heats take the population in blocks: if there were four lanes, lane 1 of heat 2 would
        // race creature 9. Lanes past the end stay empty.
        int index = j + kSimLaneCount * heatIndex;
        if (index >= int(population.size()))
            continue;
        lane.creature = index;
        Horse* h = population[size_t(index)];
        h->PlaceAt(0, float(j + 1) * kLaneSpacing);
        h->CreatePhysics(laneWorlds[j]);
        h->SetCollisionLayer(j + 1, 0);
        h->hungry = h->tired = false;
        h->speedFactor = h->speedFactorA = h->staminaFactor = 1.0f;
        lane.x = h->GetLeadingEdgeX();
        // Seeds are drawn here in lane order, so a lane's random numbers do not depend on which
        // thread runs first.
        lane.random.state = NextRandom();
    }
    simState = kSimSettling;
    simFrames = 0;
}

Horse* RaceSimulator::LaneCreature(const SimLane& lane) const
{
    if (lane.creature < 0 || lane.creature >= int(population.size()))
        return nullptr;
    return population[size_t(lane.creature)];
}

// StepLane destroys a creature's physics when its run ends, so a lane without bodies is done; an
// empty lane counts as done too.
bool RaceSimulator::AllLanesFinished() const
{
    for (const SimLane& lane : lanes) {
        Horse* h = LaneCreature(lane);
        if (h && h->HasPhysics())
            return false;
    }
    return true;
}

void RaceSimulator::NoteBrokenLanes()
{
    for (const SimLane& lane : lanes) {
        Horse* h = LaneCreature(lane);
        if (h && h->physicsBroken)
            worldDamaged = true;
    }
}

void RaceSimulator::StepSimulation(int garageFrames)
{
    if (!HasWorlds() && simState != kSimHeatOver)
        return;
    switch (simState) {
    case kSimSettling:
        StepSettling();
        break;
    case kSimRacing:
        StepRacing();
        EmitSmoke(garageFrames);
        break;
    case kSimHeatOver:
        if (simFrames == kHeatOverFrames)
            EndHeat();
        break;
    default:
        break;
    }
}

// Completes one frame for all lanes. If StepLanesAhead has already started the round, it only
// collects that one; starting another would step the frame twice.
void RaceSimulator::StepLanes(bool racing)
{
    // The lanes make no sound; on this thread effects are off while they step.
    const bool wasSuspended = SoundSuspendFlag();
    SetSoundSuspended(true);
    if (!roundOut)
        StartLaneRound(racing);
    FinishLaneRound();
    SetSoundSuspended(wasSuspended);
}

void RaceSimulator::StepLanesAhead()
{
    if (!parallelLanes || roundOut || !HasWorlds())
        return;
    if (simState != kSimSettling && simState != kSimRacing)
        return;
    StartLaneRound(simState == kSimRacing);
    ++framesSteppedAhead;
}

void RaceSimulator::WaitForLanes()
{
    if (workers)
        workers->Finish();
}

// Takes copies of the lanes, the mode and the step count before any thread starts, so lanes keeps
// the last collected frame while the helpers write to laneWork. Without parallelLanes the same
// work runs here, lane by lane.
void RaceSimulator::StartLaneRound(bool racing)
{
    for (int j = 0; j < kSimLaneCount; ++j)
        laneWork[j] = lanes[j];
    roundRacing = racing;
    roundHeatSteps = heatSteps;
    roundOut = true;
    if (parallelLanes && !workers) {
        workers = std::make_unique<LaneWorkers>(kSimLaneCount);
        helperThreadsStarted += workers->Threads();
    }
    if (parallelLanes) {
        workers->Start(kSimLaneCount, [this](int j) { StepLaneFrame(j); });
        return;
    }
    for (int j = 0; j < kSimLaneCount; ++j)
        StepLaneFrame(j);
}

// Waits for the helpers before copying the results back, and does nothing when no round is out, so
// AbandonRun can call it at any time.
void RaceSimulator::FinishLaneRound()
{
    if (!roundOut)
        return;
    if (workers)
        workers->Finish();
    for (int j = 0; j < kSimLaneCount; ++j)
        lanes[j] = laneWork[j];
    roundOut = false;
}

// Runs one lane's share of a frame, possibly on a helper thread. It writes to its own laneWork
// entry, creature and world, and leaves totals and sounds to StepRacing.
void RaceSimulator::StepLaneFrame(int j)
{
    SimLane& lane = laneWork[j];
    lane.steps = 0;
    lane.crossed = lane.damaged = false;
    lane.glitchStep = 0;
    lane.cpuMs = 0;
    Horse* h = LaneCreature(lane);
    if (!h)
        return;
    const double startMs = ThreadCpuMs();
    RandomStreamScope stream(lane.random);
    ThreadSoundMute quiet;
    b2World* world = laneWorlds[j];
    for (int i = 0; i < kSimStepsPerFrame; ++i) {
        if (roundRacing) {
            if (!h->HasPhysics())
                break;
            ++lane.steps;
            // StepLane must stand left of the ||, or it would be skipped once crossed is true. The
            // step number counts from the heat's start: 60 earlier steps and the third of this
            // frame give 63.
            lane.crossed = StepLane(lane, roundHeatSteps + lane.steps) || lane.crossed;
            if (lane.glitchStep > 0)
                break;
        } else {
            h->Update(true);
        }
        world->Step(kSimStepSeconds, kSimIterations, kSimIterations);
    }
    lane.cpuMs = ThreadCpuMs() - startMs;
}

void RaceSimulator::StepSettling()
{
    StepLanes(false);
    NoteBrokenLanes();
    if (simFrames < (generation == 0 ? kSettleFramesFirst : kSettleFramesLater))
        return;
    for (const SimLane& lane : lanes)
        if (Horse* h = LaneCreature(lane))
            h->StartMoving(0);
    PlaySound("SimStartRace", 100, 0, 1.0f);
    simState = kSimRacing;
    simFrames = 0;
    heatSteps = 0;
}

// Returns early while the creature is still running; each way of ending falls through to
// DestroyPhysics, which marks the lane as finished. The time limit is tested first, so crossing
// the line on that very step does not count. A new best distance resets the stall count, and too
// many steps without one end the run.
bool RaceSimulator::StepLane(SimLane& lane, int step)
{
    Horse* h = LaneCreature(lane);
    if (!h || !h->HasPhysics())
        return false;
    h->Update(true);
    lane.x = h->GetLeadingEdgeX();
    bool crossed = false;
    if (step >= kSimTimeLimitSteps) {
        h->fitness = UnfinishedFitness(lane.bestX);
    } else if (h->physicsBroken || !h->HasPhysics()) {
        Log("Phys Err");
        h->fitness = kSimFailedFitness;
        lane.damaged = true;
        if (Settings::test == "Glitch")
            lane.glitchStep = step;
    } else if (lane.x >= kSimFinishX) {
        crossed = true;
        h->fitness = FinishFitness(step);
        if (step < kSimFastestSteps)
            Log("culled one glitchy cheating horse");
    } else if (lane.x > lane.bestX) {
        lane.bestX = lane.x;
        lane.stallCount = 0;
        return false;
    } else if (++lane.stallCount <= kSimStallLimit) {
        return false;
    } else {
        h->fitness = UnfinishedFitness(lane.bestX);
    }
    h->DestroyPhysics();
    return crossed;
}

void RaceSimulator::StepRacing()
{
    StepLanes(true);
    int finishers = 0;
    int longest = 0;
    for (const SimLane& lane : lanes) {
        finishers += lane.crossed ? 1 : 0;
        longest = std::max(longest, lane.steps);
        worldDamaged = worldDamaged || lane.damaged;
    }
    // A lane still running has used all its steps, so the longest count keeps the shared clock
    // right when others stop early: counts of 2 and 5 add 5.
    heatSteps += longest;
    KeepFirstGlitch();
    // Played once the effects are back, so the finish is heard.
    if (finishers > 0)
        PlaySound("SimHorseFinished", 100, 0, 1.0f);
    if (AllLanesFinished() || heatIndex == 1000) {
        simState = kSimHeatOver;
        simFrames = 0;
    }
}

// Picks the lane with the lowest glitchStep, the lower lane on a tie. Setting heatIndex to 1000
// makes StepRacing end the heat, the last generation number leads EndGeneration to saving, and
// fitness -1 sorts the creature to the front.
void RaceSimulator::KeepFirstGlitch()
{
    const SimLane* first = nullptr;
    for (const SimLane& lane : lanes)
        if (lane.glitchStep > 0 && (!first || lane.glitchStep < first->glitchStep))
            first = &lane;
    Horse* h = first ? LaneCreature(*first) : nullptr;
    if (!h)
        return;
    // The hunt ends here: the catch is sorted first and goes on the disk.
    MakeScratchPopulation(&h->genome);
    heatIndex = 1000;
    generation = generations - 1;
    h->fitness = -1;
}

void RaceSimulator::EmitSmoke(int garageFrames)
{
    if (!smoke || generation < kSmokeFromGeneration || garageFrames % 5 != 0 || Settings::test == "Glitch")
        return;
    for (int i = 0; i < generation - 8; ++i) {
        b2Vec2 at(float(RandomInt(31) + 201) / 16.0f, 4.1875f);
        b2Vec2 v(0, -RandomFloatRange(0.1f, 1.2f));
        float angle = RandomFloatRange(0, b2_pi);
        float spin = RandomFloatRange(0, b2_pi);
        smoke->Emit(smokeSprite, at, v, angle, spin, 0xFFFFFFFFu, 45, 0.1f);
    }
}

void RaceSimulator::EndHeat()
{
    // True while creatures remain after this heat: with four lanes and ten creatures, heats 0 and
    // 1 go on and heat 2 ends the generation.
    if (kSimLaneCount * heatIndex < populationSize - kSimLaneCount) {
        ++heatIndex;
        SetupHeat();
        return;
    }
    EndGeneration();
}

void RaceSimulator::EndGeneration()
{
    long long sum = 0;
    int counted = 0;
    for (Horse* h : population) {
        // -1 marks the glitch hunt's catch, which must stay first.
        const bool failed = h->physicsBroken || (h->traits & kTraitFallsApart) || h->state == kHorseDead;
        if (failed && h->fitness != -1)
            h->fitness = kSimFailedFitness;
        if (h->fitness < 10000) {
            sum += h->fitness;
            ++counted;
        }
    }
    averageTime = counted > 0 ? int32_t(sum / counted) : 0;
    std::stable_sort(population.begin(), population.end(),
                     [](const Horse* a, const Horse* b) { return a->fitness < b->fitness; });
    const int best = population.empty() ? 0 : population.front()->fitness;
    bestByGeneration.push_back(best);
    Log("gen: %d  avg: %d  best: %d", generation, averageTime, best);

    if (generation >= generations - 1) {
        // Order matters: the threads stop before their worlds go, and DestroyWorld needs the
        // creatures alive to release their bodies. Only the front one, the best after sorting, is
        // kept for the disk.
        workers.reset();
        DestroyWorld();
        for (size_t i = 1; i < population.size(); ++i)
            delete population[i];
        if (population.size() > 1)
            population.resize(1);
        for (SimLane& lane : lanes)
            lane = SimLane{};
        simState = kSimSaving;
        simFrames = 0;
        return;
    }
    BreedNextGeneration();
}

// Relies on the sort in EndGeneration: the first keep creatures are the best and survive to race
// again. Both parents come from that range and may be the same creature. The child's raceBails
// gets the parents' generation, as the counter rises only afterwards.
void RaceSimulator::BreedNextGeneration()
{
    const int keep = std::min(KeptParents(populationSize), int(population.size()));
    for (size_t i = size_t(keep); i < population.size(); ++i) {
        population[i]->DestroyPhysics();
        delete population[i];
        population[i] = nullptr;
    }
    for (size_t i = size_t(keep); i < population.size(); ++i) {
        const Horse* a = population[size_t(RandomInt(keep))];
        const Horse* b = population[size_t(RandomInt(keep))];
        Horse* child = new Horse;
        child->InitFromParents(a, b);
        child->age = 1;
        child->raceNumber = nextSimId++;
        child->raceBails = generation;
        population[i] = child;
    }
    if (generation == generations / 2 - 1 && say) {
        Say("This is exciting");
        if (wave)
            wave();
    }
    ++generation;
    heatIndex = 0;
    SetupHeat();
}

// Acts on two frames only, the first and kSimDiskFrames. The kept creature goes to adoptCreature
// in a developer run or is deleted, so population must be cleared afterwards, or DeletePopulation
// would delete it again.
void RaceSimulator::StepSaving()
{
    if (simFrames == 1)
        PlaySound("SimSavingToDisk", 100, 0, 1.0f);
    if (simFrames != kSimDiskFrames)
        return;
    PlaySound("SimSpawnDisk", 100, 0, 1.0f);
    Horse* kept = population.empty() ? nullptr : population.front();
    if (kept) {
        Item* disk = new Item(kItemFloppyDisk, kDiskSpot.x, kDiskSpot.y);
        disk->SetGenome(kept->genome);
        if (spawnItem)
            spawnItem(disk);
        else
            delete disk;
        if (DeveloperRun() && adoptCreature) {
            kept->raceNumber = 0;
            kept->fitness = 0;
            adoptCreature(kept);
        } else {
            kept->DestroyPhysics();
            delete kept;
        }
    }
    population.clear();
    if (Settings::test.empty()) {
        Say("The genes of the most optimal horse are on that disk!");
        if (!diskHintGiven) {
            diskHintGiven = true;
            Say("Bring more ⅤDNA⅏");
            Say("More ⅤDNA⅏, more possibilites!");
        }
    }
    UnlockAchievement("floppy");
    readoutsShown = false;
    simState = kSimIdle;
    simFrames = 0;
}

// Creatures release their bodies first, because deleting a world frees them and would leave
// dangling pointers. Nulled pointers make a second call harmless.
void RaceSimulator::DestroyWorld()
{
    for (Horse* h : population)
        if (h)
            h->DestroyPhysics();
    for (b2World*& world : laneWorlds) {
        delete world;
        world = nullptr;
    }
}

void RaceSimulator::DeletePopulation()
{
    DestroyWorld();
    for (Horse* h : population)
        delete h;
    population.clear();
    for (SimLane& lane : lanes)
        lane = SimLane{};
}

// Drops the run in any state but leaves the gene pool as it is, so StartRun can begin again from
// the same genes.
void RaceSimulator::AbandonRun()
{
    // Steps started ahead finish before their creatures and worlds go.
    FinishLaneRound();
    workers.reset();
    DeletePopulation();
    simState = kSimIdle;
    simFrames = 0;
    readoutsShown = false;
}

void RaceSimulator::Say(const std::string& line)
{
    if (say)
        say(line);
}
