// Bodies built from the game's own genome content: every population, mutated,
// with the generator's state restored around each build.
#include "creatures/GeneNames.h"
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"

#include "GameContentTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Adds nothing to the content fixture; it gives these tests a suite name of their own.
class BodyContentTest : public GameContentTest {};

bool Finite(float v)
{
    return std::isfinite(v);
}

// The first problem found in a built body, or "" when there is none.
std::string BodyProblem(const Horse& h)
{
    if (h.limbs.empty())
        return "no limbs";
    if (h.limbs.size() > size_t(kMaxLimbs))
        return "too many limbs";
    if (!Finite(h.totalArea) || !Finite(h.mass) || !Finite(h.bodyMaxY) || !Finite(h.bodyMinY))
        return "measures not finite";
    // A head's pitch is kept away from exactly 1, so 1 on a creature with a head means the pitch
    // was not set. A headless body keeps 1 and is accepted.
    if (!Finite(h.voicePitch) || (h.hasHead && h.voicePitch == 1.0f))
        return "voice pitch";
    for (const Limb& l : h.limbs) {
        if (!Finite(l.pose.x) || !Finite(l.pose.y) || !Finite(l.pose.angle))
            return "limb pose not finite";
        // Limbs must be stored parents first, so that one forward pass can place a child after its
        // parent. A limb that is its own parent fails as well.
        if (l.parent >= l.index)
            return "parent after child";
        for (const PartShape& s : l.shapes) {
            // Disabled shapes may hold leftover numbers, so they are not checked.
            if (!s.enabled)
                continue;
            if (!Finite(s.density) || !Finite(s.radius) || !Finite(s.circleCentre.x) ||
                !Finite(s.circleCentre.y))
                return "shape not finite";
            for (int v = 0; v < s.polygon.m_count; ++v)
                if (!Finite(s.polygon.m_vertices[v].x) || !Finite(s.polygon.m_vertices[v].y))
                    return "vertex not finite";
        }
    }
    return "";
}

// Returns a bool where ExpectSameBody reports each difference, so a test over thousands of bodies
// can stop at the first mismatch and name its genome. A NaN pose differs from itself and counts as
// a mismatch, which is why BodyProblem is asked first.
bool SameBody(const Horse& a, const Horse& b)
{
    // The limb counts are compared before the loop, which indexes both bodies with the same i.
    if (a.limbs.size() != b.limbs.size() || a.likeness != b.likeness ||
        a.totalArea != b.totalArea || a.voiceSound != b.voiceSound || a.hoofSound != b.hoofSound)
        return false;
    for (size_t i = 0; i < a.limbs.size(); ++i) {
        const Limb& la = a.limbs[i];
        const Limb& lb = b.limbs[i];
        if (la.shapes.size() != lb.shapes.size() || la.pose.x != lb.pose.x ||
            la.pose.y != lb.pose.y || la.pose.angle != lb.pose.angle || la.letter != lb.letter)
            return false;
        for (size_t s = 0; s < la.shapes.size(); ++s) {
            const PartShape& sa = la.shapes[s];
            const PartShape& sb = lb.shapes[s];
            if (sa.polygon.m_count != sb.polygon.m_count || sa.radius != sb.radius ||
                sa.colourIndex != sb.colourIndex || sa.enabled != sb.enabled)
                return false;
            for (int v = 0; v < sa.polygon.m_count; ++v)
                if (!(sa.polygon.m_vertices[v] == sb.polygon.m_vertices[v]))
                    return false;
        }
    }
    for (int i = 0; i < kBodyColours; ++i)
        if (a.colours[i] != b.colours[i])
            return false;
    return true;
}

// The horse gets its own copy of the genome, and the phenotype is expressed from that copy. The
// generator state is read after construction and expression, so the check covers BuildBody alone.
// A failed check is recorded, but the horse is still returned.
std::unique_ptr<Horse> BuildFrom(const Genome& g)
{
    auto h = std::make_unique<Horse>();
    h->genome = g;
    Phenotype p{};
    ExpressPhenotype(&p, &h->genome);
    uint64_t before = GetRandomState();
    h->BuildBody(&p);
    EXPECT_EQ(GetRandomState(), before) << "the build left the generator moved";
    return h;
}

TEST_F(BodyContentTest, EveryPopulationBuildsSoundRepeatableBodies)
{
    const int perPopulation = 120;
    // A fixed seed makes the genomes the same on each run, so the population name and genome
    // number in a failure message are enough to find it again.
    SetRandomSeed(20261214);
    int built = 0;
    ASSERT_GT(PopulationCount(), 10);
    for (int pop = 0; pop < PopulationCount(); ++pop) {
        const std::string name = PopulationName(pop);
        for (int i = 0; i < perPopulation; ++i) {
            Genome g;
            GenomeFromPopulation(&g, name);
            // Odd genomes are mutated and even ones stay as the population gives them. The
            // strength runs from 1 to 7: genome 1 gets 2, genome 7 gets 1, genome 13 gets 7.
            if (i % 2 == 1)
                MutateGenome(&g, 1 + i % 7);
            auto first = BuildFrom(g);
            auto second = BuildFrom(g);
            std::string problem = BodyProblem(*first);
            ASSERT_EQ(problem, "") << name << " genome " << i;
            ASSERT_TRUE(SameBody(*first, *second)) << name << " genome " << i;
            ++built;
        }
    }
    // At 120 genomes each, this needs 17 populations (2040 bodies); 16 would give 1920. It keeps
    // the test from passing on a nearly empty content set.
    EXPECT_GE(built, 2000);
}

TEST_F(BodyContentTest, HorsesLookLikeHorses)
{
    SetRandomSeed(5);
    for (const char* name : {"fest horse", "crazy horse"}) {
        int horses = 0;
        for (int i = 0; i < 40; ++i) {
            Horse h;
            h.InitFromPopulation(name, 3, -1);
            // Genomes are drawn at random from the population, so a quarter of the 40 may look
            // like something else; the head and the age of 3 are required of each one.
            horses += h.likeness == "Horse";
            EXPECT_TRUE(h.hasHead) << name;
            EXPECT_EQ(h.age, 3);
        }
        EXPECT_GE(horses, 30) << name;
    }
}

TEST_F(BodyContentTest, RebuildKeepsOrLeavesTheSpecialState)
{
    Horse h;
    h.InitFromPopulation("fest horse", 2, -1);
    const int locus = 216;
    // The allele array holds two full copies of the genome one after the other, so the partner of
    // a locus lies kLocusCount further on. The pair 3 and 2 lets the special state survive a
    // rebuild; 3 and 3 sends the horse back to normal.
    h.genome.alleles[locus] = 3;
    h.genome.alleles[kLocusCount + locus] = 2;
    h.state = kHorseSpecial;
    h.Rebuild();
    EXPECT_EQ(h.state, kHorseSpecial);
    h.genome.alleles[kLocusCount + locus] = 3;
    h.Rebuild();
    EXPECT_EQ(h.state, kHorseNormal);
}

TEST_F(BodyContentTest, RebuildShedsItemsTheBodyCannotWear)
{
    Horse h;
    h.InitFromPopulation("fest horse", 2, -1);
    // The list is global and collects shed items, so it is emptied before the test for an exact
    // comparison and again afterwards for the tests that follow.
    ShedItemList.clear();
    h.wornItems[6] = 44; // no part builder makes room in slot 6
    h.wornItems[kSlotBalloon] = kItemBalloon;
    h.Rebuild();
    // The shed item leaves slot 6 at -1, the empty value, and its number moves to ShedItemList, so
    // it is not lost. The balloon has a place on the body and stays.
    EXPECT_EQ(h.wornItems[6], -1);
    EXPECT_EQ(ShedItemList, (std::vector<int32_t>{44}));
    EXPECT_EQ(h.wornItems[kSlotBalloon], kItemBalloon);
    // Rebuild must not leave saved letters behind, or the next body built would take them over.
    EXPECT_TRUE(SavedLimbLetters.empty());
    ShedItemList.clear();
}

TEST_F(BodyContentTest, ParentsMutationAndChromosomeModels)
{
    Horse a, b;
    a.InitFromPopulation("fest horse", 4, -1);
    b.InitFromPopulation("crazy horse", 5, -1);
    Horse child;
    // Set before InitFromParents, which must leave the seed alone while it resets the age to 0.
    child.seed = 1234;
    child.InitFromParents(&a, &b);
    EXPECT_EQ(child.age, 0);
    EXPECT_EQ(child.seed, 1234u);
    EXPECT_EQ(child.chromoRow, -1);
    EXPECT_FALSE(child.limbs.empty());

    child.Mutate(5);
    // The counter goes up once for a call to Mutate, not by the strength of 5.
    EXPECT_EQ(child.mutations, 1);

    Horse model;
    model.InitFromPopulation("helix", 0, 5);
    EXPECT_EQ(HelixLetterCount, 8);
    std::vector<int> letters;
    for (const Limb& l : model.limbs)
        letters.push_back(l.letter);
    // A fresh build may draw new letters, so Rebuild has to carry the old ones across for the
    // model to keep its sequence.
    model.Rebuild();
    std::vector<int> after;
    for (const Limb& l : model.limbs)
        after.push_back(l.letter);
    EXPECT_EQ(after, letters);
}

} // namespace

TEST_F(BodyContentTest, DegenerateTorsoGenesGiveABodyNotAnException)
{
    // A damaged gene table: one torso gene all zero or huge would ask for a coat grid
    // of 12 x 2147483647 cells or more.
    SetRandomSeed(7);
    Genome g;
    GenomeFromPopulation(&g, PopulationName(0));
    for (int locus : {0, 1, 2, 5, 6}) {
        for (float value : {0.0f, 1e30f}) {
            // The whole entry is saved because the gene table is global and the loop below
            // overwrites its values in place. The checks in this body are EXPECTs, which do not
            // return; an ASSERT that failed here would skip the restore and leave the damaged gene
            // for later tests.
            const GeneInfo saved = GeneTable[locus];
            for (float& v : GeneTable[locus].g)
                v = value;
            Phenotype p{};
            ExpressPhenotype(&p, &g);
            // The cap is checked here on the expressed phenotype, before BuildBody sees it.
            // BuildBody caps the sides itself too, as the huge grid test shows.
            EXPECT_LE(p.coatGridWidth, kMaxCoatGridSide) << locus << " " << value;
            EXPECT_LE(p.coatGridHeight, kMaxCoatGridSide) << locus << " " << value;
            Horse h;
            h.genome = g;
            // Taken after the Horse is constructed, since its constructor draws from the
            // generator.
            const uint64_t before = GetRandomState();
            EXPECT_NO_THROW(h.BuildBody(&p)) << locus << " " << value;
            EXPECT_EQ(GetRandomState(), before) << locus << " " << value;
            EXPECT_LE(h.coatGrid.size(), size_t(kMaxCoatGridSide) * kMaxCoatGridSide);
            GeneTable[locus] = saved;
        }
    }
}
