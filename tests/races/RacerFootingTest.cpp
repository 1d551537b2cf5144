// The breeders' racers on the race track's own race world (its step and
// iterations, no race rules pushing them): heats of six over the first races'
// 25 units. Most of them finish, hardly any goes over, and they run faster than
// the island's plain horses. The island's own herds (plain and wild horses), a
// new player's first entries, finish most of their races too.
#include "creatures/Horse.h"
#include "engine/Random.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"
#include "../creatures/GameContentTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kRaceLength = 25.0f;
constexpr int kLanes = 6;
constexpr int kHeats = 4;
constexpr int kIslandHeats = 8;       // more runners: their rates sit closer together
constexpr int kRaceFrames = 6000;
constexpr int kStallFrames = 300;     // the track's stall watch
constexpr float kOnItsBack = 1.5707964f; // past a quarter turn

struct Tally {
    int runners = 0;
    int finished = 0;
    int fell = 0;
    int stalled = 0; // stopped short of the line
    int broke = 0;
    float meanSpeed = 0; // units a second; a non-finisher's by its furthest progress
};

class RacerFooting : public GameContentTest, public ::testing::WithParamInterface<uint64_t> {};

std::unique_ptr<Horse> NewRunner(const char* population)
{
    auto h = std::make_unique<Horse>();
    h->InitFromPopulation(population, 3, -1);
    h->age = 3;
    h->lifespan = std::max(h->lifespan, 20);
    h->hungry = h->tired = false;
    return h;
}

void RunHeat(const char* population, Tally& tally)
{
    RaceTrack track;
    std::vector<std::unique_ptr<Horse>> horses;
    for (int i = 0; i < kLanes; ++i) {
        horses.push_back(NewRunner(population));
        track.creatures.push_back(horses.back().get());
    }
    track.tvMode = true;
    track.entrantCount = kLanes;
    track.entries.assign(kLanes, RaceEntry{});
    track.trackKind = kTrackFirstRaces;
    track.trackLength = kRaceLength;
    track.BuildRaceWorld();
    for (Horse* c : track.creatures)
        c->StartMoving(0);

    std::vector<int> finishFrame(kLanes, -1), frames(kLanes, 0), still(kLanes, 0);
    std::vector<float> progress(kLanes, 0), mark(kLanes, -1000);
    std::vector<bool> fell(kLanes, false), stalled(kLanes, false), broke(kLanes, false);
    for (int f = 1; f <= kRaceFrames; ++f) {
        track.StepRaceWorld();
        bool running = false;
        for (int i = 0; i < kLanes; ++i) {
            Horse* c = track.creatures[size_t(i)];
            if (finishFrame[size_t(i)] >= 0 || broke[size_t(i)])
                continue;
            if (!c->HasPhysics() || c->physicsBroken) {
                broke[size_t(i)] = true;
                continue;
            }
            if (std::fabs(std::remainder(c->limbs[0].body->GetAngle(), 2 * float(M_PI))) > kOnItsBack)
                fell[size_t(i)] = true;
            const float x = c->GetLeadingEdgeX();
            if (std::isfinite(x))
                progress[size_t(i)] = std::max(progress[size_t(i)], x);
            frames[size_t(i)] = f;
            if (progress[size_t(i)] >= kRaceLength) {
                finishFrame[size_t(i)] = f;
                c->DestroyPhysics();
                continue;
            }
            if (progress[size_t(i)] > mark[size_t(i)]) {
                mark[size_t(i)] = progress[size_t(i)] + 0.125f;
                still[size_t(i)] = 0;
            } else if (++still[size_t(i)] > kStallFrames) {
                stalled[size_t(i)] = true;
            }
            // A stalled runner may still get going while others run.
            running = running || !stalled[size_t(i)];
        }
        if (!running)
            break;
    }
    for (int i = 0; i < kLanes; ++i) {
        const bool done = finishFrame[size_t(i)] >= 0;
        const float speed = done ? kRaceLength * 60.0f / float(finishFrame[size_t(i)])
                                 : progress[size_t(i)] * 60.0f / float(std::max(1, frames[size_t(i)]));
        tally.meanSpeed = (tally.meanSpeed * float(tally.runners) + speed) / float(tally.runners + 1);
        tally.runners += 1;
        tally.finished += done;
        tally.fell += fell[size_t(i)];
        tally.stalled += stalled[size_t(i)] && !done;
        tally.broke += broke[size_t(i)];
    }
    for (Horse* c : track.creatures)
        c->DestroyPhysics();
    track.creatures.clear();
}

Tally RunPopulation(const char* population, uint64_t seed, int heats = kHeats)
{
    SetRandomSeed(seed);
    Tally tally;
    for (int heat = 0; heat < heats; ++heat)
        RunHeat(population, tally);
    return tally;
}

TEST_P(RacerFooting, TheBreedersRacersStayUpFinishAndOutrunPlainHorses)
{
    const Tally racers = RunPopulation("fest horse", GetParam());
    const Tally horses = RunPopulation("horse", GetParam());
    EXPECT_EQ(racers.broke + horses.broke, 0);
    const int n = kLanes * kHeats;
    EXPECT_GE(racers.finished * 4, n * 3) << racers.finished << " of " << n << " racers finished";
    EXPECT_LE(racers.fell, 2) << "racers over on their back";
    EXPECT_GE(racers.finished, horses.finished);
    EXPECT_GT(racers.meanSpeed, horses.meanSpeed);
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
