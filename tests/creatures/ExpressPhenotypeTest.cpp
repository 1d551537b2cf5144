// Phenotype values for a small hand-made gene table; every expected value is
// worked out by hand from the expression rules, not taken from the code.
#include "creatures/GeneTable.h"
#include "creatures/Phenotype.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {
// Packs red into the low byte and blue into the third, with the top byte at 0xFF for full opacity:
// Rgb(214, 166, 96) is 0xFF60A6D6. Each channel must stay within 0 to 255, since a larger value
// would spill into the next one.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

// All loci read allele 0 of a zero genome, so G(n) and I(n) are the g0 values set here.
class ExpressPhenotypeTest : public ::testing::Test {
protected:
    // Also called by hand inside the case loops, to drop the previous case's changes before the
    // next one is set.
    void SetUp() override
    {
        // The table is global and keeps what an earlier test or SetAllele1 wrote, so it has to be
        // reset before the values below go in.
        ResetGeneTable();
        std::memset(&genome, 0, sizeof genome);
        const std::pair<int, float> values[] = {
            {0, 1}, {1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 1},             // torso
            {14, 0.2f}, {15, 1}, {18, 0.1f},                             // belly, hump
            {22, 1}, {23, 1}, {24, 1.5f}, {25, 0.2f}, {29, 2}, {31, 1}, {33, 3}, // tail
            {35, 1}, {36, 1}, {37, 0.1f}, {38, 0.1f}, {39, 1}, {40, 1}, {8, 2}, {19, 1}, {47, 0.1f}, // leg
            {54, 1}, {55, 1}, {58, 1}, {59, 1}, {66, 1}, {67, 30},      // arm
            {86, 1}, {89, 0.1f}, {90, 1},                                // leg foot
            {73, 1}, {74, 1}, {75, 0.5f}, {76, 1}, {85, 1.5f},           // neck
            {97, 0.5f}, {98, 0.5f}, {102, 2}, {104, 1}, {105, 1},        // head size
            {110, 0.6f}, {111, 0.05f}, {112, 0.2f}, {113, 0.5f},         // eye
            {118, 1}, {119, 2}, {122, 0.2f}, {123, 1.5f},                // ears
            {127, 1}, {128, 0.5f}, {129, 0.3f}, {138, 0.12f},            // mouth, nose
            {21, 3}, {26, 10}, {28, 1}, {30, 40}, {201, 0.3f},           // tail joint
            {229, 0}, {230, 1}, {231, 2}, {232, 3}, {233, 4},
            {34, 1}, {11, 5}, {12, 0.1f}, {13, 0.05f}, {42, 30}, {43, 10}, {46, 1}, // leg joint
            {65, 1}, {53, 2}, {61, 30}, {62, 10}, {69, 0.5f},            // arm joint, extras
            {72, 4}, {77, 10}, {78, 5}, {82, 0.2f}, {84, 1}, {80, 20}, {81, 5}, // neck joint
            {234, 4}, {235, 3}, {236, 2}, {237, 1}, {238, 0},
            {180, 0.5f}, {206, 2.7f}, {213, 20}, {218, 0.5f},
        };
        for (const auto& [locus, value] : values)
            GeneTable[locus].g[0] = value;
    }
    // Makes allele 1 of a locus express value and gives the genome that allele.
    void SetAllele1(int locus, float value)
    {
        GeneTable[locus].g[1] = value;
        // Both copies get code 1, so the locus holds a matching pair and the result does not
        // depend on how two different alleles mix. Allele 0 keeps its SetUp value but is no longer
        // read at this locus.
        genome.alleles[locus] = genome.alleles[kLocusCount + locus] = 1;
    }
    Phenotype Express()
    {
        // Each run starts from a value-initialised record, so nothing carries over from an earlier
        // expression.
        Phenotype p{};
        ExpressPhenotype(&p, &genome);
        return p;
    }
    Genome genome;
};

constexpr float kL = 1.7320508f;  // sqrt(1.5 * 2)
constexpr float kH = 1.1547005f;  // 2 / sqrt(3)
} // namespace

TEST_F(ExpressPhenotypeTest, TorsoAndParts)
{
    Phenotype p = Express();
    // Ar = 2, R = 1.5 / 1 with both torso switches off and G(83) = 0.
    EXPECT_FLOAT_EQ(p.torsoLength, kL);
    // The two sides multiply to the area 2 and divide to the ratio 1.5: 1.7320508 x 1.1547005 = 2.
    EXPECT_FLOAT_EQ(p.torsoHeight, kH);
    EXPECT_EQ(p.upperLength, 0);
    EXPECT_FLOAT_EQ(p.bellySize, 0.2f);
    EXPECT_EQ(p.bellyKind, 1);
    EXPECT_EQ(p.humpSize, 0); // 0.1 is below 0.125
    EXPECT_EQ(p.cornerCut, 0);
    EXPECT_EQ(p.coatGridWidth, 12);
    EXPECT_EQ(p.coatGridHeight, 8); // trunc(12 / 1.5 + 0.5)

    // Segmented tail of three pieces: the length is shared out.
    EXPECT_EQ(p.tailPart.variant, 1);
    EXPECT_EQ(p.tailPart.segments, 2);
    EXPECT_FLOAT_EQ(p.tailPart.width, 0.2f);
    // The 1.5 set at locus 24, spread over three pieces, gives 0.5 for each.
    EXPECT_FLOAT_EQ(p.tailPart.length, 0.5f);
    EXPECT_FLOAT_EQ(p.tailPart.motorTorque[0], 20);
    EXPECT_FLOAT_EQ(p.tailPart.motorSpeed[1], 2);

    EXPECT_EQ(p.legPart.shapeKind, 1);
    EXPECT_FLOAT_EQ(p.legPart.length, 1.2f);
    EXPECT_FLOAT_EQ(p.legPart.width, 0.16f);
    EXPECT_FLOAT_EQ(p.legPart.motorTorque[1], 200);
    EXPECT_FLOAT_EQ(p.legPart.motorTorque[0], 120);
    EXPECT_FLOAT_EQ(p.legPart.motorSpeed[0], 5);
    EXPECT_FLOAT_EQ(p.legPart.motorSpeed[1], 5);
    EXPECT_FLOAT_EQ(p.legPart.bend, 0.1f);
    EXPECT_EQ(p.legPart.end.endKind, kEndFoot);
    EXPECT_EQ(p.legPart.end.present, 1);
    EXPECT_EQ(p.armPart.end.endKind, kEndHand);
    EXPECT_FLOAT_EQ(p.armPart.kneeUpper, 30);
    EXPECT_FLOAT_EQ(p.armPart.kneeLower, -30);

    EXPECT_EQ(p.legFoot.present, 1);
    EXPECT_FLOAT_EQ(p.legFoot.width, 0.16f);
    EXPECT_FLOAT_EQ(p.legFoot.length, 0.26f);
    EXPECT_EQ(p.legFoot.flush, 1);
    EXPECT_FLOAT_EQ(p.footExtent, 1);
    EXPECT_EQ(p.armFoot.present, 0);
    EXPECT_FLOAT_EQ(p.armFoot.length, 0.24f);
    EXPECT_FLOAT_EQ(p.armFoot.stepScale, 0.5f);

    // The neck scales with the torso, so these expectations build on kL and kH: the length is 0.5
    // + 0.866 = 1.366 and the width a quarter of the torso height, about 0.289.
    EXPECT_FLOAT_EQ(p.neckPart.length, 0.5f + kL * 0.5f);
    EXPECT_FLOAT_EQ(p.neckPart.width, kH * 0.25f);
    EXPECT_FLOAT_EQ(p.neckPart.motorTorque[0], kH * 25);
    EXPECT_EQ(p.neckPart.end.endKind, kEndHead);
}

TEST_F(ExpressPhenotypeTest, Head)
{
    Phenotype p = Express();
    const HeadSpec& h = p.head;
    // Ah = 1 x 0.33, a = 2.
    EXPECT_FLOAT_EQ(h.length, std::sqrt(0.66f));
    // Dividing the area by the length keeps the ratio at 2: 0.33 / 0.8124 = 0.4062, half of the
    // length.
    EXPECT_FLOAT_EQ(h.height, 0.33f / std::sqrt(0.66f));
    EXPECT_FLOAT_EQ(h.eyeX, 0.6f);
    EXPECT_FLOAT_EQ(h.eyeSize, 0.2f);
    EXPECT_FLOAT_EQ(h.eyeRadius, 0.05f);
    EXPECT_EQ(h.pupilRadius, 0);
    EXPECT_FLOAT_EQ(h.headParam123, 0.3f);
    EXPECT_FLOAT_EQ(h.jawLength, 0.3f);
    EXPECT_FLOAT_EQ(h.jawDepth, 0.099f);
    EXPECT_EQ(h.upperTeeth, 0);
    EXPECT_EQ(h.lowerTeeth, 1);
    EXPECT_FLOAT_EQ(h.headParam138, 0.12f);
}

// The order in which the record is filled is part of the result. The finished record holds 2 and
// 0.5, yet the rules that ran earlier saw 0, so moving those fields forward would change existing
// creatures.
TEST_F(ExpressPhenotypeTest, FieldsReadBeforeTheyAreSetSeeZero)
{
    // The drooping-ear rule and the nose flag read headKind118 and headParam137,
    // which come later in the record: both read 0.
    GeneTable[118].g[0] = 2;
    GeneTable[137].g[0] = 0.5f;
    GeneTable[136].g[0] = 1;
    Phenotype p = Express();
    EXPECT_EQ(p.head.headKind118, 2);
    EXPECT_EQ(p.head.colourVariant, 0);
    EXPECT_FLOAT_EQ(p.head.headParam137, 0.5f);
    EXPECT_EQ(p.head.headFlag136, 1);
}

TEST_F(ExpressPhenotypeTest, Joints)
{
    Phenotype p = Express();
    // Limits are halved once by G(218) = 0.5.
    const JointSpec& tail = p.tailJoint;
    EXPECT_EQ(tail.partKind, 3);
    EXPECT_FLOAT_EQ(tail.y, kH * 0.3f);
    EXPECT_FLOAT_EQ(tail.lowerLimit, 5 * 0.5f); // max(-40, 15 - 10)
    EXPECT_FLOAT_EQ(tail.upperLimit, 40 * 0.5f);
    EXPECT_EQ(tail.noLimit, 0);
    EXPECT_EQ(tail.swingRange, 180);
    // Loci 229 to 233 hold 0, 1, 2, 3 and 4, all different, so two wiring fields read from each
    // other's locus would show up here.
    EXPECT_EQ(tail.signalRow, 0);
    EXPECT_EQ(tail.reactRow[0], 1);
    EXPECT_EQ(tail.reactColumn[0], 2);
    EXPECT_EQ(tail.reactRow[1], 3);
    EXPECT_EQ(tail.reactColumn[1], 4);

    const JointSpec& leg = p.legJoint;
    // Half the leg width of 0.16, then the 0.1 of locus 12 and the 0.05 of locus 13, measured from
    // the torso's zero end: 0.23. The arm below takes the same three distances back from the far
    // end.
    EXPECT_FLOAT_EQ(leg.x, 0.08f + 0.1f + 0.05f);
    EXPECT_FLOAT_EQ(leg.y, kH);
    EXPECT_FLOAT_EQ(leg.angle, 5);
    // A swing of 30 about a centre of 10 runs from -20 to 40, and halving gives -10 to 20. The arm
    // mirrors the centre to -10, so its range is -40 to 20 before halving.
    EXPECT_FLOAT_EQ(leg.lowerLimit, -20 * 0.5f);
    EXPECT_FLOAT_EQ(leg.upperLimit, 40 * 0.5f);
    EXPECT_EQ(p.legPairs, 1);

    const JointSpec& arm = p.armJoint;
    EXPECT_EQ(arm.partKind, 2);
    EXPECT_FLOAT_EQ(arm.x, kL - 0.1f - 0.05f - 0.08f);
    EXPECT_FLOAT_EQ(arm.angle, -5);
    EXPECT_FLOAT_EQ(arm.lowerLimit, -40 * 0.5f);
    EXPECT_FLOAT_EQ(arm.upperLimit, 20 * 0.5f);

    // A tail without the tail-top switch disables both extras.
    EXPECT_EQ(p.extraJointA.enabled, 0);
    EXPECT_EQ(p.extraJointB.enabled, 0);
    // The angle is filled in even for a disabled joint, so enabled has to be checked before the
    // other fields are used.
    EXPECT_FLOAT_EQ(p.extraJointB.angle, 90);

    const JointSpec& neck = p.neckJoint;
    // Half the neck width. The joint keeps this distance from the torso's end, and its height is a
    // blend from d to kH - d with weight 0.2, about 0.3175.
    float d = kH * 0.25f * 0.5f;
    EXPECT_FLOAT_EQ(neck.x, kL - d);
    EXPECT_NEAR(neck.y, 0.8f * d + 0.2f * (kH - d), 1e-6);
    EXPECT_FLOAT_EQ(neck.angle, -90); // -105 raised by 15
    // A swing of 20 about a centre of 5 gives -15 to 25 before the halving.
    EXPECT_FLOAT_EQ(neck.lowerLimit, -15 * 0.5f);
    EXPECT_FLOAT_EQ(neck.upperLimit, 25 * 0.5f);
    EXPECT_EQ(neck.neckFlag, 1);
    EXPECT_EQ(neck.swingRange, 0);
    // The neck's loci 234 to 238 count down from 4 to 0, the reverse of the tail's, so reading the
    // wrong joint's block fails as well.
    EXPECT_EQ(neck.signalRow, 4);
    EXPECT_EQ(neck.reactColumn[1], 0);
    EXPECT_FLOAT_EQ(p.neckPart.end.angle, 90);
}

TEST_F(ExpressPhenotypeTest, TorsoRatioByTheTwoSwitches)
{
    // R = G1 G2 G6 / G5 = 2 with G(1) = 2; L / H = R' where R' by the switches.
    GeneTable[1].g[0] = 2;
    struct Case { float i9, i10, g83, ratio; };
    // With R = 2, switch 9 alone uses R itself, switch 10 alone uses 1 / R = 0.5, and neither
    // switch uses 1.5 / R = 0.75 as long as G(83) is 0.
    const Case cases[] = {{1, 0, 0, 2}, {0, 0, 0, 0.75f}, {0, 0, 0.5f, 1.6f}, {0, 1, 0, 0.5f}};
    for (const Case& c : cases) {
        GeneTable[9].g[0] = c.i9;
        GeneTable[10].g[0] = c.i10;
        GeneTable[83].g[0] = c.g83;
        Phenotype p = Express();
        EXPECT_FLOAT_EQ(p.torsoLength / p.torsoHeight, c.ratio) << c.i9 << c.i10 << c.g83;
        // The switches only reshape the torso: the area stays 2 for each ratio in the list.
        EXPECT_FLOAT_EQ(p.torsoLength * p.torsoHeight, 2);
        EXPECT_EQ(p.upperHeight, 0);
    }
    // Both switches: an upright box on the front; L = sqrt(R Ar) = 2, H = 1.
    GeneTable[9].g[0] = GeneTable[10].g[0] = 1;
    Phenotype p = Express();
    EXPECT_FLOAT_EQ(p.torsoLength, 2);
    EXPECT_FLOAT_EQ(p.upperHeight, 1);
    EXPECT_FLOAT_EQ(p.upperLength, 0.5f);
}

TEST_F(ExpressPhenotypeTest, LegAndArmPositionsAreNotSymmetricForCode3AtLocus13)
{
    // Allele 3 gets the same 0.05 that allele 0 has, so the change in position comes from the code
    // and not from the value. With code 3 the leg uses 0.2 in place of 0.05, while the arm leaves
    // that distance out.
    GeneTable[13].g[3] = 0.05f;
    genome.alleles[13] = genome.alleles[kLocusCount + 13] = 3;
    Phenotype p = Express();
    EXPECT_FLOAT_EQ(p.legJoint.x, 0.08f + 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(p.armJoint.x, kL - 0.1f - 0.08f);
}

TEST_F(ExpressPhenotypeTest, ManyLegPairsTurnANeckJointIntoLegs)
{
    // Locus 34 chooses the kind of the leg joint and 4 is the neck's kind. With the three pairs
    // asked for at locus 46, the kind is replaced by kPartLeg.
    GeneTable[34].g[0] = 4;
    GeneTable[46].g[0] = 3;
    Phenotype p = Express();
    EXPECT_EQ(p.legJoint.partKind, kPartLeg);
    EXPECT_EQ(p.legPairs, 3);
}

TEST_F(ExpressPhenotypeTest, DoubledLegSpeedAndLimitScaleApplyOnce)
{
    // A value of 2 at this locus doubles only motorSpeed[1], from 5 to 10, and halves the stamina,
    // from about 20.8 to 10.4. The joint limit must still be halved just once, from 40 to 20.
    SetAllele1(208, 2);
    Phenotype p = Express();
    EXPECT_FLOAT_EQ(p.legPart.motorSpeed[1], 10);
    EXPECT_FLOAT_EQ(p.legPart.motorSpeed[0], 5);
    EXPECT_FLOAT_EQ(p.staminaMax, 2 * 2 / (1.2f * 0.16f) / 2);
    EXPECT_FLOAT_EQ(p.legJoint.upperLimit, 20);
}

TEST_F(ExpressPhenotypeTest, StaminaLifespanAndTraits)
{
    Phenotype p = Express();
    EXPECT_FLOAT_EQ(p.staminaMax, 2 * 2 / (1.2f * 0.16f));
    EXPECT_EQ(p.lifespan, 29);
    // The base genome has no trait at all, so a bit seen in the cases below is caused by the one
    // locus that was changed.
    EXPECT_EQ(p.traits, 0u);
    EXPECT_EQ(p.coatPattern.cellSize, 2);
    EXPECT_EQ(p.coatPattern.stripeOn, 1);

    struct Case { int locus; float value; uint32_t bit; };
    const Case cases[] = {
        {210, 1, kTraitSmart}, {208, 1, kTraitFalseStart}, {214, 1, kTraitLimp}, {215, 1, kTraitSleeper},
        {217, 1, kTraitTailWag}, {105, 0.7f, kTraitTurnsAround}, {176, 1, kTraitFastStarter},
        {205, 0.2f, kTraitErratic}, {3, 0.2f, kTraitSlowStarter}, {189, 198, kTraitQuitter},
        {197, 1, kTraitLazy}, {122, 0.1f, kTraitLateStarter}, {190, 1, kTraitCatchUp},
    };
    for (const Case& c : cases) {
        // Without a fresh start the alleles of earlier cases would stay in the genome, and a bit
        // could come from one of them.
        SetUp();
        SetAllele1(c.locus, c.value);
        EXPECT_TRUE(Express().traits & c.bit) << "locus " << c.locus;
    }
    // Kickers: lo(209) > 0 and a 1 or a 2 on either copy.
    SetUp();
    // Alleles 1 and 2 both express 1, and each copy of the genome carries one of them, so a single
    // run meets the conditions of both kicker bits.
    GeneTable[209].g[1] = GeneTable[209].g[2] = 1;
    genome.alleles[209] = 1;
    genome.alleles[kLocusCount + 209] = 2;
    EXPECT_EQ(Express().traits & (kTraitKickerA | kTraitKickerB), kTraitKickerA | kTraitKickerB);
}

TEST_F(ExpressPhenotypeTest, Colours)
{
    Phenotype p = Express();
    EXPECT_EQ(p.colours[0], Rgb(214, 166, 96)); // c2 at G(180) = 0.5
    EXPECT_EQ(p.colours[1], Rgb(214, 203, 188));
    EXPECT_EQ(p.colours[2], Rgb(17, 11, 3));
    EXPECT_EQ(p.colours[4], Rgb(71, 49, 15));
    // Worked from hue, saturation and value: 0.84 x 255 = 214.2 gives red 214, and half of that,
    // 107.1, gives 107 for green and blue.
    EXPECT_EQ(p.colours[8], Rgb(214, 107, 107)); // hue 0, 50 %, 84 %
    EXPECT_EQ(p.colours[5], Rgb(255, 255, 255));
    EXPECT_EQ(p.colours[16], Rgb(17, 11, 3));
    // An unused slot is zero in its alpha byte too, which sets it apart from opaque black,
    // 0xFF000000.
    EXPECT_EQ(p.colours[7], 0u);
    EXPECT_EQ(p.colours[9], Rgb(17, 11, 3));
    EXPECT_EQ(p.coatSwapColour, 0);

    struct Case { int locus; float value; int slot; uint32_t expected; };
    const Case cases[] = {
        {181, 1, 2, Rgb(70, 97, 232)}, {181, 5, 2, Rgb(17, 11, 3)}, {181, 3, 2, Rgb(54, 227, 69)},
        {182, 1, 1, Rgb(216, 219, 48)}, {187, 1, 0, Rgb(220, 220, 220)}, {191, 3, 4, Rgb(70, 97, 232)},
    };
    for (const Case& c : cases) {
        SetUp();
        SetAllele1(c.locus, c.value);
        EXPECT_EQ(Express().colours[c.slot], c.expected) << "locus " << c.locus;
    }
    // Grey at 0 then exchanged into 1.
    SetUp();
    SetAllele1(187, 1);
    SetAllele1(185, 1);
    p = Express();
    // The grey has to be applied before the exchange. Slot 0 turns grey first and then trades
    // places with slot 1, whose usual colour ends up in slot 0; in the other order the grey would
    // stay in slot 0.
    EXPECT_EQ(p.colours[1], Rgb(220, 220, 220));
    EXPECT_EQ(p.colours[0], Rgb(214, 203, 188));
    // Yellow coat asks for the brown mark instead of a second yellow.
    SetUp();
    SetAllele1(178, 1);
    SetAllele1(182, 1);
    p = Express();
    EXPECT_EQ(p.colours[0], Rgb(216, 219, 48));
    // Locus 182 alone gives slot 1 the yellow seen in the case list above, so brown appears here
    // only because the coat is already yellow.
    EXPECT_EQ(p.colours[1], Rgb(122, 63, 0));
}

TEST_F(ExpressPhenotypeTest, HashAndItsParityPickTheShade)
{
    // sdbm of 480 codes plus one, worked out separately.
    Phenotype p = Express();
    // One is added to each code, as zeros alone would hash to 0. The sdbm multiplier 65599 is odd,
    // so the parity of the hash is that of the sum of its inputs: 480 ones are even.
    EXPECT_EQ(p.genomeHash, 1208957952);
    EXPECT_EQ(p.colours[3], Rgb(255, 167, 153)); // even: T16[0]
    // Raising one code from 0 to 1 makes the sum 481 and the hash odd, which moves the shade to
    // the other choice.
    genome.alleles[kLocusCount + 183] = 1;
    p = Express();
    // The hash is a signed int and this value is above INT_MAX, so it is compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(p.genomeHash), 3541528065u);
    EXPECT_EQ(p.colours[3], Rgb(214, 203, 188)); // odd: T16[lo 1 + 4 x 0]
}

TEST_F(ExpressPhenotypeTest, SameGenomeSameRecordWhateverTheGenerator)
{
    SetRandomSeed(1);
    Phenotype a = Express();
    SetRandomSeed(987654321);
    RandomInt(7);
    // Taken after the extra draw, so the check below covers only what Express does: it must not
    // draw a single number.
    uint64_t before = GetRandomState();
    Phenotype b = Express();
    EXPECT_EQ(GetRandomState(), before);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // Codes above 3 are read modulo 4.
    genome.alleles[5] = 4;
    // Code 4 must act as code 0 everywhere. The byte comparison takes in genomeHash as well, so
    // the hash has to use the reduced code too.
    Phenotype c = Express();
    EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0);
}
