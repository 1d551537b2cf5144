#pragma once
// A World built as a new game from a small hand-written island map
// (tests/world/data), with the game's genome content for its herds.
#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <string>

// Loads the genome content from the program folder, then reads data files (the
// maps) from tests/world/data.
inline void UseTestMaps()
{
    // Without the game's art, sprite names get indices as they are first asked
    // for, and the save tells a pond cell by its sprite: the pond's index must
    // come before the island's tiles, never among their numbered variants.
    TextureIndex("Pond");
    SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    NameList::Load();
    App::baseDir = std::string(TEST_SOURCE_DIR) + "/tests/world/";
    App::dataDir = App::baseDir + "data/";
}

// Settings of a plain new game.
inline void PlainNewGameSettings(const std::string& map)
{
    Settings::map = map;
    Settings::loc = "";
    Settings::tut = false;
    Settings::money = -1;
    Settings::inv = false;
    Settings::test = "";
    Settings::debug = false;
    Settings::autosave = false;
    Settings::saveStress = false;
}

// The game's own island from the built program folder, instead of a test map.
inline void UseGameIsland()
{
    App::baseDir = std::string(TEST_GAME_DIR) + "/";
    App::dataDir = App::baseDir + "data/";
    PlainNewGameSettings("fetlox.tmx");
}

class WorldTest : public ::testing::Test {
protected:
    // Seeded first, so the world a test builds and every draw after it do not
    // depend on the tests run before.
    void SetUp() override
    {
        SetRandomSeed(1);
        savedBase = App::baseDir;
        UseTestMaps();
        PlainNewGameSettings("small_island.tmx");
        SetSceneHost(&game);
    }
    void TearDown() override
    {
        delete world;
        world = nullptr;
        SetSceneHost(nullptr);
        Settings::loc = "Sweetie";
        Settings::map = "fetlox.tmx";
        Settings::tut = true;
        Settings::autosave = true;
        SetProgramFolders(savedBase);
    }
    World& Build()
    {
        delete world;
        world = nullptr;
        game.current = game.pending = nullptr;
        world = new World(-1);
        return *world;
    }
    // Replaces the map's grid with open plain ground of w x h cells.
    void OpenGrid(int w, int h)
    {
        delete[] world->cells;
        world->width = w;
        world->height = h;
        world->cells = new Cell[size_t(w) * size_t(h)];
    }

    Game game;
    World* world = nullptr;
    std::string savedBase;
};
