/*
 * Builds whole save files by hand with HandMadeSave, breaks or bends one thing in them and looks
 * at the text CheckSaveFile returns, which is empty for a file that passes. Some tests change the
 * builder's fields or swap in their own writer functions before calling Bytes(), while others
 * patch finished bytes at computed offsets. The offsets hold only for the layout and the record
 * count they were worked out for, so asserts on known bytes or on the unpatched file come first
 * where they can. Later tests also compare the start of the reason, to show that the intended rule
 * refused the file.
 */
#include "HandMadeSave.h"

#include "world/Cell.h"
#include "world/MapActor.h"
#include "world/SaveCheck.h"
#include "world/WorldLimits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

std::string Check(const std::vector<uint8_t>& bytes)
{
    return CheckSaveFile(bytes.data(), int(bytes.size()));
}

// Makes a writer for the creature block: the count 1, then that one record. The creature is
// captured by value, so the writer can run later, when the file is built.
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
    // These 240 bytes are the lost horse's place for a genome; each 0x0B packs 3 in the low three
    // bits and 1 in the next three.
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
    // Slot 37 is the last index of a list of 38 places. The table of bad files shows that a
    // version 10 file may not have 48 places and a newer one may not have 38, so these slots have
    // to fit the shorter list too.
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
    // Cuts the file at every length from 0 to one byte short. The buffer itself stays whole, so
    // the check has to go by the length it is given.
    for (size_t n = 0; n < bytes.size(); ++n)
        ASSERT_NE(CheckSaveFile(bytes.data(), int(n)), "") << n;
    // One byte too many must fail as well: the check has to end exactly at the end of the data.
    bytes.push_back(0);
    EXPECT_NE(Check(bytes), "");
}

// One rule broken: the change is applied to a fresh default save before its bytes are built.
struct BadCase {
    const char* name;
    std::function<void(HandMadeSave&)> change;
};

TEST(SaveCheck, FilesBreakingARuleFail)
{
    using Raw = HandMadeSave::RawCreature;
    // Each row should break a single rule, because the loop below asks only for some reason and
    // not for a particular one. A row with a second mistake would still pass after its own rule
    // had stopped working. The genome rows set one of the two three-bit fields in a byte: 0x08 has
    // 0 in the low field, 0x0D has 5 there, and 0x39 has 7 in the upper one.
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
             // Replaces the whole creature block with a huge count and no records after it, so the
             // count cannot fit in the bytes that remain.
             s.worldCreatures = [] { ByteStream::WriteUInt32(0x7FFFFFFF); };
         }},
        {"map object count past the file", [](HandMadeSave& s) {
             s.worldObjectCount = 1000000;
         }},
        {"stable's boots quest stage 4", [](HandMadeSave& s) {
             // Stage 3 passes in the lost horse test further down, so 4 is the first value over
             // the limit.
             s.placeSlots = {3};
             s.stableRecord = [](int) { StableRecord(4, 0, {}); };
         }},
        {"stable's lost horse flag 2", [](HandMadeSave& s) {
             // StableRecord adds a creature only for flag 1, so with flag 2 nothing follows the
             // flag.
             s.placeSlots = {1};
             s.stableRecord = [](int) { StableRecord(0, 2, {}); };
         }},
        {"lost horse's record past the book", [](HandMadeSave& s) {
             // Two records have the indices 0 and 1, which makes 2 the first one past the end.
             s.records = 2;
             s.placeSlots = {1};
             s.stableRecord = [](int) { StableRecord(0, 1, Raw{0x0B, 2, {}, {}}); };
         }},
        {"home without its hint flags", [](HandMadeSave& s) {
             // The same kind of record is complete for slots 1 and 3, but slot 0 needs more data
             // after it.
             s.placeSlots = {0};
             s.stableRecord = [](int) { StableRecord(0, 0, {}); };
         }},
        {"item genome flag 2", [](HandMadeSave& s) {
             s.worldObjectCount = 1;
             s.worldObjects = [] {
                 ByteStream::WriteInt(3);
                 ByteStream::WriteInt(0);
                 // The third int is the genome flag, here set to 2; the rest of the object is
                 // written as usual.
                 ByteStream::WriteInt(2);
                 HandMadeSave::WriteCommonPart();
             };
         }},
    };
    for (const BadCase& c : cases) {
        // A new save for each case keeps one change from carrying over into the next.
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
    // Values at the ends of their ranges: both genome fields are 4 (0x24 is 4 + 4 * 8), the record
    // is the last of two, the wear slots are 0 and 20, and the letters run from -1 to 3.
    save.worldCreatures = OneCreature(Raw{0x24, 1, {{0, 35}, {20, 44}}, {-1, 0, 3}});
    // With one creature in the world, 0 is the only index that points at a creature.
    save.worldNpcIndex = 0;
    // Cells are numbered from 0, so 8 is the last one of the 3 x 3 grid.
    save.buriedCell = 8;
    EXPECT_EQ(Check(save.Bytes()), "");
}

TEST(SaveCheck, AStablesLostHorseInsideTheBookPasses)
{
    HandMadeSave save;
    save.records = 2;
    save.placeSlots = {1, 3};
    // Slot 1 gets the flag 1 and so a lost horse, as the comparison turns into 0 or 1. Slot 3 gets
    // quest stage 3 and no horse.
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
    // Record 0 starts at 20 and takes 9 + 1 + 5 + 12 + 8 = 35 bytes, so record 1 starts at 55 and
    // its first parent lies at 70. A name is a four-byte length plus five letters.
    size_t record1 = record0 + (4 + 5) + 1 + 5 + 12 + 8;
    size_t parent = record1 + (4 + 5) + 1 + 5;
    // Stops the test if the layout has moved, before a wrong byte gets patched.
    ASSERT_EQ(bytes[parent], 0);  // parent 0
    // Only the low byte of the int changes; 2 is one past the last of the two records.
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
    // The sum above gives 278. Checking the first and the ninth cell makes sure that the splice
    // below replaces exactly the cell codes.
    ASSERT_EQ(good[cells], 59);
    ASSERT_EQ(good[cells + 8], 59);
    auto plains = [](int n) { return std::vector<uint8_t>(size_t(n), 59); };
    // Takes the first list by value, so the append works on a copy.
    auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Patch { std::vector<uint8_t> code; bool ok; };
    // The codes must add up to nine cells. A run of 9, or 8 + 1, or 5 + 4 fits, while 10 or 5 + 5
    // runs over the end. A run of length 0 is refused even though nine plain cells follow it. Kind
    // 20 is the last one accepted and 21 is refused; kind 1 takes a third byte for food.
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
        // Puts the file together from the part before the cells, the patch, and everything after
        // the nine old codes. A patch may be shorter or longer than nine bytes, so the tail is
        // appended and not written in place.
        std::vector<uint8_t> bytes(good.begin(), good.begin() + long(cells));
        bytes.insert(bytes.end(), p.code.begin(), p.code.end());
        bytes.insert(bytes.end(), good.begin() + long(cells + 9), good.end());
        std::string reason = Check(bytes);
        // The message prints two code bytes, so each patch needs at least two.
        EXPECT_EQ(reason.empty(), p.ok) << int(p.code[0]) << " " << int(p.code[1]) << ": " << reason;
    }
}

} // namespace

// The island's counters and positions: what the game keeps them to passes, a
// step beyond fails naming the field.
namespace {

// Where the world's numbers lie in a hand-made file without pedigree records.
constexpr size_t kTicksAt = 20, kYearAt = 24, kScaleAt = 32, kNightsAt = 36, kMoneyAt = 40;
constexpr size_t kDigsAt = 56, kBeersAt = 64, kVialXAt = 72, kVialYAt = 76;
// 84 is the start of a block of 72 bytes, and the wins come straight after it at 156. Pedigree
// records would push all these offsets back, so they hold only while the save has none.
constexpr size_t kToolCountAt = 84 + 4, kWinsAt = 84 + 72, kChampionshipsAt = kWinsAt + 4;

// Overwrites four bytes with the low byte first, as the stream stores ints: 0x7FFFFFFF becomes FF
// FF FF 7F. The vector is not grown, so at + 4 must not pass its end.
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t bits)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(bits >> (8 * i));
}

// Gives the float's bit pattern, not its rounded value, so that Put can store floats and ints
// alike. 64.0f gives 0x42800000. Copying the bytes avoids reading a float through an integer
// pointer.
uint32_t Bits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// A file whose only island object is a truck with these fields.
std::vector<uint8_t> WithTruck(int flags, b2Vec2 step, b2Vec2 centre, b2Vec2 size, int age = 0, int steps = 0)
{
    HandMadeSave save;
    // The builder's own truck is left out because a file must hold exactly one; the truck written
    // below takes its place.
    save.trucks = 0;
    save.worldObjectCount = 1;
    // Copies the arguments into the writer. The order of the writes is the record's layout, so a
    // field moved here would shift all those after it.
    save.worldObjects = [=] {
        ByteStream::WriteInt(kEntityTruck);
        ByteStream::WriteByte(uint8_t(flags));
        ByteStream::WriteInt8(0);
        ByteStream::WriteInt8(23);
        ByteStream::WriteInt16(0);
        ByteStream::WriteInt(age);
        ByteStream::WriteInt(steps);
        ByteStream::WriteVec2(step);
        ByteStream::WriteVec2(centre);
        ByteStream::WriteVec2(size);
        for (int i = 0; i < 3; ++i)
            ByteStream::WriteInt(0);
        ByteStream::WriteBool(false);
        ByteStream::WriteBool(false);
    };
    return save.Bytes();
}

// Four bytes to put at one offset, and how the reason should begin.
struct NumberCase {
    const char* name;
    size_t at;
    uint32_t bits;
    const char* reason;  // empty: passes
};

} // namespace

TEST(SaveCheck, CountersOutsideWhatTheGameKeepsFail)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Where a bound has a row of its own, the bound passes and the next value fails, which catches
    // an off-by-one. Money may be negative down to -kMaxMoney. Its lowest row, -2147483648, has no
    // positive counterpart in 32 bits, so a check that negates it first would overflow.
    // Not-a-number rows matter because every ordering comparison with such a value is false, so a
    // plain "too small or too large" test would let it through.
    const NumberCase cases[] = {
        {"ticks -1", kTicksAt, uint32_t(-1), "tick count"},
        {"ticks at the bound", kTicksAt, uint32_t(kMaxTickCount), ""},
        {"ticks past the bound", kTicksAt, uint32_t(kMaxTickCount) + 1, "tick count"},
        {"ticks 2147483647", kTicksAt, 0x7FFFFFFFu, "tick count"},
        {"year -1", kYearAt, uint32_t(-1), "year"},
        {"year past the bound", kYearAt, uint32_t(kMaxYear) + 1, "year"},
        {"camera scale 0", kScaleAt, Bits(0.0f), "camera scale"},
        {"camera scale not a number", kScaleAt, Bits(nan), "camera scale"},
        {"camera scale of the farthest zoom", kScaleAt, Bits(0.03125f), ""},
        {"nights -1", kNightsAt, uint32_t(-1), "nights"},
        {"money 2147483647", kMoneyAt, 0x7FFFFFFFu, "money"},
        {"money -2147483648", kMoneyAt, 0x80000000u, "money"},
        {"money at the bound", kMoneyAt, uint32_t(kMaxMoney), ""},
        {"money in debt", kMoneyAt, uint32_t(-kMaxMoney), ""},
        {"dig count -1", kDigsAt, uint32_t(-1), "dig count"},
        {"beer count 2147483647", kBeersAt, 0x7FFFFFFFu, "beer count"},
        {"vial site not a number", kVialXAt, Bits(nan), "vial site"},
        {"vial site far below the map", kVialYAt, Bits(1.0e9f), "vial site"},
        {"vial site on the map", kVialXAt, Bits(64.0f), ""},
        {"tool count -1", kToolCountAt, uint32_t(-1), "tool count"},
        {"tool count 2147483647", kToolCountAt, 0x7FFFFFFFu, "tool count"},
        {"tool count at the bound", kToolCountAt, uint32_t(kMaxToolCount), ""},
        {"wins 2147483647", kWinsAt, 0x7FFFFFFFu, "wins"},
        {"championships -1", kChampionshipsAt, uint32_t(-1), "championships"},
        {"championships at the bound", kChampionshipsAt, uint32_t(kMaxWins), ""},
    };
    const std::vector<uint8_t> good = HandMadeSave().Bytes();
    // If the untouched file failed, the rows below would say nothing about the patched field.
    ASSERT_EQ(Check(good), "");
    for (const NumberCase& c : cases) {
        // Each row patches its own copy of the good file.
        std::vector<uint8_t> bytes = good;
        Put(bytes, c.at, c.bits);
        std::string reason = Check(bytes);
        // An empty reason means the file must pass. Otherwise rfind from position 0 asks whether
        // the text starts with the expected words, so the rest of the message may change freely.
        if (*c.reason == 0)
            EXPECT_EQ(reason, "") << c.name;
        else
            EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.name << ": " << reason;
    }
}

TEST(SaveCheck, TruckMustBeAliveFiniteAndStayOnTheMap)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const b2Vec2 still(0, 0), onMap(48, 48), size(26, 12);
    // The hand-made grid is 3 x 3 cells; a margin of cells around it is allowed.
    const float edge = float((3 + kMapMarginCells) * kCellSize);
    struct TruckCase {
        const char* name;
        int flags;
        b2Vec2 step, centre, size;
        const char* reason;
        // Rows that leave these out get age 0 and no steps.
        int age = 0, steps = 0;
    };
    // The edge itself is allowed and one unit more is not. A walk is judged by where it leads: 40
    // steps of (1, 0.5) from (48, 48) end at (88, 68), while a million steps of 1000 go 1000000000
    // units to the right, although the truck starts on the map.
    const TruckCase cases[] = {
        {"on the map", 2 | 8, still, onMap, size, ""},
        {"at the margin's edge", 2, still, b2Vec2(edge, -float(kMapMarginCells * kCellSize)), size, ""},
        {"marked dead", 2 | 8 | 16, still, onMap, size, "the truck is marked dead"},
        {"not a number", 2, still, b2Vec2(nan, 48), size, "map object position"},
        {"infinitely far", 2, still, b2Vec2(48, -inf), size, "map object position"},
        {"past the margin", 2, still, b2Vec2(edge + 1, 48), size, "map object position"},
        {"step not a number", 2, b2Vec2(0, nan), onMap, size, "step"},
        {"infinite size", 2, still, onMap, b2Vec2(inf, 12), "object size"},
        {"on a walk across the map", 2, b2Vec2(1, 0.5f), onMap, size, "", 0, 40},
        {"on a walk that ends far off the map", 2, b2Vec2(1000, 0), onMap, size, "walk of 1000000 steps", 0,
         1000000},
        {"age 2147483647", 2, still, onMap, size, "object age", 0x7FFFFFFF},
        {"age at the bound", 2, still, onMap, size, "", kMaxObjectAge},
    };
    for (const TruckCase& c : cases) {
        // The arguments are in the order of WithTruck, with age before steps.
        std::string reason = Check(WithTruck(c.flags, c.step, c.centre, c.size, c.age, c.steps));
        if (*c.reason == 0)
            EXPECT_EQ(reason, "") << c.name;
        else
            EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.name << ": " << reason;
    }
}
