// 300 island steps (the highest developer speed's frame) of the generated island
// in its 10th year, when the herds have grown to their limits; the frame budget
// is 16.7 ms.
#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Game.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

namespace {
Game gEcoBenchGame;

World* IslandInYearTen()
{
    SetProgramFolders(std::string(BENCH_GAME_DIR) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    NameList::Load();
    Settings::map = "fetlox.tmx";
    Settings::loc = "";
    Settings::autosave = false;
    Game::instance = &gEcoBenchGame;
    SetRandomSeed(2024);
    gEcoBenchGame.current = gEcoBenchGame.pending = nullptr;
    World* world = new World(-1);
    while (world->year < 10)
        world->Tick(false);
    return world;
}
} // namespace

static void BM_Island300TicksYearTen(benchmark::State& state)
{
    World* world = IslandInYearTen();
    for (auto _ : state)
        for (int i = 0; i < 300; i++)
            world->Tick(false);
    state.counters["objects"] = double(world->items.size());
    delete world;
}
BENCHMARK(BM_Island300TicksYearTen)->Unit(benchmark::kMillisecond);
