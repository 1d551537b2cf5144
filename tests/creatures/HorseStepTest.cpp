/*
 * Runs a creature inside a sandbox and follows what changes over time: eating, drinking, breaking
 * joints, starting and stopping, and calling. SetUp hands the creature to the sandbox and lets it
 * settle, so that each test begins from a standing body with physics. Some tests step the sandbox
 * and count the steps; others call the creature's methods directly to see one effect alone. When
 * the physics breaks down, the creature drops its bodies and the sandbox rebuilds it at its next
 * step.
 */
#include "HandBuiltCreature.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "scenes/Sandbox.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kOneDegree = 0.017453292f;

// A hand-built creature standing on the sandbox floor.
class CreatureStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Some behaviour draws random numbers, so a fixed seed keeps the runs repeatable.
        SetRandomSeed(42);
        h = new Horse;
        parts = BuildStandingCreature(*h);
        sandbox.Adopt(h, 10.0f);
        for (int i = 0; i < 30; ++i)
            sandbox.Step(); // settle on the floor
    }

    // Limbs are looked up by index at each use, which stays valid when their bodies or joints are
    // replaced.
    Limb& LimbAt(int index) { return h->limbs[size_t(index)]; }

    CreatureSandbox sandbox;
    Horse* h = nullptr; // owned by the sandbox
    HandBuiltParts parts;
};

TEST_F(CreatureStep, AnItemWalksToTheMouthThenIsChewedFor178Steps)
{
    h->hungry = true;
    b2Vec2 mouth = h->LimbPoint(LimbAt(parts.head), h->mouthOffset);
    Item* hay = new Item(kItemHay, mouth.x + 1.0f, mouth.y);
    h->TakeItem(hay, parts.head);
    // Hunger ends when the item is taken, not when it has been chewed.
    EXPECT_FALSE(h->hungry);
    EXPECT_EQ(h->mealsWhileFull, 0);

    for (int i = 0; i < 4; ++i)
        sandbox.Step();
    EXPECT_EQ(h->carryTicks, 1) << "still on its way";
    int walk = 4;
    // carryTicks stays at 1 while the item travels and moves on once it arrives. The cap of 20
    // ends the loop if it does not.
    while (h->carryTicks == 1 && walk < 20) {
        sandbox.Step();
        ++walk;
    }
    ASSERT_EQ(h->carryTicks, 2);
    EXPECT_LE(walk, 10);
    EXPECT_EQ(LimbAt(parts.jaw).motorCommand, kMotorOscillate);
    EXPECT_EQ(LimbAt(parts.jaw).commandTicks, 179) << "set to 180, then run once";

    int chew = 0;
    // Counting starts with carryTicks already at 2 and ends when the creature lets go of the item.
    // The cap of 400 keeps a failure from looping forever.
    while (h->carried && chew < 400) {
        sandbox.Step();
        ++chew;
    }
    EXPECT_EQ(chew, 178);
    EXPECT_EQ(h->carryTicks, 0);
}

TEST_F(CreatureStep, AMealPausesWhileItsMouthHasNoBody)
{
    // The index lies far beyond the last limb. The item is kept and the counter stays at 1, so the
    // meal is neither lost nor finished without a mouth.
    h->TakeItem(new Item(kItemHay, 0, 0), parts.rearLeg + 100);
    for (int i = 0; i < 10; ++i)
        sandbox.Step();
    EXPECT_EQ(h->carryTicks, 1);
    EXPECT_NE(h->carried, nullptr);
}

TEST_F(CreatureStep, MealsWhileFullAreCounted)
{
    for (int meal = 1; meal <= 3; ++meal) {
        h->TakeItem(new Item(kItemHay, 0, 0), parts.head);
        // The creature starts out not hungry, so each hay raises the count by one.
        EXPECT_EQ(h->mealsWhileFull, meal);
    }
    h->hungry = true;
    h->TakeItem(new Item(kItemHay, 0, 0), parts.head);
    EXPECT_EQ(h->mealsWhileFull, 0) << "a hungry meal resets the count";
    // The hungry meal has just cleared the hunger, so a further feeding item would raise the count
    // to 1. Its staying at 0 shows that beer and the vial are left out.
    h->TakeItem(new Item(kItemBeer, 0, 0), parts.head);
    EXPECT_EQ(h->mealsWhileFull, 0) << "beer never counts";
    h->TakeItem(new Item(kItemVial, 0, 0), parts.head);
    EXPECT_EQ(h->mealsWhileFull, 0) << "swallowed things do not feed";
}

TEST_F(CreatureStep, FeedScores)
{
    b2Vec2 mouth = h->LimbPoint(LimbAt(parts.head), h->mouthOffset);
    b2Vec2 near = mouth + b2Vec2(0.2f, 0);
    int limb = -1;
    h->hungry = true;
    // The score starts as the distance from the mouth, here 0.2. Zero stands for a refusal, so a
    // positive score says that the item can be offered, not that it is welcome.
    EXPECT_NEAR(h->FeedScore(kItemHay, near, &limb), 0.2f, 1e-4f);
    EXPECT_EQ(limb, parts.head);
    EXPECT_EQ(h->FeedScore(kItemHay, mouth + b2Vec2(0.7f, 0), &limb), 0) << "too far";
    // Unsuitable food adds 10 to the distance: 0.2 + 10 = 10.2.
    EXPECT_NEAR(h->FeedScore(kItemMeat, near, nullptr), 10.2f, 1e-4f) << "a plant eater offered meat";
    EXPECT_EQ(h->FeedScore(8, near, nullptr), 0) << "dung is no food";
    // Kinds outside the table, below or above, are refused rather than looked up.
    EXPECT_EQ(h->FeedScore(-1, near, nullptr), 0);
    EXPECT_EQ(h->FeedScore(999, near, nullptr), 0);
    h->tired = true;
    // Tiredness adds 0.5, giving 0.2 + 0.5 = 0.7.
    EXPECT_NEAR(h->FeedScore(kItemHay, near, nullptr), 0.7f, 1e-4f);
    h->tired = false;
    h->hungry = false;
    // A full creature adds 10, the same amount as unsuitable food.
    EXPECT_NEAR(h->FeedScore(kItemHay, near, nullptr), 10.2f, 1e-4f);

    h->SetState(kHorseAsleep);
    EXPECT_EQ(h->FeedScore(kItemHay, near, nullptr), 0);
    EXPECT_GT(h->FeedScore(kItemHotSauce, near, nullptr), 0) << "hot sauce wakes sleepers";
    EXPECT_FALSE(h->PickMouthLimb(kItemHay, &limb));
    h->SetState(kHorseNormal);
    EXPECT_TRUE(h->PickMouthLimb(kItemHay, &limb));
    EXPECT_EQ(limb, parts.head);
    // Choosing a limb is stricter than scoring. Hay gets one although the creature is full, but
    // meat gets none, even though it scored above zero earlier.
    EXPECT_FALSE(h->PickMouthLimb(kItemMeat, &limb));

    h->age = 0;
    EXPECT_EQ(h->FeedScore(kItemHay, near, nullptr), 0) << "foals are not fed";
}

TEST_F(CreatureStep, BeerMakesDrunkThenAsleepAndHotSauceWakes)
{
    // One item on the stack serves all the calls, so Consume must not take ownership of it or free
    // it.
    Item beer(kItemBeer, 0, 0);
    h->Consume(&beer, false);
    // The second counted beer leaves the creature drunk with two drinks; the silent one changes
    // nothing, and the third counted one puts it to sleep.
    h->Consume(&beer, false);
    EXPECT_EQ(h->state, kHorseDrunk);
    EXPECT_EQ(h->drinks, 2);
    h->Consume(&beer, true);
    EXPECT_EQ(h->state, kHorseDrunk) << "a silent beer counts no drink";
    h->Consume(&beer, false);
    EXPECT_EQ(h->state, kHorseAsleep);

    h->tired = true;
    Item sauce(kItemHotSauce, 0, 0);
    // Hot sauce leads from sleep straight to excitement and clears the tiredness on the way.
    h->Consume(&sauce, false);
    EXPECT_EQ(h->state, kHorseExcited);
    EXPECT_FALSE(h->tired);
}

TEST_F(CreatureStep, UnwearableKindsAreRefused)
{
    // The list mixes kinds outside the table at both ends with real kinds that cannot be worn. A
    // refusal must leave each slot at -1, the mark for empty.
    for (int kind : {-1, kItemHay, 8, 23, kItemKindCount, 1000})
        EXPECT_FALSE(h->Wear(kind)) << kind;
    for (int slot : h->wornItems)
        EXPECT_EQ(slot, -1);
    EXPECT_TRUE(h->HasPhysics());
    // The slot is filled by hand, so this checks the early answer for something already on,
    // without the work of dressing.
    h->wornItems[kSlotHat] = kItemTopHat;
    EXPECT_TRUE(h->Wear(kItemTopHat)) << "already worn";
}

TEST_F(CreatureStep, OverloadedJointsBreak)
{
    Limb& leg = LimbAt(parts.rearLeg);
    // The limb is given a sudden speed and its joint has to absorb it within a step: 20 is held,
    // 1200 is not.
    leg.body->SetLinearVelocity(b2Vec2(0, 20));
    sandbox.Step();
    EXPECT_NE(LimbAt(parts.rearLeg).joint, nullptr) << "a knock is not enough";

    LimbAt(parts.rearLeg).body->SetLinearVelocity(b2Vec2(0, 1200));
    sandbox.Step();
    EXPECT_EQ(LimbAt(parts.rearLeg).joint, nullptr);
    // The damage stays local: the other leg keeps its joint and the creature keeps its physics.
    EXPECT_NE(LimbAt(parts.frontLeg).joint, nullptr);
    EXPECT_TRUE(h->HasPhysics());
}

TEST_F(CreatureStep, PhysicsErrorsTearThePhysicsDownAndPutTheRootSomewhereSafe)
{
    // NaN serves as a marker here, and the loop tests x alone to see whether the root is to be
    // moved.
    const b2Vec2 kStay(kNaN, kNaN); // the root is left where it stands
    struct Case {
        const char* what;
        b2Vec2 rootPlace;
        int limb;
        b2Vec2 place;
        b2Vec2 velocity;
        bool error;
        bool rootReset;
    };
    // Exactly 1000 is still allowed and 1000.5 is an error; -1001 shows that the limit holds on
    // the negative side too. The root keeps its place when it was fine itself, but standing at 60
    // is already too far out, so it is reset.
    const Case cases[] = {
        {"a leg at x 1000 is fine", kStay, 1, {1000, 0}, {0, 0}, false, false},
        {"a leg beyond 1000", kStay, 1, {1000.5f, 0}, {0, 0}, true, false},
        {"a leg at y -1001", kStay, 1, {0, -1001}, {0, 0}, true, false},
        {"a leg beyond 1000, the root at 60", {60, 0}, 1, {1000.5f, 0}, {0, 0}, true, true},
        {"the root beyond 1000", kStay, 0, {0, 1200}, {0, 0}, true, true},
        {"a non-finite velocity", kStay, 1, {10, 5}, {kNaN, 0}, true, false},
        {"the root at a non-finite place", kStay, 0, {kNaN, 5}, {0, 0}, true, true},
    };
    for (const Case& c : cases) {
        Horse* creature = new Horse;
        BuildStandingCreature(*creature);
        CreatureSandbox box;
        box.Adopt(creature, 10);
        b2Body* root = creature->limbs[0].body;
        if (std::isfinite(c.rootPlace.x))
            root->SetTransform(c.rootPlace, 0);
        // The place is read before the faulty limb is moved, as the bodies are gone after an
        // error.
        float rootX = root->GetPosition().x;
        b2Body* body = creature->limbs[size_t(c.limb)].body;
        body->SetTransform(c.place, 0);
        body->SetLinearVelocity(c.velocity);
        // Update is called on the creature itself, because a sandbox step would rebuild the
        // physics and hide the state in between.
        creature->Update(true);
        EXPECT_EQ(creature->HasPhysics(), !c.error) << c.what;
        EXPECT_EQ(creature->physicsBroken, c.error) << c.what;
        EXPECT_EQ(creature->jointsFree, c.error) << c.what;
        EXPECT_EQ(creature->bodyChanged, c.error) << c.what;
        if (!c.error)
            continue;
        const LimbPose& stored = creature->limbs[0].pose;
        if (c.rootReset) {
            // A reset root goes to (5, 5) with no rotation, whatever was wrong with its old place.
            EXPECT_EQ(stored.x, 5.0f) << c.what;
            EXPECT_EQ(stored.y, 5.0f) << c.what;
            EXPECT_EQ(stored.angle, 0.0f) << c.what;
        } else {
            EXPECT_NEAR(stored.x, rootX, 1e-4f) << c.what;
        }
        // The holder rebuilds it: limp from now on, and in one piece.
        box.Step();
        // The rebuilt creature has finite positions again, and its free joints keep it from
        // straining the way it did before.
        ASSERT_TRUE(creature->HasPhysics()) << c.what;
        for (const Limb& limb : creature->limbs) {
            EXPECT_TRUE(std::isfinite(limb.body->GetPosition().x)) << c.what;
            EXPECT_TRUE(limb.free) << c.what;
        }
    }
}

TEST_F(CreatureStep, StartMovingRefusesTheUnfitAndStopMovingStraightensLegs)
{
    struct Case {
        const char* what;
        bool hungry, tired;
        int state;
    };
    const Case refusals[] = {
        {"hungry", true, false, kHorseNormal},
        {"tired", false, true, kHorseNormal},
        {"asleep", false, false, kHorseAsleep},
        {"dead", false, false, kHorseDead},
    };
    for (const Case& c : refusals) {
        h->hungry = c.hungry;
        h->tired = c.tired;
        h->state = c.state;
        // The delay of 7 is a marker: a refused start must not store its argument of 30.
        h->startDelay = 7;
        h->StartMoving(30);
        EXPECT_EQ(h->motionMode, kMotionIdle) << c.what;
        EXPECT_EQ(h->startDelay, 7) << c.what;
    }
    h->hungry = h->tired = false;
    h->state = kHorseNormal;

    h->traits = kTraitKickerB;
    h->StartMoving(12);
    EXPECT_EQ(h->motionMode, kMotionGait);
    EXPECT_EQ(h->startDelay, 12);
    EXPECT_EQ(h->stamina, h->staminaMax);
    // The kick timer is a random multiple of 15 between 15 and 300, so the test checks the pattern
    // instead of a value.
    EXPECT_EQ(h->kickTimer % 15, 0);
    EXPECT_GE(h->kickTimer, 15);
    EXPECT_LE(h->kickTimer, 300);

    h->StopMoving();
    EXPECT_EQ(h->motionMode, kMotionIdle);
    // Stopping sends the legs back to their zero angle and leaves the head's motor alone.
    EXPECT_EQ(LimbAt(parts.rearLeg).motorCommand, kMotorToZero);
    EXPECT_EQ(LimbAt(parts.head).motorCommand, kMotorNone);
    // The command is wiped by hand, so a second stop that touched the joints would be noticed.
    LimbAt(parts.rearLeg).motorCommand = kMotorNone;
    h->StopMoving();
    EXPECT_EQ(LimbAt(parts.rearLeg).motorCommand, kMotorNone) << "already idle: joints untouched";

    h->traits = 0;
    h->StartMoving(0);
    // Without the kicking trait a start leaves the timer at 0.
    EXPECT_EQ(h->kickTimer, 0);
    h->state = kHorseDrunk;
    h->StopMoving();
    EXPECT_EQ(LimbAt(parts.rearLeg).motorCommand, kMotorNone) << "a drunk's legs stay loose";
}

TEST_F(CreatureStep, LimpAndFallingApartTraits)
{
    h->traits = kTraitLimp;
    // Limits and motors are taken off the existing joints at the start of movement; the bodies are
    // not rebuilt.
    h->StartMoving(0);
    for (const Limb& limb : h->limbs) {
        if (limb.joint && limb.joint->GetType() == e_revoluteJoint) {
            EXPECT_FALSE(static_cast<b2RevoluteJoint*>(limb.joint)->IsLimitEnabled());
            EXPECT_FALSE(static_cast<b2RevoluteJoint*>(limb.joint)->IsMotorEnabled());
        }
    }
    // The gait does not run for it.
    for (int i = 0; i < 30; ++i)
        sandbox.Step();
    // A creature without motors cannot walk, so its gait counter stays at 0 and no stamina is
    // spent.
    EXPECT_EQ(h->gaitTicks, 0);
    EXPECT_EQ(h->stamina, h->staminaMax);

    // The creature is brought back to idle first, so that the next start takes effect with the new
    // trait.
    h->StopMoving();
    h->traits = kTraitFallsApart;
    h->StartMoving(0);
    for (const Limb& limb : h->limbs)
        EXPECT_EQ(limb.joint, nullptr);
}

TEST_F(CreatureStep, CallsMoveTheHeadEveryTimeButSoundOnceAMinute)
{
    h->voiceSound = 0;
    h->voiceVolume = 50;
    // Sounds need 60 ticks between them. After one at 100, a call at 159 is 59 ticks later and
    // stays silent; at 160 it sounds again.
    h->tick = 100;
    h->Vocalize();
    EXPECT_EQ(h->lastVocalTick, 100);
    EXPECT_EQ(LimbAt(parts.head).motorCommand, kMotorOscillate);
    EXPECT_EQ(LimbAt(parts.jaw).commandTicks, 60);
    // The motor command is cleared so that the silent call must set it anew, which shows that the
    // head moves without a sound.
    LimbAt(parts.head).motorCommand = kMotorNone;
    h->tick = 159;
    h->Vocalize();
    EXPECT_EQ(h->lastVocalTick, 100);
    EXPECT_EQ(LimbAt(parts.head).motorCommand, kMotorOscillate);
    h->tick = 160;
    h->Vocalize();
    EXPECT_EQ(h->lastVocalTick, 160);

    h->SetState(kHorseAsleep);
    LimbAt(parts.head).motorCommand = kMotorNone;
    // A sleeping creature does not even move its head.
    h->Vocalize();
    EXPECT_EQ(LimbAt(parts.head).motorCommand, kMotorNone);
}

TEST(AgeSpeed, PercentByAgeAndLifespan)
{
    struct Case {
        int age, lifespan, percent;
    };
    // The percentage climbs from 90 at birth to 100 at age 7 of 20 and sinks back to 90. Ages
    // below zero or past the lifespan, and lifespans of zero or less, also give 90, so no division
    // by a bad lifespan can show through.
    const Case cases[] = {{0, 20, 90}, {3, 20, 95}, {7, 20, 100}, {9, 20, 99}, {19, 20, 90},
                          {20, 20, 90}, {40, 20, 90}, {5, 0, 90}, {5, -3, 90}, {-2, 20, 90}};
    for (const Case& c : cases)
        EXPECT_EQ(AgeSpeedPercent(c.age, c.lifespan), c.percent) << c.age << " of " << c.lifespan;
}

} // namespace
