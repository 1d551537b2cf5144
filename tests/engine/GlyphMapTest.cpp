/*
 * Checks how text code points choose drawing slots in the font. GlyphSlot gives 255 for a code
 * point that has no slot, and DrawnSlot replaces that answer with one of eight icon slots.
 * ColorCode hands out the UTF-8 text of the control glyphs, and the last test decodes that text
 * and feeds it back to GlyphSlot, so the two tables cannot drift apart unnoticed.
 */
#include "engine/GlyphMap.h"
#include "engine/Utf8.h"

#include <gtest/gtest.h>

TEST(GlyphSlot, MapsCodePointsToTheirSlots)
{
    struct Case { uint32_t codePoint; int slot; };
    // Slots are packed: 0xD0 and 0xD7 are unsupported and leave no hole, so 0xCF is 153 and 0xD1
    // is 154. The icons end at 0x13A7, slot 25, and 0x13A8 is already 255.
    const Case cases[] = {
        {0x00, 0}, {0x0A, 0}, {0x1F, 0}, {0x7F, 0},
        {' ', 32}, {'A', 65}, {'~', 126},
        {0x2126, 1}, {0x2141, 2}, {0x2121, 3}, {0x211B, 4},
        {0x2164, 5}, {0x212C, 6}, {0x2117, 7}, {0x2149, 8},
        {0x0180, 9}, {0x0187, 16}, {0x214F, 17},
        {0x13A0, 18}, {0x13A7, 25},
        {0x00A1, 128}, {0x00A2, 129}, {0x00A3, 130}, {0x00A5, 131}, {0x00A9, 132},
        {0x00AB, 133}, {0x00AE, 134}, {0x00B0, 135}, {0x00BB, 136}, {0x00BF, 137},
        {0x00C0, 138}, {0x00CF, 153}, {0x00D1, 154}, {0x00D6, 159}, {0x00D9, 160},
        {0x00DC, 163}, {0x00DF, 164}, {0x00EF, 180}, {0x00F1, 181}, {0x00F6, 186},
        {0x00F9, 187}, {0x00FC, 190}, {0x00FF, 191}, {0x0152, 192}, {0x0153, 193},
        {0x0178, 194}, {0x1E9E, 195}, {0x2013, 196}, {0x2014, 197}, {0x2018, 198},
        {0x2019, 199}, {0x201A, 200}, {0x201C, 201}, {0x201D, 202}, {0x201E, 203},
        {0x2022, 204}, {0x2026, 205}, {0x2039, 206}, {0x203A, 207}, {0x20AC, 208},
        {0x2122, 209},
        // unsupported
        {0x80, 255}, {0xA0, 255}, {0xA4, 255}, {0xD0, 255}, {0xD7, 255}, {0xF7, 255},
        {0x0142, 255}, {0x13A8, 255}, {0x2165, 255}, {0x1F434, 255}, {0x10FFFF, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlyphSlot(c.codePoint), c.slot) << std::hex << c.codePoint;
}

TEST(GlyphSlot, UnsupportedCodePointsDrawOneOfTheEightIcons)
{
    // 0x13A2 has its own slot, 18 + 2, so no fallback is involved.
    EXPECT_EQ(DrawnSlot(0x13A2), 20);
    EXPECT_EQ(DrawnSlot(0x0142), 20); // 322 mod 8 = 2
    EXPECT_EQ(DrawnSlot(0x2165), 23); // 8549 mod 8 = 5
    EXPECT_EQ(DrawnSlot(0x0410), 18); // 1040 mod 8 = 0
    EXPECT_EQ(DrawnSlot('A'), 65);
    EXPECT_EQ(DrawnSlot(0x0A), 0);
}

TEST(ColorCode, EntriesSelectTheColourSlotsResetAndFirstIcon)
{
    EXPECT_STREQ(ColorCode(0), "\xE2\x84\xA6"); // U+2126
    EXPECT_STREQ(ColorCode(8), "\xC6\x80");     // U+0180
    EXPECT_STREQ(ColorResetCode(), "\xE2\x85\x8F");
    EXPECT_STREQ(ColorCode(17), "\xE1\x8E\xA0");
    for (int i = 0; i <= 17; ++i) {
        const char* cursor = ColorCode(i);
        uint32_t codePoint = 0;
        // Must stop here on failure, since the checks below need a decoded code point and an
        // advanced cursor.
        ASSERT_TRUE(NextCodePoint(cursor, codePoint)) << i;
        // The cursor rests on the terminating zero, so each entry is exactly one character.
        EXPECT_EQ(*cursor, 0) << i;
        EXPECT_EQ(GlyphSlot(codePoint), i + 1) << i;
    }
}
