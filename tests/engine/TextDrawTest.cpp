/*
 * Draws text through Font and BitmapFont with OpenGL calls recorded, then checks the vertices,
 * colours and texture ids that come out. Quads wait in the batch, so a test calls FlushBatch
 * before it reads gl->draws. A quad is six vertices and xy holds two floats per vertex, so xy[12 *
 * 2] is the x of the third quad's first corner. The fixture supplies a 256 x 64 page registered
 * under OpenGL id 41, and FakeSprite returns its table index, which is what the fonts are given.
 */
#include "engine/BitmapFont.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/GlyphMap.h"
#include "FontTestFont.h"
#include "RecordingGlFixture.h"

#include <memory>

namespace {
class TextDrawTest : public RecordingGlTest {
protected:
    void SetUp() override
    {
        RecordingGlTest::SetUp();
        // The palette is static and outlives the test, so TearDown has to put the old pointer back
        // for whatever runs next.
        savedPalette = Font::palette;
        Font::palette = Palette16;
        page = FakeSprite("page", 41, 256, 64);
        font = MakeTestFont();
        font->texture = page;
    }
    void TearDown() override
    {
        Font::palette = savedPalette;
        RecordingGlTest::TearDown();
    }
    static uint32_t Packed(const std::array<float, 4>& c)
    {
        // Adding 0.5 rounds to the nearest step before the cast truncates. A channel stored as
        // slightly less than n/255 would otherwise come back as n - 1 and fail the exact
        // comparison.
        return PackColour(uint32_t(c[0] * 255 + 0.5f), uint32_t(c[1] * 255 + 0.5f), uint32_t(c[2] * 255 + 0.5f),
                          uint32_t(c[3] * 255 + 0.5f));
    }

    int page = -1;
    std::unique_ptr<Font> font;
    const uint32_t* savedPalette = nullptr;
};
} // namespace

TEST_F(TextDrawTest, AStringIsOneRunOfQuadsOnThePageInItsColour)
{
    const uint32_t green = PackColour(0, 255, 0);
    font->DrawText(20, 30, 0, 1.0f, green, "ab c");
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 1u);
    const RecordedDraw& draw = gl->draws[0];
    EXPECT_EQ(draw.texture, 41u);
    // Three glyphs of six vertices; the space advances the pen but adds no quad.
    EXPECT_EQ(draw.count, 18);
    EXPECT_EQ(Packed(draw.colour), green);
    // the first corner of 'c' sits at pen 4 + 4 + 2 from x, yoff -5 from y
    EXPECT_FLOAT_EQ(draw.xy[12 * 2], 30.0f);
    EXPECT_FLOAT_EQ(draw.xy[12 * 2 + 1], 25.0f);
    EXPECT_EQ(gBatch.currentColour, kWhite); // reset afterwards
}

TEST_F(TextDrawTest, ColourCodesSplitTheRunIntoPaletteColours)
{
    std::string text = std::string("a") + ColorCode(1) + "bc" + ColorResetCode() + "d";
    font->DrawText(0, 10, 0, 1.0f, kWhite, text.c_str());
    FlushBatch();
    // The runs are "a", "bc" and "d": a colour change ends a draw call, so the counts are 6, 12
    // and 6 vertices.
    ASSERT_EQ(gl->draws.size(), 3u);
    EXPECT_EQ(gl->draws[0].count, 6);
    EXPECT_EQ(Packed(gl->draws[1].colour), Palette16[1]);
    EXPECT_EQ(gl->draws[1].count, 12);
    EXPECT_EQ(Packed(gl->draws[2].colour), kWhite);
}

TEST_F(TextDrawTest, DrawLinesPlacesEachLineOneStepLower)
{
    TextBlock block = font->WrapText(20.0f, kWhite, "abc def");
    // The scale is set after wrapping, so the text was broken at 20 unscaled units and only the
    // placement below is doubled.
    block.scale = 2.0f;
    EXPECT_EQ(font->DrawLines(block), 2);
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 1u);
    ASSERT_EQ(gl->draws[0].count, 36);
    // line 0 at y = lineHeight * s = 12, line 1 at y = s * lineStep + 12 = 28; yoff -5 scaled
    EXPECT_FLOAT_EQ(gl->draws[0].xy[1], 12.0f - 10.0f);
    // Vertex 18 follows the three quads of "abc", so it is the first corner of 'd'; its x of 0
    // shows the second line starting again at the left edge.
    EXPECT_FLOAT_EQ(gl->draws[0].xy[18 * 2 + 1], 28.0f - 10.0f);
    EXPECT_FLOAT_EQ(gl->draws[0].xy[18 * 2], 0.0f);
}

TEST_F(TextDrawTest, TxtFontTakesItsPageSizeFromTheTextureTable)
{
    WriteData("tiny.txt", "a=0\nb=0\nheight=6\nbase=-2\nc=0\nd=0\nchars=65\nadv=5\nxo=0\nyo=-6\nw=4\nh=6\n"
                          "x=128\ny=32\n");
    Font loaded{};
    loaded.LoadTxt("tiny.txt", page);
    EXPECT_EQ(loaded.texture, page);
    EXPECT_EQ(loaded.lineStep, 8);
    // On the 256 x 64 page, 128 / 256 gives 0.5, and the glyph's bottom edge is (32 + 6) / 64.
    EXPECT_FLOAT_EQ(loaded.glyphs['A'].u0, 0.5f);
    EXPECT_FLOAT_EQ(loaded.glyphs['A'].v1, 38.0f / 64);

    Font missing{};
    // A stale advance is planted first to show that a failed load clears the glyphs instead of
    // leaving old metrics behind.
    missing.glyphs['A'].advance = 3;
    missing.LoadTxt("nothere.txt", page);
    EXPECT_EQ(missing.glyphs['A'].advance, 0);
    EXPECT_EQ(missing.lineStep, 0);
    EXPECT_EQ(missing.TextWidth("AAA"), -1);
}

TEST_F(TextDrawTest, BitmapFontDrawsFromItsFileAndKeepsScaleAndColour)
{
    // 'A' 4 x 6 at (0, 0) advancing 5; '?' 3 x 6 at (8, 0)
    const uint8_t file[] = {
        'B', 'M', 'F', 3,
        1, 1, 0, 0, 0, 0,
        2, 0, 0, 0, 0,
        3, 1, 0, 0, 0, 0,
        4, 40, 0, 0, 0,
        'A', 0, 0, 0, 0, 0, 0, 0, 4, 0, 6, 0, 0, 0, 1, 0, 5, 0, 0, 15,
        '?', 0, 0, 0, 8, 0, 0, 0, 3, 0, 6, 0, 0, 0, 1, 0, 4, 0, 0, 15,
    };
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the font opens the file.
    std::ofstream(root / "data" / "dev.fnt", std::ios::binary).write(reinterpret_cast<const char*>(file), sizeof file);
    BitmapFont dev("dev.fnt", page);
    EXPECT_FLOAT_EQ(dev.lineHeight, 6.0f);
    EXPECT_FLOAT_EQ(dev.FindGlyph('?')->u0, 8.0f / 256 + 0.000001f);
    const uint32_t red = PackColour(255, 0, 0);
    // 'x' has no glyph in the file, so '?' takes its place: two quads, with advances 5 and 4.
    dev.DrawF(100, 50, kAlignCentre, 2.0f, red, "A%c", 'x');
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].count, 12);
    EXPECT_EQ(Packed(gl->draws[0].colour), red);
    EXPECT_FLOAT_EQ(gl->draws[0].xy[0], 100.0f - 9.0f); // (5 + 4) * 2 wide, centred
    EXPECT_FLOAT_EQ(dev.scale, 2.0f);
    EXPECT_EQ(dev.colour, red);

    BitmapFont none("absent.fnt", page);
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_FLOAT_EQ(none.TextWidth("A", true), 0.0f);
}

TEST_F(TextDrawTest, DrawFCutsItsTextAt1022Characters)
{
    BitmapFont dev(nullptr, 0, page, 256, 64);
    dev.glyphs['x'] = BitmapFont::Glyph{1, 1, 0, 0, 0, 0, 0, 0, 0};
    std::string longText(1500, 'x');
    dev.DrawF(0, 0, 0, 1.0f, kWhite, "%s", longText.c_str());
    FlushBatch();
    int quads = 0;
    // Summing over the draws keeps the check independent of how many batches the long string is
    // split into.
    for (const RecordedDraw& d : gl->draws)
        quads += d.count / 6;
    EXPECT_EQ(quads, 1022);
}

TEST_F(TextDrawTest, DrawBoxedBreaksAndPlacesTheTextInTheBox)
{
    BitmapFont dev(nullptr, 0, page, 256, 64);
    // Width 5 plus the last field, 1, advances 6 per 'A', so "AA" is 12 wide; the space adds 3.
    dev.glyphs['A'] = BitmapFont::Glyph{5, 6, 0, 0, 0, 0, 0, 0, 1};
    dev.glyphs[' '] = BitmapFont::Glyph{0, 0, 0, 0, 0, 0, 0, 0, 3};
    dev.lineHeight = 6;
    // "AA AA" is 27 wide: two lines of 12 in a box 20 wide, centred on x 10 + 10,
    // the second line 9 lower; bottom-aligned: the last line ends at 10 + 40
    dev.DrawBoxed(10, 10, 20, 40, kAlignCentre | kAlignBottom, "%s %s", "AA", "AA");
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 1u);
    ASSERT_EQ(gl->draws[0].count, 24);
    // The box centre is x = 20, and half of a 12 wide line to its left is 14.
    EXPECT_FLOAT_EQ(gl->draws[0].xy[0], 14.0f);
    EXPECT_FLOAT_EQ(gl->draws[0].xy[1], 50.0f - 9.0f - 6.0f);
    EXPECT_FLOAT_EQ(gl->draws[0].xy[12 * 2 + 1], 50.0f - 6.0f);
}

TEST_F(TextDrawTest, AStringThatDrawsNoGlyphStillBindsTheFontsPage)
{
    const int other = FakeSprite("other", 7, 16, 16);
    BitmapFont dev(nullptr, 0, page, 256, 64); // no glyphs, not even '?'
    for (const char* text : {"", "  ", "\x01"}) {
        for (bool bitmap : {false, true}) {
            SCOPED_TRACE(std::string(bitmap ? "bitmap font \"" : "font \"") + text + "\"");
            // Flushing and clearing drop what the previous round left, so the single draw expected
            // below can only be this round's quad.
            FlushBatch();
            gl->draws.clear();
            BindTexture(other);
            DrawTexturedQuad(0, 0, 4, 4, 0, 1, 0, 1);
            if (bitmap)
                dev.Draw(10, 10, 0, 1.0f, kWhite, text);
            else
                font->DrawText(10, 10, 0, 1.0f, kWhite, text);
            // binding the page flushed the quad drawn on the other texture
            ASSERT_EQ(gl->draws.size(), 1u);
            EXPECT_EQ(gl->draws[0].texture, 7u);
            // boundTexture holds the OpenGL id 41, not the table index in page.
            EXPECT_EQ(gBatch.boundTexture, 41);
        }
    }
}
