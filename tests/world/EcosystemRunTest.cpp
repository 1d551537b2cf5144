// The game's island left to itself for 30 island years, one test a seed so that
// the runs go in parallel: the species the map starts with live on (all but one
// at most: the rabbits and the bears are few, and a run may lose one of them),
// the number of creatures stays between half and three times the start, and a
// stable is founded.
// scripts/eco_runs.sh prints the same runs' census.
#include "creatures/Population.h"
#include "engine/Random.h"
#include "tools/dev/EcoCensus.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace {
class IslandEcosystem : public WorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        UseGameIsland();
    }
};
} // namespace

TEST_P(IslandEcosystem, ThirtyYearsKeepALivingIsland)
{
    using namespace eco_census;
    SetRandomSeed(uint32_t(GetParam()));
    Build();
    LearnHerds(App::dataDir + "fetlox.tmx");
    LearnFounders(*world);
    std::map<std::string, int> start = CountSpecies(*world);
    int startTotal = Total(start);
    ASSERT_GT(startTotal, 300);
    int founded = 0;
    for (int year = 1; year <= 30; year++) {
        for (int i = 0; i < 7200; i++)
            world->Tick(false);
        int now = Total(CountSpecies(*world));
        EXPECT_GE(2 * now, startTotal) << "year " << year;
        EXPECT_LE(now, 3 * startTotal) << "year " << year;
        founded = std::max(founded, FoundedStables(*world));
    }
    std::map<std::string, int> end = CountSpecies(*world);
    int lost = 0;
    for (const auto& entry : start)
        lost += end.count(entry.first) == 0;
    EXPECT_LE(lost, 1);
    EXPECT_GT(founded, 0);
    EXPECT_EQ(world->year, 30); // the first census runs on the first step
}

INSTANTIATE_TEST_SUITE_P(Seeds, IslandEcosystem, ::testing::Range(1, 6));
