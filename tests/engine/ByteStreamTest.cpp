/*
 * Tests ByteStream, a little-endian byte buffer with a single cursor that writing and reading both
 * move. Its state is static and shared, so a test starts from Reset, a load or known leftovers of
 * its own earlier steps. Size reports the cursor: the bytes written so far, or after a load the
 * bytes consumed. The tests cover exact layouts, round trips, short and damaged input, growth and
 * files.
 */
#include "engine/ByteStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

// Copies the bytes before the cursor, so it gives the full output only while nothing has been read
// since.
Bytes Written()
{
    return Bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

// Replaces the buffer and puts the cursor at 0, so that reading starts with the first byte.
void Load(const Bytes& bytes)
{
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
}

std::string TempPath(const char* name)
{
    return (std::filesystem::path(testing::TempDir()) / name).string();
}

// A file that cannot be opened gives an empty result, which then fails the caller's comparison.
Bytes ReadFileBytes(const std::string& path)
{
    Bytes bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    return bytes;
}
} // namespace

TEST(ByteStream, WriterLayouts)
{
    struct Case { const char* name; std::function<void()> write; Bytes bytes; };
    // Low bytes come first: -300 is 0xFED4 in 16 bits, so D4 leads. A bool takes four bytes.
    // Strings and lists start with a four-byte count, and a string has no closing zero.
    const Case cases[] = {
        {"int", [] { ByteStream::WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int 0x12345678", [] { ByteStream::WriteInt(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"int8", [] { ByteStream::WriteInt8(-1); }, {0xFF}},
        {"int16", [] { ByteStream::WriteInt16(-300); }, {0xD4, 0xFE}},
        {"int64", [] { ByteStream::WriteInt64(0x0102030405060708ll); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"uint8", [] { ByteStream::WriteUInt8(200); }, {200}},
        {"byte", [] { ByteStream::WriteByte(7); }, {7}},
        {"uint32", [] { ByteStream::WriteUInt32(0xA1B2C3D4u); }, {0xD4, 0xC3, 0xB2, 0xA1}},
        {"bool true", [] { ByteStream::WriteBool(true); }, {1, 0, 0, 0}},
        {"bool false", [] { ByteStream::WriteBool(false); }, {0, 0, 0, 0}},
        {"float 1.5", [] { ByteStream::WriteFloat(1.5f); }, {0x00, 0x00, 0xC0, 0x3F}},
        {"vec2", [] { ByteStream::WriteVec2(b2Vec2(1.0f, -2.0f)); },
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0}},
        {"colour", [] { ByteStream::WriteColor(0x44332211u); }, {0x11, 0x22, 0x33, 0x44}},
        {"string abc", [] { ByteStream::WriteString("abc"); }, {3, 0, 0, 0, 'a', 'b', 'c'}},
        {"empty string", [] { ByteStream::WriteString(""); }, {0, 0, 0, 0}},
        {"int list", [] { ByteStream::WriteIntVector({1, -1}); },
         {2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"raw block", [] { const uint8_t raw[] = {9, 8, 7}; ByteStream::WriteBytes(raw, 3); }, {9, 8, 7}},
        {"empty raw block", [] { ByteStream::WriteBytes("x", 0); }, {}},
    };
    for (const Case& c : cases) {
        // Without the reset the bytes of earlier cases would stand in front.
        ByteStream::Reset();
        c.write();
        EXPECT_EQ(Written(), c.bytes) << c.name;
    }
}

TEST(ByteStream, ReadsBackWhatWasWritten)
{
    ByteStream::Reset();
    ByteStream::WriteInt(-123456);
    ByteStream::WriteInt8(-5);
    ByteStream::WriteInt16(-12345);
    ByteStream::WriteUInt8(250);
    ByteStream::WriteInt64(-9000000000ll);
    ByteStream::WriteFloat(-0.25f);
    ByteStream::WriteVec2(b2Vec2(3.5f, 4.5f));
    ByteStream::WriteColor(0x80FF0102u);
    ByteStream::WriteString("horse");
    ByteStream::WriteIntVector({5, 6, 7});
    ByteStream::WriteUInt32(0xFFFFFFFFu);
    ByteStream::WriteInt16(-2);
    // Written returns a copy, so the load does not read from the buffer it is replacing.
    Load(Written());

    int32_t i32 = 0;
    int small = 0;
    uint8_t u8 = 0;
    int64_t i64 = 0;
    float f = 0;
    b2Vec2 v(0, 0);
    uint8_t rgba[4] = {};
    std::string scratch;
    std::vector<int> list;
    uint16_t u16 = 0;
    // The stream holds no type marks, so the reads must follow the writes in order and size. The
    // value comes back both as the result and through the pointer.
    EXPECT_EQ(ByteStream::ReadInt(&i32), -123456);
    EXPECT_EQ(i32, -123456);
    EXPECT_EQ(ByteStream::ReadInt8(&small), -5);
    EXPECT_EQ(ByteStream::ReadInt16(&small), -12345);
    EXPECT_EQ(ByteStream::ReadByte(&u8), 250);
    EXPECT_EQ(ByteStream::ReadInt64(&i64), -9000000000ll);
    EXPECT_EQ(ByteStream::ReadFloat(&f), -0.25f);
    ByteStream::ReadVec2(&v);
    EXPECT_EQ(v.x, 3.5f);
    EXPECT_EQ(v.y, 4.5f);
    // The low byte is stored first, so 0x80FF0102 gives 02 in rgba[0] and 80 in rgba[3].
    EXPECT_EQ(ByteStream::ReadColor(rgba), 0x80FF0102u);
    EXPECT_EQ(rgba[0], 0x02);
    EXPECT_EQ(rgba[3], 0x80);
    EXPECT_EQ(ByteStream::ReadString(scratch), "horse");
    ByteStream::ReadIntVector(list);
    EXPECT_EQ(list, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(ByteStream::ReadUInt32(), 0xFFFFFFFFu);
    // The same two bytes that were written as -2, read as unsigned.
    EXPECT_EQ(ByteStream::ReadUInt16(&u16), 0xFFFE);
    EXPECT_EQ(ByteStream::Size(), int(Written().size()));
}

TEST(ByteStream, ReadersGiveDefaultsOnShortInput)
{
    // Three bytes: too few for every four-byte value, enough for the small ones.
    const Bytes threeBytes = {0xAB, 0xCD, 0xEF};
    // cursorAfter is the expected position after the read. A reader that lacks its bytes must not
    // move, or later reads would start in the middle of a value.
    struct Case { const char* name; std::function<bool()> readsDefault; int cursorAfter; };
    // Outputs start with a value other than the default, so a reader that leaves them alone is
    // noticed. The raw block is the exception: it must leave its target as it was.
    const Case cases[] = {
        {"int", [] { int32_t o = 9; return ByteStream::ReadInt(&o) == 0 && o == 0; }, 0},
        {"uint32", [] { return ByteStream::ReadUInt32() == 0; }, 0},
        {"int64", [] { int64_t o = 9; return ByteStream::ReadInt64(&o) == 0 && o == 0; }, 0},
        {"bool", [] { bool o = true; return !ByteStream::ReadBool(&o) && !o; }, 0},
        {"float", [] { float o = 9; return ByteStream::ReadFloat(&o) == 0 && o == 0; }, 0},
        {"vec2", [] { b2Vec2 v = ByteStream::ReadVec2(); return v.x == 0 && v.y == 0; }, 0},
        {"string", [] { std::string s = "x"; return ByteStream::ReadString(s).empty() && s.empty(); }, 0},
        {"int list", [] { std::vector<int> l{1}; ByteStream::ReadIntVector(l); return l.empty(); }, 0},
        {"end marker", [] { return !ByteStream::ReadEndMarker(); }, 0},
        {"peek", [] { int32_t o = 9; return ByteStream::PeekSmallInt(&o) == 0 && o == 0; }, 0},
        {"raw block", [] { uint8_t o[4] = {1, 2, 3, 4}; ByteStream::ReadBytes(o, 4); return o[0] == 1 && o[3] == 4; }, 0},
        // The small readers still fit.
        {"int16", [] { return ByteStream::ReadInt16() == int16_t(0xCDAB); }, 2},
        {"uint8", [] { return ByteStream::ReadUInt8() == 0xAB; }, 1},
        {"colour", [] { uint8_t o[4] = {9, 9, 9, 9};
                        // A colour is read byte by byte: AB, CD and EF fill the first three parts,
                        // the missing fourth becomes 0, and the cursor stops at 3.
                        return ByteStream::ReadColor(o) == 0x00EFCDABu && o[3] == 0; }, 3},
    };
    for (const Case& c : cases) {
        // The load also puts the cursor back to 0 for the next case.
        Load(threeBytes);
        EXPECT_TRUE(c.readsDefault()) << c.name;
        EXPECT_EQ(ByteStream::Size(), c.cursorAfter) << c.name;
    }
}

TEST(ByteStream, PartialValuesKeepTheirOwnLimits)
{
    // Only x of a vector fits.
    Load({0x00, 0x00, 0x80, 0x3F, 0x01});
    // The two parts are read separately: x takes four bytes, and y finds one byte, gives 0 and
    // leaves it unread.
    b2Vec2 v = ByteStream::ReadVec2();
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(ByteStream::Size(), 4);

    // A four-byte read on a two-byte remainder leaves the cursor for the byte reader.
    Load({0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
    ByteStream::ReadInt();
    EXPECT_EQ(ByteStream::ReadInt(), 0);
    EXPECT_EQ(ByteStream::Size(), 4);
    // The failed read above consumed nothing, so the fifth byte is still next.
    EXPECT_EQ(ByteStream::ReadUInt8(), 0x05);

    // Bool: only the int32 1 is true, but any value is consumed.
    Load({2, 0, 0, 0, 1, 0, 0, 0});
    // The stored value is 2, which is not true, yet its four bytes are used up.
    EXPECT_FALSE(ByteStream::ReadBool());
    EXPECT_EQ(ByteStream::Size(), 4);
    EXPECT_TRUE(ByteStream::ReadBool());
}

TEST(ByteStream, StringsAndListsPadMissingElementsWithZeros)
{
    // Six bytes of earlier data, then a string whose length says 10 with 4 bytes left.
    Load({1, 2, 3, 4, 5, 6, 10, 0, 0, 0, 'w', 'x', 'y', 'z'});
    // Moves past the first six bytes. The unnamed vector lives until the end of the statement,
    // long enough to be written to.
    ByteStream::ReadBytes(std::vector<uint8_t>(6).data(), 6);
    std::string scratch;
    // Four bytes are present and six zeros fill up the promised ten. The explicit 10 keeps those
    // zeros in the expected string.
    EXPECT_EQ(ByteStream::ReadString(scratch), std::string("wxyz\0\0\0\0\0\0", 10));
    // 6 + 4 + 4: the cursor stops at the end of the data and does not count the padding.
    EXPECT_EQ(ByteStream::Size(), 14);

    // The same string alone in the file: longer than the whole buffer, still padded.
    Load({10, 0, 0, 0, 'w', 'x', 'y', 'z'});
    EXPECT_EQ(ByteStream::ReadString(scratch), std::string("wxyz\0\0\0\0\0\0", 10));
    EXPECT_EQ(ByteStream::Size(), 8);

    // Up to the padding bound past the data, nothing of the string present.
    Bytes atBound(4);
    // A length equal to the limit with no data behind it is the largest that is still accepted;
    // one more is refused in the next test.
    const int32_t bound = ByteStream::kMaxPaddedBytes;
    std::memcpy(atBound.data(), &bound, 4);
    Load(atBound);
    EXPECT_EQ(ByteStream::ReadString(scratch), std::string(size_t(bound), '\0'));

    Load({0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 8, 0});
    // Skips the eight leading bytes, so the list does not start at the beginning of the buffer.
    ByteStream::ReadInt64();
    std::vector<int> list;
    ByteStream::ReadIntVector(list);
    // The count says three but six bytes remain: 7 is whole, and the two bytes left for the second
    // number are too few, so it becomes 0 rather than 8.
    EXPECT_EQ(list, (std::vector<int>{7, 0, 0}));
    // 8 + 4 + 4: the two stray bytes stay unread.
    EXPECT_EQ(ByteStream::Size(), 16);
}

TEST(ByteStream, DamagedLengthsAreRefused)
{
    struct Case { const char* name; Bytes bytes; };
    // The last length is 0x00010003 = 65539. The largest positive length must also be refused for
    // lists, where the size in bytes is four times the count.
    const Case cases[] = {
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}},
        {"huge", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}},
        // Two bytes left and 2 + 65536 + 1 asked for: one past the padding bound.
        {"far beyond the data", {0x03, 0x00, 0x01, 0x00, 'a', 'b'}},
    };
    for (const Case& c : cases) {
        Load(c.bytes);
        // Old contents must not survive a refused length, here or in the list below.
        std::string scratch = "old";
        EXPECT_EQ(ByteStream::ReadString(scratch), "") << c.name;
        // The four bytes of the length are consumed, the data behind it is not.
        EXPECT_EQ(ByteStream::Size(), 4) << c.name;
        Load(c.bytes);
        std::vector<int> list{1, 2};
        ByteStream::ReadIntVector(list);
        EXPECT_TRUE(list.empty()) << c.name;
        EXPECT_EQ(ByteStream::Size(), 4) << c.name;
    }
}

TEST(ByteStream, PeekSmallIntAndEndMarker)
{
    // Four numbers: 7, 3, -1 and -2. The end marker is -1.
    Load({7, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(ByteStream::PeekSmallInt(), 7);
    EXPECT_EQ(ByteStream::Size(), 0);
    // A number other than the marker stays in place, so a loop can test for the end and then read
    // the value normally.
    EXPECT_FALSE(ByteStream::ReadEndMarker());
    EXPECT_EQ(ByteStream::Size(), 0);
    ByteStream::ReadInt();
    int32_t out = 0;
    EXPECT_EQ(ByteStream::PeekSmallInt(&out), 3);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(ByteStream::Size(), 8);
    EXPECT_TRUE(ByteStream::ReadEndMarker());
    EXPECT_EQ(ByteStream::Size(), 12);
    // Peeking also works on negative numbers and leaves the cursor before the last one.
    EXPECT_EQ(ByteStream::PeekSmallInt(), -2);
    EXPECT_EQ(ByteStream::Size(), 12);
}

TEST(ByteStream, ReadBytesTakesAllOrNothing)
{
    Load({1, 2, 3});
    // The nines show which bytes were written.
    uint8_t out[4] = {9, 9, 9, 9};
    ByteStream::ReadBytes(out, 4);
    // Four bytes were asked for and three exist, so not even those three are copied.
    EXPECT_EQ(out[0], 9);
    // A negative count is ignored and does not move the cursor.
    ByteStream::ReadBytes(out, -1);
    EXPECT_EQ(ByteStream::Size(), 0);
    ByteStream::ReadBytes(out, 3);
    EXPECT_EQ(out[2], 3);
    // The fourth byte is untouched: a read of three writes no more than three.
    EXPECT_EQ(out[3], 9);
    EXPECT_EQ(ByteStream::Size(), 3);
}

TEST(ByteStream, GrowsPastTheFirstCapacityAndSavesEverything)
{
    // A negative capacity selects the default of 4096.
    ByteStream::Reset(-1);
    EXPECT_EQ(ByteStream::BufferSize(), 4096);
    // 3000 values of two bytes make 6000, so the buffer must grow in the middle of many small
    // writes.
    for (int i = 0; i < 3000; i++)
        ByteStream::WriteInt16(int16_t(i));
    ByteStream::WriteString(std::string(5000, 'q'));
    uint8_t block[10000] = {};
    block[9999] = 0x5A;
    // A single write of 10000 bytes is larger than the default capacity, so growth has to follow
    // the size asked for and not a fixed step.
    ByteStream::WriteBytes(block, sizeof block);
    const int total = 6000 + 4 + 5000 + 10000;
    ASSERT_EQ(ByteStream::Size(), total);
    // Spare room of more than four bytes must remain behind the cursor.
    EXPECT_GT(ByteStream::BufferSize() - ByteStream::Size(), 4);

    // A tiny first capacity grows too.
    ByteStream::Reset(2);
    ByteStream::WriteInt(0x01020304);
    EXPECT_EQ(Written(), (Bytes{4, 3, 2, 1}));
    // The new size is the four bytes needed plus 4096, not a multiple of the old capacity.
    EXPECT_EQ(ByteStream::BufferSize(), 4 + 4096);
}

TEST(ByteStream, SaveAndLoadFiles)
{
    const std::string path = TempPath("bytestream_save_load.dat");
    ByteStream::Reset();
    ByteStream::WriteString("abc");
    ASSERT_TRUE(ByteStream::SaveFile(path));
    // Just the seven bytes up to the cursor are saved, not the whole buffer.
    EXPECT_EQ(ReadFileBytes(path), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));

    // Empties the stream, so that the string read below must come from the file.
    ByteStream::Reset();
    ASSERT_TRUE(ByteStream::LoadFile(false, path));
    // After a load the buffer is exactly as large as the file.
    EXPECT_EQ(ByteStream::BufferSize(), 7);
    std::string scratch;
    EXPECT_EQ(ByteStream::ReadString(scratch), "abc");
    // With true the path is not opened: the call rewinds the loaded data and succeeds, and the
    // string can be read again.
    EXPECT_TRUE(ByteStream::LoadFile(true, "/no/such/file"));
    EXPECT_EQ(ByteStream::Size(), 0);
    EXPECT_EQ(ByteStream::ReadString(scratch), "abc");

    EXPECT_FALSE(ByteStream::LoadFile(false, path + ".missing"));
    // A failed load does not keep the earlier data: the buffer is empty and reads give their
    // defaults.
    EXPECT_EQ(ByteStream::BufferSize(), 0);
    EXPECT_EQ(ByteStream::ReadInt(), 0);
    std::remove(path.c_str());
}

TEST(ByteStream, SaveFileReportsFailures)
{
    ByteStream::Reset();
    ByteStream::WriteInt(1);
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(ByteStream::SaveFile(TempPath("no_such_folder/save1.dat")));
    // The disk-full device accepts the open but not the bytes.
    if (std::filesystem::exists("/dev/full")) {
        // Opening succeeds here, so SaveFile has to check the writing as well. Systems without
        // this device skip the step.
        EXPECT_FALSE(ByteStream::SaveFile("/dev/full"));
    }
}

TEST(ByteStream, RandomAndTruncatedBuffersNeverReadPastTheEnd)
{
    // A fixed start for a xorshift generator, so a failing round can be repeated. It must not be
    // zero, because shifts and xors would then give zero for ever.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int round = 0; round < 3000; round++) {
        // Sizes run from 0 to 47, so empty buffers occur too.
        Bytes bytes(next() % 48);
        for (uint8_t& b : bytes)
            b = uint8_t(next());
        // Lengths and counts near the interesting limits.
        if (bytes.size() >= 4 && next() % 3 == 0) {
            // Gives -8 to 55. Four random bytes would nearly always make a length that is refused,
            // so small ones are planted to reach the padding code.
            int32_t length = int32_t(next() % 64) - 8;
            std::memcpy(bytes.data(), &length, 4);
        }
        Load(bytes);
        const int size = int(bytes.size());
        // Reads go on after the data has run out, which tests that readers stay put at the end.
        for (int read = 0; read < 24; read++) {
            std::string scratch;
            std::vector<int> list;
            // Large enough for the four bytes of a colour and for the raw reads of up to 15 bytes.
            uint8_t raw[16];
            switch (next() % 16) {
            case 0: ByteStream::ReadInt(); break;
            case 1: ByteStream::ReadInt8(); break;
            case 2: ByteStream::ReadInt16(); break;
            case 3: ByteStream::ReadUInt16(); break;
            case 4: ByteStream::ReadInt64(); break;
            case 5: ByteStream::ReadUInt32(); break;
            case 6: ByteStream::ReadByte(); break;
            case 7: ByteStream::ReadBool(); break;
            case 8: ByteStream::ReadFloat(); break;
            case 9: ByteStream::ReadVec2(); break;
            case 10: ByteStream::ReadColor(raw); break;
            case 11:
                ByteStream::ReadString(scratch);
                // Padding may add at most kMaxPaddedBytes to what the buffer holds, so a damaged
                // length cannot ask for unlimited memory.
                EXPECT_LE(int(scratch.size()), size + ByteStream::kMaxPaddedBytes);
                break;
            case 12:
                ByteStream::ReadIntVector(list);
                // The same limit, counted in bytes at four to a number.
                EXPECT_LE(int(list.size()) * 4, size + ByteStream::kMaxPaddedBytes);
                break;
            // Asks for -1 to 15 bytes, which covers refused, empty and oversized requests and
            // still fits in raw.
            case 13: ByteStream::ReadBytes(raw, int(next() % 17) - 1); break;
            case 14: ByteStream::PeekSmallInt(); break;
            default: ByteStream::ReadEndMarker(); break;
            }
            // Checked after each read, so a failure stops at the reader that moved the cursor out
            // of range.
            ASSERT_GE(ByteStream::Size(), 0);
            ASSERT_LE(ByteStream::Size(), size);
        }
    }
}
