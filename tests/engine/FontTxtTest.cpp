/*
 * Checks the parser of the text font format, in which a line's place decides its meaning and the
 * name before the equals sign does not. The tests build a Font straight from a string, with no
 * file or texture needed, and look at its glyph table and line metrics. They cover a normal page,
 * slots outside the table, lists that end early and stored inputs with extreme numbers, which are
 * also measured and wrapped to see that the results stay in range.
 */
#include "engine/Font.h"
#include "engine/GlyphMap.h"
#include "tests/ReproducerFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
// The texture is set before parsing, so a test can see that ParseTxt leaves it alone. The text
// goes in with its length, and the page size is what pixel positions are divided by.
std::unique_ptr<Font> ParseTxt(const std::string& text, int texW = 64, int texH = 32)
{
    auto font = std::make_unique<Font>();
    font->texture = 7;
    font->ParseTxt(text.data(), text.size(), texW, texH);
    return font;
}

// Compares raw bytes, so one stray kerning value is enough to make a glyph count as not empty.
bool GlyphIsEmpty(const Glyph& g)
{
    static const Glyph kEmpty{};
    return std::memcmp(&g, &kEmpty, sizeof g) == 0;
}
} // namespace

TEST(FontTxt, ReadsLinesByPositionNotByKey)
{
    // Both kinds of line ending are mixed here, and the blank line takes no place: height is still
    // the third line that counts. The line after kerning is ignored.
    const std::string text =
        "info face=x\r\n"
        "common=1\r\n"
        "\r\n"
        "height=9\r\n"
        "base=-2\r\n"
        "pageW=64\n"
        "pageH=32\n"
        "chars=65,66\n"
        "advance=5,6\n"
        "xoff=0,1\n"
        "yoff=-7,-6\n"
        "w=4,5\n"
        "h=7,6\n"
        "x=0,8\n"
        "y=0,16\n"
        "kerning=65,66,-1\n"
        "extra=1,2,3\n";
    std::unique_ptr<Font> font = ParseTxt(text);
    EXPECT_EQ(font->texture, 7);
    EXPECT_EQ(font->lineHeight, 9);
    EXPECT_EQ(font->base, -2);
    // The line step is height less base: 9 - (-2) = 11.
    EXPECT_EQ(font->lineStep, 11);
    const Glyph& a = font->glyphs['A'];
    EXPECT_EQ(a.advance, 5);
    EXPECT_EQ(a.xoff, 0);
    EXPECT_EQ(a.yoff, -7);
    EXPECT_EQ(a.w, 4);
    EXPECT_EQ(a.h, 7);
    EXPECT_FLOAT_EQ(a.u0, 0.0f);
    EXPECT_FLOAT_EQ(a.u1, 4.0f / 64);
    EXPECT_FLOAT_EQ(a.v0, 0.0f);
    EXPECT_FLOAT_EQ(a.v1, 7.0f / 32);
    EXPECT_EQ(a.kern['B'], -1);
    const Glyph& b = font->glyphs['B'];
    EXPECT_EQ(b.advance, 6);
    EXPECT_EQ(b.xoff, 1);
    EXPECT_FLOAT_EQ(b.u0, 8.0f / 64);
    // The right edge is x plus w over the page width: (8 + 5) / 64.
    EXPECT_FLOAT_EQ(b.u1, 13.0f / 64);
    EXPECT_FLOAT_EQ(b.v0, 16.0f / 32);
    EXPECT_FLOAT_EQ(b.v1, 22.0f / 32);
    for (int slot = 0; slot < 256; ++slot) {
        if (slot != 'A' && slot != 'B') {
            EXPECT_TRUE(GlyphIsEmpty(font->glyphs[slot])) << slot;
        }
    }
}

TEST(FontTxt, IgnoresSlotsAndKerningOutsideTheTable)
{
    // Slots 300 and -1 are skipped but still use up their value in each list, so 'B' gets the
    // second one. Of the kerning triples just 66, 67, 4 has both slots within 0 to 255; the lone
    // 66 at the end is no full triple.
    const std::string text =
        "a=0\nb=0\nheight=8\nbase=0\nc=0\nd=0\n"
        "chars=300,66,-1,67\n"
        "advance=9,6,9,3\n"  // the last glyph gets only the values that are there
        "xoff=9,1,9\n"
        "yoff=9,2,9\n"
        "w=9,3,9\n"
        "h=9,4,9\n"
        "x=9,5,9\n"
        "y=9,6,9\n"
        "kerning=65,256,3,-5,66,2,66,67,4,66\n";
    std::unique_ptr<Font> font = ParseTxt(text);
    EXPECT_EQ(font->glyphs['B'].advance, 6);
    EXPECT_EQ(font->glyphs['B'].w, 3);
    EXPECT_EQ(font->glyphs['C'].advance, 3);
    EXPECT_EQ(font->glyphs['C'].w, 0);
    EXPECT_EQ(font->glyphs['B'].kern['C'], 4);
    for (int slot = 0; slot < 256; ++slot) {
        if (slot != 'B' && slot != 'C') {
            EXPECT_TRUE(GlyphIsEmpty(font->glyphs[slot])) << slot;
        }
    }
}

TEST(FontTxt, ShortOrEmptyTextGivesAnEmptyFont)
{
    for (const std::string& text : {std::string(), std::string("no equals sign here"), std::string("a=1\nb=2\nh=5")}) {
        std::unique_ptr<Font> font = ParseTxt(text);
        for (int slot = 0; slot < 256; ++slot)
            ASSERT_TRUE(GlyphIsEmpty(font->glyphs[slot])) << text << " " << slot;
    }
    // The text stops before the base line, so base counts as 0 and the step equals the height.
    EXPECT_EQ(ParseTxt("a=1\nb=2\nh=5").get()->lineStep, 5);
}

// Values near 2^31 once overflowed glyph boxes, the line step, text widths and the
// height of wrapped text; every value is now bounded where it is read.
TEST(FontTxt, HugeValuesAreBoundedAndMeasuringStaysInRange)
{
    BuildGlyphMap();
    for (const std::string& name : ReproducersFor("font_txt")) {
        SCOPED_TRACE(name);
        std::unique_ptr<Font> font = ParseTxt(ReadReproducer(name));
        for (const Glyph& g : font->glyphs) {
            EXPECT_LE(g.u0, g.u1);
            EXPECT_LE(g.v0, g.v1);
        }
        EXPECT_GE(font->lineStep, 0);
        // A step is a difference of two values read from the text, so it can be larger than either
        // one.
        EXPECT_LE(std::abs(font->lineStep), 65536);
        const int width = font->TextWidth("AB AB AB");
        // Negative advances rightly give widths below -1, so the lower bound holds only when the
        // three characters measured have none.
        const bool positive = font->glyphs['A'].advance >= 0 && font->glyphs['B'].advance >= 0 &&
                              font->glyphs[' '].advance >= 0;
        if (positive) {
            EXPECT_GE(width, -1);
        }
        // The explicit breaks alone must give four lines, whatever the advance of 'A'. With a step
        // of at least 0, the height of three steps plus lineHeight can't fall below lineHeight.
        TextBlock block = font->WrapText(10.0f, 0xFFFFFFFF, "A\nA\nA\nA");
        EXPECT_EQ(block.lines.size(), 4u);
        EXPECT_GE(block.height, font->lineHeight);
    }
    std::unique_ptr<Font> font = ParseTxt(ReadReproducer("font_txt-textwidth-minus-one.txt"));
    // The advance is held at -32767, so 75 of them sum to -2457525, and the usual 1 off the end
    // gives -2457526, well within an int.
    EXPECT_EQ(font->glyphs['A'].advance, -32767);
    EXPECT_EQ(font->TextWidth("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), 75 * -32767 - 1);
}
