/*
 * Exercises the gene pool, a table of flags saying which of four bases is present at each locus,
 * along with the simulator's scoring arithmetic. Genomes and items go in through AddGenomeToPool
 * and PourItemIntoPool, DrawPoolGenome and DrawPoolAllele take alleles out, and CountPoolEntries
 * is the usual measure of the result. The random generator and ByteStream are state shared by the
 * whole program, so tests that depend on exact draws seed first, and the save tests reset or load
 * the stream before using it.
 */
#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "engine/Random.h"
#include "races/GenePool.h"
#include "races/RaceSimulator.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Fills both copies with one byte. Passing kKeepAllele gives a blank genome on which a test can
// set single alleles.
Genome UniformGenome(uint8_t allele)
{
    Genome g;
    for (uint8_t& a : g.alleles)
        a = allele;
    return g;
}

} // namespace

TEST(GenePool, AGenomeAddsEveryAlleleOfBothCopiesButSkipsKeepBytes)
{
    // Everything starts as a keep byte, so the three alleles set below are the only possible
    // entries. Locus 7 gets two, because its copies differ.
    Genome g = UniformGenome(kKeepAllele);
    g.alleles[7] = 2;                // copy A, locus 7
    g.alleles[kLocusCount + 7] = 0;  // copy B, locus 7
    g.alleles[kLocusCount + 239] = 3;
    GenePool pool;
    AddGenomeToPool(pool, g);
    EXPECT_EQ(CountPoolEntries(pool), 3);
    EXPECT_TRUE(pool.present[7][2]);
    EXPECT_TRUE(pool.present[7][0]);
    EXPECT_TRUE(pool.present[239][3]);
    EXPECT_FALSE(pool.present[0][3]) << "a keep byte adds nothing";
}

TEST(GenePool, AOneBasePoolGivesIdenticalHomozygousGenomes)
{
    GenePool pool;
    // Each locus gets exactly one base, varying along the genome: locus 1 holds 3, locus 2 holds
    // 2. A draw that mixed up loci would therefore show.
    for (int locus = 0; locus < kLocusCount; ++locus)
        pool.present[locus][(locus * 7) % 4] = true;
    SetRandomSeed(99);
    Genome first{}, second{};
    DrawPoolGenome(pool, &first);
    // The second draw continues from wherever the first left the generator, so equality shows that
    // the pool alone decides the result.
    DrawPoolGenome(pool, &second);
    for (int locus = 0; locus < kLocusCount; ++locus) {
        EXPECT_EQ(AlleleA(&first, locus), (locus * 7) % 4);
        EXPECT_EQ(AlleleB(&first, locus), (locus * 7) % 4);
    }
    for (int i = 0; i < kGenomeBytes; ++i)
        ASSERT_EQ(first.alleles[i], second.alleles[i]) << "byte " << i;
}

TEST(GenePool, ALocusWithNoBaseTakesOneUniformDrawInsteadOfLoopingForever)
{
    GenePool empty;
    SetRandomSeed(1234);
    int drawn = DrawPoolAllele(empty, 10);
    uint64_t after = GetRandomState();
    // Reseeding replays the same sequence. The RandomInt(4) in the next check is itself the single
    // reference draw, so it must run before the states are compared.
    SetRandomSeed(1234);
    EXPECT_EQ(drawn, RandomInt(4));
    EXPECT_EQ(GetRandomState(), after) << "exactly one draw";

    // A whole genome from an empty pool still comes back, with every allele 0..3.
    Genome g{};
    DrawPoolGenome(empty, &g);
    for (uint8_t a : g.alleles)
        EXPECT_LT(a, 4);
}

TEST(GenePool, DrawsOnlyBasesPresentAtTheirLocus)
{
    GenePool pool;
    for (int locus = 0; locus < kLocusCount; ++locus) {
        pool.present[locus][1] = true;
        pool.present[locus][3] = true;
    }
    SetRandomSeed(5);
    int seen[4] = {};
    // With two equally likely bases, about 200 of the 400 draws fall on each. The bound of 120
    // leaves wide room for chance.
    for (int i = 0; i < 400; ++i)
        ++seen[DrawPoolAllele(pool, i % kLocusCount)];
    EXPECT_EQ(seen[0] + seen[2], 0);
    EXPECT_GT(seen[1], 120);
    EXPECT_GT(seen[3], 120);
}

// Guanine only takes bases out of the vat; the other three letters only put bases in.
TEST(GenePool, GuanineOnlyRemovesAndTheOtherLettersOnlyAdd)
{
    struct Case {
        int kind;
        bool removes;
    };
    const Case cases[] = {{kItemGuanine, true}, {kItemGuanine + 1, false}, {kItemGuanine + 2, false},
                          {kItemCytosine, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Seeded once per kind, so the 50 trials run along one sequence and each letter makes
        // different picks.
        SetRandomSeed(77);
        for (int trial = 0; trial < 50; ++trial) {
            GenePool pool;
            // Half the entries present, so both directions have room.
            for (int locus = 0; locus < kLocusCount; ++locus)
                pool.present[locus][(locus + trial) % 4] = pool.present[locus][(locus + trial + 1) % 4] = true;
            // Pouring edits the pool in place, so the comparison needs a copy taken beforehand.
            GenePool before = pool;
            Item letter(c.kind, 0, 0);
            ASSERT_TRUE(PourItemIntoPool(pool, letter));
            int added = 0, removed = 0;
            for (int locus = 0; locus < kLocusCount; ++locus)
                for (int base = 0; base < 4; ++base) {
                    added += !before.present[locus][base] && pool.present[locus][base];
                    removed += before.present[locus][base] && !pool.present[locus][base];
                }
            if (c.removes) {
                EXPECT_EQ(added, 0);
            } else {
                EXPECT_EQ(removed, 0);
            }
            // An upper bound only, since a pick that lands on an entry already in the wanted state
            // changes nothing.
            EXPECT_LE(added + removed, kLetterBases);
        }
        // Over many letters each kind does change the pool.
        GenePool half;
        for (int locus = 0; locus < kLocusCount; ++locus)
            half.present[locus][0] = half.present[locus][2] = true;
        const int start = CountPoolEntries(half);
        // A single letter may change nothing, so the strict comparison with the starting count is
        // made only after twenty.
        for (int i = 0; i < 20; ++i) {
            Item letter(c.kind, 0, 0);
            PourItemIntoPool(half, letter);
        }
        if (c.removes) {
            EXPECT_LT(CountPoolEntries(half), start);
        } else {
            EXPECT_GT(CountPoolEntries(half), start);
        }
    }
}

TEST(GenePool, PlutoniumAddsUpToTwentyBasesAndAGenomelessItemNothing)
{
    SetRandomSeed(3);
    GenePool pool;
    Item plutonium(kItemPlutonium, 0, 0);
    EXPECT_TRUE(PourItemIntoPool(pool, plutonium));
    EXPECT_GT(CountPoolEntries(pool), 10);
    // Picks can coincide, so the count may fall short of kPlutoniumBases but never exceed it.
    EXPECT_LE(CountPoolEntries(pool), kPlutoniumBases);

    GenePool untouched;
    Item hat(kItemTopHat, 0, 0);
    EXPECT_FALSE(PourItemIntoPool(untouched, hat));
    EXPECT_EQ(CountPoolEntries(untouched), 0);
}

TEST(GenePool, AVialPoursItsGenome)
{
    Item vial(kItemVial, 0, 0);
    Genome g = UniformGenome(2);
    vial.SetGenome(g);
    GenePool pool;
    EXPECT_TRUE(PourItemIntoPool(pool, vial));
    // Both copies carry base 2 and set the same flag, so the count is one per locus, not two.
    EXPECT_EQ(CountPoolEntries(pool), kLocusCount);
    EXPECT_TRUE(pool.present[100][2]);
}

TEST(GenePool, DrainingFiveHundredEntriesTakesSixtyThreeFrames)
{
    GenePool pool;
    int filled = 0;
    for (int locus = 0; locus < kLocusCount && filled < 500; ++locus)
        for (int base = 0; base < 4 && filled < 500; ++base, ++filled)
            pool.present[locus][base] = true;
    ASSERT_EQ(CountPoolEntries(pool), 500);
    int frames = 0;
    int left = 500;
    // The frame limit ends the test if draining ever stops making progress.
    while (left > 0 && frames < 1000) {
        left = DrainPoolStep(pool);
        ++frames;
        EXPECT_EQ(CountPoolEntries(pool), left) << "drained entries are gone as they go";
    }
    // This fits eight entries per step: 62 frames remove 496, and the 63rd takes the last four.
    EXPECT_EQ(frames, 63);
}

TEST(GenePool, VarietyCountsDistinctAllelesAcrossThePopulation)
{
    std::unique_ptr<Horse> a(new Horse), b(new Horse);
    a->genome = UniformGenome(0);
    b->genome = UniformGenome(0);
    EXPECT_EQ(PopulationVariety({a.get(), b.get()}), 0) << "one allele per locus";
    b->genome.alleles[kLocusCount + 5] = 2;
    b->genome.alleles[9] = 7; // read modulo 4
    // Locus 5 now holds 0 and 2, and locus 9 holds 0 and 3 (7 modulo 4). Each has one allele
    // beyond its first, giving 2.
    EXPECT_EQ(PopulationVariety({a.get(), b.get()}), 2);
}

TEST(SimulatorScore, FitnessTable)
{
    EXPECT_EQ(FinishFitness(300), 300);
    EXPECT_EQ(FinishFitness(299), 20000) << "impossibly fast";
    EXPECT_EQ(FinishFitness(4321), 4321);
    EXPECT_EQ(UnfinishedFitness(10.0f), 16000);
    EXPECT_EQ(UnfinishedFitness(0.0f), 20000) << "never past the start";
    // The three unfinished scores fit 20000 minus 400 per unit: 24.99 takes off 9996.
    EXPECT_EQ(UnfinishedFitness(24.99f), 10004);
}

TEST(SimulatorScore, AQuarterOfThePopulationIsKept)
{
    const struct {
        int size, keep, heats;
    } cases[] = {{20, 5, 5}, {40, 10, 10}, {2000, 500, 500}, {2, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeptParents(c.size), c.keep) << c.size;
        EXPECT_EQ(HeatsPerGeneration(c.size), c.heats) << c.size;
    }
}

TEST(GenePool, SavedPoolRoundTripsByteExact)
{
    SetRandomSeed(21);
    GenePool pool;
    SetRandomPoolEntries(pool, 300, true);
    ByteStream::Reset();
    WriteGenePool(pool);
    ASSERT_EQ(ByteStream::Size(), kGenePoolEntries * 4);
    // Copied out because the stream is reused for loading and for the second write.
    std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    EXPECT_EQ(first[0], pool.present[0][0] ? 1 : 0) << "locus 0 base 0 first";
    // Each entry takes four bytes, low byte first. Locus 1 base 1 is entry 1 * 4 + 1 = 5, so it
    // starts at byte 20.
    EXPECT_EQ(first[4 * 5], pool.present[1][1] ? 1 : 0) << "locus-major";

    ByteStream::LoadBytes(first.data(), int(first.size()));
    GenePool back;
    ReadGenePool(back);
    ByteStream::Reset();
    WriteGenePool(back);
    std::vector<uint8_t> second(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    EXPECT_EQ(first, second);
    EXPECT_EQ(CountPoolEntries(back), CountPoolEntries(pool));
}

TEST(GenePool, ASavedEntryOtherThanOneReadsAsAbsent)
{
    std::vector<uint8_t> bytes(size_t(kGenePoolEntries) * 4, 0);
    bytes[0] = 1;  // locus 0 base 0: present
    bytes[4] = 2;  // locus 0 base 1: damaged, absent
    bytes[8] = 0xFF;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    GenePool pool;
    ReadGenePool(pool);
    EXPECT_TRUE(pool.present[0][0]);
    EXPECT_FALSE(pool.present[0][1]);
    EXPECT_FALSE(pool.present[0][2]);
    EXPECT_EQ(CountPoolEntries(pool), 1);
}

TEST(GenePool, ATruncatedRecordReadsTheMissingEntriesAsAbsent)
{
    // Eight bytes hold just two entries, the first present and the second absent.
    std::vector<uint8_t> bytes(8, 0);
    bytes[0] = 1;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    GenePool pool;
    // Filled beforehand so that entries left over from the old contents would raise the count
    // above 1.
    SetRandomPoolEntries(pool, 100, true);
    ReadGenePool(pool);
    EXPECT_EQ(CountPoolEntries(pool), 1);
}
