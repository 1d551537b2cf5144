// The glue factory: the payout by weight, the belt that carries a creature into
// the machine, the scale's pointer, and the belt standing still without Sue.
#include "TownFixture.h"

#include "places/GlueFactory.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

namespace {

class GlueTest : public TownTest {
protected:
    void SetUp() override
    {
        TownTest::SetUp();
        delete world->locations[17];
        world->locations[17] = glue = new GlueFactory;
        glue->Populate();
        ASSERT_TRUE(glue->Enter());
        glue->truckState = kTruckIdle;
    }
    // A creature of the player's with its feet at (x, y), with its body in the scene.
    Horse* Put(const char* population, float x, float y)
    {
        Horse* c = NewCreature(population, 3, true);
        c->PlaceAt(x, y);
        glue->creatures.push_back(c);
        glue->AddCreaturePhysics(c);
        return c;
    }
    // Steps until the creature is gone or the frames run out; the frames taken.
    int RunUntilGone(const Horse* c, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            glue->Update();
            if (glue->IndexOfCreature(c) < 0)
                return i + 1;
        }
        return -1;
    }

    GlueFactory* glue = nullptr;
};

TEST(GluePayout, SuePaysThreePercentOfTheWeightValueAndAFoalWeighsHalf)
{
    struct Case {
        int weight, pay;
    };
    for (const Case& c : {Case{0, 0}, Case{33, 0}, Case{34, 1}, Case{375, 11}, Case{750, 22}, Case{3000, 90},
                          Case{4321, 129}})
        EXPECT_EQ(GlueFactory::Payout(c.weight), c.pay) << c.weight;

    Horse adult, foal;
    adult.mass = foal.mass = 2.5f;
    adult.age = 3;
    foal.age = 0;
    EXPECT_EQ(adult.WeightValue(), 937);
    EXPECT_EQ(foal.WeightValue(), 468);
    EXPECT_EQ(GlueFactory::Payout(adult.WeightValue()), 28);
    EXPECT_EQ(GlueFactory::Payout(foal.WeightValue()), 14);
}

TEST(GluePayout, ThePointerSwingsPastTheWeightAndStaysOnTheDial)
{
    float needle = 0, velocity = 0, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        GlueFactory::StepNeedle(needle, velocity, 1000);
        highest = std::max(highest, needle);
    }
    EXPECT_GT(highest, 1000.0f); // overshoot
    EXPECT_NEAR(needle, 1000.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        GlueFactory::StepNeedle(needle, velocity, 9000);
        EXPECT_LE(needle, GlueFactory::kNeedleMax);
    }
    EXPECT_EQ(needle, GlueFactory::kNeedleMax);
    for (int i = 0; i < 2000; ++i) {
        GlueFactory::StepNeedle(needle, velocity, 0);
        EXPECT_GE(needle, 0.0f);
    }
}

TEST_F(GlueTest, ACreatureOnTheBeltIsCarriedInPaidForAndItsHatComesOut)
{
    world->money = 0;
    Horse* c = Put("horse", 8.5f, 5.0f);
    ASSERT_TRUE(c->Wear(kItemTopHat));
    const int pay = GlueFactory::Payout(c->WeightValue());
    ASSERT_GT(pay, 0);
    const size_t itemsBefore = glue->items.size();
    glue->OnCreatureDropped(glue->IndexOfCreature(c), GlueFactory::kSpotBelt);
    EXPECT_FALSE(glue->beltRunning);
    for (int i = 0; i < 30; ++i)
        glue->Update();
    EXPECT_TRUE(glue->beltRunning) << "the belt starts once the creature touches it";
    EXPECT_EQ(c->sceneMark, -1);
    const int frames = RunUntilGone(c, 2000);
    ASSERT_GT(frames, 0) << "the belt never took the creature in";
    EXPECT_EQ(world->money, pay);
    ASSERT_EQ(glue->items.size(), itemsBefore + 1);
    EXPECT_EQ(glue->items.back()->subKind, kItemTopHat);
    EXPECT_FLOAT_EQ(glue->items.back()->centre.x, 16.0f);
    // Nothing touches the belt any more: it stops.
    glue->Update();
    EXPECT_FALSE(glue->beltRunning);
}

TEST_F(GlueTest, WithoutAnAwakeSueTheBeltStandsAndNothingIsDestroyedUnpaid)
{
    for (bool removeSue : {false, true}) {
        // A fresh island each time; the fixture's test font goes back first, or
        // the slot would be left with the font the second set-up frees.
        TearDown();
        SetUp();
        world->money = 0;
        // Past the second in which arrivals wake up.
        for (int i = 0; i < 61; ++i)
            glue->Update();
        if (removeSue)
            glue->RemoveCreature(glue->IndexOfCreature(glue->npc));
        else
            glue->npc->SetState(kHorseAsleep);
        Horse* c = Put("horse", 8.5f, 5.0f);
        ASSERT_EQ(RunUntilGone(c, 900), -1) << removeSue;
        EXPECT_FALSE(glue->beltRunning);
        EXPECT_EQ(glue->belt->GetLinearVelocity(), b2Vec2(0, 0));
        // Even pushed past the machine's mouth, it waits for Sue.
        c->sceneMark = -1;
        c->SetPosition(b2Vec2(17.5f, 4.5f));
        glue->AddCreaturePhysics(c);
        ASSERT_EQ(RunUntilGone(c, 5), -1);
        EXPECT_EQ(world->money, 0);
        EXPECT_EQ(c->sceneMark, -1); // still taken, waiting
    }
}

TEST_F(GlueTest, TwoCreaturesAtTheMouthGoInOneAFrameInSceneOrder)
{
    world->money = 0;
    // Both with the middle of the torso just past the mouth, whatever their size.
    Horse* a = Put("pony", 0, 3);
    Horse* b = Put("pony", 0, 3);
    a->PlaceAt(GlueFactory::kMouthX + 0.5f + a->torsoHalfLength, 3);
    b->PlaceAt(GlueFactory::kMouthX + 0.7f + b->torsoHalfLength, 3);
    a->sceneMark = b->sceneMark = -1;
    const int payA = GlueFactory::Payout(a->WeightValue());
    glue->Update();
    EXPECT_LT(glue->IndexOfCreature(a), 0);
    EXPECT_GE(glue->IndexOfCreature(b), 0);
    EXPECT_EQ(world->money, payA);
    glue->Update();
    EXPECT_LT(glue->IndexOfCreature(b), 0);
}

TEST_F(GlueTest, ACreatureLiftedOffTheBeltIsFreeAgainUntilItIsDroppedBackOnIt)
{
    Horse* c = Put("pony", 9, 5);
    for (int i = 0; i < 5; ++i)
        glue->Update();
    EXPECT_EQ(c->sceneMark, -1);
    // Dropped on the floor: the mark is cleared and stays clear there.
    c->SetPosition(b2Vec2(4, 9));
    glue->AddCreaturePhysics(c);
    glue->OnCreatureDropped(glue->IndexOfCreature(c), -1);
    for (int i = 0; i < 5; ++i)
        glue->Update();
    EXPECT_EQ(c->sceneMark, 0);
}

TEST_F(GlueTest, TheScaleWeighsWhatLiesOnItsPan)
{
    Horse* c = Put("rabbit", 5.25f, 4.95f);
    for (int i = 0; i < 120; ++i)
        glue->Update();
    EXPECT_EQ(glue->scaleWeight, float(c->WeightValue()));
    EXPECT_GT(glue->needle, 0.0f);
}

} // namespace
