/*
 * Moves an actor over a real grid and checks what water and fences do to it. The fixture builds
 * the world, opens a 20 x 20 grid and stands the actor in the middle of cell (5, 5); the tests
 * then change single cells around it. The moving calls return true when there is nothing more to
 * do or no way on, and false while the actor is moving.
 */
#include "world/MapActor.h"

#include "WorldFixture.h"
#include "game/Game.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {
class WalkTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        OpenGrid(20, 20);
        actor.centre = b2Vec2(5 * 32 + 16, 5 * 32 + 16);
        actor.size = b2Vec2(16, 16);
        actor.moveMask = 23;
    }
    MapActor actor{kEntityCreature};
};
} // namespace

TEST_F(WalkTest, WalkToStepsAndArrivesExactly)
{
    MapActor a(kEntityCreature);
    EXPECT_EQ(a.WalkTo(0, 0, 1, 0), 0);
    EXPECT_TRUE(a.StepFree());
    // trunc(10 / 3 + 0.9999) = 4: three steps of 3 reach 9 and the fourth lands on 10.
    EXPECT_EQ(a.WalkTo(10, 0, 3, 0), 4);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(a.StepFree());
    EXPECT_TRUE(a.StepFree());
    EXPECT_EQ(a.centre, b2Vec2(10, 0));
}

TEST_F(WalkTest, MoveWithCollisionTriesEachAxis)
{
    EXPECT_TRUE(actor.MoveWithCollision(0, 0));
    // x into water on the right is refused, y down still moves.
    world->CellAt(6, 5)->kind = kTerrainWater;
    b2Vec2 start = actor.centre;
    // The box counts, not the centre: its right edge goes from 184 to 194, past the water's edge
    // at 192, while the centre would only reach 186.
    EXPECT_FALSE(actor.MoveWithCollision(10, 5));
    EXPECT_EQ(actor.centre.x, start.x);
    EXPECT_EQ(actor.centre.y, start.y + 5);
    // Both axes blocked: stuck.
    world->CellAt(5, 6)->kind = kTerrainWater;
    actor.centre = start;
    EXPECT_TRUE(actor.MoveWithCollision(10, 10));
    EXPECT_EQ(actor.centre, start);
    // Free ground: both move and it faces the way it went.
    actor.centre = b2Vec2(10 * 32 + 16, 10 * 32 + 16);
    EXPECT_FALSE(actor.MoveWithCollision(-4, 3));
    EXPECT_EQ(actor.centre, b2Vec2(10 * 32 + 12, 10 * 32 + 19));
    EXPECT_EQ(actor.facing, -1);
    // A fence edge stops a fence-respecting mover.
    world->CellAt(11, 10)->fenceLeft = true;
    // The right edge stands at 351, one short of the fence at 352, so a move of 2 crosses it. With
    // a mask of 0 the same move goes through.
    actor.centre = b2Vec2(11 * 32 - 9, 10 * 32 + 16);
    EXPECT_TRUE(actor.MoveWithCollision(2, 0));
    actor.moveMask = 0;
    EXPECT_FALSE(actor.MoveWithCollision(2, 0));
}

TEST_F(WalkTest, StepAndStepTowardWalkWithCollision)
{
    EXPECT_TRUE(actor.Step());  // no walk
    EXPECT_EQ(actor.StepToward(actor.centre.x, actor.centre.y, 1), true);
    b2Vec2 start = actor.centre;
    // The walk takes trunc(5 + 0.9999) = 5 steps. StepToward plans it and takes the first at once,
    // leaving 4 for Step.
    EXPECT_FALSE(actor.StepToward(start.x + 10, start.y, 2));
    EXPECT_EQ(actor.centre, b2Vec2(start.x + 2, start.y));
    EXPECT_EQ(actor.stepsLeft, 4);
    EXPECT_FALSE(actor.Step());
    actor.StopWalking();
    EXPECT_TRUE(actor.Step());
}

TEST(MapActorBox, OverlapsAndPlaceOnCell)
{
    MapActor a(kEntityHole), b(kEntityHole);
    a.PlaceOnCell(2, 3);
    EXPECT_EQ(a.centre, b2Vec2(80, 112));
    b.centre = a.centre + b2Vec2(32, 0);
    EXPECT_FALSE(a.Overlaps(b, 0));  // edges touching do not overlap
    EXPECT_TRUE(a.Overlaps(b, 0.5f));
    b.centre = a.centre + b2Vec2(31, 31);
    EXPECT_TRUE(a.Overlaps(b, 0));
    // The boxes share 1 unit each way, and a margin of -1 takes just that away.
    EXPECT_FALSE(a.Overlaps(b, -1));
}
