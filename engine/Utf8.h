#pragma once
// UTF-8 decoding for the fonts and text entry.
#include <cstdint>
#include <string>

// Strict decoding (RFC 3629): overlong forms, surrogates and values above
// U+10FFFF are malformed. Gives the next code point and moves the cursor past
// it; false at the end of the string, at a malformed byte (the caller stops
// there for good) and at a sequence cut off by the terminator.
bool NextCodePoint(const char*& cursor, uint32_t& codePoint);

// Removes the last complete character and anything after it (backspace in text
// entry); nothing when the text holds no complete character.
void TrimLastUtf8Char(std::string& text);

// The bitmap font's lenient decoding: only the lead byte is checked, and a lead
// byte that starts no sequence is returned as its own value. A sequence cut short
// by the terminator stops at it.
int DecodeUtf8(const char*& cursor);

// One code point as UTF-8 (up to four bytes).
std::string EncodeUtf8(uint32_t codePoint);
