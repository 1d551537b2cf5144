/*
 * Checks two decoders with different contracts. NextCodePoint validates the whole sequence and
 * ends the text at the first fault, while DecodeUtf8 trusts the lead byte and always yields a
 * value in these cases. Trimming follows the strict reading, and the encoder is checked by
 * decoding its output strictly.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// NextCodePoint moves the cursor itself and returns false at the end or at a malformed sequence,
// so the result holds just the characters before that point.
std::vector<uint32_t> Decode(const char* text)
{
    std::vector<uint32_t> out;
    uint32_t codePoint;
    for (const char* cursor = text; NextCodePoint(cursor, codePoint);)
        out.push_back(codePoint);
    return out;
}
} // namespace

TEST(NextCodePoint, DecodesStrictlyAndStopsAtTheFirstBadByte)
{
    struct Case { const char* text; std::vector<uint32_t> expected; };
    // Some literals are split because a hex escape takes every hex digit after it: without the
    // break, a following b or c would join the byte.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xEF\xBF\xBF", {0xFFFF}},
        {"\xF0\x9F\x90\xB4", {0x1F434}},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"a\xC0\xAF" "b", {'a'}},          // overlong '/'
        {"a\xC1\x81", {'a'}},              // overlong 'A'
        {"\xE0\x80\xAF" "b", {}},           // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", {}},           // overlong four-byte form
        {"x\xED\xA0\x80y", {'x'}},         // surrogate
        {"\xF4\x90\x80\x80", {}},           // above U+10FFFF
        {"\xF5\x80\x80\x80", {}},
        {"a\x80" "bc", {'a'}},             // stray continuation: the rest is skipped
        {"a\xC3" "b\xC3\xA9", {'a'}},      // missing continuation
        {"ab\xE2\x82", {'a', 'b'}},        // cut off by the end: nothing for it
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.text), c.expected) << testing::PrintToString(std::string(c.text));
}

TEST(TrimLastUtf8Char, RemovesTheLastCompleteCharacter)
{
    struct Case { std::string text, expected; };
    // The cut is made where the last decodable character starts, and everything after it goes too.
    // In the last case that is the k, so the bad byte and xyz leave with it.
    const Case cases[] = {
        {"ab", "a"},
        {"a\xC3\xA9", "a"},
        {"\xE2\x82\xAC", ""},
        {"", ""},
        {"ab\xE2\x82", "a"},   // the cut-off tail goes with the last character
        {"\x80", "\x80"},      // nothing complete: unchanged
        {"ok\x80xyz", "o"},    // decoding stops at the bad byte
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        TrimLastUtf8Char(text);
        EXPECT_EQ(text, c.expected) << testing::PrintToString(c.text);
    }
}

TEST(DecodeUtf8, ChecksOnlyTheLeadByte)
{
    struct Case { const char* text; int expected; int moved; };
    // The lead byte sets the length; a stray continuation or F8 stands for itself and moves one
    // byte. E2 82 gives (2 << 6) | 2 = 130 and moves 2, not 3, so the cursor does not pass the
    // terminator.
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xA9", 0xA9, 1},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x90\xB4", 0x1F434, 4},
        {"\xF8\x80", 0xF8, 1},
        {"\xC3(", (0x03 << 6) | ('(' & 0x3F), 2}, // continuation not checked
        {"\xE2\x82", 0x20AC >> 6, 2},               // cut short: stops on the terminator
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(DecodeUtf8(cursor), c.expected) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(cursor - c.text, c.moved) << testing::PrintToString(std::string(c.text));
    }
}

TEST(EncodeUtf8, RoundTripsThroughTheStrictDecoder)
{
    // The values sit on both sides of each change of length from two bytes up: 7FF and 800, FFFF
    // and 10000, then the last code point.
    for (uint32_t codePoint : {0x41u, 0xE9u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text = EncodeUtf8(codePoint);
        EXPECT_EQ(Decode(text.c_str()), std::vector<uint32_t>{codePoint}) << codePoint;
    }
}
