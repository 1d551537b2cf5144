/*
 * Checks how a Font measures, places and wraps text, using a small hand-made font whose advances
 * and kerning are easy to add up. The fixture swaps in its own palette and turns a layout into a
 * list of pieces, in which colour changes stand between the glyphs they apply to. Measuring and
 * wrapping follow different rules: TextWidth takes one pixel off the end and ignores kerning
 * before a space, while WrapText counts that kerning and keeps the last pixel. The expected
 * numbers depend on this, so a change to the test font's metrics shifts most of them.
 */
#include "engine/Font.h"
#include "engine/GlyphMap.h"
#include "FontTestFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Every entry is different, so a wrong palette index shows up as a wrong colour.
const uint32_t kPalette[16] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006,
                               0xFF000007, 0xFF000008, 0xFF000009, 0xFF00000A, 0xFF00000B, 0xFF00000C,
                               0xFF00000D, 0xFF00000E, 0xFF00000F, 0xFF000010};

class FontLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The palette is a static pointer shared by all fonts; it has to be put back so that later
        // tests don't draw with this one.
        savedPalette = Font::palette;
        Font::palette = kPalette;
    }
    void TearDown() override { Font::palette = savedPalette; }

    std::vector<TextPiece> LayOut(float x, float y, int align, float scale, uint32_t colour, const std::string& text)
    {
        std::vector<TextPiece> pieces;
        font->LayOutText(x, y, align, scale, colour, text.c_str(), pieces);
        return pieces;
    }
    // Drops the colour changes, so that an index counts drawn glyphs alone.
    static std::vector<TextPiece> Glyphs(const std::vector<TextPiece>& pieces)
    {
        std::vector<TextPiece> out;
        for (const TextPiece& p : pieces)
            if (!p.isColour)
                out.push_back(p);
        return out;
    }

    std::unique_ptr<Font> font = MakeTestFont();
    const uint32_t* savedPalette = nullptr;
};

const std::string kLatinSmallLStroke = "\xC5\x82"; // U+0142, unsupported
} // namespace

TEST_F(FontLayout, TextWidthSumsAdvancesAndKerning)
{
    struct Case { std::string text; int width; };
    // A width is the advances plus kerning, less 1: "AV" is 4 - 1 + 4 - 1 = 6 and the empty text
    // is -1. In "abc d" the kerning of 3 would have made 20 instead of 17.
    const Case cases[] = {
        {"", -1},
        {" ", 1},
        {"ab", 7},
        {"AV", 6},              // kerned by -1
        {"a b", 9},             // no kerning before a space
        {"abc d", 17},          // c's kerning against the space is not counted
        {"A\nV", 7},            // a line break is ignored and breaks the kerning
        {"A" + std::string(ColorCode(0)) + "V", 7}, // a colour code breaks the kerning
        {kLatinSmallLStroke, 6},                    // drawn as an icon
        {"\xE1\x8E\xA2", 6},
        {"ab\x80" "cd", 7},     // measuring stops at a malformed byte
        {"W", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->TextWidth(c.text.c_str()), c.width) << testing::PrintToString(c.text);
}

TEST_F(FontLayout, AlignmentMovesTheStartByTheMeasuredWidth)
{
    // "ab" measures 7: centring moves left by 7 / 2 = 3 pixels times the scale.
    struct Case { int align; float firstX; };
    // Align 1 moves left by the full width, 7 * 2 = 14, and 5 gives the same result. The half is
    // taken in whole pixels before scaling, hence 6 and not 7.
    const Case cases[] = {{0, 100.0f}, {1, 100.0f - 14.0f}, {2, 100.0f - 6.0f}, {5, 100.0f - 14.0f}};
    for (const Case& c : cases) {
        std::vector<TextPiece> glyphs = Glyphs(LayOut(100, 50, c.align, 2.0f, 0xFFFFFFFF, "ab"));
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(glyphs[0].x, c.firstX) << c.align;
        EXPECT_FLOAT_EQ(glyphs[1].x, c.firstX + 8.0f) << c.align;
    }
}

TEST_F(FontLayout, GlyphBoxesFollowOffsetsKerningAndLineBreaks)
{
    // The space moves the pen but gives no piece, so five visible or blank characters before the
    // break and one after it make four glyphs.
    std::vector<TextPiece> glyphs = Glyphs(LayOut(10, 20, 0, 2.0f, 0xFFFFFFFF, "AV g\nW"));
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[0].x, 10.0f);
    // y is the baseline: the glyph's yoff of -6 times the scale of 2 puts its top 12 above it.
    EXPECT_FLOAT_EQ(glyphs[0].y, 20.0f - 12.0f);
    EXPECT_FLOAT_EQ(glyphs[0].w, 6.0f);
    EXPECT_FLOAT_EQ(glyphs[0].h, 12.0f);
    EXPECT_FLOAT_EQ(glyphs[0].u0, 'A' / 256.0f);
    EXPECT_FLOAT_EQ(glyphs[0].u1, ('A' + 1) / 256.0f);
    EXPECT_FLOAT_EQ(glyphs[1].x, 10.0f + (4 - 1) * 2.0f);
    // 'g' after the space: pen 10 + (4 - 1 + 4 + 2) * 2, plus its xoff 1 * 2
    EXPECT_FLOAT_EQ(glyphs[2].x, 10.0f + 18.0f + 2.0f);
    EXPECT_FLOAT_EQ(glyphs[2].y, 20.0f - 8.0f);
    // the next line starts at x again, lineStep * scale lower
    EXPECT_FLOAT_EQ(glyphs[3].x, 10.0f);
    // The second baseline is 20 + 8 * 2 = 36, and 'W' starts 12 above that.
    EXPECT_FLOAT_EQ(glyphs[3].y, 20.0f + 16.0f - 12.0f);
}

TEST_F(FontLayout, ColourCodesSwitchToThePaletteAndResetToTheArgument)
{
    const uint32_t colour = 0x80FFFFFF;
    // Colour 15 is reset before any glyph follows, so it must not show up on 'c'.
    std::string text = std::string("a") + ColorCode(3) + "b" + ColorCode(15) + ColorResetCode() + "c";
    std::vector<TextPiece> pieces = LayOut(0, 0, 0, 1.0f, colour, text);
    std::vector<uint32_t> colourAtGlyph;
    uint32_t current = 0;
    // A colour piece holds for the glyphs after it until the next one. Starting from 0 also proves
    // that the layout sets the argument's colour before the first glyph.
    for (const TextPiece& p : pieces) {
        if (p.isColour)
            current = p.colour;
        else
            colourAtGlyph.push_back(current);
    }
    EXPECT_EQ(colourAtGlyph, (std::vector<uint32_t>{colour, kPalette[3], colour}));
    // codes draw nothing and take no room
    std::vector<TextPiece> glyphs = Glyphs(pieces);
    EXPECT_FLOAT_EQ(glyphs[2].x, 8.0f);
}

TEST_F(FontLayout, UnsupportedCodePointsDrawIcons)
{
    // U+0142 has no slot and falls back to the icon in slot 20, the same one that U+13A2 names
    // directly.
    std::vector<TextPiece> glyphs = Glyphs(LayOut(0, 0, 0, 1.0f, 0xFFFFFFFF, kLatinSmallLStroke + "\xE1\x8E\xA2"));
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[0].u0, 20 / 256.0f);
    EXPECT_FLOAT_EQ(glyphs[1].u0, 20 / 256.0f);
    EXPECT_FLOAT_EQ(glyphs[1].x, 7.0f);
}

TEST_F(FontLayout, MalformedTextEndsTheDrawing)
{
    // C0 AF is an overlong form that UTF-8 forbids. The glyphs before it stay, and the valid "cd"
    // after it is not reached.
    EXPECT_EQ(Glyphs(LayOut(0, 0, 0, 1.0f, 0xFFFFFFFF, "ab\xC0\xAF" "cd")).size(), 2u);
}

TEST_F(FontLayout, WrapBreaksAtTheLastSpaceAndDropsIt)
{
    // "abc " measures 4+4+4+3+2 = 17 while wrapping; "d" makes 21, past 20
    TextBlock block = font->WrapText(20.0f, 0xFF00FF00, "abc def");
    EXPECT_EQ(block.lines, (std::vector<std::string>{"abc", "def"}));
    // The dropped space and the kerning before it don't count in the block's width: 3 * 4 = 12.
    EXPECT_FLOAT_EQ(block.width, 12.0f);
    // The last line takes lineHeight rather than a full lineStep, which gives 16 - 2 = 14.
    EXPECT_EQ(block.height, 8 * 2 - (8 - 6));
    EXPECT_EQ(block.colour, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(block.scale, 1.0f);

    // without the kerning before the space the same width holds "ghi j"
    EXPECT_EQ(font->WrapText(19.0f, 0, "ghi jk").lines, (std::vector<std::string>{"ghi", "jk"}));
    // "ghi j" measures 12 + 2 + 4 = 18, so a line exactly as wide as the limit still fits.
    EXPECT_EQ(font->WrapText(18.0f, 0, "ghi j").lines, (std::vector<std::string>{"ghi j"}));
}

TEST_F(FontLayout, WrapBreaksInsideWordsWiderThanTheLine)
{
    // A line takes at least one glyph even if that glyph is too wide; otherwise wrapping could not
    // move on. The reported width of 4 may therefore exceed the 3 asked for.
    TextBlock block = font->WrapText(3.0f, 0, "abc def");
    EXPECT_EQ(block.lines, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_FLOAT_EQ(block.width, 4.0f);

    // an icon wider than the line stands alone on its line
    std::string icon = "\xE1\x8E\xA0";
    block = font->WrapText(5.0f, 0, ("a" + icon + "b").c_str());
    EXPECT_EQ(block.lines, (std::vector<std::string>{"a", icon, "b"}));
    EXPECT_FLOAT_EQ(block.width, 7.0f);
}

TEST_F(FontLayout, WrapKeepsExplicitLineBreaks)
{
    struct Case { std::string text; std::vector<std::string> lines; float width; int height; };
    // Height is lines * 8 - 2, so no lines at all give -2. A break at the end adds no empty line,
    // but one at the start does.
    const Case cases[] = {
        {"", {}, 0.0f, 6 - 8},
        {"ab\ncd", {"ab", "cd"}, 8.0f, 14},
        {"ab\n", {"ab"}, 8.0f, 6},
        {"\nab", {"", "ab"}, 8.0f, 14},
        {"abc\nW", {"abc", "W"}, 12.0f, 14},
    };
    for (const Case& c : cases) {
        TextBlock block = font->WrapText(100.0f, 0, c.text.c_str());
        EXPECT_EQ(block.lines, c.lines) << testing::PrintToString(c.text);
        EXPECT_FLOAT_EQ(block.width, c.width) << testing::PrintToString(c.text);
        EXPECT_EQ(block.height, c.height) << testing::PrintToString(c.text);
    }
}

TEST_F(FontLayout, WrapCarriesAnOpenColourOntoFollowingLines)
{
    const std::string red = ColorCode(3), blue = ColorCode(12), reset = ColorResetCode();
    struct Case { std::string text; std::vector<std::string> lines; };
    // Codes take no width, so the lines break where plain text would. The colour still open at a
    // break is repeated at the start of the next line; after a reset nothing is. In the last case
    // the carried red stands before the blue that opens the line, and the line after it carries
    // blue alone.
    const Case cases[] = {
        {red + "abc def ghi", {red + "abc", red + "def", red + "ghi"}},
        {"abc " + blue + "def ghi", {"abc", blue + "def", blue + "ghi"}},
        {red + "abc" + reset + " def ghi", {red + "abc" + reset, "def", "ghi"}},
        {red + "abc def" + reset + " ghi", {red + "abc", red + "def" + reset, "ghi"}},
        {red + "abc " + blue + "de ghi", {red + "abc", red + blue + "de", blue + "ghi"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->WrapText(20.0f, 0, c.text.c_str()).lines, c.lines) << testing::PrintToString(c.text);
}
