/*
 * Follows a creature from construction through genome changes to carrying a genome as letters on
 * its limbs. The plain tests read the starting values and check how SetGenome merges a new genome
 * into the old one. The HelixModel tests swap in a different letter map, build a body for one
 * chromosome row, write a genome onto its limbs and read it back. The letter map and the helix
 * counts are globals, so the test class puts them back afterwards.
 */
#include "BodyTestPhenotype.h"

#include "creatures/GeneTable.h"
#include "creatures/Horse.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Horse, ConstructionDefaults)
{
    // The count is compared with its value on entry, so horses alive elsewhere do not upset the
    // test; the inner block ends this horse's life before the last check.
    int live = LiveHorseCount;
    {
        Horse h;
        EXPECT_EQ(LiveHorseCount, live + 1);
        EXPECT_EQ(h.colours[0], 0xFF99A7FFu);
        EXPECT_EQ(h.colours[15], 0xFFA230DBu);
        for (int slot : h.wornItems)
            EXPECT_EQ(slot, -1);
        EXPECT_GE(h.voiceProfile, 0);
        EXPECT_LT(h.voiceProfile, 8);
        EXPECT_EQ(h.recordIndex, -1);
        EXPECT_EQ(h.chromoRow, -1);
        EXPECT_EQ(h.voiceSound, -1);
        EXPECT_EQ(h.hoofSound, -1);
        EXPECT_EQ(h.lastVocalTick, -60);
        EXPECT_EQ(h.raceRating, 30);
        EXPECT_EQ(h.jawSpeed, 0.25f);
        EXPECT_EQ(h.voicePitch, 1.0f);
        EXPECT_EQ(h.headBobLimb, -1);
        // Members a build sets are zero until then.
        EXPECT_EQ(h.lifespan, 0);
        EXPECT_EQ(h.mass, 0.0f);
        EXPECT_EQ(h.diet, 0);
        EXPECT_FALSE(h.hasHead);
        EXPECT_EQ(h.genome.alleles[0], 0);
    }
    EXPECT_EQ(LiveHorseCount, live);
}

TEST(Horse, SetGenomeKeepsMarkedAlleles)
{
    Horse h;
    for (int i = 0; i < kGenomeBytes; ++i)
        h.genome.alleles[i] = uint8_t(i % 4);
    Genome keep;
    std::memset(keep.alleles, kKeepAllele, sizeof keep.alleles);
    // False means that nothing changed, both for a genome made wholly of keep marks and for one
    // equal to the horse's own.
    EXPECT_FALSE(h.SetGenome(&keep));
    Genome same = h.genome;
    EXPECT_FALSE(h.SetGenome(&same));
    keep.alleles[300] = 3; // 300 % 4 = 0 before
    EXPECT_TRUE(h.SetGenome(&keep));
    EXPECT_EQ(h.genome.alleles[300], 3);
    EXPECT_EQ(h.genome.alleles[301], 1);
}

TEST(Horse, HelixCountsComeFromTheChromosomeRow)
{
    struct Case {
        int row, letters, shortRun, longRun;
    };
    // The short and long runs add up to the letters, as in 5 + 11 = 16. Rows -1 and 20 both give
    // the fallback of 12, 4 and 8.
    for (Case c : {Case{19, 16, 5, 11}, Case{5, 8, 2, 6}, Case{-1, 12, 4, 8}, Case{20, 12, 4, 8}}) {
        SetHelixCounts(c.row);
        EXPECT_EQ(HelixLetterCount, c.letters) << c.row;
        EXPECT_EQ(HelixShortCount, c.shortRun) << c.row;
        EXPECT_EQ(HelixLongCount, c.longRun) << c.row;
    }
}

class HelixModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(savedMap, NucLetterMap, sizeof savedMap);
        // Letter order G, A, T, C reversed, so letters and alleles differ.
        for (auto& row : NucLetterMap)
            for (int a = 0; a < kAlleleCount; ++a)
                row[a] = kAlleleCount - 1 - a;
    }
    void TearDown() override
    {
        std::memcpy(NucLetterMap, savedMap, sizeof savedMap);
        SetHelixCounts(-1);
    }
    int32_t savedMap[kLocusCount][kAlleleCount];
};

TEST_F(HelixModel, LettersGoOntoTheChainsAndBack)
{
    // Every jointed part a letter chain, as on the gene lab's models.
    Phenotype p = TestHorsePhenotype();
    p.tailPart.variant = 6;
    for (JointSpec* j : {&p.neckJoint, &p.legJoint, &p.armJoint, &p.tailJoint})
        j->partKind = kPartTail;
    Horse model;
    model.chromoRow = 19;
    SetHelixCounts(19);
    model.BuildBody(&p);

    Genome g;
    for (int i = 0; i < kGenomeBytes; ++i)
        g.alleles[i] = uint8_t((i * 7) % 4);
    model.WriteHelixLetters(&g);
    int lettered = 0;
    for (const Limb& l : model.limbs)
        lettered += l.letter >= 0;
    // Sixteen loci in two copies need at least 32 lettered limbs.
    EXPECT_GE(lettered, 32);
    // The last tail link carries copy A of the row's first locus (220).
    const Limb* lastTail = nullptr;
    for (const Limb& l : model.limbs)
        if (l.kind == kLimbTail)
            lastTail = &l;
    ASSERT_NE(lastTail, nullptr);
    // 220 × 7 = 1540 leaves 0 when divided by 4, and the reversed map turns allele 0 into letter
    // 3.
    EXPECT_EQ(lastTail->letter, 3 - (220 * 7) % 4);

    Genome out;
    // 9 lies outside the alleles 0 to 3 written above, so an entry that ReadHelixLetters leaves
    // alone can be told from one it filled.
    std::memset(out.alleles, 9, sizeof out.alleles);
    model.ReadHelixLetters(&out);
    for (int k = 0; k < 16; ++k) {
        int locus = chromoMap[19][k];
        EXPECT_EQ(out.alleles[locus], g.alleles[locus]) << locus;
        EXPECT_EQ(out.alleles[kLocusCount + locus], g.alleles[kLocusCount + locus]) << locus;
    }
    EXPECT_EQ(out.alleles[0], 9); // loci off the model keep what out held

    // An ordinary creature has no letters to move.
    Horse plain;
    plain.BuildBody(&p);
    std::memset(out.alleles, 9, sizeof out.alleles);
    plain.ReadHelixLetters(&out);
    EXPECT_EQ(out.alleles[220], 9);
}

} // namespace
