/*
 * Checks the trailer scene together with the island that its truck drives over. The fixture builds
 * a whole world and parks the truck at a known spot, so a test can change the shared
 * Trailer::instance and read the result from the trailer's own lists or from world->items.
 * Creatures go in through AddHorse, which gives them a record and a home place. Enter then creates
 * the physics world, and ReleaseOutside takes it down again while moving what lies outside the box
 * to the island around the truck. The remaining tests cover population from the settings, the
 * saved bytes and the way home shown for a tired creature.
 */
#include "world/Trailer.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "scenes/Item.h"
#include "world/Stable.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
class TrailerTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        OpenGrid(40, 40);
        // Taken after Build, which creates the scene. A test that builds a second world has to
        // fetch the instance again.
        trailer = Trailer::instance;
        // Released cargo is placed relative to the truck, so a fixed truck position gives exact
        // expected places.
        world->truck->centre = b2Vec2(600, 600);
    }
    // The -1 stands where a helix model gets its chromosome row, so these are ordinary horses. The
    // caller holds the pointer until AddHorse puts it into the trailer's list.
    Horse* NewCreature(int age)
    {
        Horse* c = new Horse();
        c->InitFromPopulation("horse", age, -1);
        return c;
    }
    // The wild creature the last release put on the island.
    WildAI* LastReleased() { return static_cast<WildAI*>(world->items.back()); }
    // The spot stores its top left corner and its size. A box at (10, 6.75) measuring 10 by 4.5
    // has its centre at (15, 9).
    b2Vec2 BoxCentre() const
    {
        const Spot& box = trailer->spots[kSpotTrailer];
        return b2Vec2(box.x + box.w / 2, box.y + box.h / 2);
    }

    Trailer* trailer = nullptr;
};
} // namespace

TEST_F(TrailerTest, BoxSitsInTheBottomRightOfTheView)
{
    ASSERT_FALSE(trailer->spots.empty());
    const Spot& box = trailer->spots[kSpotTrailer];
    // The box spans x from 10 to 20 and y from 6.75 to 11.25, which puts its far corner at (20,
    // 11.25).
    EXPECT_FLOAT_EQ(box.x, 10);
    EXPECT_FLOAT_EQ(box.y, 6.75f);
    EXPECT_FLOAT_EQ(box.w, 10);
    EXPECT_FLOAT_EQ(box.h, 4.5f);
    EXPECT_EQ(trailer->locationId, -1);
    EXPECT_NE(trailer->FindButton(kButtonExit), nullptr);
}

TEST_F(TrailerTest, AddHorseNamesAndOwnsTheCreature)
{
    struct Case {
        const char* what;
        bool hasRecord;
        const char* name;
        const char* expected;
    };
    // A missing record and a record with an empty name must both end up as "Horse", while a name
    // already given is kept.
    const Case cases[] = {
        {"no record", false, "", "Horse"},
        {"record with an empty name", true, "", "Horse"},
        {"named record", true, "Silver Dapple", "Silver Dapple"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Horse* c = NewCreature(3);
        // Stays -1 in the first case, where AddHorse itself has to create the record.
        int record = -1;
        if (k.hasRecord) {
            record = RecordBook::Add(false, 4, 4, -1, -1);
            RecordBook::SetName(record, k.name);
            c->recordIndex = record;
        }
        trailer->AddHorse(c);
        EXPECT_EQ(trailer->creatures.back(), c);
        EXPECT_TRUE(c->playerOwned);
        // Asserted rather than expected, because the record is dereferenced a few lines below.
        ASSERT_TRUE(RecordBook::Valid(c->recordIndex));
        if (k.hasRecord) {
            EXPECT_EQ(c->recordIndex, record);
        }
        const HorseRecord* r = RecordBook::Get(c->recordIndex);
        EXPECT_EQ(r->name, k.expected);
        EXPECT_EQ(r->ownerStable, kPlaceHome);
        EXPECT_FALSE(r->unnamed);
        EXPECT_EQ(r->brandStable, kPlaceHome);  // owning brands it too
        // Home is inside the box, one unit in from every side, lifted by half a unit.
        const Spot& box = trailer->spots[kSpotTrailer];
        // With the box at (10, 6.75), x may run from 11 to 19. One unit in gives y from 7.75 to
        // 10.25, and the lift of 0.5 makes that 7.25 to 9.75.
        EXPECT_GE(c->restPoint.x, box.x + 1);
        EXPECT_LE(c->restPoint.x, box.x + box.w - 1);
        EXPECT_GE(c->restPoint.y, box.y + 0.5f);
        EXPECT_LE(c->restPoint.y, box.y + box.h - 1.5f);
    }
    EXPECT_TRUE(trailer->hadCreature);
}

TEST_F(TrailerTest, TheFirstCreatureArrivesAgeTwoAndFedAndLaterOnesKeepTheirAge)
{
    // Makes the next AddHorse count as the very first one, whatever the build left in the flag.
    trailer->hadCreature = false;
    Horse* first = NewCreature(5);
    first->hungry = true;
    first->state = kHorseExcited;
    trailer->AddHorse(first);
    EXPECT_EQ(first->age, 2);
    EXPECT_FALSE(first->hungry);
    EXPECT_EQ(first->state, kHorseNormal);
    EXPECT_TRUE(trailer->hadCreature);

    // The flag is set by now, so the same age and hunger must pass through untouched.
    Horse* second = NewCreature(5);
    second->hungry = true;
    trailer->AddHorse(second);
    EXPECT_EQ(second->age, 5);
    EXPECT_TRUE(second->hungry);

    // Age 0 has its own rule: the foal arrives tired, although it is not the first creature.
    Horse* foal = NewCreature(0);
    trailer->AddHorse(foal);
    EXPECT_TRUE(foal->tired);
    EXPECT_EQ(foal->age, 0);
}

TEST_F(TrailerTest, RestorePositionsPutsEveryCreatureBackHome)
{
    Horse* a = NewCreature(3);
    Horse* b = NewCreature(3);
    trailer->AddHorse(a);
    trailer->AddHorse(b);
    // AddHorse has already put both at home, so the torso positions read here are what
    // RestorePositions has to bring back.
    const b2Vec2 homeA = a->GetTorsoBase(), homeB = b->GetTorsoBase();
    a->SetPosition(b2Vec2(2, 3));
    b->SetPosition(b2Vec2(30, 1));
    // Without a real move the checks after RestorePositions would pass even if it did nothing.
    ASSERT_GT((a->GetTorsoBase() - homeA).Length(), 1.0f);
    trailer->RestorePositions();
    EXPECT_LT((a->GetTorsoBase() - homeA).Length(), 0.01f);
    EXPECT_LT((b->GetTorsoBase() - homeB).Length(), 0.01f);
}

TEST_F(TrailerTest, EnterCentresTheBoxAndFloatsTheCargoInTheVialWorld)
{
    trailer->AddHorse(NewCreature(3));
    for (bool vial : {false, true}) {
        SCOPED_TRACE(vial ? "vial world" : "island");
        world->truck->inVialWorld = vial;
        const int visits = trailer->visits;
        // Cleared in both rounds, so a true value afterwards must come from Enter.
        trailer->opened = false;
        ASSERT_TRUE(trailer->Enter());
        // The box centre (15, 9) less half of a 20 by 11.25 view, which is (10, 5.625), gives (5,
        // 3.375).
        EXPECT_EQ(trailer->camera, b2Vec2(5, 3.375f));
        ASSERT_NE(trailer->physicsWorld, nullptr);
        EXPECT_EQ(trailer->physicsWorld->GetGravity(), vial ? b2Vec2(0, 0) : b2Vec2(0, 10));
        EXPECT_EQ(trailer->vialMode, vial);
        EXPECT_EQ(trailer->visits, visits + 1);
        EXPECT_EQ(trailer->openFrames, 0);
        EXPECT_TRUE(trailer->opened);
        EXPECT_TRUE(trailer->creatures[0]->HasPhysics());
        // The next round enters again and needs to start without the physics world of this one.
        trailer->DestroyPhysics();
    }
    world->truck->inVialWorld = false;
}

TEST_F(TrailerTest, ReleaseOutsideSetsFreeWhatLiesOutsideTheBox)
{
    trailer->droppedOutside = true;
    Horse* staying = NewCreature(3);
    Horse* dragged = NewCreature(3);
    Horse* lost = NewCreature(3);
    for (Horse* c : {staying, dragged, lost})
        trailer->AddHorse(c);
    trailer->Enter();
    const b2Vec2 centre = BoxCentre();
    // Eight units left of the centre is x 7, three units beyond the box's left edge at 10.
    dragged->SetPosition(centre + b2Vec2(-8, -2));
    // Read back from the torso, since the place on the island is worked out from the torso and not
    // from the point passed to SetPosition.
    const b2Vec2 draggedOffset = dragged->GetTorsoBase() - centre;
    // Physics gone wrong: the creature has no finite place any more.
    lost->DestroyPhysics();
    // The bodies are destroyed first, so that this pose is what the creature's position is read
    // from.
    lost->limbs[0].pose.x = NAN;

    Item* kept = trailer->SpawnItem(2, centre.x, centre.y);
    Item* outside = trailer->SpawnItem(2, centre.x - 7, centre.y);
    // Neither a creature nor an item. It lies outside the box, yet it must not reach the island,
    // and it is gone from the trailer's list afterwards.
    MapActor* notAnItem = new MapActor(kEntityHole);
    notAnItem->centre = b2Vec2(1, 1);
    trailer->items.push_back(notAnItem);

    const size_t before = world->items.size();
    game.current = trailer;
    trailer->ReleaseOutside();

    EXPECT_EQ(trailer->physicsWorld, nullptr);
    ASSERT_EQ(trailer->creatures.size(), 1u);
    EXPECT_EQ(trailer->creatures[0], staying);
    // The three are the dragged horse, the lost horse and the outside item.
    ASSERT_EQ(world->items.size(), before + 3);
    const b2Vec2 truck = world->truck->centre;
    // Searches what was added since the count was taken and returns the actor carrying the given
    // horse, or null. The kind is tested before the cast because the list holds other actors too.
    auto released = [&](Horse* c) -> const MapActor* {
        for (size_t i = before; i < world->items.size(); i++)
            if (world->items[i]->kind == kEntityCreature && static_cast<WildAI*>(world->items[i])->creature == c)
                return world->items[i];
        return nullptr;
    };
    const MapActor* d = released(dragged);
    ASSERT_NE(d, nullptr);
    // One trailer unit becomes three island units, measured from the box centre and applied at the
    // truck.
    EXPECT_NEAR(d->centre.x, truck.x + 3 * draggedOffset.x, 0.01f);
    EXPECT_NEAR(d->centre.y, truck.y + 3 * draggedOffset.y, 0.01f);
    EXPECT_FALSE(dragged->playerOwned);
    const MapActor* l = released(lost);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->centre, truck);  // not lost: it lands at the truck

    ASSERT_EQ(trailer->items.size(), 1u);
    EXPECT_EQ(trailer->items[0], kept);
    // Items cross after the creatures, so the outside item ends up last in the list.
    EXPECT_EQ(world->items.back(), outside);
    // Seven units left of the box centre, times three, is 21 left of the truck.
    EXPECT_EQ(outside->centre, truck + b2Vec2(-21, 0));

    EXPECT_EQ(trailer->visits, 10);  // the hint is retired
    EXPECT_EQ(game.pending, world);
}

TEST_F(TrailerTest, ACreatureInsideStaysUnlessBothItsAndTheScenesPhysicsFailed)
{
    for (bool sceneBroken : {false, true}) {
        SCOPED_TRACE(sceneBroken ? "scene failed too" : "only the creature failed");
        Horse* c = NewCreature(3);
        trailer->AddHorse(c);
        trailer->Enter();
        // Set after Enter, so the flags describe the physics that has just been made. The horse
        // itself never leaves its home inside the box.
        c->physicsBroken = true;
        trailer->physicsBroken = sceneBroken;
        trailer->ReleaseOutside();
        EXPECT_EQ(trailer->IndexOfCreature(c) != -1, !sceneBroken);
        if (sceneBroken) {
            ASSERT_EQ(world->items.back()->kind, kEntityCreature);
            EXPECT_EQ(static_cast<WildAI*>(world->items.back())->creature, c);
        }
    }
}

TEST_F(TrailerTest, AnAnimalDroppedOutsideWalksOff)
{
    struct Case {
        const char* what;
        float x;
        bool hungry;
        bool facesLeft;
    };
    // At x 8 a fed animal faces left, away from the box, and a hungry one faces right, towards it.
    // At x 22, past the box's right edge at 20, away means right.
    const Case cases[] = {
        {"fed, left half", 8, false, true},
        {"hungry, left half", 8, true, false},
        {"fed, right half", 22, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Horse* c = NewCreature(3);
        trailer->AddHorse(c);
        trailer->Enter();
        c->hungry = k.hungry;
        // Starts the animal facing the wrong way, so the check passes only if the drop turns it.
        c->facingLeft = !k.facesLeft;
        c->SetPosition(b2Vec2(k.x, 5));
        trailer->droppedOutside = false;
        // Looked up each round, because the creatures of earlier rounds are still in the list.
        const int index = trailer->IndexOfCreature(c);
        // Spot -1 means that the drop landed on no spot.
        EXPECT_TRUE(trailer->OnCreatureDropped(index, -1));
        EXPECT_EQ(c->facingLeft, k.facesLeft);
        EXPECT_TRUE(c->HasPhysics());
        EXPECT_TRUE(trailer->droppedOutside);
        trailer->DestroyPhysics();
    }
    // A drop on the box changes nothing.
    Horse* c = trailer->creatures[0];
    trailer->droppedOutside = false;
    const bool facing = c->facingLeft;
    EXPECT_TRUE(trailer->OnCreatureDropped(0, kSpotTrailer));
    EXPECT_FALSE(trailer->droppedOutside);
    EXPECT_EQ(c->facingLeft, facing);
}

TEST_F(TrailerTest, PopulateGivesTheDeveloperHorsesAndTheTutorialFlags)
{
    // The settings are read while the world is built, so the world from SetUp has to go first.
    delete world;
    world = nullptr;
    Settings::horses = 3;
    Settings::tut = false;
    Build();
    // Reset before the first assertion, which could leave the test early and let later worlds be
    // built with these horses.
    Settings::horses = 0;
    Trailer* t = Trailer::instance;
    ASSERT_EQ(t->creatures.size(), 3u);
    const char* names[3] = {"Guilty Pasture", "Norse Horse", "Daïsy"};
    for (int i = 0; i < 3; i++) {
        Horse* c = t->creatures[size_t(i)];
        EXPECT_EQ(std::string(CreatureName(c)), names[i]);
        EXPECT_TRUE(c->playerOwned);
        // Three homes spread over 8 units from x 12 give 12, 14.67 and 17.33.
        EXPECT_NEAR(c->restPoint.x, 12 + 8 * float(i) / 3, 1e-5);
        // The flags are set after the fixtures: the first horse still gets its treatment.
        EXPECT_EQ(c->age, i == 0 ? 2 : 1);
    }
    EXPECT_TRUE(t->hadCreature);
    EXPECT_TRUE(t->droppedOutside);
    EXPECT_EQ(t->visits, 0);
}

TEST_F(TrailerTest, ItsOwnRecordIsVisitsAndThreeFlags)
{
    // 258 is 1 * 256 + 2, so the bytes 2, 1, 0, 0 show that the low byte comes first. The flags
    // take four bytes each as well, 16 bytes in total.
    trailer->visits = 258;
    trailer->droppedOutside = true;
    trailer->hadCreature = false;
    trailer->opened = true;
    ByteStream::Reset(-1);
    trailer->Save();
    const std::vector<uint8_t> bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    const std::vector<uint8_t> expected = {2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    // A flag is true only for 1; the reader takes the four fields in order.
    const uint8_t stored[16] = {7, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    ByteStream::LoadBytes(stored, 16);
    trailer->Load();
    EXPECT_EQ(trailer->visits, 7);
    EXPECT_FALSE(trailer->droppedOutside);
    EXPECT_TRUE(trailer->hadCreature);
    // The three flags all end opposite to their values before Load, so none can pass by being left
    // alone.
    EXPECT_FALSE(trailer->opened);
}

TEST_F(TrailerTest, ATiredCreatureInTheTrailerShowsTheWayHomeUntilThePlayerHasSlept)
{
    // The flag is global and outlives the test, so its value is kept here and put back at the end.
    const bool slept = StableFlags.sleptOnce;
    for (bool sleptOnce : {false, true}) {
        SCOPED_TRACE(sleptOnce ? "slept at home" : "never slept");
        StableFlags.sleptOnce = sleptOnce;
        // The round before may have set a target, so both rounds start from none.
        world->targetLocation = -1;
        world->ReturnToWorld();
        EXPECT_EQ(world->targetLocation, -1);  // nobody tired yet
        Horse* c = NewCreature(3);
        c->tired = true;
        trailer->AddHorse(c);
        world->ReturnToWorld();
        EXPECT_EQ(world->targetLocation, sleptOnce ? -1 : kPlaceHome);
        // The list is emptied by hand and the horse deleted here, so the next round begins with
        // nobody tired.
        trailer->creatures.clear();
        delete c;
    }
    StableFlags.sleptOnce = slept;
}
