// Meiosis, mutation and genome distance. The order of random draws is part of
// the behaviour: a run seeded the same way breeds the same children.
#include "creatures/Genome.h"

#include "engine/Random.h"

namespace {
constexpr int kSwitchLocus = 107;

bool IsSwitchParent(const Genome* g)
{
    return ReduceAllele(AlleleA(g, kSwitchLocus)) == 1 && ReduceAllele(AlleleB(g, kSwitchLocus)) == 1;
}

int HighCode(const Genome* g, int locus)
{
    int a = ReduceAllele(AlleleA(g, locus)), b = ReduceAllele(AlleleB(g, locus));
    return a > b ? a : b;
}

int LowCode(const Genome* g, int locus)
{
    int a = ReduceAllele(AlleleA(g, locus)), b = ReduceAllele(AlleleB(g, locus));
    return a < b ? a : b;
}
} // namespace

// Neck, head, head ornaments and several colour loci.
bool IsLinkedLocus(int locus)
{
    if (locus >= 72 && locus <= 86)
        return locus != 83;
    if (locus >= 97 && locus <= 174)
        return locus != kSwitchLocus;
    switch (locus) {
    case 183:
    case 184:
    case 189:
    case 190:
    case 194:
    case 197:
        return true;
    default:
        return false;
    }
}

void Meiosis(const Genome* a, const Genome* b, Genome* child)
{
    bool switchA = IsSwitchParent(a), switchB = IsSwitchParent(b);
    const Genome* special = nullptr;
    const Genome* other = nullptr;
    if (switchA != switchB) {
        special = switchA ? a : b;
        other = switchA ? b : a;
    }
    // Written into a copy so that a child may be one of its own parents.
    Genome result;
    for (int copy = 0; copy < 2; copy++) {
        int pick = RandomInt(2);
        for (int locus = 0; locus < kLocusCount; locus++) {
            const Genome* parent = copy == 0 ? a : b;
            if (special)
                parent = IsLinkedLocus(locus) ? special : other;
            result.alleles[copy * kLocusCount + locus] = parent->alleles[pick * kLocusCount + locus];
            pick = RandomInt(2); // the last of these is drawn and discarded
        }
    }
    *child = result;
}

void MutateGenome(Genome* g, int n)
{
    for (int attempt = 0; attempt < n; attempt++) {
        int locus = RandomInt(kLocusCount);
        int copy = RandomInt(2);
        if (locus == 207)
            continue;
        if (locus == 31 || locus == 208) {
            g->alleles[copy * kLocusCount + locus] = static_cast<uint8_t>(RandomInt(3));
            continue;
        }
        int copy2 = RandomInt(2);
        g->alleles[copy2 * kLocusCount + locus] = static_cast<uint8_t>(RandomInt(4));
    }
}

float GenomeDistance(const Genome* a, const Genome* b)
{
    int sum = 0;
    for (int locus = 0; locus < kLocusCount; locus++) {
        sum += HighCode(a, locus) != HighCode(b, locus);
        sum += LowCode(a, locus) != LowCode(b, locus);
    }
    return sum / static_cast<float>(kLocusCount) * 0.5f;
}
