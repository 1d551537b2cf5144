// The save loader under a long run of damaged files; built with the sanitizers
// by scripts/fuzz_save.sh.
//   save_fuzz <program folder> [inputs] [seed]
#include "../../tests/world/SaveFuzzing.h"

#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_fuzz <program folder> [inputs] [seed]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/')
        folder += '/';
    int inputs = argc > 2 ? std::atoi(argv[2]) : 100000;
    uint32_t seed = argc > 3 ? uint32_t(std::strtoul(argv[3], nullptr, 10)) : 1;
    SetProgramFolders(folder);
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();

    auto start = std::chrono::steady_clock::now();
    SaveFuzzing::Stats stats = SaveFuzzing::Run(SaveFuzzing::Seeds(), inputs, seed, nullptr);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("save fuzz: %d inputs, %d passed the check and were loaded, %d refused, %.1f s, seed %u\n",
                stats.inputs, stats.accepted, stats.inputs - stats.accepted, seconds, seed);
    return stats.inputs == inputs ? 0 : 1;
}
