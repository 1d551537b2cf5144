#include "world/World.h"

#include "engine/Input.h"
#include "engine/Settings.h"
#include "scenes/Item.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

namespace {
class IslandFrame : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        OpenGrid(30, 30);
        truck = world->truck;
        truck->centre = CellCentre(10, 10);
        ClearKeyArrays();
        ClearInputEdges();
    }
    void TearDown() override
    {
        ClearKeyArrays();
        ClearInputEdges();
        WorldTest::TearDown();
    }
    Truck* truck = nullptr;
};
} // namespace

TEST_F(IslandFrame, TruckDrivesByKeysAndPushesThroughFencesOnlyAfterTheLimit)
{
    Input::scanDown[SDL_SCANCODE_RIGHT] = true;
    b2Vec2 start = truck->centre;
    truck->Update(true);
    EXPECT_EQ(truck->centre, start + b2Vec2(1, 0));
    EXPECT_TRUE(truck->moving);
    EXPECT_EQ(truck->moveMask, 31);

    // Against a fence: blocked, counting frames; 180 frames (10 with the ram bar)
    // later fences only stop it 3 times in 4.
    truck->centre = b2Vec2(11 * 32 - 14, 10 * 32 + 16);
    world->CellAt(11, 10)->fenceLeft = true;
    for (int i = 0; i < 180; i++)
        truck->Update(true);
    EXPECT_EQ(truck->pushFrames, 180);
    EXPECT_EQ(truck->centre.x, 11 * 32 - 14);
    truck->Update(true);
    EXPECT_EQ(truck->moveMask, 27);
    for (int i = 0; i < 200 && world->CellAt(11, 10)->fenceLeft; i++)
        truck->Update(true);
    EXPECT_FALSE(world->CellAt(11, 10)->fenceLeft);
    truck->pushFrames = 10;
    truck->ramBar = 1;
    truck->Update(true);
    EXPECT_EQ(truck->PushLimit(), 10);

    // The map's edge band: never closer than one cell to the border.
    truck->centre = b2Vec2(30 * 32 - 33, 100);
    for (int i = 0; i < 5; i++)
        truck->Update(true);
    EXPECT_LE(truck->centre.x, 30 * 32 - 32);
    Input::scanDown[SDL_SCANCODE_RIGHT] = false;
    truck->Update(true);
    EXPECT_FALSE(truck->moving);
}

TEST_F(IslandFrame, PickUpsPayOrGoIntoTheTrailerAndBuildingsAreEntered)
{
    size_t trailerItems = Trailer::instance->items.size();
    int money = world->money;
    for (int kind : {15, 2, 47}) {
        Item* item = new Item(kind, truck->centre.x, truck->centre.y);
        world->items.push_back(item);
    }
    world->Update();
    EXPECT_EQ(world->money, money + 5000);                        // the chest pays at once
    EXPECT_EQ(Trailer::instance->items.size(), trailerItems + 1);  // the apple rides along
    EXPECT_EQ(world->tools[kToolFence].count, 12);
    EXPECT_TRUE(world->tools[kToolFence].shown);
    EXPECT_EQ(world->pickupIconTimer, 20);

    // Standing on the race track's building with no money enters the paddock.
    world->money = 0;
    Location* paddock = CreateLocation(world, kPlacePaddock);
    world->locations[kPlacePaddock] = paddock;
    paddock->mapPosition = CellCentre(20, 20);
    game.current = world;
    for (MapActor* o : world->items)
        if (o->kind == kEntityBuilding && o->subKind == kPlaceRaceTrack)
            truck->centre = o->centre;
    world->Update();
    EXPECT_EQ(world->currentLocation, kPlacePaddock);
    EXPECT_EQ(game.pending, paddock);
}

TEST_F(IslandFrame, ZoomStepsWaitForTheCameraAndTheBalloonEasesOut)
{
    world->tools[kToolBalloon].shown = true;
    world->viewMode = 1;
    world->pixelsPerUnit = 1;
    Input::scanPressed[Input::kScanPageDown] = true;
    world->Update();  // ground view 1: up goes the balloon
    EXPECT_TRUE(truck->balloonUp);
    EXPECT_EQ(world->viewMode, 3);
    world->Update();  // not settled: ignored
    EXPECT_EQ(world->viewMode, 3);
    Input::scanPressed[Input::kScanPageDown] = false;
    for (int i = 0; i < 300; i++)
        world->Update();
    EXPECT_EQ(world->pixelsPerUnit, ZoomTable[3]);

    // Over water the balloon will not come down; elsewhere it lands at view 2.
    world->CellAtPoint(truck->centre)->kind = kTerrainWater;
    Input::scanPressed[Input::kScanPageUp] = true;
    world->Update();
    EXPECT_EQ(world->viewMode, 3);
    world->CellAtPoint(truck->centre)->kind = kTerrainPlain;
    world->Update();
    EXPECT_EQ(world->viewMode, 2);
    Input::scanPressed[Input::kScanPageUp] = false;
    for (int i = 0; i < 300 && truck->balloonUp; i++)
        world->Update();
    EXPECT_FALSE(truck->balloonUp);
    EXPECT_EQ(world->viewMode, 1);
    EXPECT_EQ(world->speedIndex, 1);

    // Effects run at 15 steps a frame, not at 60, and never far out.
    world->speedIndex = 3;
    world->Update();
    EXPECT_TRUE(world->effectsOn);
    world->speedIndex = 4;
    world->Update();
    EXPECT_FALSE(world->effectsOn);
    world->speedIndex = 3;
    world->viewMode = 4;
    world->Update();
    EXPECT_FALSE(world->effectsOn);
}
