/*
 * Turns the bytes of a font file into a map of glyphs, then uses the map to measure, break and lay
 * out UTF-8 text. Parsing happens once, in the constructor, and a failed parse leaves an empty
 * font that measures 0 and yields no glyph pieces. LayOutString asks TextWidth where an aligned
 * line begins, so both take their glyphs from DrawnGlyph and agree on the fallback. Laying out
 * also records the pen in lastX and lastY, while measuring and breaking leave the font unchanged.
 */
#include "engine/BitmapFont.h"

#include "engine/Files.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

BitmapFont* BitmapFont::debugFont = nullptr;

namespace {
constexpr int kSkippedBlocks = 3; // info, common, pages
constexpr int kCharRecordSize = 20;
constexpr float kTexelInset = 0.000001f;

uint32_t U32At(const uint8_t* p)
{
    // The top byte is widened before its shift, since 128 or more shifted by 24 does not fit a
    // signed int. Bytes 10 01 00 00 (hex) give 272.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

float S16At(const uint8_t* p)
{
    // The step through int16_t restores the sign: bytes FE FF are 65534 unsigned and become -2.
    return float(int16_t(uint16_t(p[0] | p[1] << 8)));
}

float TexCoord(float texel, int size)
{
    return size > 0 ? texel / float(size) : 0.0f;
}

// Moves pos past one block (type byte, 32-bit size, the bytes) when it lies
// within the file; the size of its contents, or -1 when it does not.
long BlockAt(const uint8_t* bytes, int size, long& pos)
{
    if (size - pos < 5)
        return -1;
    uint32_t length = U32At(bytes + pos + 1);
    pos += 5;
    // Compared with what remains instead of being added to pos, so a huge length cannot overflow
    // the sum.
    if (length > uint32_t(size - pos))
        return -1;
    long start = pos;
    pos += long(length);
    return pos - start;
}
} // namespace

BitmapFont::BitmapFont(const uint8_t* bytes, int size, int textureIndex, int texW, int texH)
    : texture(textureIndex)
{
    if (!Parse(bytes, size, texW, texH)) {
        glyphs.clear();
        lineHeight = 0;
    }
}

bool BitmapFont::Parse(const uint8_t* bytes, int size, int texW, int texH)
{
    if (!bytes || size < 4 || bytes[0] != 'B' || bytes[1] != 'M' || bytes[2] != 'F' || bytes[3] != 3) {
        Log("Bitmap font is not a BMFont file of version 3");
        return false;
    }
    long pos = 4;
    for (int i = 0; i < kSkippedBlocks; ++i)
        if (BlockAt(bytes, size, pos) < 0) {
            Log("Bitmap font block %d runs past the end of the file", i + 1);
            return false;
        }
    // Noted before BlockAt moves pos past the block; the records begin after its five header
    // bytes.
    long charsStart = pos + 5;
    long charsLength = BlockAt(bytes, size, pos);
    if (charsLength < 0) {
        Log("Bitmap font chars block runs past the end of the file");
        return false;
    }
    // A tail shorter than one record is ignored: 50 bytes hold the records at 0 and 20 and no
    // third.
    for (long r = 0; r + kCharRecordSize <= charsLength; r += kCharRecordSize) {
        const uint8_t* p = bytes + charsStart + r;
        float x = S16At(p + 4), y = S16At(p + 6), w = S16At(p + 8), h = S16At(p + 10);
        Glyph glyph;
        glyph.w = w;
        glyph.h = h;
        glyph.xoff = S16At(p + 12);
        glyph.yoff = S16At(p + 14);
        glyph.u0 = TexCoord(x, texW) + kTexelInset;
        glyph.u1 = TexCoord(x + w, texW) - kTexelInset;
        glyph.v0 = TexCoord(y, texH) + kTexelInset;
        glyph.v1 = TexCoord(y + h, texH) - kTexelInset;
        // Only the gap after the glyph is stored, so whoever moves a pen must add w back. A stored
        // step of 12 with a width of 10 leaves 2.
        glyph.advance = S16At(p + 16) - w;
        // A code point that occurs twice keeps its later record.
        glyphs[int(U32At(p))] = glyph;
    }
    // The top of 'A' is the drawing y; without 'A' the lines have no height.
    auto a = glyphs.find('A');
    if (a == glyphs.end()) {
        Log("Bitmap font has no 'A'");
        lineHeight = 0;
        return true;
    }
    lineHeight = a->second.h;
    // Copied out because the loop below also rewrites the entry of 'A'. With a top of 5, 'A' ends
    // at 0 and a glyph at 8 ends at 3.
    float top = a->second.yoff;
    for (auto& [id, glyph] : glyphs)
        glyph.yoff -= top;
    return true;
}

const BitmapFont::Glyph* BitmapFont::FindGlyph(int codePoint) const
{
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

const BitmapFont::Glyph* BitmapFont::DrawnGlyph(int codePoint) const
{
    const Glyph* glyph = FindGlyph(codePoint);
    return glyph ? glyph : FindGlyph('?');
}

float BitmapFont::TextWidth(const char* utf8, bool allLines) const
{
    float widest = 0;
    float sum = 0;
    const char* cursor = utf8;
    while (*cursor) {
        if (*cursor == '\n') {
            // Stopping here lets LayOutString pass the rest of its text and get the width of the
            // first line alone.
            if (!allLines)
                break;
            widest = std::max(widest, sum);
            sum = 0;
            while (*cursor == '\n' || *cursor == '\r')
                ++cursor;
            continue;
        }
        // DecodeUtf8 moves the cursor on; nothing else in this branch does. A glyph 10 wide with
        // advance 2 and spacing 1 adds 13, and scaling waits until the end.
        if (const Glyph* glyph = DrawnGlyph(DecodeUtf8(cursor)))
            sum += glyph->w + glyph->advance + spacing;
    }
    // The last line has no newline after it, so it is compared here.
    widest = std::max(widest, sum);
    return xScale * (widest * scale);
}

void BitmapFont::LayOutString(float x, float y, int flags, const char* utf8, std::vector<TextPiece>& pieces)
{
    pieces.clear();
    auto lineStartX = [&](const char* line) {
        if (flags & kAlignRight)
            return x - TextWidth(line, false);
        if (flags & kAlignCentre)
            return x - TextWidth(line, false) * 0.5f;
        return x;
    };
    // The whole line is measured even when revealLimit hides part of it, so aligned text does not
    // shift as more of it is revealed.
    float pen = lineStartX(utf8);
    float lh = scale * lineHeight;
    // One line height is used whatever the number of lines, so further lines run down from there.
    // With lh 15 the middle flag lifts y by 7.
    if (flags & kAlignMiddle)
        y -= std::floor(lh * 0.5f);
    else if (flags & kAlignBottom)
        y -= lh;
    pieces.push_back(ColourPiece(colour));
    const char* cursor = utf8;
    // The limit counts bytes, not characters, and is inclusive: 0 still draws the first character,
    // and -1 means no limit.
    while (*cursor && (revealLimit == -1 || cursor - utf8 <= revealLimit)) {
        if (*cursor == '\n') {
            ++cursor;
            // The step is cut to a whole number: scale 1, height 15 and line spacing 1.5 move y by
            // 22, not 22.5.
            y += std::trunc(scale * lineHeight * lineSpacing);
            pen = lineStartX(cursor);
            continue;
        }
        const Glyph* glyph = DrawnGlyph(DecodeUtf8(cursor));
        if (!glyph)
            continue;
        pieces.push_back(GlyphPiece(pen + scale * glyph->xoff, y + scale * glyph->yoff, scale * glyph->w * xScale,
                                    scale * glyph->h, glyph->u0, glyph->u1, glyph->v0, glyph->v1));
        pen += (glyph->advance + glyph->w + spacing) * scale * xScale;
        // Set after a drawn glyph only, so text that draws nothing leaves the previous position in
        // place.
        lastX = pen;
        lastY = y;
    }
}

int BitmapFont::Wrap(std::string& text, float width) const
{
    auto byteWidth = [this](unsigned char c) {
        // A byte without a glyph counts as 0 here; '?' does not stand in for it as it does when
        // drawing.
        const Glyph* glyph = FindGlyph(c);
        return glyph ? glyph->advance + glyph->w + spacing : 0.0f;
    };
    int lines = 1;
    float lineWidth = 0;
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            lineWidth = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // Noted before the width test, so a space that itself passes the limit can become the
        // break.
        if (text[i] == ' ')
            lastSpace = i;
        lineWidth += byteWidth(static_cast<unsigned char>(text[i]));
        // A word with no space before it on its line stays whole and runs past the width.
        if (lineWidth > width && lastSpace != std::string::npos) {
            text[lastSpace] = '\n';
            ++lines;
            lineWidth = 0;
            // The characters after the break already belong to the new line, so they are counted
            // again. With every glyph 10 wide and a width of 50, "ab cdef" overflows at 'e',
            // breaks at the space and restarts with 30 for "cde".
            for (size_t j = lastSpace + 1; j <= i; ++j)
                lineWidth += byteWidth(static_cast<unsigned char>(text[j]));
            lastSpace = std::string::npos;
        }
    }
    return lines;
}

void BitmapFont::AddAdvance(float extra)
{
    // Widens the gaps between words and leaves the letters alone. Repeated calls add up.
    auto space = glyphs.find(' ');
    if (space != glyphs.end())
        space->second.advance += extra;
}

void BitmapFont::BreakToWidth(std::string& text, float width) const
{
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineStart = i + 1;
            lastSpace = std::string::npos;
            continue;
        }
        // A space qualifies only when the text before it fits; the space's own width does not
        // count against it.
        if (text[i] == ' ' && TextWidth(text.substr(lineStart, i - lineStart).c_str(), false) <= width)
            lastSpace = i;
        // Measuring with TextWidth brings in scale and xScale, which Wrap leaves out. The line is
        // measured afresh for each byte, so the cost grows with the square of its length.
        if (TextWidth(text.substr(lineStart, i + 1 - lineStart).c_str(), false) > width &&
            lastSpace != std::string::npos) {
            text[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
}

int BitmapFont::OverflowByte(const char* utf8, float boxHeight) const
{
    const float step = lineHeight * lineSpacing * scale;
    // The first line takes its bare height and later ones add the spaced step. Height 10, spacing
    // 1.5 and scale 1 give bottoms of 10, 25 and 40, so a box of 30 returns the start of the third
    // line.
    float bottom = lineHeight * scale;
    for (const char* cursor = utf8;; ++cursor) {
        if (bottom > boxHeight)
            return int(cursor - utf8);
        const char* end = std::strchr(cursor, '\n');
        if (!end)
            return int(std::strlen(utf8));
        cursor = end;
        bottom += step;
    }
}

const char* BitmapFont::NextLine(const char* text, char* buffer, int bufferSize)
{
    int length = 0;
    while (text[length] && text[length] != '\n' && text[length] != '\r')
        ++length;
    if (bufferSize > 0) {
        int copied = std::min(length, bufferSize - 1);
        std::memcpy(buffer, text, size_t(copied));
        buffer[copied] = 0;
    }
    // Taken from the full length, not the copied one, so the part cut from a long line is skipped
    // and not returned as a line of its own.
    const char* next = text + length;
    if (!*next)
        return nullptr;
    // The pair counts as one break. Text that ends in a break yields one more, empty line before
    // null.
    if (next[0] == '\r' && next[1] == '\n')
        return next + 2;
    return next + 1;
}
