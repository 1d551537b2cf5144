// Phenotypes expressed and meioses run per second, over a gene table where every
// allele value is non-zero so that every branch does real work.
#include "creatures/GeneTable.h"
#include "creatures/Genome.h"
#include "creatures/Phenotype.h"
#include "engine/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {
// Fills the shared gene table for one benchmark and puts the game's back after it.
class FilledTable {
public:
    FilledTable() : saved(GeneTable, GeneTable + kLocusCount) { Fill(); }
    ~FilledTable() { std::copy(saved.begin(), saved.end(), GeneTable); }

private:
    static void Fill();
    std::vector<GeneInfo> saved;
};

void FilledTable::Fill()
{
    ResetGeneTable();
    for (int locus = 0; locus < kLocusCount; locus++)
        for (int k = 0; k < kAlleleCount; k++)
            GeneTable[locus].g[k] = 0.5f + 0.25f * k;
}

Genome RandomGenome()
{
    Genome g;
    for (uint8_t& code : g.alleles)
        code = static_cast<uint8_t>(RandomInt(4));
    return g;
}
} // namespace

static void BM_ExpressPhenotype(benchmark::State& state)
{
    FilledTable table;
    SetRandomSeed(11);
    Genome genomes[64];
    for (Genome& g : genomes)
        g = RandomGenome();
    size_t i = 0;
    for (auto _ : state) {
        Phenotype p{};
        ExpressPhenotype(&p, &genomes[i++ % 64]);
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressPhenotype);

static void BM_Meiosis(benchmark::State& state)
{
    SetRandomSeed(12);
    Genome a = RandomGenome(), b = RandomGenome(), child;
    for (auto _ : state) {
        Meiosis(&a, &b, &child);
        benchmark::DoNotOptimize(child);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Meiosis);
