// Population trees from pop.xml and the genomes drawn from them.
#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "tests/ReproducerFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Gives the tests a made-up gene table in which the name holds the locus number, so "L4" in the
// XML is locus 4. Populations, PopulationIndex and the random state are globals shared by the
// tests, so a test loads its own XML before it looks anything up.
class PopulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // emplace leaves an existing key alone, so without the clear an entry left in the index
        // could keep pointing at its old locus.
        GeneNameIndex.clear();
        for (int i = 0; i < kLocusCount; i++) {
            GeneNames[i] = "L" + std::to_string(i);
            GeneNameIndex.emplace(GeneNames[i], i);
        }
    }
    // Goes from name to index to population. at() throws on an unknown name, so a typo fails the
    // test instead of adding an entry. The reference points into the Populations vector, so do not
    // keep it across another ReadPopulationsXml.
    const Population& Named(const std::string& name)
    {
        return Populations.at(PopulationIndex.at(name));
    }
};

// Compares raw bytes, so the alleles of both copies must match locus by locus; the same pair in
// swapped order counts as different.
bool SameGenome(const Genome& a, const Genome& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST_F(PopulationTest, TreeCopiesTheParentAsItStandsWhenNestedIsMet)
{
    // The position of each child matters: "early" sits between L1 and L2 and so copies only L1's
    // change, while "late" comes after both. The gene "nope" is not in the table and must be
    // skipped without stopping the read.
    ReadPopulationsXml("<pops>"
                       "<pop name='outer'>"
                       "  <gene name='L1' p1='1'/>"
                       "  <pop name='early'><gene name='L3' p2='4' p3='1'/></pop>"
                       "  <gene name='L2' p0='2' p2='3'/>"
                       "  <gene name='nope' p3='1'/>"
                       "  <pop name='late'/>"
                       "</pop>"
                       "<pop name='second'><pop/></pop>"
                       "</pops>");
    // An assert, because the lines below index Populations directly.
    ASSERT_EQ(PopulationCount(), 5);
    // Indices in document order; parents reserve theirs before the children.
    EXPECT_STREQ(PopulationName(0), "outer");
    EXPECT_STREQ(PopulationName(1), "early");
    EXPECT_STREQ(PopulationName(2), "late");
    EXPECT_STREQ(PopulationName(3), "second");
    EXPECT_STREQ(PopulationName(4), "second"); // no name: the parent's
    EXPECT_EQ(Populations[1].parent, 0);
    EXPECT_EQ(Populations[0].parent, -1);
    EXPECT_EQ(Populations[4].parent, 3);

    const Population& early = Named("early");
    // Copied from the parent's L1, where p1='1' was the only code given; the codes left out of a
    // gene element read as 0, not as the default.
    EXPECT_EQ(early.weights[1][1], 1);
    EXPECT_EQ(early.weights[1][0], 0);
    EXPECT_EQ(early.weights[2][0], 1); // L2 came after it: still the default
    EXPECT_EQ(early.weights[2][2], 0);
    EXPECT_EQ(early.weights[3][2], 4);
    // inherited is 0 only for a locus the population sets with its own gene element, here L3; L1
    // came from the parent and stays 1.
    EXPECT_EQ(early.inherited[3], 0);
    EXPECT_EQ(early.inherited[1], 1);

    const Population& late = Named("late");
    EXPECT_EQ(late.weights[2][0], 2);
    EXPECT_EQ(late.weights[2][2], 3);
    // L3 was changed inside "early" only. A child's genes must not leak back into the parent, or
    // "late" would see the 4 here.
    EXPECT_EQ(late.weights[3][0], 1);
    EXPECT_EQ(late.weights[3][2], 0);
    for (int locus = 0; locus < kLocusCount; locus++)
        EXPECT_EQ(late.inherited[locus], 1);
    EXPECT_EQ(Named("outer").inherited[2], 0);
    EXPECT_EQ(Named("outer").inherited[3], 1);

    // The unnamed nested one registers first and wins the name.
    EXPECT_EQ(PopulationIndex.at("second"), 4);
}

TEST_F(PopulationTest, DrawsOneNumberPerLocusWithWeight)
{
    ReadPopulationsXml("<pops><pop name='p'>"
                       "<gene name='L0' p0='1' p1='2'/>"
                       "<gene name='L1'/>"
                       "<gene name='L2' p0='0' p1='30' p2='1' p3='-2'/>"
                       "</pop></pops>");
    // The test replays the generator: it draws a genome, notes the state reached, then restarts
    // from the same seed and makes the expected draws by hand in the same order, copy by copy and
    // locus by locus.
    const uint64_t seed = 31337;
    SetRandomSeed(seed);
    Genome g;
    GenomeFromPopulation(&g, "p");
    // Loci 0, 2 and the 237 default loci weigh something on each copy; locus 1
    // has all codes 0 and draws nothing.
    uint64_t after = GetRandomState();
    SetRandomSeed(seed);
    for (int copy = 0; copy < 2; copy++) {
        for (int locus = 0; locus < kLocusCount; locus++) {
            uint8_t allele = g.alleles[copy * kLocusCount + locus];
            if (locus == 1) {
                EXPECT_EQ(allele, 0);
            } else if (locus == 0) {
                // Codes are looked up as weights: code 1 weighs 20 and code 2 weighs 19. The draw
                // therefore runs from 0 to 38, where 0 to 19 gives allele 0 and 20 to 38 gives
                // allele 1.
                int r = RandomInt(20 + 19);
                EXPECT_EQ(allele, r < 20 ? 0 : 1);
            } else if (locus == 2) {
                // Codes 30 and -2 are outside the table and weigh nothing.
                RandomInt(20);
                // Only allele 2 has weight here, yet a number is still drawn. Leaving out the
                // RandomInt call above would put the replay out of step for the loci that follow.
                EXPECT_EQ(allele, 2);
            } else {
                RandomInt(20); // the default {1, 0, 0, 0}
                EXPECT_EQ(allele, 0);
            }
        }
    }
    // Equal states show that no further numbers were drawn: 239 loci on two copies make 478 draws.
    EXPECT_EQ(GetRandomState(), after);
}

TEST_F(PopulationTest, ScratchAndMismatch)
{
    ReadPopulationsXml("<pops><pop name='base'><gene name='L4' p0='1' p2='1'/></pop><pop name='scratch'/></pops>");
    Genome g;
    std::memset(&g, 0, sizeof g);
    g.alleles[4] = 2;
    g.alleles[7] = 3;
    g.alleles[kLocusCount + 7] = 3;
    // One heterozygous locus: the first copy keeps allele 0 and the second carries 1, so the
    // scratch population must give weight to both.
    g.alleles[kLocusCount + 9] = 1;
    // Alleles the population never draws: 3 twice at locus 7, 1 once at locus 9.
    EXPECT_FLOAT_EQ(PopulationMismatch(&g, "base"), 3 / 240.0f * 0.5f);
    // Rewrites the population named "scratch" so that the alleles the genome carries get code 1
    // and the others 0. Locus 7 has 3 on both copies and ends as {0, 0, 0, 1}; locus 9 ends as {1,
    // 1, 0, 0}.
    MakeScratchPopulation(&g);
    const Population& scratch = Named("scratch");
    EXPECT_EQ(scratch.weights[7][3], 1);
    EXPECT_EQ(scratch.weights[7][0], 0);
    EXPECT_EQ(scratch.weights[9][0], 1);
    EXPECT_EQ(scratch.weights[9][1], 1);
    EXPECT_EQ(scratch.inherited[9], 0);
    EXPECT_EQ(PopulationMismatch(&g, "scratch"), 0);

    // A homozygous genome comes back whole.
    Genome homozygous;
    // With the same allele on both copies, one code per locus has weight, so the draws below have
    // a single possible result whatever the seed.
    for (int locus = 0; locus < kLocusCount; locus++)
        homozygous.alleles[locus] = homozygous.alleles[kLocusCount + locus] = locus % 4;
    MakeScratchPopulation(&homozygous);
    SetRandomSeed(3);
    for (int i = 0; i < 5; i++) {
        Genome drawn;
        GenomeFromPopulation(&drawn, "scratch");
        EXPECT_TRUE(SameGenome(drawn, homozygous));
    }
    Genome fromBase;
    GenomeFromPopulation(&fromBase, "base");
    // A genome drawn from a population holds only alleles with weight there, so its mismatch is
    // exactly 0.
    EXPECT_EQ(PopulationMismatch(&fromBase, "base"), 0);

    // No "scratch": nothing happens.
    ReadPopulationsXml("<pops><pop name='base'/></pops>");
    MakeScratchPopulation(&g);
    EXPECT_EQ(PopulationCount(), 1);
}

TEST_F(PopulationTest, UnknownNameStopsTheProgram)
{
    ReadPopulationsXml("<pops><pop name='base'/></pops>");
    Genome g;
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run and the
    // populations stay loaded for the next check.
    EXPECT_EXIT(GenomeFromPopulation(&g, "missing"), ::testing::ExitedWithCode(1), "pop not found missing");
    EXPECT_EXIT(PopulationMismatch(&g, "missing"), ::testing::ExitedWithCode(1), "pop not found missing");
    // A population's stored index must equal its position in the vector; 5 at position 0 breaks
    // that rule, and the message names the position.
    Populations[0].index = 5;
    EXPECT_EXIT(GenomeFromPopulation(&g, "base"), ::testing::ExitedWithCode(1), "Bad Pop 0");
}

TEST_F(PopulationTest, SaveWritesEveryTopLevelTreeAndReadsBackTheSame)
{
    const char* text = "<pops>"
                       "<pop name='a'><gene name='L0' p1='3'/><pop name='a1'><gene name='L5' p0='0' p3='2'/></pop></pop>"
                       "<pop name='b'><gene name='L239' p0='1' p2='20'/></pop>"
                       "</pops>";
    ReadPopulationsXml(text);
    // A copy, because the second read replaces the contents of Populations.
    std::vector<Population> before = Populations;
    std::string saved = PopulationsXml();
    EXPECT_NE(saved.find("<pop name=\"b\">"), std::string::npos);
    // Codes of 0 are left out of the saved text, which is harmless since a missing code reads back
    // as 0.
    EXPECT_NE(saved.find("<gene name=\"L0\" p1=\"3\" />"), std::string::npos);
    EXPECT_NE(saved.find("<gene name=\"L239\" p0=\"1\" p2=\"20\" />"), std::string::npos);
    ReadPopulationsXml(saved.c_str());
    ASSERT_EQ(Populations.size(), before.size());
    for (size_t i = 0; i < before.size(); i++) {
        EXPECT_EQ(Populations[i].name, before[i].name);
        EXPECT_EQ(Populations[i].parent, before[i].parent);
        EXPECT_EQ(std::memcmp(Populations[i].weights, before[i].weights, sizeof before[i].weights), 0) << i;
        // Comparing inherited as well shows that "a1" was saved with its own L5 only; writing out
        // the copied L0 too would turn that flag to 0.
        EXPECT_EQ(std::memcmp(Populations[i].inherited, before[i].inherited, sizeof before[i].inherited), 0);
    }
}

// 2,000 nested elements once overflowed the stack of the recursive reader.
TEST_F(PopulationTest, NestingDeeperThanSixtyFourStopsWithAClearError)
{
    std::string deep = "<pops>";
    // Exactly at the limit: 64 populations inside one another still load, and the enclosing pops
    // element does not count towards the 64.
    for (int i = 0; i < 64; i++)
        deep += "<pop name='p" + std::to_string(i) + "'>";
    for (int i = 0; i < 64; i++)
        deep += "</pop>";
    deep += "</pops>";
    ReadPopulationsXml(deep.c_str());
    ASSERT_EQ(PopulationCount(), 64);
    EXPECT_EQ(Populations[63].parent, 62);

    const std::string reproducer = ReadReproducer("popxml-nesting-stack-overflow.xml");
    EXPECT_EXIT(ReadPopulationsXml(reproducer.c_str()), ::testing::ExitedWithCode(1),
                "pop.xml: populations nested more than 64 deep");
}

// 40,000 nested elements overflowed the XML parser's own stack before any
// population was read.
TEST_F(PopulationTest, NestingTooDeepForTheParserStopsWithAClearError)
{
    const std::string reproducer = ReadReproducer("popxml-tinyxml-nesting-40000-stack-overflow.xml");
    EXPECT_EXIT(ReadPopulationsXml(reproducer.c_str()), ::testing::ExitedWithCode(1),
                "pop.xml: elements nested more than 4096 deep");
}

TEST_F(PopulationTest, MissingFileStopsTheProgram)
{
    // baseDir is global, so it is put back at the end for the tests that follow. The process id in
    // the folder name keeps test processes running side by side apart.
    std::string saved = App::baseDir;
    fs::path root = fs::temp_directory_path() / ("fetlox_pop_" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    SetProgramFolders(root.string() + "/");
    EXPECT_EXIT(LoadPopulations(), ::testing::ExitedWithCode(1), "pop.xml load fail");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadPopulations opens it.
    std::ofstream(root / "data" / "pop.xml") << "<pops><pop name='x'/></pops>";
    LoadPopulations();
    EXPECT_EQ(PopulationCount(), 1);
    SetProgramFolders(saved);
    fs::remove_all(root);
}
