/*
 * Mixes one genome in three steps whose order matters: items get their genomes first so that they
 * can be weighed, then each byte is copied from a randomly picked source, and the special items
 * change the result last, since the copying would overwrite their work.
 */
#include "places/GeneLabExtract.h"

#include "creatures/Horse.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

namespace {

constexpr int kCreatureWeight = 10;
constexpr int kItemWeight = 5;
constexpr int kPlutoniumMutations = 20;
constexpr int kLetterItemWrites = 4;

// The pointers still belong to the items. An item left without a genome is skipped, so places in
// this list need not match places in the item list.
std::vector<const Genome*> ItemGenomes(const std::vector<Item*>& items)
{
    std::vector<const Genome*> genomes;
    for (Item* item : items) {
        item->MakeGenome();
        if (item->GetGenome())
            genomes.push_back(item->GetGenome());
    }
    return genomes;
}

uint8_t ChimeraAllele(int pick, int index, const std::vector<Horse*>& creatures,
                      const std::vector<const Genome*>& itemGenomes)
{
    const int creatureRange = kCreatureWeight * static_cast<int>(creatures.size());
    // With two creatures and two items the pick runs from 0 to 29: 13 means creature 1, and 27
    // means item (27 - 20) / 5 = 1.
    if (pick >= creatureRange)
        return itemGenomes[static_cast<size_t>((pick - creatureRange) / kItemWeight)]->alleles[index];
    uint8_t allele = creatures[static_cast<size_t>(pick / kCreatureWeight)]->genome.alleles[index];
    // A creature's unset allele is taken from the first item that has one.
    if (allele == kKeepAllele && !itemGenomes.empty())
        allele = itemGenomes.front()->alleles[index];
    return allele;
}

void ApplyItemEffects(const std::vector<Item*>& items, Genome* out)
{
    for (Item* item : items) {
        const int type = item->Type();
        if (type == kItemPlutonium) {
            MutateGenome(out, kPlutoniumMutations);
        } else if (type >= kItemGuanine && type <= kItemCytosine) {
            for (int n = 0; n < kLetterItemWrites; n++) {
                const int copy = RandomInt(2);
                const int locus = RandomInt(kLocusCount);
                // The two copies lie one after the other in the array. The writes may hit the same
                // place twice.
                out->alleles[copy * kLocusCount + locus] = static_cast<uint8_t>(type - kItemGuanine);
            }
        }
    }
}

} // namespace

bool ExtractDna(const std::vector<Horse*>& creatures, const std::vector<Item*>& items, Genome* out)
{
    const std::vector<const Genome*> itemGenomes = ItemGenomes(items);
    const int total = kCreatureWeight * static_cast<int>(creatures.size())
                      + kItemWeight * static_cast<int>(itemGenomes.size());
    if (total == 0)
        return false;
    int pick = RandomInt(total);
    for (int index = 0; index < kGenomeBytes; index++) {
        out->alleles[index] = ChimeraAllele(pick, index, creatures, itemGenomes);
        if (RandomInt(3) == 0)
            pick = RandomInt(total);
    }
    ApplyItemEffects(items, out);
    return true;
}
