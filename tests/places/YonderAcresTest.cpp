// The retirement farm: the $100 fee, the refund within the same visit, Bitsy's
// talk and the record.
#include "SidePlaceFixture.h"

#include "engine/ByteStream.h"
#include "places/SidePlaceRecords.h"
#include "places/YonderAcres.h"
#include "world/SaveCheck.h"

namespace {

// Drives the farm through its drop, grab and update calls. Money and ownership are read from the
// world and the horse, and the spoken lines through Said.
class YonderAcresTest : public SidePlaceTest {
protected:
    YonderAcres* Farm()
    {
        YonderAcres* farm = InSlot<YonderAcres>(kPlaceAcres);
        farm->Populate();
        Visit(*farm);
        return farm;
    }
    // Starts a new visit on the same farm. The physics of the last visit is torn down before
    // Enter, so this can be called repeatedly, and the truck is set idle at once so that no test
    // has to wait for it.
    static void Visit(YonderAcres& farm)
    {
        farm.DestroyPhysics();
        ASSERT_TRUE(farm.Enter());
        farm.truckState = kTruckIdle;
    }
    Horse* OldHorse(YonderAcres& farm)
    {
        Horse* c = AddCreature(farm, "horse", 16, 9, true);
        // An age equal to the lifespan already counts as old enough for the farm.
        c->age = c->lifespan;
        return c;
    }
    // Calls the drop handler directly, without the mouse; the result tells whether the farm
    // accepted the drop.
    static bool Drop(YonderAcres& farm, Horse* c, int spot)
    {
        return farm.OnCreatureDropped(farm.IndexOfCreature(c), spot);
    }
};

TEST_F(YonderAcresTest, RetiringAndTakingBackInOneVisit)
{
    YonderAcres* farm = Farm();
    Horse* old = OldHorse(*farm);
    world->money = 100;
    // Throws away whatever was said on entering, so the next call returns only the answer to the
    // drop.
    Said(*farm);
    EXPECT_TRUE(Drop(*farm, old, YonderAcres::kPasture));
    EXPECT_EQ(world->money, 0) << "exactly $100 is enough";
    EXPECT_FALSE(old->playerOwned);
    EXPECT_TRUE(farm->retiredOnce);
    // Finding the text at position 0 makes this a test of how the line starts; its ending is left
    // open.
    EXPECT_EQ(Said(*farm).rfind("I'll take good care of ", 0), 0u);

    // Round trips in the same visit: each retirement is charged, each return refunded.
    for (int round = 0; round < 2; ++round) {
        // The horse is in the pasture when each round begins, so the refund comes first: money
        // goes 0, 100, 0.
        EXPECT_TRUE(Drop(*farm, old, kSpotTrailer));
        EXPECT_TRUE(old->playerOwned);
        EXPECT_EQ(world->money, 100) << round;
        EXPECT_EQ(Said(*farm), "Oh, you changed your mind");
        EXPECT_TRUE(Drop(*farm, old, YonderAcres::kPasture));
        EXPECT_EQ(world->money, 0) << round;
        Said(*farm);
    }
    // The next visit: a resident carried to the trailer brings nothing back.
    Visit(*farm);
    // The drop itself is accepted, but ownership and money stay as they are: the refund ends with
    // the visit in which the horse was retired.
    EXPECT_TRUE(Drop(*farm, old, kSpotTrailer));
    EXPECT_FALSE(old->playerOwned);
    EXPECT_EQ(world->money, 0);
}

TEST_F(YonderAcresTest, RefusesTheYoungAndThoseWhoCannotPay)
{
    struct Case {
        bool tooOld;
        int money;
        bool accepted;
        const char* line;
        int moneyAfter;
    };
    // Age 1 is refused whatever the money, $99 is one short of the fee, and $150 leaves $50.
    const Case cases[] = {
        {false, 500, false, "I only take care of old horses", 500},
        {true, 99, false, "It'll cost $100", 99},
        {true, 150, true, nullptr, 50},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh farm, so a horse retired in one cannot affect the next.
        YonderAcres* farm = Farm();
        Horse* h = OldHorse(*farm);
        if (!c.tooOld)
            h->age = 1;
        world->money = c.money;
        Said(*farm);
        EXPECT_EQ(Drop(*farm, h, YonderAcres::kPasture), c.accepted) << c.money;
        EXPECT_EQ(world->money, c.moneyAfter);
        EXPECT_EQ(h->playerOwned, !c.accepted);
        // The accepted case has no fixed line, and a null pointer must not reach the string
        // comparison.
        if (c.line) {
            EXPECT_EQ(Said(*farm), c.line);
        }
    }
}

TEST_F(YonderAcresTest, TooOldCreaturesCanBeLiftedEvenFromTheFarm)
{
    YonderAcres* farm = Farm();
    Horse* old = OldHorse(*farm);
    // Turns the horse into a resident: the right to lift it comes from its age here, not from
    // ownership.
    old->playerOwned = false;
    EXPECT_TRUE(farm->CanGrabCreature(farm->IndexOfCreature(old), -1));
    EXPECT_FALSE(farm->CanGrabCreature(farm->IndexOfCreature(farm->npc), -1)) << "Bitsy stays put";
}

TEST_F(YonderAcresTest, AnEmptyFarmOffersTheServiceThenTheHint)
{
    YonderAcres* farm = Farm();
    for (int i = 0; i < 60; ++i)
        farm->Update();
    EXPECT_EQ(Said(*farm), "I'll take care of your old horses for $100");
    EXPECT_EQ(farm->talkStage, 1);
    // With an old horse now present, grabbing Bitsy brings the hint and moves the talk from stage
    // 1 to 2.
    OldHorse(*farm);
    farm->OnCreatureGrabbed(farm->IndexOfCreature(farm->npc));
    EXPECT_EQ(farm->talkStage, 2);
    EXPECT_NE(Said(*farm).find("Try it"), std::string::npos);
}

TEST_F(YonderAcresTest, ScratchingAHorseOnceEndsTheHints)
{
    YonderAcres* farm = Farm();
    Horse* horse = AddCreature(*farm, "horse", 9, 9, true);
    for (int i = 0; i < 30; ++i)
        farm->Update();
    // Strokes the horse by moving the mouse 3 pixels to either side of a point on its torso, 6
    // pixels from frame to frame. The point is worked out anew each frame because the horse may
    // move, and goes from world units to pixels through the camera's corner and scale.
    auto scratch = [&](int frames) {
        std::string said;
        for (int i = 0; i < frames; ++i) {
            const b2Vec2 at = horse->GetTorsoBase() - b2Vec2(0.3f, 0.4f);
            Input::mouseX = (at.x - farm->camera.x) * farm->pixelsPerUnit + (i % 2 ? 3.0f : -3.0f);
            Input::mouseY = (at.y - farm->camera.y) * farm->pixelsPerUnit;
            farm->Update();
            // Speech is collected every frame, so a line that shows only briefly is not missed.
            said += Said(*farm) + " ";
        }
        return said;
    };
    const std::string first = scratch(80);
    EXPECT_NE(first.find("likes it!"), std::string::npos) << first;
    EXPECT_EQ(farm->talkStage, 3);
    farm->pettingTarget = -1; // a new stroke
    const std::string second = scratch(80);
    // Shows that the second stroke lasted long enough, so the silence checked next comes from the
    // finished talk and not from a stroke cut short.
    EXPECT_GE(farm->pettingTimer, 60) << "the second stroke was as long";
    EXPECT_EQ(second.find("likes it!"), std::string::npos) << "only once: " << second;
}

TEST_F(YonderAcresTest, TheRecordRoundTripsAndChecks)
{
    YonderAcres farm;
    farm.talkStage = 3;
    farm.retiredOnce = true;
    ByteStream::Reset(-1);
    farm.Save();
    std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    // Two fields of four bytes each, the stage and the flag.
    EXPECT_EQ(first.size(), 8u);
    YonderAcres back;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    back.Load();
    EXPECT_EQ(back.talkStage, 3);
    EXPECT_TRUE(back.retiredOnce);
    ByteStream::Reset(-1);
    back.Save();
    EXPECT_EQ(first, std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()));
    SaveCursor in(first.data(), int(first.size()));
    EXPECT_TRUE(CheckYonderAcresRecord(in));
    // Nothing may be left over: the checker has to read exactly as many bytes as Save writes.
    EXPECT_EQ(in.Left(), 0);
}

} // namespace
