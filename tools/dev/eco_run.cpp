// Developer run of the island's ecosystem, headless: builds a new game from the
// game's island map with a seed and steps it for a number of island years,
// printing the census of every year (creatures by herd species, food, stables).
//   eco_run <program folder> <seed> <years> [--quiet]
// Exits 1 when the run breaks the living-island rule (species lost, population
// outside half to three times the start, no stable founded by the end).
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "game/GamePlaces.h"
#include "tools/dev/EcoCensus.h"
#include "world/WildAI.h"
#include "world/World.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace eco_census;

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: eco_run <program folder> <seed> <years> [--quiet]\n");
        return 2;
    }
    bool quiet = argc > 4 && std::string(argv[4]) == "--quiet";
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    NameList::Load();
    UseGamePlaces();
    Settings::map = "fetlox.tmx";
    Settings::loc = "";
    Settings::autosave = false;
    Settings::tut = false;
    Game game;
    Game::instance = &game;
    SetSceneHost(&game);
    SetRandomSeed(uint64_t(std::strtoull(argv[2], nullptr, 10)));
    World* world = new World(-1);
    LearnHerds(std::string(argv[1]) + "/data/fetlox.tmx");
    // Experiments: --thin KIND PERCENT turns that share of the kind's cells to plain ground.
    for (int a = 4; a + 2 < argc; a++) {
        if (std::string(argv[a]) != "--thin")
            continue;
        int kind = std::atoi(argv[a + 1]), percent = std::atoi(argv[a + 2]);
        for (int i = 0; i < world->width * world->height; i++)
            if (world->cells[i].kind == kind && RandomInt(100) < percent) {
                world->cells[i].kind = kTerrainPlain;
                world->cells[i].food = 0;
            }
    }
    LearnFounders(*world);
    std::map<std::string, int> start = CountSpecies(*world);
    int startTotal = Total(start);
    int years = std::atoi(argv[3]);
    auto began = std::chrono::steady_clock::now();
    std::printf("seed %s start %d creatures, %zu species\n", argv[2], startTotal, start.size());
    int founded = 0;
    for (int y = 1; y <= years; y++) {
        for (int i = 0; i < 7200; i++)
            world->Tick(false);
        founded = std::max(founded, FoundedStables(*world));
        std::map<std::string, int> now = CountSpecies(*world);
        const EcoRecord& rec = world->ecoHistory.back();
        std::printf("year %2d total %4d herb %4d carn %3d food %6d gendiv %3d stables %d request %d |", world->year,
                    Total(now), rec.herbivores, rec.carnivores, rec.totalFood, rec.geneDiversity, FoundedStables(*world),
                    world->stableRequest);
        if (!quiet)
            for (const auto& entry : start)
                std::printf(" %s %d", entry.first.c_str(), now.count(entry.first) ? now[entry.first] : 0);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::map<std::string, int> end = CountSpecies(*world);
    int lost = 0;
    for (const auto& entry : start)
        if (!end.count(entry.first))
            lost += 1;
    int total = Total(end);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    bool ok = lost <= 2 && total * 2 >= startTotal && total <= 3 * startTotal && founded > 0;
    std::printf("seed %s end %d creatures (start %d), species lost %d, stables founded %d, %.1f s: %s\n", argv[2],
                total, startTotal, lost, founded, seconds, ok ? "living" : "FAILED");
    delete world;
    return ok ? 0 : 1;
}
