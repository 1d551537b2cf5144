#include "../creatures/GameContentTest.h"
#include "SaveFuzzing.h"

#include <gtest/gtest.h>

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
    SaveFuzzing::Stats stats = SaveFuzzing::Run(SaveFuzzing::Seeds(), 3000, 20261214, nullptr);
    EXPECT_EQ(stats.inputs, 3000);
    EXPECT_GT(stats.accepted, 0);  // some damage (a flipped float bit) leaves a loadable file
    EXPECT_LT(stats.accepted, stats.inputs / 2);
}

} // namespace
