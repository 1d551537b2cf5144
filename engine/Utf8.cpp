/*
 * Converts between UTF-8 bytes and code points. NextCodePoint is the strict decoder, driven by a
 * table that gives the sequence length and second-byte range for a lead byte, and TrimLastUtf8Char
 * walks a string with it. DecodeUtf8 is a separate, forgiving decoder that does not use the table.
 * Both decoders work on zero-terminated text and advance the caller's cursor.
 */
#include "engine/Utf8.h"

namespace {
// Well-formed sequences by lead byte: total length and the range allowed for
// the second byte; later bytes are always 0x80..0xBF.
struct LeadRule {
    uint8_t length;
    uint8_t secondMin, secondMax;
};

constexpr LeadRule kMalformed{0, 0, 0};

// The tests run in ascending order and lean on the ones before: 0xE0 and 0xED must be picked out
// before the general three-byte case, as 0xF0 is before the four-byte one.
constexpr LeadRule RuleFor(int lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead < 0xC2)
        return kMalformed; // continuation bytes and overlong two-byte leads
    if (lead < 0xE0)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF}; // no overlong three-byte forms
    if (lead == 0xED)
        return {3, 0x80, 0x9F}; // no surrogates
    if (lead < 0xF0)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF}; // no overlong four-byte forms
    if (lead < 0xF4)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F}; // nothing above U+10FFFF
    return kMalformed;
}

struct LeadTable {
    LeadRule rules[256];
    constexpr LeadTable() : rules()
    {
        for (int i = 0; i < 256; ++i)
            rules[i] = RuleFor(i);
    }
};

constexpr LeadTable kLeadTable;
// Indexed by sequence length: the bits of the lead byte that carry the value.
constexpr uint8_t kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
} // namespace

// On false neither cursor nor codePoint has changed. The bytes E2 82 AC build up as 0x2, 0x82 and
// 0x20AC, and the cursor moves by 3.
bool NextCodePoint(const char*& cursor, uint32_t& codePoint)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(cursor);
    const LeadRule& rule = kLeadTable.rules[bytes[0]];
    if (bytes[0] == 0 || rule.length == 0)
        return false;
    uint32_t value = bytes[0] & kLeadMask[rule.length];
    for (int i = 1; i < rule.length; ++i) {
        uint8_t b = bytes[i];
        uint8_t low = i == 1 ? rule.secondMin : 0x80;
        uint8_t high = i == 1 ? rule.secondMax : 0xBF;
        if (b < low || b > high)
            return false; // also stops at the terminator of a cut-off sequence
        value = (value << 6) | (b & 0x3F);
    }
    codePoint = value;
    cursor += rule.length;
    return true;
}

// UTF-8 is decoded from the front, remembering where the last good character began. For "ab"
// followed by a stray 0x80 the walk stops at that byte, and the erase from "b" leaves "a".
void TrimLastUtf8Char(std::string& text)
{
    const char* begin = text.c_str();
    const char* cursor = begin;
    const char* lastStart = nullptr;
    uint32_t codePoint;
    for (const char* start = cursor; NextCodePoint(cursor, codePoint); start = cursor)
        lastStart = start;
    if (lastStart)
        text.erase(size_t(lastStart - begin));
}

// At the terminator it returns 0 and steps past it, so a caller has to test for the end of the
// text first.
int DecodeUtf8(const char*& cursor)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(cursor);
    int lead = bytes[0];
    int length = 1;
    int value = lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    }
    for (int i = 1; i < length; ++i) {
        // The value returned here holds only the bits read so far.
        if (bytes[i] == 0) {
            cursor += i; // leave the cursor on the terminator
            return value;
        }
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    cursor += length;
    return value;
}

// The thresholds are where 7, 11 and 16 bits run out. 0xE9 needs two bytes, C3 A9. Surrogates are
// encoded like other values, not refused.
std::string EncodeUtf8(uint32_t codePoint)
{
    std::string out;
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
    return out;
}
