// The fonts the build generates into the program folder hold every glyph the
// game can ask for, on pages the loaders can address.
#include "engine/App.h"
#include "engine/BitmapFont.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/GlyphMap.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Points the program folder at TEST_GAME_DIR while a test runs, so the font files are read from
// there, and puts the earlier folder back afterwards.
class FontContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = App::baseDir;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
    }
    void TearDown() override { SetProgramFolders(saved); }

    // Reads the size from the PNG's header without decoding its pixels, and returns false if the
    // page is missing or is not an image.
    static bool PageSize(const std::string& png, int& w, int& h)
    {
        int channels = 0;
        return stbi_info((std::string(TEST_GAME_DIR) + "/data/" + png).c_str(), &w, &h, &channels) != 0;
    }
    std::string saved;
};

// Ink texels (alpha set) of a page, read from the PNG beside the font.
struct InkPage {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    // Asks for four channels whatever the PNG stores, so alpha is at byte 3 of each texel. A PNG
    // without alpha comes back fully opaque, and then every texel counts as ink. Returns false,
    // with alpha untouched, if the page cannot be loaded.
    bool Load(const std::string& png)
    {
        int channels = 0;
        stbi_uc* rgba = stbi_load((std::string(TEST_GAME_DIR) + "/data/" + png).c_str(), &w, &h, &channels, 4);
        if (!rgba)
            return false;
        alpha.resize(size_t(w) * size_t(h));
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = rgba[i * 4 + 3];
        stbi_image_free(rgba);
        return true;
    }
    // The texel box of texture coordinates u0..u1, v0..v1.
    struct Box {
        // x1 and y1 lie just past the box, so its width is x1 - x0.
        int x0, y0, x1, y1;
    };
    // Turns a font's texture coordinates back into whole texels: on a page 256 wide, u 0.25 is
    // column 64. Rounding matters because the product may land just below the whole number, and a
    // plain cast would then lose a texel.
    Box BoxOf(float u0, float u1, float v0, float v1) const
    {
        return {int(std::lround(u0 * float(w))), int(std::lround(v0 * float(h))), int(std::lround(u1 * float(w))),
                int(std::lround(v1 * float(h)))};
    }
    // Points off the page count as having no ink, so a box that runs over the edge is counted
    // without reading outside alpha.
    bool Ink(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < w && y < h && alpha[size_t(y) * size_t(w) + size_t(x)] > 0;
    }
    int InkIn(const Box& b) const
    {
        int ink = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                ink += Ink(x, y);
        return ink;
    }
    // A glyph of at least 3 x 3 texels inked over nearly all its box, and
    // throughout its inside (all but its outer ring), reads as a block whatever
    // letter it was meant to be: a letter keeps a gap between its strokes.
    bool ReadsAsBlock(const Box& b) const
    {
        const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        // Below 3 texels either way there is no inside left once the outer ring is taken off.
        if (bw < 3 || bh < 3)
            return false;
        const Box inside{b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
        const bool insideFull = InkIn(inside) == (bw - 2) * (bh - 2);
        // 20 and 17 test for 85 percent in whole numbers. A 5 by 6 box has 30 texels, so it needs
        // 26 inked (26 * 20 = 520 against 30 * 17 = 510), and all 12 of its inside.
        return insideFull && InkIn(b) * 20 >= bw * bh * 17;
    }
};

// Compares raw bytes with a default glyph, so a slot with even one field changed no longer counts
// as empty.
bool IsEmpty(const Glyph& g)
{
    static const Glyph kEmpty{};
    return std::memcmp(&g, &kEmpty, sizeof g) == 0;
}
// Every font the game writes text in, by its glyph file.
const char* const kTextFonts[] = {"picory.txt", "classified.txt", "softsquare.txt", "bubbletime.txt",
                                  "habit_mono.crf", "quip.crf", "capy_bold.crf", "habit_narrow_bold.crf",
                                  "virtue_narrow_bold.crf", "snuggle.crf"};
} // namespace

TEST_F(FontContentTest, EveryTextFontHoldsAsciiExtrasAndIconsAndLeavesCodeSlotsEmpty)
{
    for (const char* file : kTextFonts) {
        std::string name = file;
        // A font and its page share a name up to the dot: picory.txt goes with picory.png.
        std::string base = name.substr(0, name.find('.'));
        int texW = 0, texH = 0;
        ASSERT_TRUE(PageSize(base + ".png", texW, texH)) << base;
        // A new Font for each file, so no glyph of the previous font can fill a slot this one
        // lacks.
        auto font = std::make_unique<Font>();
        // The loader for .crf takes the file name, while a text font is read here and handed over
        // as bytes. Those are freed before the glyphs are looked at, so the parsed font must not
        // point into them.
        if (name.ends_with(".crf")) {
            ASSERT_TRUE(font->LoadCrfPage(name, 0, texW, texH, 0)) << name;
        } else {
            int size = 0;
            uint8_t* text = ReadDataFile(name, &size);
            ASSERT_NE(text, nullptr) << name;
            font->ParseTxt(reinterpret_cast<const char*>(text), size_t(size), texW, texH);
            FreeFileData(text);
        }
        EXPECT_GT(font->lineHeight, 0) << name;
        // The step from line to line has to be larger than the line height, or lines of text would
        // touch.
        EXPECT_GT(font->lineStep, font->lineHeight) << name;
        // The space needs an advance but no width or height, so it is left out of both branches
        // below.
        EXPECT_GT(font->glyphs[' '].advance, 0) << name;
        for (int slot = 0; slot < 256; ++slot) {
            const Glyph& g = font->glyphs[slot];
            // Slots 18 to 25, 33 to 126 and 128 to 209 must hold a glyph. The others, such as 127
            // and 210 to 255, must be untouched, apart from the space.
            bool wanted = (slot >= 18 && slot <= 25) || (slot > 32 && slot <= 126) || (slot >= 128 && slot <= 209);
            if (wanted) {
                EXPECT_GT(g.advance, 0) << name << " slot " << slot;
                EXPECT_GT(g.w, 0) << name << " slot " << slot;
                EXPECT_GT(g.h, 0) << name << " slot " << slot;
                // A coordinate above 1 would reach past the edge of the page.
                EXPECT_LE(g.u1, 1.0f) << name << " slot " << slot;
                EXPECT_LE(g.v1, 1.0f) << name << " slot " << slot;
            } else if (slot != ' ') {
                EXPECT_TRUE(IsEmpty(g)) << name << " slot " << slot;
            }
        }
    }
}

TEST_F(FontContentTest, TheBitmapFontHoldsAsciiWithAAndQuestionMark)
{
    int texW = 0, texH = 0;
    ASSERT_TRUE(PageSize("n64_0.png", texW, texH));
    int size = 0;
    uint8_t* bytes = ReadDataFile("n64.fnt", &size);
    ASSERT_NE(bytes, nullptr);
    BitmapFont font(bytes, size, 0, texW, texH);
    // The font is used after its bytes are gone, so the constructor must have taken what it needs.
    FreeFileData(bytes);
    EXPECT_GT(font.lineHeight, 0.0f);
    for (int c = 32; c <= 126; ++c)
        EXPECT_TRUE(font.HasGlyph(c)) << c;
    EXPECT_FLOAT_EQ(font.FindGlyph('A')->yoff, 0.0f);
    // 0xE9 is é in Latin-1 and Unicode, a character beyond the ASCII range checked above.
    EXPECT_TRUE(font.HasGlyph(0xE9));
}

TEST_F(FontContentTest, EveryGlyphOfEveryFontHasInkAndNoneIsAFilledBox)
{
    for (const char* file : kTextFonts) {
        std::string name = file;
        std::string base = name.substr(0, name.find('.'));
        InkPage page;
        ASSERT_TRUE(page.Load(base + ".png")) << base;
        auto font = std::make_unique<Font>();
        if (name.ends_with(".crf")) {
            // The page size must be that of the loaded pixels, because BoxOf multiplies by the
            // same size to get back to texels.
            ASSERT_TRUE(font->LoadCrfPage(name, 0, page.w, page.h, 0)) << name;
        } else {
            int size = 0;
            uint8_t* text = ReadDataFile(name, &size);
            ASSERT_NE(text, nullptr) << name;
            font->ParseTxt(reinterpret_cast<const char*>(text), size_t(size), page.w, page.h);
            FreeFileData(text);
        }
        for (int slot = 0; slot < 256; ++slot) {
            const Glyph& g = font->glyphs[slot];
            // The space has no ink to find, and an empty slot has no box. Which slots may be empty
            // is checked by the first test.
            if (slot == ' ' || IsEmpty(g))
                continue;
            const InkPage::Box box = page.BoxOf(g.u0, g.u1, g.v0, g.v1);
            // No ink at all would mean that the box misses its drawing or that the glyph was never
            // drawn.
            EXPECT_GT(page.InkIn(box), 0) << name << " slot " << slot;
            EXPECT_FALSE(page.ReadsAsBlock(box)) << name << " slot " << slot << " reads as a block";
        }
    }
    InkPage page;
    ASSERT_TRUE(page.Load("n64_0.png"));
    int size = 0;
    uint8_t* bytes = ReadDataFile("n64.fnt", &size);
    ASSERT_NE(bytes, nullptr);
    BitmapFont n64(bytes, size, 0, page.w, page.h);
    FreeFileData(bytes);
    // Starts at 33 because the space at 32 has no ink.
    for (int c = 33; c <= 126; ++c) {
        const BitmapFont::Glyph* g = n64.FindGlyph(c);
        // Has to stop the test, since the glyph is read on the next line.
        ASSERT_NE(g, nullptr) << c;
        const InkPage::Box box = page.BoxOf(g->u0, g->u1, g->v0, g->v1);
        EXPECT_GT(page.InkIn(box), 0) << "n64 " << c;
        EXPECT_FALSE(page.ReadsAsBlock(box)) << "n64 " << c << " reads as a block";
    }
}
