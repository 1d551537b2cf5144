// Seeded runs of the island step on small open grids: regrowth, items that change
// the ground, the cell lists and counters, removing the dead, and the yearly
// census with the history cap and the stable request.
#include "world/World.h"

#include "EcosystemFixture.h"
#include "scenes/ItemKind.h"
#include "world/Truck.h"
#include "world/WorldLimits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kItemBale = 1;
constexpr int kItemApple = 2;
} // namespace

TEST_F(EcoTest, RegrowthRunsEvery600StepsUpToTheKindsMaximum)
{
    for (int x = 0; x < 30; x++)
        At(x, 5).kind = kTerrainGrass;
    world->tickCount = 0;
    Step(599);
    int grown = 0;
    for (int x = 0; x < 30; x++)
        grown += At(x, 5).food;
    EXPECT_EQ(grown, 0);
    Step(1);
    for (int x = 0; x < 30; x++)
        grown += At(x, 5).food;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(grown % 5, 0); // the grass step
    Step(600 * 200);
    for (int x = 0; x < 30; x++)
        EXPECT_EQ(At(x, 5).food, 20) << x; // capped at the kind's maximum
    EXPECT_EQ(At(3, 3).food, 0);          // plain ground grows nothing
}

TEST_F(EcoTest, AHayBaleSeedsAtMost25GrassCellsOnePer900Steps)
{
    Item* bale = AddItem(kItemBale, 15, 15);
    ASSERT_EQ(bale->amount, 250);
    Step(899);
    EXPECT_EQ(CountKind(kTerrainGrass), 0);
    Step(1);
    EXPECT_EQ(CountKind(kTerrainGrass), 1);
    EXPECT_EQ(At(15, 15).kind, kTerrainGrass);
    EXPECT_EQ(bale->amount, 240);
    int before = 1;
    for (int round = 0; round < 200; round++) {
        Step(900);
        int now = CountKind(kTerrainGrass);
        EXPECT_LE(now - before, 1);
        before = now;
    }
    // It reaches only its own 3 x 3 block, paying 10 for each cell.
    EXPECT_EQ(CountKind(kTerrainGrass), 9);
    EXPECT_EQ(bale->amount, 250 - 90);
    // Ploughed back again and again, it seeds 25 cells in all and is spent.
    int seeded = 9;
    for (int round = 0; round < 400 && !world->items.empty(); round++) {
        for (int i = 0; i < 900; i++)
            if (world->cells[i].kind == kTerrainGrass)
                world->cells[i].kind = kTerrainPlain;
        Step(900);
        seeded += CountKind(kTerrainGrass);
    }
    EXPECT_EQ(seeded, 25);
    EXPECT_TRUE(world->items.empty());
}

TEST_F(EcoTest, ABaleOnGrassAmidGrassKeepsItsAmount)
{
    for (int y = 10; y <= 20; y++)
        for (int x = 10; x <= 20; x++)
            At(x, y).kind = kTerrainGrass;
    Item* bale = AddItem(kItemBale, 15, 15);
    Step(900 * 5);
    EXPECT_EQ(bale->amount, 250);
}

TEST_F(EcoTest, AnAppleBecomesATreeOnlyAmidPlainGroundEvenAtTheEdge)
{
    Item* edge = AddItem(kItemApple, 0, 0);
    At(12, 12).kind = kTerrainGrass;
    Item* crowded = AddItem(kItemApple, 11, 11);
    // The apple that takes root is deleted with the step: only its place in the list is read.
    const auto inItems = [&](Item* item) { return std::find(world->items.begin(), world->items.end(), item) != world->items.end(); };
    for (int i = 0; i < 40 && inItems(edge); i++)
        Step(900);
    EXPECT_EQ(At(0, 0).kind, kTerrainAppleTree);
    EXPECT_EQ(At(11, 11).kind, kTerrainPlain);
    EXPECT_TRUE(inItems(crowded));
}

TEST_F(EcoTest, PlutoniumOffGrassTurnsNeighbouringGrassMutant)
{
    for (int x = 4; x <= 6; x++)
        for (int y = 4; y <= 6; y++)
            At(x, y).kind = kTerrainGrass;
    At(5, 5).kind = kTerrainPlain;
    At(5, 5).food = 7;
    Item* plutonium = AddItem(kItemPlutonium, 5, 5);
    Step(900 * 20);
    EXPECT_GT(CountKind(kTerrainMutantGrass), 0);
    EXPECT_FALSE(plutonium->dead);
}

TEST_F(EcoTest, CellListsAndCountersAreRebuiltEveryStep)
{
    WildAI* grazer = AddCreature("horse", 3, 3);
    WildAI* walker = AddCreature("horse", 8, 8);
    Item* hay = AddItem(kItemHay, 3, 3);
    Item* carcass = AddItem(kItemCarcass, 10, 10);
    carcass->amount = 40;
    Step();
    grazer->SetState(kWildIdle, 100);
    walker->SetState(kWildWander, 0);
    b2Vec2 to = CellCentre(12, 8);
    walker->WalkTo(to.x, to.y, 0.25f, 0);
    Step();
    EXPECT_EQ(At(3, 3).creaturesGrazing, 1);
    EXPECT_EQ(At(3, 3).plantFood, hay->amount);
    EXPECT_EQ(At(10, 10).meatFood, 40);
    EXPECT_EQ(At(12, 8).creaturesHeading, 1);
    EXPECT_EQ(walker->targetCell, 12 + 8 * 30);
    EXPECT_EQ(At(8, 8).creaturesGrazing, 0);
    // The cell's list runs in reverse list order.
    EXPECT_EQ(At(3, 3).firstEntity, hay);
    EXPECT_EQ(hay->nextInCell, grazer);
    // Everything moved away: the old cells are cleared next step.
    grazer->centre = CellCentre(20, 20);
    hay->dead = true;
    Step();
    EXPECT_EQ(At(3, 3).creaturesGrazing, 0);
    EXPECT_EQ(At(3, 3).plantFood, 0);
    EXPECT_EQ(At(3, 3).firstEntity, nullptr);
}

TEST_F(EcoTest, RemovingTheDeadShiftsTheHoveredAndHeldIndices)
{
    AddItem(kItemHay, 1, 1);
    Item* doomed = AddItem(kItemHay, 2, 2);
    AddItem(kItemHay, 3, 3);
    Item* last = AddItem(kItemHay, 4, 4);
    world->heldEntity = 3;
    world->hoveredItem = 1;
    doomed->dead = true;
    Step();
    ASSERT_EQ(world->items.size(), 3u);
    EXPECT_EQ(world->heldEntity, 2);
    EXPECT_EQ(world->items[2], last);
    EXPECT_EQ(world->hoveredItem, -1);
    // The held object is not updated (nor aged) but is registered in its cell.
    int age = last->ageTimer;
    Step();
    EXPECT_EQ(last->ageTimer, age);
    EXPECT_EQ(At(4, 4).firstEntity, last);
}

TEST_F(EcoTest, ObjectsAppendedDuringTheUpdatePassAreUpdatedInTheSameStep)
{
    WildAI* mother = AddCreature("rabbit", 5, 5);
    WildAI* father = AddCreature("rabbit", 5, 5);
    mother->creature->litterSize = 3;
    father->SetState(kWildAwaitMate, 0);
    father->partner = mother;
    mother->partner = father;
    mother->SetState(kWildMating, 0);
    mother->ageTimer = 59; // the next update is a beat
    size_t before = world->items.size();
    Step();
    ASSERT_EQ(world->items.size(), before + 3);
    for (size_t i = before; i < world->items.size(); i++)
        EXPECT_EQ(world->items[i]->ageTimer, 1) << "a foal was not updated in its birth step";
}

TEST(GeneDiversity, FollowsTheCensusFormula)
{
    static int counts[240][4];
    std::memset(counts, 0, sizeof counts);
    EXPECT_EQ(GeneDiversity(counts, 0), 0);
    for (auto& locus : counts)
        locus[1] = 2; // one creature, homozygous everywhere
    EXPECT_EQ(GeneDiversity(counts, 1), 0);
    for (auto& locus : counts)
        locus[1] = locus[2] = 1; // one creature, heterozygous everywhere
    EXPECT_EQ(GeneDiversity(counts, 1), 333);
    for (auto& locus : counts)
        locus[0] = locus[1] = locus[2] = locus[3] = 20; // 40 creatures; h is 20
    EXPECT_EQ(GeneDiversity(counts, 40), 1000);
}

TEST_F(EcoTest, TheYearlyCensusCountsCapsTheHistoryAndAdvancesTheYear)
{
    AddCreature("horse", 3, 3);
    AddCreature("tiger", 6, 6);
    WildAI* corpse = AddCreature("horse", 9, 9);
    corpse->creature->state = kHorseDead;
    world->ecoHistory.assign(720, EcoRecord{});
    world->tickCount = 7200;
    world->year = 4;
    Step();
    EXPECT_EQ(world->ecoHistory.size(), 621u);
    const EcoRecord& last = world->ecoHistory.back();
    EXPECT_EQ(last.herbivores, 1);
    EXPECT_EQ(last.carnivores, 1);
    EXPECT_EQ(world->year, 5);
    Step(7199);
    EXPECT_EQ(world->year, 5);
    Step();
    EXPECT_EQ(world->year, 6);
}

TEST_F(EcoTest, TheStableRequestNeedsEnoughYearsAndCreaturesPerStable)
{
    // Keep exactly one breeders' stable.
    for (int slot = 1; slot <= kLastStable; slot++) {
        delete world->locations[slot];
        world->locations[slot] = nullptr;
    }
    world->locations[1] = CreateLocation(world, 1);
    struct Case {
        int creatures;
        int stables;
        int request;
    } cases[] = {{50, 1, 0}, {51, 1, 1}, {120, 12, 0}};
    for (const Case& c : cases) {
        for (MapActor* object : world->items)
            delete object;
        world->items.clear();
        for (int slot = 2; slot <= kLastStable; slot++) {
            bool want = slot <= c.stables;
            if (want && !world->locations[slot])
                world->locations[slot] = CreateLocation(world, slot);
            if (!want && world->locations[slot]) {
                delete world->locations[slot];
                world->locations[slot] = nullptr;
            }
        }
        for (int i = 0; i < c.creatures; i++)
            AddCreature("rabbit", 1 + i % 28, 1 + i / 28);
        world->stableRequest = 0;
        world->tickCount = 7200;
        Step();
        EXPECT_EQ(world->stableRequest, c.request) << c.creatures << " creatures, " << c.stables << " stables";
    }
}

TEST_F(EcoTest, TheTruckOutlivesADeadMarkAndTheCalendarStaysInBounds)
{
    Truck* truck = new Truck();
    truck->PlaceOnCell(5, 5);
    world->items.push_back(truck);
    world->truck = truck;
    truck->dead = true;
    Step();
    ASSERT_EQ(world->items.size(), 1u);
    EXPECT_EQ(world->items[0], truck);
    EXPECT_EQ(world->truck, truck);
    EXPECT_FALSE(truck->dead);

    // Past its bound the tick count goes back by whole years: the yearly step still
    // comes on time and the count never reaches 0 (a game that has begun).
    world->tickCount = kMaxTickCount;
    world->year = 9;
    Step();
    EXPECT_EQ(world->tickCount, kStepsPerYear + 1);
    EXPECT_EQ(world->year, 10);
    Step(kStepsPerYear - 1);
    EXPECT_EQ(world->year, 10);
    Step();
    EXPECT_EQ(world->year, 11);

    world->year = kMaxYear;
    world->tickCount = kStepsPerYear;
    Step();
    EXPECT_EQ(world->year, kMaxYear);
}
