// The save loader under a long run of damaged files; built with the sanitizers
// by scripts/fuzz_save.sh. Files the check accepts are loaded into a World.
//   save_fuzz <program folder> <folder whose data/ holds small_island.tmx> [inputs] [seed]
#include "../../tests/world/SaveFuzzGame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
std::string WithSlash(std::string folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_fuzz <program folder> <map folder> [inputs] [seed]\n");
        return 2;
    }
    int inputs = argc > 3 ? std::atoi(argv[3]) : 100000;
    uint32_t seed = argc > 4 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : 1;
    std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("fetlox_save_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);

    SaveFuzzing::Stats stats;
    double seconds = 0;
    {
        SaveFuzzing::GameSaves game(WithSlash(argv[1]), WithSlash(argv[2]), saves.string() + "/");
        std::vector<SaveFuzzing::Bytes> seeds = SaveFuzzing::Seeds();
        seeds.push_back(game.Seed());
        auto start = std::chrono::steady_clock::now();
        stats = SaveFuzzing::Run(seeds, inputs, seed, [&game](const SaveFuzzing::Bytes& b) { game.Load(b); });
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(saves);
    std::printf("save fuzz: %d inputs, %d passed the check and were loaded into a World, %d refused, %.1f s, seed %u\n",
                stats.inputs, stats.accepted, stats.inputs - stats.accepted, seconds, seed);
    return stats.inputs == inputs ? 0 : 1;
}
