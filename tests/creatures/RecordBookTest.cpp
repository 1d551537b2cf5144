/*
 * Checks the book of horse records: how records link to their parents, get names and coloured
 * display names, and survive a save and load. Records are addressed by index, and names come from
 * the shared NameList, whose seed and cursor travel in the same save data as the book. The book,
 * the name list and the byte stream are all global, so the fixture resets the first two before a
 * test and its helpers refill the stream. Saved bytes are checked both against a fixed layout and
 * by loading them again, including damaged ones.
 */
#include "creatures/RecordBook.h"
#include "creatures/NameList.h"

#include "engine/ByteStream.h"
#include "engine/Files.h"
#include "tests/ReproducerFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

class RecordBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFatalErrorBoxEnabled(false);
        // Four names, few enough for a test to run off the end of the order. The fixed seed makes
        // the shuffled order repeatable, and SaveIsByteExact expects its bytes at the start of the
        // data.
        const std::string names = "Ann\r\nBob\r\nCy\r\nDot\r\n";
        NameList::LoadFromBytes(reinterpret_cast<const uint8_t*>(names.data()), int(names.size()));
        NameList::Shuffle(0x0102030405060708ull);
        NameList::SetCursor(0);
        RecordBook::Clear();
    }

    static std::vector<uint8_t> Saved()
    {
        // The stream is one shared buffer: without the reset, earlier bytes could end up in front
        // of the book. The result is a copy, so it outlives the next use of the stream.
        ByteStream::Reset();
        RecordBook::Save();
        return std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    }

    static void LoadFrom(const std::vector<uint8_t>& bytes)
    {
        ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
        RecordBook::Load();
    }
};

TEST_F(RecordBookTest, AddLinksChildrenToBothParents)
{
    int a = RecordBook::Add(false, 0, 0, -1, -1);
    int b = RecordBook::Add(false, 1, 1, -1, -1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    int child = RecordBook::Add(true, 2, 2, a, b);
    // The same parent on both sides is linked once per side, so this record appears twice among
    // the children of a.
    int selfed = RecordBook::Add(true, 2, 2, a, a);
    EXPECT_EQ(child, 2);
    EXPECT_EQ(RecordBook::Get(a)->children, (std::vector<int32_t>{child, selfed, selfed}));
    EXPECT_EQ(RecordBook::Get(b)->children, (std::vector<int32_t>{child}));
    EXPECT_EQ(RecordBook::Get(child)->parentA, a);
    EXPECT_EQ(RecordBook::Get(child)->ownerStable, 2);
    EXPECT_EQ(RecordBook::Count(), 4);

    // A parent index outside the book is no parent.
    int orphan = RecordBook::Add(true, 0, 0, 99, -5);
    EXPECT_EQ(RecordBook::Get(orphan)->parentA, -1);
    EXPECT_EQ(RecordBook::Get(orphan)->parentB, -1);
}

TEST_F(RecordBookTest, NamesAreDealtOnlyWhenAsked)
{
    // The first argument marks the record as unnamed, the second is the brand stable and the third
    // the owner stable.
    int i = RecordBook::Add(true, 2, 2, -1, -1);
    EXPECT_STREQ(RecordBook::NameOrDash(i), "--");
    EXPECT_TRUE(RecordBook::Get(i)->displayName.empty());
    // The cursor moves before a name is taken, so from cursor 0 the first name dealt is entry 1 of
    // the order, not entry 0.
    std::string expected = NameList::Names()[size_t(NameList::Order()[1])];
    EXPECT_EQ(RecordBook::Name(i), expected);
    EXPECT_STREQ(RecordBook::NameOrDash(i), expected.c_str());
    EXPECT_EQ(RecordBook::Name(i), expected); // dealt once
    // Still 1 after two calls to Name: the dealt name is stored in the record, and asking again
    // does not use up another.
    EXPECT_EQ(NameList::Cursor(), 1);
    // Brand stable 2's colour code is U+2121, the reset U+214F.
    EXPECT_EQ(std::string(RecordBook::DisplayName(i)), "\u2121" + expected + "\u214F");

    // A name set to nothing differs from no name yet: it shows as "()" rather than "--".
    RecordBook::SetName(i, "");
    EXPECT_STREQ(RecordBook::NameOrDash(i), "()");
}

TEST_F(RecordBookTest, SetOwnerTakesTheBrandAndItsColour)
{
    int i = RecordBook::Add(false, 0, 0, -1, -1);
    RecordBook::SetName(i, "Zip");
    EXPECT_EQ(RecordBook::Get(i)->displayName, "\u2126Zip\u214F");
    // Changing the owner also changes the brand and rebuilds the display name. SetBrand below
    // moves only the brand, so the owner stays 12.
    RecordBook::SetOwner(i, 12);
    EXPECT_EQ(RecordBook::Get(i)->ownerStable, 12);
    EXPECT_EQ(RecordBook::Get(i)->brandStable, 12);
    EXPECT_EQ(RecordBook::Get(i)->displayName, "\u0184Zip\u214F");
    RecordBook::SetBrand(i, 40); // outside the palette: no colour
    // Without a colour code the reset character is dropped too, leaving the bare name.
    EXPECT_EQ(RecordBook::Get(i)->displayName, "Zip");
    EXPECT_EQ(RecordBook::Get(i)->ownerStable, 12);
}

TEST_F(RecordBookTest, MissingRecordsAreNone)
{
    RecordBook::Add(false, 0, 0, -1, -1);
    // One below the book, one past its single record, and far outside. The setters must ignore
    // these indices without adding a record, while Get stops the program.
    for (int index : {-1, 1, 500}) {
        EXPECT_STREQ(RecordBook::Name(index), "");
        EXPECT_STREQ(RecordBook::DisplayName(index), "");
        EXPECT_STREQ(RecordBook::NameOrDash(index), "--");
        RecordBook::SetName(index, "X");
        RecordBook::SetOwner(index, 3);
    }
    EXPECT_EQ(RecordBook::Count(), 1);
    EXPECT_EXIT(RecordBook::Get(-1), ::testing::ExitedWithCode(1), "accessing record -1");
    EXPECT_EXIT(RecordBook::Get(1), ::testing::ExitedWithCode(1), "accessing record 1");
}

TEST_F(RecordBookTest, SaveIsByteExact)
{
    int a = RecordBook::Add(true, 3, 2, -1, -1);
    RecordBook::SetName(a, "Ab");
    HorseRecord* r = RecordBook::Get(a);
    // Results are saved in one byte apiece, so both 200 and the 300 sumo wins below come out as
    // 0x7F.
    r->races = 200; // more than a signed byte holds: kept at 127
    r->wins = 5;
    r->sumoWins = 300;
    r->ribbons[1] = true;
    r->modified = true;
    // No owner is -1, which is saved as the single byte 0xFF.
    r->ownerStable = -1;
    RecordBook::Add(false, 0, 0, a, a);
    NameList::SetCursor(7);

    // Numbers are stored low byte first, and names and child lists follow a four-byte length. The
    // flags share one byte: 0x15 is 1 + 4 + 16, three bits for the three flags that are true. The
    // second record was never named and is written with an empty name, so saving deals none.
    const std::vector<uint8_t> expected = {
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // name seed
        0x07, 0x00, 0x00, 0x00,                         // cursor
        0x02, 0x00, 0x00, 0x00,                         // two records
        0x02, 0x00, 0x00, 0x00, 'A',  'b',              // name
        0x15,                                           // unnamed, modified, ribbon 1
        0x03, 0x7F, 0x05, 0x7F, 0xFF,                   // brand, races, wins, sumo, owner
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // no parents
        0x00, 0x00, 0x00, 0x00,                         // reserved
        0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // children
        0x00, 0x00, 0x00, 0x00,                                                 // empty name
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             // flags, brand, results, owner
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // parents 0 and 0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // reserved, no children
    };
    EXPECT_EQ(Saved(), expected);
}

TEST_F(RecordBookTest, LoadRestoresTheBookAndTheNameOrder)
{
    int a = RecordBook::Add(false, 5, 5, -1, -1);
    RecordBook::SetName(a, "Mare");
    RecordBook::Get(a)->champion = true;
    RecordBook::Get(a)->ribbons[3] = true;
    RecordBook::Get(a)->wins = 9;
    RecordBook::Get(a)->races = 130;
    int b = RecordBook::Add(true, 1, 1, -1, -1);
    int c = RecordBook::Add(false, 1, -1, a, b);
    RecordBook::Get(c)->reserved = 77;
    // The order itself is not in the saved bytes, only the seed; loading has to shuffle again from
    // that seed to arrive at this order.
    std::vector<int> order = NameList::Order();
    NameList::SetCursor(2);
    std::vector<uint8_t> bytes = Saved();

    RecordBook::Clear();
    // Another seed and cursor, so the checks below can pass only if Load brings the old ones back.
    NameList::Shuffle(99);
    NameList::SetCursor(0);
    LoadFrom(bytes);

    ASSERT_EQ(RecordBook::Count(), 3);
    EXPECT_EQ(NameList::Seed(), 0x0102030405060708ull);
    EXPECT_EQ(NameList::Order(), order);
    EXPECT_EQ(NameList::Cursor(), 2);
    const HorseRecord& ra = *RecordBook::Get(a);
    EXPECT_EQ(ra.name, "Mare");
    // The saved bytes hold only the plain name; the coloured form is built again from brand 5 on
    // loading.
    EXPECT_EQ(ra.displayName, "\u212CMare\u214F");
    EXPECT_TRUE(ra.champion);
    EXPECT_TRUE(ra.ribbons[3]);
    EXPECT_FALSE(ra.ribbons[0]);
    EXPECT_EQ(ra.wins, 9);
    EXPECT_EQ(ra.races, 127);
    EXPECT_EQ(ra.brandStable, 5);
    EXPECT_EQ(ra.children, (std::vector<int32_t>{c}));
    EXPECT_TRUE(RecordBook::Get(b)->unnamed);
    EXPECT_EQ(RecordBook::Get(c)->parentA, a);
    EXPECT_EQ(RecordBook::Get(c)->parentB, b);
    EXPECT_EQ(RecordBook::Get(c)->ownerStable, -1);
    EXPECT_EQ(RecordBook::Get(c)->reserved, 77);
}

TEST_F(RecordBookTest, DamagedCountLoadsWithoutCrashing)
{
    RecordBook::Add(false, 0, 0, -1, -1);
    // The count sits at offset 12, after the eight-byte seed and the four-byte cursor. Loading
    // must not trust it to size the book, since the data holds just one record.
    std::vector<uint8_t> bytes = Saved();
    bytes[12] = 0xFF; // the count becomes 0xFFFFFF01
    bytes[13] = 0xFF;
    bytes[14] = 0xFF;
    bytes[15] = 0xFF;
    LoadFrom(bytes);
    EXPECT_LE(RecordBook::Count(), 2);

    // A truncated stream gives zeros, not a crash.
    bytes.resize(20);
    LoadFrom(bytes);
    EXPECT_LE(RecordBook::Count(), 1);
}

// A saved cursor of INT_MAX once overflowed on the next name; any cursor past the
// end or before the start deals the order from its start again.
TEST_F(RecordBookTest, SavedNameCursorOutOfRangeStartsTheOrderAgain)
{
    const std::vector<int> order = NameList::Order();
    ASSERT_EQ(order.size(), 4u);
    struct Case { int cursor; int dealt; };
    // The next position is the cursor plus one when that lies within the four names, otherwise 0:
    // cursor 2 deals entry 3, while 3 starts again at 0. INT_MAX must be caught before the
    // addition, because signed overflow is undefined.
    const Case cases[] = {{INT_MAX, 0}, {INT_MIN, 0}, {-2, 0}, {-1, 0}, {0, 1}, {2, 3}, {3, 0}, {4, 0}};
    for (const Case& c : cases) {
        NameList::SetCursor(c.cursor);
        EXPECT_EQ(NameList::Next(), NameList::Names()[size_t(order[size_t(c.dealt)])]) << c.cursor;
        EXPECT_EQ(NameList::Cursor(), c.dealt);
    }

    const std::string bytes = ReadReproducer("recordbook-namelist-cursor-overflow.sav");
    LoadFrom(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // Six names from a list of four, so the order has to wrap at least once after the load.
    for (int i = 0; i < 6; i++) {
        EXPECT_FALSE(NameList::Next().empty());
        EXPECT_GE(NameList::Cursor(), 0);
        EXPECT_LT(NameList::Cursor(), 4);
    }
}

} // namespace
