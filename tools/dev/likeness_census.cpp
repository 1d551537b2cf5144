// Developer tool: how the populations read as species. Builds creatures of
// fourteen populations and counts the likeness words they get, to check that a
// "tiger" mostly looks like a Tiger after the genome content changes. Prints one
// line per population with every word seen at least three times, most frequent
// first. Not run by the build.
//
//   likeness_census <program folder> [creatures per population] [seed]
#include "creatures/GeneNames.h"
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kPopulations[] = {
    "crazy horse", "moose", "giraffe", "impala", "rabbit", "tiger", "alligator",
    "car", "centipede", "dachshund", "cow", "bear", "human", "freak",
};
// In this order: a creature counts for the first word its likeness contains.
const char* const kWords[] = {
    "Horse", "Moose", "Giraffe", "Impala", "Rabbit", "Tiger", "Alligator",
    "Car", "Insect", "Dog", "Duck", "Cow", "Bear", "Human",
};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));
constexpr int kShownFrom = 3;

// The listed word a likeness names ("Smart Human" is a Human), or -1.
int WordOf(const std::string& likeness)
{
    for (int w = 0; w < kWordCount; ++w)
        if (likeness.find(kWords[w]) != std::string::npos)
            return w;
    return -1;
}

std::string CensusLine(const char* population, const int counts[kWordCount])
{
    std::vector<std::pair<int, int>> seen; // count, word
    for (int w = 0; w < kWordCount; ++w)
        if (counts[w] >= kShownFrom)
            seen.emplace_back(counts[w], w);
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    char head[32];
    std::snprintf(head, sizeof head, "%-10s: ", population);
    std::string line = head;
    for (const auto& [count, w] : seen) {
        char part[48];
        std::snprintf(part, sizeof part, "%d %s  ", count, kWords[w]);
        line += part;
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: likeness_census <program folder> [creatures per population] [seed]\n");
        return 2;
    }
    const int perPopulation = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261214;
    SetFatalErrorBoxEnabled(false);
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    SetRandomSeed(seed);
    for (const char* population : kPopulations) {
        if (!PopulationIndex.count(population)) {
            std::printf("%-10s: no such population\n", population);
            continue;
        }
        int counts[kWordCount] = {};
        for (int i = 0; i < perPopulation; ++i) {
            Horse h;
            h.InitFromPopulation(population, 0, -1);
            const int w = WordOf(h.likeness);
            if (w >= 0)
                counts[w] += 1;
        }
        std::printf("%s\n", CensusLine(population, counts).c_str());
    }
    return 0;
}
