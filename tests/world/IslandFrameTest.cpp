/*
 * Checks what one island frame does with the player's input: driving, pushing through fences,
 * pickups, zoom, speed steps, potholes and the horn. Tests write held keys to Input::scanDown and
 * new presses to Input::scanPressed, then call truck->Update for the truck alone or world->Update
 * for the whole frame. Neither input array is emptied by those calls, so a press counts again on
 * the next frame until the test clears it. The grid is 30 by 30 cells of 32 map units, and
 * expected positions are worked out from that.
 */
#include "world/World.h"

#include "creatures/Horse.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "world/WildAI.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Puts the truck at the centre of cell (10, 10), point (336, 336), with no key held. The world
// must be built before its truck can be fetched, and the ground opened before a test relies on
// free driving.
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
    // Several tests end with a key still held. The input arrays are static and outlive the
    // fixture, so they are cleared here as well as in SetUp.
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
    // 31 is the mask for ordinary driving; it stays in force until the push limit is reached.
    EXPECT_EQ(truck->moveMask, 31);

    // Against a fence: blocked, counting frames; 180 frames (10 with the ram bar)
    // later fences only stop it 3 times in 4.
    truck->centre = b2Vec2(11 * 32 - 14, 10 * 32 + 16);
    // The fence stands on the left edge of cell 11, at x 352, which is 14 units ahead of the
    // truck's centre at 338.
    world->CellAt(11, 10)->fenceLeft = true;
    for (int i = 0; i < 180; i++)
        truck->Update(true);
    EXPECT_EQ(truck->pushFrames, 180);
    EXPECT_EQ(truck->centre.x, 11 * 32 - 14);
    // The mask follows the count reached before the frame: the 180th push still used 31, and this
    // 181st one uses 27, which is 31 without the bit worth 4.
    truck->Update(true);
    EXPECT_EQ(truck->moveMask, 27);
    // Breaking through is a matter of chance, so the loop waits for it but is bounded: a fence
    // that never gives way fails the test instead of hanging it. At one chance in four a frame,
    // 200 failures in a row are practically impossible.
    for (int i = 0; i < 200 && world->CellAt(11, 10)->fenceLeft; i++)
        truck->Update(true);
    EXPECT_FALSE(world->CellAt(11, 10)->fenceLeft);
    truck->pushFrames = 10;
    truck->ramBar = 1;
    truck->Update(true);
    EXPECT_EQ(truck->PushLimit(), 10);

    // The map's edge band: never closer than one cell to the border.
    truck->centre = b2Vec2(30 * 32 - 33, 100);
    // The right key is still held. From x 927, five free steps would reach 932, past the limit of
    // 928.
    for (int i = 0; i < 5; i++)
        truck->Update(true);
    EXPECT_LE(truck->centre.x, 30 * 32 - 32);
    Input::scanDown[SDL_SCANCODE_RIGHT] = false;
    truck->Update(true);
    EXPECT_FALSE(truck->moving);
}

TEST_F(IslandFrame, TheTruckFacesTheWayItMovesAcrossWhateverElseIsHeld)
{
    struct Case
    {
        const char* keys;
        std::vector<SDL_Scancode> held;
        bool waterOnTheLeft;
        int startFacing, facing;
        // Each axis moves a full unit a frame, so a diagonal drive of five frames gives 5 on both
        // axes and is not shortened.
        float dx, dy;  // after five frames
    };
    // Wherever the truck does move across, it starts out facing the other way, so a facing that
    // was merely left unchanged can't pass. The last two cases expect the old facing to be kept.
    const Case cases[] = {
        {"left and up", {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, false, 1, -1, -5, -5},
        {"left and down", {SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, false, 1, -1, -5, 5},
        {"A and S", {SDL_SCANCODE_A, SDL_SCANCODE_S}, false, 1, -1, -5, 5},
        {"right and up", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, false, -1, 1, 5, -5},
        {"right and down", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN}, false, -1, 1, 5, 5},
        {"up alone", {SDL_SCANCODE_UP}, false, -1, -1, 0, -5},
        // a move across that is refused keeps the old facing while the truck slides up
        {"left and up against water", {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, true, 1, 1, 0, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearKeyArrays();
        int left = c.waterOnTheLeft ? kTerrainWater : kTerrainPlain;
        // Both cells are written in every case, plain ground included, so no case depends on the
        // ground left by the one before.
        world->CellAt(9, 9)->kind = left;
        world->CellAt(9, 10)->kind = left;
        // The centre at x 333 puts the left end at 320, so the very first step to the left would
        // enter column 9, where the water is.
        truck->centre = b2Vec2(10 * 32 + 13, 10 * 32 + 16);  // its left end on the cell's edge
        truck->facing = c.startFacing;
        for (SDL_Scancode key : c.held)
            Input::scanDown[key] = true;
        b2Vec2 start = truck->centre;
        for (int i = 0; i < 5; i++)
            truck->Update(true);
        EXPECT_EQ(truck->facing, c.facing);
        EXPECT_EQ(truck->centre, start + b2Vec2(c.dx, c.dy));
    }
}

TEST_F(IslandFrame, PickUpsPayOrGoIntoTheTrailerAndBuildingsAreEntered)
{
    size_t trailerItems = Trailer::instance->items.size();
    int money = world->money;
    // All four items lie on the truck's centre and are taken in a single frame. Each kind ends up
    // in its own place: two become money, one goes to the trailer and one stocks the fence tool.
    for (int kind : {15, 2, 47, 14}) {
        Item* item = new Item(kind, truck->centre.x, truck->centre.y);
        world->items.push_back(item);
    }
    world->Update();
    EXPECT_EQ(world->money, money + 5200);                        // the chest and the briefcase pay at once
    EXPECT_EQ(Trailer::instance->items.size(), trailerItems + 1);  // the apple rides along
    EXPECT_EQ(world->tools[kToolFence].count, 12);
    EXPECT_TRUE(world->tools[kToolFence].shown);
    EXPECT_EQ(world->pickupIconTimer, 20);

    // Standing on the race track's building with no money enters the paddock.
    world->money = 0;
    // The paddock needs to be in its slot before the frame runs, because entering is expected to
    // hand this very object to the game.
    Location* paddock = CreateLocation(world, kPlacePaddock);
    world->locations[kPlacePaddock] = paddock;
    paddock->mapPosition = CellCentre(20, 20);
    game.current = world;
    for (MapActor* o : world->items)
        if (o->kind == kEntityBuilding && o->subKind == kPlaceRaceTrack)
            truck->centre = o->centre;
    world->Update();
    EXPECT_EQ(world->currentLocation, kPlacePaddock);
    // Entering sets the world's current location at once, while the game receives the paddock as
    // its pending scene.
    EXPECT_EQ(game.pending, paddock);
}

TEST_F(IslandFrame, ZoomStepsWaitForTheCameraAndTheBalloonEasesOut)
{
    world->tools[kToolBalloon].shown = true;
    world->viewMode = 1;
    world->pixelsPerUnit = 1;
    // The press is left set on purpose, so the second frame sees it again and shows that it is
    // ignored while the camera is still moving.
    Input::scanPressed[Input::kScanPageDown] = true;
    world->Update();  // ground view 1: up goes the balloon
    EXPECT_TRUE(truck->balloonUp);
    EXPECT_EQ(world->viewMode, 3);
    world->Update();  // not settled: ignored
    EXPECT_EQ(world->viewMode, 3);
    Input::scanPressed[Input::kScanPageDown] = false;
    // 300 frames let the camera settle. The comparison below is exact, so the easing has to end on
    // the table's value and not just come near it.
    for (int i = 0; i < 300; i++)
        world->Update();
    EXPECT_EQ(world->pixelsPerUnit, ZoomTable[3]);

    // Over water the balloon will not come down; elsewhere it lands at view 2.
    world->CellAtPoint(truck->centre)->kind = kTerrainWater;
    Input::scanPressed[Input::kScanPageUp] = true;
    world->Update();
    EXPECT_EQ(world->viewMode, 3);
    world->CellAtPoint(truck->centre)->kind = kTerrainPlain;
    // The same press that was refused over water is accepted now, without being set again.
    world->Update();
    EXPECT_EQ(world->viewMode, 2);
    Input::scanPressed[Input::kScanPageUp] = false;
    // View 2 lasts only while the balloon comes down; once it has landed, the view is 1 and the
    // speed index 1.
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

TEST_F(IslandFrame, EachSpeedRunsItsStepsAndEffectsOnlyWhenFewAndNear)
{
    struct Case {
        int speedIndex, viewMode, steps;
        bool effects;
    };
    // The expected steps depend on the speed index alone: 15 at index 3, both in view 1 and in
    // view 4. Effects need both conditions: 15 steps pass in view 1 but not in view 4, and a
    // single step in view 6 is still refused.
    const Case cases[] = {
        {1, 1, 1, true}, {2, 1, 4, true}, {3, 1, 15, true}, {4, 1, 60, false},
        {5, 1, 300, false}, {3, 4, 15, false}, {2, 3, 4, true}, {1, 6, 1, false},
    };
    for (const Case& c : cases) {
        world->speedIndex = c.speedIndex;
        world->viewMode = c.viewMode;
        // Setting the scale that belongs to the view spares the case a camera that is still
        // easing.
        world->pixelsPerUnit = ZoomTable[c.viewMode];
        int before = world->tickCount;
        world->Update();
        EXPECT_EQ(world->tickCount - before, c.steps) << c.speedIndex;
        EXPECT_EQ(world->effectsOn, c.effects) << c.speedIndex << " view " << c.viewMode;
    }

    // Stopped, the island stands still while the truck still drives.
    world->speedIndex = 0;
    world->viewMode = 1;
    world->pixelsPerUnit = 1;
    int before = world->tickCount;
    float x = truck->centre.x;
    Input::scanDown[SDL_SCANCODE_RIGHT] = true;
    world->Update();
    EXPECT_EQ(world->tickCount, before);
    // The truck moves once a frame and not once a step, so zero steps still give it its one unit.
    EXPECT_EQ(truck->centre.x, x + 1);
}

TEST_F(IslandFrame, AppleTreesGiveApplesOnlyWhenRipeEnough)
{
    world->speedIndex = 0;  // no regrowth between the cases
    // Counts the apples in the trailer. They pile up from case to case, so each case compares
    // against the count taken just before its frame.
    auto apples = [] {
        int n = 0;
        for (MapActor* item : Trailer::instance->items)
            n += item->kind == kEntityItem && item->subKind == 2;
        return n;
    };
    struct Case {
        int food;
        bool balloon;
        int apples, foodAfter;
    };
    // The limits are 27 for one apple and 80 for two. A harvest empties the tree whatever is left
    // over: 79 still gives one apple and leaves 0. Below 27, or under the balloon, the food is
    // untouched.
    const Case cases[] = {
        {26, false, 0, 26}, {27, false, 1, 0}, {79, false, 1, 0}, {80, false, 2, 0}, {80, true, 0, 80},
    };
    Cell* tree = world->CellAtPoint(truck->centre);
    tree->kind = kTerrainAppleTree;
    for (const Case& c : cases) {
        tree->food = c.food;
        truck->balloonUp = c.balloon;
        world->pixelsPerUnit = ZoomTable[world->viewMode];
        int before = apples();
        world->Update();
        EXPECT_EQ(apples() - before, c.apples) << c.food;
        EXPECT_EQ(tree->food, c.foodAfter) << c.food;
    }
}

namespace {
struct HeardSound {
    std::string name;
    float pitch;
};
// Lives at namespace scope so that the sound observers, lambdas without captures, can append to
// it. It outlasts a test, so each user clears it first.
std::vector<HeardSound> gHeard;
} // namespace

TEST_F(IslandFrame, MasksFollowThePushLimitTheRamBarAndTheBalloon)
{
    world->speedIndex = 0;
    Input::scanDown[SDL_SCANCODE_RIGHT] = true;
    // With the ram bar 10 frames against a fence are enough to start breaking it.
    truck->ramBar = 1;
    truck->pushFrames = 0;
    truck->centre = b2Vec2(11 * 32 - 14, 10 * 32 + 16);
    world->CellAt(11, 10)->fenceLeft = true;
    // Ten frames bring the count to the limit but still run with the full mask; the eleventh is
    // the first to use 27.
    for (int i = 0; i < 10; i++)
        truck->Update(true);
    EXPECT_EQ(truck->moveMask, 31);
    EXPECT_EQ(truck->pushFrames, 10);
    truck->Update(true);
    EXPECT_EQ(truck->moveMask, 27);
    for (int i = 0; i < 100 && world->CellAt(11, 10)->fenceLeft; i++)
        truck->Update(true);
    EXPECT_FALSE(world->CellAt(11, 10)->fenceLeft);

    // Under the balloon nothing blocks, and far out the truck covers more ground.
    for (int x = 13; x < 20; x++)
        world->CellAt(x, 12)->kind = kTerrainWater;
    world->CellAt(15, 12)->fenceLeft = true;
    truck->balloonUp = true;
    truck->centre = CellCentre(13, 12);
    struct Case {
        float scale;
        float stepPerFrame;
    };
    // The expected steps equal 1 / scale less one, but at least 1: 4 - 1 = 3 at 0.25, 2 - 1 = 1 at
    // 0.5, 8 - 1 = 7 at 0.125, and 1 at full scale.
    for (Case c : {Case{0.25f, 3}, Case{1.0f, 1}, Case{0.5f, 1}, Case{0.125f, 7}}) {
        world->pixelsPerUnit = c.scale;
        float x = truck->centre.x;
        truck->Update(true);
        EXPECT_EQ(truck->moveMask, 0);
        EXPECT_EQ(truck->centre.x - x, c.stepPerFrame) << c.scale;
    }
}

TEST_F(IslandFrame, TheTruckStaysInsideTheBandOneCellFromTheBorder)
{
    world->speedIndex = 0;
    struct Case {
        SDL_Scancode key;
        b2Vec2 start;
    };
    // Every start lies one unit inside the band, so five unchecked steps would overshoot by four:
    // 33 - 5 = 28 against the limit of 32.
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, b2Vec2(33, 300)},
        {SDL_SCANCODE_UP, b2Vec2(300, 33)},
        {SDL_SCANCODE_RIGHT, b2Vec2(30 * 32 - 33, 300)},
        {SDL_SCANCODE_DOWN, b2Vec2(300, 30 * 32 - 33)},
    };
    for (const Case& c : cases) {
        ClearKeyArrays();
        Input::scanDown[c.key] = true;
        truck->centre = c.start;
        for (int i = 0; i < 5; i++)
            truck->Update(true);
        EXPECT_GE(truck->centre.x, 32);
        EXPECT_LE(truck->centre.x, 29 * 32);
        EXPECT_GE(truck->centre.y, 32);
        EXPECT_LE(truck->centre.y, 29 * 32);
        // Put outside by hand (a load, a teleport): clamped back on the next frame.
        truck->centre = b2Vec2(5, 5000);
        truck->Update(true);
        // Each axis is clamped by itself, x from 5 up to 32 and y from 5000 down to 928. The key
        // is still held, yet it adds nothing: with right held x is 32, not 33.
        EXPECT_EQ(truck->centre, b2Vec2(32, 29 * 32));
    }
}

TEST_F(IslandFrame, PotholesTiltTheTruckStallItAndSoundAsEachWheelDrops)
{
    world->speedIndex = 0;
    gHeard.clear();
    // rfind with position 0 matches only at the start of the name, so it picks out the sounds
    // beginning with TruckPothole.
    PlaySoundObserver = [](const std::string& name, int, float pitch) {
        if (name.rfind("TruckPothole", 0) == 0)
            gHeard.push_back({name, pitch});
    };
    MapActor* hole = new MapActor(kEntityHole);
    world->PlaceEntity(hole, 12, 10);  // centre (400, 336)
    truck->facing = 1;
    truck->centre = b2Vec2(375, 329);  // wheels at y 336; the front wheel 10 short of the hole
    Input::scanDown[SDL_SCANCODE_RIGHT] = true;
    std::vector<int> tilts;
    std::vector<int> stallStarts;
    int lastTilt = 0;
    for (int frame = 0; frame < 70; frame++) {
        // The stall is read before the frame so that only a jump from 0 to 3 counts as a start,
        // not the frames that run it down.
        int stall = truck->potholeStall;
        truck->Update(true);
        if (truck->potholeStall == 3 && stall == 0)
            stallStarts.push_back(frame);
        // Only changes are kept: 1 when the front wheel drops in, 0 when it is out, -1 for the
        // rear wheel and 0 again.
        if (truck->potholeTilt != lastTilt)
            tilts.push_back(truck->potholeTilt);
        lastTilt = truck->potholeTilt;
    }
    // The observer is removed before the checks, since a failed ASSERT leaves the test at once and
    // would keep it installed for later tests.
    PlaySoundObserver = nullptr;
    EXPECT_EQ(tilts, (std::vector<int>{1, 0, -1, 0}));
    EXPECT_EQ(stallStarts.size(), 2u);  // a wheel dropping in stalls; climbing out does not
    ASSERT_EQ(gHeard.size(), 4u);
    const HeardSound expected[] = {
        {"TruckPotholeIn", 1.0f}, {"TruckPotholeOut", 0.92f}, {"TruckPotholeIn", 0.92f}, {"TruckPotholeOut", 0.92f}};
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(gHeard[i].name, expected[i].name) << i;
        EXPECT_FLOAT_EQ(gHeard[i].pitch, expected[i].pitch) << i;
    }
    // The 6 stalled frames cost 6 units of the 70 frames' drive.
    EXPECT_EQ(truck->centre.x, 375 + 70 - 6);
}

TEST_F(IslandFrame, TheHornScaresCreaturesWithinFourCellsOnEveryPressAndClick)
{
    world->speedIndex = 0;
    for (MapActor* object : world->items)
        if (object->kind == kEntityCreature)
            object->dead = true;
    // Horses that run: the biggest of a random draw stand their ground.
    auto addHorse = [&](int cellX) {
        // A rejected horse is deleted before the next is drawn; on the first pass the pointer is
        // null and the delete does nothing.
        Horse* creature = nullptr;
        do {
            delete creature;
            creature = new Horse();
            creature->InitFromPopulation("horse", 3, -1);
        } while (creature->fearTrait == 0);
        creature->age = 3;
        WildAI* wild = new WildAI();
        wild->Attach(creature, false);
        world->PlaceEntity(wild, cellX, 10);
        return wild;
    };
    // The truck is in column 10, so this horse is three cells away and the next one six, on either
    // side of the four-cell limit.
    WildAI* near = addHorse(13);
    WildAI* far = addHorse(16);
    gHeard.clear();
    PlaySoundObserver = [](const std::string& name, int, float pitch) {
        if (name == "Honk")
            gHeard.push_back({name, pitch});
    };
    Input::scanPressed[ActionKeys[3]] = true;  // F
    world->Update();
    EXPECT_EQ(near->state, kWildFlee);
    EXPECT_NE(far->state, kWildFlee);
    EXPECT_EQ(world->honkCooldown, 30);
    EXPECT_EQ(truck->honkTimer, 22);
    // Clearing the edge while the key counts as down imitates the second frame of a long press.
    ClearInputEdges();
    Input::scanDown[ActionKeys[3]] = true;
    world->Update();  // held down is not a new press
    Input::scanDown[ActionKeys[3]] = false;
    EXPECT_EQ(gHeard.size(), 1u);

    // The horn's button honks on every click, however close together.
    Input::scanPressed[ActionKeys[3]] = false;
    world->tools[kToolHorn].shown = true;
    // The tool bar is laid out anew after the horn is shown, because the click needs the button's
    // position and the horn has to be on the first button.
    world->UpdateToolBar();
    const Button* horn = world->FindButton(kButtonFirstTool);
    ASSERT_TRUE(horn && horn->visible);
    ASSERT_EQ(world->toolOnButton[0], kToolHorn);
    // A click takes two frames, press and release, with the edges cleared by hand after each. The
    // three clicks all fall within 30 frames of the key's honk, so the cooldown set there must not
    // hold them back.
    for (int click = 0; click < 3; click++) {
        Input::mouseX = horn->x + 2;
        Input::mouseY = horn->y + 2;
        Input::leftPressed = true;
        Input::leftDown = true;
        world->Update();
        ClearInputEdges();
        Input::leftReleased = true;
        Input::leftDown = false;
        world->Update();
        ClearInputEdges();
    }
    PlaySoundObserver = nullptr;
    // One honk from the key and three from the clicks.
    EXPECT_EQ(gHeard.size(), 4u);
}
