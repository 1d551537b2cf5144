// Developer measure of which genes make a population's horses stall or fall on
// the race track's race world (its step and iterations, no race rules pushing
// them), headless: 25-unit heats of six, then per varying locus a row for each
// allele that shows (the smaller code of the two) with its runners, finishers,
// falls and stalls. Weight overrides replace a locus's weights before the draw,
// so a candidate retune is measured without writing pop.xml:
//
//   gait_genes <program folder> <population> [horses] [seed] [Locus=allele:code,allele:code ...]
//
// e.g. `gait_genes build/game horse 300 1 Pace=2:1` fixes Pace at allele 2.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "races/RaceSchedule.h"
#include "tools/dev/race_trial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "Locus=allele:code,allele:code" replaces that locus's weights.
bool ApplyOverride(Population& p, const std::string& arg)
{
    const size_t eq = arg.find('=');
    if (eq == std::string::npos)
        return false;
    const int locus = GeneIndex(arg.substr(0, eq));
    if (locus < 0)
        return false;
    int weights[kAlleleCount] = {};
    std::stringstream list(arg.substr(eq + 1));
    std::string item;
    while (std::getline(list, item, ',')) {
        int allele = 0, code = 0;
        if (std::sscanf(item.c_str(), "%d:%d", &allele, &code) != 2 || allele < 0 || allele >= kAlleleCount)
            return false;
        weights[allele] = code;
    }
    std::copy(weights, weights + kAlleleCount, p.weights[locus]);
    return true;
}

struct Count {
    int n = 0, finished = 0, fell = 0, stalled = 0;
};

void Add(Count& c, const TrialRunner& r)
{
    ++c.n;
    c.finished += r.finishFrame >= 0;
    c.fell += r.fell;
    c.stalled += r.stalled && r.finishFrame < 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: gait_genes <program folder> <population> [horses] [seed] [Locus=a:code,...]\n");
        return 2;
    }
    const std::string population = argv[2];
    const int count = argc > 3 ? std::max(kTrialLanes, std::atoi(argv[3])) : 300;
    const uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    auto found = PopulationIndex.find(population);
    if (found == PopulationIndex.end()) {
        std::fprintf(stderr, "no population %s\n", population.c_str());
        return 2;
    }
    Population& pop = Populations[size_t(found->second)];
    for (int i = 5; i < argc; ++i) {
        if (!ApplyOverride(pop, argv[i])) {
            std::fprintf(stderr, "bad override %s\n", argv[i]);
            return 2;
        }
    }

    SetRandomSeed(seed);
    std::vector<TrialRunner> all;
    for (int heat = 0; heat * kTrialLanes < count; ++heat)
        for (const TrialRunner& r : RunTrialHeat(population.c_str(), kTrackFirstRaces))
            all.push_back(r);

    Count total;
    std::vector<float> frames;
    float speed = 0;
    for (const TrialRunner& r : all) {
        Add(total, r);
        if (r.finishFrame >= 0)
            frames.push_back(float(r.finishFrame));
        speed += TrialSpeed(r) / float(all.size());
    }
    std::sort(frames.begin(), frames.end());
    std::printf("%s seed %llu:", population.c_str(), static_cast<unsigned long long>(seed));
    for (int i = 5; i < argc; ++i)
        std::printf(" %s", argv[i]);
    std::printf("\n  n %d finished %d median %.0f u/s %.2f fell %d stalled %d\n", total.n, total.finished,
                frames.empty() ? 0.0f : frames[frames.size() / 2], speed, total.fell, total.stalled);

    for (int locus = 0; locus < kLocusCount; ++locus) {
        int alleles = 0;
        for (int k = 0; k < kAlleleCount; ++k)
            alleles += PopWeight(pop.weights[locus][k]) > 0;
        if (alleles < 2)
            continue;
        Count by[kAlleleCount];
        for (const TrialRunner& r : all) {
            const int shown = std::min(ReduceAllele(AlleleA(&r.genome, locus)), ReduceAllele(AlleleB(&r.genome, locus)));
            Add(by[shown], r);
        }
        std::printf("  %-14s", GeneName(locus));
        for (int k = 0; k < kAlleleCount; ++k)
            if (by[k].n > 0)
                std::printf("  %d: n%3d fin %3.0f%% fell %2.0f%% stall %3.0f%%", k, by[k].n,
                            100.0f * by[k].finished / by[k].n, 100.0f * by[k].fell / by[k].n,
                            100.0f * by[k].stalled / by[k].n);
        std::printf("\n");
    }
    return 0;
}
