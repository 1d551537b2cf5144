// The fonts the build generates into the program folder hold every glyph the
// game can ask for, on pages the loaders can address.
#include "engine/App.h"
#include "engine/BitmapFont.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/GlyphMap.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
class FontContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = App::baseDir;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
    }
    void TearDown() override { SetProgramFolders(saved); }

    static bool PageSize(const std::string& png, int& w, int& h)
    {
        int channels = 0;
        return stbi_info((std::string(TEST_GAME_DIR) + "/data/" + png).c_str(), &w, &h, &channels) != 0;
    }
    std::string saved;
};

bool IsEmpty(const Glyph& g)
{
    static const Glyph kEmpty{};
    return std::memcmp(&g, &kEmpty, sizeof g) == 0;
}
} // namespace

TEST_F(FontContentTest, EveryTextFontHoldsAsciiExtrasAndIconsAndLeavesCodeSlotsEmpty)
{
    const char* const fonts[] = {"picory.txt", "classified.txt", "softsquare.txt", "bubbletime.txt",
                                 "habit_mono.crf", "quip.crf", "capy_bold.crf", "habit_narrow_bold.crf",
                                 "virtue_narrow_bold.crf", "snuggle.crf"};
    for (const char* file : fonts) {
        std::string name = file;
        std::string base = name.substr(0, name.find('.'));
        int texW = 0, texH = 0;
        ASSERT_TRUE(PageSize(base + ".png", texW, texH)) << base;
        auto font = std::make_unique<Font>();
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
        EXPECT_GT(font->lineStep, font->lineHeight) << name;
        EXPECT_GT(font->glyphs[' '].advance, 0) << name;
        for (int slot = 0; slot < 256; ++slot) {
            const Glyph& g = font->glyphs[slot];
            bool wanted = (slot >= 18 && slot <= 25) || (slot > 32 && slot <= 126) || (slot >= 128 && slot <= 209);
            if (wanted) {
                EXPECT_GT(g.advance, 0) << name << " slot " << slot;
                EXPECT_GT(g.w, 0) << name << " slot " << slot;
                EXPECT_GT(g.h, 0) << name << " slot " << slot;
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
    FreeFileData(bytes);
    EXPECT_GT(font.lineHeight, 0.0f);
    for (int c = 32; c <= 126; ++c)
        EXPECT_TRUE(font.HasGlyph(c)) << c;
    EXPECT_FLOAT_EQ(font.FindGlyph('A')->yoff, 0.0f);
    EXPECT_TRUE(font.HasGlyph(0xE9));
}
