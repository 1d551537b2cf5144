// The fonts' drawing: laid-out text goes into the renderer's batch.
#include "engine/BitmapFont.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {
// Reused by every string so drawing text allocates nothing once warmed up.
std::vector<TextPiece>& Scratch()
{
    // One vector serves both font classes, so a string must be drawn before the next one is laid
    // out into it.
    static std::vector<TextPiece> pieces;
    return pieces;
}

constexpr int kFormatBufferSize = 1023; // holds 1022 characters and the terminator
char gFormatBuffer[kFormatBufferSize];

// Each call overwrites the buffer the last one returned, so the text must be used or copied before
// formatting again. Longer output is cut to fit and still ends in a terminator; a formatting error
// gives an empty string.
const char* FormatInto(const char* format, va_list args)
{
    if (std::vsnprintf(gFormatBuffer, sizeof gFormatBuffer, format, args) < 0)
        gFormatBuffer[0] = 0;
    return gFormatBuffer;
}
} // namespace

void DrawTextPieces(int texture, const std::vector<TextPiece>& pieces)
{
    // The string's colour, then its page: bound once per string, even when
    // nothing in it draws a glyph.
    size_t i = 0;
    // With the pieces colour, glyph, glyph, i becomes 1 and the loop starts at the first glyph. A
    // string that opens with a glyph leaves i at 0.
    if (!pieces.empty() && pieces[0].isColour)
        SetColor(pieces[i++].colour);
    BindTexture(texture);
    for (; i < pieces.size(); ++i) {
        const TextPiece& p = pieces[i];
        if (p.isColour)
            SetColor(p.colour);
        else
            DrawTexturedQuad(p.x, p.y, p.w, p.h, p.u0, p.u1, p.v0, p.v1);
    }
    ResetColor();
}

void Font::DrawText(float x, float y, int align, float scale, uint32_t colour, const char* utf8) const
{
    std::vector<TextPiece>& pieces = Scratch();
    LayOutText(x, y, align, scale, colour, utf8, pieces);
    DrawTextPieces(texture, pieces);
}

// Line i is placed at (i * lineStep + lineHeight) * scale: with lineStep 10, lineHeight 12 and
// scale 2, the first line goes to y 24 and the second to 44. Empty lines take up their step and
// count in the result.
int Font::DrawLines(const TextBlock& block) const
{
    float s = block.scale;
    for (size_t i = 0; i < block.lines.size(); ++i)
        DrawText(0.0f, float(i) * s * float(lineStep) + float(lineHeight) * s, 0, s, block.colour,
                 block.lines[i].c_str());
    return int(block.lines.size());
}

void Font::DrawGlyph(float x, float y, float scale, uint32_t colour, int slot) const
{
    if (slot < 0 || slot > 255)
        return;
    const Glyph& g = glyphs[slot];
    SetColor(colour);
    BindTexture(texture);
    DrawTexturedQuad(x + float(g.xoff) * scale, y + float(g.yoff) * scale, float(g.w) * scale, float(g.h) * scale,
                     g.u0, g.u1, g.v0, g.v1);
    ResetColor();
}

// The page's texture must be loaded before the font is built, since Parse is given its size. A
// parse that fails leaves no glyphs and a line height of 0 instead of a half-read font.
BitmapFont::BitmapFont(const char* fileName, int textureIndex) : texture(textureIndex)
{
    int size = 0;
    uint8_t* data = ReadDataFile(fileName, &size);
    if (!data) {
        Log("Bitmap font %s could not be read", fileName);
        return;
    }
    if (!Parse(data, size, SpriteWidth(textureIndex), SpriteHeight(textureIndex))) {
        glyphs.clear();
        lineHeight = 0;
    }
    FreeFileData(data);
}

void BitmapFont::DrawString(float x, float y, int flags, const char* utf8)
{
    std::vector<TextPiece>& pieces = Scratch();
    LayOutString(x, y, flags, utf8, pieces);
    DrawTextPieces(texture, pieces);
}

// The scale and colour stay in the font after the call, where DrawBoxed later picks up the scale
// and DrawGlyph the colour.
void BitmapFont::Draw(float x, float y, int flags, float newScale, uint32_t newColour, const char* utf8)
{
    scale = newScale;
    colour = newColour;
    DrawString(x, y, flags, utf8);
}

void BitmapFont::DrawF(float x, float y, int flags, float newScale, uint32_t newColour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatInto(format, args);
    va_end(args);
    Draw(x, y, flags, newScale, newColour, text);
}

void BitmapFont::PrintF(float x, float y, int flags, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatInto(format, args);
    va_end(args);
    DrawString(x, y, flags, text);
}

void BitmapFont::DrawBoxed(float x, float y, float boxWidth, float boxHeight, int flags, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatInto(format, args);
    va_end(args);
    BreakToWidth(text, boxWidth);
    int breaks = int(std::count(text.begin(), text.end(), '\n'));
    // Measured from the first line to the last, so three lines count two breaks: with lineHeight
    // 20, spacing 1 and scale 1 the extent is 40. In a box 100 high, kAlignMiddle then moves y by
    // 30 and kAlignBottom by 60.
    float extent = float(breaks) * lineHeight * lineSpacing * scale;
    if (flags & kAlignRight)
        x += boxWidth;
    else if (flags & kAlignCentre)
        x += boxWidth * 0.5f;
    // The last line ends at the box's bottom, or the lines sit about its middle.
    if (flags & kAlignMiddle)
        y += (boxHeight - extent) * 0.5f;
    else if (flags & kAlignBottom)
        y += boxHeight - extent;
    DrawString(x, y, flags, text.c_str());
}

// The stretches apply to the glyph's offset as well as its size; the font's own scale plays no
// part. A code point without a glyph draws nothing.
void BitmapFont::DrawGlyph(float x, float y, float xStretch, float yStretch, int codePoint)
{
    const Glyph* glyph = FindGlyph(codePoint);
    if (!glyph)
        return;
    SetColor(colour);
    BindTexture(texture);
    DrawTexturedQuad(x + glyph->xoff * xStretch, y + glyph->yoff * yStretch, glyph->w * xStretch, glyph->h * yStretch,
                     glyph->u0, glyph->u1, glyph->v0, glyph->v1);
    ResetColor();
}
