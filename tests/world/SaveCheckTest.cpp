#include "HandMadeSave.h"

#include "world/SaveCheck.h"

#include <gtest/gtest.h>

namespace {

std::string Check(const std::vector<uint8_t>& bytes)
{
    return CheckSaveFile(bytes.data(), int(bytes.size()));
}

std::function<void()> OneCreature(HandMadeSave::RawCreature c)
{
    return [c] {
        ByteStream::WriteUInt32(1);
        HandMadeSave::WriteRawCreature(c);
    };
}

// A breeder's stable's own record; a lost horse follows when the flag is 1.
void StableRecord(int bootsQuest, int lostFlag, HandMadeSave::RawCreature lost)
{
    for (int i = 0; i < 240; ++i)
        ByteStream::WriteByte(0x0B);
    ByteStream::WriteInt(bootsQuest);
    ByteStream::WriteBool(false);
    ByteStream::WriteInt(lostFlag);
    if (lostFlag == 1)
        HandMadeSave::WriteRawCreature(lost);
}

TEST(SaveCheck, AHandMadeFileOfEveryVersionPasses)
{
    for (int version : {1, 7, 8, 9, 10, 11, 12}) {
        HandMadeSave save;
        save.version = version;
        save.records = 3;
        save.placeSlots = {0, 13, 28, 37};
        EXPECT_EQ(Check(save.Bytes()), "") << version;
    }
}

TEST(SaveCheck, EveryShorterFileAndAnyLongerOneFails)
{
    HandMadeSave save;
    save.records = 2;
    save.placeSlots = {5};
    std::vector<uint8_t> bytes = save.Bytes();
    for (size_t n = 0; n < bytes.size(); ++n)
        ASSERT_NE(CheckSaveFile(bytes.data(), int(n)), "") << n;
    bytes.push_back(0);
    EXPECT_NE(Check(bytes), "");
}

struct BadCase {
    const char* name;
    std::function<void(HandMadeSave&)> change;
};

TEST(SaveCheck, FilesBreakingARuleFail)
{
    using Raw = HandMadeSave::RawCreature;
    const BadCase cases[] = {
        {"version 0", [](HandMadeSave& s) { s.version = 0; }},
        {"a version newer than the game's", [](HandMadeSave& s) { s.version = kCurrentSaveVersion + 1; }},
        {"no truck", [](HandMadeSave& s) { s.trucks = 0; }},
        {"two trucks", [](HandMadeSave& s) { s.trucks = 2; }},
        {"place 35 has no class", [](HandMadeSave& s) { s.placeSlots = {35}; }},
        {"48 places in a version 10 file", [](HandMadeSave& s) { s.version = 10; s.placeEntries = 48; }},
        {"38 places in a newer file", [](HandMadeSave& s) { s.placeEntries = 38; }},
        {"character index past the creatures", [](HandMadeSave& s) { s.worldNpcIndex = 0; }},
        {"character index below -1", [](HandMadeSave& s) { s.worldNpcIndex = -2; }},
        {"buried item outside the grid", [](HandMadeSave& s) { s.buriedCell = 9; }},
        {"grid of 2 columns", [](HandMadeSave& s) { s.width = 2; }},
        {"wear slot 21", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x0B, -1, {{21, 30}}, {}}); }},
        {"wear slot -1", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x0B, -1, {{-1, 30}}, {}}); }},
        {"worn kind outside the table", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x0B, -1, {{7, 51}}, {}}); }},
        {"genome field 0", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x08, -1, {}, {}}); }},
        {"genome field 5", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x0D, -1, {}, {}}); }},
        {"genome field 7 in copy B", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x39, -1, {}, {}}); }},
        {"record index past the book", [](HandMadeSave& s) { s.records = 2; s.worldCreatures = OneCreature(Raw{0x0B, 2, {}, {}}); }},
        {"record index -2", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x0B, -2, {}, {}}); }},
        {"letter 4", [](HandMadeSave& s) { s.worldCreatures = OneCreature(Raw{0x0B, -1, {}, {0, 4}}); }},
        {"creature count past the file", [](HandMadeSave& s) {
             s.worldCreatures = [] { ByteStream::WriteUInt32(0x7FFFFFFF); };
         }},
        {"map object count past the file", [](HandMadeSave& s) {
             s.worldObjectCount = 1000000;
         }},
        {"stable's boots quest stage 4", [](HandMadeSave& s) {
             s.placeSlots = {3};
             s.stableRecord = [](int) { StableRecord(4, 0, {}); };
         }},
        {"stable's lost horse flag 2", [](HandMadeSave& s) {
             s.placeSlots = {1};
             s.stableRecord = [](int) { StableRecord(0, 2, {}); };
         }},
        {"lost horse's record past the book", [](HandMadeSave& s) {
             s.records = 2;
             s.placeSlots = {1};
             s.stableRecord = [](int) { StableRecord(0, 1, Raw{0x0B, 2, {}, {}}); };
         }},
        {"home without its hint flags", [](HandMadeSave& s) {
             s.placeSlots = {0};
             s.stableRecord = [](int) { StableRecord(0, 0, {}); };
         }},
        {"item genome flag 2", [](HandMadeSave& s) {
             s.worldObjectCount = 1;
             s.worldObjects = [] {
                 ByteStream::WriteInt(3);
                 ByteStream::WriteInt(0);
                 ByteStream::WriteInt(2);
                 HandMadeSave::WriteCommonPart();
             };
         }},
    };
    for (const BadCase& c : cases) {
        HandMadeSave save;
        c.change(save);
        EXPECT_NE(Check(save.Bytes()), "") << c.name;
    }
}

TEST(SaveCheck, RecordsInsideTheirBoundsPass)
{
    using Raw = HandMadeSave::RawCreature;
    HandMadeSave save;
    save.records = 2;
    save.worldCreatures = OneCreature(Raw{0x24, 1, {{0, 35}, {20, 44}}, {-1, 0, 3}});
    save.worldNpcIndex = 0;
    save.buriedCell = 8;
    EXPECT_EQ(Check(save.Bytes()), "");
}

TEST(SaveCheck, AStablesLostHorseInsideTheBookPasses)
{
    HandMadeSave save;
    save.records = 2;
    save.placeSlots = {1, 3};
    save.stableRecord = [](int slot) { StableRecord(slot == 3 ? 3 : 0, slot == 1, HandMadeSave::RawCreature{0x0B, 1, {}, {}}); };
    EXPECT_EQ(Check(save.Bytes()), "");
}

TEST(SaveCheck, PedigreeLinksMustStayInsideTheBook)
{
    HandMadeSave save;
    save.records = 2;
    std::vector<uint8_t> bytes = save.Bytes();
    // Record 1's first parent lies after version, seed, cursor, count, record 0
    // (name "Name0", flags, five bytes, three ints, its child list) and record 1's
    // name, flags and five bytes.
    size_t record0 = 4 + 8 + 4 + 4;
    size_t record1 = record0 + (4 + 5) + 1 + 5 + 12 + 8;
    size_t parent = record1 + (4 + 5) + 1 + 5;
    ASSERT_EQ(bytes[parent], 0);  // parent 0
    bytes[parent] = 2;
    EXPECT_NE(Check(bytes), "");
    bytes[parent] = 1;  // its own parent: odd, but inside the book
    EXPECT_EQ(Check(bytes), "");
}

TEST(SaveCheck, CellCodesMustFillTheGridExactly)
{
    HandMadeSave save;
    std::vector<uint8_t> good = save.Bytes();
    // The nine plain cells follow the census and the grid size.
    size_t cells = 4 + (8 + 4 + 4) + 64 + 72 + 104 + (4 + 6) + 8;
    ASSERT_EQ(good[cells], 59);
    ASSERT_EQ(good[cells + 8], 59);
    auto plains = [](int n) { return std::vector<uint8_t>(size_t(n), 59); };
    auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Patch { std::vector<uint8_t> code; bool ok; };
    const Patch patches[] = {
        {{63, 9}, true},
        {join({63, 8}, plains(1)), true},
        {join({63, 5, 63, 4}, {}), true},
        {{63, 10}, false},
        {join({63, 5, 63, 5}, {}), false},
        {join({63, 0}, plains(9)), false},
        {join({21, 0}, plains(8)), false},
        {join({20, 5}, plains(8)), true},
        {join({1, 5, 17}, plains(8)), true},
        {join({0x80 | 5, 5}, plains(8)), true},
        {join({0x40 | 62, 5}, plains(8)), false},  // a fenced kind 62: past the table
    };
    for (const Patch& p : patches) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + long(cells));
        bytes.insert(bytes.end(), p.code.begin(), p.code.end());
        bytes.insert(bytes.end(), good.begin() + long(cells + 9), good.end());
        std::string reason = Check(bytes);
        EXPECT_EQ(reason.empty(), p.ok) << int(p.code[0]) << " " << int(p.code[1]) << ": " << reason;
    }
}

} // namespace
