/*
 * Checks how a creature's bounding box is found and how a box is fitted into a target rectangle.
 * The fit test feeds plain numbers to FitBox, maps the box's corners through Placed and demands
 * that they land inside the target. The bounds test generates creatures from several populations
 * and measures each one at rest, then again after it has been placed in the world.
 */
#include "creatures/HorseBounds.h"

#include "GameContentTest.h"

#include "creatures/Horse.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {
b2AABB Box(float x0, float y0, float x1, float y1)
{
    b2AABB box;
    box.lowerBound = b2Vec2(x0, y0);
    box.upperBound = b2Vec2(x1, y1);
    return box;
}

// Where FitBox puts a corner of the box.
b2Vec2 Placed(const BoxFit& fit, b2Vec2 p, b2Vec2 origin, b2Vec2 anchor, float scale)
{
    // The fit's scale multiplies the caller's scale about the anchor; dx and dy are added last, so
    // they are in target units, not box units.
    return anchor + (scale * fit.scale) * (p - origin) + b2Vec2(fit.dx, fit.dy);
}
} // namespace

TEST(FitBox, ShrinksAndMovesOnlyAsFarAsItMust)
{
    const b2Vec2 lo(0, 0), hi(100, 50);
    struct Case {
        const char* what;
        b2AABB box;
        b2Vec2 anchor;
        float scale;
        // In the last case the box is 20 wide, so 200 at scale 10 against a target width of 100,
        // and the scale is halved. Its left edge then falls at 0 - 10 * 10 * 0.5 = -50, hence dx
        // 50.
        float fitScale, dx, dy;
    } cases[] = {
        {"fits where it is", Box(-1, -1, 1, 1), {50, 25}, 10, 1, 0, 0},
        {"pokes out on the right", Box(-1, -1, 1, 1), {95, 25}, 10, 1, -5, 0},
        {"pokes out at the top", Box(-1, -1, 1, 1), {50, 4}, 10, 1, 0, 6},
        {"too tall: shrunk to the height", Box(-1, -5, 1, 5), {50, 25}, 10, 0.5f, 0, 0},
        {"too wide and off to the left", Box(-10, 0, 10, 1), {0, 25}, 10, 0.5f, 50, 0},
    };
    for (const Case& c : cases) {
        const BoxFit fit = FitBox(c.box, b2Vec2(0, 0), c.anchor, c.scale, lo, hi);
        EXPECT_FLOAT_EQ(fit.scale, c.fitScale) << c.what;
        EXPECT_FLOAT_EQ(fit.dx, c.dx) << c.what;
        EXPECT_FLOAT_EQ(fit.dy, c.dy) << c.what;
        const b2Vec2 a = Placed(fit, c.box.lowerBound, b2Vec2(0, 0), c.anchor, c.scale);
        const b2Vec2 b = Placed(fit, c.box.upperBound, b2Vec2(0, 0), c.anchor, c.scale);
        EXPECT_GE(a.x, lo.x - 1e-4f) << c.what;
        EXPECT_GE(a.y, lo.y - 1e-4f) << c.what;
        EXPECT_LE(b.x, hi.x + 1e-4f) << c.what;
        EXPECT_LE(b.y, hi.y + 1e-4f) << c.what;
    }
}

class HorseBoundsTest : public GameContentTest {};

TEST_F(HorseBoundsTest, RestAndPosedBoxesHoldTheWholeBody)
{
    Horse empty;
    b2AABB box;
    // A creature without limbs has nothing to measure, so both calls report failure through their
    // result.
    EXPECT_FALSE(RestBounds(empty, &box));
    EXPECT_FALSE(PosedBounds(empty, &box));

    SetRandomSeed(77);
    for (const char* population : {"horse", "pony", "cow", "crazy horse"}) {
        Horse h;
        h.InitFromPopulation(population, 3, -1);
        ASSERT_TRUE(RestBounds(h, &box)) << population;
        // Standing at rest: the torso spans its length, the legs reach below it.
        EXPECT_LE(box.lowerBound.x, 0.01f) << population;
        EXPECT_GE(box.upperBound.x, 2 * h.torsoHalfLength - 0.01f) << population;
        EXPECT_GT(box.upperBound.y, h.torsoHeight) << population;

        h.PlaceAt(5, 9);
        ASSERT_TRUE(PosedBounds(h, &box)) << population;
        const b2Vec2 base = h.GetTorsoBase();
        EXPECT_TRUE(box.lowerBound.x <= base.x && base.x <= box.upperBound.x) << population;
        EXPECT_TRUE(box.lowerBound.y <= base.y && base.y <= box.upperBound.y) << population;
        // y grows downward, so the upper bound is the body's lowest point.
        EXPECT_NEAR(box.upperBound.y, 9, 0.5f) << population << ": the feet stand at 9";
    }
}
