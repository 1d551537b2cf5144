/*
 * Pins down the lookups and record sizes of a phenotype: which part belongs to a part kind, how
 * large two records are, and which colour a slot takes in a variant.
 */
#include "creatures/Phenotype.h"

#include <gtest/gtest.h>

TEST(PhenotypeRecordTest, PartSpecForPicksThePartOfEachKind)
{
    Phenotype p{};
    EXPECT_EQ(p.PartSpecFor(kPartArm), &p.armPart);
    EXPECT_EQ(p.PartSpecFor(kPartTail), &p.tailPart);
    EXPECT_EQ(p.PartSpecFor(kPartNeck), &p.neckPart);
    for (int other : {kPartLeg, 0, 5, 10, -1})
        EXPECT_EQ(p.PartSpecFor(other), &p.legPart) << other;
}

TEST(PhenotypeRecordTest, HeadAndOrnamentRecordsHoldFourByteValues)
{
    EXPECT_EQ(sizeof(HeadSpec), 41u * 4);
    EXPECT_EQ(sizeof(OrnamentSpec), 22u * 4);
}

TEST(PhenotypeRecordTest, VariantColourIndexTable)
{
    const int expected[4][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {3, 0, 1}};
    for (int slot = 0; slot < 4; slot++)
        for (int variant = 0; variant < 3; variant++)
            EXPECT_EQ(VariantColourIndex(slot, variant), expected[slot][variant]);
    EXPECT_EQ(VariantColourIndex(2, 4), 1);  // variant 4 reads column 1
    EXPECT_EQ(VariantColourIndex(1, -2), 2); // magnitude of -2 mod 3
    EXPECT_EQ(VariantColourIndex(-3, 0), 3); // magnitude of -3 mod 4
    // Slot 7 comes back as itself; reduced modulo 4 it would read row 3, column 2, which holds 1.
    EXPECT_EQ(VariantColourIndex(7, 2), 7);
}
