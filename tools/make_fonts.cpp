// Writes the game's fonts into the program folder: for each font its glyph page
// (a PNG named after the font), and its ".txt" file, or its ".fxml" source
// compiled into the ".crf" file the game loads, or the BMFont file "n64.fnt".
// The glyphs are our own pixel designs, held as text in tools/fonts/.
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "tools/fonts/FontWriters.h"
#include "tools/fonts/RegularGlyphs.h"
#include "tools/fonts/SmallGlyphs.h"

#include <cstdio>
#include <functional>

namespace {
enum class Format { Txt, Crf, BmFont };

// name is the base of the file names written for the font. build is a function, so the glyphs are
// made only when the job's turn comes. kerned has no effect for BmFont, whose writer is not handed
// any pairs.
struct FontJob {
    const char* name;
    Format format;
    std::function<PixelFont()> build;
    bool kerned;
};

bool IsIcon(uint32_t codePoint)
{
    return codePoint >= kFirstIconCodePoint && codePoint < kFirstIconCodePoint + 8;
}

// The same font with every glyph but the icons changed by change.
PixelFont Derived(PixelFont font, const std::function<PixelGlyph(const PixelGlyph&)>& change)
{
    // font is a by-value copy, so the caller's font stays as it was. Only glyphs change here; cap
    // height, line step and space advance are left for the caller to adjust.
    for (auto& [codePoint, glyph] : font.glyphs)
        if (!IsIcon(codePoint))
            glyph = change(glyph);
    return font;
}

// The smeared glyphs come first and the hand-drawn bold ones then replace them; the other way
// round the drawn ones would be smeared as well.
PixelFont Bold(const PixelFont& font)
{
    PixelFont bold = Derived(font, Embolden);
    for (const GlyphRow& row : regular::kBoldGlyphs)
        bold.glyphs[row.codePoint] = ParseGlyph(row.rows, row.top);
    // Matches the one extra column of advance that Embolden gives the letters.
    bold.spaceAdvance += 1;
    return bold;
}

PixelFont Mono(const PixelFont& font, int cell)
{
    // A glyph 3 wide in a cell of 6 gets a 5-wide box with one empty column on its left. One wider
    // than cell - 1 keeps its full width, yet the pen still moves by the cell.
    PixelFont mono = Derived(font, [cell](const PixelGlyph& g) { return InCell(g, cell); });
    // Derived left the icons alone, so their advance is set here. It is raised to the cell but not
    // cut down to it: in a cell of 6 an advance of 3 becomes 6, while 9 stays 9.
    for (auto& [codePoint, glyph] : mono.glyphs)
        if (IsIcon(codePoint))
            glyph.advance = std::max(glyph.advance, cell);
    mono.spaceAdvance = cell;
    return mono;
}

// Doubles the icons too, unlike the forms made through Derived. It starts from an empty font, so
// each metric has to be carried over by hand, including any field later added to PixelFont.
PixelFont Big(const PixelFont& font)
{
    PixelFont big;
    for (const auto& [codePoint, glyph] : font.glyphs)
        big.glyphs[codePoint] = Doubled(glyph);
    big.capHeight = font.capHeight * 2;
    big.lineStep = font.lineStep * 2;
    big.spaceAdvance = font.spaceAdvance * 2;
    return big;
}

// Pairs that look loose in the proportional fonts.
std::vector<KernPair> KerningFor(const PixelFont& font)
{
    const char* pairs[] = {"AV", "VA", "AT", "TA", "AY", "YA", "LT", "LY", "LV", "To", "Te", "Ta", "Ty", "Yo",
                           "Ye", "Ya", "Vo", "Ve", "Va", "P.", "P,", "F.", "F,", "T.", "T,", "r.", "r,"};
    std::vector<KernPair> kerning;
    // A pair is kept only when the font has both characters. They are plain ASCII, so the cast
    // from char cannot turn negative.
    for (const char* pair : pairs)
        if (font.glyphs.count(uint32_t(pair[0])) && font.glyphs.count(uint32_t(pair[1])))
            kerning.push_back({uint32_t(pair[0]), uint32_t(pair[1]), -1});
    return kerning;
}

bool WriteFont(const FontJob& job)
{
    PixelFont font = job.build();
    // The image and the description files are both written from this one page, so the glyph
    // positions in them agree.
    FontPage page = PackFont(font);
    std::vector<KernPair> kerning = job.kerned ? KerningFor(font) : std::vector<KernPair>{};
    std::string name = job.name;
    std::string pageName = job.format == Format::BmFont ? name + "_0.png" : name + ".png";
    if (!WritePagePng(DataFolder() + pageName, page)) {
        std::fprintf(stderr, "make_fonts: cannot write %s\n", pageName.c_str());
        return false;
    }
    switch (job.format) {
    case Format::Txt:
        return WriteTxtFont(DataFolder() + name + ".txt", name, font, page, kerning);
    case Format::Crf:
        // The source has to be on disk before the next call, which is given only the font's name.
        if (!WriteFxmlFont(DataFolder() + name + ".fxml", font, page, kerning))
            return false;
        CompileFxmlFont(name, 0);
        return true;
    case Format::BmFont:
        return WriteBmFont(DataFolder() + name + ".fnt", name, pageName, font, page);
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fonts <program folder>\n");
        return 1;
    }
    SetProgramFolders(std::string(argv[1]) + "/");
    // The page names made from this table are also listed in kImageNames in make_art, which keeps
    // sprites from taking them; a new font needs its page name added there.
    const FontJob jobs[] = {
        {"picory", Format::Txt, [] { return regular::Build(); }, true},
        {"classified", Format::Txt, [] { return Bold(regular::Build()); }, true},
        {"softsquare", Format::Txt, [] { return small::Build(); }, false},
        {"bubbletime", Format::Txt, [] { return Big(regular::Build()); }, true},
        {"habit_mono", Format::Crf, [] { return Mono(small::Build(), 4); }, false},
        {"quip", Format::Crf, [] { return regular::Build(); }, true},
        {"capy_bold", Format::Crf, [] { return Bold(regular::Build()); }, true},
        {"habit_narrow_bold", Format::Crf, [] { return regular::Build(); }, true},
        {"virtue_narrow_bold", Format::Crf, [] { return regular::Build(); }, true},
        {"snuggle", Format::Crf, [] { return regular::Build(); }, true},
        {"n64", Format::BmFont, [] { return Mono(regular::Build(), 6); }, false},
    };
    for (const FontJob& job : jobs)
        if (!WriteFont(job))
            return 1;
    return 0;
}
