// Draws a line in each of the game's eleven fonts for real through OpenGL (a hidden
// window's context on the test display), from the generated font files of the
// program folder, and checks the read-back pixels. The picture is kept as
// font_lines.png in the build folder for a look by eye.
#include "engine/App.h"
#include "engine/BitmapFont.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/GlApi.h"
#include "engine/GlyphMap.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "OffscreenGl.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
const uint32_t kClear = PackColour(16, 24, 48);
constexpr int kPixelsPerVirtual = 4;
constexpr int kWidth = 320 * kPixelsPerVirtual, kHeight = 180 * kPixelsPerVirtual;

const char* const kPages[] = {"n64_0.png", "picory.png", "classified.png", "softsquare.png", "bubbletime.png",
                              "habit_mono.png", "quip.png", "capy_bold.png", "habit_narrow_bold.png",
                              "virtue_narrow_bold.png", "snuggle.png"};

class FontGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display for OpenGL";
        gl.Open("font test");
        if (HasFatalFailure())
            return;
        savedBase = App::baseDir;
        savedW = App::drawW;
        savedH = App::drawH;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        FreeTextures();
        InitGraphics();
        for (const char* page : kPages)
            LoadImage(page, false, 0, 0, 0);
        LoadGameFonts();
    }
    void TearDown() override
    {
        if (!gl.context)
            return;
        FreeGameFonts();
        FreeTextures();
        gl.ReleaseTarget();
        SetProgramFolders(savedBase);
        App::drawW = savedW;
        App::drawH = savedH;
        gl.Close();
    }

    void BeginOffscreen()
    {
        gl.BindTarget(kWidth, kHeight);
        if (HasFatalFailure())
            return;
        SetupViewport();
        BeginBatch();
        ClearScreen(kClear);
    }
    void ReadBack()
    {
        FlushBatch();
        OffscreenGl::ReadPixels(kWidth, kHeight, pixels);
    }
    // The colour at the centre of a virtual pixel, rows counted from the top.
    uint32_t At(int vx, int vy) const
    {
        int x = vx * kPixelsPerVirtual + kPixelsPerVirtual / 2;
        int y = kHeight - 1 - (vy * kPixelsPerVirtual + kPixelsPerVirtual / 2);
        const uint8_t* p = &pixels[size_t((y * kWidth + x) * 4)];
        return PackColour(p[0], p[1], p[2]);
    }
    // Left and right virtual columns of everything drawn in rows top..bottom; -1 when none.
    std::pair<int, int> InkColumns(int top, int bottom) const
    {
        int left = -1, right = -1;
        for (int vx = 0; vx < 320; ++vx)
            for (int vy = std::max(top, 0); vy <= std::min(bottom, 179); ++vy)
                if (At(vx, vy) != kClear) {
                    if (left < 0)
                        left = vx;
                    right = vx;
                }
        return {left, right};
    }
    void SaveForEyes(const char* name) const
    {
        std::vector<uint8_t> upright(pixels.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&pixels[size_t((kHeight - 1 - y) * kWidth * 4)], kWidth * 4, &upright[size_t(y * kWidth * 4)]);
        std::string path = std::string(TEST_GAME_DIR) + "/../" + name;
        stbi_write_png(path.c_str(), kWidth, kHeight, 4, upright.data(), kWidth * 4);
    }

    OffscreenGl gl;
    std::vector<uint8_t> pixels;
    std::string savedBase;
    int savedW = 0, savedH = 0;
};
} // namespace

TEST_F(FontGlTest, EachFontDrawsAReadableLine)
{
    ASSERT_NE(BitmapFont::debugFont, nullptr);
    ASSERT_GT(BitmapFont::debugFont->lineHeight, 0.0f);
    struct Line { Font* font; std::string text; };
    const std::string name = std::string(ColorCode(1)) + "Se\xC3\xB1or Bob" + ColorResetCode();
    const Line lines[] = {
        {Font::picory, "Drag horse outside trailer ~ Win? Place?"},
        {Font::classified, "$1250 1st 2nd 3rd Lost Horse!"},
        {Font::softsquare, "Race 4 odds prize x12 Reward $500"},
        {Font::bubbletime, "Saloon $300"},
        {Font::habitMono, "SAMPLING DNA... R:3/8 T:1.5"},
        {Font::quip, "Age: Races: Entry Fee $20"},
        {Font::capyBold, "Wild Horse 7 \xE2\x80\x9CUnknown\xE2\x80\x9D"},
        {Font::habitNarrowBold, "Howdy, " + name + "! \xE1\x8E\xA0 \xC3\x80\xC3\xA9\xC3\xBC\xC3\x9F \xE2\x82\xAC"},
        {Font::virtueNarrowBold, "Continue  Reset Game  Sound  Music"},
        {Font::snuggle, "O'er Yonder Acres  Sue's Glues"},
    };
    BeginOffscreen();
    BitmapFont::debugFont->Draw(4, 3, 0, 1.0f, kWhite, "1.3001 Hasty Canter beta");
    int y = 12;
    std::vector<int> baselines;
    for (const Line& line : lines) {
        ASSERT_NE(line.font, nullptr);
        ASSERT_GT(line.font->lineHeight, 0);
        y += line.font->lineHeight + 4;
        baselines.push_back(y);
        line.font->DrawText(4, float(y), 0, 1.0f, kWhite, line.text.c_str());
    }
    ReadBack();
    SaveForEyes("font_lines.png");

    auto [devLeft, devRight] = InkColumns(3, 3 + int(BitmapFont::debugFont->lineHeight) - 1);
    EXPECT_GE(devLeft, 4);
    EXPECT_LE(devLeft, 5);
    EXPECT_NEAR(devRight, 4 + BitmapFont::debugFont->TextWidth("1.3001 Hasty Canter beta", false), 3.0f);
    for (size_t i = 0; i < std::size(lines); ++i) {
        const Font& font = *lines[i].font;
        // the capitals' band: every line has ink from its first letter to about its measured end
        auto [left, right] = InkColumns(baselines[i] - font.lineHeight, baselines[i] - 1);
        int width = font.TextWidth(lines[i].text.c_str());
        EXPECT_GE(left, 4) << lines[i].text;
        EXPECT_LE(left, 5) << lines[i].text;
        EXPECT_LE(right, 4 + width) << lines[i].text;
        EXPECT_GE(right, 4 + width - 3) << lines[i].text;
    }
}

TEST_F(FontGlTest, GlyphPixelsMatchTheirDesignAndColourCodesTint)
{
    BeginOffscreen();
    // 'H' of the regular font: columns 0 and 4 full, the middle row full
    Font::picory->DrawText(10, 20, 0, 1.0f, kWhite, "H");
    const std::string coloured = std::string(ColorCode(3)) + "I" + ColorResetCode() + "I";
    Font::habitNarrowBold->DrawText(30, 20, 0, 1.0f, kWhite, coloured.c_str());
    ReadBack();
    for (int row = 0; row < 7; ++row) {
        int vy = 20 - 7 + row;
        EXPECT_EQ(At(10, vy), kWhite) << row;
        EXPECT_EQ(At(14, vy), kWhite) << row;
        EXPECT_EQ(At(12, vy), row == 3 ? kWhite : kClear) << row;
    }
    EXPECT_EQ(At(15, 16), kClear);
    // "I" is three wide with a full top row: the first in palette colour 3, the second white
    EXPECT_EQ(At(31, 13), Palette16[3]);
    EXPECT_EQ(At(35, 13), kWhite);
}
