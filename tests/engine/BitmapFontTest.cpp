/*
 * Builds small BMFont files in memory and checks how BitmapFont reads them, measures text, places
 * glyphs and breaks lines. MakeBmFont assembles the blocks, MakeFont loads them for a 64 by 32
 * texture, and Glyphs lays out a string and keeps the drawn pieces. The expected positions follow
 * from the few records in kChars, so changing one of those shifts numbers in many tests.
 */
#include "engine/BitmapFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The fields stand in the order the file stores them: a four-byte id, then seven two-byte values.
struct CharRecord { uint32_t id; int x, y, w, h, xoff, yoff, xadvance; };

// Low byte first. Negative values keep their low 16 bits, so -2 becomes FE FF.
void Put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, int(v & 0xFFFF));
    Put16(out, int(v >> 16));
}

// The size covers the contents alone, so a block takes five bytes more than it says.
void PutBlock(std::vector<uint8_t>& out, uint8_t type, const std::vector<uint8_t>& contents)
{
    out.push_back(type);
    Put32(out, uint32_t(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
}

// A BMFont binary file: header, info, common and pages blocks, then the chars.
std::vector<uint8_t> MakeBmFont(const std::vector<CharRecord>& chars)
{
    std::vector<uint8_t> file = {'B', 'M', 'F', 3};
    PutBlock(file, 1, std::vector<uint8_t>(14 + 5, 0)); // info with a short name
    PutBlock(file, 2, std::vector<uint8_t>(15, 0));
    std::string page = "n64_0.png";
    PutBlock(file, 3, std::vector<uint8_t>(page.begin(), page.end() + 1));
    std::vector<uint8_t> records;
    // A record comes to 4 + 7 * 2 + 2 = 20 bytes, the figure BadFilesGiveAnEmptyFont uses to find
    // the chars block.
    for (const CharRecord& c : chars) {
        Put32(records, c.id);
        for (int v : {c.x, c.y, c.w, c.h, c.xoff, c.yoff, c.xadvance})
            Put16(records, v);
        records.push_back(0);  // page
        records.push_back(15); // channels
    }
    PutBlock(file, 4, records);
    return file;
}

// 'A' sets the measure for the font: its height 7 becomes the line height and its yoff 2 is taken
// off the other offsets.
const std::vector<CharRecord> kChars = {
    {'A', 0, 0, 5, 7, 0, 2, 6},
    {'B', 8, 0, 5, 7, 0, 2, 6},
    {'?', 16, 0, 4, 7, 1, 2, 5},
    {'g', 24, 8, 4, 8, 0, 4, 5},
    {0xE9, 32, 0, 4, 9, 0, 0, 5},
};

BitmapFont MakeFont(const std::vector<uint8_t>& file)
{
    return BitmapFont(file.data(), int(file.size()), 3, 64, 32);
}

// Colour pieces share the output list with glyphs, so they are dropped to let the tests index
// glyphs directly.
std::vector<TextPiece> Glyphs(BitmapFont& font, float x, float y, int flags, const char* text)
{
    std::vector<TextPiece> pieces, glyphs;
    font.LayOutString(x, y, flags, text, pieces);
    for (const TextPiece& p : pieces)
        if (!p.isColour)
            glyphs.push_back(p);
    return glyphs;
}
} // namespace

TEST(BitmapFont, ReadsCharRecordsAndHangsGlyphsFromTheTopOfA)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    EXPECT_EQ(font.texture, 3);
    EXPECT_EQ(font.glyphs.size(), 5u);
    EXPECT_FLOAT_EQ(font.lineHeight, 7.0f);
    const BitmapFont::Glyph* a = font.FindGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->w, 5.0f);
    EXPECT_FLOAT_EQ(a->yoff, 0.0f);
    // The advance is what remains after the glyph's own width: xadvance 6 less width 5.
    EXPECT_FLOAT_EQ(a->advance, 1.0f);
    // Texture edges are pulled inwards by 0.000001 on both sides.
    EXPECT_FLOAT_EQ(a->u0, 0.0f + 0.000001f);
    EXPECT_FLOAT_EQ(a->u1, 5.0f / 64 - 0.000001f);
    EXPECT_FLOAT_EQ(a->v1, 7.0f / 32 - 0.000001f);
    const BitmapFont::Glyph* g = font.FindGlyph('g');
    ASSERT_NE(g, nullptr);
    // 4 less the 2 of 'A'. The accented letter starts higher than 'A', so its offset is 0 - 2 =
    // -2.
    EXPECT_FLOAT_EQ(g->yoff, 2.0f);
    EXPECT_FLOAT_EQ(g->v0, 8.0f / 32 + 0.000001f);
    EXPECT_FLOAT_EQ(font.FindGlyph(0xE9)->yoff, -2.0f);
}

TEST(BitmapFont, LaterRecordsReplaceEarlierOnesAndSignedFieldsStaySigned)
{
    std::vector<CharRecord> chars = kChars;
    chars.push_back({'B', 40, 0, 6, 7, -2, 2, 5});
    BitmapFont font = MakeFont(MakeBmFont(chars));
    EXPECT_FLOAT_EQ(font.FindGlyph('B')->w, 6.0f);
    EXPECT_FLOAT_EQ(font.FindGlyph('B')->xoff, -2.0f);
    // xadvance 5 less width 6: a glyph may step back over itself.
    EXPECT_FLOAT_EQ(font.FindGlyph('B')->advance, -1.0f);
}

TEST(BitmapFont, TextWidthMeasuresTheFirstOrWidestLine)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    // A character counts its width plus advance, here 5 + 1, twice.
    EXPECT_FLOAT_EQ(font.TextWidth("AB", false), 12.0f);
    EXPECT_FLOAT_EQ(font.TextWidth("", true), 0.0f);
    // '\r' right after a line end is skipped; inside a line it counts ('?' stands in)
    EXPECT_FLOAT_EQ(font.TextWidth("A\n\r\nAB", true), 12.0f);
    EXPECT_FLOAT_EQ(font.TextWidth("A\n\r\nAB", false), 6.0f);
    // "AB" gives 12 and the '\r' inside the line adds 5 for its question mark.
    EXPECT_FLOAT_EQ(font.TextWidth("A\nAB\r", true), 17.0f);
    // Two UTF-8 bytes make one character, 0xE9, which is measured once.
    EXPECT_FLOAT_EQ(font.TextWidth("\xC3\xA9", false), 5.0f);
    font.spacing = 1;
    font.scale = 2;
    font.xScale = 0.5f;
    // With spacing 1 a letter takes 5 + 1 + 1 = 7, so 14 for the pair, times scale 2 and stretch
    // 0.5.
    EXPECT_FLOAT_EQ(font.TextWidth("AB", false), 0.5f * (14.0f * 2));
}

TEST(BitmapFont, CentringAppliesToEachLineByItsOwnWidth)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    std::vector<TextPiece> glyphs = Glyphs(font, 100, 50, kAlignCentre, "AB\nA");
    ASSERT_EQ(glyphs.size(), 3u);
    // The first line is 12 wide and starts at 100 - 6. The second is 6 wide and starts at 100 - 3.
    EXPECT_FLOAT_EQ(glyphs[0].x, 94.0f);
    EXPECT_FLOAT_EQ(glyphs[1].x, 100.0f);
    EXPECT_FLOAT_EQ(glyphs[2].x, 97.0f);
    EXPECT_FLOAT_EQ(glyphs[2].y, 50.0f + 10.0f); // trunc(7 * 1.5)
    glyphs = Glyphs(font, 100, 50, kAlignRight, "AB\nA");
    EXPECT_FLOAT_EQ(glyphs[0].x, 88.0f);
    EXPECT_FLOAT_EQ(glyphs[2].x, 94.0f);
    // The pen stops after the last glyph: 94 + 6 across, on the second line.
    EXPECT_FLOAT_EQ(font.lastX, 100.0f);
    EXPECT_FLOAT_EQ(font.lastY, 60.0f);
}

TEST(BitmapFont, VerticalFlagsMoveTheFirstLine)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    font.scale = 3; // lh 21
    struct Case { int flags; float y; };
    // Bottom moves up by the full 21. Middle moves by half of it cut to a whole number, 10, and
    // wins when both flags are set.
    const Case cases[] = {{0, 50}, {kAlignBottom, 29}, {kAlignMiddle, 40}, {kAlignBottom | kAlignMiddle, 40}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Glyphs(font, 0, 50, c.flags, "A")[0].y, c.y) << c.flags;
}

TEST(BitmapFont, GlyphBoxesUseScaleStretchAndSpacing)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    font.scale = 2;
    font.xScale = 0.5f;
    font.spacing = 1;
    std::vector<TextPiece> glyphs = Glyphs(font, 10, 20, 0, "?g");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[0].x, 10.0f + 2.0f);  // xoff 1 scaled, not stretched
    EXPECT_FLOAT_EQ(glyphs[0].w, 4.0f);          // 2 * 4 * 0.5
    // The stretch acts on widths only, so the height is just 7 * 2.
    EXPECT_FLOAT_EQ(glyphs[0].h, 14.0f);
    EXPECT_FLOAT_EQ(glyphs[1].x, 10.0f + 6.0f);  // (1 + 4 + 1) * 2 * 0.5
    // The yoff of 'g' is 2 relative to 'A', times scale 2.
    EXPECT_FLOAT_EQ(glyphs[1].y, 20.0f + 4.0f);
}

TEST(BitmapFont, MissingCharactersDrawQuestionMarkOrNothing)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    std::vector<TextPiece> glyphs = Glyphs(font, 0, 0, 0, "AZ\rA");
    ASSERT_EQ(glyphs.size(), 4u);
    // Both 'Z' and the '\r' inside the line lack a record, so the question mark at texture x 16
    // stands in for them.
    EXPECT_FLOAT_EQ(glyphs[1].u0, 16.0f / 64 + 0.000001f);
    EXPECT_FLOAT_EQ(glyphs[2].u0, 16.0f / 64 + 0.000001f);

    BitmapFont noQuestion = MakeFont(MakeBmFont({{'A', 0, 0, 5, 7, 0, 2, 6}}));
    glyphs = Glyphs(noQuestion, 0, 0, 0, "AZA");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[1].x, 6.0f); // the pen did not move for Z
}

TEST(BitmapFont, RevealLimitStopsAfterItsBytes)
{
    BitmapFont font = MakeFont(MakeBmFont(kChars));
    font.revealLimit = 1;
    // The limit is the index of the last byte shown, so 1 shows two letters and 0 still shows one.
    // A limit of -1 shows the whole string.
    EXPECT_EQ(Glyphs(font, 0, 0, 0, "ABAB").size(), 2u);
    font.revealLimit = 0;
    EXPECT_EQ(Glyphs(font, 0, 0, 0, "ABAB").size(), 1u);
    font.revealLimit = -1;
    EXPECT_EQ(Glyphs(font, 0, 0, 0, "ABAB").size(), 4u);
}

TEST(BitmapFont, BadFilesGiveAnEmptyFont)
{
    std::vector<uint8_t> good = MakeBmFont(kChars);
    auto withByte = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> f = good;
        f[at] = value;
        return f;
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + long(size)); };
    // Position of the chars block's type byte: five records of 20 bytes and a five-byte block
    // header, counted back from the end.
    const size_t charsBlock = good.size() - 5 - 20 * kChars.size();
    struct Case { const char* what; std::vector<uint8_t> file; };
    // The four-byte size follows the type byte, so offset 5 + 3 is the top byte of the info size,
    // and charsBlock + 4 that of the chars size, where 0xFF makes it negative. Cutting ten bytes
    // halves the last record, and the four whole ones before it are not kept either.
    const Case cases[] = {
        {"empty", {}},
        {"signature", withByte(1, 'X')},
        {"version 2", withByte(3, 2)},
        {"header only", cut(4)},
        {"info block cut", cut(10)},
        {"info size too large", withByte(5 + 3, 0x7F)},
        {"pages block cut", cut(charsBlock - 2)},
        {"no chars block", cut(charsBlock)},
        {"chars size header cut", cut(charsBlock + 3)},
        {"chars records cut", cut(good.size() - 10)},
        {"chars size negative", withByte(charsBlock + 4, 0xFF)},
    };
    for (const Case& c : cases) {
        BitmapFont font(c.file.data(), int(c.file.size()), 3, 64, 32);
        EXPECT_TRUE(font.glyphs.empty()) << c.what;
        EXPECT_FLOAT_EQ(font.lineHeight, 0.0f) << c.what;
        // An empty font must still be usable: measuring text gives 0.
        EXPECT_FLOAT_EQ(font.TextWidth("AB", true), 0.0f) << c.what;
    }
}

TEST(BitmapFont, AFileWithoutAHasNoLineHeight)
{
    BitmapFont font = MakeFont(MakeBmFont({{'B', 8, 0, 5, 7, 0, 2, 6}}));
    EXPECT_FLOAT_EQ(font.lineHeight, 0.0f);
    ASSERT_NE(font.FindGlyph('B'), nullptr);
    // Without 'A' there is nothing to measure from, so the offset from the file stays as it is.
    EXPECT_FLOAT_EQ(font.FindGlyph('B')->yoff, 2.0f);
    EXPECT_EQ(Glyphs(font, 0, 0, 0, "B\nB").size(), 2u);
}

TEST(BitmapFont, WrapBreaksAtSpacesByUnscaledByteWidths)
{
    BitmapFont font = MakeFont(MakeBmFont({{'A', 0, 0, 5, 7, 0, 2, 6}, {' ', 0, 0, 0, 0, 0, 0, 3}}));
    font.scale = 4; // ignored by Wrap
    std::string text = "AA AA AAA";
    // "AA" takes 12 and the next word would bring the line to 27, above 16. If scale counted, "AA"
    // alone would be 48.
    EXPECT_EQ(font.Wrap(text, 16.0f), 3);
    EXPECT_EQ(text, "AA\nAA\nAAA");
    text = "AA AA";
    // 12 + 3 + 12 = 27 fits within 30, so one line is reported and the text stays untouched.
    EXPECT_EQ(font.Wrap(text, 30.0f), 1);
    EXPECT_EQ(text, "AA AA");
}

TEST(BitmapFont, BoxHelpersBreakMeasureAndCopyLines)
{
    BitmapFont font = MakeFont(MakeBmFont({{'A', 0, 0, 5, 7, 0, 2, 6}, {' ', 0, 0, 0, 0, 0, 0, 3}}));
    std::string text = "AA AA AA";
    font.BreakToWidth(text, 15.0f);
    EXPECT_EQ(text, "AA\nAA\nAA");
    text = "AA AA";
    // The text is exactly 27 wide, so a line that just fills the width is not broken.
    font.BreakToWidth(text, 27.0f);
    EXPECT_EQ(text, "AA AA");

    // lines end at 7, 17.5 and 28
    EXPECT_EQ(font.OverflowByte("AB\nAB\nAB", 20.0f), 6);
    EXPECT_EQ(font.OverflowByte("AB\nAB\nAB", 30.0f), 8);
    EXPECT_EQ(font.OverflowByte("AB\nAB\nAB", 5.0f), 0);

    char buffer[8];
    // Copies one line without its line end and returns where the next one starts, or null after
    // the last.
    const char* next = BitmapFont::NextLine("ab\r\ncd\nef", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "ab");
    next = BitmapFont::NextLine(next, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "cd");
    EXPECT_EQ(BitmapFont::NextLine(next, buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "ef");
    // A buffer of 3 holds two characters and the closing zero; the rest is cut.
    BitmapFont::NextLine("abcdef", buffer, 3);
    EXPECT_STREQ(buffer, "ab");
}
