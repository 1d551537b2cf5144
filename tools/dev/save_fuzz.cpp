// The save loader under a long run of damaged files; built with the sanitizers
// by scripts/fuzz_save.sh. Files the check accepts are loaded into a World,
// played for a few frames and saved; that save must pass the check and load
// again with the same truck, money and trailer. A file that breaks this is kept
// as save_fuzz_failure.dat and ends the run with a failure. With "visit" the
// truck enters a place the file holds after loading (its target place, else the
// first), 20 frames run inside and the game is saved there.
//   save_fuzz <program folder> <folder whose data/ holds small_island.tmx> [inputs] [seed] [visit]
#include "../../tests/world/SaveFuzzGame.h"
#include "game/GamePlaces.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
constexpr int kFramesPlayed = 3;
constexpr int kFramesInside = 20;
const char* const kFailureFile = "save_fuzz_failure.dat";

std::string WithSlash(std::string folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

void Keep(const SaveFuzzing::Bytes& bytes)
{
    std::ofstream(kFailureFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_fuzz <program folder> <map folder> [inputs] [seed] [visit]\n");
        return 2;
    }
    int inputs = argc > 3 ? std::atoi(argv[3]) : 100000;
    uint32_t seed = argc > 4 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : 1;
    const bool visit = argc > 5 && std::string(argv[5]) == "visit";
    std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("fetlox_save_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);

    UseGamePlaces();
    SaveFuzzing::Stats stats;
    double seconds = 0;
    std::string problem;
    {
        SaveFuzzing::GameSaves game(WithSlash(argv[1]), WithSlash(argv[2]), saves.string() + "/");
        std::vector<SaveFuzzing::Bytes> seeds = SaveFuzzing::Seeds();
        seeds.push_back(game.Seed());
        auto start = std::chrono::steady_clock::now();
        stats = SaveFuzzing::Run(seeds, inputs, seed, [&](const SaveFuzzing::Bytes& b) {
            if (!problem.empty())
                return;
            problem = visit ? game.LoadVisitSave(b, kFramesInside).Problem() : game.LoadPlaySave(b, kFramesPlayed).Problem();
            if (!problem.empty())
                Keep(b);
        });
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(saves);
    if (!problem.empty()) {
        std::fprintf(stderr, "save fuzz: an accepted file went wrong (kept as %s): %s\n", kFailureFile,
                     problem.c_str());
        return 1;
    }
    std::printf("save fuzz%s: %d inputs, %d passed the check and were loaded into a World, %d refused, %.1f s, seed %u\n",
                visit ? " (visiting a place)" : "", stats.inputs, stats.accepted, stats.inputs - stats.accepted, seconds,
                seed);
    return stats.inputs == inputs ? 0 : 1;
}
