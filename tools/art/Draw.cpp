/*
 * Draws shapes, text and noise in software, straight into an Image's pixels. Filled shapes test
 * pixel centres, at half coordinates, while Line, FillRect and text work on whole pixels. The
 * larger calls rest on the smaller ones: triangles go through FillPolygon, and frames, gradients,
 * rounded boxes and letters through FillRect. Outline, ShadeEdges and Recolor change what is
 * already there, so they belong after the drawing they should affect.
 */
#include "tools/art/Draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

void FillRect(Image& img, int x, int y, int w, int h, Rgba c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Plot(img, i, j, c);
}

void FrameRect(Image& img, int x, int y, int w, int h, Rgba c)
{
    // The sides leave out the corner rows, so corners are drawn once: a frame at y 10 with height
    // 28 has rows 10 and 37, and sides from 11 to 36.
    FillRect(img, x, y, w, 1, c);
    FillRect(img, x, y + h - 1, w, 1, c);
    FillRect(img, x, y + 1, 1, h - 2, c);
    FillRect(img, x + w - 1, y + 1, 1, h - 2, c);
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c)
{
    // A zero radius would divide by zero below.
    if (rx <= 0 || ry <= 0)
        return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int j = y0; j <= y1; ++j)
        for (int i = x0; i <= x1; ++i) {
            // Measured from the pixel's centre: a circle at 8 with radius 6 covers columns 2 to 13
            // at its widest, 12 pixels.
            float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                Plot(img, i, j, c);
        }
}

void FillCircle(Image& img, float cx, float cy, float r, Rgba c)
{
    FillEllipse(img, cx, cy, r, r, c);
}

void Ring(Image& img, float cx, float cy, float r, float thickness, Rgba c)
{
    int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
    int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
    for (int j = y0; j <= y1; ++j)
        for (int i = x0; i <= x1; ++i) {
            float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy);
            // The thickness grows inwards from r, so the outer size stays the same; a thickness
            // above r fills the whole disc.
            if (d <= r && d > r - thickness)
                Plot(img, i, j, c);
        }
}

// Scanline fill by the even-odd rule: each row's edge crossings are sorted and filled in pairs, so
// a part that the outline covers twice stays empty.
void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgba c)
{
    if (pts.size() < 3)
        return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (int j = int(std::floor(minY)); j <= int(std::ceil(maxY)); ++j) {
        float sy = j + 0.5f;
        std::vector<float> xs;
        for (size_t k = 0; k < pts.size(); ++k) {
            Pt a = pts[k], b = pts[(k + 1) % pts.size()];
            // One end of the edge counts and the other doesn't, so a vertex lying exactly on the
            // row is not counted twice where the outline passes through it. Level edges never
            // match, which also keeps the division below from being by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int i = int(std::ceil(xs[k] - 0.5f)); i + 0.5f <= xs[k + 1]; ++i)
                Plot(img, i, j, c);
    }
}

void FillTriangle(Image& img, Pt a, Pt b, Pt c, Rgba col)
{
    FillPolygon(img, {a, b, c}, col);
}

// Bresenham's line for all directions, both end points included; equal end points give one pixel.
// From (6, 8) to (8, 11) it sets (6, 8), (7, 9), (7, 10) and (8, 11).
void Line(Image& img, int x0, int y0, int x1, int y1, Rgba c)
{
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        Put(img, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once, so that both tests see the error as it was before either step; when both
        // pass, the line moves diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void ThickLine(Image& img, float x0, float y0, float x1, float y1, float width, Rgba c)
{
    float r = width / 2;
    int ix0 = int(std::floor(std::min(x0, x1) - r - 1)), ix1 = int(std::ceil(std::max(x0, x1) + r + 1));
    int iy0 = int(std::floor(std::min(y0, y1) - r - 1)), iy1 = int(std::ceil(std::max(y0, y1) + r + 1));
    float vx = x1 - x0, vy = y1 - y0;
    float len2 = vx * vx + vy * vy;
    for (int j = iy0; j <= iy1; ++j)
        for (int i = ix0; i <= ix1; ++i) {
            float px = i + 0.5f - x0, py = j + 0.5f - y0;
            // The nearest point on the segment, as a fraction of its length. Clamping gives round
            // ends, and a segment of no length becomes a dot.
            float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0;
            float dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= r * r)
                Put(img, i, j, c);
        }
}

void VGradient(Image& img, int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    // Dividing by h - 1 makes the last row reach the bottom colour in full; a single row uses
    // fraction 0 instead of dividing by zero.
    for (int j = 0; j < h; ++j)
        FillRect(img, x, y + j, w, 1, Mix(top, bottom, h > 1 ? float(j) / (h - 1) : 0));
}

void RoundRect(Image& img, int x, int y, int w, int h, int r, Rgba c)
{
    for (int j = 0; j < h; ++j) {
        int edge = std::min(j, h - 1 - j);
        // The corners are cut at 45 degrees rather than curved: with r 3 and width 72 the first
        // rows are 66, 68, 70 and then 72 wide.
        int cut = edge < r ? r - edge : 0;
        FillRect(img, x + cut, y + j, w - 2 * cut, 1, c);
    }
}

void Outline(Image& img, Rgba c)
{
    // Neighbours are read from a copy, or each new outline pixel would count as solid and spread
    // the outline further. The line lies outside the shape, so a shape touching the image's border
    // gets none there.
    Image src = img;
    auto solid = [&](int x, int y) { return src.Inside(x, y) && src.At(x, y).a >= 128; };
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                img.At(x, y) = c;
}

void ShadeEdges(Image& img, float light, float dark)
{
    Image src = img;
    auto solid = [&](int x, int y) { return src.Inside(x, y) && src.At(x, y).a >= 128; };
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (!solid(x, y))
                continue;
            // Light comes from the top left and wins where a pixel has edges on both sides, so a
            // line one pixel thick is only lightened. Outside the image counts as empty.
            if (!solid(x, y - 1) || !solid(x - 1, y))
                img.At(x, y) = Lighter(src.At(x, y), light);
            else if (!solid(x, y + 1) || !solid(x + 1, y))
                img.At(x, y) = Darker(src.At(x, y), dark);
        }
}

void Recolor(Image& img, Rgba from, Rgba to)
{
    for (Rgba& p : img.px)
        if (p.r == from.r && p.g == from.g && p.b == from.b && p.a == from.a)
            p = to;
}

float Noise(int x, int y, int seed)
{
    // Unsigned arithmetic wraps, so negative coordinates and overflow are well defined and the
    // same inputs give the same value.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly; the result runs from 0 to 1, both included.
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}

float SmoothNoise(float x, float y, float cell, int seed)
{
    float fx = x / cell, fy = y / cell;
    // Floor, not truncation, keeps the fractions within 0 to 1 left of zero: x -3 with cell 8
    // gives cell -1 and fraction 0.625.
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Eases the fraction so that the slope is zero at cell borders and no creases show there.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
    float c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

void Pixels(Image& img, int x, int y, std::initializer_list<const char*> rows, const Palette& pal)
{
    int j = 0;
    for (const char* row : rows) {
        for (int i = 0; row[i]; ++i) {
            auto it = pal.find(row[i]);
            // A character missing from the palette leaves its pixel untouched but still takes up a
            // column.
            if (it != pal.end())
                Plot(img, x + i, y + j, it->second);
        }
        ++j;
    }
}

Image FromPixels(std::initializer_list<const char*> rows, const Palette& pal)
{
    int w = 0, h = 0;
    for (const char* row : rows) {
        // The longest row sets the width; shorter rows leave their right end undrawn.
        w = std::max<int>(w, int(std::char_traits<char>::length(row)));
        ++h;
    }
    Image img(w, h);
    Pixels(img, 0, 0, rows, pal);
    return img;
}

namespace {
// 3x5 glyphs, one row per 3-bit group, top row first.
struct Glyph
{
    char ch;
    const char* rows[5];
};

// DrawText reads five rows of three characters without checking, so every entry needs them all.
const Glyph kGlyphs[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"###", "#.#", "##.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'$', {".##", "##.", ".#.", ".##", "##."}}, {'!', {".#.", ".#.", ".#.", "...", ".#."}},
    {'?', {"###", "..#", ".##", "...", ".#."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {'-', {"...", "...", "###", "...", "..."}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
    {'\'', {".#.", ".#.", "...", "...", "..."}}, {'&', {".#.", "#.#", ".#.", "#.#", ".##"}},
    {':', {"...", ".#.", "...", ".#.", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'%', {"#.#", "..#", ".#.", "#..", "#.#"}}, {'x', {"...", "#.#", ".#.", "#.#", "..."}},
};

const Glyph* FindGlyph(char ch)
{
    // Small 'x' has a glyph of its own; other letters are folded to capitals. The cast is needed
    // because toupper is undefined for negative values.
    if (ch != 'x')
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch)
            return &g;
    return nullptr;
}
}

void DrawText(Image& img, int x, int y, const std::string& text, Rgba c, int scale)
{
    for (char ch : text) {
        if (const Glyph* g = FindGlyph(ch))
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 3; ++i)
                    if (g->rows[j][i] == '#')
                        FillRect(img, x + i * scale, y + j * scale, scale, scale, c);
        // Advances even without a glyph, which is how a space gets its width.
        x += 4 * scale;
    }
}

int TextWidth(const std::string& text, int scale)
{
    // The gap after the last letter is left out: "VOLTS" is 5 * 4 - 1 = 19 wide, so centred on 34
    // it starts at 25.
    return text.empty() ? 0 : int(text.size()) * 4 * scale - scale;
}

void DrawTextCentred(Image& img, int cx, int y, const std::string& text, Rgba c, int scale)
{
    DrawText(img, cx - TextWidth(text, scale) / 2, y, text, c, scale);
}
