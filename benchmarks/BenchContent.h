#pragma once
// The genome tables every creature benchmark needs, loaded once per run from the
// program folder the build assembles.
#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/App.h"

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
