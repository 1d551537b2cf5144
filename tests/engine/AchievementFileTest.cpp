/*
 * Tests how unlocked achievements survive from one run to the next in a small text file.
 * KeepAchievementsIn takes the path and loads the file into the global flags, and from then on
 * UnlockAchievement rewrites the file. A run is imitated by dropping the path, clearing the flags
 * and loading again, in that order.
 */
#include "engine/AchievementFile.h"
#include "engine/Achievements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {
// The flags and the kept path are global and outlive a test, so the fixture resets both around it.
class AchievementFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // CTest runs each case in its own process, in parallel: each needs a folder of its own.
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(testing::TempDir()) /
                 ("achievement_file_test_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // A folder left behind by a run that stopped early and had the same process id would
        // otherwise supply old data.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "achievements.txt").string();
        ClearFlags();
    }
    void TearDown() override
    {
        KeepAchievementsIn("");
        ClearFlags();
        std::filesystem::remove_all(folder);
    }
    static void ClearFlags() { std::fill(std::begin(gAchievementUnlocked), std::end(gAchievementUnlocked), false); }
    static int UnlockedCount()
    {
        return int(std::count(std::begin(gAchievementUnlocked), std::end(gAchievementUnlocked), true));
    }
    void WriteRaw(const std::string& bytes) const
    {
        // Binary mode keeps the "\r\n" and zero-byte cases exactly as given.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadRaw() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
    std::string path;
};
} // namespace

TEST_F(AchievementFileTest, AnAchievementUnlockedInOneRunIsStillUnlockedInTheNext)
{
    EXPECT_TRUE(KeepAchievementsIn(path)) << "no file yet is not damage";
    EXPECT_EQ(UnlockedCount(), 0);
    UnlockAchievement("lasso");
    UnlockAchievement("wps");
    // The format is a header line, then one id to a line, with a line break after the last one
    // too.
    EXPECT_EQ(ReadRaw(), "fetlox achievements 1\nlasso\nwps\n");
    // No temporary file may stay beside the real one after a write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The next run starts with no flags and reads them back.
    KeepAchievementsIn("");
    // With the flags cleared, whatever is set after the load must have come from the file.
    ClearFlags();
    EXPECT_TRUE(KeepAchievementsIn(path));
    EXPECT_TRUE(gAchievementUnlocked[AchievementIndex("lasso")]);
    EXPECT_TRUE(gAchievementUnlocked[AchievementIndex("wps")]);
    EXPECT_EQ(UnlockedCount(), 2);
    UnlockAchievement("acro");
    // Ids are written in table order, not in order of unlocking: acro came last but is row 0.
    EXPECT_EQ(ReadRaw(), "fetlox achievements 1\nacro\nlasso\nwps\n");
}

TEST_F(AchievementFileTest, ADamagedFileUnlocksNothingAndIsReplacedByTheNextUnlock)
{
    // The header is 22 bytes long. The explicit 29 adds the seven of "las", a zero byte, "so" and
    // a line break, which a plain literal would cut at the zero.
    const std::string cases[] = {
        "",
        "fetlox achievements 1",               // cut before its line break
        "fetlox achievements 2\nlasso\n",      // a format we do not know
        "fetlox achievements 1\nlasso\nlass",  // cut inside an id
        "fetlox achievements 1\nlasso\nnope\n",
        "fetlox achievements 1\r\nlasso\r\n",
        std::string("fetlox achievements 1\nlas\0so\n", 29),
        "fetlox achievements 1\n" + std::string(5000, 'x') + "\n",
        std::string(64, '\xff'),
    };
    for (const std::string& bytes : cases) {
        WriteRaw(bytes);
        ClearFlags();
        EXPECT_FALSE(KeepAchievementsIn(path)) << bytes;
        // Loading is all or nothing: the valid "lasso" before a bad line is not kept either.
        EXPECT_EQ(UnlockedCount(), 0) << bytes;
    }
    // A failed load still keeps the path, so this unlock replaces the damaged file instead of
    // adding to it.
    UnlockAchievement("race");
    EXPECT_EQ(ReadRaw(), "fetlox achievements 1\nrace\n");
    ClearFlags();
    EXPECT_TRUE(KeepAchievementsIn(path));
    EXPECT_EQ(UnlockedCount(), 1);
}

TEST_F(AchievementFileTest, WithoutAFileNothingIsWrittenAndAnUnwritableFolderIsNoCrash)
{
    KeepAchievementsIn("");
    UnlockAchievement("mate");
    EXPECT_TRUE(gAchievementUnlocked[AchievementIndex("mate")]);
    EXPECT_FALSE(WriteAchievementFile());
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string missingFolder = (folder / "no such folder" / "achievements.txt").string();
    // A missing folder looks like a file not yet made, so the load succeeds and only the write
    // reports failure.
    EXPECT_TRUE(KeepAchievementsIn(missingFolder));
    EXPECT_FALSE(WriteAchievementFile());
    UnlockAchievement("sumo");
    // The flag is set even though the file could not be written.
    EXPECT_TRUE(gAchievementUnlocked[AchievementIndex("sumo")]);
}
