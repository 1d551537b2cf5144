/*
 * Pins down the edge cases of the string helpers: formatting with a length limit, replacing,
 * comparing without case and similarity. The tests share no state and can run in any order.
 */
#include "engine/StringUtil.h"

#include <gtest/gtest.h>

TEST(StrFormat, FormatsLikePrintf)
{
    EXPECT_EQ(StrFormat("$%d", 250), "$250");
    EXPECT_EQ(StrFormat("%+d", -7), "-7");
    EXPECT_EQ(StrFormat("%s %d, %d:%02d", "Jan", 3, 9, 5), "Jan 3, 9:05");
    EXPECT_EQ(StrFormat("%s", ""), "");
}

TEST(StrFormat, CutsLongOutputAt1022Characters)
{
    std::string longText(3000, 'x');
    // Marks the last character that is kept, index 1021, so the test sees exactly where the cut
    // falls.
    longText[1021] = 'y';
    std::string result = StrFormat("%s", longText.c_str());
    ASSERT_EQ(result.size(), 1022u);
    EXPECT_EQ(result.back(), 'y');
    EXPECT_EQ(StrFormat("%s", std::string(1022, 'z').c_str()).size(), 1022u);
    EXPECT_EQ(StrFormat("%s", std::string(1023, 'z').c_str()).size(), 1022u);
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning)
{
    struct Case { const char* text; const char* from; const char* to; const char* expected; };
    // "aaa" takes the leftmost pair and leaves one a, giving "ba". In "sass" the inserted "sh"
    // contains an s that must not be replaced again. An empty search text changes nothing.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"sass", "s", "sh", "shashsh"},
        {"hello", "", "x", "hello"},
        {"hello", "z", "x", "hello"},
        {"", "a", "b", ""},
        {"abcabc", "abc", "", ""},
        {"one two", " ", "  ", "one  two"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from << " / " << c.to;
    }
}

TEST(EqualsIgnoreCase, ComparesAsciiLettersWithoutCase)
{
    EXPECT_TRUE(EqualsIgnoreCase("Stable", "sTABLE"));
    EXPECT_FALSE(EqualsIgnoreCase("Stable", "Stables"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
    EXPECT_FALSE(EqualsIgnoreCase("a1", "a2"));
    EXPECT_TRUE(CharEqualsIgnoreCase('q', 'Q'));
    // These two differ by 32, just as a letter's two cases do, so folding without checking for
    // letters would match them.
    EXPECT_FALSE(CharEqualsIgnoreCase('[', '{')); // only letters fold
}

TEST(StringSimilarity, OneMinusEditDistanceOverLongerLength)
{
    // Three edits over the longer length of 7. The expected value divides in float and subtracts
    // in double, to round the same way.
    EXPECT_FLOAT_EQ(StringSimilarity("kitten", "sitting"), float(1.0 - double(3.0f / 7.0f)));
    EXPECT_EQ(StringSimilarity("abc", "ABC"), 0.0f);
    // Two empty strings have no length to divide by and count as equal.
    EXPECT_EQ(StringSimilarity("", ""), 1.0f);
    EXPECT_EQ(StringSimilarity("a", ""), 0.0f);
    EXPECT_EQ(StringSimilarity("", "a"), 0.0f);
    EXPECT_EQ(StringSimilarity("horse", "horse"), 1.0f);
    EXPECT_FLOAT_EQ(StringSimilarity("flaw", "lawn"), 0.5f);  // delete f, append n
    EXPECT_FLOAT_EQ(StringSimilarity("ab", "abcd"), 0.5f);
}
