/*
 * Checks that the linked kGameTitle is exactly the expected text.
 */
#include <gtest/gtest.h>
#include <cstring>

extern const char* const kGameTitle;

TEST(Build, GameTitleIsTheWindowTitle)
{
    EXPECT_STREQ(kGameTitle, "Fetlox Game");
}
