#include "world/MapActor.h"

#include <gtest/gtest.h>

TEST(MapActor, DefaultsAndLiveCounter)
{
    int before = MapActor::liveCount;
    {
        MapActor actor(kEntityHole);
        EXPECT_EQ(MapActor::liveCount, before + 1);
        EXPECT_EQ(actor.kind, kEntityHole);
        EXPECT_EQ(actor.subKind, 0);
        EXPECT_TRUE(actor.owned);
        EXPECT_FALSE(actor.dead);
        EXPECT_EQ(actor.stepsLeft, 0);
        EXPECT_EQ(actor.size.x, 32.0f);
        EXPECT_EQ(actor.size.y, 32.0f);
        EXPECT_EQ(actor.facing, 1);
        EXPECT_EQ(actor.sprite, -1);
        EXPECT_EQ(actor.altSprite, -1);
        EXPECT_EQ(actor.moveMask, 23);
        EXPECT_EQ(actor.cell, -1);
        EXPECT_EQ(actor.partner, nullptr);
        EXPECT_EQ(actor.nextInCell, nullptr);
        EXPECT_EQ(actor.MinimapColour(), 0xFF8A8A8Au);  // 138, 138, 138, 255 with red low
    }
    EXPECT_EQ(MapActor::liveCount, before);
}

TEST(MapActor, ContainsPointIsHalfOpen)
{
    MapActor actor(kEntityBuilding);
    actor.centre = b2Vec2(100.0f, 50.0f);
    actor.size = b2Vec2(20.0f, 10.0f);
    struct Case { float x, y; bool inside; };
    const Case cases[] = {
        {100, 50, true}, {90, 45, true}, {110, 50, false}, {109.99f, 54.99f, true},
        {100, 55, false}, {89.99f, 50, false}, {100, 44.99f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actor.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(actor.ContainsOnMap(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(MapActor, WalkToCountsStepsAndStepFreeArrivesExactly)
{
    MapActor actor(kEntityCreature);
    actor.centre = b2Vec2(0.0f, 0.0f);
    // distance 5 at speed 2: trunc(2.5 + 0.9999) = 3 steps
    EXPECT_EQ(actor.WalkTo(3.0f, 4.0f, 2.0f, 0.0f), 3);
    EXPECT_FLOAT_EQ(actor.stepVector.x, 1.2f);
    EXPECT_FLOAT_EQ(actor.stepVector.y, 1.6f);
    EXPECT_FALSE(actor.StepFree());
    EXPECT_FLOAT_EQ(actor.centre.x, 1.2f);
    EXPECT_EQ(actor.facing, 1);
    EXPECT_FALSE(actor.StepFree());
    EXPECT_TRUE(actor.StepFree());  // the last step lands on the target itself
    EXPECT_EQ(actor.centre.x, 3.0f);
    EXPECT_EQ(actor.centre.y, 4.0f);
    EXPECT_EQ(actor.stepsLeft, 0);
    EXPECT_TRUE(actor.StepFree());  // standing still
    EXPECT_EQ(actor.centre.x, 3.0f);

    // a whole number of steps: distance 4 at speed 2 is trunc(2 + 0.9999) = 2
    EXPECT_EQ(actor.WalkTo(3.0f, 0.0f, 2.0f, 0.0f), 2);
    EXPECT_FALSE(actor.StepFree());
    EXPECT_EQ(actor.facing, -1);  // straight up or left faces left
    EXPECT_TRUE(actor.StepFree());
    EXPECT_EQ(actor.centre.y, 0.0f);
}

TEST(MapActor, WalkToNowhereTakesNoSteps)
{
    MapActor actor(kEntityCreature);
    actor.centre = b2Vec2(7.0f, 7.0f);
    EXPECT_EQ(actor.WalkTo(7.0f, 7.0f, 1.0f, 0.0f), 0);
    EXPECT_EQ(actor.stepVector.x, 0.0f);
    EXPECT_TRUE(actor.StepFree());
    EXPECT_EQ(actor.centre.x, 7.0f);
}
