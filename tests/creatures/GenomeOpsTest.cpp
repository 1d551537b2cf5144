// Meiosis, mutation and distance, with their exact random draws.
#include "creatures/Genome.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The first kLocusCount codes are copy A and the rest copy B, so Filled(0, 3) has code 0 at each
// locus of copy A and 3 throughout copy B.
Genome Filled(uint8_t copyA, uint8_t copyB)
{
    Genome g;
    std::memset(g.alleles, copyA, kLocusCount);
    std::memset(g.alleles + kLocusCount, copyB, kLocusCount);
    return g;
}

// The state after n steps from seed.
uint64_t StateAfter(uint64_t seed, int n)
{
    // Reseeds the generator that all the tests share, so a test must set its own seed again before
    // it draws further.
    SetRandomSeed(seed);
    for (int i = 0; i < n; i++)
        NextRandom();
    return GetRandomState();
}

// Code 1 on both copies of locus 107 makes a genome a switch parent.
void MakeSwitchParent(Genome& g)
{
    g.alleles[107] = g.alleles[kLocusCount + 107] = 1;
}

// First seed from 1 up whose first RandomInt(240) is locus.
uint64_t SeedHitting(int locus)
{
    // Ends only when a seed hits, so locus must lie in 0 to kLocusCount - 1. The generator is left
    // one draw past the seed, which is why callers seed again.
    for (uint64_t seed = 1;; seed++) {
        SetRandomSeed(seed);
        if (RandomInt(kLocusCount) == locus)
            return seed;
    }
}
} // namespace

TEST(MeiosisTest, EachChildCopyPicksPerLocusFromOneParent)
{
    Genome a = Filled(0, 3), b = Filled(1, 2), child;
    SetRandomSeed(777);
    Meiosis(&a, &b, &child);
    // 482 is 2 * (240 + 1): one draw for each locus and one extra for each of the two copies.
    EXPECT_EQ(GetRandomState(), StateAfter(777, 482));
    // Replay the picks: one draw per locus plus one discarded at the end of each copy.
    SetRandomSeed(777);
    for (int copy = 0; copy < 2; copy++) {
        for (int locus = 0; locus < kLocusCount; locus++) {
            int pick = RandomInt(2);
            // Child copy 0 comes from a and copy 1 from b. A pick of 1 takes the parent's second
            // copy, so the four fill codes show where each allele came from.
            uint8_t expected = copy == 0 ? (pick ? 3 : 0) : (pick ? 2 : 1);
            ASSERT_EQ(child.alleles[copy * kLocusCount + locus], expected) << copy << " " << locus;
        }
        // Without this draw the replay of the second copy would be one step behind.
        RandomInt(2);
    }
}

TEST(MeiosisTest, OneSwitchParentPassesTheLinkedBlock)
{
    int linked = 0;
    for (int locus = 0; locus < kLocusCount; locus++)
        linked += IsLinkedLocus(locus);
    EXPECT_EQ(linked, 97);

    Genome a = Filled(3, 3), b = Filled(2, 2), child;
    MakeSwitchParent(a);
    for (bool swapOrder : {false, true}) {
        SetRandomSeed(5);
        if (swapOrder)
            Meiosis(&b, &a, &child);
        else
            Meiosis(&a, &b, &child);
        EXPECT_EQ(GetRandomState(), StateAfter(5, 482));
        for (int copy = 0; copy < 2; copy++) {
            for (int locus = 0; locus < kLocusCount; locus++) {
                // Linked loci carry the switch parent's 3 on both child copies and the others
                // carry 2 from b, whichever parent is passed first.
                uint8_t expected = IsLinkedLocus(locus) ? 3 : 2;
                ASSERT_EQ(child.alleles[copy * kLocusCount + locus], expected) << locus;
            }
        }
        EXPECT_EQ(child.alleles[107], 2);  // the switch itself is not linked
        EXPECT_EQ(child.alleles[100], 3);
        EXPECT_EQ(child.alleles[83], 2);
    }
    // Both switch parents breed normally: copy A from a, copy B from b.
    MakeSwitchParent(b);
    // Needs no seed: each parent has the same code on both copies at the loci checked, so the
    // picks cannot change the result.
    Meiosis(&a, &b, &child);
    EXPECT_EQ(child.alleles[0], 3);
    EXPECT_EQ(child.alleles[kLocusCount + 100], 2);
}

TEST(MeiosisTest, ChildMayBeItsOwnParent)
{
    Genome a = Filled(0, 1), b = Filled(2, 3);
    Genome expected;
    SetRandomSeed(99);
    Meiosis(&a, &b, &expected);
    // The same seed gives the same picks, so any difference would come from parent codes being
    // overwritten before they were read.
    SetRandomSeed(99);
    Meiosis(&a, &b, &a);
    EXPECT_EQ(std::memcmp(&a, &expected, sizeof a), 0);
}

TEST(MutateTest, DrawsPerAttemptByLocus)
{
    // 207: two draws and nothing changes.
    Genome g = Filled(0, 0), untouched = g;
    // Choosing a seed by its first draw steers the single mutation attempt to the wanted locus.
    uint64_t seed = SeedHitting(207);
    SetRandomSeed(seed);
    MutateGenome(&g, 1);
    EXPECT_EQ(GetRandomState(), StateAfter(seed, 2));
    EXPECT_EQ(std::memcmp(&g, &untouched, sizeof g), 0);

    // 31 and 208: three draws, code 0..2 on the drawn copy.
    for (int locus : {31, 208}) {
        g = Filled(3, 3);
        seed = SeedHitting(locus);
        SetRandomSeed(seed);
        // Replays the draws in the order MutateGenome makes them, to learn the copy and code
        // before the real call starts from the same seed.
        RandomInt(kLocusCount);
        int copy = RandomInt(2);
        int code = RandomInt(3);
        SetRandomSeed(seed);
        MutateGenome(&g, 1);
        EXPECT_EQ(GetRandomState(), StateAfter(seed, 3));
        EXPECT_EQ(g.alleles[copy * kLocusCount + locus], code);
        EXPECT_EQ(g.alleles[(1 - copy) * kLocusCount + locus], 3);
    }

    // Any other locus: four draws; the third picks the copy, the fourth the code.
    g = Filled(0, 0);
    seed = SeedHitting(5);
    SetRandomSeed(seed);
    RandomInt(kLocusCount);
    // The second draw decides neither the copy nor the code, but it must be taken to keep the next
    // two in step.
    RandomInt(2);
    int copy2 = RandomInt(2);
    int code = RandomInt(4);
    SetRandomSeed(seed);
    MutateGenome(&g, 1);
    EXPECT_EQ(GetRandomState(), StateAfter(seed, 4));
    EXPECT_EQ(g.alleles[copy2 * kLocusCount + 5], code);

    SetRandomSeed(seed);
    // Zero and negative counts must make no attempt and take no draw.
    MutateGenome(&g, 0);
    MutateGenome(&g, -4);
    EXPECT_EQ(GetRandomState(), StateAfter(seed, 0));
}

TEST(MutateTest, LociThirtyOneAndTwoHundredEightNeverGetCodeThree)
{
    Genome g = Filled(0, 0);
    SetRandomSeed(4242);
    // 20000 attempts over 240 loci come to about 83 for each locus, enough for a forbidden code to
    // show up.
    MutateGenome(&g, 20000);
    bool others3 = false;
    for (int copy = 0; copy < 2; copy++) {
        EXPECT_LT(g.alleles[copy * kLocusCount + 31], 3);
        EXPECT_LT(g.alleles[copy * kLocusCount + 208], 3);
        EXPECT_EQ(g.alleles[copy * kLocusCount + 207], 0);
        // Locus 100 is the control: it shows that code 3 does occur where it is allowed.
        others3 = others3 || g.alleles[copy * kLocusCount + 100] == 3;
    }
    EXPECT_TRUE(others3);
}

TEST(GenomeDistanceTest, CountsDifferingHighAndLowCodes)
{
    Genome zeros = Filled(0, 0), threes = Filled(3, 3), mixed = Filled(1, 2), swapped = Filled(2, 1);
    EXPECT_EQ(GenomeDistance(&zeros, &zeros), 0);
    EXPECT_EQ(GenomeDistance(&zeros, &threes), 1.0f);
    // The lower code is compared with the lower and the higher with the higher, so swapping the
    // copies gives no distance.
    EXPECT_EQ(GenomeDistance(&mixed, &swapped), 0);
    EXPECT_EQ(GenomeDistance(&mixed, &zeros), GenomeDistance(&swapped, &zeros));
    // Codes 1 and 2 against 0 and 0 differ in both places at each locus, giving 480 / 480. How far
    // the codes are apart does not count.
    EXPECT_EQ(GenomeDistance(&mixed, &zeros), 1.0f);
    Genome one = zeros;
    one.alleles[kLocusCount + 9] = 2; // the high code differs at one locus
    EXPECT_FLOAT_EQ(GenomeDistance(&zeros, &one), 1.0f / 480);
    EXPECT_FLOAT_EQ(GenomeDistance(&one, &zeros), 1.0f / 480);
}
