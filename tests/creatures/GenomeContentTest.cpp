// The game's own genome content: GeneEnum.h, genes.xml and pop.xml as the
// program folder holds them, and the phenotypes they can express.
#include "creatures/GeneTable.h"
#include "creatures/Phenotype.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"

#include "GameContentTest.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace {
// Every population the game asks for by name.
const char* const kNamedPopulations[] = {
    "human", "fest horse", "crazy horse", "moose", "impala", "cow", "rabbit", "car", "jockey",
    "tiger", "bear", "freak", "fish", "helix", "centipede", "dachshund", "duck", "leprechaun",
    "dino", "giraffe", "alligator", "hay", "appletree", "yeast", "pepper", "scratch",
};

// The tests use GeneTable, GeneNames and Populations without loading them, so the base fixture
// must have filled them before a test body runs.
class GenomeContentTest : public GameContentTest {};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the XML parser then reports as an error.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collects every value the body builder would be handed outside its range.
class RangeCheck {
public:
    // Keeps only a reference, so the Phenotype must outlive the check. The tests build a
    // RangeCheck and call Problems in one expression.
    explicit RangeCheck(const Phenotype& p) : p(p) {}

    // Runs all the checks without stopping at the first failure, so one message names everything
    // that is out of range. The list is not cleared here, so each phenotype needs a fresh
    // RangeCheck.
    std::vector<std::string> Problems()
    {
        Torso();
        Joint("tail", p.tailJoint);
        Joint("leg", p.legJoint);
        Joint("arm", p.armJoint);
        Joint("extraA", p.extraJointA);
        Joint("extraB", p.extraJointB);
        Joint("neck", p.neckJoint);
        Part("leg", p.legPart);
        Part("arm", p.armPart);
        Part("tail", p.tailPart);
        Part("neck", p.neckPart);
        Foot("legFoot", p.legFoot);
        Foot("armFoot", p.armFoot);
        Head();
        Ornament("ornamentA", p.ornamentA);
        Ornament("ornamentB", p.ornamentB);
        Slot("coatSwap", p.coatSwapColour);
        Need("coat cell", p.coatPattern.cellSize >= 1 && p.coatPattern.cellSize <= 16);
        for (float v : {p.coatPattern.rampX, p.coatPattern.bandEdge, p.coatPattern.stripeX, p.coatPattern.stripeY,
                        p.coatPattern.noiseA, p.coatPattern.noiseB})
            Finite("coat pattern", v);
        // A colour of 0 passes as it is; any other needs a top byte of 0xFF. So 0xFF203040 passes
        // and 0x80203040 is reported.
        for (uint32_t c : p.colours)
            Need("colour alpha", c == 0 || (c >> 24) == 0xFF);
        Need("stamina", std::isfinite(p.staminaMax) && p.staminaMax > 0);
        Need("lifespan", p.lifespan >= 2 && p.lifespan <= 60);
        return problems;
    }

private:
    // Records the label only when the condition fails, so an empty list means that the whole
    // phenotype passed.
    void Need(const std::string& what, bool ok)
    {
        if (!ok)
            problems.push_back(what);
    }
    void Finite(const std::string& what, float v) { Need(what + " finite", std::isfinite(v)); }
    // NaN already fails v > 0, but positive infinity would pass it, hence the extra isfinite.
    void Positive(const std::string& what, float v) { Need(what + " > 0", std::isfinite(v) && v > 0); }
    // Slots index Phenotype::colours, so the last valid one is kBodyColourCount - 1.
    void Slot(const std::string& what, int slot) { Need(what + " slot", slot >= 0 && slot < kBodyColourCount); }
    void Signal(const std::string& what, int v) { Need(what + " signal", v >= 0 && v <= 4); }

    void Torso()
    {
        // The two main torso sizes must be above zero, while the extras in the loop below may be
        // exactly zero.
        Positive("torsoLength", p.torsoLength);
        Positive("torsoHeight", p.torsoHeight);
        for (float v : {p.upperLength, p.upperHeight, p.bellySize, p.crestSize, p.humpSize, p.footExtent})
            Need("torso extra >= 0", std::isfinite(v) && v >= 0);
        // An upright box wider than the torso gives a negative cut: the torso box
        // then reaches as far as the upright one, which still builds.
        Need("cornerCut below length", std::isfinite(p.cornerCut) && p.cornerCut < p.torsoLength);
        Need("coat grid", p.coatGridWidth >= 1 && p.coatGridWidth <= 64 && p.coatGridHeight >= 1 &&
                              p.coatGridHeight <= 64);
        Need("legPairs", p.legPairs >= 1 && p.legPairs <= 8);
        Need("crestKind", p.crestKind >= 0 && p.crestKind <= 3);
        Need("bellyKind", p.bellyKind >= 0 && p.bellyKind <= 2);
    }
    // A joint that is not enabled is still checked, apart from its partScale, so its kinds, limits
    // and signal numbers must be valid too.
    void Joint(const std::string& name, const JointSpec& j)
    {
        for (float v : {j.x, j.y, j.angle, j.partScale, j.lowerLimit, j.upperLimit, j.breakForce})
            Finite(name + " joint", v);
        Need(name + " partKind", j.partKind >= 0 && j.partKind <= 4);
        Need(name + " jointKind", j.jointKind >= 0 && j.jointKind <= 2);
        // Other joint kinds may hold their limits in any order as long as they are finite. Equal
        // limits pass.
        if (j.jointKind == kJointLimited)
            Need(name + " limits in order", j.lowerLimit <= j.upperLimit);
        // A scale of zero is accepted on a joint that is not enabled.
        if (j.enabled)
            Positive(name + " partScale", j.partScale);
        Signal(name + " row", j.signalRow);
        // Both entries of reactRow and reactColumn must lie in 0 to 4, the same range as
        // signalRow.
        for (int d = 0; d < 2; d++) {
            Signal(name + " reactRow", j.reactRow[d]);
            Signal(name + " reactColumn", j.reactColumn[d]);
        }
    }
    void Part(const std::string& name, const PartSpec& ps)
    {
        Need(name + " shapeKind", ps.shapeKind >= 0 && ps.shapeKind <= 2);
        // With shapeKind 0 the width and length are not looked at. With any other kind the width
        // must be above zero, but a length of zero is still valid.
        if (ps.shapeKind > 0) {
            Positive(name + " width", ps.width);
            Need(name + " length", std::isfinite(ps.length) && ps.length >= 0);
        }
        for (float v : {ps.bend, ps.motorTorque[0], ps.motorTorque[1], ps.motorSpeed[0], ps.motorSpeed[1],
                        ps.stripeFraction, ps.kneeLower, ps.kneeUpper, ps.end.angle})
            Finite(name + " part", v);
        // The loop above has covered NaN and infinity; this one adds the sign, so torque and speed
        // are magnitudes and zero is allowed.
        for (float v : {ps.motorTorque[0], ps.motorTorque[1], ps.motorSpeed[0], ps.motorSpeed[1]})
            Need(name + " motor >= 0", v >= 0);
        // Equal limits are valid: the horse populations below must have 0 for both.
        Need(name + " knee in order", ps.kneeLower <= ps.kneeUpper);
        Need(name + " segments", ps.segments >= 0 && ps.segments <= 8);
        Need(name + " variant", ps.variant >= 0 && ps.variant <= 6);
        // The colour slots are checked for shapeKind 0 as well, so a part without a shape still
        // has to carry valid slots.
        Slot(name + " colour", ps.colour);
        Slot(name + " tip", ps.tipColour);
        Slot(name + " stripe", ps.stripeColour);
    }
    void Foot(const std::string& name, const FootSpec& f)
    {
        // An absent foot may hold anything in its other fields, because none of them is checked.
        if (!f.present)
            return;
        Positive(name + " width", f.width);
        Positive(name + " length", f.length);
        Positive(name + " height", f.height);
        // Unlike the three sizes above, step and stepScale may be zero or negative.
        Finite(name + " step", f.step);
        Finite(name + " stepScale", f.stepScale);
        Slot(name + " colour", f.colour);
    }
    void Head()
    {
        const HeadSpec& h = p.head;
        Positive("head length", h.length);
        Positive("head height", h.height);
        Positive("eye size", h.eyeSize);
        // These offsets, radii and parameters may be zero or negative; only NaN and infinity are
        // ruled out here. The jaw sizes get their sign test just below.
        for (float v : {h.eyeX, h.eyeY, h.eyeRadius, h.pupilRadius, h.headParam116, h.headParam117, h.headParam120,
                        h.headParam121, h.headParam122, h.headParam123, h.headParam124, h.headParam125, h.jawLength,
                        h.jawDepth, h.mouthLevel, h.jawReach, h.tongueLength, h.headParam138, h.headParam137,
                        h.headParam139, h.ornamentOffset})
            Finite("head", v);
        Need("jaw >= 0", h.jawLength >= 0 && h.jawDepth >= 0);
        Need("teethKind", h.teethKind >= 0 && h.teethKind <= 3);
        Need("tongueSegments", h.tongueSegments >= 0 && h.tongueSegments <= 4);
        Slot("head colour", h.colour);
        Slot("face colour", h.faceColour);
    }
    void Ornament(const std::string& name, const OrnamentSpec& o)
    {
        for (float v : {o.size, o.length, o.taper, o.tip, o.spread, o.density, o.angleA, o.angleB, o.angleJitter,
                        o.widthFactorA, o.widthFactorB, o.lengthFactorA, o.lengthFactorB, o.branchHeightA,
                        o.branchHeightB})
            Finite(name, v);
        Need(name + " size >= 0", o.size >= 0);
        // The depth limits end the branching.
        Need(name + " depth", o.depthLimitA >= 0 && o.depthLimitA <= 4 && o.depthLimitB >= 0 && o.depthLimitB <= 4);
        Slot(name + " colour", o.colour);
        Slot(name + " tip colour", o.tipColour);
    }

    const Phenotype& p;
    std::vector<std::string> problems;
};

// Gives an empty string for an empty list, which lets a test compare the result with "" and have
// the labels printed when it fails.
std::string Describe(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems)
        text += problem + "; ";
    return text;
}
} // namespace

// Checks that names and loci map one to one. If two loci shared a name, GeneIndex could return
// only one of them, so the round trip would fail for the other and the set would hold 239 names.
TEST_F(GenomeContentTest, HeaderNamesEveryLocusOnce)
{
    std::set<std::string> names;
    for (int locus = 0; locus < kLocusCount; locus++) {
        EXPECT_FALSE(GeneNames[locus].empty()) << locus;
        names.insert(GeneNames[locus]);
        EXPECT_EQ(GeneIndex(GeneNames[locus]), locus);
    }
    EXPECT_EQ(names.size(), 240u);
}

// Parses genes.xml again instead of relying only on the loaded table, because a missing attribute
// can be told from a zero only in the XML itself.
TEST_F(GenomeContentTest, GeneTableHasEveryLocusComplete)
{
    TiXmlDocument doc;
    doc.Parse(ReadText(std::string(TEST_GAME_DIR) + "/data/genes.xml").c_str());
    ASSERT_FALSE(doc.Error());
    std::set<int> seen;
    for (const TiXmlElement* gene = doc.RootElement()->FirstChildElement(); gene; gene = gene->NextSiblingElement()) {
        // A gene without a name is looked up as an empty string, so GeneIndex is not handed a null
        // pointer.
        int locus = GeneIndex(gene->Attribute("name") ? gene->Attribute("name") : "");
        ASSERT_GE(locus, 0) << gene->Attribute("name");
        // A set keeps each locus once, so the final size of 240 counts distinct loci, not XML
        // elements.
        seen.insert(locus);
        int m = 0, s = 0, value = 0;
        // The return value is what matters here: it is TIXML_SUCCESS only if the attribute exists
        // and reads as a number.
        EXPECT_EQ(gene->QueryIntAttribute("m", &m), TIXML_SUCCESS);
        EXPECT_EQ(gene->QueryIntAttribute("s", &s), TIXML_SUCCESS);
        EXPECT_GE(s, 1);
        for (const char* g : {"g0", "g1", "g2", "g3"})
            EXPECT_EQ(gene->QueryIntAttribute(g, &value), TIXML_SUCCESS) << locus << g;
        const char* n = gene->Attribute("n");
        ASSERT_TRUE(n);
        // Together with the length check this demands each of the four letters exactly once, in
        // any order. GATC passes, AACG lacks a letter, and AACGT has the right set but five
        // characters.
        EXPECT_EQ(std::set<char>(n, n + std::strlen(n)), (std::set<char>{'A', 'C', 'G', 'T'})) << locus;
        EXPECT_EQ(std::strlen(n), 4u);
        // The default mix: the smaller code expresses.
        EXPECT_EQ(GeneTable[locus].m, 100) << locus;
    }
    EXPECT_EQ(seen.size(), 240u);
}

TEST_F(GenomeContentTest, EveryNamedPopulationDraws)
{
    // A fixed seed makes the drawn genomes the same on each run. The draws follow one another, so
    // adding a name to the list changes the genomes of the names after it.
    SetRandomSeed(5);
    for (const char* name : kNamedPopulations) {
        // Stops the test at an unknown name, before it is used to draw a genome.
        ASSERT_TRUE(PopulationIndex.count(name)) << name;
        Genome g;
        GenomeFromPopulation(&g, name);
        // A genome just drawn from a population must not count as deviating from it at any locus.
        EXPECT_EQ(PopulationMismatch(&g, name), 0) << name;
    }
    // Every population's genes name real loci and use weight codes of the table.
    for (const Population& p : Populations)
        for (const auto& locus : p.weights)
            for (int code : locus)
                EXPECT_TRUE(code >= 0 && code <= 20) << p.name;
}

TEST_F(GenomeContentTest, UnsetPopulationIsTheBaseHorseAndItIsSafe)
{
    // All codes are 0, so each locus expresses its g0 value, whatever its mix percentage.
    Genome base{};
    Phenotype p{};
    ExpressPhenotype(&p, &base);
    // Comparing text instead of testing for an empty list puts the failed labels into the failure
    // message.
    EXPECT_EQ(Describe(RangeCheck(p).Problems()), "");
    EXPECT_EQ(p.legJoint.partKind, kPartLeg);
    // The front legs hang on the arm joint, so it carries a leg part as well.
    EXPECT_EQ(p.armJoint.partKind, kPartLeg);
    EXPECT_GT(p.tailPart.shapeKind, 0);
    // The all-zero genome has a crest, whereas the horse populations tested further down must have
    // crestKind 0.
    EXPECT_GT(p.crestKind, 0);
    EXPECT_EQ(p.legPart.end.present, 1);
    EXPECT_EQ(p.legFoot.present, 1);
    EXPECT_EQ(p.neckPart.end.endKind, kEndHead);
    EXPECT_GT(p.torsoLength, p.torsoHeight);
    EXPECT_EQ(p.traits, 0u);
}

TEST_F(GenomeContentTest, EveryAlleleOfEveryLocusIsSafeInEveryPopulation)
{
    // Each population's first genome with one locus set to each allele in turn,
    // homozygous, so that allele alone decides.
    SetRandomSeed(17);
    for (const char* name : kNamedPopulations) {
        Genome start;
        GenomeFromPopulation(&start, name);
        for (int locus = 0; locus < kLocusCount; locus++) {
            for (uint8_t allele = 0; allele < kAlleleCount; allele++) {
                // Starts again from the drawn genome each time, so a reported problem comes from
                // this one locus and allele and not from an earlier change.
                Genome g = start;
                // With the same code on both copies the mix has no effect: codes 2 and 2 give g2
                // at any m.
                g.alleles[locus] = g.alleles[kLocusCount + locus] = allele;
                // Zeroed for each genome, so a field that the expression does not set cannot carry
                // over a value from the previous one.
                Phenotype p{};
                ExpressPhenotype(&p, &g);
                std::vector<std::string> problems = RangeCheck(p).Problems();
                ASSERT_TRUE(problems.empty()) << name << " locus " << GeneNames[locus] << " allele " << int(allele)
                                              << ": " << Describe(problems);
            }
        }
    }
}

TEST_F(GenomeContentTest, DrawnAndMutatedGenomesExpressInRange)
{
    // Seeded once for all populations, so the genome number in a failure message can be reached
    // again only by running the same draws from the start.
    SetRandomSeed(2024);
    for (const char* name : kNamedPopulations) {
        for (int i = 0; i < 200; i++) {
            Genome g;
            GenomeFromPopulation(&g, name);
            // Makes 0 to 39 mutation attempts, so the genomes range from plainly drawn ones to
            // heavily changed ones.
            MutateGenome(&g, i % 40);
            // Every third genome is also crossed with another population. As i moves in steps of 3
            // and 26 is not a multiple of 3, i % 26 reaches all 26 names within the 200 rounds.
            if (i % 3 == 0) {
                Genome other;
                GenomeFromPopulation(&other, kNamedPopulations[i % 26]);
                // The child is written over its first parent, which Meiosis has to support.
                Meiosis(&g, &other, &g);
            }
            Phenotype p{};
            ExpressPhenotype(&p, &g);
            std::vector<std::string> problems = RangeCheck(p).Problems();
            ASSERT_TRUE(problems.empty()) << name << " genome " << i << ": " << Describe(problems);
        }
    }
}

// What makes a horse read as a horse from the side, checked on the expressed
// records of every population of horses.
TEST_F(GenomeContentTest, HorsePopulationsExpressAHorsesShape)
{
    SetRandomSeed(21);
    for (const char* name : {"horse", "fest horse", "wild horse", "pony", "scratch"}) {
        for (int i = 0; i < 40; i++) {
            Genome g;
            GenomeFromPopulation(&g, name);
            Phenotype p{};
            ExpressPhenotype(&p, &g);
            // Most limits below are fractions of these two sizes, so they hold for a small pony as
            // well as for a large horse.
            const float L = p.torsoLength, H = p.torsoHeight;
            SCOPED_TRACE(std::string(name) + " genome " + std::to_string(i));
            // A barrel longer than deep but no sausage (a racer's is the
            // longest), and no crest along the back.
            EXPECT_GT(L / H, 1.25f);
            EXPECT_LT(L / H, 2.7f);
            EXPECT_EQ(p.crestKind, 0);
            // Four straight legs, jointed at the hip and shoulder only (a bending
            // knee buckles at the race track's step), ending in dark hooves.
            EXPECT_EQ(p.legJoint.partKind, kPartLeg);
            EXPECT_EQ(p.armJoint.partKind, kPartLeg);
            // Both limits at zero leave the knee no room to turn.
            EXPECT_EQ(p.legPart.kneeLower, 0.0f);
            EXPECT_EQ(p.legPart.kneeUpper, 0.0f);
            // Has to stop the test here, since the colour slot of the foot is read next.
            ASSERT_TRUE(p.legFoot.present);
            uint32_t hoof = p.colours[p.legFoot.colour];
            // Adds the three colour bytes and leaves out alpha. 0xFF302820 gives 48 + 40 + 32 =
            // 120 and passes; 0xFF604020 gives 192 and is too light.
            EXPECT_LT((hoof & 0xFF) + ((hoof >> 8) & 0xFF) + ((hoof >> 16) & 0xFF), 150u);
            // The neck rises forward from the upper half of the chest, below
            // the slump that makes a racer slack in the lead.
            EXPECT_GT(p.neckJoint.x, 0.8f * L);
            // y grows downwards from the top of the torso and x forwards from the rear. On a torso
            // 2 long and 1 high the neck must sit beyond x 1.6 and above y 0.45.
            EXPECT_LT(p.neckJoint.y, 0.45f * H);
            EXPECT_GT(p.neckJoint.angle, -150.0f);
            EXPECT_LT(p.neckJoint.angle, -120.0f);
            // A long head that is not yet a moose's, with the mouth shut.
            EXPECT_GT(p.head.length, 1.8f * p.head.height);
            // For a head 0.2 high the length must be above 0.36 and at most 0.45.
            EXPECT_LE(p.head.length, 2.25f * p.head.height);
            EXPECT_LT(p.head.jawDepth, 0.03f);
            EXPECT_GT(p.head.jawLength, 0.05f) << "a mouth to eat with";
            // The tail hangs from the rump's upper half.
            EXPECT_LT(p.tailJoint.y, 0.5f * H);
            EXPECT_GT(p.tailJoint.angle, 0.0f);
            EXPECT_LT(p.tailJoint.angle, 45.0f);
            // Head, neck, body and legs in the one coat.
            EXPECT_EQ(p.head.colour, 0);
            EXPECT_EQ(p.neckPart.colour, 0);
            EXPECT_EQ(p.legPart.colour, 0);
            EXPECT_EQ(p.coatSwapColour, 0);
        }
    }
}
