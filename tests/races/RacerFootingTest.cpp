// The breeders' racers on the race track's own race world (its step and
// iterations, no race rules pushing them): heats of six over the first races'
// 25 units. Most of them finish, hardly any goes over, and they keep up a
// racer's pace, small as they are to fit their lanes. The island's own herds
// (plain and wild horses), a new player's first entries, finish most of their
// races too.
#include "engine/Random.h"
#include "races/RaceSchedule.h"
#include "tools/dev/race_trial.h"
#include "../creatures/GameContentTest.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int kLanes = kTrialLanes;
constexpr int kHeats = 4;
constexpr int kIslandHeats = 8; // more runners: their rates sit closer together
constexpr float kRacerPace = 1.0f; // units a second: about 1,500 frames to the winner

struct Tally {
    int runners = 0;
    int finished = 0;
    int fell = 0;
    int stalled = 0; // stopped short of the line
    int broke = 0;
    float meanSpeed = 0; // units a second; a non-finisher's by its furthest progress
};

class RacerFooting : public GameContentTest, public ::testing::WithParamInterface<uint64_t> {};

void RunHeat(const char* population, Tally& tally)
{
    for (const TrialRunner& r : RunTrialHeat(population, kTrackFirstRaces)) {
        const bool done = r.finishFrame >= 0;
        tally.meanSpeed = (tally.meanSpeed * float(tally.runners) + TrialSpeed(r)) / float(tally.runners + 1);
        tally.runners += 1;
        tally.finished += done;
        tally.fell += r.fell;
        tally.stalled += r.stalled && !done;
        tally.broke += r.broke;
    }
}

Tally RunPopulation(const char* population, uint64_t seed, int heats = kHeats)
{
    SetRandomSeed(seed);
    Tally tally;
    for (int heat = 0; heat < heats; ++heat)
        RunHeat(population, tally);
    return tally;
}

TEST_P(RacerFooting, TheBreedersRacersStayUpFinishAndKeepARacersPace)
{
    const Tally racers = RunPopulation("fest horse", GetParam());
    const Tally horses = RunPopulation("horse", GetParam());
    EXPECT_EQ(racers.broke + horses.broke, 0);
    const int n = kLanes * kHeats;
    EXPECT_GE(racers.finished * 4, n * 3) << racers.finished << " of " << n << " racers finished";
    EXPECT_LE(racers.fell, 2) << "racers over on their back";
    EXPECT_GE(racers.finished, horses.finished);
    EXPECT_GE(racers.meanSpeed, kRacerPace);
    std::printf("racers: %d of %d finished, %d fell, %.2f u/s; horses: %d finished, %d fell, %.2f u/s\n",
                racers.finished, n, racers.fell, racers.meanSpeed, horses.finished, horses.fell, horses.meanSpeed);
}

// A horse lassoed from the island's herds is a new player's first own entry: it
// has to reach the line most of the time, and stay on its feet. Each herd on
// its own, and both together for rates that sit closer to the truth.
TEST_P(RacerFooting, TheIslandsHerdsFinishMostRacesOnTheirFeet)
{
    const int n = kLanes * kIslandHeats;
    int finished = 0, stalled = 0;
    for (const char* population : {"horse", "wild horse"}) {
        SCOPED_TRACE(population);
        const Tally herd = RunPopulation(population, GetParam(), kIslandHeats);
        EXPECT_EQ(herd.broke, 0);
        EXPECT_GE(herd.finished * 10, n * 6) << herd.finished << " of " << n << " finished";
        EXPECT_LE(herd.fell, 1) << "over on their back";
        finished += herd.finished;
        stalled += herd.stalled;
        std::printf("%s: %d of %d finished, %d stalled, %d fell, %.2f u/s\n", population, herd.finished, n,
                    herd.stalled, herd.fell, herd.meanSpeed);
    }
    EXPECT_GE(finished * 3, 2 * n * 2) << finished << " of " << 2 * n << " finished";
    EXPECT_LE(stalled * 4, 2 * n) << stalled << " of " << 2 * n << " stalled";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RacerFooting, ::testing::Values(uint64_t(1), uint64_t(2)));

} // namespace
