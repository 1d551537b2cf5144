// A real game for the save fuzz run: the small test island in a folder of its
// own, saved with creatures on the island, in the trailer and in a place; and
// the loader run on a damaged file the check accepted, played for a few frames
// (drawn through the recording OpenGL stand-in) and saved again.
#pragma once

#include "SaveFuzzing.h"

#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SaveFuzzing {

// What a loaded file became: the save written after playing it, and the save
// written straight after loading that one again.
struct RoundTrip {
    Bytes played, reloaded;
    std::string playedCheck, reloadedCheck;  // the save check's verdicts
    SaveSummary playedSummary, reloadedSummary;

    // Empty when both saves pass the check and the second keeps the first's truck,
    // money and trailer; otherwise what went wrong.
    std::string Problem() const
    {
        if (!playedCheck.empty())
            return "the save after playing is refused: " + playedCheck;
        if (!reloadedCheck.empty())
            return "the save after loading that again is refused: " + reloadedCheck;
        const SaveSummary& a = playedSummary;
        const SaveSummary& b = reloadedSummary;
        if (a.truckX != b.truckX || a.truckY != b.truckY)
            return "the truck moved from " + std::to_string(a.truckX) + "," + std::to_string(a.truckY) + " to " +
                   std::to_string(b.truckX) + "," + std::to_string(b.truckY);
        if (a.money != b.money)
            return "money went from " + std::to_string(a.money) + " to " + std::to_string(b.money);
        if (a.trailerCreatures != b.trailerCreatures)
            return "the trailer went from " + std::to_string(a.trailerCreatures) + " to " +
                   std::to_string(b.trailerCreatures) + " creatures";
        return "";
    }
};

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
        SetSceneHost(&game);
    }
    ~GameSaves()
    {
        SetSceneHost(nullptr);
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

    // A file the check accepted, loaded, played for some frames and saved; that
    // save loaded again and saved at once.
    RoundTrip LoadPlaySave(const Bytes& bytes, int frames)
    {
        RoundTrip trip;
        trip.played = Play(bytes, frames);
        trip.playedCheck = CheckSaveFile(trip.played.data(), int(trip.played.size()), &trip.playedSummary);
        if (!trip.playedCheck.empty())
            return trip;
        trip.reloaded = Play(trip.played, 0);
        trip.reloadedCheck = CheckSaveFile(trip.reloaded.data(), int(trip.reloaded.size()), &trip.reloadedSummary);
        return trip;
    }

    // A file the check accepted, loaded; the truck enters a place the file holds
    // (visit, else its target place, else the first), frames run there and the
    // game is saved inside; that save loaded again and saved at once.
    RoundTrip LoadVisitSave(const Bytes& bytes, int frames, int visit = -1)
    {
        RoundTrip trip;
        trip.played = Play(bytes, frames, visit < 0 ? kVisitTarget : visit);
        trip.playedCheck = CheckSaveFile(trip.played.data(), int(trip.played.size()), &trip.playedSummary);
        if (!trip.playedCheck.empty())
            return trip;
        trip.reloaded = Play(trip.played, 0);
        trip.reloadedCheck = CheckSaveFile(trip.reloaded.data(), int(trip.reloaded.size()), &trip.reloadedSummary);
        return trip;
    }

    // The file loaded into a World that look() is shown before it goes.
    void Loaded(const Bytes& bytes, const std::function<void(const World&)>& look)
    {
        WriteAll(SaveFilePath(1), bytes);
        World* world = NewWorld(1);
        look(*world);
        game.current = game.pending = nullptr;
        delete world;
    }

    // The places the World of a file holds.
    std::vector<int> PlacesHeld(const Bytes& bytes)
    {
        std::vector<int> places;
        Loaded(bytes, [&places](const World& world) {
            for (int slot = 0; slot < kLocationSlotCount; ++slot)
                if (world.locations[slot])
                    places.push_back(slot);
        });
        return places;
    }

private:
    static constexpr int kStayOnTheIsland = -1;
    static constexpr int kVisitTarget = -2;

    // The place a visit enters: the asked one, else the target place, else the first the World holds.
    static int PlaceToVisit(const World* world, int visit)
    {
        auto held = [world](int slot) { return slot >= 0 && slot < kLocationSlotCount && world->locations[slot]; };
        if (visit != kVisitTarget)
            return held(visit) ? visit : kStayOnTheIsland;
        if (held(world->targetLocation))
            return world->targetLocation;
        for (int slot = 0; slot < kLocationSlotCount; ++slot)
            if (held(slot))
                return slot;
        return kStayOnTheIsland;
    }

    // Loads the file, enters a place when asked, runs frames as the main loop
    // does, and returns the save.
    Bytes Play(const Bytes& bytes, int frames, int visit = kStayOnTheIsland)
    {
        WriteAll(SaveFilePath(1), bytes);
        World* world = NewWorld(1);
        if (visit != kStayOnTheIsland && World::instance == world && world->currentLocation == -1) {
            int place = PlaceToVisit(world, visit);
            if (place != kStayOnTheIsland)
                world->EnterLocation(place, true);
        }
        GlRecord& gl = UseRecordingGl();
        gl.keepVertices = false;
        InitGraphics();
        for (int i = 0; i < frames && World::instance == world; ++i) {
            game.Frame();
            gl.draws.clear();
            gl.calls.clear();
        }
        UseRealGl();
        SaveGame(world, 1);
        game.current = game.pending = nullptr;
        delete world;
        return ReadAll(SaveFilePath(1));
    }
    static void WriteAll(const std::string& path, const Bytes& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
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
