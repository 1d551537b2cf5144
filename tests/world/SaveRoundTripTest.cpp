// Whatever file the save check accepts, the game that loads it writes saves the
// check accepts again: loaded, played for a few frames and saved, that save loads
// and saves with the same truck, money and trailer. Damaged saves that once broke
// this are kept in tests/reproducers/.
#include "../ReproducerFiles.h"
#include "../creatures/GameContentTest.h"
#include "SaveFuzzGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 3;
constexpr int kFramesInside = 20;

class SaveRoundTrip : public GameContentTest {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("fetlox_roundtrip_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        game = std::make_unique<SaveFuzzing::GameSaves>(std::string(TEST_GAME_DIR) + "/",
                                                        std::string(TEST_SOURCE_DIR) + "/tests/world/",
                                                        folder.string() + "/");
    }
    void TearDown() override
    {
        game.reset();
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        fs::remove_all(folder);
    }

    static SaveFuzzing::Bytes Fixture(const std::string& name)
    {
        std::ifstream in(fs::path(TEST_SOURCE_DIR) / "tests" / "world" / "fixtures" / name, std::ios::binary);
        EXPECT_TRUE(in) << name;
        return SaveFuzzing::Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static SaveFuzzing::Bytes Reproducer(const std::string& name)
    {
        std::string text = ReadReproducer(name);
        return SaveFuzzing::Bytes(text.begin(), text.end());
    }

    fs::path folder;
    std::unique_ptr<SaveFuzzing::GameSaves> game;
};

TEST_F(SaveRoundTrip, GoodFilesComeBackWithTheirTruckMoneyAndTrailer)
{
    std::vector<SaveFuzzing::Bytes> files = SaveFuzzing::Seeds();
    files.push_back(game->Seed());
    for (size_t i = 0; i < files.size(); ++i) {
        SaveSummary loaded;
        ASSERT_EQ(CheckSaveFile(files[i].data(), int(files[i].size()), &loaded), "") << "file " << i;
        SaveFuzzing::RoundTrip trip = game->LoadPlaySave(files[i], kFrames);
        EXPECT_EQ(trip.Problem(), "") << "file " << i;
        EXPECT_EQ(trip.playedSummary.trailerCreatures, loaded.trailerCreatures) << "file " << i;
    }
}

// Saves a player made with the game of save version 11, when only the stables
// kept records of their own: they load with their money, calendar, truck and
// creatures, play, and save again as the current version.
TEST_F(SaveRoundTrip, PreviousVersionSavesLoadPlayAndSaveWhole)
{
    struct Case {
        const char* file;
        int32_t ticks, money, trailer;
    };
    for (const Case& c : {Case{"v11-new-game.dat", 2210, 50, 0}, Case{"v11-three-horses-and-items.dat", 3429, 50, 3}}) {
        SCOPED_TRACE(c.file);
        SaveFuzzing::Bytes bytes = Fixture(c.file);
        SaveSummary loaded;
        ASSERT_EQ(CheckSaveFile(bytes.data(), int(bytes.size()), &loaded), "");
        EXPECT_EQ(loaded.version, 11);
        EXPECT_EQ(loaded.tickCount, c.ticks);
        EXPECT_EQ(loaded.money, c.money);
        EXPECT_EQ(loaded.trailerCreatures, c.trailer);
        EXPECT_GE(loaded.playerCreatures, c.trailer);

        SaveFuzzing::RoundTrip trip = game->LoadPlaySave(bytes, kFrames);
        ASSERT_EQ(trip.Problem(), "");
        const SaveSummary& played = trip.playedSummary;
        EXPECT_EQ(played.version, kCurrentSaveVersion);
        EXPECT_GE(played.tickCount, loaded.tickCount);
        EXPECT_EQ(played.money, loaded.money);
        EXPECT_EQ(played.truckX, loaded.truckX);
        EXPECT_EQ(played.truckY, loaded.truckY);
        EXPECT_EQ(played.trailerCreatures, loaded.trailerCreatures);
        EXPECT_EQ(played.playerCreatures, loaded.playerCreatures);
        EXPECT_EQ(played.foundedStables, loaded.foundedStables);
    }
}

// Loaded, the truck enters each place the file holds; saved inside, the game
// passes the check and keeps its money and the player's creatures.
TEST_F(SaveRoundTrip, EveryPlaceOfALoadedGameCanBeEnteredAndSavedIn)
{
    struct File {
        std::string name;
        SaveFuzzing::Bytes bytes;
    };
    const std::vector<File> files = {{"a new game", game->Seed()},
                                     {"v11-three-horses-and-items.dat", Fixture("v11-three-horses-and-items.dat")}};
    for (const File& file : files) {
        SaveSummary loaded;
        ASSERT_EQ(CheckSaveFile(file.bytes.data(), int(file.bytes.size()), &loaded), "") << file.name;
        const std::vector<int> places = game->PlacesHeld(file.bytes);
        EXPECT_FALSE(places.empty()) << file.name;
        for (int slot : places) {
            SCOPED_TRACE(file.name + ", place " + std::to_string(slot));
            SaveFuzzing::RoundTrip trip = game->LoadVisitSave(file.bytes, kFramesInside, slot);
            ASSERT_EQ(trip.Problem(), "");
            EXPECT_EQ(trip.playedSummary.money, loaded.money);
            EXPECT_EQ(trip.playedSummary.playerCreatures, loaded.playerCreatures);
        }
    }
}

// A save written while a race was under way holds the race's entrants in the
// track's location record, copies of creatures that live elsewhere: the track
// frees them as it loads and keeps none.
TEST_F(SaveRoundTrip, TheTrackKeepsNoneOfTheEntrantsASaveHolds)
{
    const SaveFuzzing::Bytes bytes = Reproducer("save-track-entrants-leak.dat");
    ASSERT_EQ(CheckSaveFile(bytes.data(), int(bytes.size())), "");
    bool tracked = false;
    game->Loaded(bytes, [&tracked](const World& world) {
        const Location* track = world.locations[kPlaceRaceTrack];
        ASSERT_NE(track, nullptr);
        tracked = true;
        EXPECT_TRUE(track->creatures.empty()) << track->creatures.size() << " entrants kept";
    });
    EXPECT_TRUE(tracked);
}

// Each damaged save is refused for what it holds, or it plays and saves cleanly.
TEST_F(SaveRoundTrip, ReproducersAreRefusedOrComeBackWhole)
{
    const std::map<std::string, std::string> refusedFor = {
        {"save-draw-position-cast.dat", "camera scale"},
        {"save-loaded-game-loses-its-truck.dat", "the truck is marked dead"},
        {"save-tickcount-overflow.dat", "tick count"},
        {"save-visit-garage-bush-x-overflow.dat", "bush x"},
        {"save-visit-races-run-overflow.dat", "races run"},
        {"save-visit-saloon-visits-overflow.dat", "saloon visits"},
        {"save-visit-zoologist-goal-year-overflow.dat", "zoologist goal year"},
        {"save-yearly-step-overflow.dat", "tick count"},
    };
    for (const std::string& name : ReproducersFor("save")) {
        SCOPED_TRACE(name);
        SaveFuzzing::Bytes bytes = Reproducer(name);
        std::string reason = CheckSaveFile(bytes.data(), int(bytes.size()));
        auto expected = refusedFor.find(name);
        if (expected != refusedFor.end()) {
            EXPECT_NE(reason.find(expected->second), std::string::npos) << reason;
            continue;
        }
        ASSERT_EQ(reason, "");
        EXPECT_EQ(game->LoadPlaySave(bytes, kFrames).Problem(), "");
    }
}

} // namespace
