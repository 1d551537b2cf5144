// Breeders' stables founded by the wild and given up by the yearly step: the
// nights they ran decide, the player's own horses go to the trailer, and a
// stable the player stands in is kept until the next year.
#include "EcosystemFixture.h"

#include "creatures/RecordBook.h"
#include "world/Stable.h"
#include "world/Trailer.h"

#include <gtest/gtest.h>

namespace {

// Stable slots 1 to kLastStable and the trailer are emptied before each test, so a filled slot or
// a horse in the trailer comes from the test itself. Slot 0 is left as the base fixture made it.
class StableFoundingTest : public EcoTest {
protected:
    void SetUp() override
    {
        EcoTest::SetUp();
        for (int slot = 1; slot <= kLastStable; slot++) {
            delete world->locations[slot];
            world->locations[slot] = nullptr;
        }
        // The list holds plain pointers, so clear() alone would drop the horses without freeing
        // them.
        for (Horse* c : Trailer::instance->creatures)
            delete c;
        Trailer::instance->creatures.clear();
    }
    // A founded stable of its owner alone with its building on the island.
    Stable* Founded(int slot, int nights)
    {
        auto* stable = static_cast<Stable*>(CreateLocation(world, slot));
        stable->Populate();
        stable->mapPosition = CellCentre(10 + slot, 10);
        stable->nightsSimulated = nights;
        world->locations[slot] = stable;
        MapActor* building = new MapActor(kEntityBuilding);
        building->subKind = slot;
        world->PlaceEntity(building, 10 + slot, 10);
        // Non-zero totals, so that a reset to 0 when the stable is given up shows in the checks.
        world->stableWins[slot] = 3;
        world->stableChampionships[slot] = 1;
        return stable;
    }
    int Buildings(int slot)
    {
        int n = 0;
        for (MapActor* object : world->items)
            n += object->kind == kEntityBuilding && object->subKind == slot;
        return n;
    }
    int WildCreatures()
    {
        int n = 0;
        for (MapActor* object : world->items)
            n += object->kind == kEntityCreature && !object->dead;
        return n;
    }
    // Moves the clock to the next multiple of 7200 strictly after now, then steps once: tick 0
    // goes to 7200, and 7300 to 14400. Standing exactly on a multiple still moves on, so two calls
    // in a row give two different years.
    void YearlyStep()
    {
        world->tickCount = 7200 * (world->tickCount / 7200 + 1);
        Step();
    }
};

} // namespace

TEST_F(StableFoundingTest, AStableOfTenNightsAndOneCreatureIsGivenUp)
{
    Founded(8, 10);
    Founded(9, 9);  // one night short
    Stable* busy = Founded(10, 12);
    busy->AddPresetHorse(); // two creatures
    ASSERT_EQ(StableNightsSimulated(world->locations[8]), 10);

    YearlyStep();
    EXPECT_EQ(world->locations[8], nullptr);
    EXPECT_EQ(world->stableWins[8], 0);
    EXPECT_EQ(world->stableChampionships[8], 0);
    EXPECT_EQ(WildCreatures(), 1); // its owner, set free
    EXPECT_NE(world->locations[9], nullptr);
    EXPECT_NE(world->locations[10], nullptr);
    EXPECT_EQ(world->stableWins[9], 3);
    // The building is marked then, and gone one step later.
    EXPECT_EQ(Buildings(8), 1);
    Step();
    EXPECT_EQ(Buildings(8), 0);
    EXPECT_EQ(Buildings(9), 1);
}

TEST_F(StableFoundingTest, ThePlayersHorsesGoToTheTrailerNotTheWild)
{
    Stable* stable = Founded(11, 10);
    Horse* owner = stable->creatures[0];
    // The owner leaves the list, is freed, and npc is cleared below, so the stable keeps no
    // pointer to a deleted horse and the player's horse is its sole creature.
    stable->creatures.clear();
    delete owner;
    stable->npc = nullptr;
    Horse* mine = new Horse;
    mine->InitFromPopulation("fest horse", 3, -1);
    mine->playerOwned = true;
    stable->creatures.push_back(mine);

    YearlyStep();
    EXPECT_EQ(world->locations[11], nullptr);
    ASSERT_EQ(Trailer::instance->creatures.size(), 1u);
    // Compares pointers: the same horse object must have been moved, not a copy of it.
    EXPECT_EQ(Trailer::instance->creatures[0], mine);
    EXPECT_TRUE(mine->playerOwned);
    EXPECT_EQ(WildCreatures(), 0);
}

TEST_F(StableFoundingTest, TheStableThePlayerIsInIsGivenUpTheYearAfter)
{
    Founded(12, 10);
    world->currentLocation = 12;
    YearlyStep();
    EXPECT_NE(world->locations[12], nullptr);
    EXPECT_EQ(Buildings(12), 1);
    // -1 matches no slot, so the second yearly step no longer finds the player inside; the ten
    // nights were already enough the year before.
    world->currentLocation = -1;
    YearlyStep();
    EXPECT_EQ(world->locations[12], nullptr);
}

TEST_F(StableFoundingTest, NightsOfAStableCountTowardsGivingItUp)
{
    Stable* stable = Founded(8, 0);
    world->year = 1;
    // Ten simulated nights from 0 reach exactly the count that the first test sets by hand.
    for (int i = 0; i < 10; i++)
        stable->SimulateNight(false);
    EXPECT_EQ(StableNightsSimulated(stable), 10);
    YearlyStep();
    EXPECT_EQ(world->locations[8], nullptr);
}

TEST_F(StableFoundingTest, AFounderOwnsItsStableAndItRunsTwoNights)
{
    WildAI* founder = AddCreature("human", 15, 15);
    ASSERT_TRUE(founder->creature->IsSmart());
    for (int i = 0; i < 12; i++)
        AddCreature("rabbit", 5 + i, 24);
    // Kept before founding, because the checks below compare against the creature without going
    // through founder again.
    Horse* creature = founder->creature;
    world->year = 2;
    ASSERT_TRUE(world->FoundStable(founder));
    Stable* stable = nullptr;
    // The test does not fix which slot is chosen, so it searches from 8 up; SetUp emptied these
    // slots, so a filled one is the new stable.
    for (int slot = 8; slot <= kLastStable; slot++)
        if (world->locations[slot])
            stable = dynamic_cast<Stable*>(world->locations[slot]);
    ASSERT_NE(stable, nullptr);
    EXPECT_EQ(stable->npc, creature);
    EXPECT_EQ(stable->creatures[0], creature);
    for (Horse* c : stable->creatures)
        EXPECT_FALSE(c != creature && c->IsSmart()) << "a second owner was hired";
    EXPECT_EQ(stable->nightsSimulated, 2);
    EXPECT_EQ(stable->lastNightYear, 2);
    EXPECT_EQ(RecordBook::Get(creature->recordIndex)->ownerStable, stable->stableIndex);
}
