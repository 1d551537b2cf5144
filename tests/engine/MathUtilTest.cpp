/*
 * Pins the exact results of the maths helpers: rectangles, random points, interpolation, waves,
 * angles, integer rounding and the Tween animation. The random tests start from a fixed seed and
 * compare both the result and the generator state afterwards, so a change in the number or order
 * of draws fails even if the points still look random. Many other cases sit on boundaries or use
 * NaN, infinity or the integer limits.
 */
#include "engine/MathUtil.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Low 16 bits of the first four steps from state 1 (see RandomTest): 8257, 5185,
// 9769, 32805; the fourth state is 17678023832001937445.
constexpr float kU1 = 8257.0f / 65536, kU2 = 5185.0f / 65536;

// The generator is one global object, so it is reset on both sides of each test; a seed set here
// would otherwise carry over into other tests.
class MathRandomTest : public testing::Test {
protected:
    void SetUp() override { gRng = Rng(); }
    void TearDown() override { gRng = Rng(); }
};
} // namespace

TEST(PointInRect, EdgesAndMargins)
{
    // The rect covers x from 10 up to but not including 14, and y from 5 up to 9. A margin of 1
    // widens that to 9..15 and 4..10, so 14.5 is inside and 8.9 is not. NaN coordinates are never
    // inside.
    const Rect r{10, 5, 4, 4};
    EXPECT_TRUE(PointInRect(10, 5, r, 0));
    EXPECT_FALSE(PointInRect(14, 5, r, 0));
    EXPECT_FALSE(PointInRect(10, 9, r, 0));
    EXPECT_TRUE(PointInRect(14.5f, 5, r, 1));
    EXPECT_TRUE(PointInRect(9, 4, r, 1));
    EXPECT_FALSE(PointInRect(8.9f, 5, r, 1));
    EXPECT_FALSE(PointInRect(kNaN, 6, r, 0));
    EXPECT_FALSE(PointInRect(11, kNaN, r, 0));
    EXPECT_TRUE(PointInRectV(b2Vec2(13.9f, 8.9f), r, 0));
}

TEST_F(MathRandomTest, RandomPointInRectDrawsYFirst)
{
    SetRandomSeed(1);
    b2Vec2 p = RandomPointInRect(Rect{10, 20, 4, 8}, 1);
    // The margin shrinks y to 21..27 and x to 11..13, hence the factors 6 and 2. The first draw
    // goes to y; swapping the draws would change each point made from a saved seed.
    EXPECT_EQ(p.y, 21 + kU1 * 6);
    EXPECT_EQ(p.x, 11 + kU2 * 2);
    EXPECT_EQ(GetRandomState(), 1152992998833853505ull);

    // A margin wider than half the rect runs the x range backwards, from 3 to -1.
    SetRandomSeed(1);
    p = RandomPointInRect(Rect{0, 0, 2, 10}, 3);
    EXPECT_EQ(p.x, 3 - kU2 * 4);
}

TEST_F(MathRandomTest, RandomVectors)
{
    SetRandomSeed(1);
    b2Vec2 v = RandomVector(2);
    double angle = double(kU1) * 6.2831855;
    EXPECT_NEAR(v.x, std::cos(angle) * 2, 1e-5);
    EXPECT_NEAR(v.y, -std::sin(angle) * 2, 1e-5);
    // One draw only, for the angle; the length is fixed at 2. The y part is the negated sine.
    EXPECT_EQ(GetRandomState(), 1082269761u);

    SetRandomSeed(1);
    v = RandomVectorUpTo(4);
    // The angle is drawn first, then the length: 5185 / 65536 * 4 is about 0.316.
    EXPECT_NEAR(v.x, std::cos(angle) * kU2 * 4, 1e-5);
    EXPECT_NEAR(v.y, -std::sin(angle) * kU2 * 4, 1e-5);
    EXPECT_EQ(GetRandomState(), 1152992998833853505ull);
}

TEST_F(MathRandomTest, RandomPointInDiscRejectsCornersWithTheirSteps)
{
    // Try 1: y = -1 + 2*8257/65536, x = -1 + 2*5185/65536, outside the unit disc.
    // Try 2: y = -1 + 2*9769/65536, x = -1 + 2*32805/65536, inside.
    SetRandomSeed(1);
    // The first try is about (-0.842, -0.748), whose squares add up to 1.27, so it is thrown away.
    // The second is about (0.001, -0.702) with 0.49. Rejected tries use up their two draws as
    // well, so the state has moved four steps.
    b2Vec2 p = RandomPointInDisc(1);
    EXPECT_EQ(p.y, -1 + 19538.0f / 65536);
    EXPECT_EQ(p.x, -1 + 65610.0f / 65536);
    EXPECT_EQ(GetRandomState(), 17678023832001937445ull);
}

TEST_F(MathRandomTest, RandomPointInDiscWithoutAnyChanceReturnsAtOnce)
{
    // No try could succeed for these radii, so the function must give the origin without drawing;
    // the state still being 1 shows that.
    for (float radius : {0.0f, -2.0f, kNaN, kInf}) {
        SetRandomSeed(1);
        b2Vec2 p = RandomPointInDisc(radius);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(GetRandomState(), 1u) << radius;
    }
    // Radius 1 is usable, yet with seed 0 the call must also come back with the origin. The pop
    // puts the earlier generator state back.
    PushRandomSeed(0);
    EXPECT_EQ(RandomPointInDisc(1).x, 0);
    PopRandomSeed();
}

TEST(MathUtil, MinMaxClampApproach)
{
    // 0.0 and -0.0 compare equal, so only the sign bit shows which argument was returned.
    EXPECT_TRUE(std::signbit(MinF(0.0f, -0.0f)));   // b when equal
    EXPECT_FALSE(std::signbit(MaxF(-0.0f, 0.0f)));
    EXPECT_EQ(MinF(2, 3), 2);
    EXPECT_EQ(MaxF(2, 3), 3);
    EXPECT_EQ(MinI(-4, 7), -4);
    EXPECT_EQ(MaxI(-4, 7), 7);
    EXPECT_EQ(ClampI(-1, 0, 9), 0);
    EXPECT_EQ(ClampI(12, 0, 9), 9);
    EXPECT_EQ(ClampI(4, 0, 9), 4);
    EXPECT_EQ(ClampF(5, 0, 3), 3);
    EXPECT_EQ(ClampF(-1, 0, 3), 0);
    EXPECT_EQ(ClampF(1.5f, 0, 3), 1.5f);
    // A full step would reach 1.05; the result stops at the target instead of swinging around it.
    EXPECT_EQ(Approach(0.95f, 1, 0.1f), 1);
    EXPECT_EQ(Approach(0, 1, 0.25f), 0.25f);
    EXPECT_EQ(Approach(1, 0, 0.25f), 0.75f);
    // Ranges that only touch count as overlapping.
    EXPECT_TRUE(RangesOverlap(0, 1, 1, 2));
    EXPECT_FALSE(RangesOverlap(0, 1, 1.5f, 2));
}

TEST(MathUtil, InterpolationAndRemap)
{
    EXPECT_EQ(Lerp(2, 6, 0.25f), 3);
    EXPECT_EQ(Mix(0.25f, 2, 6), 3);
    EXPECT_EQ(Remap(5, 0, 10, 100, 200), 150);
    EXPECT_EQ(Remap(20, 0, 10, 100, 200), 300);      // unclamped
    // The input range has no width, so dividing by it is avoided and the start of the output range
    // is returned.
    EXPECT_EQ(Remap(3, 4, 4, 7, 9), 7);              // empty input range
    EXPECT_EQ(RemapClamped(5, 0, 10, 75, -75), 0);
    EXPECT_EQ(RemapClamped(20, 0, 10, -75, 75), 75);
    // The output range runs downwards here, so the clamp has to work with its limits in either
    // order.
    EXPECT_EQ(RemapClamped(20, 0, 10, 75, -75), -75);
    EXPECT_EQ(RemapClamped(-5, 0, 10, -75, 75), -75);
}

TEST(MathUtil, LerpIntGivesEachEndAnEqualShare)
{
    struct Case { float t; int a, b, expected; };
    // From 2 to 5 there are four values, each with a quarter of t: 0.24 gives 2, 0.25 gives 3, 0.5
    // gives 4. At t = 1 the result is held at 5 instead of running on to 6, and NaN gives the
    // first end.
    const Case cases[] = {
        {0, 2, 5, 2}, {0.24f, 2, 5, 2}, {0.25f, 2, 5, 3}, {0.5f, 2, 5, 4}, {0.99f, 2, 5, 5}, {1, 2, 5, 5},
        {-3, 2, 5, 2}, {40, 2, 5, 5}, {kNaN, 2, 5, 2},
        {0, 5, 2, 5}, {0.5f, 5, 2, 4}, {0.76f, 5, 2, 2}, {1, 5, 2, 2},
        {0.5f, 3, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LerpInt(c.t, c.a, c.b), c.expected) << c.t << " " << c.a << " " << c.b;
}

TEST(MathUtil, EnvelopesAndWaves)
{
    EXPECT_EQ(Envelope(35, 0, 35, 55, 90, 0, 255), 255);
    EXPECT_EQ(Envelope(91, 0, 35, 55, 90, 0, 255), 0);
    EXPECT_EQ(Envelope(-1, 0, 35, 55, 90, 0, 255), 0);
    // Times are rise start, rise end, fall start and fall end: 10 is halfway up 0..20, and 35 is
    // halfway down 30..40. Outside the outer times the low value applies.
    EXPECT_EQ(Envelope(10, 0, 20, 30, 40, 0, 100), 50);
    EXPECT_EQ(Envelope(35, 0, 20, 30, 40, 0, 100), 50);
    EXPECT_EQ(Envelope(40, 0, 20, 30, 40, 10, 100), 10);
    // Halfway up the ramp a quarter sine has reached sin(45 degrees), so 70.7 where the straight
    // envelope gives 50.
    EXPECT_NEAR(SineEnvelope(10, 0, 20, 30, 40, 0, 100), 70.710678, 1e-4);
    EXPECT_NEAR(SineEnvelope(35, 0, 20, 30, 40, 0, 100), 70.710678, 1e-4);
    EXPECT_EQ(SineEnvelope(25, 0, 20, 30, 40, 0, 100), 100);
    EXPECT_NEAR(SineBump(5, 0, 10, 1, 3), 3, 1e-6);
    EXPECT_NEAR(SineWave(0.25f, 0, 10), 10, 1e-5);
    EXPECT_NEAR(SineWave(0.75f, 0, 10), 0, 1e-5);
    EXPECT_EQ(TriangleWave(0.25f, 0, 10), 5);
    EXPECT_EQ(TriangleWave(0.75f, 0, 10), 5);
    EXPECT_EQ(TriangleWave(0.5f, 0, 10), 10);
}

TEST(MathUtil, AnglesAndWrapping)
{
    EXPECT_EQ(DegToRad(180), 3.1415927f);
    EXPECT_EQ(RadToDeg(3.1415927f), 180);
    EXPECT_EQ(TurnToward(0, 1, 0.25f), 0.25f);
    EXPECT_EQ(TurnToward(0, -1, 0.25f), -0.25f);
    EXPECT_EQ(TurnToward(0, 0.1f, 0.25f), 0.1f);
    // Going straight from 3 to -3 is 6 radians, through pi only about 0.283, so the full step of
    // 0.25 is taken upwards. The result is not wrapped back below pi.
    EXPECT_EQ(TurnToward(3, -3, 0.25f), 3.25f);       // the short way is through pi
    EXPECT_EQ(TurnToward(-3, 3, 0.25f), -3.25f);
    EXPECT_TRUE(std::isnan(TurnToward(kNaN, 1, 0.1f)));
    EXPECT_EQ(TurnToward(kInf, 1, 0.1f), kInf);
    EXPECT_EQ(TurnToward(1, kInf, 0.1f), 1);
    // Floats near 1e30 are spaced much wider than a full turn, so taking off one turn at a time
    // would never change the value and the loop would not end.
    float far = TurnToward(0, 1e30f, 0.1f);           // must come back at all
    EXPECT_LE(std::fabs(far), 0.1f);
    EXPECT_EQ(WrapAdd(350, 20, 0, 360), 10);
    EXPECT_EQ(WrapAdd(5, -10, 0, 360), 355);
    // The upper limit is not part of the range: 360 becomes 0.
    EXPECT_EQ(WrapAdd(360, 0, 0, 360), 0);
    EXPECT_EQ(WrapUnit(0.75f, 0.5f), 0.25f);
    EXPECT_EQ(WrapUnit(0.25f, -0.5f), 0.75f);
}

TEST(MathUtil, IntegerHelpers)
{
    struct Case { int a, b, div, mod; };
    // C++ division rounds towards zero, so -1 / 32 would be 0 with remainder -1. Here the quotient
    // rounds down and the remainder stays in 0..b-1: -33 is -2 * 32 + 31.
    const Case cases[] = {
        {-1, 32, -1, 31}, {-32, 32, -1, 0}, {-33, 32, -2, 31}, {0, 32, 0, 0}, {31, 32, 0, 31}, {64, 32, 2, 0},
        {-7, 3, -3, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloorDiv(c.a, c.b), c.div) << c.a << " / " << c.b;
        EXPECT_EQ(FloorMod(c.a, c.b), c.mod) << c.a << " % " << c.b;
    }
    EXPECT_EQ(FloorMod(INT32_MIN, 32), 0);
    EXPECT_EQ(Binomial(5, 2), 10);
    EXPECT_EQ(Binomial(10, 7), 120);
    EXPECT_EQ(Binomial(4, 0), 1);
    EXPECT_EQ(Binomial(4, 4), 1);
    // Each direction is a quarter turn from the one before, so d and d + 2 are opposite.
    const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    for (int d = 0; d < 4; d++) {
        EXPECT_EQ(DirX(d), dx[d]);
        EXPECT_EQ(DirY(d), dy[d]);
    }
}

TEST(MathUtil, QuadAndBezier)
{
    b2Vec2 quad[4];
    // The last two numbers are the far corner, not a size: the right edge is at 3, not 1 + 3.
    // Corners run around the outline, which is why the last one is back at x = 1.
    QuadFromRect(quad, 1, 2, 3, 4);
    EXPECT_EQ(quad[0].x, 1);
    EXPECT_EQ(quad[0].y, 2);
    EXPECT_EQ(quad[1].x, 3);
    EXPECT_EQ(quad[2].y, 4);
    EXPECT_EQ(quad[3].x, 1);
    EXPECT_EQ(quad[3].y, 4);

    const b2Vec2 from(0, 0), to(4, 8);
    // Control points (0, 4) and (2, 8); weights 1/8, 3/8, 3/8, 1/8 at t = 0.5.
    b2Vec2 mid = BezierPoint(from, to, 0.5f, 0.5f, 0.5f);
    // x is 3/8 * 2 + 1/8 * 4 = 1.25 and y is 3/8 * 4 + 3/8 * 8 + 1/8 * 8 = 5.5.
    EXPECT_EQ(mid.x, 1.25f);
    EXPECT_EQ(mid.y, 5.5f);
    EXPECT_EQ(BezierPoint(from, to, 0.5f, 0.5f, 0).y, 0);
    EXPECT_EQ(BezierPoint(from, to, 0.5f, 0.5f, 1).x, 4);
}

TEST(MathUtil, RoundNice)
{
    struct Case { int value, digits, expected; };
    // Keeps the given number of leading digits and rounds halves away from zero: 1050 becomes 1100
    // and -105 becomes -110. Numbers with no more digits than that stay as they are. INT32_MIN has
    // no positive counterpart in an int, so its sign needs care, and an oversized digit count such
    // as 40 acts like 8.
    const Case cases[] = {
        {-1049, 2, -1000}, {1050, 2, 1100}, {99, 2, 99}, {104, 2, 100}, {105, 2, 110}, {12345, 2, 12000},
        {999, 2, 1000}, {0, 2, 0}, {-99, 2, -99}, {-105, 2, -110}, {9950, 2, 10000}, {54321, 2, 54000},
        {150, 1, 200}, {1234, 1, 1000}, {12345, 3, 12300},
        {INT32_MAX, 2, 2100000000}, {INT32_MIN, 2, -2100000000}, {123456789, 40, 123456790},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundNice(c.value, c.digits), c.expected) << c.value << " " << c.digits;
}

TEST(Tween, StartStepAndRest)
{
    Tween tween;
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween.Value(), 0);
    tween.Start(0, 4, 0, 0, false);                  // under a millisecond: one step
    EXPECT_TRUE(tween.IsMoving());
    tween.Step();
    EXPECT_EQ(tween.Value(), 4);
    EXPECT_TRUE(tween.IsActive());                   // rests at the end, curve kept
    EXPECT_FALSE(tween.IsMoving());
    // Setting a value drops the curve, so the step below must leave 3 alone.
    tween.Set(3);
    EXPECT_FALSE(tween.IsActive());
    tween.Step();
    EXPECT_EQ(tween.Value(), 3);

    // Step counts as a sixtieth of a second, so 30 steps cover half of one second and reach 15.
    tween.Start(10, 20, 1, 0, false);                // 60 steps
    for (int i = 0; i < 30; i++)
        tween.Step();
    EXPECT_NEAR(tween.Value(), 15, 1e-4);
    // Takes the current 15 as its start; half a second is 30 steps, so rate, the progress made per
    // step, is 1/30.
    tween.StartFromCurrent(0, 0.5f, 1, false);
    EXPECT_NEAR(tween.from, 15, 1e-4);
    EXPECT_NEAR(tween.rate, 1.0f / 30, 1e-7);
}

TEST(Tween, CurvesPingPongAndQueue)
{
    Tween tween;
    tween.Start(0, 1, 0, 0, true);
    tween.Step();
    EXPECT_EQ(tween.Value(), 1);                      // ends swapped, t back to 0
    tween.Step();
    EXPECT_EQ(tween.Value(), 0);

    tween.Start(0, 10, 0, 0, false);
    tween.Queue(20, 0, 0);
    // The step that finishes the first move also loads the queued one, so the value is still 10
    // while the target is already 20.
    tween.Step();
    EXPECT_EQ(tween.Value(), 10);
    EXPECT_EQ(tween.to, 20);
    tween.Step();                                     // the queue is not cleared
    EXPECT_EQ(tween.Value(), 20);

    struct Case { int curve; float t, expected; };
    const Case cases[] = {
        {1, 0.5f, 25}, {2, 0.5f, 75}, {3, 0.5f, 50}, {4, 0.5f, 0}, {4, 1, 100}, {5, 0.7f, 109},
        {5, 0.85f, 104.5f}, {9, 0.5f, 50},
    };
    for (const Case& c : cases) {
        tween.Start(0, 100, 1, c.curve, false);
        // Set one step short, so that the next Step evaluates the curve exactly at c.t. Curve 5
        // overshoots to 109 at 0.7 and is on its way back at 0.85, halfway to 100, with 104.5.
        tween.t = c.t - tween.rate;
        tween.Step();
        EXPECT_NEAR(tween.Value(), c.expected, 0.01f) << c.curve << " " << c.t;
    }
}
