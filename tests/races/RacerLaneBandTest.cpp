// Runners read in their own lanes, a table of horse populations and lane
// counts: each runner's number cloth, drawn on its torso, lies inside its own
// lane band (from its lane line up to the line of the lane above, where its
// name is written): whole while it stands at the start, and with its middle
// while it runs (a galloping torso rises and pitches by a few pixels).
#include "creatures/Horse.h"
#include "engine/Random.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"
#include "tools/dev/race_trial.h"
#include "../creatures/GameContentTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 900; // the start and about two thirds of the first races' length
constexpr int kHeats = 3;
constexpr int kSettle = 60; // frames the runners stand at the start, dropped onto their lines

struct Span {
    float top = 1e9f, bottom = -1e9f; // world y grows downwards
};

struct Heat {
    int outsideStanding = 0; // runners at the start with part of the cloth out of the band
    int outsideRunning = 0;  // runner-frames with the cloth's middle out of the band
    float worstTop = -9;     // furthest the cloth's top rose past the band's top, running
    float worstLow = -9;     // furthest its bottom sank past the lane line, running
};

void RunHeat(const char* population, int lanes, Heat& heat)
{
    RaceTrack track;
    std::vector<std::unique_ptr<Horse>> horses;
    for (int i = 0; i < lanes; ++i) {
        horses.push_back(NewTrialHorse(population));
        track.creatures.push_back(horses.back().get());
    }
    track.tvMode = true; // no name lines to fit
    track.entrantCount = lanes;
    track.entries.assign(size_t(lanes), RaceEntry{});
    track.trackKind = kTrackFirstRaces;
    track.BuildRaceWorld();
    for (int f = 0; f <= kFrames; ++f) {
        track.StepRaceWorld();
        for (int i = 0; i < lanes; ++i) {
            const Horse& c = *track.creatures[size_t(i)];
            ASSERT_EQ(c.raceNumber, i + 1);
            Span cloth;
            ClothSpan(c, &cloth.top, &cloth.bottom);
            const float bandTop = LaneGroundY(i - 1, lanes), line = LaneGroundY(i, lanes);
            if (f == kSettle) {
                heat.outsideStanding += cloth.top < bandTop || cloth.bottom > line;
            } else if (f > kSettle) {
                const float middle = (cloth.top + cloth.bottom) / 2;
                heat.outsideRunning += middle < bandTop || middle > line;
                heat.worstTop = std::max(heat.worstTop, bandTop - cloth.top);
                heat.worstLow = std::max(heat.worstLow, cloth.bottom - line);
            }
        }
        if (f == kSettle)
            for (Horse* c : track.creatures)
                c->StartMoving(0);
    }
    for (Horse* c : track.creatures)
        c->DestroyPhysics();
    track.creatures.clear();
}

struct Field {
    const char* population;
    int lanes;
};

void PrintTo(const Field& field, std::ostream* out)
{
    *out << field.population << ", " << field.lanes << " lanes";
}

class RacerLaneBand : public GameContentTest, public ::testing::WithParamInterface<Field> {};

TEST_P(RacerLaneBand, EveryRunnersClothLiesInItsOwnLaneBand)
{
    const Field field = GetParam();
    SetRandomSeed(uint64_t(40 + field.lanes));
    for (int h = 0; h < kHeats; ++h) {
        SCOPED_TRACE(h);
        Heat heat;
        RunHeat(field.population, field.lanes, heat);
        std::printf("%s, %d lanes, heat %d: %d cloths out of their band at the start, %d runner-frames with the "
                    "middle out running; running, the cloth's top up to %.2f over the band, its bottom %.2f under "
                    "the line\n",
                    field.population, field.lanes, h, heat.outsideStanding, heat.outsideRunning, heat.worstTop,
                    heat.worstLow);
        EXPECT_EQ(heat.outsideStanding, 0);
        EXPECT_EQ(heat.outsideRunning, 0);
    }
}

const Field kFields[] = {
    {"fest horse", 4}, {"fest horse", 5},
    {"horse", 4},      {"horse", 5},
    {"wild horse", 4}, {"wild horse", 5},
    {"pony", 4},       {"pony", 5},
    {"crazy horse", 4}, {"crazy horse", 5},
};

std::string FieldName(const ::testing::TestParamInfo<Field>& info)
{
    std::string name;
    for (const char* c = info.param.population; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + std::to_string(info.param.lanes) + "_lanes";
}

INSTANTIATE_TEST_SUITE_P(HorsePopulations, RacerLaneBand, ::testing::ValuesIn(kFields), FieldName);

} // namespace
