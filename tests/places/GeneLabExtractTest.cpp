// The gene lab's chimera: what comes out of the chamber for what goes in.
#include "places/GeneLabExtract.h"

#include "../creatures/GameContentTest.h"
#include "creatures/Horse.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <cstring>
#include <memory>

namespace {

// Calls ExtractDna directly with creatures and items and checks the genome it writes. Uniform
// genomes show which source a place came from, and patterned ones show that places keep their
// positions. The rules of chance are tested by counting over many places, so the seed is fixed
// before each test to make the counts repeat.
class GeneLabExtractTest : public GameContentTest {
protected:
    void SetUp() override { SetRandomSeed(2024); }

    static Genome Filled(uint8_t allele)
    {
        Genome g;
        std::memset(g.alleles, allele, sizeof g.alleles);
        return g;
    }
    // A small linear congruential generator: the same seed gives the same genome. The upper bits
    // are used, and the remainder keeps each allele below kAlleleCount.
    static Genome Patterned(unsigned seed)
    {
        Genome g;
        for (int i = 0; i < kGenomeBytes; ++i) {
            seed = seed * 1103515245u + 12345u;
            g.alleles[i] = static_cast<uint8_t>((seed >> 16) % kAlleleCount);
        }
        return g;
    }
    static bool Same(const Genome& a, const Genome& b)
    {
        return std::memcmp(a.alleles, b.alleles, kGenomeBytes) == 0;
    }
    std::unique_ptr<Item> VialOf(const Genome& g)
    {
        auto vial = std::make_unique<Item>(kItemVial, 0.0f, 0.0f);
        vial->SetGenome(g);
        return vial;
    }
};

TEST_F(GeneLabExtractTest, OneHorseGivesItsGenomeExactly)
{
    Horse horse;
    horse.genome = Patterned(5);
    // Filled beforehand with another value, so places that ExtractDna did not write would show.
    Genome out = Filled(7);
    ASSERT_TRUE(ExtractDna({&horse}, {}, &out));
    EXPECT_TRUE(Same(out, horse.genome));
}

TEST_F(GeneLabExtractTest, ItemsWithoutGenomeAloneAreRefusedAndLeaveTheOutputAlone)
{
    for (int type : {kItemPlutonium, kItemGuanine, kItemGuanine + 1, kItemGuanine + 2, kItemCytosine}) {
        Item item(type, 0.0f, 0.0f);
        Genome out = Filled(9);
        EXPECT_FALSE(ExtractDna({}, {&item}, &out)) << "type " << type;
        EXPECT_TRUE(Same(out, Filled(9))) << "type " << type;
        EXPECT_EQ(item.GetGenome(), nullptr) << "type " << type;
    }
    Genome out = Filled(9);
    EXPECT_FALSE(ExtractDna({}, {}, &out));
    EXPECT_TRUE(Same(out, Filled(9)));
}

TEST_F(GeneLabExtractTest, ACreaturesUnsetAllelesComeFromTheFirstItemWithAGenome)
{
    Horse blank;
    blank.genome = Filled(kKeepAllele);
    Item plutoniumFirst(kItemPlutonium, 0.0f, 0.0f); // no genome: not the one asked
    const Genome vialGenome = Patterned(8);
    auto vial = VialOf(vialGenome);
    auto second = VialOf(Filled(2));
    Genome out = Filled(0);
    // Plutonium mutates afterwards, so check a run without it first.
    ASSERT_TRUE(ExtractDna({&blank}, {vial.get(), second.get()}, &out));
    int fromFirst = 0, fromSecond = 0;
    for (int i = 0; i < kGenomeBytes; ++i) {
        ASSERT_NE(out.alleles[i], kKeepAllele) << i;
        fromFirst += out.alleles[i] == vialGenome.alleles[i];
        // A place where the first vial also holds 2 is credited to the first alone, so no place
        // counts twice and the two sums can add up to kGenomeBytes.
        fromSecond += out.alleles[i] == 2 && vialGenome.alleles[i] != 2;
    }
    EXPECT_GT(fromSecond, 0) << "the second vial is a source too";
    EXPECT_EQ(fromFirst + fromSecond, kGenomeBytes);

    // With no item genome at all the unset allele stays unset.
    ASSERT_TRUE(ExtractDna({&blank}, {&plutoniumFirst}, &out));
    int unset = 0;
    for (uint8_t a : out.alleles)
        unset += a == kKeepAllele;
    EXPECT_GT(unset, kGenomeBytes - 2 * 20) << "only plutonium's mutations may change it";
}

TEST_F(GeneLabExtractTest, SourcesRunInStretchesAndWeighByKind)
{
    Horse horse;
    horse.genome = Filled(0);
    auto vial = VialOf(Filled(1));
    int fromHorse = 0, switches = 0;
    constexpr int kRuns = 20;
    for (int run = 0; run < kRuns; ++run) {
        Genome out;
        ASSERT_TRUE(ExtractDna({&horse}, {vial.get()}, &out));
        for (int i = 0; i < kGenomeBytes; ++i) {
            fromHorse += out.alleles[i] == 0;
            switches += i > 0 && out.alleles[i] != out.alleles[i - 1];
        }
    }
    // A horse weighs 10 and a vial 5: two thirds of the loci come from the horse.
    const double horseShare = double(fromHorse) / (kRuns * kGenomeBytes);
    EXPECT_GT(horseShare, 0.58);
    EXPECT_LT(horseShare, 0.75);
    // A redraw after a third of the loci, a different source 4 times in 9 of those.
    const double switchRate = double(switches) / (kRuns * (kGenomeBytes - 1));
    EXPECT_GT(switchRate, 0.10);
    EXPECT_LT(switchRate, 0.20);
}

TEST_F(GeneLabExtractTest, LetterItemsWriteFourAllelesAndPlutoniumMutates)
{
    Horse horse;
    horse.genome = Filled(0);
    // Starts after guanine, whose letter would be 0 like the horse's own alleles and so could not
    // be seen. The letter written is the type's distance from kItemGuanine.
    for (int type = kItemGuanine + 1; type <= kItemCytosine; ++type) {
        Item letter(type, 0.0f, 0.0f);
        Genome out;
        ASSERT_TRUE(ExtractDna({&horse}, {&letter}, &out));
        int written = 0;
        for (uint8_t a : out.alleles) {
            ASSERT_TRUE(a == 0 || a == type - kItemGuanine) << "type " << type;
            written += a != 0;
        }
        EXPECT_GE(written, 1) << "type " << type;
        // Four is the upper bound, since writes that meet at one place count once.
        EXPECT_LE(written, 4) << "type " << type;
    }
    Item plutonium(kItemPlutonium, 0.0f, 0.0f);
    Genome out;
    ASSERT_TRUE(ExtractDna({&horse}, {&plutonium}, &out));
    EXPECT_FALSE(Same(out, horse.genome));
}

} // namespace
