/*
 * Pins the random numbers to exact values, so that a seed keeps giving the same sequence and the
 * same draws. One shared state, gRng, is stepped by shifts and xors, and a draw reduces the new
 * state to its own range. Beside the state lies one saved value, which PushRandomSeed fills and
 * PopRandomSeed puts back. The tests set a seed, then compare drawn values and, through
 * GetRandomState, the steps taken.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

namespace {
// Steps worked by hand from the shifts 13, 7, 17:
// 1 -> 8193 -> 8257 -> 1082269761 -> 1152992998833853505 -> 11177516664432764457.
constexpr uint64_t kAfter1[] = {1082269761ull, 1152992998833853505ull, 11177516664432764457ull};
// 2 -> 16386 -> 16514 -> 2164539522 (even); 3 -> 24579 -> 24771 -> 3246809283 (mod 4 = 3).
constexpr uint64_t kAfter2 = 2164539522ull;
constexpr uint64_t kAfter3 = 3246809283ull;

class RandomTest : public testing::Test {
protected:
    // Replaces the whole generator, the saved value of a push included, since the tests of push
    // and pop depend on what it holds at the start.
    void SetUp() override { gRng = Rng(); }
    void TearDown() override { gRng = Rng(); }
};
} // namespace

TEST_F(RandomTest, StepSequenceFromOne)
{
    SetRandomSeed(1);
    for (uint64_t expected : kAfter1)
        EXPECT_EQ(NextRandom(), expected);
    EXPECT_EQ(GetRandomState(), kAfter1[2]);
}

TEST_F(RandomTest, DrawsFromStateOne)
{
    SetRandomSeed(1);
    EXPECT_EQ(RandomInt(10), 1);
    SetRandomSeed(1);
    // 1082269761 is 8257 * 131072 + 8257, so its low 16 bits are 8257.
    EXPECT_EQ(RandomFloat(), 8257.0f / 65536.0f);
    EXPECT_EQ(RandomFloat(), 5185.0f / 65536.0f); // low 16 bits of the second step
    SetRandomSeed(1);
    EXPECT_EQ(RandomRange(5, 9), 6);             // 1082269761 mod 5 = 1
    SetRandomSeed(1);
    EXPECT_EQ(RandomFloatRange(-1, 3), -0.49603271484375f); // 8257/65536 * 4 - 1
    SetRandomSeed(1);
    // These three share one seed and so use the first, second and third step. An odd number gives
    // false here and the second value in RandomPick2.
    EXPECT_FALSE(RandomBool());                  // odd
    EXPECT_EQ(RandomPick2(4, 9), 9);             // odd
    EXPECT_EQ(RandomPick3(4, 9, 16), 4);         // 11177516664432764457 mod 3 = 0
}

TEST_F(RandomTest, IntegerDrawsReduceTheFull64Bits)
{
    // The third step from 1 is 11177516664432764457: mod 10 gives 7, while its
    // low 32 bits would give 3.
    SetRandomSeed(kAfter1[1]);
    EXPECT_EQ(RandomInt(10), 7);
    SetRandomSeed(kAfter1[1]);
    // The remainder must be below the given percentage: 57 < 57 fails, 57 < 58 holds.
    EXPECT_FALSE(RandomPercent(57));             // mod 100 = 57
    SetRandomSeed(kAfter1[1]);
    EXPECT_TRUE(RandomPercent(58));
}

TEST_F(RandomTest, EveryDrawTakesOneStep)
{
    struct Case { const char* name; void (*draw)(); };
    const Case cases[] = {
        {"RandomInt", [] { RandomInt(7); }},
        {"RandomInt(0)", [] { RandomInt(0); }},
        {"RandomRange", [] { RandomRange(-3, 3); }},
        {"RandomRange(2,2)", [] { EXPECT_EQ(RandomRange(2, 2), 2); }},
        {"RandomPercent", [] { RandomPercent(50); }},
        {"OneIn", [] { OneIn(3); }},
        {"RandomBool", [] { RandomBool(); }},
        {"RandomPick2", [] { RandomPick2(1, 2); }},
        {"RandomPick3", [] { RandomPick3(1, 2, 3); }},
        {"WeightedPick4", [] { WeightedPick4(1, 1, 2, 2, 3, 3, 4, 4); }},
        {"WeightedPick4F", [] { WeightedPick4F(1, 1, 2, 2, 3, 3, 4, 4); }},
        {"WeightedPick", [] { const int l[] = {1, 5, 2, 6}; WeightedPick(l, 4); }},
        {"RandomFloat", [] { RandomFloat(); }},
        {"RandomFloatRange(5,5)", [] { EXPECT_EQ(RandomFloatRange(5, 5), 5.0f); }},
    };
    for (const Case& c : cases) {
        SetRandomSeed(1);
        c.draw();
        // Draws with only one possible outcome must step too; otherwise the numbers after them
        // would shift whenever a range shrank to a single value.
        EXPECT_EQ(GetRandomState(), kAfter1[0]) << c.name;
    }
}

TEST_F(RandomTest, OneInWithoutAPositiveNDoesNotStep)
{
    SetRandomSeed(1);
    EXPECT_FALSE(OneIn(0));
    EXPECT_FALSE(OneIn(-3));
    EXPECT_EQ(GetRandomState(), 1u);
    EXPECT_TRUE(OneIn(1));
    SetRandomSeed(2);
    EXPECT_TRUE(OneIn(2));                       // 2164539522 is even
}

TEST_F(RandomTest, RangesBelowOneGiveTheLowEnd)
{
    SetRandomSeed(1);
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomInt(-5), 0);
    EXPECT_EQ(RandomRange(4, 3), 4);
    EXPECT_EQ(GetRandomState(), kAfter1[2]);
    // The widest range does not overflow: the next step, 17678023832001937445, has
    // the low 32 bits 1432191013, so the result is -2^31 + 1432191013.
    EXPECT_EQ(RandomRange(INT32_MIN, INT32_MAX), -715292635);
}

TEST_F(RandomTest, WeightedPickFollowsThePairs)
{
    const int list[] = {3, 10, 1, 20};
    const int withFallback[] = {3, 10, 1, 20, 99};
    SetRandomSeed(1);                            // 1082269761 mod 4 = 1
    // The list alternates weight and value. With weights 3 and 1 the total is 4: remainders 0 to 2
    // give 10, and 3 gives 20.
    EXPECT_EQ(WeightedPick(list, 4), 10);
    SetRandomSeed(3);                            // 3246809283 mod 4 = 3
    EXPECT_EQ(WeightedPick(list, 4), 20);
    SetRandomSeed(3);
    EXPECT_EQ(WeightedPick(withFallback, 5), 20);
    SetRandomSeed(3);
    EXPECT_EQ(WeightedPick4(3, 10, 1, 20, 0, 30, 0, 40), 20);
    SetRandomSeed(3);
    // The remainder 3 uses up the first weight, passes the two zero weights and falls on the last
    // pair.
    EXPECT_EQ(WeightedPick4F(3, 1.5f, 0, 2.5f, 0, 3.5f, 1, 4.5f), 4.5f);
    SetRandomSeed(1);
    EXPECT_EQ(WeightedPick4(1, 10, 1, 20, 1, 30, 1, 40), 20);
}

TEST_F(RandomTest, WeightedPickWithoutWeightStillStepsAndGivesTheFallback)
{
    const int zeros[] = {0, 10, 0, 20, 77};
    SetRandomSeed(1);
    // A total of 0 leaves no remainder to take, so the unpaired last element is returned.
    EXPECT_EQ(WeightedPick(zeros, 5), 77);
    EXPECT_EQ(GetRandomState(), kAfter1[0]);
    const int single[] = {42};
    EXPECT_EQ(WeightedPick(single, 1), 42);
    EXPECT_EQ(WeightedPick4(0, 1, 0, 2, 0, 3, 0, 4), 4);
}

TEST_F(RandomTest, ShuffleTakesCountMinusOneSteps)
{
    int values[] = {0, 1, 2, 3};
    SetRandomSeed(12345);
    // Steps from 12345: 13289605635609 (mod 4 = 1), 11245129090807876197 (mod 3 = 0),
    // 11684599175382693041 (mod 2 = 1).
    Shuffle(values, 4);
    // Works from the end down, exchanging with a position at or below: 3 with 1 gives 0 3 2 1, 2
    // with 0 gives 2 3 0 1, and 1 with itself changes nothing.
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(GetRandomState(), 11684599175382693041ull);

    SetRandomSeed(12345);
    EXPECT_EQ(ShuffledRange(4), (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(RandomTest, ShortShufflesAndTwoElements)
{
    SetRandomSeed(1);
    int one = 5;
    Shuffle(&one, 1);
    Shuffle(nullptr, 0);
    EXPECT_TRUE(ShuffledRange(0).empty());
    EXPECT_EQ(ShuffledRange(1), std::vector<int>{0});
    EXPECT_EQ(GetRandomState(), 1u);

    int pair[] = {7, 8};
    SetRandomSeed(2);                            // even: exchanged
    Shuffle(pair, 2);
    EXPECT_EQ(pair[0], 8);
    EXPECT_EQ(GetRandomState(), kAfter2);
    SetRandomSeed(1);                            // odd: position 1 with itself
    Shuffle(pair, 2);
    // pair still holds 8, 7 from the first shuffle, so 8 in front means nothing moved.
    EXPECT_EQ(pair[0], 8);
}

TEST_F(RandomTest, SeedingRules)
{
    // Shifts and xors of 0 give 0 again, so a zero seed would never leave that state; 1 takes its
    // place.
    SetRandomSeed(0);
    EXPECT_EQ(GetRandomState(), 1u);
    SetRandomSeed(kAfter3);
    EXPECT_EQ(GetRandomState(), kAfter3);
    SeedRandomFromClock();
    EXPECT_NE(GetRandomState(), 0u);
    EXPECT_LE(GetRandomState(), 0xFFFFFFFFull);
}

TEST_F(RandomTest, PushAndPopRestoreTheOngoingSequence)
{
    SetRandomSeed(1);
    NextRandom();
    PushRandomSeed(3);
    EXPECT_EQ(NextRandom(), kAfter3);
    EXPECT_EQ(PopRandomSeed(), kAfter1[0]);
    EXPECT_EQ(NextRandom(), kAfter1[1]);
}

TEST_F(RandomTest, ZeroSeedUnderPushStaysZeroUntilPop)
{
    SetRandomSeed(2);
    // Unlike SetRandomSeed, a push takes 0 as it is, and the sequence then stands still: each draw
    // below sees 0 and gives its lowest or first result.
    PushRandomSeed(0);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(RandomInt(9), 0);
        EXPECT_TRUE(RandomBool());
        EXPECT_EQ(RandomFloat(), 0.0f);
        EXPECT_EQ(RandomPick3(4, 5, 6), 4);
        EXPECT_EQ(WeightedPick4(1, 10, 1, 20, 1, 30, 1, 40), 10);
    }
    EXPECT_EQ(GetRandomState(), 0u);
    EXPECT_EQ(PopRandomSeed(), 2u);
}

TEST_F(RandomTest, PopWithoutPushRestoresTheLastSavedState)
{
    SetRandomSeed(99);
    EXPECT_EQ(PopRandomSeed(), 1u);              // nothing pushed yet: the value at load
    PushRandomSeed(5);
    PopRandomSeed();
    SetRandomSeed(77);
    // A pop does not clear the saved value, so a second one brings it back over the seed 77.
    EXPECT_EQ(PopRandomSeed(), 1u);              // the last push saved 1
}

TEST_F(RandomTest, SecondPushKeepsTheFirstSavedState)
{
    SetRandomSeed(42);
    PushRandomSeed(5);
    // In a debug build the second push dies in a child process and this one keeps its state. With
    // NDEBUG the statement runs here, so the push itself must leave the saved 42 alone.
    EXPECT_DEBUG_DEATH(PushRandomSeed(6), "PushRandomSeed twice");
    EXPECT_EQ(PopRandomSeed(), 42u);
}
