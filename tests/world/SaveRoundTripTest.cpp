// Whatever file the save check accepts, the game that loads it writes saves the
// check accepts again: loaded, played for a few frames and saved, that save loads
// and saves with the same truck, money and trailer. Damaged saves that once broke
// this are kept in tests/reproducers/.
#include "../ReproducerFiles.h"
#include "../creatures/GameContentTest.h"
#include "SaveFuzzGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 3;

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

// Each damaged save is refused for what it holds, or it plays and saves cleanly.
TEST_F(SaveRoundTrip, ReproducersAreRefusedOrComeBackWhole)
{
    const std::map<std::string, std::string> refusedFor = {
        {"save-draw-position-cast.dat", "camera scale"},
        {"save-loaded-game-loses-its-truck.dat", "the truck is marked dead"},
        {"save-tickcount-overflow.dat", "tick count"},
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
