/*
 * Builds small game worlds through the fixture's Build and checks what the map data, the settings
 * and the place factory put into them. Cells, places, map objects, tools and the current scene are
 * read back straight from the world's fields. Settings are static and have to be set before Build,
 * because building is what applies them. The tests also pin ownership: a world frees its objects
 * and places, while CreateLocation hands its result to the caller.
 */
#include "world/World.h"

#include "creatures/Horse.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Textures.h"
#include "places/GifLand.h"
#include "scenes/Item.h"
#include "world/MapActor.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {
int CountKind(const World& world, int kind)
{
    int n = 0;
    for (const MapActor* object : world.items)
        n += object->kind == kind ? 1 : 0;
    return n;
}
} // namespace

TEST_F(WorldTest, NewGameReadsTheMapAndRunsTheSetUpPasses)
{
    // A fixed seed makes the random parts of the set-up repeat from run to run. The checks below
    // still give ranges for them, such as food from 0 to 19, so they do not hang on one draw.
    SetRandomSeed(5);
    World& w = Build();
    ASSERT_EQ(w.width, 12);
    ASSERT_EQ(w.height, 8);
    EXPECT_EQ(World::instance, &w);
    EXPECT_EQ(game.current, &w);  // no start place: the game starts on the island
    EXPECT_EQ(w.currentLocation, -1);

    int terrain = TextureIndex("terrain");
    int grass = TextureIndex("Grass");
    // The border ring is rock without fences or food.
    for (int x = 0; x < w.width; x++)
        for (int y : {0, w.height - 1})
            EXPECT_EQ(w.CellAt(x, y)->kind, kTerrainBorderRock) << x << "," << y;
    // Water keeps its sprite; plain ground its tile; grass the "Grass" group.
    EXPECT_EQ(w.CellAt(7, 1)->kind, kTerrainWater);
    // Tile sprites start one past the index of "terrain": the water here lies 8 past that base,
    // the ground at (5, 1) on it and the post at (4, 2) 1 past it.
    EXPECT_EQ(w.CellAt(7, 1)->sprite, terrain + 1 + 8);
    EXPECT_EQ(w.CellAt(5, 1)->sprite, terrain + 1);
    EXPECT_EQ(w.CellAt(1, 1)->kind, kTerrainGrass);
    EXPECT_EQ(w.CellAt(1, 1)->sprite, grass);
    EXPECT_GE(w.CellAt(1, 1)->food, 0);
    EXPECT_LT(w.CellAt(1, 1)->food, 20);
    EXPECT_EQ(w.CellAt(10, 4)->kind, kTerrainPond);
    EXPECT_EQ(w.CellAt(9, 5)->kind, kTerrainCave);

    // Fence posts (2,2) (3,2) (4,2) in a row and (2,3) (2,4) below the first.
    struct Fence { int x, y; bool top, left; int kind; };
    // A post gets a top fence when another post stands to its right and a left fence when one
    // stands below it. (2, 2) has both neighbours and gets both; (4, 2) and (2, 4) end their runs
    // and get none.
    const Fence fences[] = {
        {2, 2, true, true, kTerrainGrass},   // copies (1, 1)
        {3, 2, true, false, kTerrainGrass},  // copies (3, 1)
        {4, 2, false, false, kTerrainPlain},
        {2, 3, false, true, kTerrainGrass},  // copies (1, 3)
        {2, 4, false, false, kTerrainPlain},
    };
    for (const Fence& f : fences) {
        const Cell* c = w.CellAt(f.x, f.y);
        EXPECT_EQ(c->fenceTop, f.top) << f.x << "," << f.y;
        EXPECT_EQ(c->fenceLeft, f.left) << f.x << "," << f.y;
        EXPECT_EQ(c->kind, f.kind) << f.x << "," << f.y;
    }
    EXPECT_EQ(w.CellAt(4, 2)->sprite, terrain + 2);

    // Places: home, one race track (the second is ignored), Sweetie, lab, plant;
    // kind 34 has no class and the secret zoo needs debug.
    int present = 0;
    for (int k = 0; k < kLocationSlots; k++)
        present += w.locations[k] ? 1 : 0;
    EXPECT_EQ(present, 5);
    ASSERT_NE(w.locations[kPlaceRaceTrack], nullptr);
    // The position is that of the first track on the map, so the second did not overwrite the
    // slot.
    EXPECT_EQ(w.locations[kPlaceRaceTrack]->mapPosition, CellCentre(9, 3));
    EXPECT_EQ(w.locations[kPlaceRaceTrack]->locationId, kPlaceRaceTrack);
    EXPECT_EQ(w.locations[24], nullptr);
    EXPECT_EQ(CountKind(w, kEntityBuilding), 5);
    for (const MapActor* object : w.items) {
        if (object->kind != kEntityBuilding)
            continue;
        // A building's subKind is its slot number, which picks its picture and leads back to its
        // place.
        EXPECT_EQ(object->sprite, TextureIndex("locs") + 1 + object->subKind);
        EXPECT_EQ(object->centre, w.locations[object->subKind]->mapPosition);
    }

    // Truck, vial site, herd of three on one cell, the buried boots and the apple.
    ASSERT_NE(w.truck, nullptr);
    EXPECT_EQ(w.truck->centre, CellCentre(6, 6));
    EXPECT_EQ(w.vialSite, b2Vec2(320, 32));
    EXPECT_EQ(CountKind(w, kEntityCreature), 3);
    for (const MapActor* object : w.items) {
        if (object->kind != kEntityCreature)
            continue;
        // The cast is unchecked and relies on the kind test just above.
        const WildAI* wild = static_cast<const WildAI*>(object);
        EXPECT_EQ(object->centre, CellCentre(4, 4));
        ASSERT_NE(wild->creature, nullptr);
        EXPECT_EQ(wild->creature->herd, "Meadow");
        EXPECT_EQ(wild->creature->populationName, "horse");
        EXPECT_EQ(wild->creature->recordIndex, -1);
        // The bound keeps newcomers off their last year: a lifespan of 10 allows ages below 9. For
        // lifespans of 1 or 2 it stays at 1, so that age 0 still passes.
        EXPECT_LT(wild->creature->age, std::max(wild->creature->lifespan - 1, 1));
    }
    ASSERT_EQ(w.buriedItems.size(), 1u);
    // Cells are numbered row by row, x + y * width, so (3, 4) on this map 12 wide is cell 51.
    EXPECT_EQ(w.buriedItems[0].cell, 3 + 4 * 12);
    EXPECT_EQ(w.buriedItems[0].itemKind, 39);
    ASSERT_EQ(CountKind(w, kEntityItem), 1);
    for (const MapActor* object : w.items) {
        if (object->kind == kEntityItem) {
            EXPECT_EQ(object->centre, CellCentre(7, 3));
        }
    }

    EXPECT_TRUE(w.tools[kToolHorn].shown);
    EXPECT_EQ(w.tools[kToolHorn].count, 1);
    EXPECT_FALSE(w.tools[kToolLasso].shown);
    EXPECT_EQ(w.money, 50);
    EXPECT_EQ(w.targetLocation, -1);
    EXPECT_NE(Trailer::instance, nullptr);
}

TEST_F(WorldTest, SettingsShapeTheNewGame)
{
    Settings::money = 0;
    Settings::inv = true;
    Settings::tut = true;
    Settings::debug = true;
    Settings::test = "Apoc";
    World& w = Build();
    EXPECT_EQ(w.money, 0);
    EXPECT_EQ(w.targetLocation, kPlaceRaceTrack);
    // Indexed by tool number, so the order must follow the tool constants.
    const int counts[kToolSlots] = {1, 6, 5, 5, 60, 1};
    for (int t = 0; t < kToolSlots; t++) {
        EXPECT_TRUE(w.tools[t].shown);
        EXPECT_EQ(w.tools[t].count, counts[t]);
    }
    EXPECT_EQ(w.truck->suspensionLift, 1);
    EXPECT_EQ(w.truck->racingStripes, 1);
    EXPECT_NE(w.locations[24], nullptr);  // the secret zoo with debug on
    EXPECT_EQ(CountKind(w, kEntityCreature), 0);  // no wild creatures in "Apoc"
    // "Apoc" leaves out the creatures only; the buried boots and the loose apple are still placed.
    EXPECT_EQ(w.buriedItems.size(), 1u);
    EXPECT_EQ(CountKind(w, kEntityItem), 1);

    Settings::test = "Silver";
    Settings::inv = false;
    World& silver = Build();
    // The loop needs the tool numbers from the lasso to the fence to be consecutive. These tools
    // get a count of 1 besides being infinite.
    for (int t = kToolLasso; t <= kToolFence; t++) {
        EXPECT_TRUE(silver.tools[t].infinite);
        EXPECT_EQ(silver.tools[t].count, 1);
    }
    EXPECT_FALSE(silver.tools[kToolBalloon].shown);
}

TEST_F(WorldTest, ANewGameOpensInSweetiesHouseAsTheStartSettingSays)
{
    Settings::loc = "Sweetie";
    World& w = Build();
    ASSERT_NE(w.locations[kPlaceSweetie], nullptr);
    EXPECT_EQ(game.current, w.locations[kPlaceSweetie]);
    EXPECT_EQ(w.currentLocation, kPlaceSweetie);
}

// The start place setting opens the gene lab's own scene.
TEST_F(WorldTest, StartPlaceWithItsOwnSceneOpensIt)
{
    Settings::loc = "Splinx";
    World& w = Build();
    ASSERT_NE(w.locations[16], nullptr);
    EXPECT_EQ(game.current, w.locations[16]);
    EXPECT_EQ(w.currentLocation, 16);
}

TEST_F(WorldTest, DestructionFreesEveryObjectAndPlace)
{
    // Both counters are global, so they are read before Build and compared with their later
    // values; objects alive beforehand do not disturb the result.
    int actors = MapActor::liveCount;
    int creatures = LiveHorseCount;
    Build();
    EXPECT_GT(MapActor::liveCount, actors);
    delete world;
    // Cleared so that the fixture's pointer does not keep pointing at the freed world.
    world = nullptr;
    EXPECT_EQ(World::instance, nullptr);
    EXPECT_EQ(Trailer::instance, nullptr);
    EXPECT_EQ(MapActor::liveCount, actors);
    EXPECT_EQ(LiveHorseCount, creatures);
}

TEST_F(WorldTest, CancelToolPutsAwayAllButTheBalloon)
{
    World& w = Build();
    struct Case { int tool, state; bool result; int after; };
    // A true result means that the key was used up by putting a tool away. The balloon, empty
    // hands and a gun in state 5 give false and leave the selection as it was.
    const Case cases[] = {
        {kToolLasso, 0, true, -1}, {kToolBalloon, 0, false, kToolBalloon}, {-1, 0, false, -1},
        {kToolGun, 5, false, kToolGun},
    };
    for (const Case& c : cases) {
        w.selectedTool = c.tool;
        w.toolState = c.state;
        EXPECT_EQ(w.OwnsPauseKey(), c.result) << c.tool;
        EXPECT_EQ(w.selectedTool, c.after);
    }
}

TEST(PlaceFactory, BuildsEveryKindWithATitleOrNothing)
{
    for (int kind = 0; kind < kLocationSlots; kind++) {
        Location* place = CreateLocation(nullptr, kind);
        // The kinds with a class are 0 to 31 and then 36, 37 and 47. The comparison works both
        // ways: a gap such as 34 must give null, and a listed kind must not.
        bool hasClass = kind <= 31 || kind == 36 || kind == 37 || kind == 47;
        ASSERT_EQ(place != nullptr, hasClass) << kind;
        if (!place)
            continue;
        EXPECT_EQ(place->locationId, kind);
        EXPECT_NE(place->title, "unknown") << kind;
        delete place;
    }
    Location* stable = CreateLocation(nullptr, 5);
    EXPECT_EQ(stable->shortName, "Surebreed");
    delete stable;
    Location* sweetie = CreateLocation(nullptr, kPlaceSweetie);
    EXPECT_EQ(sweetie->title, "Sweetie's House");
    EXPECT_EQ(sweetie->shortName, "Sweetie");
    delete sweetie;
}

TEST_F(WorldTest, AnExitWithoutATruckReturnsToTheIsland)
{
    World& w = Build();
    // The track's own scene has no exit button: the film stage, which leaves
    // without its truck, stands in its slot.
    const b2Vec2 site = w.locations[kPlaceRaceTrack]->mapPosition;
    // The world frees whatever stands in the slot at its end, so the old place is deleted here
    // before its pointer is replaced. The new one needs the id and the map position set by hand,
    // since it was not made by the map reading.
    delete w.locations[kPlaceRaceTrack];
    w.locations[kPlaceRaceTrack] = new GifLand;
    w.locations[kPlaceRaceTrack]->locationId = kPlaceRaceTrack;
    w.locations[kPlaceRaceTrack]->mapPosition = site;
    w.EnterLocation(kPlaceRaceTrack, true);
    EXPECT_EQ(w.currentLocation, kPlaceRaceTrack);
    EXPECT_EQ(game.pending, w.locations[kPlaceRaceTrack]);
    // Entering only queues the scene in game.pending. No game loop runs here, so the test makes
    // the switch itself.
    game.current = w.locations[kPlaceRaceTrack];
    game.pending = nullptr;
    Button* exit = w.locations[kPlaceRaceTrack]->FindButton(kButtonExit);
    ASSERT_NE(exit, nullptr);
    // Press and release over the exit button, one step each.
    Input::mouseX = exit->x + exit->w / 2;
    Input::mouseY = exit->y + exit->h / 2;
    Input::leftDown = 1;
    Input::leftPressed = 1;
    w.locations[kPlaceRaceTrack]->Update();
    // Nothing polls the mouse between the two updates, so the press flags have to be cleared by
    // hand before the release is set.
    Input::leftDown = 0;
    Input::leftPressed = 0;
    Input::leftReleased = 1;
    w.locations[kPlaceRaceTrack]->Update();
    EXPECT_EQ(game.pending, &w);
    EXPECT_EQ(w.currentLocation, -1);
    // Input is static and would carry the release into the next test.
    Input::leftReleased = 0;
}
