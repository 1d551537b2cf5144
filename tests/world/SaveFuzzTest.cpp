/*
 * Runs damaged save files through the save check and plays those it accepts in a real game.
 * Fuzzing starts from the hand-made seeds plus one save from the game itself; each accepted input
 * is loaded, played for three frames, saved and loaded again.
 */
#include "../creatures/GameContentTest.h"
#include "SaveFuzzGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SaveFuzz : public GameContentTest {};

TEST_F(SaveFuzz, SeedsAreGoodFiles)
{
    for (const SaveFuzzing::Bytes& seed : SaveFuzzing::Seeds())
        EXPECT_EQ(CheckSaveFile(seed.data(), int(seed.size())), "");
}

// The long run under the sanitizers is scripts/fuzz_save.sh.
TEST_F(SaveFuzz, DamagedFilesNeverCrashTheLoader)
{
    // GameSaves changes the program folders and does not restore them, so the old base is kept
    // here.
    std::string saved = App::baseDir;
    fs::path folder = fs::temp_directory_path() / ("fetlox_savefuzz_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        // The inner scope destroys the game before its folder is deleted.
        SaveFuzzing::GameSaves game(std::string(TEST_GAME_DIR) + "/", std::string(TEST_SOURCE_DIR) + "/tests/world/",
                                    folder.string() + "/");
        std::vector<SaveFuzzing::Bytes> seeds = SaveFuzzing::Seeds();
        seeds.push_back(game.Seed());
        ASSERT_EQ(CheckSaveFile(seeds.back().data(), int(seeds.back().size())), "");
        int loaded = 0;
        SaveFuzzing::Stats stats = SaveFuzzing::Run(seeds, 2000, 20261214, [&](const SaveFuzzing::Bytes& input) {
            // Loaded, played and saved, it gives a file the check accepts again.
            EXPECT_EQ(game.LoadPlaySave(input, 3).Problem(), "") << "accepted input " << loaded;
            loaded += 1;
        });
        EXPECT_EQ(stats.inputs, 2000);
        EXPECT_GT(stats.accepted, 0);  // some damage (a flipped float bit) leaves a loadable file
        // At least one input must reach the loader, but fewer than 1000 of the 2000, or the damage
        // would be too mild.
        EXPECT_LT(stats.accepted, stats.inputs / 2);
        EXPECT_EQ(loaded, stats.accepted);
    }
    SetProgramFolders(saved);
    fs::remove_all(folder);
}

} // namespace
