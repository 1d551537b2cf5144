#pragma once
// Pixel glyphs held as rows of text ('#' ink, '.' empty), and the few changes the
// font tool makes to them to derive bold, monospaced, doubled and accented forms.
#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct PixelGlyph {
    std::vector<std::string> rows; // all rows the same width
    int top = 0;                   // row of rows[0], counted from the cap top (negative above it)
    int advance = 0;

    int Width() const { return rows.empty() ? 0 : int(rows[0].size()); }
    int Height() const { return int(rows.size()); }
    bool Ink(int x, int y) const
    {
        return y >= 0 && y < Height() && x >= 0 && x < Width() && rows[size_t(y)][size_t(x)] == '#';
    }
};

// A whole pixel font: glyphs by code point, the cap height (the baseline lies at
// its bottom), the step from line to line and the space's advance.
struct PixelFont {
    std::map<uint32_t, PixelGlyph> glyphs;
    int capHeight = 0;
    int lineStep = 0;
    int spaceAdvance = 0;
};

// "rows separated by spaces" -> glyph starting at the cap top, advance width + 1.
inline PixelGlyph ParseGlyph(const std::string& text, int top = 0)
{
    PixelGlyph glyph;
    std::istringstream in(text);
    std::string row;
    while (in >> row)
        glyph.rows.push_back(row);
    size_t width = 0;
    for (const std::string& r : glyph.rows)
        width = std::max(width, r.size());
    for (std::string& r : glyph.rows)
        r.resize(width, '.');
    glyph.top = top;
    glyph.advance = int(width) + 1;
    return glyph;
}

inline PixelGlyph Blank(int w, int h, int top)
{
    PixelGlyph glyph;
    glyph.rows.assign(size_t(h), std::string(size_t(w), '.'));
    glyph.top = top;
    glyph.advance = w + 1;
    return glyph;
}

// Draws src into dst with src's column 0 at column x and its row 0 at dst's row y.
inline void Stamp(PixelGlyph& dst, const PixelGlyph& src, int x, int y)
{
    for (int sy = 0; sy < src.Height(); ++sy)
        for (int sx = 0; sx < src.Width(); ++sx)
            if (src.Ink(sx, sy) && y + sy >= 0 && y + sy < dst.Height() && x + sx >= 0 && x + sx < dst.Width())
                dst.rows[size_t(y + sy)][size_t(x + sx)] = '#';
}

// Rows of the glyph's ink: first and one past the last; both 0 for an empty glyph.
inline std::pair<int, int> InkRows(const PixelGlyph& g)
{
    int first = -1, last = -1;
    for (int y = 0; y < g.Height(); ++y)
        if (g.rows[size_t(y)].find('#') != std::string::npos) {
            if (first < 0)
                first = y;
            last = y;
        }
    return first < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first, last + 1};
}

// Cuts empty rows off the top and bottom, keeping the glyph where it was.
inline PixelGlyph TrimRows(const PixelGlyph& g)
{
    auto [first, end] = InkRows(g);
    PixelGlyph out = g;
    out.rows.assign(g.rows.begin() + first, g.rows.begin() + end);
    out.top = g.top + first;
    return out;
}

// Bold: every pixel also inks its right neighbour, one column wider, except where
// that would fill a one-pixel gap: "#.#.#" smeared whole is a solid bar.
inline PixelGlyph Embolden(const PixelGlyph& g)
{
    PixelGlyph out = Blank(g.Width() + 1, g.Height(), g.top);
    Stamp(out, g, 0, 0);
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) {
            bool closesGap = !g.Ink(x + 1, y) && g.Ink(x + 2, y);
            if (g.Ink(x, y) && !closesGap)
                out.rows[size_t(y)][size_t(x + 1)] = '#';
        }
    out.advance = g.advance + 1;
    return out;
}

// Centred in a fixed cell; the pen always moves by the cell.
inline PixelGlyph InCell(const PixelGlyph& g, int cell)
{
    int w = std::max(g.Width(), cell - 1);
    PixelGlyph out = Blank(w, g.Height(), g.top);
    Stamp(out, g, (w - g.Width()) / 2, 0);
    out.advance = cell;
    return out;
}

inline PixelGlyph Doubled(const PixelGlyph& g)
{
    PixelGlyph out = Blank(g.Width() * 2, g.Height() * 2, g.top * 2);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            if (g.Ink(x / 2, y / 2))
                out.rows[size_t(y)][size_t(x)] = '#';
    out.advance = g.advance * 2;
    return out;
}

// Upside down and mirrored, moved down by shift rows (for the inverted ! and ?).
inline PixelGlyph Inverted(const PixelGlyph& g, int shift)
{
    PixelGlyph out = g;
    std::reverse(out.rows.begin(), out.rows.end());
    for (std::string& r : out.rows)
        std::reverse(r.begin(), r.end());
    out.top = g.top + shift;
    return out;
}

// A mark (accent) centred above the ink of a base letter with gap empty rows
// between them, or below it when below is set.
inline PixelGlyph WithMark(const PixelGlyph& base, const PixelGlyph& mark, int gap, bool below = false)
{
    PixelGlyph b = TrimRows(base);
    int w = std::max(b.Width(), mark.Width());
    int markTop = below ? b.top + b.Height() + gap : b.top - gap - mark.Height();
    int top = std::min(b.top, markTop);
    int bottom = std::max(b.top + b.Height(), markTop + mark.Height());
    PixelGlyph out = Blank(w, bottom - top, top);
    Stamp(out, b, (w - b.Width()) / 2, b.top - top);
    Stamp(out, mark, (w - mark.Width() + 1) / 2, markTop - top);
    out.advance = base.advance + (w - b.Width());
    return out;
}

// Two glyphs side by side with gap empty columns between them.
inline PixelGlyph SideBySide(const PixelGlyph& a, const PixelGlyph& b, int gap)
{
    int top = std::min(a.top, b.top);
    int bottom = std::max(a.top + a.Height(), b.top + b.Height());
    PixelGlyph out = Blank(a.Width() + gap + b.Width(), bottom - top, top);
    Stamp(out, a, 0, a.top - top);
    Stamp(out, b, a.Width() + gap, b.top - top);
    return out;
}

// The glyph with rows cleared from the top (the dotless i under an accent).
inline PixelGlyph WithoutTopRows(const PixelGlyph& g, int count)
{
    PixelGlyph out = g;
    for (int y = 0; y < count && y < out.Height(); ++y)
        out.rows[size_t(y)].assign(size_t(out.Width()), '.');
    return out;
}
