#pragma once
// The genome tables every creature benchmark needs, loaded once per run from the
// program folder the build assembles.
#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "game/Game.h"
#include "tests/support/ExtraHerds.h"
#include "world/World.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// The test run sets FETLOX_BENCH_SHORT=1 and runs every benchmark that checks its
// own result once: such a benchmark then takes its shortest form, so its check
// runs at little cost and cannot break unseen.
inline bool BenchShortForm()
{
    const char* value = std::getenv("FETLOX_BENCH_SHORT");
    return value && value[0] == '1';
}

// Loads the tables from the files the first time; every later call puts the
// loaded gene table back, so no benchmark sees what an earlier one left in it.
inline void LoadGenomeTablesOnce()
{
    static bool loaded = false;
    static std::vector<GeneInfo> table;
    static std::vector<int32_t> letters;
    if (loaded) {
        std::copy(table.begin(), table.end(), GeneTable);
        std::copy(letters.begin(), letters.end(), &NucLetterMap[0][0]);
        return;
    }
    SetProgramFolders(std::string(BENCH_GAME_DIR) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    table.assign(GeneTable, GeneTable + kLocusCount);
    letters.assign(&NucLetterMap[0][0], &NucLetterMap[0][0] + kLocusCount * kAlleleCount);
    loaded = true;
}

// The game's images and atlases, as Game::Init loads them, into the OpenGL
// in use (the recording one in drawing benchmarks); FreeTextures lets go of them.
inline void LoadGameTextures()
{
    SetProgramFolders(std::string(BENCH_GAME_DIR) + "/");
    LoadTextureList();
}

// A new game on the generated island, quiet and never saved, with the island as
// the running game's scene holder. The same seed gives the same island.
inline World* NewBenchIsland(uint64_t seed)
{
    static Game game;
    static bool loaded = false;
    LoadGenomeTablesOnce();
    if (!loaded) {
        NameList::Load();
        Settings::map = "fetlox.tmx";
        Settings::loc = "";
        Settings::autosave = false;
        Game::instance = &game;
        SetSceneHost(&game);
        loaded = true;
    }
    SetRandomSeed(seed);
    game.current = game.pending = nullptr;
    return new World(-1);
}

// The same island with every map herd spawned `times` over: the game's herds, then
// (times - 1) more of each where the map puts it.
inline World* NewBenchIslandWithHerds(uint64_t seed, int times)
{
    World* world = NewBenchIsland(seed);
    std::string error;
    SpawnExtraMapHerds(*world, std::string(BENCH_GAME_DIR) + "/data/fetlox.tmx", times, &error);
    return world;
}
