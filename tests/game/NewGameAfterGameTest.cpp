// A new game started after playing another in the same run of the program (the
// pause menu's way) is the game a fresh run would start: nothing of the game
// before outlives it. A process of its own starts the fresh run; both new games
// start from the same seed, so their saves must be the same bytes, section by
// section.
#include "engine/Random.h"
#include "tests/support/SaveSections.h"
#include "world/Stable.h"
#include "world/World.h"

#include "../scenes/RunningGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint64_t kSeed = 20261216;
constexpr int kTicksPerYear = 7200;

// The sections of a new game's save, written by a process of its own started
// afresh from the same seed; empty, with a test failure, when it could not run.
std::vector<SaveSection> FreshProcessSave(const std::filesystem::path& folder)
{
    const std::filesystem::path saves = folder / "fresh_save";
    const std::filesystem::path out = folder / "fresh_sections";
    std::filesystem::create_directories(saves);
    const std::string seed = std::to_string(kSeed);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(TEST_FRESH_GAME_SAVE, TEST_FRESH_GAME_SAVE, TEST_GAME_DIR, saves.c_str(), seed.c_str(), out.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    EXPECT_GT(child, 0);
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "fresh_game_save: status " << status;
    std::vector<SaveSection> sections;
    EXPECT_TRUE(ReadSaveSections(out.string(), &sections)) << out;
    return sections;
}

class NewGameAfterGame : public RunningGame {
protected:
    std::vector<SaveSection> NewGameSave()
    {
        SetRandomSeed(kSeed);
        game.StartWorld(-1);
        return SaveSections(World::instance);
    }
};

} // namespace

// An island year is enough: the book grows with every new game's breeders, and
// the tutorial flags with the player's first steps; the years only add more.
TEST_F(NewGameAfterGame, SavesWhatANewGameOfAFreshRunSaves)
{
    const std::vector<SaveSection> fresh = FreshProcessSave(root);
    ASSERT_FALSE(fresh.empty());
    for (int i = 0; i < kTicksPerYear; ++i)
        World::instance->Tick(false);
    // The first game's tutorial steps: a price seen at a breeder's, a night at
    // home, a horse fed there.
    StableFlags.priceSeen = StableFlags.sleptOnce = StableFlags.hintsOff = true;
    StableFlags.barnHintPending = StableFlags.trackHintPending = false;
    FedAtHome = true;
    ASSERT_GT(World::instance->tickCount, kTicksPerYear - 1);

    const std::vector<SaveSection> again = NewGameSave();
    ASSERT_EQ(fresh.size(), again.size());
    EXPECT_EQ(SectionDifferences(fresh, again), "");
    EXPECT_EQ(TotalBytes(again), TotalBytes(fresh));
    EXPECT_FALSE(FedAtHome);
}
