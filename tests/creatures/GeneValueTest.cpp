/*
 * Checks how two allele codes and a GeneTable row turn into a gene's value, as a float from
 * GeneValue and as an integer from GeneValueInt. The fixture resets the shared GeneTable and
 * zeroes the genome before each test, so a row changed by one test does not reach the next. A test
 * then writes a row with SetRow and both copies of a locus with SetCodes before it asks for the
 * value. A separate test counts the loci listed in chromoMap.
 */
#include "creatures/GeneTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
class GeneValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGeneTable();
        std::memset(&genome, 0, sizeof genome);
    }
    // Leaves index alone, since the lookups exit when it does not match the locus.
    void SetRow(int locus, int m, float g0, float g1, float g2, float g3)
    {
        GeneTable[locus].m = m;
        GeneTable[locus].g[0] = g0;
        GeneTable[locus].g[1] = g1;
        GeneTable[locus].g[2] = g2;
        GeneTable[locus].g[3] = g3;
    }
    void SetCodes(int locus, uint8_t a, uint8_t b)
    {
        genome.alleles[locus] = a;
        genome.alleles[kLocusCount + locus] = b;
    }
    Genome genome;
};
} // namespace

TEST_F(GeneValueTest, MixPercentWeighsTheSmallerAndTheLargerCode)
{
    struct Case { int m; uint8_t a, b; float expected; };
    // Values chosen so that the larger code holds the smaller value: "larger"
    // means the allele code, not the value.
    const Case cases[] = {
        {100, 0, 3, 8.0f}, {100, 3, 0, 8.0f}, {0, 0, 3, 2.0f}, {0, 3, 0, 2.0f},
        {50, 0, 3, 5.0f}, {50, 2, 2, 4.0f}, {25, 1, 3, 0.75f * 2.0f + 0.25f * 6.0f},
    };
    for (const Case& c : cases) {
        SetRow(17, c.m, 8, 6, 4, 2);
        SetCodes(17, c.a, c.b);
        EXPECT_FLOAT_EQ(GeneValue(&genome, 17), c.expected) << "m " << c.m << " codes " << int(c.a) << int(c.b);
    }
}

TEST_F(GeneValueTest, IntegerValueTruncatesEachAlleleValueBeforeMixing)
{
    struct Case { int m; uint8_t a, b; int expected; };
    // At m 33 the sum is 7 * 67 + 2 * 33 = 535, which integer division cuts to 5.
    const Case cases[] = {
        {50, 0, 3, (7 * 50 + 2 * 50) / 100}, // 4, not trunc(5.4)
        {100, 0, 3, 2}, {0, 0, 3, 7}, {33, 0, 3, (7 * 67 + 2 * 33) / 100},
        {50, 1, 2, (-3 * 50 + -1 * 50) / 100}, // toward zero on negative values
    };
    for (const Case& c : cases) {
        SetRow(5, c.m, 2.9f, -1.9f, -3.7f, 7.9f);
        SetCodes(5, c.a, c.b);
        EXPECT_EQ(GeneValueInt(&genome, 5), c.expected) << "m " << c.m;
    }
}

TEST_F(GeneValueTest, CodesAreReadModuloFour)
{
    SetRow(200, 100, 10, 11, 12, 13);
    struct Case { uint8_t a, b; float expected; };
    // Codes 6 and 255 reduce to 2 and 3; at m 100 the smaller one decides, giving g2, which is 12.
    const Case cases[] = {{4, 7, 10}, {255, 255, 13}, {6, 255, 12}, {kKeepAllele, 1, 11}};
    for (const Case& c : cases) {
        SetCodes(200, c.a, c.b);
        EXPECT_FLOAT_EQ(GeneValue(&genome, 200), c.expected) << int(c.a) << " " << int(c.b);
        EXPECT_EQ(GeneValueInt(&genome, 200), int(c.expected));
    }
}

TEST_F(GeneValueTest, DamagedRowStopsTheProgram)
{
    GeneTable[9].index = 8;
    EXPECT_EXIT(GeneValue(&genome, 9), ::testing::ExitedWithCode(1), "Bad GX 9");
    EXPECT_EXIT(GeneValueInt(&genome, 9), ::testing::ExitedWithCode(1), "Bad GXI 9");
}

TEST(ChromoMapTest, EveryLocusIsInExactlyOneChromosome)
{
    int count[kLocusCount] = {};
    for (const auto& row : chromoMap) {
        int slot = 0;
        // A row lists at most 16 loci and must then end in -1.
        while (slot < 16 && row[slot] != -1)
            count[row[slot++]]++;
        EXPECT_EQ(row[slot], -1);
    }
    for (int locus = 0; locus < kLocusCount; locus++)
        EXPECT_EQ(count[locus], 1) << "locus " << locus;
}
