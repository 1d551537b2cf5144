/*
 * Runs the race simulator frame by frame and checks its states, heats, scores, saved genome and
 * gene pool. The fixture fills the vat from seeded random numbers and catches sounds, spoken lines
 * and the spawned disk through callbacks. Tests then drive a run with StartRun and Frame, or skip
 * sampling by calling CreatePopulation. A run passes from sampling through settling and racing,
 * heat after heat, to saving and back to idle. Two tests build simulators of their own, to show
 * that stepping lanes on helper threads gives the same outcome as stepping them in turn.
 */
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "races/RaceSimulator.h"
#include "scenes/Item.h"
#include "tests/creatures/GameContentTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Sound requests the simulator made, and whether effects were suspended then.
struct HeardSound {
    std::string name;
    bool suspended;
};
// The observer is a free function with no access to the fixture, so it finds the current test's
// list through this pointer; null means nobody is listening.
std::vector<HeardSound>* gHeard = nullptr;
// Lanes stepping on worker threads may ask for sounds too (they are muted then).
std::mutex gHeardMutex;

void RecordSound(const std::string& name, int, float)
{
    // The lock covers the null check as well as the push, since requests from several lanes can
    // arrive at once.
    std::lock_guard<std::mutex> lock(gHeardMutex);
    if (gHeard)
        gHeard->push_back({name, SoundSuspendFlag()});
}

class RaceSimulatorRun : public GameContentTest {
protected:
    void SetUp() override
    {
        gHeard = &heard;
        PlaySoundObserver = RecordSound;
        sim.say = [this](const std::string& line) { lines.push_back(line); };
        // The fixture takes ownership of the item; a second one would delete the first.
        sim.spawnItem = [this](Item* item) { disk.reset(item); };
    }
    void TearDown() override
    {
        // Members are destroyed after TearDown, and heard goes before sim. Unhooking here keeps a
        // late sound from being pushed into a dead vector.
        PlaySoundObserver = nullptr;
        gHeard = nullptr;
        // The setting is global, so the glitch hunt test's value would otherwise carry over into
        // later tests.
        Settings::test = "";
    }

    // A vat of several horses of the game's own horse population.
    void FillWithHorses(uint64_t seed, int count)
    {
        // Seeding comes before the genomes are drawn, so a given seed and count give the same vat.
        SetRandomSeed(seed);
        for (int i = 0; i < count; ++i) {
            Genome g{};
            GenomeFromPopulation(&g, "horse");
            sim.AddGenomeToPool(g);
        }
        // Adding genomes only marks the pool; geneCount and the bubbles come from this count,
        // which also draws random numbers.
        sim.CountGenePool();
    }

    // Garage frames until the run is back to idle (or a frame budget runs out).
    int RunToEnd(int budget)
    {
        // Besides counting frames, the loop notes what is gone by the end. The generation test
        // below takes one entry per generation: an empty list waits for generation 1, a list of
        // one for generation 2, and so on.
        int frames = 0;
        while (sim.simState != kSimIdle && frames < budget) {
            ++frames;
            sim.Frame(frames);
            if (sim.simState == kSimSettling && sim.generation == 0)
                heatsOfFirstGeneration.insert(sim.heatIndex);
            // The population is emptied before idle, so the winner's genome is copied on the first
            // saving frame, when the fittest creature stands in front.
            if (sim.simState == kSimSaving && sim.simFrames == 0 && !sim.population.empty())
                keptGenome = sim.population.front()->genome;
            // The first frame of a new generation, before its heats score anyone.
            if (sim.simState == kSimSettling && sim.generation == int(leadOfGeneration.size()) + 1)
                leadOfGeneration.push_back(sim.population.front()->fitness);
        }
        return frames;
    }

    // Name and flag must both match, so a false result for the suspended case shows that no such
    // request was made while muted.
    bool Heard(const std::string& name, bool whileSuspended) const
    {
        for (const HeardSound& s : heard)
            if (s.name == name && s.suspended == whileSuspended)
                return true;
        return false;
    }

    RaceSimulator sim;
    std::vector<HeardSound> heard;
    std::vector<std::string> lines;
    std::unique_ptr<Item> disk;
    std::set<int> heatsOfFirstGeneration;
    // The fitness of the first creature of each generation after the first, as
    // it came from the generation before.
    std::vector<int32_t> leadOfGeneration;
    Genome keptGenome{};
};

} // namespace

TEST_F(RaceSimulatorRun, TheRedButtonNeedsDnaInTheVat)
{
    // With no genes counted, StartRun refuses and leaves the state idle; a single genome is enough
    // to let it through.
    EXPECT_EQ(sim.geneCount, 0);
    EXPECT_FALSE(sim.StartRun());
    EXPECT_EQ(sim.simState, kSimIdle);
    FillWithHorses(1, 1);
    EXPECT_TRUE(sim.StartRun());
    EXPECT_EQ(sim.simState, kSimSampling);
}

TEST_F(RaceSimulatorRun, SamplingTakes180FramesThenDrawsThePopulation)
{
    FillWithHorses(2, 3);
    ASSERT_TRUE(sim.StartRun());
    // Stops one frame short of kSimSampleFrames, so that the checks below pin the draw to exactly
    // the last sampling frame.
    for (int f = 1; f < kSimSampleFrames; ++f)
        sim.Frame(f);
    EXPECT_TRUE(sim.population.empty());
    EXPECT_FALSE(sim.readoutsShown);
    EXPECT_TRUE(Heard("SampleDNA", false));
    sim.Frame(kSimSampleFrames);
    ASSERT_EQ(int(sim.population.size()), kSimPopulation);
    EXPECT_TRUE(sim.readoutsShown);
    EXPECT_EQ(sim.simState, kSimSettling);
    // The run is counted when its population is drawn, not when it ends; the abandoned run further
    // down relies on this too.
    EXPECT_EQ(sim.simRuns, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "And they're off!");
    for (int i = 0; i < kSimPopulation; ++i) {
        EXPECT_EQ(sim.population[size_t(i)]->raceNumber, i);
        EXPECT_EQ(sim.population[size_t(i)]->age, 1);
    }
    // The first generation sets the reference that later varieties are measured against, so the
    // two start equal.
    EXPECT_EQ(sim.variety, sim.initialVariety);
    EXPECT_GT(sim.variety, 0);
    // Lane j holds creature j on its own ground.
    for (int j = 0; j < kSimLaneCount; ++j) {
        EXPECT_EQ(sim.lanes[j].creature, j);
        EXPECT_TRUE(sim.population[size_t(j)]->HasPhysics());
        // Lane 0 gets group 1, so no lane uses 0, which Box2D reads as no group.
        EXPECT_EQ(sim.population[size_t(j)]->collisionGroup, j + 1);
    }
}

TEST_F(RaceSimulatorRun, AOneBasePoolBreedsIdenticalHomozygousCreatures)
{
    SetRandomSeed(8);
    Genome g{};
    GenomeFromPopulation(&g, "horse");
    // The second half of the alleles holds the other copy of each locus. Copying the first half
    // over it makes both copies equal, so the pool has just one base per locus.
    for (int locus = 0; locus < kLocusCount; ++locus)
        g.alleles[kLocusCount + locus] = g.alleles[locus];
    sim.AddGenomeToPool(g);
    sim.CountGenePool();
    // One entry per locus: whatever the random draws, a child can only receive that base.
    ASSERT_EQ(sim.geneCount, kLocusCount);
    sim.CreatePopulation();
    for (const Horse* h : sim.population)
        for (int i = 0; i < kGenomeBytes; ++i)
            ASSERT_EQ(h->genome.alleles[i], g.alleles[i]);
    EXPECT_EQ(sim.initialVariety, 0);
}

TEST_F(RaceSimulatorRun, EightGenerationsOfTwentyLeaveAFloppyWithTheBestGenome)
{
    FillWithHorses(2026, 6);
    ASSERT_TRUE(sim.StartRun());
    // Sampling, then settling and racing, then the disk; a run that never ends
    // runs out of this budget.
    int frames = RunToEnd(20000);
    ASSERT_EQ(sim.simState, kSimIdle) << "after " << frames << " frames";
    // Lanes are filled four at a time, so heat indices 0 to 4 cover the 20 creatures.
    EXPECT_EQ(heatsOfFirstGeneration, (std::set<int>{0, 1, 2, 3, 4})) << "20 creatures run 5 heats";
    ASSERT_EQ(int(sim.bestByGeneration.size()), kSimGenerations);
    // The fittest of each generation races again in the next, where a new heat
    // may score it worse: the last best need not beat the first.
    ASSERT_EQ(int(leadOfGeneration.size()), kSimGenerations - 1);
    for (int g = 0; g + 1 < kSimGenerations; ++g)
        EXPECT_EQ(leadOfGeneration[size_t(g)], sim.bestByGeneration[size_t(g)]) << "generation " << g + 1;
    // A lower fitness is better, and a value below 10000 is read here as a creature that reached
    // the line.
    EXPECT_LT(sim.bestByGeneration.back(), 10000) << "some creature finished";
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->Type(), kItemFloppyDisk);
    ASSERT_NE(disk->GetGenome(), nullptr);
    // Compared with the copy taken in RunToEnd, because the creature itself no longer exists.
    for (int i = 0; i < kGenomeBytes; ++i)
        ASSERT_EQ(disk->GetGenome()->alleles[i], keptGenome.alleles[i]) << "the fittest creature's genome";
    EXPECT_TRUE(sim.population.empty());
    EXPECT_FALSE(sim.HasWorlds());
    EXPECT_FALSE(sim.readoutsShown);
    EXPECT_TRUE(Heard("SimHorseFinished", false)) << "the finish is heard";
    // A muted finish sound would mean it was asked for while the lanes were stepping, where the
    // player cannot hear it.
    EXPECT_FALSE(Heard("SimHorseFinished", true));
    EXPECT_TRUE(Heard("SimSpawnDisk", false));
    ASSERT_GE(lines.size(), 4u);
    // The line about the disk is third from the end, so two more lines follow it before the run
    // goes idle.
    EXPECT_EQ(lines[lines.size() - 3], "The genes of the most optimal horse are on that disk!");
    EXPECT_EQ(sim.simRuns, 1);
}

namespace {

// The run's state after a frame, lane positions to the last bit.
std::string FrameLine(const RaceSimulator& sim)
{
    char text[64];
    std::snprintf(text, sizeof text, "state %d heat %d gen %d steps %d mean %d", sim.simState, sim.heatIndex,
                  sim.generation, sim.heatSteps, sim.averageTime);
    std::string line = text;
    for (const SimLane& lane : sim.lanes) {
        // %a writes the exact value in hexadecimal, and float to double loses nothing. A rounded
        // decimal could make two different positions look alike.
        std::snprintf(text, sizeof text, " %a", double(lane.x));
        line += text;
    }
    return line;
}

// How the lanes step: one after another within the frame, on helpers within the
// frame, or on helpers started ahead after each frame as the garage does.
enum class LanePath { OneThread, Helpers, HelpersAhead };

const char* PathName(LanePath path)
{
    return path == LanePath::OneThread ? "one thread" : path == LanePath::Helpers ? "helpers" : "helpers ahead";
}

// One garage frame on the given path.
void GarageFrame(RaceSimulator& sim, LanePath path, int frame)
{
    // Frame must come first: it finishes the current frame, and only then may the steps of the
    // next one be started.
    sim.Frame(frame);
    if (path == LanePath::HelpersAhead)
        sim.StepLanesAhead();
}

struct RecordedRun {
    std::vector<std::string> frames;
    std::vector<int32_t> bestByGeneration;
    std::vector<std::string> heard; // while effects were on
    std::vector<uint8_t> disk;
    // State of the game's generator once the run is over; one extra or missing draw on any path
    // shows up here.
    uint64_t randomAfter = 0;
    int helperThreads = 0;
    int framesAhead = 0;
};

} // namespace

TEST_F(RaceSimulatorRun, LanesOnHelpersRunExactlyAsLanesOneAfterAnother)
{
    struct Case {
        uint64_t seed;
        int population; // 10 leaves two lanes of the last heat empty
        int generations;
    };
    auto record = [this](const Case& c, LanePath path) {
        // All runs report to the fixture's one list, so the sounds of the run before must go
        // first.
        heard.clear();
        RaceSimulator run;
        // The path, population size and generation count are set before StartRun, so they hold for
        // the whole run.
        run.parallelLanes = path != LanePath::OneThread;
        run.populationSize = c.population;
        run.generations = c.generations;
        std::unique_ptr<Item> floppy;
        run.spawnItem = [&floppy](Item* item) { floppy.reset(item); };
        // Reseeding for every recording gives all paths the same pool and the same later draws,
        // leaving the stepping as the only difference.
        SetRandomSeed(c.seed);
        for (int i = 0; i < 4; ++i) {
            Genome g{};
            GenomeFromPopulation(&g, "horse");
            run.AddGenomeToPool(g);
        }
        run.CountGenePool();
        RecordedRun out;
        run.StartRun();
        for (int frame = 1; run.simState != kSimIdle && frame < 20000; ++frame) {
            GarageFrame(run, path, frame);
            // What the screen shows while the next frame's steps may be under way.
            out.frames.push_back(FrameLine(run));
        }
        out.bestByGeneration = run.bestByGeneration;
        // Muted requests are left out: lanes on different threads may make them in any order,
        // which would spoil an exact comparison.
        for (const HeardSound& sound : heard)
            if (!sound.suspended)
                out.heard.push_back(sound.name);
        if (floppy && floppy->GetGenome())
            out.disk.assign(floppy->GetGenome()->alleles, floppy->GetGenome()->alleles + kGenomeBytes);
        out.randomAfter = GetRandomState();
        out.helperThreads = run.helperThreadsStarted;
        out.framesAhead = run.framesSteppedAhead;
        return out;
    };
    // Eight creatures fill two heats of four; ten run as 4, 4 and 2.
    for (const Case& c : {Case{2026, 8, 3}, Case{41, 10, 2}}) {
        const RecordedRun oneThread = record(c, LanePath::OneThread);
        ASSERT_EQ(oneThread.bestByGeneration.size(), size_t(c.generations)) << "seed " << c.seed;
        ASSERT_EQ(oneThread.disk.size(), size_t(kGenomeBytes)) << "seed " << c.seed;
        // These counters prove that the paths really differ. Without them, a simulator that
        // ignored parallelLanes would pass by comparing one thread with itself.
        EXPECT_EQ(oneThread.helperThreads, 0);
        EXPECT_EQ(oneThread.framesAhead, 0);
        for (LanePath path : {LanePath::Helpers, LanePath::HelpersAhead}) {
            const RecordedRun threaded = record(c, path);
            const std::string where = std::string("seed ") + std::to_string(c.seed) + ", " + PathName(path);
            EXPECT_GT(threaded.helperThreads, 0) << where;
            EXPECT_EQ(threaded.framesAhead > 0, path == LanePath::HelpersAhead) << where;
            // The loop below indexes both lists by the same number, so unequal lengths must stop
            // the test here.
            ASSERT_EQ(threaded.frames.size(), oneThread.frames.size()) << where;
            for (size_t i = 0; i < oneThread.frames.size(); ++i)
                if (threaded.frames[i] != oneThread.frames[i]) {
                    ADD_FAILURE() << where << " frame " << i + 1 << ": " << threaded.frames[i] << " against "
                                  << oneThread.frames[i];
                    // Once the runs part, later frames would differ as well; the first difference
                    // is the one worth reading.
                    break;
                }
            EXPECT_EQ(threaded.bestByGeneration, oneThread.bestByGeneration) << where;
            EXPECT_EQ(threaded.heard, oneThread.heard) << where;
            EXPECT_EQ(threaded.disk, oneThread.disk) << where;
            EXPECT_EQ(threaded.randomAfter, oneThread.randomAfter) << where << ": the game's own sequence goes on alike";
        }
    }
}

TEST_F(RaceSimulatorRun, TheGlitchHuntKeepsTheFirstCreatureToBreakOnEitherPath)
{
    // Must be set before a simulator is constructed, since the pool is already filled right after
    // construction. The fixture's own sim was built earlier, hence the local one in the loop.
    Settings::test = "Glitch";
    for (LanePath path : {LanePath::OneThread, LanePath::Helpers, LanePath::HelpersAhead}) {
        RaceSimulator run;
        run.parallelLanes = path != LanePath::OneThread;
        // Four creatures make a single heat, so creature i runs in lane i.
        run.populationSize = 4;
        run.generations = 5;
        std::unique_ptr<Item> floppy;
        run.spawnItem = [&floppy](Item* item) { floppy.reset(item); };
        ASSERT_GT(run.geneCount, 0) << "the hunt seeds its own pool";
        run.CreatePopulation();
        int frames = 0;
        while (run.simState != kSimRacing && frames < 200)
            GarageFrame(run, path, ++frames);
        ASSERT_EQ(run.simState, kSimRacing);
        // Lanes 3 and 1 break in the same step; the lower lane counts as first.
        // Steps started ahead already ran this frame: they see it a frame later.
        run.WaitForLanes();
        // The flags may be written only after the wait above; before it, a helper could still be
        // stepping these creatures.
        Horse* first = run.population[1];
        run.population[3]->physicsBroken = true;
        first->physicsBroken = true;
        // Copied now because the creature is gone by the time the disk is compared.
        const Genome kept = first->genome;
        // The steps this frame uses were finished before the flags were set, so it still ends in
        // racing; the next frame notices the break.
        if (path == LanePath::HelpersAhead) {
            GarageFrame(run, path, ++frames);
            EXPECT_EQ(run.simState, kSimRacing) << PathName(path);
        }
        GarageFrame(run, path, ++frames);
        EXPECT_EQ(run.simState, kSimHeatOver) << PathName(path);
        while (run.simState != kSimSaving && frames < 400)
            GarageFrame(run, path, ++frames);
        ASSERT_EQ(run.simState, kSimSaving) << "the hunt ends at once";
        ASSERT_FALSE(run.population.empty());
        // The same object has moved from index 1 to the front, which is where the saved genome is
        // taken from.
        EXPECT_EQ(run.population.front(), first);
        EXPECT_EQ(first->fitness, -1);
        while (run.simState != kSimIdle && frames < 1000)
            GarageFrame(run, path, ++frames);
        ASSERT_TRUE(floppy && floppy->GetGenome());
        for (int i = 0; i < kGenomeBytes; ++i)
            ASSERT_EQ(floppy->GetGenome()->alleles[i], kept.alleles[i]) << PathName(path);
    }
}

TEST_F(RaceSimulatorRun, APhysicsErrorDuringAHeatRebuildsTheWorldForTheNext)
{
    FillWithHorses(5, 4);
    // Called directly, this skips the sampling frames and builds the first world.
    sim.CreatePopulation();
    ASSERT_EQ(sim.worldsBuilt, 1);
    // Heat 0 settles and races; lane 1's creature breaks mid-race.
    int frames = 0;
    while (sim.simState != kSimRacing && frames < 100)
        sim.Frame(++frames);
    ASSERT_EQ(sim.simState, kSimRacing);
    Horse* broken = sim.population[1];
    // Setting the flag by hand stands for a real physics failure, which would be hard to provoke
    // on cue.
    broken->physicsBroken = true;
    while (sim.heatIndex == 0 && frames < 2000)
        sim.Frame(++frames);
    ASSERT_EQ(sim.heatIndex, 1);
    EXPECT_EQ(broken->fitness, kSimFailedFitness);
    EXPECT_EQ(sim.worldsBuilt, 2) << "a new world for heat 1";
    EXPECT_TRUE(sim.HasWorlds());
    EXPECT_FALSE(sim.worldDamaged);
    // A clean heat keeps its world.
    b2World* second = sim.LaneWorld(0);
    // Nothing breaks in heat 1, so moving on to heat 2 should leave the world alone.
    while (sim.heatIndex == 1 && frames < 4000)
        sim.Frame(++frames);
    ASSERT_EQ(sim.heatIndex, 2);
    EXPECT_EQ(sim.LaneWorld(0), second);
    // The pointer alone is not proof, as a new world could land at the old address; the build
    // count settles it.
    EXPECT_EQ(sim.worldsBuilt, 2);
}

TEST_F(RaceSimulatorRun, LeavingMidRunLosesTheRunButKeepsThePoolAndTheCount)
{
    FillWithHorses(6, 2);
    const int genes = sim.geneCount;
    ASSERT_TRUE(sim.StartRun());
    // Three frames past sampling, so the population and worls exist and there is something to
    // lose.
    for (int f = 1; f <= kSimSampleFrames + 3; ++f)
        sim.Frame(f);
    ASSERT_EQ(sim.simState, kSimSettling);
    sim.AbandonRun();
    EXPECT_EQ(sim.simState, kSimIdle);
    EXPECT_TRUE(sim.population.empty());
    EXPECT_FALSE(sim.HasWorlds());
    EXPECT_FALSE(sim.readoutsShown);
    EXPECT_EQ(sim.simRuns, 1);
    EXPECT_EQ(sim.geneCount, genes);
    EXPECT_TRUE(sim.StartRun()) << "a new run can start";
}

TEST_F(RaceSimulatorRun, DrainingStopsHalfwayWithWhatIsLeftAndEmptiesTheVatAtTheEnd)
{
    FillWithHorses(7, 3);
    const int start = sim.geneCount;
    // Ten steps of 8 entries take 80, so more than 80 are left and the vat is still far from
    // empty.
    ASSERT_GT(start, 160);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(sim.DrainStep());
    EXPECT_EQ(sim.geneCount, start - 80);
    // Leaving now keeps the drained vat drained.
    sim.AbandonRun();
    // Recounting from the pool gives the same number, so draining clears the entries themselves
    // and not just the count.
    sim.CountGenePool();
    EXPECT_EQ(sim.geneCount, start - 80);
    // The surface rises one pixel per 32 entries, in whole numbers: 320 entries put it at y 22.
    // Smaller y is higher.
    for (const VatBubble& b : sim.bubbles)
        EXPECT_GE(b.y, 32 - sim.geneCount / 32) << "bubbles above the surface are gone";
    int frames = 10;
    // DrainStep returns true once nothing is left; the count goes on from the ten steps already
    // made.
    while (!sim.DrainStep() && frames < 1000)
        ++frames;
    EXPECT_EQ(sim.geneCount, 0);
    EXPECT_TRUE(sim.bubbles.empty());
    EXPECT_EQ(CountPoolEntries(sim.genePool), 0);
    EXPECT_FALSE(sim.StartRun());
}

TEST_F(RaceSimulatorRun, AThinPoolPutsItsBubblesOnTheBottomWithoutADepthDraw)
{
    // 40 entries: five bubbles, each one x draw and one base draw.
    for (int locus = 0; locus < 40; ++locus)
        sim.genePool.present[locus][0] = true;
    // Seeded twice with the same number: first for the count, then to replay its draws beside the
    // bubbles.
    SetRandomSeed(31);
    sim.CountGenePool();
    ASSERT_EQ(sim.bubbles.size(), 5u);
    SetRandomSeed(31);
    for (const VatBubble& b : sim.bubbles) {
        // The order matters: x, then base. An extra depth draw would shift the values that follow
        // and fail the next comparison.
        EXPECT_EQ(b.x, RandomInt(36));
        EXPECT_EQ(b.base, RandomInt(4));
        EXPECT_EQ(b.y, 30);
    }
    // A deep pool spreads them over the liquid: 320 entries, depth 8.
    for (int locus = 0; locus < 80; ++locus)
        for (int base = 0; base < 4; ++base)
            sim.genePool.present[locus][base] = true;
    sim.CountGenePool();
    ASSERT_EQ(sim.bubbles.size(), 40u);
    // Starts at 5 because the first bubbles may still lie at 30 from the thin pool, below the
    // range checked.
    for (size_t i = 5; i < sim.bubbles.size(); ++i) {
        // 320 / 32 puts the surface at 32 - 10 = 22, and a depth of 8 reaches down to 29.
        EXPECT_GE(sim.bubbles[i].y, 22);
        EXPECT_LE(sim.bubbles[i].y, 29);
    }
}
