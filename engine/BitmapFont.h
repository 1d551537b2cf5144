#pragma once
// The font of one BMFont binary file (version 3), for developer text and a few
// labels: glyphs by code point, no colour codes, no kerning.
#include "engine/TextPiece.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Flags of the drawing calls.
constexpr int kAlignRight = 1;   // x is the right end of the first line
constexpr int kAlignCentre = 2;  // x is the centre of the first line
constexpr int kAlignBottom = 4;  // y is the bottom of the first line
constexpr int kAlignMiddle = 8;  // y is the middle of the first line (wins over bottom)

class BitmapFont {
public:
    struct Glyph {
        float w, h, xoff, yoff;
        float u0, u1, v0, v1;
        float advance; // xadvance - w
    };

    BitmapFont(const char* fileName, int texture);
    // A font read from the bytes of a BMFont file with a page of texW x texH texels.
    BitmapFont(const uint8_t* bytes, int size, int texture, int texW, int texH);
    ~BitmapFont() = default;

    void Draw(float x, float y, int flags, float scale, uint32_t colour, const char* utf8);
    void DrawF(float x, float y, int flags, float scale, uint32_t colour, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    void PrintF(float x, float y, int flags, const char* format, ...) __attribute__((format(printf, 5, 6)));
    void DrawString(float x, float y, int flags, const char* utf8);
    float TextWidth(const char* utf8, bool allLines) const;

    // Fills pieces with what DrawString draws, in order, and moves the pen as it would.
    void LayOutString(float x, float y, int flags, const char* utf8, std::vector<TextPiece>& pieces);

    // Breaks text in place at spaces so that no line is wider than width (unscaled,
    // each byte counted alone); the number of lines.
    int Wrap(std::string& text, float width) const;
    // Formats like DrawF with the stored scale and colour, breaks the text at spaces
    // to fit boxWidth and draws it in the box: flag bits 0 and 1 align to the box's
    // right edge or centre, bits 2 and 3 to its bottom or middle.
    void DrawBoxed(float x, float y, float boxWidth, float boxHeight, int flags, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    // Breaks text in place at spaces so that every line's width stays within width.
    void BreakToWidth(std::string& text, float width) const;
    // The byte at which the text's lines pass the height of a box; its length when
    // they all fit.
    int OverflowByte(const char* utf8, float boxHeight) const;
    // Copies the line at text (up to '\n' or '\r') into buffer, cut to fit; where the
    // next line starts, or null after the last line.
    static const char* NextLine(const char* text, char* buffer, int bufferSize);
    void AddAdvance(float extra);
    void DrawGlyph(float x, float y, float xScale, float yScale, int codePoint);

    void SetColour(uint32_t c) { colour = c; }
    void SetScale(float s) { scale = s; }
    void SetRevealLimit(int n) { revealLimit = n; }
    void SetUnreadSettings(float f, int a, int b, uint32_t c)
    {
        unusedFloat = f;
        unusedIntA = a;
        unusedIntB = b;
        secondColour = c;
    }

    bool HasGlyph(int codePoint) const { return glyphs.count(codePoint) != 0; }
    const Glyph* FindGlyph(int codePoint) const;

    float lastX = 0, lastY = 0;
    int texture = 0;
    std::map<int, Glyph> glyphs;
    float lineHeight = 0;
    float scale = 1.0f;
    float xScale = 1.0f;
    float spacing = 0;
    float lineSpacing = 1.5f;
    uint32_t colour = 0xFFFFFFFF;
    // Settings kept for callers that set them; no drawing reads them.
    float unusedFloat = 0;
    int unusedIntA = 0, unusedIntB = 0;
    uint32_t secondColour = 0xFF000000;
    int revealLimit = -1;

    static BitmapFont* debugFont;

private:
    bool Parse(const uint8_t* bytes, int size, int texW, int texH);
    // The glyph drawn for a code point: its own, else '?', else none.
    const Glyph* DrawnGlyph(int codePoint) const;
};
