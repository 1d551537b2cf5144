/*
 * Checks what Horse::BuildBody makes of a Phenotype: limbs, shapes, colours, measures, diet,
 * traits and worn items. A typical test takes the plain creature from TestHorsePhenotype, changes
 * a few genes, sends it through Built and inspects the finished horse. The voice pitch and
 * likeness rules are also tested directly, with plain numbers instead of a body. Builds share
 * global state (the random generator, AccessorySlotMask, SavedLimbLetters), so a check on a global
 * has to follow the build it belongs to.
 */
#include "BodyTestPhenotype.h"

#include "creatures/Horse.h"
#include "creatures/Likeness.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The dress callback runs between construction and BuildBody, because worn items and the avoid
// colour have to be set before the build reads them. Constructing the Horse draws from the random
// generator, so a call to Built moves it even though the build itself does not.
std::unique_ptr<Horse> Built(const Phenotype& p, void (*dress)(Horse&) = nullptr)
{
    auto horse = std::make_unique<Horse>();
    if (dress)
        dress(*horse);
    horse->BuildBody(&p);
    return horse;
}

int CountLimbs(const Horse& h, int kind)
{
    int n = 0;
    for (const Limb& l : h.limbs)
        n += l.kind == kind;
    return n;
}

// The pointer refers into h.limbs, so it lasts only as long as that vector stays unchanged;
// nullptr means no limb of this kind.
const Limb* FirstLimb(const Horse& h, int kind)
{
    for (const Limb& l : h.limbs)
        if (l.kind == kind)
            return &l;
    return nullptr;
}

// Floats are compared exactly, since the same phenotype must give bit-for-bit equal results, not
// merely close ones. The ASSERTs on sizes guard the indexing below them; in a helper they leave
// only this function, and the calling test carries on.
void ExpectSameBody(const Horse& a, const Horse& b)
{
    ASSERT_EQ(a.limbs.size(), b.limbs.size());
    for (size_t i = 0; i < a.limbs.size(); ++i) {
        const Limb& la = a.limbs[i];
        const Limb& lb = b.limbs[i];
        EXPECT_EQ(la.kind, lb.kind);
        EXPECT_EQ(la.parent, lb.parent);
        EXPECT_EQ(la.restPose.x, lb.restPose.x);
        EXPECT_EQ(la.restPose.angle, lb.restPose.angle);
        ASSERT_EQ(la.shapes.size(), lb.shapes.size());
        for (size_t s = 0; s < la.shapes.size(); ++s) {
            EXPECT_EQ(la.shapes[s].polygon.m_count, lb.shapes[s].polygon.m_count);
            for (int v = 0; v < la.shapes[s].polygon.m_count; ++v)
                EXPECT_EQ(la.shapes[s].polygon.m_vertices[v], lb.shapes[s].polygon.m_vertices[v]);
            EXPECT_EQ(la.shapes[s].radius, lb.shapes[s].radius);
            EXPECT_EQ(la.shapes[s].colourIndex, lb.shapes[s].colourIndex);
        }
    }
    for (int i = 0; i < kBodyColours; ++i)
        EXPECT_EQ(a.colours[i], b.colours[i]);
    EXPECT_EQ(a.coatGrid, b.coatGrid);
    EXPECT_EQ(a.likeness, b.likeness);
    EXPECT_EQ(a.voiceSound, b.voiceSound);
    EXPECT_EQ(a.hoofSound, b.hoofSound);
    EXPECT_EQ(a.totalArea, b.totalArea);
}

TEST(BodyBuild, SameBodyEveryTimeAndTheGeneratorContinues)
{
    Phenotype p = TestHorsePhenotype();
    // The extra draw moves the generator off its fresh seed, so the test starts from a state in
    // mid-sequence. That state is later fed back through SetRandomSeed to replay the constructor's
    // single draw.
    SetRandomSeed(777);
    RandomInt(10);
    uint64_t before = GetRandomState();
    auto first = Built(p);
    uint64_t afterFirst = GetRandomState();
    // The constructor's voice profile is the only draw outside the build.
    SetRandomSeed(before);
    RandomInt(8);
    EXPECT_EQ(afterFirst, GetRandomState());
    // This build starts from a later generator state than the first one, so equal bodies show that
    // the result depends on the phenotype and not on where the generator stands.
    auto second = Built(p);
    ExpectSameBody(*first, *second);
}

TEST(BodyBuild, PlainQuadrupedHasItsPartsAndMeasures)
{
    Phenotype p = TestHorsePhenotype();
    auto h = Built(p);
    EXPECT_EQ(h->limbs[0].kind, kLimbTorso);
    EXPECT_EQ(h->genomeHash, 123456789);
    EXPECT_TRUE(h->hasHead);
    EXPECT_TRUE(h->hasParts);
    EXPECT_EQ(CountLimbs(*h, kLimbHead), 1);
    EXPECT_EQ(CountLimbs(*h, kLimbJaw), 1);
    EXPECT_EQ(h->limbs[1].kind, kLimbHead); // the head sits on the neck limb itself
    EXPECT_EQ(h->diet, 1);                  // a mouth with flat teeth eats plants
    EXPECT_EQ(h->likeness, "Horse");
    EXPECT_EQ(h->torsoLength, 2.0f);
    EXPECT_EQ(h->torsoHalfLength, 1.0f);
    EXPECT_EQ(h->torsoHeight, 0.8f);
    // The cloth's x is the torso's half length less half the cloth: 1.0 - 0.62 / 2 = 0.69.
    EXPECT_FLOAT_EQ(h->raceClothSize, 0.62f);
    EXPECT_FLOAT_EQ(h->raceClothX, 1.0f - 0.31f);
    // Y grows downwards from the torso's top edge. The legs hang from y = 0.8 and are 1.2 long,
    // which makes 2.0 before the foot is added.
    EXPECT_GT(h->bodyMaxY, 2.0f); // the legs reach below the torso
    EXPECT_LT(h->bodyMinY, 0.0f); // the neck rises above it
    // The torso box alone covers 2.0 * 0.8 = 1.6, so the limbs must add to it.
    EXPECT_GT(h->totalArea, 1.6f);
    EXPECT_GT(h->mass, 0.0f);
    EXPECT_EQ(h->lifespan, 20);
    EXPECT_EQ(h->staminaMax, 3.0f);
    EXPECT_EQ(h->traits & kTraitNoHead, 0u);
    EXPECT_GE(h->voicePitch, 0.66f);
    EXPECT_LE(h->voicePitch, 1.5f);
    EXPECT_NE(h->voicePitch, 1.0f);
    // The torso box shows the plain coat's colour 0.
    EXPECT_EQ(h->limbs[0].shapes[0].colourIndex, 0);
    EXPECT_EQ(h->coatGrid.size(), 12u);
    for (const Limb& limb : h->limbs) {
        EXPECT_EQ(limb.restPose.x, limb.pose.x);
        for (const PartShape& s : limb.shapes) {
            // Mirroring negates x and also reverses the vertex order, because a reflection alone
            // would flip the polygon's winding. With four vertices, mirrored vertex 0 comes from
            // vertex 3.
            EXPECT_EQ(s.mirrorPolygon.m_count, s.polygon.m_count);
            for (int v = 0; v < s.polygon.m_count; ++v)
                EXPECT_EQ(s.mirrorPolygon.m_vertices[v].x,
                          -s.polygon.m_vertices[s.polygon.m_count - 1 - v].x);
        }
    }
}

TEST(BodyBuild, JointAnglesAreBroughtIntoRange)
{
    Phenotype p = TestHorsePhenotype();
    // Both ends of the range count as outside it: 180 becomes 180 - 359.99 = -179.99, and -180
    // becomes 179.99.
    p.tailJoint.angle = 180;
    p.legJoint.angle = -180;
    p.armJoint.angle = NAN; // damaged data must not hang the build
    auto h = Built(p);
    // One step of 359.99 each way, not 360.
    EXPECT_NEAR(FirstLimb(*h, kLimbTail)->pose.angle, -179.99f, 1e-4f);
    EXPECT_NEAR(FirstLimb(*h, kLimbLeg)->pose.angle, 179.99f, 1e-4f);
    // NaN equals nothing, itself included, so this passes only if the angle was really replaced by
    // 0.
    EXPECT_EQ(FirstLimb(*h, kLimbArm)->pose.angle, 0.0f);
}

TEST(BodyBuild, ExtraLegPairsFitBetweenTheLegsOrNotAtAll)
{
    Phenotype p = TestHorsePhenotype();
    // legPairs counts the original leg too, so 3 asks for two copies. The spacing is the leg width
    // plus 0.0625, here 0.2 + 0.0625 = 0.2625.
    p.legPairs = 3;
    auto many = Built(p);
    // Room for (1.7 - 0.3) / 0.2625 - 1 = 4.3 copies; two are asked for.
    EXPECT_EQ(CountLimbs(*many, kLimbLeg), 3);
    EXPECT_TRUE(many->floppy);

    // A zero spacing would divide the room between the legs by zero; the build must then add no
    // copies and keep the one leg.
    p.legPart.width = -0.0625f; // the part width used for spacing is 0
    auto none = Built(p);
    EXPECT_EQ(CountLimbs(*none, kLimbLeg), 1);

    p = TestHorsePhenotype();
    p.legPairs = 3;
    // The room is measured from the leg joint to the arm joint, so an infinite arm position gives
    // infinite room. That too must yield no copies rather than an endless row.
    p.armJoint.x = INFINITY;
    auto endless = Built(p);
    EXPECT_EQ(CountLimbs(*endless, kLimbLeg), 1);
}

TEST(BodyBuild, EmptyCoatGridIsUniformInColourZero)
{
    Phenotype p = TestHorsePhenotype();
    // With no cells there is no pattern to show, so the torso falls back to plain colour 0 even
    // with a belly size and a swap colour set.
    p.coatGridWidth = 0;
    p.coatGridHeight = 0;
    p.bellySize = 0.3f;
    p.coatSwapColour = 2;
    auto h = Built(p);
    EXPECT_TRUE(h->coatGrid.empty());
    EXPECT_EQ(h->limbs[0].shapes[0].colourIndex, 0);

    // A patterned coat shows the grid, and the swap colour does not change that.
    p = TestHorsePhenotype();
    // Stripe widths of 1 on a grid six cells wide mark columns 0, 2 and 4, so the coat is no
    // longer uniform and the torso must point at the grid.
    p.coatPattern.stripeX = 1;
    auto striped = Built(p);
    EXPECT_EQ(striped->limbs[0].shapes[0].colourIndex, kColourCoatGrid);
    EXPECT_EQ(striped->coatGrid[5], 0); // the last cell of the first row is forced to 0
}

TEST(BodyBuild, HugeCoatGridIsBounded)
{
    Phenotype p = TestHorsePhenotype();
    // The product of these two sides does not fit in an int, so the sides have to be capped before
    // they are multiplied or used to allocate.
    p.coatGridWidth = 2147483647;
    p.coatGridHeight = 2147483647;
    Horse h;
    // Read after the constructor, whose own draw would otherwise be counted against the build.
    // That is why this test does not use Built.
    const uint64_t before = GetRandomState();
    h.BuildBody(&p);
    EXPECT_EQ(GetRandomState(), before);
    EXPECT_EQ(h.coatGridWidth, kMaxCoatGridSide);
    EXPECT_EQ(h.coatGrid.size(), size_t(kMaxCoatGridSide) * kMaxCoatGridSide);
}

TEST(BodyBuild, AvoidColourIsReplacedWhateverItsAlpha)
{
    Phenotype p = TestHorsePhenotype();
    // The same blue, green and red bytes as colour 0 of the test horse, but alpha 00 instead of
    // FF. The match must ignore alpha, and the other colours must stay as they are.
    auto h = Built(p, [](Horse& horse) { horse.avoidColour = 0x002C92D6; });
    EXPECT_EQ(h->colours[0], 0xFF0B571Cu);
    EXPECT_EQ(h->colours[1], p.colours[1]);
}

TEST(BodyBuild, TeethDietAndJaw)
{
    Phenotype p = TestHorsePhenotype();
    // Diet follows the teeth: kind 3 gives 2, while flat teeth (kind 1) and no teeth (kind 0) both
    // give 1.
    p.head.teethKind = 3;
    p.head.lowerTeeth = 1;
    EXPECT_EQ(Built(p)->diet, 2);

    p.head.teethKind = 0;
    auto gummy = Built(p);
    EXPECT_EQ(gummy->diet, 1);
    // 0.14 is the test head's jaw height: (0.45 - 0.1) * (1 - 0.6), from its height, jaw depth and
    // mouth level.
    EXPECT_FLOAT_EQ(gummy->jawSpeed, 0.035f / 0.14f * 0.5f);

    // With the mouth line at the top, the jaw's height J is height - jawDepth;
    // a jaw needs J above 0.05.
    p = TestHorsePhenotype();
    p.head.mouthLevel = 0;
    // J = 0.14 - 0.1 = 0.04 is just too small for a jaw, while 0.16 further down gives 0.06 and
    // gets one. A missing jaw does not take away the plant diet.
    p.head.height = 0.14f;
    auto jawless = Built(p);
    EXPECT_EQ(CountLimbs(*jawless, kLimbJaw), 0);
    EXPECT_EQ(jawless->diet, 1);
    EXPECT_FLOAT_EQ(jawless->mouthSize, 0.4f);
    p.head.height = 0.16f;
    EXPECT_EQ(CountLimbs(*Built(p), kLimbJaw), 1);

    // Upper teeth need a jaw depth to stand on.
    p = TestHorsePhenotype();
    p.head.jawDepth = 0;
    p.head.upperTeeth = 1;
    p.head.teethKind = 3;
    auto flat = Built(p);
    // Limb 1 is the head, as the plain quadruped test establishes, and colour 10 stands for the
    // teeth here.
    for (const PartShape& s : flat->limbs[1].shapes)
        EXPECT_NE(s.colourIndex, 10);
}

TEST(BodyBuild, TongueSegmentsMakeTheBodyFloppy)
{
    Phenotype p = TestHorsePhenotype();
    p.head.tongueLength = 0.5f;
    auto single = Built(p);
    EXPECT_EQ(CountLimbs(*single, kLimbTongue), 1);
    EXPECT_FALSE(single->floppy);
    // Segments are added to the first tongue limb, so 2 makes three limbs. Like extra leg pairs,
    // they turn the body floppy.
    p.head.tongueSegments = 2;
    auto long_ = Built(p);
    EXPECT_EQ(CountLimbs(*long_, kLimbTongue), 3);
    EXPECT_TRUE(long_->floppy);
}

TEST(BodyBuild, WornItemsFindTheirPlaceOrStayOff)
{
    Phenotype p = TestHorsePhenotype();
    p.legPairs = 2;
    auto chained = Built(p, [](Horse& h) { h.wornItems[kSlotLegChain] = kItemBallAndChain; });
    // The mask is a global that the latest build fills in, so it has to be read before the next
    // call to Built.
    EXPECT_TRUE(AccessorySlotMask.test(kSlotLegChain));
    int chainEnds = 0;
    for (const Limb& l : chained->limbs)
        chainEnds += l.partKind == kPartChainEnd;
    EXPECT_EQ(chainEnds, 1); // the first leg only

    // The test phenotype has a leg foot, so an absent foot shape is the sneakers' doing.
    auto sneakers = Built(p, [](Horse& h) { h.wornItems[kSlotFeet] = kItemSneakers; });
    EXPECT_TRUE(AccessorySlotMask.test(kSlotFeet));
    for (const Limb& l : sneakers->limbs)
        for (const PartShape& s : l.shapes)
            EXPECT_NE(s.kind, kShapeFoot); // no foot under the shoes

    auto stilts = Built(p, [](Horse& h) { h.wornItems[kSlotFeet] = kItemStilts; });
    int feet = 0, stiltFeet = 0;
    for (const Limb& l : stilts->limbs)
        for (const PartShape& s : l.shapes) {
            feet += s.kind == kShapeFoot;
            stiltFeet += s.kind == kShapeStiltFoot;
        }
    EXPECT_GT(feet, 0);
    EXPECT_EQ(stiltFeet, 0); // the foot builder marks every shape of the limb a foot
    EXPECT_TRUE(stilts->crossesWater);

    auto clown = Built(p, [](Horse& h) { h.wornItems[kSlotNose] = kItemClownNose; });
    EXPECT_TRUE(clown->traits & kTraitClownNose);
    EXPECT_TRUE(AccessorySlotMask.test(kSlotNose));

    p.head.headKind108 = 0; // eyes that are not round cannot wear glasses
    auto squint = Built(p, [](Horse& h) { h.wornItems[kSlotGlasses] = kItemGlasses; });
    EXPECT_FALSE(AccessorySlotMask.test(kSlotGlasses));
    EXPECT_FALSE(squint->traits & kTraitGlasses);
}

TEST(BodyBuild, LetterChainsTakeSavedLettersOrDrawNew)
{
    Phenotype p = TestHorsePhenotype();
    p.tailPart.variant = 6;
    // Sets the global helix counts before the build, since the letter chain's length depends on
    // them.
    SetHelixCounts(-1);
    auto h = Built(p);
    int letters = 0;
    for (const Limb& l : h->limbs)
        if (l.kind == kLimbTail) {
            EXPECT_GE(l.letter, 0);
            EXPECT_LE(l.letter, 3);
            ++letters;
        }
    EXPECT_EQ(letters, 4); // the short run of a 12-letter chromosome
    // One entry for each limb of the first body, so the second build finds a saved letter wherever
    // it looks. The value 2 lies within the 0 to 3 a draw may give, so the tails must show exactly
    // 2.
    SavedLimbLetters.assign(h->limbs.size(), 2);
    auto again = Built(p);
    // Cleared at once because the list is global: later builds in this process would otherwise
    // take these letters instead of drawing.
    SavedLimbLetters.clear();
    for (const Limb& l : again->limbs) {
        if (l.kind == kLimbTail) {
            EXPECT_EQ(l.letter, 2);
        }
    }
}

TEST(BodyBuild, HeadlessCreatureGetsTheNoHeadTrait)
{
    Phenotype p = TestHorsePhenotype();
    // The head hangs on the neck, so switching off the neck joint removes both, and with the mouth
    // gone the diet is 0.
    p.neckJoint.enabled = 0;
    auto h = Built(p);
    EXPECT_FALSE(h->hasHead);
    EXPECT_TRUE(h->traits & kTraitNoHead);
    EXPECT_EQ(h->diet, 0);
    EXPECT_EQ(h->voicePitch, 1.0f); // no head: the pitch stays as it was
}

// The pitch is 0.47 divided by the head area, held between 0.66 and 1.5. Ratios close to 1 are
// pushed away from it: exactly 1 becomes 1.0125, and 0.99 becomes 1 / 1.0125 = 0.98765. A ratio of
// 1.2 passes unchanged, and an area of 0 ends at the upper limit.
TEST(VoicePitch, NoVoiceAtExactlyOne)
{
    EXPECT_FLOAT_EQ(VoicePitchForHeadArea(0.47f), 1.0125f);
    EXPECT_FLOAT_EQ(VoicePitchForHeadArea(0.47f / 0.99f), 0.98765427f);
    EXPECT_FLOAT_EQ(VoicePitchForHeadArea(0.0f), 1.5f);
    EXPECT_FLOAT_EQ(VoicePitchForHeadArea(10.0f), 0.66f);
    EXPECT_FLOAT_EQ(VoicePitchForHeadArea(0.47f / 1.2f), 1.2f);
}

TEST(Likeness, ThresholdTiesAndRenames)
{
    // Gives one candidate a score and leaves the rest at 0, so the answer depends on that
    // candidate's threshold and name alone.
    auto word = [](int index, int score, bool smart = false) {
        int scores[kLikenessCandidates] = {};
        scores[index] = score;
        return LikenessFromScores(scores, smart);
    };
    // 74 is the lowest score that counts; below it the answer falls back to Horse. Some candidates
    // are reported under another word, so a high score for index 3 also reads Horse.
    EXPECT_EQ(word(14, 74), "Dog");
    EXPECT_EQ(word(14, 73), "Horse");
    EXPECT_EQ(word(14, 80, true), "SmartDog");
    EXPECT_EQ(word(3, 100), "Horse"); // Impala
    EXPECT_EQ(word(10, 90), "Dino");  // Bear
    EXPECT_EQ(word(8, 90), "Human");  // Centaur
    EXPECT_EQ(word(16, 75), "Fish");
    int tied[kLikenessCandidates] = {};
    tied[5] = 80;
    tied[11] = 80;
    EXPECT_EQ(LikenessFromScores(tied, false), "Rabbit");
}

TEST(Likeness, ImpalaShapedCreatureScoresAHundredAndIsAHorse)
{
    Phenotype p = TestHorsePhenotype();
    p.legJoint.jointKind = 2;
    p.armJoint.jointKind = 2;
    p.ornamentA.size = 0.3f;
    LikenessBody body;
    body.area = 2.0f; // medium
    body.diet = 1;
    body.coatColour = p.colours[0];
    // Left uninitialised on purpose of the call below, which has to fill in the scores itself.
    int scores[kLikenessCandidates];
    LikenessScores(p, body, scores);
    EXPECT_EQ(scores[3], 100);
    EXPECT_EQ(ChooseLikeness(p, body), "Horse");
}

TEST(BodyBuild, BigRoamerNeedsAreaAndMeatOrTurning)
{
    Phenotype p = TestHorsePhenotype();
    p.head.teethKind = 3;
    // The torso alone now covers 3.0 * 1.2 = 3.6, above the 3.2 limit, whereas the plain one
    // covers 1.6.
    p.torsoLength = 3.0f;
    p.torsoHeight = 1.2f;
    auto big = Built(p);
    // These ASSERTs check the test's own premises, so a change in diet or area is reported as such
    // and not as a wrong bigRoamer.
    ASSERT_EQ(big->diet, 2);
    ASSERT_GE(big->totalArea, 3.2f);
    EXPECT_TRUE(big->bigRoamer);

    p.head.teethKind = 1; // the same size eating plants
    EXPECT_FALSE(Built(p)->bigRoamer);

    p = TestHorsePhenotype();
    p.head.teethKind = 3;
    auto small = Built(p);
    ASSERT_LT(small->totalArea, 3.2f);
    EXPECT_FALSE(small->bigRoamer);
}

} // namespace
