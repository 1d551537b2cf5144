/*
 * Checks the world's grid rules on a bare map: the near-to-far spiral search, what blocks a move,
 * how objects are put on the map, and items buried in cells. The grid tests start from a newly
 * built world whose cells are replaced by 30 x 30 of open ground, so a cell's index is x + y * 30
 * and its side is 32 units. Within a test the checks share that world, so terrain or fences set
 * for one check are put back where they would disturb the next. The spiral table's own test needs
 * no world and builds the table itself.
 */
#include "world/World.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "world/MapActor.h"
#include "world/SpiralTable.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class GridTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Build must come first: OpenGrid frees and replaces the cells of a world that already
        // exists.
        Build();
        OpenGrid(30, 30);
    }
    // Entries SpiralNext returns after the centre, as (dx, dy).
    std::vector<std::pair<int, int>> Walk(int x, int y, int radius, int mask)
    {
        std::vector<std::pair<int, int>> found;
        // The entry returned is handed back in to get the next one, until -1 ends the walk.
        // Starting from entry 0, the centre, gives the neighbours in table order.
        for (int e = world->SpiralNext(0, x, y, radius, mask); e != -1; e = world->SpiralNext(e, x, y, radius, mask))
            found.emplace_back(SpiralTable[e].dx, SpiralTable[e].dy);
        return found;
    }
    static bool Has(const std::vector<std::pair<int, int>>& cells, int dx, int dy)
    {
        for (auto c : cells)
            if (c.first == dx && c.second == dy)
                return true;
        return false;
    }
};
} // namespace

TEST(SpiralTable, OrdersCellsNearToFarWithTheirInnerNeighbours)
{
    BuildSpiralTable();
    EXPECT_EQ(SpiralTable[0].dx, 0);
    EXPECT_EQ(SpiralTable[0].dy, 0);
    EXPECT_EQ(SpiralTable[0].position, kSpiralCentre);
    EXPECT_EQ(SpiralTable[0].innerA, 311);
    // Within a ring the straight neighbours come before the diagonals, and the vertical ones
    // before the horizontal.
    const int ring1[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(SpiralTable[i + 1].dx, ring1[i][0]) << i;
        EXPECT_EQ(SpiralTable[i + 1].dy, ring1[i][1]) << i;
        EXPECT_EQ(SpiralTable[i + 1].ring, 1);
    }
    // Entry 0 is the centre and 1 to 8 are ring 1, so ring 2 starts at 9.
    EXPECT_EQ(SpiralTable[9].ring, 2);
    EXPECT_EQ(SpiralTable[9].dx, 0);  // each ring starts nearest the vertical axis
    EXPECT_EQ(SpiralTable[kSpiralEntries - 1].ring, 12);
    for (const SpiralEntry& e : SpiralTable) {
        // Positions number a 25 x 25 square row by row, with offsets from -12 to 12: the centre is
        // 12 * 25 + 12 = 312, and (2, 1) is 13 * 25 + 14 = 339.
        EXPECT_EQ(e.position, (e.dy + 12) * 25 + e.dx + 12);
        if (e.ring == 0)
            continue;
        // (2, 1): along x toward the centre (1, 1), diagonal (1, 0).
        if (e.dx == 2 && e.dy == 1) {
            EXPECT_EQ(e.innerADx, 1);
            EXPECT_EQ(e.innerADy, 1);
            EXPECT_EQ(e.innerBDx, 1);
            EXPECT_EQ(e.innerBDy, 0);
        }
        // Straight above the centre there is a single inner neighbour, here (0, -2), so the second
        // one is 0.
        if (e.dx == 0 && e.dy == -3) {
            EXPECT_EQ(e.innerADy, -2);
            EXPECT_EQ(e.innerB, 0);
        }
    }
}

TEST_F(GridTest, SpiralNextSkipsBlockedCellsAndWhatLiesBehindThem)
{
    auto open = Walk(10, 10, 1, 0);
    ASSERT_EQ(open.size(), 8u);  // ring 1 then the end: ring 2 is beyond the radius

    // This is offset (1, 0) from the start. It hides (2, 0) and also (2, 1), whose inner
    // neighbours are (1, 1) and (1, 0): one blocked neighbour is enough. (2, 2) is still reached,
    // past the open diagonal (1, 1).
    world->CellAt(11, 10)->kind = kTerrainWater;
    auto wet = Walk(10, 10, 2, kMoveWater);
    EXPECT_FALSE(Has(wet, 1, 0));
    EXPECT_FALSE(Has(wet, 2, 0));
    EXPECT_FALSE(Has(wet, 2, -1));
    EXPECT_FALSE(Has(wet, 2, 1));
    EXPECT_TRUE(Has(wet, 2, 2));
    EXPECT_TRUE(Has(Walk(10, 10, 2, 0), 2, 0));  // a mask without water bits ignores it
    world->CellAt(11, 10)->kind = kTerrainPlain;

    // A left fence stands on the edge shared with the cell at x - 1, here between the centre and
    // its right-hand neighbour.
    world->CellAt(11, 10)->fenceLeft = true;
    EXPECT_FALSE(Has(Walk(10, 10, 1, kMoveFences), 1, 0));
    EXPECT_TRUE(Has(Walk(10, 10, 1, 0), 1, 0));
    world->CellAt(11, 10)->fenceLeft = false;
    world->CellAt(10, 10)->fenceTop = true;  // between the centre and the cell above
    EXPECT_FALSE(Has(Walk(10, 10, 1, kMoveFences), 0, -1));
    EXPECT_TRUE(Has(Walk(10, 10, 1, kMoveFences), 0, 1));

    // Cells outside the map are never found.
    auto corner = Walk(0, 0, 1, 0);
    // From the corner, three of the eight neighbours are on the map: (1, 0), (0, 1) and (1, 1).
    EXPECT_EQ(corner.size(), 3u);
    // The table ends at ring 12, so radius 13 ends the program with code 1. EXPECT_EXIT runs the
    // call in a child process, and the test itself goes on.
    EXPECT_EXIT(world->SpiralNext(0, 5, 5, 13, 0), ::testing::ExitedWithCode(1), "radius bigger than spiral!");
}

TEST_F(GridTest, IsBlockedByTerrainAndFencesWhichBreakersMaySmash)
{
    world->CellAt(6, 5)->kind = 16;  // rock
    EXPECT_TRUE(world->IsBlocked(5, 5, 6, 5, kMoveRock));
    EXPECT_FALSE(world->IsBlocked(5, 5, 6, 5, kMoveWater));
    EXPECT_FALSE(world->IsBlocked(6, 5, 6, 5, 31));  // staying put on rock
    // The edge of the map blocks even with an empty mask.
    EXPECT_TRUE(world->IsBlocked(5, 5, 5, -1, 0));  // off the map

    Cell* c = world->CellAt(11, 10);
    c->fenceLeft = true;
    EXPECT_TRUE(world->IsBlocked(10, 10, 11, 10, kMoveFences));
    EXPECT_TRUE(world->IsBlocked(11, 10, 10, 10, kMoveFences));  // from either side
    EXPECT_FALSE(world->IsBlocked(10, 10, 11, 10, 0));
    EXPECT_TRUE(c->fenceLeft);

    // A breaker is stopped 3 times in 4 and breaks it the fourth; then it is gone.
    SetRandomSeed(99);
    int stopped = 0, tries = 0;
    // With kMoveBreaksFences, IsBlocked is not a plain query: a call may remove the fence. The
    // limit of 200 tries keeps the loop finite if it never breaks.
    while (c->fenceLeft && tries < 200) {
        stopped += world->IsBlocked(10, 10, 11, 10, kMoveBreaksFences) ? 1 : 0;
        tries++;
    }
    EXPECT_FALSE(c->fenceLeft);
    // The try that breaks the fence also lets the mover through, so a fence broken on the fifth
    // try has stopped it four times.
    EXPECT_EQ(stopped, tries - 1);
    for (int i = 0; i < 20; i++)
        EXPECT_FALSE(world->IsBlocked(10, 10, 11, 10, kMoveBreaksFences));

    // Rows: moving down meets the target's top fence.
    world->CellAt(3, 4)->fenceTop = true;
    EXPECT_TRUE(world->IsBlocked(3, 3, 3, 4, kMoveFences));
    EXPECT_TRUE(world->IsBlocked(3, 4, 3, 3, kMoveFences));
    EXPECT_TRUE(world->IsBlocked(2, 3, 3, 4, kMoveFences));  // diagonal meets it too
}

TEST_F(GridTest, PlaceEntityClampsInsideTheBorder)
{
    struct Case { int x, y, cx, cy; };
    // On a 30-wide grid the outermost cells are kept free, so both coordinates are held to 1..28:
    // (-5, 40) becomes (1, 28).
    const Case cases[] = {{0, 0, 1, 1}, {29, 29, 28, 28}, {-5, 40, 1, 28}, {7, 8, 7, 8}};
    for (const Case& c : cases) {
        MapActor* object = new MapActor(kEntityHole);
        size_t before = world->items.size();
        world->PlaceEntity(object, c.x, c.y);
        EXPECT_EQ(object->centre, CellCentre(c.cx, c.cy));
        EXPECT_EQ(object->cell, c.cx + c.cy * 30);
        EXPECT_EQ(world->CellAt(c.cx, c.cy)->firstEntity, object);
        EXPECT_EQ(world->items.size(), before + 1);
    }
    EXPECT_EQ(world->CellAt(-1, 3)->kind, 0);
    EXPECT_EQ(world->CellAt(-1, 3), world->CellAt(30, 0));  // one shared outside cell
    // 63.9 / 32 is just under 2 and 32 / 32 is exactly 1, so the point lies in cell (1, 1): a cell
    // owns its left and top edges.
    EXPECT_EQ(world->CellAtPoint(b2Vec2(63.9f, 32)), world->CellAt(1, 1));
}

TEST_F(GridTest, BuriedItemsOnePerCellFirstEntryDecides)
{
    world->buriedItems.clear();
    world->AddBuriedItem(3, 4, 12);
    world->AddBuriedItem(3, 4, 14);  // the cell already hides something
    world->AddBuriedItem(-1, 4, 14);  // outside the map
    ASSERT_EQ(world->buriedItems.size(), 1u);
    EXPECT_EQ(world->TakeBuriedItem(3, 4, false), 12);
    EXPECT_EQ(world->TakeBuriedItem(5, 5, false), -1);

    // Entries pair a cell index with an item, here 3 + 4 * 30 = 123 twice. Two for one cell can't
    // come from AddBuriedItem, so the list is written directly.
    world->buriedItems = {{3 + 4 * 30, 6}, {3 + 4 * 30, 9}};
    EXPECT_EQ(world->TakeBuriedItem(3, 4, true), 6);
    EXPECT_EQ(world->TakeBuriedItem(3, 4, false), 9);  // the second became the first
    world->buriedItems = {{3 + 4 * 30, -1}};
    world->AddBuriedItem(3, 4, 15);  // an emptied entry lets a new one in
    EXPECT_EQ(world->buriedItems.size(), 2u);
}

TEST_F(GridTest, ReleasedCreaturesAndDroppedItemsStayOnTheMap)
{
    // A fixed truck position, since the expected places near the truck below are worked out from
    // (400, 400).
    world->truck->centre = b2Vec2(400, 400);
    auto release = [&](b2Vec2 at, bool nearTruck) {
        Horse* h = new Horse();
        h->InitFromPopulation("horse", 3, -1);
        h->playerOwned = true;
        size_t before = world->items.size();
        if (nearTruck)
            world->DropHorseNearTruck(h, at);
        else
            world->ReleaseHorse(h, at);
        EXPECT_EQ(world->items.size(), before + 1);
        WildAI* wild = static_cast<WildAI*>(world->items.back());
        EXPECT_EQ(wild->creature, h);
        EXPECT_FALSE(h->playerOwned);
        return wild->centre;
    };
    EXPECT_EQ(release(b2Vec2(0, 0), false), b2Vec2(32, 32));
    // Released directly, a creature is held between 32 and 32 * 28 = 896: x is cut back, while y =
    // 90 already fits.
    EXPECT_EQ(release(b2Vec2(5000, 90), false), b2Vec2(32 * 28, 90));
    EXPECT_EQ(release(b2Vec2(100, 100), true), b2Vec2(480, 464));
    // The offset from the truck is tripled, (-5, 2) giving (-15, 6), and limited to 80 across and
    // 64 down, which is why (100, 100) above ends at (480, 464). A NaN offset leaves the creature
    // at the truck itself.
    EXPECT_EQ(release(b2Vec2(-5, 2), true), b2Vec2(385, 406));
    EXPECT_EQ(release(b2Vec2(NAN, 2), true), b2Vec2(400, 400));

    // A tired creature owes the year it slept; its record becomes named.
    Horse* tired = new Horse();
    tired->InitFromPopulation("horse", 3, -1);
    tired->tired = true;
    tired->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
    RecordBook::Get(tired->recordIndex)->name = "Horse";
    world->ReleaseHorse(tired, b2Vec2(100, 100));
    EXPECT_EQ(tired->age, 4);
    EXPECT_FALSE(RecordBook::Get(tired->recordIndex)->unnamed);
    EXPECT_EQ(RecordBook::Get(tired->recordIndex)->name, "");

    Item* item = new Item(2, 0, 0);
    item->ageTimer = 50;
    world->DropItemNearTruck(item, 200, -200);
    // The item ends in the centre of the last inner column and the first inner row: 28.5 * 32 =
    // 912 and 1.5 * 32 = 48.
    EXPECT_EQ(item->centre, b2Vec2(32 * 28.5f, 48));
    EXPECT_EQ(item->ageTimer, 0);
    EXPECT_EQ(world->items.back(), item);
}
