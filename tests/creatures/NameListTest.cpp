/*
 * Checks the list of names from raw bytes to dealing. LoadFromBytes replaces the list, Shuffle
 * sets an order of indices from a seed, and Next walks that order with a cursor that wraps around.
 * NameList keeps this state in static form, so each test loads its own names first and then
 * shuffles before it deals. The last test runs the parser over the real data file.
 */
#include "creatures/NameList.h"

#include "engine/Files.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Returns a copy, which stays valid when a later load replaces the list.
std::vector<std::string> NamesOf(const std::string& bytes)
{
    NameList::LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()));
    return NameList::Names();
}

TEST(NameList, SplitsLinesAndTrimsOneSpace)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string bytes;
        V names;
    };
    // The byte-order mark is a literal of its own because the A of Ann is a hex digit and would
    // otherwise join the \xBF escape.
    const Case cases[] = {
        {"CR LF", "Ann\r\nBob\r\n", V{"Ann", "Bob"}},
        {"LF only", "Ann\nBob\n", V{"Ann", "Bob"}},
        {"CR only", "Ann\rBob", V{"Ann", "Bob"}},
        {"last line unterminated", "Ann\r\nBob", V{"Ann", "Bob"}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Ann\r\n",
         V{"Ann"}},
        {"0xEF loses three bytes all the same", "\xEFXYAnn\r\n", V{"Ann"}},
        {"0xEF in a tiny file", "\xEF\xBB", V{}},
        {"one trailing space dropped", "Ann \r\nBob  \r\n", V{"Ann", "Bob "}},
        {"empty lines give nothing", "\r\n\r\nAnn\r\n\n\nBob\r\n\r\n", V{"Ann", "Bob"}},
        {"inner spaces kept", " Big Red\r\n", V{" Big Red"}},
        {"empty file", "", V{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesOf(c.bytes), c.names) << c.what;
}

TEST(NameList, ShuffleWithTheKeptSeedGivesTheSameOrder)
{
    NamesOf("A\nB\nC\nD\nE\nF\nG\nH\n");
    SetRandomSeed(987654321);
    // Seed 0 makes Shuffle take the seed from the random generator, and Seed() then reports it so
    // that a later call can repeat the order.
    NameList::Shuffle(0);
    uint64_t kept = NameList::Seed();
    EXPECT_EQ(kept, 987654321u);
    std::vector<int> first = NameList::Order();
    ASSERT_EQ(first.size(), 8u);
    RandomInt(100); // the game goes on drawing
    NameList::Shuffle(kept);
    EXPECT_EQ(NameList::Order(), first);

    // A permutation of all the names.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(NameList, DealsFromPositionOneAndWrapsAround)
{
    NamesOf("A\nB\nC\n");
    NameList::Shuffle(42);
    std::vector<int> order = NameList::Order();
    const std::vector<std::string>& names = NameList::Names();
    // Next steps the cursor before it reads, so a cursor of 0 deals order[1] first and order[0]
    // last.
    NameList::SetCursor(0);
    EXPECT_EQ(NameList::Next(), names[size_t(order[1])]);
    EXPECT_EQ(NameList::Next(), names[size_t(order[2])]);
    EXPECT_EQ(NameList::Next(), names[size_t(order[0])]);
    EXPECT_EQ(NameList::Cursor(), 0);
    // A damaged cursor from a save starts again at the beginning.
    NameList::SetCursor(-7);
    EXPECT_EQ(NameList::Next(), names[size_t(order[0])]);
}

TEST(NameList, NothingToDealGivesAnEmptyName)
{
    NamesOf("");
    NameList::Shuffle(42);
    NameList::SetCursor(0);
    EXPECT_EQ(NameList::Next(), "");
    EXPECT_EQ(NameList::Cursor(), 0);
}

TEST(NameList, ShippedListHasAThousandDistinctNames)
{
    // Binary mode hands the parser the line ends as they are stored.
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/data/names.txt", std::ios::binary);
    ASSERT_TRUE(file);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> names = NamesOf(bytes);
    EXPECT_GE(names.size(), 1000u);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // Sorting puts equal names side by side, so finding no equal neighbours proves that there are
    // no duplicates.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos);
    }
}

} // namespace
