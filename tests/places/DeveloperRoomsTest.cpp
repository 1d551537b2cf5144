// The developer rooms: the secret zoo's exhibit, the junk shop's items and the
// GifLand stage.
#include "SidePlaceFixture.h"

#include "places/GifLand.h"
#include "places/JunkShop.h"
#include "places/SecretZoo.h"
#include "scenes/Item.h"
#include "world/Trailer.h"

#include <map>
#include <set>

namespace {

// Puts three side rooms through visits and faked input, then reads back their creatures, items and
// cursor. A test gets its room from InSlot and fills it with Populate, with Visit, or through the
// world's own entry call. Input, Settings and the trailer are global state that the rooms share,
// so flags are put back in TearDown and the trailer's lists are cleared by hand where an exact
// count matters. Leaving is the pair LeaveByTruck and then PackTrailer, after which whatever was
// set down in the trailer area is found in the trailer's lists.
class DeveloperRoomsTest : public SidePlaceTest {
protected:
    void TearDown() override
    {
        // The settings are static and outlive a test, so a demo flag left on would change the
        // exhibit that the next test builds.
        Settings::demo = false;
        Settings::debug = false;
        SidePlaceTest::TearDown();
    }
    // Each visit starts without the bodies of the one before, and the truck's arrival is skipped
    // by forcing it idle. ASSERT_TRUE needs a void function, and a failure there ends Visit but
    // not the calling test.
    template <class Room> static void Visit(Room& room)
    {
        room.DestroyPhysics();
        ASSERT_TRUE(room.Enter());
        room.truckState = kTruckIdle;
    }
    // A click at virtual pixel (x, y): pressed one frame, released the next.
    static void Click(Location& room, float x, float y)
    {
        Input::mouseX = x;
        Input::mouseY = y;
        // leftPressed and leftReleased are edges that may last one Update, while leftDown is the
        // level between them. They are set and cleared by hand around the two frames.
        Input::leftDown = Input::leftPressed = 1;
        room.Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        room.Update();
        Input::leftReleased = 0;
    }
    // The key counts as pressed for exactly one Update; left set, it would act again in the next
    // frame.
    static void PressKey(Location& room, int key)
    {
        Input::keyPressed[key] = true;
        room.Update();
        Input::keyPressed[key] = false;
    }
    // The names come in the order of the creature list, so comparing two results checks the order
    // as well as the set.
    static std::vector<std::string> Names(const Location& room)
    {
        std::vector<std::string> names;
        for (Horse* c : room.creatures)
            names.push_back(CreatureName(c));
        return names;
    }
    // Moves a creature of the room into the trailer area and drops it there.
    static bool DropInTrailer(Location& room, Horse* c)
    {
        const Spot& box = room.spots[kSpotTrailer];
        // The creature is set in the middle of the trailer's spot before the drop is reported, so
        // that where it stands and the spot named in the call agree.
        c->SetPosition(b2Vec2(box.x + box.w / 2, box.y + box.h / 2));
        return room.OnCreatureDropped(room.IndexOfCreature(c), kSpotTrailer);
    }
    // Returns the live list by reference, so a test can empty it. Clearing drops the pointers
    // without deleting the creatures.
    static std::vector<Horse*>& TrailerCreatures() { return Trailer::instance->creatures; }
};

TEST_F(DeveloperRoomsTest, TheZooShowsOneOfEachKindWithItsKeeper)
{
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    zoo->Populate();
    // Populate leaves the zoo empty; keeper and exhibits arrive with Enter.
    EXPECT_TRUE(zoo->creatures.empty());
    // Creatures already riding in the trailer step out into the room on entry, so they are counted
    // first and added to the expected total.
    const size_t trailerBefore = TrailerCreatures().size();
    Visit(*zoo);
    ASSERT_EQ(zoo->creatures.size(), 1 + kZooExhibitCount + trailerBefore);
    ASSERT_NE(zoo->npc, nullptr);
    EXPECT_EQ(zoo->creatures[0], zoo->npc);
    EXPECT_STREQ(CreatureName(zoo->npc), "Zookeeper");
    EXPECT_EQ(Said(*zoo), "Hover over a horse and press W to make it whinny");
    for (int a = 0; a < kZooExhibitCount; ++a) {
        // Index 0 is the keeper, so exhibit a stands at index a + 1.
        Horse* c = zoo->creatures[size_t(a + 1)];
        EXPECT_STREQ(CreatureName(c), kZooExhibits[a]);
        EXPECT_EQ(c->age, 1);
        EXPECT_FALSE(c->playerOwned);
        const HorseRecord* record = RecordBook::Get(c->recordIndex);
        EXPECT_EQ(record->brandStable, 7);
        EXPECT_EQ(record->ownerStable, -1);
        EXPECT_EQ(record->parentA, -1);
        EXPECT_EQ(record->parentB, -1);
    }
    EXPECT_EQ(zoo->title, "The Secret Zoo");
    EXPECT_EQ(zoo->shortName, "Zoo");
    EXPECT_TRUE(zoo->RunsWorld());
}

TEST_F(DeveloperRoomsTest, ExhibitsStandInThreeStaggeredRowsAcrossTheRoom)
{
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    Visit(*zoo);
    struct Case {
        int exhibit;
        float x, y;
    };
    // x = a * 16 / 15 + 2, y = (a mod 3) * 1.75 + 2.
    const Case cases[] = {{0, 2, 2}, {1, 2 + 16.0f / 15, 3.75f}, {2, 2 + 32.0f / 15, 5.5f}, {3, 5.2f, 2}, {15, 18, 2}};
    for (const Case& k : cases) {
        Horse* c = zoo->creatures[size_t(k.exhibit + 1)];
        // Facing is fixed first, so that the torso base is read for the same direction in each
        // case.
        c->facingLeft = false;
        const b2Vec2 base = c->GetTorsoBase();
        EXPECT_NEAR(base.x, k.x, 0.01f) << k.exhibit;
        EXPECT_NEAR(base.y, k.y, 0.01f) << k.exhibit;
    }
}

TEST_F(DeveloperRoomsTest, TheExhibitIsBuiltAfreshAtEveryVisit)
{
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    // With an empty trailer the room holds the keeper and the exhibits alone, so the counts below
    // are exact.
    TrailerCreatures().clear();
    Visit(*zoo);
    const std::vector<std::string> first = Names(*zoo);
    zoo->LeaveByTruck();
    zoo->PackTrailer();
    Visit(*zoo);
    // Exhibits kept from the first visit would add to the new ones and show as a larger count.
    EXPECT_EQ(zoo->creatures.size(), size_t(1 + kZooExhibitCount)) << "not 32 exhibits";
    EXPECT_EQ(Names(*zoo), first);
    ASSERT_NE(zoo->npc, nullptr);
    EXPECT_STREQ(CreatureName(zoo->npc), "Zookeeper");
    EXPECT_EQ(Said(*zoo), "Hover over a horse and press W to make it whinny");
}

TEST_F(DeveloperRoomsTest, InDemoModeNineExhibitsAreNamedHorseByNumber)
{
    // The flag has to be set before Visit, because the exhibit is built on entry.
    Settings::demo = true;
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    TrailerCreatures().clear();
    Visit(*zoo);
    ASSERT_EQ(zoo->creatures.size(), size_t(1 + kZooDemoExhibitCount));
    EXPECT_EQ(Said(*zoo), "Special Zoo access is for Maple Play Circle only!");
    for (int a = 0; a < kZooDemoExhibitCount; ++a) {
        Horse* c = zoo->creatures[size_t(a + 1)];
        // The right side is a std::string, so EXPECT_EQ compares the text and not two character
        // pointers.
        EXPECT_EQ(CreatureName(c), "Horse" + std::to_string(a));
        c->facingLeft = false;
        // Demo exhibits stand two units apart from x = 2, so number 3 is at 3 * 2 + 2 = 8.
        EXPECT_NEAR(c->GetTorsoBase().x, float(a) * 2 + 2, 0.01f) << a;
    }
}

TEST_F(DeveloperRoomsTest, AnExhibitDroppedInTheTrailerLeavesWithThePlayer)
{
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    TrailerCreatures().clear();
    Visit(*zoo);
    Horse* tiger = zoo->creatures[1];
    Horse* giraffe = zoo->creatures[2];
    // Spot -1 is a drop outside any spot: it is accepted but does not change the owner, unlike the
    // trailer drop that follows.
    EXPECT_TRUE(zoo->OnCreatureDropped(2, -1));
    EXPECT_FALSE(giraffe->playerOwned);
    EXPECT_TRUE(DropInTrailer(*zoo, tiger));
    EXPECT_TRUE(tiger->playerOwned);

    zoo->LeaveByTruck();
    zoo->PackTrailer();
    ASSERT_EQ(TrailerCreatures().size(), 1u);
    // The trailer takes over the same object, not a copy, and the zoo's list lets go of it.
    EXPECT_EQ(TrailerCreatures()[0], tiger);
    EXPECT_EQ(zoo->IndexOfCreature(tiger), -1);

    // Back in the zoo: a full exhibit again, and the tiger rides along.
    Visit(*zoo);
    // The keeper, the tiger that rode along and a full new exhibit, hence 2 + kZooExhibitCount.
    // The old tiger does not take the place of the new one.
    EXPECT_EQ(zoo->creatures.size(), size_t(2 + kZooExhibitCount));
    EXPECT_NE(zoo->IndexOfCreature(tiger), -1);
    EXPECT_TRUE(TrailerCreatures().empty());
}

TEST_F(DeveloperRoomsTest, AnyoneInTheZooMayBeCarriedAndNobodyTalks)
{
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    Visit(*zoo);
    // Reading the speech also empties it, so the check after the grab sees just what the grab
    // itself caused.
    Said(*zoo);
    const int keeper = zoo->IndexOfCreature(zoo->npc);
    ASSERT_GE(keeper, 0);
    // Asserted so that a sleeping keeper cannot be the reason for the silence below.
    ASSERT_TRUE(zoo->npc->IsAwake());
    EXPECT_TRUE(zoo->CanGrabCreature(keeper, -1));
    EXPECT_TRUE(zoo->CanGrabCreature(5, -1));
    zoo->OnCreatureGrabbed(keeper);
    EXPECT_EQ(Said(*zoo), "");
    // The keeper carried into the trailer leaves with the player too.
    EXPECT_TRUE(DropInTrailer(*zoo, zoo->npc));
    // The dropped keeper stays in the room's list until the trailer is packed, so the index is
    // still good.
    EXPECT_TRUE(zoo->creatures[size_t(keeper)]->playerOwned);
}

// The keeper's hint holds: in developer mode W makes the creature under the
// pointer call out (its head and jaw move); V does not.
TEST_F(DeveloperRoomsTest, WOverAnExhibitMakesItWhinny)
{
    Settings::debug = true;
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    Visit(*zoo);
    Horse* tiger = zoo->creatures[1];
    // Looks for a head limb whose motor has been told to oscillate; that command is the visible
    // trace of a call.
    auto headCalls = [tiger] {
        for (const Limb& limb : tiger->limbs)
            if (limb.kind == kLimbHead && limb.motorCommand == kMotorOscillate)
                return true;
        return false;
    };
    // The pointer follows the middle of the tiger's torso as it settles.
    auto pressOverTiger = [&](int key) {
        ASSERT_NE(tiger->limbs[0].body, nullptr);
        const b2Vec2 middle = 0.5f * (tiger->limbs[0].body->GetPosition() + tiger->GetTorsoBase());
        // World to screen: take off the camera, then scale. At 16 pixels per unit, a point 3 units
        // right of the camera is at pixel 48.
        const b2Vec2 p = zoo->pixelsPerUnit * (middle - zoo->camera);
        Input::mouseX = p.x;
        Input::mouseY = p.y;
        // One frame lets the room find the hovered creature at the new pointer position before the
        // key arrives in the next frame.
        zoo->Update();
        ASSERT_EQ(zoo->hoveredCreature, zoo->IndexOfCreature(tiger));
        PressKey(*zoo, key);

    };
    // V comes first, since a head already moving from W would spoil the check that V does nothing.
    pressOverTiger('v');
    EXPECT_FALSE(headCalls());
    pressOverTiger('w');
    EXPECT_TRUE(headCalls());
}

TEST_F(DeveloperRoomsTest, TheJunkShopLaysOutEveryItemKindInRowsOfSixteen)
{
    auto* shop = InSlot<JunkShop>(kPlaceJunkShop);
    // Unlike the zoo, the shop is stocked by Populate, before anyone enters.
    shop->Populate();
    ASSERT_EQ(shop->items.size(), size_t(kJunkShopItemKinds));
    std::map<int, std::set<int>> rows;
    for (size_t i = 0; i < shop->items.size(); ++i) {
        const Item* item = dynamic_cast<Item*>(shop->items[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Type(), int(i));
        const b2Vec2 spot = JunkShopItemSpot(int(i));
        EXPECT_NEAR(item->centre.x, spot.x, 0.001f) << i;
        EXPECT_NEAR(item->centre.y, spot.y, 0.001f) << i;
        EXPECT_TRUE(item->owned) << "free to take";
        // Sixteen kinds to a row: kind 15 falls in row 0, 16 in row 1 and 48 in row 3.
        rows[int(i) / 16].insert(item->Type());
    }
    struct Case {
        int kind;
        float x, y;
    };
    // With column c and row r, x = 20 * (c + 1) / 17 and y = 2.25 + 1.25 * r. Kind 47 is column 15
    // of row 2, so x = 320 / 17 and y = 4.75.
    const Case cases[] = {{0, 20.0f / 17, 2.25f}, {15, 320.0f / 17, 2.25f}, {16, 20.0f / 17, 3.5f},
                          {47, 320.0f / 17, 4.75f}, {48, 20.0f / 17, 6.0f}, {49, 40.0f / 17, 6.0f}};
    for (const Case& k : cases) {
        EXPECT_NEAR(JunkShopItemSpot(k.kind).x, k.x, 0.001f) << k.kind;
        EXPECT_NEAR(JunkShopItemSpot(k.kind).y, k.y, 0.001f) << k.kind;
    }
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], (std::set<int>{48, 49}));
    EXPECT_EQ(shop->title, "Junk Shop (debug)");
    EXPECT_EQ(shop->shortName, "Junk");
}

TEST_F(DeveloperRoomsTest, WhatIsCarriedOffIsGoneFromTheShopForGood)
{
    auto* shop = InSlot<JunkShop>(kPlaceJunkShop);
    shop->Populate();
    Trailer::instance->items.clear();
    Visit(*shop);
    ASSERT_EQ(shop->items.size(), size_t(kJunkShopItemKinds));
    MapActor* apple = shop->items[2];
    const Spot& box = shop->spots[kSpotTrailer];
    // No drop is reported here: for an item, lying in the trailer's spot when the truck leaves is
    // enough.
    apple->centre = b2Vec2(box.x + box.w / 2, box.y + box.h / 2);
    shop->LeaveByTruck();
    shop->PackTrailer();
    ASSERT_EQ(Trailer::instance->items.size(), 1u);
    EXPECT_EQ(Trailer::instance->items[0], apple);
    EXPECT_EQ(shop->items.size(), size_t(kJunkShopItemKinds - 1));

    // The next visit makes nothing new: the apple comes back only in the trailer.
    Trailer::instance->items.clear();
    // Packing took the apple off the shop's list and the trailer's list has just been cleared, so
    // the test is its last holder and deletes it.
    delete apple;
    Visit(*shop);
    EXPECT_EQ(shop->items.size(), size_t(kJunkShopItemKinds - 1));
    for (MapActor* a : shop->items)
        EXPECT_NE(dynamic_cast<Item*>(a)->Type(), 2);
}

TEST_F(DeveloperRoomsTest, GifLandIsAZoomedStageTheTruckDoesNotEnter)
{
    auto* stage = InSlot<GifLand>(kPlaceGifLand);
    stage->Populate();
    Horse* mine = new Horse;
    mine->InitFromPopulation("horse", 2, -1);
    mine->playerOwned = true;
    Trailer::instance->AddHorse(mine);
    // A copy of the pointers, not a reference, so that later changes to the trailer would show.
    const std::vector<Horse*> trailer = TrailerCreatures();
    world->EnterLocation(kPlaceGifLand, true);
    EXPECT_EQ(world->currentLocation, kPlaceGifLand);
    EXPECT_EQ(stage->pixelsPerUnit, 32.0f);
    EXPECT_EQ(stage->frames, 1);
    // The stage differs from the zoo here: the player's horse stays in the trailer instead of
    // stepping out.
    EXPECT_TRUE(stage->creatures.empty());
    EXPECT_EQ(TrailerCreatures(), trailer);
    EXPECT_EQ(stage->title, "GifLand");
    EXPECT_EQ(stage->shortName, "");

    // The exit button leaves at once, with the trailer as it was.
    const Button* exit = stage->FindButton(kButtonExit);
    ASSERT_NE(exit, nullptr);
    // Two pixels in from the button's corner is inside it.
    Click(*stage, exit->x + 2, exit->y + 2);
    EXPECT_EQ(world->currentLocation, -1);
    EXPECT_EQ(TrailerCreatures(), trailer);
    EXPECT_EQ(stage->physicsWorld, nullptr);
}

TEST_F(DeveloperRoomsTest, SpaceAlwaysLeavesExactlyOneCrazyHorseOnTheStage)
{
    auto* stage = InSlot<GifLand>(kPlaceGifLand);
    Visit(*stage);
    ASSERT_TRUE(stage->creatures.empty());
    PressKey(*stage, ' ');
    ASSERT_EQ(stage->creatures.size(), 1u);
    Horse* first = stage->creatures[0];
    EXPECT_EQ(first->age, 1);
    EXPECT_TRUE(first->HasPhysics());
    EXPECT_NEAR(first->GetBottomY(), GifLand::kFloorY, 0.3f);

    // A second press replaces it; creatures the stage held before go too.
    AddCreature(*stage, "cow", 6, 4, false);
    // Two creatures are on the stage at this point, the first crazy horse and the cow, and both
    // must make way.
    PressKey(*stage, ' ');
    ASSERT_EQ(stage->creatures.size(), 1u);
    EXPECT_EQ(stage->creatures[0]->age, 1) << "a new crazy horse, the cow gone";
    EXPECT_EQ(stage->frames, 2);
}

TEST_F(DeveloperRoomsTest, GStartsTheStagesCreatureWalking)
{
    auto* stage = InSlot<GifLand>(kPlaceGifLand);
    Visit(*stage);
    // With nobody on the stage the key must pass without effect.
    PressKey(*stage, 'g');
    EXPECT_TRUE(stage->creatures.empty());
    PressKey(*stage, ' ');
    ASSERT_EQ(stage->creatures.size(), 1u);
    Horse* c = stage->creatures[0];
    // Hunger and tiredness are cleared so that neither can have a say in whether it walks.
    c->hungry = c->tired = false;
    // If it were walking already, the check after the key would prove nothing.
    ASSERT_NE(c->motionMode, kMotionGait);
    PressKey(*stage, 'g');
    EXPECT_EQ(c->motionMode, kMotionGait);
}

TEST_F(DeveloperRoomsTest, TheCarryingHandHidesOnTheStageOnly)
{
    auto* stage = InSlot<GifLand>(kPlaceGifLand);
    Visit(*stage);
    PressKey(*stage, ' ');
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    Visit(*zoo);
    for (Location* room : {static_cast<Location*>(stage), static_cast<Location*>(zoo)}) {
        // The hold is set up directly, with creature 0 of each room and the button down, instead
        // of being played through a grab.
        room->heldCreature = 0;
        room->pressedCreature = 0;
        Input::leftDown = 1;
        room->Update();
        Input::leftDown = 0;
        // Shape -1 draws no cursor. Once the creature is let go, both rooms show the arrow again.
        EXPECT_EQ(room->cursorShape, room == stage ? -1 : kCursorClosedHand);
        room->heldCreature = room->pressedCreature = -1;
        room->Update();
        EXPECT_EQ(room->cursorShape, kCursorArrow);
    }
}

} // namespace
