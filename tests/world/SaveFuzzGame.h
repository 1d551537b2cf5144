// A real game for the save fuzz run: the small test island in a folder of its
// own, saved with creatures on the island, in the trailer and in a place; and
// the loader run on a damaged file the check accepted.
#pragma once

#include "SaveFuzzing.h"

#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <fstream>
#include <string>

namespace SaveFuzzing {

// gameDir: the program folder (genome content); mapBase: the folder whose
// data/ holds small_island.tmx; saveDir: an empty folder for the files.
class GameSaves {
public:
    GameSaves(const std::string& gameDir, const std::string& mapBase, const std::string& saveDir)
    {
        SetProgramFolders(gameDir);
        LoadGeneNames();
        LoadGeneTable();
        LoadPopulations();
        NameList::Load();
        App::baseDir = mapBase;
        App::dataDir = mapBase + "data/";
        App::saveDir = saveDir;
        Settings::map = "small_island.tmx";
        Settings::loc = "";
        Settings::tut = false;
        Settings::money = -1;
        Settings::inv = false;
        Settings::test = "";
        Settings::autosave = false;
        Settings::saveStress = false;
        Game::instance = &game;
    }
    ~GameSaves()
    {
        Game::instance = nullptr;
        Settings::loc = "Sweetie";
        Settings::map = "fetlox.tmx";
        Settings::tut = true;
        Settings::autosave = true;
        ResetPreviousSavePlace();
    }

    // A new game with something everywhere, saved.
    Bytes Seed()
    {
        RecordBook::Clear();
        World* world = NewWorld(-1);
        world->tickCount = 500;
        world->money = 4321;
        Horse* pony = new Horse();
        pony->InitFromPopulation("pony", 2, -1);
        pony->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        Trailer::instance->creatures.push_back(pony);
        if (world->locations[0]) {
            Horse* resident = new Horse();
            resident->InitFromPopulation("human", 20, -1);
            world->locations[0]->creatures.push_back(resident);
            world->locations[0]->npc = resident;
        }
        SaveGame(world, 1);
        delete world;
        return ReadAll(SaveFilePath(1));
    }

    // The whole loader on a file: check, then the World built from it.
    void Load(const Bytes& bytes)
    {
        std::ofstream(SaveFilePath(1), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        delete NewWorld(1);
    }

private:
    World* NewWorld(int slot)
    {
        game.current = game.pending = nullptr;
        ResetPreviousSavePlace();
        return new World(slot);
    }
    static Bytes ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    Game game;
};

} // namespace SaveFuzzing
