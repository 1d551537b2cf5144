#include "engine/Font.h"

#include "engine/FontFileCommon.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kTxtLastUsedLine = 14;
constexpr int kMaxTxtValue = 32767;

bool IsSlot(int value)
{
    return value >= 0 && value <= 255;
}

// A decimal integer, optionally signed, at pos; stops at the first other byte.
int ReadTxtValue(const char* text, size_t length, size_t& pos)
{
    while (pos < length && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < length && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    long long value = 0;
    while (pos < length && text[pos] >= '0' && text[pos] <= '9') {
        if (value <= kMaxTxtValue)
            value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // No font metric or page position comes near this; larger values would
    // overflow glyph boxes, line steps and text widths.
    value = std::min(value, (long long)kMaxTxtValue);
    return int(negative ? -value : value);
}

// The values of the lines of a ".txt" font, found by position: each line's values
// follow its '='; the keys are never read.
std::vector<std::vector<int>> ReadTxtLines(const char* text, size_t length)
{
    std::vector<std::vector<int>> lines;
    size_t pos = 0;
    while (int(lines.size()) <= kTxtLastUsedLine) {
        while (pos < length && text[pos] != '=')
            ++pos;
        if (pos >= length)
            break;
        ++pos;
        std::vector<int>& values = lines.emplace_back();
        for (;;) {
            values.push_back(ReadTxtValue(text, length, pos));
            while (pos < length && text[pos] != ',' && static_cast<unsigned char>(text[pos]) >= ' ')
                ++pos;
            if (pos < length && text[pos] == ',') {
                ++pos;
                continue;
            }
            break; // a character below a space ends the line
        }
    }
    lines.resize(kTxtLastUsedLine + 1);
    return lines;
}

int ValueAt(const std::vector<int>& values, size_t i)
{
    return i < values.size() ? values[i] : 0;
}
} // namespace

void Font::ParseTxt(const char* text, size_t length, int texW, int texH)
{
    ClearFont(*this, texture);
    std::vector<std::vector<int>> lines = ReadTxtLines(text, length);
    lineHeight = ValueAt(lines[2], 0);
    base = ValueAt(lines[3], 0);
    const std::vector<int>& slots = lines[6];
    for (size_t i = 0; i < slots.size(); ++i) {
        // A slot outside the table is skipped with all of its values.
        if (!IsSlot(slots[i]))
            continue;
        Glyph& glyph = glyphs[slots[i]];
        glyph.advance = ValueAt(lines[7], i);
        glyph.xoff = int8_t(ValueAt(lines[8], i));
        glyph.yoff = int8_t(ValueAt(lines[9], i));
        SetGlyphBox(glyph, ValueAt(lines[12], i), ValueAt(lines[13], i), ValueAt(lines[10], i),
               ValueAt(lines[11], i), texW, texH);
    }
    const std::vector<int>& kerning = lines[14];
    for (size_t i = 0; i + 2 < kerning.size(); i += 3) {
        int first = kerning[i], second = kerning[i + 1];
        if (IsSlot(first) && IsSlot(second))
            glyphs[first].kern[second] = int8_t(kerning[i + 2]);
    }
    lineStep = lineHeight - base;
}

