/*
 * Tests the achievement table, the unlock flags and what is passed on to the store. A
 * RecordingStore stands in for the real one and logs the calls it gets, so the tests can compare
 * the exact sequence. Unlocks reach it only after StartStore has succeeded, and
 * RefreshAchievements then lets its answers overwrite the flags.
 */
#include "engine/Achievements.h"

#include "engine/App.h"
#include "tests/platform/RecordingStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {
// The flags are global, so they are cleared before a test and again after it.
class AchievementsTest : public testing::Test {
protected:
    void SetUp() override { std::fill(std::begin(gAchievementUnlocked), std::end(gAchievementUnlocked), false); }
    void TearDown() override { SetUp(); }

    static int UnlockedCount()
    {
        return int(std::count(std::begin(gAchievementUnlocked), std::end(gAchievementUnlocked), true));
    }
};
} // namespace

TEST_F(AchievementsTest, TableRowsAndIndex)
{
    EXPECT_EQ(AchievementIndex("acro"), 0);
    EXPECT_EQ(AchievementIndex("race"), 19);
    EXPECT_EQ(AchievementIndex("wps"), 25);
    EXPECT_STREQ(kAchievementTable[14].id, "s_god");
    EXPECT_STREQ(kAchievementTable[22].description, "Win $1000 on a bet");
    for (int i = 0; i < kAchievementCount; i++)
        EXPECT_EQ(AchievementIndex(kAchievementTable[i].id), i) << kAchievementTable[i].id;
    // Lookup needs the whole id in the right case: a prefix, a longer word or a capital gives -1.
    EXPECT_EQ(AchievementIndex(""), -1);
    EXPECT_EQ(AchievementIndex("Race"), -1);
    EXPECT_EQ(AchievementIndex("rac"), -1);
    EXPECT_EQ(AchievementIndex("races"), -1);
}

TEST_F(AchievementsTest, WithoutTheStoreOnlyTheFlagIsSet)
{
    RecordingStore store;
    // Must be set before StartStore, whose Init call then fails.
    store.initResult = false;
    InstallRecordingStore restore(store);
    StartStore();
    UnlockAchievement("lasso");
    // Row 15 is lasso.
    EXPECT_TRUE(gAchievementUnlocked[15]);
    EXPECT_EQ(UnlockedCount(), 1);
    EXPECT_EQ(store.calls, std::vector<std::string>{"Init"});
}

TEST_F(AchievementsTest, EachReachesTheStoreOncePerRun)
{
    RecordingStore store;
    InstallRecordingStore restore(store);
    ASSERT_TRUE(StartStore());
    // Drops the calls made while starting, so that the lists below hold just those from unlocking.
    store.calls.clear();
    UnlockAchievement("race");
    UnlockAchievement("race");
    UnlockAchievement("mate");
    UnlockAchievement("race");
    EXPECT_EQ(store.achievementsSet, (std::vector<std::string>{"race", "mate"}));
    // A new unlock sends a pair of calls, and the repeated "race" sends nothing because its flag
    // is already set.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"SetAchievement race", "StoreStats",
                                                     "SetAchievement mate", "StoreStats"}));
    EXPECT_EQ(UnlockedCount(), 2);
}

TEST_F(AchievementsTest, UnknownIdsChangeNothing)
{
    RecordingStore store;
    InstallRecordingStore restore(store);
    ASSERT_TRUE(StartStore());
    store.calls.clear();
    // An unknown id must neither set a flag nor reach the store, and case counts here too.
    UnlockAchievement("");
    UnlockAchievement("RACE");
    UnlockAchievement("cheevo");
    EXPECT_EQ(UnlockedCount(), 0);
    EXPECT_TRUE(store.calls.empty());
}

TEST_F(AchievementsTest, RefreshTakesTheStoresAnswers)
{
    RecordingStore store;
    store.achievedInStore = {"beer", "wps"};
    InstallRecordingStore restore(store);
    gAchievementUnlocked[0] = true;            // not in the store: cleared
    RefreshAchievements();                     // store not up yet: nothing
    EXPECT_EQ(UnlockedCount(), 1);
    ASSERT_TRUE(StartStore());
    RefreshAchievements();
    // The two are beer in row 2 and wps in row 25. Flag 0 was cleared, so a refresh removes as
    // well as adds.
    EXPECT_EQ(UnlockedCount(), 2);
    EXPECT_TRUE(gAchievementUnlocked[2]);
    EXPECT_TRUE(gAchievementUnlocked[25]);
    // Known to the store now, so not reported again.
    store.calls.clear();
    UnlockAchievement("beer");
    EXPECT_TRUE(store.calls.empty());
}
