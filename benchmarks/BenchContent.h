#pragma once
// The genome tables every creature benchmark needs, loaded once per run from the
// program folder the build assembles.
#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Game.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "world/World.h"

#include <string>

inline void LoadGenomeTablesOnce()
{
    static bool loaded = false;
    if (loaded)
        return;
    SetProgramFolders(std::string(BENCH_GAME_DIR) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    loaded = true;
}

// A new game on the generated island, quiet and never saved, with the island as
// the running game's scene holder. The same seed gives the same island.
inline World* NewBenchIsland(uint64_t seed)
{
    static Game game;
    static bool loaded = false;
    if (!loaded) {
        LoadGenomeTablesOnce();
        NameList::Load();
        Settings::map = "fetlox.tmx";
        Settings::loc = "";
        Settings::autosave = false;
        Game::instance = &game;
        loaded = true;
    }
    SetRandomSeed(seed);
    game.current = game.pending = nullptr;
    return new World(-1);
}
