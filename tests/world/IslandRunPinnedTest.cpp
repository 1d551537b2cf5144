// Seeded island runs pinned to what they gave when recorded: every object's
// kind and exact place, every creature's state, fullness and age, and each
// year's census. Work on the step's speed must leave all of it as it was; a
// change in what the creatures do shows up here first. The runs read the
// game's gene and population tables: when those are retuned, record the pins
// again with the step as it was, from the line each failure prints.
#include "creatures/Horse.h"
#include "engine/Random.h"
#include "tests/support/ExtraHerds.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace {
struct PinnedRun {
    int seed;
    int herdTimes; // the map's herds spawned this many times over
    int years;
    // What the run gave when recorded.
    int objects;
    int creatures;
    EcoRecord lastCensus;
    uint64_t placesDigest;
    uint64_t censusDigest;
};

// FNV-1a over the bytes of the values fed in.
struct Digest {
    uint64_t value = 1469598103934665603ull;

    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    void AddInt(int32_t v) { Add(&v, sizeof v); }
    void AddFloat(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(&bits, sizeof bits);
    }
};

void PrintTo(const PinnedRun& run, std::ostream* out)
{
    *out << "seed " << run.seed << ", herds x" << run.herdTimes << ", " << run.years << " years";
}

class PinnedIslandRun : public WorldTest, public ::testing::WithParamInterface<PinnedRun> {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        UseGameIsland();
    }

    // The map's herds once more for every time past the first, where the map puts them.
    void SpawnMoreHerds(int times)
    {
        std::string error;
        ASSERT_TRUE(SpawnExtraMapHerds(*world, App::dataDir + "fetlox.tmx", times, &error)) << error;
    }
};

TEST_P(PinnedIslandRun, GivesTheRecordedIsland)
{
    const PinnedRun& pin = GetParam();
    SetRandomSeed(uint32_t(pin.seed));
    Build();
    if (pin.herdTimes > 1)
        SpawnMoreHerds(pin.herdTimes);
    while (world->year < pin.years)
        world->Tick(false);

    Digest places;
    int creatures = 0;
    for (const MapActor* object : world->items) {
        places.AddInt(object->kind);
        places.AddFloat(object->centre.x);
        places.AddFloat(object->centre.y);
        if (object->kind != kEntityCreature)
            continue;
        const auto* wild = static_cast<const WildAI*>(object);
        creatures += 1;
        places.AddInt(wild->state);
        places.AddInt(wild->fullness);
        places.AddInt(wild->creature ? wild->creature->age : -1);
    }
    Digest census;
    for (const EcoRecord& record : world->ecoHistory) {
        census.AddInt(record.totalFood);
        census.AddInt(record.herbivores);
        census.AddInt(record.carnivores);
        census.AddInt(record.geneDiversity);
    }
    ASSERT_FALSE(world->ecoHistory.empty());
    const EcoRecord& last = world->ecoHistory.back();
    // Printed ready to paste over the pin when a change is meant.
    std::string now = "{" + std::to_string(pin.seed) + ", " + std::to_string(pin.herdTimes) + ", " +
                      std::to_string(pin.years) + ", " + std::to_string(world->items.size()) + ", " +
                      std::to_string(creatures) + ", {" + std::to_string(last.totalFood) + ", " +
                      std::to_string(last.herbivores) + ", " + std::to_string(last.carnivores) + ", " +
                      std::to_string(last.geneDiversity) + "}, " + std::to_string(places.value) + "ull, " +
                      std::to_string(census.value) + "ull}";
    EXPECT_EQ(int(world->items.size()), pin.objects) << now;
    EXPECT_EQ(creatures, pin.creatures) << now;
    EXPECT_EQ(last.totalFood, pin.lastCensus.totalFood) << now;
    EXPECT_EQ(last.herbivores, pin.lastCensus.herbivores) << now;
    EXPECT_EQ(last.carnivores, pin.lastCensus.carnivores) << now;
    EXPECT_EQ(last.geneDiversity, pin.lastCensus.geneDiversity) << now;
    EXPECT_EQ(places.value, pin.placesDigest) << now;
    EXPECT_EQ(census.value, pin.censusDigest) << now;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PinnedIslandRun,
                         ::testing::Values(PinnedRun{1, 1, 10, 450, 410, {313951, 347, 49, 259}, 17243616981566449987ull,
                                                     16402005725670426935ull},
                                           PinnedRun{2, 1, 10, 515, 480, {299953, 421, 45, 265},
                                                     7373889718137051449ull, 6452884239464964995ull},
                                           PinnedRun{3, 4, 3, 1212, 1150, {206029, 827, 254, 280},
                                                     1900831162516504311ull, 4431993611702881727ull}));
} // namespace
