// The game's own island map loaded headless into a new game: every place, the
// truck, the vial site, herds and items, and the layout rules the places and
// the ecosystem rely on, checked on the loaded World itself.
#include "world/World.h"

#include "creatures/Horse.h"
#include "engine/Random.h"
#include "world/MapActor.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {
class IslandNewGame : public WorldTest {
protected:
    static void SetUpTestSuite() {}
    void SetUp() override
    {
        WorldTest::SetUp();
        UseGameIsland();
        SetRandomSeed(2024);
        Build();
    }
    bool Near(int cx, int cy, int reach, const std::function<bool(int, int)>& test)
    {
        for (int y = cy - reach; y <= cy + reach; y++)
            for (int x = cx - reach; x <= cx + reach; x++)
                if (world->InMap(x, y) && test(x, y))
                    return true;
        return false;
    }
    static int CellX(const MapActor* o) { return int(o->centre.x) / kCellSize; }
    static int CellY(const MapActor* o) { return int(o->centre.y) / kCellSize; }
    b2Vec2 PlaceAt(int kind) { return world->locations[kind]->mapPosition; }
};
} // namespace

TEST_F(IslandNewGame, LoadsEveryPlaceTheTruckTheVialSiteHerdsAndItems)
{
    World& w = *world;
    EXPECT_GE(w.width, 369);
    EXPECT_GE(w.height, 211);
    const int onMap[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 25, 26, 27, 28, 29, 31, 36, 37};
    for (int kind : onMap) {
        ASSERT_NE(w.locations[kind], nullptr) << "place " << kind;
        EXPECT_NE(w.locations[kind]->mapPosition, b2Vec2(0, 0)) << "place " << kind;
    }
    for (int kind : {8, 9, 10, 11, 12, 19, 24, 30})
        EXPECT_EQ(w.locations[kind], nullptr) << "place " << kind;
    ASSERT_NE(w.truck, nullptr);
    EXPECT_GT(w.truck->centre.x, 32);
    EXPECT_GT(w.truck->centre.y, 32);
    EXPECT_NE(w.vialSite, b2Vec2(0, 0));

    int creatures = 0, items = 0;
    for (const MapActor* o : w.items) {
        creatures += o->kind == kEntityCreature ? 1 : 0;
        items += o->kind == kEntityItem ? 1 : 0;
    }
    EXPECT_GE(creatures, 300);
    EXPECT_GE(items, 1);
    EXPECT_GE(w.buriedItems.size(), 1u);
    for (const BuriedItem& b : w.buriedItems) {
        EXPECT_GE(b.cell, 0);
        EXPECT_LT(b.cell, w.width * w.height);
    }
}

TEST_F(IslandNewGame, LayoutRulesHoldOnTheLoadedIsland)
{
    World& w = *world;
    // The gene lab and the power plant share a row, the lab on the left (cables).
    b2Vec2 lab = PlaceAt(kPlaceGeneLab), plant = PlaceAt(kPlacePowerPlant);
    EXPECT_EQ(lab.y, plant.y);
    EXPECT_LT(lab.x, plant.x);

    // Diggable land just north of the neighbour's garage and Sweetie's house.
    auto diggable = [&](int x, int y) {
        int kind = w.CellAt(x, y)->kind;
        return TerrainBlockFlags(kind) == 0 && kind != kTerrainPond && kind != kTerrainVialGround;
    };
    for (int kind : {kPlaceBiohacker, kPlaceSweetie}) {
        b2Vec2 at = PlaceAt(kind);
        EXPECT_TRUE(diggable(int(at.x) / kCellSize, int(at.y) / kCellSize - 1)) << "place " << kind;
    }

    // Bob's apple tree near his farm, the boots buried just south of it.
    b2Vec2 bob = PlaceAt(3);
    int bx = int(bob.x) / kCellSize, by = int(bob.y) / kCellSize;
    bool boots = false;
    for (const BuriedItem& b : w.buriedItems) {
        int x = b.cell % w.width, y = b.cell / w.width;
        if (b.itemKind >= 39 && b.itemKind <= 42 && w.CellAt(x, y - 1)->kind == kTerrainAppleTree &&
            std::abs(x - bx) <= 10 && std::abs(y - 1 - by) <= 10 && diggable(x, y))
            boots = true;
    }
    EXPECT_TRUE(boots);

    // Wild horses graze within 24 cells of every breeder and of the race track.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, int(kPlaceRaceTrack)}) {
        b2Vec2 at = PlaceAt(kind);
        bool horses = false;
        for (const MapActor* o : w.items) {
            if (o->kind != kEntityCreature)
                continue;
            const Horse* h = static_cast<const WildAI*>(o)->creature;
            if (h && h->likeness.find("Horse") != std::string::npos &&
                std::abs(CellX(o) - int(at.x) / kCellSize) <= 24 && std::abs(CellY(o) - int(at.y) / kCellSize) <= 24)
                horses = true;
        }
        EXPECT_TRUE(horses) << "no horses near place " << kind;
    }

    // Hunters have a den near, swimmers water near.
    for (const MapActor* o : w.items) {
        if (o->kind != kEntityCreature)
            continue;
        const Horse* h = static_cast<const WildAI*>(o)->creature;
        if (h->crossesWater) {
            EXPECT_TRUE(Near(CellX(o), CellY(o), 16, [&](int x, int y) {
                return w.CellAt(x, y)->kind == kTerrainWater || w.CellAt(x, y)->kind == kTerrainPond;
            })) << h->likeness << " at " << CellX(o) << "," << CellY(o);
        } else if (h->diet == 2) {
            EXPECT_TRUE(Near(CellX(o), CellY(o), 16, [&](int x, int y) {
                int k = w.CellAt(x, y)->kind;
                return k == kTerrainDen || k == kTerrainCave;
            })) << h->likeness << " at " << CellX(o) << "," << CellY(o);
        }
    }

    // The vial pocket: ringed with rock, no other object within 14 cells.
    int vx = int(w.vialSite.x) / kCellSize, vy = int(w.vialSite.y) / kCellSize;
    for (const MapActor* o : w.items)
        EXPECT_TRUE(std::abs(CellX(o) - vx) > 14 || std::abs(CellY(o) - vy) > 14)
            << "object kind " << o->kind << " at " << CellX(o) << "," << CellY(o);
    // Whatever lies around the site, a land mover cannot walk out of the pocket.
    int reachable = 0;
    for (int e = w.SpiralNext(0, vx, vy, 12, kMoveWater | kMoveRock | kMoveCave); e != -1;
         e = w.SpiralNext(e, vx, vy, 12, kMoveWater | kMoveRock | kMoveCave))
        reachable++;
    EXPECT_LT(reachable, 624);
}
