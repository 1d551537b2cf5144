// A visit's start and end: the truck's scroll, gathering the player's creatures,
// packing the trailer, saving inside a place, and prizes.
#include "SceneTestScene.h"

#include "engine/App.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "scenes/Item.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <vector>

namespace {

// Runs visits through the truck's states: arriving, idle, gathering and departing. ArriveByTruck
// moves the trailer's creatures and items into the place, LeaveByTruck starts the gathering, Tick
// carries it on, and PackTrailer moves the cargo back. The trailer is shared through
// Trailer::instance, which the fixture points at its own. The prize tests use the same fixture
// with a game and a world added, and step the buttons and the speech bubble instead of the truck.
constexpr int kItemCactus = 16;
constexpr int kItemRamBar = 25;

// Replaces the global trailer with the fixture's and sets the margin to 0, because the length of
// the arrival scroll depends on it. Both globals are put back afterwards.
class Visit : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        savedTrailer = Trailer::instance;
        Trailer::instance = &trailer;
        savedMargin = App::marginX;
        App::marginX = 0;
    }
    void TearDown() override
    {
        // Must happen before the fixture's own trailer is destroyed, or the global would point at
        // a dead object.
        Trailer::instance = savedTrailer;
        App::marginX = savedMargin;
        SceneTest::TearDown();
    }
    // A creature in the trailer, standing in its box.
    Horse* InTrailer(const char* population, float x)
    {
        Horse* c = new Horse;
        c->InitFromPopulation(population, 3, -1);
        c->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        c->playerOwned = true;
        c->PlaceAt(x, 10.5f);
        // Taken after PlaceAt, so the creature's home is the spot where it stands.
        c->restPoint = c->GetTorsoBase();
        trailer.creatures.push_back(c);
        return c;
    }
    // The truck comes first, so the cargo is already in the place when the physics world is built.
    void Arrive(Location& place, bool scroll)
    {
        place.ArriveByTruck(scroll);
        place.BuildPhysics(8.0f, false);
    }
    Trailer trailer;
    Trailer* savedTrailer = nullptr;
    int savedMargin = 0;
};

TEST_F(Visit, TheArrivalTakesFortyEightStepsWithoutMargins)
{
    Location place;
    Horse* h = InTrailer("horse", 15);
    trailer.items.push_back(new Item(2, 14, 9));
    Arrive(place, true);
    EXPECT_TRUE(trailer.creatures.empty());
    EXPECT_TRUE(trailer.items.empty());
    ASSERT_EQ(place.creatures.size(), 1u);
    // The very same object is moved across, not a copy.
    EXPECT_EQ(place.creatures[0], h);
    ASSERT_EQ(place.items.size(), 1u);
    EXPECT_EQ(place.spots[0].x, 10.0f);
    EXPECT_EQ(place.spots[0].y, 6.75f);
    EXPECT_EQ(place.truckState, kTruckArriving);
    EXPECT_EQ(place.truckScroll, 12.0f);
    place.Tick();
    EXPECT_EQ(place.truckScroll, 11.75f);
    // Steps 2 to 47 bring the total to 47, leaving 12 - 47 * 0.25 = 0.25 to scroll; the 48th step
    // ends the arrival.
    for (int step = 2; step < 48; ++step)
        place.Tick();
    EXPECT_EQ(place.truckState, kTruckArriving);
    place.Tick();
    EXPECT_EQ(place.truckScroll, 0.0f);
    EXPECT_EQ(place.truckState, kTruckIdle);
    EXPECT_EQ(place.truckTimer, 0) << "idle starts with a fresh timer";
}

TEST_F(Visit, AMarginLengthensTheScroll)
{
    // 40 pixels are 2.5 world units, which at 0.25 a step add 10 steps to the usual 48.
    App::marginX = 40;
    Location place;
    Arrive(place, true);
    int steps = 0;
    // The limit of 100 keeps a truck that never arrives from hanging the test.
    while (place.truckState == kTruckArriving && steps < 100) {
        place.Tick();
        ++steps;
    }
    EXPECT_EQ(steps, 58);
}

TEST_F(Visit, LeavingGathersStrayCreaturesPacksTheTrailerAndFitsUpgrades)
{
    Location place;
    place.locationId = 30;
    Horse* inBox = InTrailer("horse", 15);
    Horse* stray = InTrailer("pony", 17);
    Arrive(place, false);
    Horse* local = AddCreature(place, "cow", 3);
    Horse* guest = AddCreature(place, "human", 4);
    // MakeNpc takes an index, so the creature is looked up in the place's list first.
    place.MakeNpc(place.IndexOfCreature(guest));
    // Puts one of the player's creatures outside the box, so that the gathering has something to
    // fetch.
    stray->SetPosition(b2Vec2(3, 8));
    place.AddCreaturePhysics(stray);
    // The character dragged into the box leaves with the player.
    guest->SetPosition(b2Vec2(13, 9));
    place.AddCreaturePhysics(guest);
    Item* ramBar = place.SpawnItem(kItemRamBar, 12, 9);
    Item* apple = place.SpawnItem(2, 13, 9);
    Item* outside = place.SpawnItem(2, 3, 9);
    (void)ramBar;

    place.LeaveByTruck();
    EXPECT_EQ(place.truckState, kTruckGathering);
    place.Tick();
    // The creature's position is in the box after a single step, while the drawing still shows it
    // on its way.
    EXPECT_TRUE(stray->gliding) << "drawn sliding into the box";
    EXPECT_TRUE(place.InTrailerArea(stray->GetTorsoBase()));
    EXPECT_FALSE(local->gliding) << "not the player's";
    int steps = 0;
    // Every creature is drawn before each tick while the gathering runs; the limit of 600 steps
    // ends the loop if it never finishes.
    while (place.truckState == kTruckGathering && steps++ < 600) {
        for (Horse* c : place.creatures)
            c->Draw(1.0f, false);
        place.Tick();
    }
    EXPECT_EQ(place.truckState, kTruckDeparting);
    place.PackTrailer();

    ASSERT_EQ(place.creatures.size(), 1u);
    EXPECT_EQ(place.creatures[0], local);
    // The three are the horse that stayed in the box, the fetched pony and the guest; the cow was
    // neither owned nor in the box.
    EXPECT_EQ(trailer.creatures.size(), 3u);
    // The guest was the place's character, so the pointer must be cleared once the guest belongs
    // to the trailer.
    EXPECT_EQ(place.npc, nullptr);
    EXPECT_TRUE(guest->playerOwned);
    EXPECT_TRUE(trailer.hadCreature);
    // Bodies belong to the place's physics world, so packed creatures must not keep any.
    for (const Horse* c : trailer.creatures)
        EXPECT_FALSE(c->HasPhysics());
    // The ram bar lay in the box as well but is in neither list afterwards: it is fitted as an
    // upgrade, not carried as cargo.
    ASSERT_EQ(trailer.items.size(), 1u);
    EXPECT_EQ(trailer.items[0], apple);
    ASSERT_EQ(place.items.size(), 1u);
    EXPECT_EQ(place.items[0], outside);
    EXPECT_FALSE(place.trailerUnloaded);
    (void)inBox;
}

// Tall creatures whose homes lie low or high in the box (the lasso's and the
// gathering's random points may put them anywhere in it), the tired ones sitting,
// stand inside the trailer's box and in view for three minutes of a place whose
// floor strips fill the view, as the sumo ring's and the car lot's do.
TEST_F(Visit, TheCargoStaysInTheTrailersBoxAndInView)
{
    Location place;
    const char* kinds[] = {"horse", "moose", "pony", "wild horse", "horse", "fest horse"};
    std::vector<Horse*> cargo;
    for (int i = 0; i < 6; ++i) {
        Horse* c = InTrailer(kinds[i], 15);
        // The homes run from x = 10.5 to 19.5 in steps of 1.8, at height 7.25 for even numbers and
        // 10.75, lower on the screen, for odd ones.
        c->restPoint = b2Vec2(10.5f + 1.8f * float(i), i % 2 ? 10.75f : 7.25f);
        // Creatures 0 and 3 are the tired ones.
        if (i % 3 == 0)
            c->MakeTired();
        cargo.push_back(c);
    }
    place.ArriveByTruck(false);
    // Built directly, not through Arrive, because this place needs 0 where the helper passes 8.
    place.BuildPhysics(0, false);
    const Spot box = place.spots[kSpotTrailer];
    const float viewBottom = place.camera.y + place.viewSize.y;
    // Three minutes at 60 frames a second are 10800 frames; the positions are checked once a
    // second, 180 times in all.
    for (int frame = 1; frame <= 3 * 60 * 60; ++frame) {
        place.UpdateCommon();
        if (frame % 60 != 0)
            continue;
        for (size_t i = 0; i < cargo.size(); ++i) {
            const Horse* c = cargo[i];
            const b2Vec2 base = c->GetTorsoBase();
            ASSERT_TRUE(place.InTrailerArea(base))
                << kinds[i] << " " << i << " left the box at " << base.x << "," << base.y << ", frame " << frame;
            ASSERT_LE(c->GetBottomY(), viewBottom + 0.05f)
                << kinds[i] << " " << i << " cut by the view's bottom edge, frame " << frame;
            ASSERT_GE(c->GetTopPoint().y, box.y - 0.5f) << kinds[i] << " " << i << " above the box, frame " << frame;
        }
    }
}

TEST_F(Visit, APlaceThatKeepsCreaturesSendsOnlyThoseInTheBox)
{
    Location place;
    place.keepsPlayerCreatures = true;
    Horse* inBox = InTrailer("horse", 15);
    Horse* left = InTrailer("pony", 17);
    Arrive(place, false);
    left->SetPosition(b2Vec2(3, 8));
    place.AddCreaturePhysics(left);
    place.LeaveByTruck();
    place.Tick();
    EXPECT_FALSE(left->gliding);
    // With the stray allowed to stay there is nothing to fetch, so one tick is enough to go from
    // gathering to departing.
    EXPECT_EQ(place.truckState, kTruckDeparting);
    place.PackTrailer();
    ASSERT_EQ(trailer.creatures.size(), 1u);
    EXPECT_EQ(trailer.creatures[0], inBox);
    ASSERT_EQ(place.creatures.size(), 1u);
    EXPECT_EQ(place.creatures[0], left);
}

TEST_F(Visit, ASaveInsideAPlacePacksTheTrailerAndPlayGoesOn)
{
    Location place;
    Horse* a = InTrailer("horse", 15);
    Horse* b = InTrailer("pony", 18);
    Arrive(place, false);
    AddCreature(place, "cow", 3);
    b->SetPosition(b2Vec2(4, 8));
    place.AddCreaturePhysics(b);
    // The list holds the horse at 0, the pony at 1 and the cow at 2. Packing leaves only the cow,
    // so an index of 1 or 2 kept after it would point past the end.
    place.heldCreature = 1;
    place.selectedCreature = 2;
    place.hoveredCreature = 2;
    place.pettingTarget = 1;
    place.PrepareSave();
    // The pony is packed although it stands outside the box at x = 4.
    EXPECT_EQ(trailer.creatures.size(), 2u);
    for (Horse* c : {a, b})
        EXPECT_FALSE(c->HasPhysics()) << "no bodies left in the place's world";
    EXPECT_EQ(place.heldCreature, -1);
    EXPECT_EQ(place.selectedCreature, -1);
    EXPECT_EQ(place.hoveredCreature, -1);
    EXPECT_EQ(place.pettingTarget, -1);
    EXPECT_FALSE(place.trailerUnloaded);
    // Two seconds of frames after the save show that the place still runs with its bodies and
    // indices changed.
    for (int i = 0; i < 120; ++i) {
        place.UpdateCommon();
        place.DrawSpeechBubble();
    }
    EXPECT_EQ(place.creatures.size(), 1u);
}

// Adds what prizes need: a game as scene host and a world whose tools can be won. Autosave is off
// for the length of the test.
class Prizes : public Visit {
protected:
    void SetUp() override
    {
        Visit::SetUp();
        savedAutosave = Settings::autosave;
        Settings::autosave = false;
        SetSceneHost(&game);
        world = new World(-1);
        place.BuildPhysics(8.0f, false);
    }
    void TearDown() override
    {
        // Members are destroyed after TearDown, so the place outlives the world deleted here.
        delete world;
        SetSceneHost(nullptr);
        Settings::autosave = savedAutosave;
        Visit::TearDown();
    }
    // One step updates the buttons and then draws the bubble, which moves the prize timer and the
    // bubble's countdown on together.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            place.UpdateButtons();
            place.DrawSpeechBubble();
        }
    }
    Game game;
    World* world = nullptr;
    bool savedAutosave = true;
    Location place;
};

TEST_F(Prizes, AnOpenedItemPrizeIsAnnouncedAndTheTimerWaitsForTheBubble)
{
    Horse* npc = AddCreature(place, "human", 3);
    place.MakeNpc(0);
    place.PresentPrize(12, b2Vec2(160, 100));
    EXPECT_EQ(place.prizeState, 1);
    EXPECT_TRUE(place.buttons[6].visible);
    place.OpenPrize();
    EXPECT_EQ(place.prizeState, 2);
    EXPECT_FALSE(place.buttons[6].visible) << "item prizes hide the present at once";
    ASSERT_EQ(place.items.size(), 1u);
    EXPECT_EQ(place.items[0]->subKind, kItemCactus);
    // The present was at pixel 160, and 160 / 16 = 10 in world units.
    EXPECT_NEAR(place.items[0]->centre.x, 10.0f, 1e-4f);
    Steps(30);
    EXPECT_EQ(place.prizeTimer, 30);
    ASSERT_EQ(place.speaker, npc);
    EXPECT_GT(place.speechTimeLeft, 600) << "the announcement stays longer";
    Steps(200);
    // In 200 steps the timer gains one, from 30 to 31, and then stands still.
    EXPECT_EQ(place.prizeTimer, 31) << "held while the bubble shows";
}

TEST_F(Prizes, NoAnnouncementAndNoExtraTimeWhileTheCharacterSleeps)
{
    Horse* npc = AddCreature(place, "human", 3);
    place.MakeNpc(0);
    npc->state = kHorseAsleep;
    place.PresentPrize(10, b2Vec2(160, 100));
    place.OpenPrize();
    Steps(30);
    EXPECT_EQ(place.speechTimeLeft, 0);
    Steps(5);
    // With no bubble to wait for, each step counts: 30 + 5 = 35.
    EXPECT_EQ(place.prizeTimer, 35);
}

TEST_F(Prizes, AToolPrizeFliesOffAndASecondOpeningSkipsTheWait)
{
    place.PresentPrize(1, b2Vec2(160, 100));
    place.OpenPrize();
    EXPECT_TRUE(world->tools[2].infinite);
    EXPECT_TRUE(place.buttons[6].visible) << "the tool's present stays until the icon flies";
    EXPECT_NE(place.flyingIcon, -1);
    const float y = place.flyingIconPos.y;
    Steps(5);
    // Steps does not draw the buttons, so the icon's place is checked after a separate draw.
    place.DrawButtons(false, false);
    EXPECT_EQ(place.flyingIconPos.y, y) << "waits for the announcement";
    place.OpenPrize();
    // The second opening jumps the timer from the few steps so far to 300, and the icon rises at
    // the next draw.
    EXPECT_EQ(place.prizeTimer, 300);
    Steps(1);
    place.DrawButtons(false, false);
    EXPECT_LT(place.flyingIconPos.y, y);
    Steps(1);
    EXPECT_FALSE(place.buttons[6].visible);
}

TEST_F(Prizes, LeavingOpensAPresentedPrize)
{
    place.PresentPrize(13, b2Vec2(100, 100));
    place.LeaveByTruck();
    // Leaving opens the present by itself, so the prize comes out as an item and is not lost.
    EXPECT_EQ(place.prizeState, 2);
    EXPECT_EQ(place.items.size(), 1u);
}

} // namespace
