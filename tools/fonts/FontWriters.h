/*
 * Turns a PixelFont into a texture page and a description of it in one of three formats. PackFont
 * comes first: it trims the glyphs, gives each a box on the page and paints it, and the FontPage
 * it returns is what WritePagePng and the three description writers read. The writers also take
 * line metrics from the PixelFont, so they need the same font that was packed. Vertical offsets
 * are kept from the baseline, and only the BMFont writer shifts them to the top of the line. Each
 * writer returns false when its file could not be written.
 */
#pragma once
// Writes a pixel font as the game reads it: the glyph page (white with alpha),
// and the ".txt", ".fxml" or BMFont description of where each glyph lies.
#include "engine/GlyphMap.h"
#include "engine/Utf8.h"
#include "tools/fonts/PixelGlyph.h"

#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

// A glyph may be at most 254 wide to keep an empty column on either side.
constexpr int kPageWidth = 256;

// The box is in page texels. The yoff runs from the baseline to the box's top row and is negative
// above it.
struct PlacedGlyph {
    uint32_t codePoint;
    int slot;
    int x, y, w, h;
    int xoff, yoff, advance;
};

// The pixels are four bytes each, row after row from the top, so rgba holds w * h * 4 bytes.
// PackFont sets the height.
struct FontPage {
    int w = kPageWidth, h = 0;
    std::vector<uint8_t> rgba;
    std::vector<PlacedGlyph> placed; // in code point order
};

struct KernPair {
    uint32_t left, right;
    int amount;
};

// Lays the glyphs out in shelves, one empty texel between neighbours, and paints
// them white on a clear page.
inline FontPage PackFont(const PixelFont& font)
{
    FontPage page;
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<PixelGlyph, PlacedGlyph>> boxes;
    for (const auto& [codePoint, glyph] : font.glyphs) {
        PixelGlyph trimmed = TrimRows(glyph);
        // With a cap height of 9, a glyph whose first inked row is 2 gets yoff -7, and one
        // starting at row 9 gets 0, right below the capitals.
        PlacedGlyph p{codePoint, DrawnSlot(codePoint), 0, 0, trimmed.Width(), trimmed.Height(),
                      0, trimmed.top - font.capHeight, glyph.advance};
        // A glyph without ink takes no width on the page but keeps its advance.
        if (trimmed.Height() == 0)
            p.w = 0;
        // The 1 keeps a free column at the right edge: at x 250 a glyph 5 wide still fits, one 6
        // wide opens a new shelf below the tallest glyph of this one.
        if (x + p.w + 1 > kPageWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.w + 1;
        shelf = std::max(shelf, p.h);
        boxes.push_back({trimmed, p});
    }
    // Leaves an empty row at the bottom and rounds up to a multiple of four: y 21 with a shelf of
    // 9 needs 31 rows and gets 32.
    page.h = (y + shelf + 1 + 3) / 4 * 4;
    page.rgba.assign(size_t(page.w) * size_t(page.h) * 4, 0);
    // Painting waits for a second pass because the page's height is known only after the last
    // glyph is placed.
    for (auto& [glyph, p] : boxes) {
        for (int gy = 0; gy < p.h; ++gy)
            for (int gx = 0; gx < p.w; ++gx) {
                size_t at = (size_t(p.y + gy) * size_t(page.w) + size_t(p.x + gx)) * 4;
                bool ink = glyph.Ink(gx, gy);
                // The whole box is white and alpha alone tells ink from background; the gaps
                // between boxes stay zero in all four bytes.
                page.rgba[at] = page.rgba[at + 1] = page.rgba[at + 2] = 255;
                page.rgba[at + 3] = ink ? 255 : 0;
            }
        page.placed.push_back(p);
    }
    return page;
}

inline bool WritePagePng(const std::string& path, const FontPage& page)
{
    return stbi_write_png(path.c_str(), page.w, page.h, 4, page.rgba.data(), page.w * 4) != 0;
}

namespace font_writer {
inline std::string Joined(const std::vector<int>& values)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

inline std::string XmlChar(uint32_t codePoint)
{
    // These three are enough for text between tags; quotes would matter only inside attributes.
    switch (codePoint) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return EncodeUtf8(codePoint);
    }
}

inline bool WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps line ends and the BMFont bytes as they are on every platform.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing stands first so that it happens even after a short write, and its own failure counts
    // too, since buffered bytes may only reach the disk then.
    return std::fclose(file) == 0 && ok;
}

inline void Put16(std::string& out, int v)
{
    // Low byte first. Negative offsets go out in two's complement: -2 becomes FE FF.
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, int(v & 0xFFFF));
    Put16(out, int(v >> 16));
}

inline void PutBlock(std::string& out, int type, const std::string& contents)
{
    out += char(type);
    // The length covers the contents only, not the type byte or these four bytes.
    Put32(out, uint32_t(contents.size()));
    out += contents;
}
} // namespace font_writer

// The positional text format: lineHeight on line 2, base on line 3 (lineStep =
// lineHeight - base), the glyph table on lines 6 to 13, kerning triples on line 14.
inline bool WriteTxtFont(const std::string& path, const std::string& name, const PixelFont& font,
                         const FontPage& page, const std::vector<KernPair>& kerning)
{
    using font_writer::Joined;
    std::vector<int> slots, advance, xoff, yoff, w, h, x, y, kern;
    // The space leads every column and has no box, hence the zeros. Entry n of each column
    // describes the same glyph, so a new column needs its space entry too.
    slots.push_back(kSlotSpace);
    advance.push_back(font.spaceAdvance);
    for (std::vector<int>* column : {&xoff, &yoff, &w, &h, &x, &y})
        column->push_back(0);
    for (const PlacedGlyph& p : page.placed) {
        slots.push_back(p.slot);
        advance.push_back(p.advance);
        xoff.push_back(p.xoff);
        yoff.push_back(p.yoff);
        w.push_back(p.w);
        h.push_back(p.h);
        x.push_back(p.x);
        y.push_back(p.y);
    }
    for (const KernPair& k : kerning) {
        kern.push_back(DrawnSlot(k.left));
        kern.push_back(DrawnSlot(k.right));
        kern.push_back(k.amount);
    }
    std::string text;
    text += "name=" + name + "\n";
    text += "size=" + std::to_string(font.capHeight) + "\n";
    text += "lineHeight=" + std::to_string(font.capHeight) + "\n";
    // Usually negative, which is fine for a reader that subtracts it: cap height 9 and line step
    // 12 give -3, and 9 - (-3) is 12 again.
    text += "base=" + std::to_string(font.capHeight - font.lineStep) + "\n";
    text += "pageWidth=" + std::to_string(page.w) + "\n";
    text += "pageHeight=" + std::to_string(page.h) + "\n";
    text += "slots=" + Joined(slots) + "\n";
    text += "advance=" + Joined(advance) + "\n";
    text += "xoff=" + Joined(xoff) + "\n";
    text += "yoff=" + Joined(yoff) + "\n";
    text += "width=" + Joined(w) + "\n";
    text += "height=" + Joined(h) + "\n";
    text += "x=" + Joined(x) + "\n";
    text += "y=" + Joined(y) + "\n";
    text += "kerning=" + Joined(kern) + "\n";
    return font_writer::WriteText(path, text);
}

// The XML source that CompileFxmlFont turns into a ".crf" file.
inline bool WriteFxmlFont(const std::string& path, const PixelFont& font, const FontPage& page,
                          const std::vector<KernPair>& kerning)
{
    using font_writer::XmlChar;
    std::string xml = "<font>\n";
    xml += "  <size>" + std::to_string(font.capHeight) + "</size>\n";
    xml += "  <line_gap>" + std::to_string(font.lineStep) + "</line_gap>\n";
    xml += "  <space_w>" + std::to_string(font.spaceAdvance) + "</space_w>\n";
    xml += "  <glyphs>\n";
    for (const PlacedGlyph& p : page.placed) {
        xml += "    <glyph><chr>" + XmlChar(p.codePoint) + "</chr>";
        xml += "<x>" + std::to_string(p.x) + "</x><y>" + std::to_string(p.y) + "</y>";
        xml += "<w>" + std::to_string(p.w) + "</w><h>" + std::to_string(p.h) + "</h>";
        xml += "<off_x>" + std::to_string(p.xoff) + "</off_x><off_y>" + std::to_string(p.yoff) + "</off_y>";
        xml += "<adv>" + std::to_string(p.advance) + "</adv></glyph>\n";
    }
    xml += "  </glyphs>\n  <kerning>\n";
    for (const KernPair& k : kerning)
        xml += "    <pair><left>" + XmlChar(k.left) + "</left><right>" + XmlChar(k.right) + "</right><kern>" +
               std::to_string(k.amount) + "</kern></pair>\n";
    xml += "  </kerning>\n</font>\n";
    return font_writer::WriteText(path, xml);
}

// BMFont binary, version 3: info, common, pages and chars blocks.
inline bool WriteBmFont(const std::string& path, const std::string& faceName, const std::string& pageFile,
                        const PixelFont& font, const FontPage& page)
{
    using namespace font_writer;
    // Room above the capitals for accents: the line's top lies three rows higher.
    const int base = font.capHeight + 3;
    std::string info;
    Put16(info, font.capHeight);
    // The explicit length keeps the zero bytes; a plain literal would end at the first one.
    info += std::string("\0\0", 2); // bit field, character set
    Put16(info, 100);               // no vertical stretch
    info += char(1);                // supersampling level
    info += std::string(4, '\0');   // padding
    info += std::string(2, '\0');   // spacing
    info += '\0';                   // outline
    info += faceName + '\0';
    std::string common;
    Put16(common, font.lineStep);
    Put16(common, base);
    Put16(common, page.w);
    Put16(common, page.h);
    Put16(common, 1);
    common += std::string("\0\0\0\0\0", 5);
    std::string pages = pageFile + '\0';
    std::string chars;
    // Each record must come to 20 bytes (4 + 7 * 2 + 1 + 1), as a reader gets the number of glyphs
    // from the block's size.
    auto putChar = [&chars](uint32_t id, int x, int y, int w, int h, int xoff, int yoff, int xadvance) {
        Put32(chars, id);
        for (int v : {x, y, w, h, xoff, yoff, xadvance})
            Put16(chars, v);
        chars += '\0';
        chars += char(15);
    };
    putChar(' ', 0, 0, 0, 0, 0, 0, font.spaceAdvance);
    // BMFont measures down from the line's top: with cap height 9 the base is 12, so a capital's
    // yoff of -9 becomes 3.
    for (const PlacedGlyph& p : page.placed)
        putChar(p.codePoint, p.x, p.y, p.w, p.h, p.xoff, p.yoff + base, p.advance);
    std::string file = "BMF";
    file += char(3);
    PutBlock(file, 1, info);
    PutBlock(file, 2, common);
    PutBlock(file, 3, pages);
    PutBlock(file, 4, chars);
    return WriteText(path, file);
}
