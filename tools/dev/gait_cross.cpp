// Developer measure of how crosses of two populations walk, headless: foals
// bred with the game's own Horse::InitFromParents, each of a fresh parent of
// either population, then three more generations, each foal of two parents
// drawn at random from the generation before. Every generation runs on the
// flat track's race world as gait_run's races run (heats of six, 25 units, the
// track's stall watch).
//
//   gait_cross <program folder> <population A|all> <population B|all> [foals] [seed]
//
// "all" stands for every population that mates with the other on the island
// in the measure's list: each horse population (horse, wild horse, pony,
// crazy horse, fest horse) with itself, with each other and with human, duck,
// rabbit, impala, moose, cow and giraffe; "all all" runs every such pair.
// Each pair starts from the seed, whichever pairs run before it.
//
// Per generation: runners, how many went past a quarter turn, stalled short of
// the line or broke, the mean speed in units a second (a non-finisher's by its
// progress), the slowest, and the median drawn height standing at the start in
// units; then the later generations together. GAIT_CROSS_GENOMES=<file>
// appends every runner's genome and outcome to the file, to find the loci a
// cross falls by.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "races/RaceSchedule.h"
#include "tools/dev/race_trial.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLaterGenerations = 3;

const char* const kHorsePopulations[] = {"horse", "wild horse", "pony", "crazy horse", "fest horse"};
const char* const kOtherPartners[] = {"human", "duck", "rabbit", "impala", "moose", "cow", "giraffe"};

using Generation = std::vector<std::unique_ptr<Horse>>;
using Pair = std::pair<std::string, std::string>;

bool IsHorsePopulation(const std::string& name)
{
    for (const char* horse : kHorsePopulations)
        if (name == horse)
            return true;
    return false;
}

// The pairs a request names, each once: a horse population with every
// partner, a partner with every horse population, or both "all".
std::vector<Pair> PairsOf(const std::string& a, const std::string& b)
{
    if (a != "all" && b != "all")
        return {{a, b}};
    std::vector<std::string> partners(std::begin(kHorsePopulations), std::end(kHorsePopulations));
    partners.insert(partners.end(), std::begin(kOtherPartners), std::end(kOtherPartners));
    std::vector<Pair> pairs;
    const std::string named = a == "all" ? b : a;
    for (size_t i = 0; i < std::size(kHorsePopulations); ++i) {
        const std::string horse = kHorsePopulations[i];
        if (named == "all") {
            for (size_t j = i; j < partners.size(); ++j)
                pairs.push_back({horse, partners[j]});
        } else {
            pairs.push_back({named, horse});
        }
    }
    if (named != "all" && IsHorsePopulation(named))
        for (const char* other : kOtherPartners)
            pairs.push_back({named, other});
    return pairs;
}

std::unique_ptr<Horse> Foal(const Horse& a, const Horse& b)
{
    auto foal = std::make_unique<Horse>();
    foal->InitFromParents(&a, &b);
    ReadyForTrial(*foal);
    return foal;
}

Generation FirstCross(const Pair& pair, int foals)
{
    Generation out;
    for (int i = 0; i < foals; ++i) {
        const auto a = NewTrialHorse(pair.first.c_str());
        const auto b = NewTrialHorse(pair.second.c_str());
        out.push_back(Foal(*a, *b));
    }
    return out;
}

// Each foal of two different parents drawn at random from the generation.
Generation NextGeneration(const Generation& parents, int foals)
{
    const int n = int(parents.size());
    Generation out;
    for (int i = 0; i < foals; ++i) {
        const int a = RandomInt(n);
        const int b = n > 1 ? (a + 1 + RandomInt(n - 1)) % n : a;
        out.push_back(Foal(*parents[size_t(a)], *parents[size_t(b)]));
    }
    return out;
}

std::vector<TrialRunner> RunGeneration(const Generation& foals)
{
    std::vector<TrialRunner> runners;
    for (size_t first = 0; first < foals.size(); first += kTrialLanes) {
        std::vector<Horse*> heat;
        for (size_t i = first; i < std::min(foals.size(), first + kTrialLanes); ++i)
            heat.push_back(foals[i].get());
        for (const TrialRunner& r : RunTrialHeat(heat, kTrackStandard))
            runners.push_back(r);
    }
    return runners;
}

void PrintRow(const std::string& cross, const char* generation, const TrialTally& t)
{
    std::printf("%-26s %4s %4d %5d %6d %6d %6.2f %8.2f %7.2f\n", cross.c_str(), generation, t.n, t.fell, t.stalled,
                t.broke, t.MeanSpeed(), t.SlowestSpeed(), Median(t.heights));
}

// GAIT_CROSS_GENOMES=<file> appends each runner: cross, generation, whether it
// fell or stalled, then its reduced allele pairs in locus order ("ab" each).
void DumpGenome(const std::string& cross, int generation, const TrialRunner& r)
{
    static const char* path = std::getenv("GAIT_CROSS_GENOMES");
    static FILE* out = path ? std::fopen(path, "a") : nullptr;
    if (!out)
        return;
    std::fprintf(out, "%s\t%d\t%d\t%d\t", cross.c_str(), generation, r.fell ? 1 : 0, r.stalled ? 1 : 0);
    PrintAllelePairs(out, r.genome);
    std::fprintf(out, "\n");
    std::fflush(out);
}

void RunCross(const Pair& pair, int foals, uint64_t seed)
{
    SetRandomSeed(seed);
    const std::string cross = pair.first + " x " + pair.second;
    Generation generation = FirstCross(pair, foals);
    TrialTally later;
    for (int g = 0; g <= kLaterGenerations; ++g) {
        if (g > 0)
            generation = NextGeneration(generation, foals);
        TrialTally tally;
        for (const TrialRunner& r : RunGeneration(generation)) {
            DumpGenome(cross, g + 1, r);
            tally.Add(r);
            if (g > 0)
                later.Add(r);
        }
        PrintRow(g == 0 ? cross : "", std::to_string(g + 1).c_str(), tally);
    }
    PrintRow("", "2-4", later);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: gait_cross <program folder> <population A|all> <population B|all> [foals] "
                             "[seed]\n");
        return 2;
    }
    const int foals = argc > 4 ? std::max(2, std::atoi(argv[4])) : 30;
    const uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1;
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    const std::vector<Pair> pairs = PairsOf(argv[2], argv[3]);
    for (const Pair& pair : pairs) {
        for (const std::string& name : {pair.first, pair.second}) {
            if (PopulationIndex.find(name) == PopulationIndex.end()) {
                std::fprintf(stderr, "no population %s\n", name.c_str());
                return 2;
            }
        }
    }
    std::printf("%-26s %4s %4s %5s %6s %6s %6s %8s %7s\n", "cross", "gen", "n", "fell", "stall", "broke", "u/s",
                "u/s min", "height");
    for (const Pair& pair : pairs)
        RunCross(pair, foals, seed);
    return 0;
}
