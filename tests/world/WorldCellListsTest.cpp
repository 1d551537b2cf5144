// The cell lists kept up to date step by step against the lists rebuilt every
// step: the game's island run both ways gives the same creatures in the same
// places and the same census, and after disturbances from outside the step
// (objects moved, added, reordered, picked up, placed) the kept lists still hold
// exactly what the object list says, in its reverse order.
#include "engine/Random.h"
#include "scenes/ItemKind.h"
#include "EcosystemFixture.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
// Every object's place at the end of each year, and the census.
struct IslandTrace {
    // One inner vector a year, flat triples of kind, x and y in object-list order. Comparing two
    // of them therefore catches a changed order or a missing object as well as a changed position.
    std::vector<std::vector<float>> places;
    std::vector<EcoRecord> census;
};

class KeptCellLists : public WorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base SetUp chooses the small test map, so it must run before UseGameIsland; the
        // other way round its settings would replace the island's.
        WorldTest::SetUp();
        UseGameIsland();
    }

    IslandTrace Run(bool rebuild, int years)
    {
        // Seeding comes before Build, so both runs begin with the same random sequence and
        // rebuildCellLists is the one setting that differs between them.
        SetRandomSeed(uint32_t(GetParam()));
        Build();
        world->rebuildCellLists = rebuild;
        IslandTrace trace;
        for (int year = 1; year <= years; year++) {
            // A year is taken as 7200 steps, so a ten-year run makes 72,000.
            for (int i = 0; i < 7200; i++)
                world->Tick(false);
            std::vector<float> places;
            for (const MapActor* object : world->items) {
                places.push_back(float(object->kind));
                places.push_back(object->centre.x);
                places.push_back(object->centre.y);
            }
            trace.places.push_back(places);
        }
        trace.census = world->ecoHistory;
        return trace;
    }
};

// What the lists must hold, worked out from the object list alone.
struct ExpectedCell {
    std::vector<const MapActor*> objects;
    int grazing = 0, heading = 0, plant = 0, meat = 0;
};

// Dead objects are not filtered out: while one is still in world.items, its cell is expected to
// list it.
std::vector<ExpectedCell> ExpectedLists(World& world)
{
    std::vector<ExpectedCell> cells(size_t(world.width * world.height));
    auto cellOf = [&](b2Vec2 p) {
        // Written as a negated test so that NaN also gives -1. It must come before the division
        // and cast, because int(-0.5) is 0 and would put a point just off the map into the first
        // column.
        if (!(p.x >= 0 && p.y >= 0))
            return -1;
        int x = int(p.x / kCellSize), y = int(p.y / kCellSize);
        return world.InMap(x, y) ? x + y * world.width : -1;
    };
    for (auto it = world.items.rbegin(); it != world.items.rend(); ++it) {
        const MapActor* object = *it;
        int at = cellOf(object->centre);
        // An object off the map is skipped altogether, so a creature out there adds nothing to the
        // heading count of its target cell either.
        if (at < 0)
            continue;
        ExpectedCell& cell = cells[size_t(at)];
        cell.objects.push_back(object);
        if (object->kind == kEntityCreature) {
            cell.grazing += static_cast<const WildAI*>(object)->IsSettled() ? 1 : 0;
            // A walking creature is listed in the cell it stands in but counted as heading in the
            // cell of walkTarget, often another one. With no steps left, or a target off the map,
            // it counts nowhere.
            int target = object->stepsLeft > 0 ? cellOf(object->walkTarget) : -1;
            if (target >= 0)
                cells[size_t(target)].heading += 1;
        } else if (object->kind == kEntityItem) {
            // Food kinds 1 and 3 go into the plant sum and 2 into the meat sum; other kinds add
            // nothing. The sums add up amounts, so one item with amount 40 adds 40, not 1.
            int food = ItemKindFoodKind(object->subKind);
            if (food == 1 || food == 3)
                cell.plant += object->amount;
            else if (food == 2)
                cell.meat += object->amount;
        }
    }
    return cells;
}

void ExpectListsMatchObjects(World& world, const std::string& when)
{
    std::vector<ExpectedCell> expected = ExpectedLists(world);
    int wrong = 0;
    // Stops after five differing cells, so one broken list does not print a message for the whole
    // map.
    for (int i = 0; i < world.width * world.height && wrong < 5; i++) {
        const Cell& cell = world.cells[i];
        std::vector<const MapActor*> listed;
        // The limit of 10000 ends the walk if the nextInCell links ever form a loop; the cut-off
        // list then fails the comparison instead of hanging the test.
        for (const MapActor* object = cell.firstEntity; object && listed.size() < 10000; object = object->nextInCell)
            listed.push_back(object);
        const ExpectedCell& want = expected[size_t(i)];
        bool same = listed == want.objects && cell.creaturesGrazing == want.grazing &&
                    cell.creaturesHeading == want.heading && cell.plantFood == want.plant &&
                    cell.meatFood == want.meat;
        EXPECT_TRUE(same) << when << ": cell " << i << " lists " << listed.size() << " of " << want.objects.size()
                          << ", grazing " << cell.creaturesGrazing << "/" << want.grazing << ", heading "
                          << cell.creaturesHeading << "/" << want.heading << ", plant " << cell.plantFood << "/"
                          << want.plant << ", meat " << cell.meatFood << "/" << want.meat;
        wrong += same ? 0 : 1;
    }
}
} // namespace

TEST_P(KeptCellLists, TenIslandYearsMatchTheRebuiltLists)
{
    // The order of the runs matters: Run deletes the previous world through Build, so the list
    // check below sees the kept lists because that run comes last.
    IslandTrace rebuilt = Run(true, 10);
    IslandTrace kept = Run(false, 10);
    ExpectListsMatchObjects(*world, "after ten years");
    // Sizes are asserted first, since the loop indexes both traces by the same year.
    ASSERT_EQ(kept.places.size(), rebuilt.places.size());
    for (size_t year = 0; year < kept.places.size(); year++)
        ASSERT_EQ(kept.places[year], rebuilt.places[year]) << "year " << year + 1;
    ASSERT_EQ(kept.census.size(), rebuilt.census.size());
    for (size_t i = 0; i < kept.census.size(); i++) {
        EXPECT_EQ(kept.census[i].herbivores, rebuilt.census[i].herbivores) << "census " << i;
        EXPECT_EQ(kept.census[i].carnivores, rebuilt.census[i].carnivores) << "census " << i;
        EXPECT_EQ(kept.census[i].totalFood, rebuilt.census[i].totalFood) << "census " << i;
        EXPECT_EQ(kept.census[i].geneDiversity, rebuilt.census[i].geneDiversity) << "census " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeptCellLists, ::testing::Values(1, 2, 3));

// Between steps the player's tools and the truck change the object list; the
// next step's lists still follow it.
TEST_F(EcoTest, KeptListsFollowChangesBetweenSteps)
{
    struct Case {
        const char* name;
        std::function<void(World&, std::vector<MapActor*>&)> change;
    };
    // The index into o follows the order in which objects is filled below: 0, 2 and 4 are horses,
    // 1 is hay and 3 a carcass.
    const Case cases[] = {
        {"moved across cells", [](World&, std::vector<MapActor*>& o) { o[1]->centre = CellCentre(5, 5); }},
        {"moved off the map", [](World&, std::vector<MapActor*>& o) { o[2]->centre = b2Vec2(-50, 40); }},
        {"added at the end",
         [](World& w, std::vector<MapActor*>&) {
             b2Vec2 c = CellCentre(5, 5);
             w.SpawnMapItem(kItemHay, c.x, c.y);
         }},
        {"placed on a cell",
         [](World& w, std::vector<MapActor*>&) { w.PlaceEntity(new MapActor(kEntityHole), 5, 5); }},
        {"moved to the end of the list",
         [](World& w, std::vector<MapActor*>& o) {
             // The same object leaves and rejoins the object list without moving. As cell lists
             // run in reverse order, it must now come before the others in its cell.
             w.items.erase(std::find(w.items.begin(), w.items.end(), o[0]));
             w.items.push_back(o[0]);
         }},
        {"picked up",
         [](World& w, std::vector<MapActor*>& o) {
             // Unlisting has to come before the delete, or the cell's chain would still lead to
             // freed memory.
             w.UnlistFromCell(o[3]);
             w.items.erase(std::find(w.items.begin(), w.items.end(), o[3]));
             delete o[3];
         }},
        {"died", [](World&, std::vector<MapActor*>& o) { o[4]->dead = true; }},
    };
    for (const Case& c : cases) {
        for (MapActor* object : world->items)
            delete object;
        world->items.clear();
        // The cells still point at the objects just deleted, so they are reset before the next
        // Tick can follow those links.
        for (int i = 0; i < world->width * world->height; i++)
            world->cells[i] = Cell();
        world->Tick(false); // lists of the empty island
        std::vector<MapActor*> objects = {AddCreature("horse", 5, 5), AddItem(kItemHay, 5, 5),
                                          AddCreature("horse", 6, 5), AddItem(kItemCarcass, 5, 5),
                                          AddCreature("horse", 5, 5)};
        objects[3]->amount = 40;
        Step(2);
        // Checked before the change too, so a mismatch after it can be put down to the change and
        // not to the setup.
        ExpectListsMatchObjects(*world, std::string(c.name) + ", before");
        c.change(*world, objects);
        Step();
        ExpectListsMatchObjects(*world, c.name);
        Step(50);
        ExpectListsMatchObjects(*world, std::string(c.name) + ", 50 steps on");
    }
}
