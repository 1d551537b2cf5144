/*
 * Checks the binary .crf font pages from both ends: loading a page into a Font, and compiling an
 * .fxml source into the same bytes. Each test gets a temporary program folder; the helpers write
 * and read files in its data folder, while the font code is given bare names and finds them
 * through the program folders. One hand-made byte table is the base of the loading tests, which
 * read it whole, cut it short or give it false counts. The compiler test compares its output byte
 * for byte and then loads it, so reader and writer must agree on the format.
 */
#include "engine/App.h"
#include "engine/ByteStream.h"
#include "engine/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A program folder of our own for font files.
class FontCrfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folders are global, so the old base must be kept before SetProgramFolders
        // replaces it.
        saved = App::baseDir;
        // Process number and test name together keep tests that run at the same time in separate
        // processes out of each other's folder.
        root = fs::temp_directory_path() / ("fetlox_crf_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run with the same process number would upset the tests that
        // expect a file to be absent.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        SetProgramFolders(root.string() + "/");
    }
    void TearDown() override
    {
        SetProgramFolders(saved);
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a font reads the file.
        std::ofstream(root / "data" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void WriteText(const std::string& name, const std::string& text) { std::ofstream(root / "data" / name) << text; }
    // A file that can't be opened gives an empty vector, so check the size before indexing.
    std::vector<uint8_t> Read(const std::string& name)
    {
        std::ifstream in(root / "data" / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Texture 5 is just a number to find again in the font, and 64 x 32 is the page size that
    // pixel positions are divided by. The font is returned even when loading fails, so that a test
    // can look at what is left in it.
    std::unique_ptr<Font> Load(const std::string& name, int extraAdvance = 0, bool* ok = nullptr)
    {
        auto font = std::make_unique<Font>();
        bool loaded = font->LoadCrfPage(name, 5, 64, 32, extraAdvance);
        if (ok)
            *ok = loaded;
        return font;
    }

    std::string saved;
    fs::path root;
};

// Line step 10, space 3; 'B' 5 x 7, 'i' 1 x 7 and the first icon 6 x 6; 'B' kerned -1 before 'i'.
const std::vector<uint8_t> kCrf = {
    1, 7, 10, 3, 3, 0, 0, 0, 1, 0, 0, 0,
    'B', 0, 0, 5, 7, 0, 0xF9, 6,
    'i', 6, 0, 1, 7, 0, 0xF9, 2,
    18, 8, 8, 6, 6, 0, 0xFA, 7,
    'B', 'i', 0xFF,
};

// Compares the raw bytes of every glyph, kerning included, with a zeroed one. The texture is left
// out because a failed load still sets it.
bool IsEmpty(const Font& font)
{
    static const Glyph kEmpty{};
    for (const Glyph& g : font.glyphs)
        if (std::memcmp(&g, &kEmpty, sizeof g) != 0)
            return false;
    return font.lineHeight == 0 && font.lineStep == 0;
}
} // namespace

TEST_F(FontCrfTest, ReadsGlyphsKerningAndHeaderMetrics)
{
    Write("f.crf", kCrf);
    bool ok = false;
    std::unique_ptr<Font> font = Load("f.crf", 1, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(font->texture, 5);
    EXPECT_EQ(font->lineHeight, 7); // the height of 'B'
    EXPECT_EQ(font->lineStep, 10);
    EXPECT_EQ(font->base, 0);
    EXPECT_EQ(font->glyphs['B'].advance, 7);
    EXPECT_EQ(font->glyphs[' '].advance, 4);
    // A glyph record is slot, x, y, w, h, xoff, yoff, advance, one byte each; the offsets are
    // signed, so 0xF9 is -7.
    EXPECT_EQ(font->glyphs['i'].yoff, -7);
    EXPECT_FLOAT_EQ(font->glyphs['i'].u0, 6.0f / 64);
    EXPECT_FLOAT_EQ(font->glyphs['i'].u1, 7.0f / 64);
    EXPECT_FLOAT_EQ(font->glyphs[18].v1, 14.0f / 32);
    EXPECT_EQ(font->glyphs['B'].kern['i'], -1);

    // widths with the extra advance: B 7, i 3, space 4, icon 8
    struct Case { const char* text; int width; };
    // The last glyph's gap of 1 is taken off: "Bi" is 7 - 1 + 3 - 1 = 8, and "B i" is 7 + 4 + 3 -
    // 1 = 13 without kerning. U+0142 falls back to an icon that this page lacks, which leaves 0 -
    // 1 = -1.
    const Case cases[] = {{"Bi", 8}, {"B i", 13}, {"iB", 9}, {"\xC5\x82", -1}, {"\xE1\x8E\xA0", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(font->TextWidth(c.text), c.width) << c.text;
    std::vector<TextPiece> pieces;
    // Align 2 centres: half of width 8 puts 'B' at 50 - 4 = 46 and 'i' at 46 + 7 - 1 = 52, its top
    // at 20 - 7 = 13. Piece 0 is the starting colour, so the glyphs begin at index 1.
    font->LayOutText(50, 20, 2, 1.0f, 0xFFFFFFFF, "Bi", pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[1].x, 46.0f);
    EXPECT_FLOAT_EQ(pieces[2].x, 52.0f);
    EXPECT_FLOAT_EQ(pieces[2].y, 13.0f);
}

TEST_F(FontCrfTest, AnUnreadableFileLeavesTheFontEmptyEvenAfterAGoodOne)
{
    Write("f.crf", kCrf);
    std::unique_ptr<Font> good = Load("f.crf");
    ASSERT_FALSE(IsEmpty(*good));
    bool ok = true;
    std::unique_ptr<Font> missing = Load("missing.crf", 0, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(IsEmpty(*missing));
    EXPECT_EQ(missing->texture, 5);
    EXPECT_EQ(missing->TextWidth("Bi"), -1);
}

TEST_F(FontCrfTest, TruncatedFilesKeepWhatIsComplete)
{
    // The header takes 12 bytes, a glyph 8 and a kerning pair 3, so the glyphs end at 12 + 3 * 8 =
    // 36 and the whole table at 39.
    auto cut = [](size_t size) { return std::vector<uint8_t>(kCrf.begin(), kCrf.begin() + long(size)); };
    std::vector<uint8_t> manyGlyphs = kCrf;
    manyGlyphs[4] = 0xFF; // claims 0xFFFFFF03 glyph records
    manyGlyphs[5] = manyGlyphs[6] = manyGlyphs[7] = 0xFF;
    std::vector<uint8_t> manyKerns = kCrf;
    // This is the top byte of the little-endian pair count, which becomes 0x7F000001; the one
    // complete pair must still be read.
    manyKerns[11] = 0x7F;

    struct Case { const char* what; std::vector<uint8_t> file; bool loads; int glyphsWithAdvance; int kernBi; };
    // With the glyph count too large, the 3 kerning bytes count as the start of a fourth record.
    // That record is incomplete and dropped, and no pair is left to read.
    const Case cases[] = {
        {"short header", cut(8), false, 0, 0},
        {"header only", cut(12), true, 1, 0},          // only the space's advance
        {"half a glyph record", cut(16), true, 1, 0},
        {"one glyph", cut(20), true, 2, 0},
        {"glyphs without kerning", cut(36), true, 4, 0},
        {"glyph count too large", manyGlyphs, true, 4, 0},
        {"kerning count too large", manyKerns, true, 4, -1},
    };
    for (const Case& c : cases) {
        Write("t.crf", c.file);
        bool ok = false;
        std::unique_ptr<Font> font = Load("t.crf", 0, &ok);
        EXPECT_EQ(ok, c.loads) << c.what;
        int withAdvance = 0;
        // The space has no record; its advance comes from the header, so it adds one to the number
        // of complete glyphs.
        for (const Glyph& g : font->glyphs)
            withAdvance += g.advance != 0;
        EXPECT_EQ(withAdvance, c.glyphsWithAdvance) << c.what;
        EXPECT_EQ(font->glyphs['B'].kern['i'], c.kernBi) << c.what;
    }
}

TEST_F(FontCrfTest, CompilerWritesRecordsInDocumentOrderWithSlotsAndLowBytes)
{
    WriteText("src.fxml",
              "<font><size>7</size><line_gap>10</line_gap><space_w>3</space_w>\n"
              "<glyphs>\n"
              " <g><chr>B</chr><x>0</x><y>300</y><w>5</w><h>7</h><off_x>-1</off_x><off_y>-7</off_y><adv>6</adv></g>\n"
              " <g><chr>\xC3\xA9</chr><x>6</x><y>0</y><w>4</w><h>9</h><off_x>0</off_x><off_y>-9</off_y><adv>5</adv></g>\n"
              " <g><chr>\xC5\x82</chr><x>1</x><y>2</y><w>3</w><h>4</h><off_x>5</off_x><off_y>6</off_y><adv>7</adv></g>\n"
              " <g><x>1</x></g>\n"
              " <g><chr>&lt;</chr><x>9</x></g>\n"
              "</glyphs>\n"
              "<kerning>\n"
              " <k><left>B</left><right>\xC3\xA9</right><kern>-1</kern></k>\n"
              " <k><left>B</left><right>\xC5\x82</right><kern>2</kern></k>\n"
              " <k><left>x</left><kern>1</kern></k>\n"
              " <k><left>&lt;</left><right>B</right><kern>3</kern></k>\n"
              "</kerning></font>\n");
    // Values are cut to their low byte: y 300 becomes 300 - 256 = 44. U+00E9 gets slot 174; a
    // glyph with an unsupported or missing character is still written, with slot 255. Kerning
    // pairs with such a character are dropped, so the header counts 5 glyphs but 2 pairs.
    CompileFxmlFont("src", 0);
    const std::vector<uint8_t> expected = {
        1, 7, 10, 3, 5, 0, 0, 0, 2, 0, 0, 0,
        'B', 0, 44, 5, 7, 0xFF, 0xF9, 6,
        174, 6, 0, 4, 9, 0, 0xF7, 5,
        255, 1, 2, 3, 4, 5, 6, 7,
        255, 1, 0, 0, 0, 0, 0, 0,
        '<', 9, 0, 0, 0, 0, 0, 0,
        'B', 174, 0xFF,
        '<', 'B', 3,
    };
    EXPECT_EQ(Read("src.crf"), expected);

    // A second argument other than 0 replaces the source's line_gap, here 10 by 12; 0 kept it.
    CompileFxmlFont("src", 12);
    std::vector<uint8_t> regap = Read("src.crf");
    ASSERT_GT(regap.size(), 2u);
    EXPECT_EQ(regap[2], 12);

    // the result loads back
    std::unique_ptr<Font> font = Load("src.crf");
    EXPECT_EQ(font->glyphs[174].h, 9);
    EXPECT_EQ(font->glyphs['B'].xoff, -1);
    EXPECT_EQ(font->glyphs['B'].kern[174], -1);
    EXPECT_EQ(font->lineStep, 12);
}

TEST_F(FontCrfTest, CompilerWritesNothingForAMissingOrBrokenSource)
{
    CompileFxmlFont("absent", 0);
    EXPECT_FALSE(fs::exists(root / "data" / "absent.crf"));
    WriteText("broken.fxml", "not xml at all <");
    CompileFxmlFont("broken", 0);
    EXPECT_FALSE(fs::exists(root / "data" / "broken.crf"));
}
