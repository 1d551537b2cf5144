/*
 * Keeps a table of which bases are available at each locus, fills it from items and draws new
 * genomes from it. Pouring only switches entries on or off, so pouring the same genome twice
 * changes nothing. Drawing leaves the table as it is, while draining empties it a few entries per
 * call.
 */
#include "races/GenePool.h"

#include "creatures/Horse.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <bitset>

void AddGenomeToPool(GenePool& pool, const Genome& genome)
{
    for (int copy = 0; copy < 2; ++copy)
        for (int locus = 0; locus < kLocusCount; ++locus) {
            uint8_t allele = genome.alleles[copy * kLocusCount + locus];
            if (allele != kKeepAllele)
                pool.present[locus][ReduceAllele(allele)] = true;
        }
}

void SetRandomPoolEntries(GenePool& pool, int count, bool value)
{
    // Draws may repeat or hit entries that already hold the value, so count is an upper limit on
    // what changes.
    for (int i = 0; i < count; ++i) {
        int locus = RandomInt(kLocusCount);
        int base = RandomInt(kAlleleCount);
        pool.present[locus][base] = value;
    }
}

bool PourItemIntoPool(GenePool& pool, Item& item)
{
    const int type = item.Type();
    if (type == kItemPlutonium) {
        SetRandomPoolEntries(pool, kPlutoniumBases, true);
        return true;
    }
    if (type >= kItemGuanine && type < kItemGuanine + kAlleleCount) {
        SetRandomPoolEntries(pool, kLetterBases, type != kItemGuanine);
        return true;
    }
    item.MakeGenome();
    if (!item.GetGenome())
        return false;
    AddGenomeToPool(pool, *item.GetGenome());
    return true;
}

int CountPoolEntries(const GenePool& pool)
{
    int n = 0;
    for (const auto& locus : pool.present)
        for (bool b : locus)
            n += b ? 1 : 0;
    return n;
}

void ClearGenePool(GenePool& pool)
{
    pool = GenePool{};
}

int DrawPoolAllele(const GenePool& pool, int locus)
{
    const bool* bases = pool.present[locus];
    // Without this test the loop below would never end for an empty locus.
    if (!bases[0] && !bases[1] && !bases[2] && !bases[3])
        return RandomInt(kAlleleCount);
    // Retrying until a present base comes up keeps the choice even. With one base present it takes
    // four draws on average.
    for (;;) {
        int base = RandomInt(kAlleleCount);
        if (bases[base])
            return base;
    }
}

void DrawPoolGenome(const GenePool& pool, Genome* out)
{
    for (int copy = 0; copy < 2; ++copy)
        for (int locus = 0; locus < kLocusCount; ++locus)
            out->alleles[copy * kLocusCount + locus] = uint8_t(DrawPoolAllele(pool, locus));
}

int PopulationVariety(const std::vector<Horse*>& population)
{
    std::bitset<kGenePoolEntries> seen;
    for (const Horse* h : population)
        for (int i = 0; i < kGenomeBytes; ++i) {
            int locus = i % kLocusCount;
            seen.set(size_t(locus * kAlleleCount + ReduceAllele(h->genome.alleles[i])));
        }
    // A population with one allele per locus scores 0; an empty one gives -kLocusCount.
    return int(seen.count()) - kLocusCount;
}

int DrainPoolStep(GenePool& pool)
{
    int removed = 0;
    int left = 0;
    for (auto& locus : pool.present)
        for (bool& b : locus) {
            // Removal starts from the lowest loci. With 20 entries present, successive calls
            // return 12, 4 and 0.
            if (b && removed < kDrainPerFrame) {
                b = false;
                ++removed;
            } else if (b) {
                ++left;
            }
        }
    return left;
}
