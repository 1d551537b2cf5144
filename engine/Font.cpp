/*
 * Measures, places and wraps text for a Font. The loops decode UTF-8 with NextCodePoint, map each
 * code point to a glyph slot with DrawnSlot, and move on by the glyph's advance plus any kerning
 * held by the glyph before it. LayOutText turns the result into colour and glyph pieces, asking
 * TextWidth first when the text is not left-aligned. WrapText cuts text into lines, and
 * CarryColours then lets each line be drawn on its own. In these loops prev is the preceding slot,
 * with 0 for nothing to kern against.
 */
#include "engine/Font.h"

#include "engine/GlyphMap.h"
#include "engine/MathUtil.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cstring>

const uint32_t* Font::palette = nullptr;
Font* Font::picory = nullptr;
Font* Font::classified = nullptr;
Font* Font::softsquare = nullptr;
Font* Font::bubbletime = nullptr;
Font* Font::habitMono = nullptr;
Font* Font::quip = nullptr;
Font* Font::capyBold = nullptr;
Font* Font::habitNarrowBold = nullptr;
Font* Font::virtueNarrowBold = nullptr;
Font* Font::snuggle = nullptr;

namespace {
bool IsColourSlot(int slot)
{
    return slot >= kSlotFirstColour && slot <= kSlotLastColour;
}

// The pen step of one glyph after prev, as the measuring loops count it.
int MeasuredStep(const Font& font, int prev, int slot)
{
    int step = font.glyphs[slot].advance;
    // The previous glyph's table is indexed by the new slot, so an advance of 8 with a kern of -1
    // makes a step of 7.
    if (prev > 0)
        step += font.glyphs[prev].kern[slot];
    return step;
}
} // namespace

int Font::TextWidth(const char* utf8) const
{
    // Wide enough that no string of a font's advances can overflow it.
    long long sum = 0;
    int prev = 0;
    uint32_t codePoint;
    for (const char* cursor = utf8; NextCodePoint(cursor, codePoint);) {
        int slot = DrawnSlot(codePoint);
        if (slot == kSlotSpace) {
            sum += glyphs[kSlotSpace].advance; // no kerning before a space
            prev = kSlotSpace;
        } else if (slot == kSlotIgnored) {
            prev = 0;
        } else {
            sum += MeasuredStep(*this, prev, slot);
            prev = slot;
        }
    }
    // The result is one less than the pen's travel: three advances of 8 without kerning give 23.
    return SaturatedInt(double(sum - 1));
}

void Font::LayOutText(float x, float y, int align, float scale, uint32_t colour, const char* utf8,
                      std::vector<TextPiece>& pieces) const
{
    pieces.clear();
    // Align 0 keeps x as the left edge, 2 centres the text on x, and other values end it there.
    // Centring halves in whole pixels before scaling, so a width of 23 moves x by 11.
    if (align != 0) {
        int width = TextWidth(utf8);
        if (align == 2)
            x -= float(width / 2) * scale;
        else
            x -= float(width) * scale;
    }
    auto addColour = [&pieces](uint32_t c) { pieces.push_back(ColourPiece(c)); };
    addColour(colour);
    float pen = x;
    int prev = 0;
    uint32_t codePoint;
    for (const char* cursor = utf8; NextCodePoint(cursor, codePoint);) {
        if (codePoint == '\n') {
            // Back to the x already shifted for alignment, so all lines share one left edge.
            pen = x;
            prev = 0;
            y += float(lineStep) * scale;
            continue;
        }
        int slot = DrawnSlot(codePoint);
        if (slot == kSlotIgnored) {
            prev = 0;
        } else if (IsColourSlot(slot)) {
            // Without a palette, colour codes fall back to the colour of the call. The pen stays
            // where it is.
            addColour(palette ? palette[slot - kSlotFirstColour] : colour);
            prev = slot;
        } else if (slot == kSlotColourReset) {
            addColour(colour);
            prev = slot;
        } else if (slot == kSlotSpace) {
            pen += float(glyphs[kSlotSpace].advance) * scale;
            prev = kSlotSpace;
        } else {
            const Glyph& g = glyphs[slot];
            // Kerning shifts the pen before the box is placed and the advance after it; xoff and
            // yoff move just the box.
            if (prev > 0)
                pen += float(glyphs[prev].kern[slot]) * scale;
            pieces.push_back(GlyphPiece(pen + float(g.xoff) * scale, y + float(g.yoff) * scale, float(g.w) * scale,
                                        float(g.h) * scale, g.u0, g.u1, g.v0, g.v1));
            pen += float(g.advance) * scale;
            prev = slot;
        }
    }
}

namespace {
// Prefixes each line with the palette colour still open at its start, so a
// coloured span that crosses a line end goes on in the next line.
void CarryColours(std::vector<std::string>& lines)
{
    // Palette index in force, or -1 for the block's own colour. It outlives each line, which is
    // how a span reaches the next one.
    int open = -1;
    for (std::string& line : lines) {
        if (open >= 0)
            line = ColorCode(open) + line;
        uint32_t codePoint;
        for (const char* cursor = line.c_str(); NextCodePoint(cursor, codePoint);) {
            int slot = DrawnSlot(codePoint);
            if (IsColourSlot(slot))
                open = slot - kSlotFirstColour;
            else if (slot == kSlotColourReset)
                open = -1;
        }
    }
}
} // namespace

// Works in unscaled pixels. With advances of 10, no kerning and maxWidth 50, "aaa bbb" reaches 60
// at the second b, so it goes back to the space and gives "aaa" and "bbb", with a block width of
// 30.
TextBlock Font::WrapText(float maxWidth, uint32_t colour, const char* utf8) const
{
    TextBlock block;
    block.colour = colour;
    const char* end = utf8 + std::strlen(utf8);
    const char* lineStart = utf8;
    const char* lastSpace = lineStart;
    float sum = 0.0f;
    int prev = 0;
    auto addLine = [&block](const char* from, const char* to) { block.lines.emplace_back(from, to); };

    const char* cursor = utf8;
    for (;;) {
        const char* charStart = cursor;
        uint32_t codePoint;
        if (!NextCodePoint(cursor, codePoint))
            break;
        const char* charEnd = cursor;
        if (codePoint == '\n') {
            block.width = std::max(block.width, sum);
            addLine(lineStart, charStart);
            lineStart = lastSpace = charEnd;
            sum = 0.0f;
            prev = 0;
            continue;
        }
        int slot = DrawnSlot(codePoint);
        if (slot == kSlotIgnored) {
            prev = 0;
            continue;
        }
        if (slot == kSlotSpace) {
            // Taken before the space is added, so a later break here needs no further measuring
            // and the space does not widen the block.
            block.width = std::max(block.width, sum);
            lastSpace = charStart;
        }
        int step = MeasuredStep(*this, prev, slot);
        sum += float(step);
        // The first character of a line is accepted however wide it is; without that test the loop
        // would restart at the same place forever.
        if (sum > maxWidth && charStart != lineStart) {
            if (lastSpace > lineStart) {
                // Break at the last space and measure what follows it again.
                addLine(lineStart, lastSpace);
                // The space at the break is dropped, belonging to neither line.
                lineStart = lastSpace = lastSpace + 1;
            } else {
                // One word wider than the line: break inside it.
                block.width = std::max(block.width, sum - float(step));
                addLine(lineStart, charStart);
                lineStart = lastSpace = charStart;
            }
            // Characters after the break are read a second time, now measured from the new line's
            // start.
            cursor = lineStart;
            sum = 0.0f;
            prev = 0;
            continue;
        }
        prev = slot;
    }
    // Text ending in a newline adds no empty last line, while two newlines in a row do leave an
    // empty one between.
    if (lineStart < end) {
        addLine(lineStart, end);
        block.width = std::max(block.width, sum);
    }
    // Done after measuring, so the added codes do not count towards the width.
    CarryColours(block.lines);
    int count = int(block.lines.size());
    // The last line counts lineHeight instead of lineStep: 3 lines with step 20 and height 16 give
    // 60 - 4 = 56.
    block.height = SaturatedInt(double(lineStep) * count - (double(lineStep) - lineHeight));
    return block;
}
