// The island generator's layout rules: the built island keeps them all, and each
// rule speaks up when the island is changed to break it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tools/map/IslandMap.h"

namespace {
// The names CheckIsland is given as known populations. The unknown population case relies on
// "unicorn" not being among them.
const std::set<std::string> kPopulations = {"horse", "wild horse", "pony", "crazy horse", "fest horse", "impala",
                                            "cow", "rabbit", "giraffe", "moose", "duck", "tiger", "bear",
                                            "alligator", "human"};

// The island is built once and shared by the tests of the suite, so a test that changes it has to
// work on its own copy.
class IslandLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { island = new IslandMap(BuildIsland()); }
    static void TearDownTestSuite()
    {
        delete island;
        island = nullptr;
    }
    static IslandMap* island;
};
IslandMap* IslandLayout::island = nullptr;

// Gives the first match in object order, or nullptr. The pointer goes into map.objects, so adding
// an object may invalidate it. The cases below use the result unchecked and so count on the built
// island having what they look for.
MapObject* Find(IslandMap& map, const std::function<bool(const MapObject&)>& test)
{
    for (MapObject& o : map.objects)
        if (test(o))
            return &o;
    return nullptr;
}

// A place's gid is kFirstPlace plus its kind, so the numbers passed in the cases are place kinds.
MapObject* Place(IslandMap& map, int kind)
{
    return Find(map, [&](const MapObject& o) { return o.gid == gid::kFirstPlace + kind; });
}

// Covers a square of 2 * half + 1 cells a side centred on (x, y): half 2 gives 5 x 5.
void Fill(IslandMap& map, int x, int y, int half, int tileNumber)
{
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            map.Set(x + dx, y + dy, tileNumber);
}

// Matches by kind, not by tile number, so differing tiles of one kind all go at once.
void ReplaceKinds(IslandMap& map, const std::set<int>& kinds, int tileNumber)
{
    for (int& t : map.tiles)
        if (kinds.count(TileKind(t)))
            t = tileNumber;
}

TEST_F(IslandLayout, TheBuiltIslandKeepsEveryRuleAndIsAlwaysTheSame)
{
    std::vector<std::string> problems = CheckIsland(*island, kPopulations);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
    // A second build has to give the same tiles cell for cell.
    EXPECT_EQ(BuildIsland().tiles, island->tiles);
}

// One deliberate fault: apply changes a copy of the good island, and what names the case when it
// fails.
struct Breakage
{
    const char* what;
    std::function<void(IslandMap&)> apply;
    const char* message;  // part of the line the check must give
};

TEST_F(IslandLayout, EachBrokenRuleIsNamed)
{
    const Breakage cases[] = {
        {"power plant a row lower", [](IslandMap& m) { Place(m, 27)->cellY += 1; }, "power plant's row"},
        {"gene lab right of the plant",
         [](IslandMap& m) { Place(m, 16)->cellX = Place(m, 27)->cellX + 8; }, "power plant's row"},
        {"pond north of the garage",
         [](IslandMap& m) { m.Set(Place(m, 31)->cellX, Place(m, 31)->cellY - 1, tile::kPond); }, "cannot be dug"},
        {"rock north of the sweetheart's house",
         [](IslandMap& m) { m.Set(Place(m, 28)->cellX, Place(m, 28)->cellY - 1, tile::kBlueRock); }, "cannot be dug"},
        {"boots lost",
         [](IslandMap& m) { Find(m, [](const MapObject& o) { return o.buried == 39; })->buried = -1; },
         "Bob's boots"},
        {"a second apple tree at the farm",
         [](IslandMap& m) { m.Set(Place(m, 3)->cellX - 3, Place(m, 3)->cellY + 3, tile::kApple); }, "apple tree"},
        {"herd grazing by the vial world",
         [](IslandMap& m) {
             MapObject* h = Find(m, [](const MapObject& o) { return o.type == "cow"; });
             // Fixed cells, not worked out from the vial site: if the vial world moves in the
             // layout, these have to move too.
             h->cellX = 192;
             h->cellY = 34;
         },
         "of the vial world"},
        {"a gap in the vial world's rock",
         [](IslandMap& m) {
             const MapObject* v = Find(m, [](const MapObject& o) { return o.gid == gid::kVialSite; });
             // Walks right along the site's row up to the first tile of kind 6 or the map's edge,
             // turning to sand whatever is not of kind 4 on the way.
             for (int x = v->cellX; x < m.width && TileKind(m.Tile(x, v->cellY)) != 6; ++x)
                 if (TileKind(m.Tile(x, v->cellY)) != 4)
                     m.Set(x, v->cellY, tile::kSand);
         },
         "not sealed"},
        {"unknown population",
         [](IslandMap& m) { Find(m, [](const MapObject& o) { return o.type == "impala"; })->type = "unicorn"; },
         "pop.xml lacks"},
        {"a lake under a herd of cows",
         [](IslandMap& m) {
             const MapObject* h = Find(m, [](const MapObject& o) { return o.type == "cow"; });
             // Water in the herd's own cell is enough; the ground around it stays as built.
             m.Set(h->cellX, h->cellY, tile::kWater);
         },
         "start in water or rock"},
        {"no horses by Willaby Ranch",
         [](IslandMap& m) {
             const MapObject* s = Place(m, 1);
             // The horses become cows instead of being removed. Cow is a known population, so the
             // change does not also bring up the unknown population complaint.
             for (MapObject& o : m.objects)
                 if ((o.type == "wild horse" || o.type == "horse" || o.type == "pony" || o.type == "crazy horse") &&
                     std::abs(o.cellX - s->cellX) < 30 && std::abs(o.cellY - s->cellY) < 30)
                     o.type = "cow";
         },
         "no herd of horses"},
        {"no dens anywhere", [](IslandMap& m) { ReplaceKinds(m, {13, 14}, tile::kPlain); }, "no den"},
        {"ducks without water",
         [](IslandMap& m) {
             const MapObject* h = Find(m, [](const MapObject& o) { return o.type == "duck"; });
             // The square reaches 4 cells past the herd's radius: a radius of 5 gives half 9, a
             // patch of 19 x 19 without water.
             Fill(m, h->cellX, h->cellY, h->radius + 4, tile::kGrass);
         },
         "no water near"},
        {"tile number 71", [](IslandMap& m) { m.Set(40, 100, 71); }, "outside 1..70"},
        {"grid too narrow for the poster",
         [](IslandMap& m) {
             m.width = 300;
             // Keeps the tile count equal to width times height. The rows are not re-cut: in a
             // grid 369 wide, the tile that began row 1 at index 369 now lies at column 69 of that
             // row.
             m.tiles.resize(size_t(300) * m.height);
         },
         "369 x 211"},
        {"a building in the sea", [](IslandMap& m) { Place(m, 37)->cellX = 3; }, "not on open ground"},
        {"the car lot walled in water",
         [](IslandMap& m) {
             const MapObject* p = Place(m, 18);
             // Draws the outline of a 7 x 7 square round the place; the 5 x 5 cells inside keep
             // their tiles.
             for (int d = -3; d <= 3; ++d) {
                 m.Set(p->cellX + d, p->cellY - 3, tile::kWater);
                 m.Set(p->cellX + d, p->cellY + 3, tile::kWater);
                 m.Set(p->cellX - 3, p->cellY + d, tile::kWater);
                 m.Set(p->cellX + 3, p->cellY + d, tile::kWater);
             }
         },
         "cannot drive to"},
        {"no plain ground left", [](IslandMap& m) { ReplaceKinds(m, {0}, tile::kGrass); }, "found stables"},
        {"a place kind twice",
         [](IslandMap& m) {
             // Copied by value first, because push_back may move the objects and leave a pointer
             // from Place dangling.
             MapObject copy = *Place(m, 22);
             copy.cellY += 20;
             m.objects.push_back(copy);
         },
         "not one"},
        {"the developer lab on the island",
         [](IslandMap& m) {
             // Place 22 only serves as a template: the original stays, and the copy gets the gid
             // of kind 19.
             MapObject lab = *Place(m, 22);
             lab.gid = gid::kFirstPlace + 19;
             m.objects.push_back(lab);
         },
         "does not belong"},
        {"people beside a building",
         [](IslandMap& m) {
             const MapObject* h = Find(m, [](const MapObject& o) { return o.type == "human"; });
             // Puts the place on the band's row, 10 cells beyond its radius: with radius 5 that is
             // 15 columns from the band's cell.
             Place(m, 15)->cellX = h->cellX + h->radius + 10;
             Place(m, 15)->cellY = h->cellY;
         },
         "live within 18 cells"},
        {"an orchard grown shut",
         [](IslandMap& m) {
             const MapObject* h = Find(m, [](const MapObject& o) { return o.type == "human"; });
             // One cell more than the radius on each side, so pines cover the whole of the band's
             // ground. Only tiles change, so h stays valid.
             Fill(m, h->cellX, h->cellY, h->radius + 1, tile::kPine);
         },
         "no plain 3 x 3 clearing"},
        {"no people",
         [](IslandMap& m) {
             for (MapObject& o : m.objects)
                 if (o.type == "human")
                     o.type = "cow";
         },
         "no band of people"},
        {"the race track out of sight of home", [](IslandMap& m) { Place(m, 13)->cellX += 30; },
         "new player's first road"},
        {"the paddock far down the coast", [](IslandMap& m) { Place(m, 14)->cellY += 20; },
         "new player's first road"},
        {"the shop a cell past the first screen",
         [](IslandMap& m) {
             const MapObject* truck = Find(m, [](const MapObject& o) { return o.gid == gid::kTruck; });
             Place(m, 20)->cellX = truck->cellX + 11;
             // Sharing the truck's row leaves the 11 columns between them as the whole distance.
             Place(m, 20)->cellY = truck->cellY;
         },
         "new player's first road"},
        {"a river between the truck's start and the shop",
         [](IslandMap& m) {
             const MapObject* truck = Find(m, [](const MapObject& o) { return o.gid == gid::kTruck; });
             const MapObject* shop = Place(m, 20);
             // The column halfway between the two, rounded down: 100 and 107 give 103. The water
             // runs 13 cells down it, 6 either side of the truck's row, to lie across the straight
             // line.
             int x = (truck->cellX + shop->cellX) / 2;
             for (int y = truck->cellY - 6; y <= truck->cellY + 6; ++y)
                 m.Set(x, y, tile::kWater);
         },
         "straight drive from the truck's start to Rudov-Oduv"},
        {"no roads", [](IslandMap& m) { m.road.assign(m.tiles.size(), 0); }, "no road joins the truck's start to"},
        {"water lapping at a road",
         [](IslandMap& m) {
             // the first road cell has no road above it
             size_t i = 0;
             // The scan has no end test, so it needs at least one road cell on the island.
             while (!m.road[i])
                 ++i;
             // Cells are stored row by row, so the remainder is the column and the quotient the
             // row. With a width of 369, index 1000 is column 262, row 2, and the water goes in
             // row 1.
             m.Set(int(i % m.width), int(i / m.width) - 1, tile::kWater);
         },
         "runs against water or rock"},
        {"a herd without a type",
         [](IslandMap& m) { Find(m, [](const MapObject& o) { return o.type == "rabbit"; })->type.clear(); },
         "has no type"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one breakage never carries over into the next.
        IslandMap broken = *island;
        c.apply(broken);
        std::vector<std::string> problems = CheckIsland(broken, kPopulations);
        bool named = false;
        // One matching line is enough. A single change may break several rules, and the other
        // complaints are ignored.
        for (const std::string& p : problems)
            named = named || p.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << "expected a line with \"" << c.message << "\"";
    }
}
}
