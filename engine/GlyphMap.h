#pragma once
// The fixed mapping from code points to the 256 glyph slots of a Font, and the
// colour-code strings that switch the text colour inside a string.
#include <cstdint>

constexpr int kGlyphMapSize = 0x2165; // U+0000..U+2164
constexpr int kSlotIgnored = 0;
constexpr int kSlotFirstColour = 1;   // slots 1..16: palette entries 0..15
constexpr int kSlotLastColour = 16;
constexpr int kSlotColourReset = 17;
constexpr int kSlotFirstIcon = 18;    // slots 18..25: the eight icons
constexpr int kSlotSpace = 32;
constexpr int kSlotFirstExtra = 128;  // slots 128..209: the extra characters
constexpr int kExtraCharCount = 82;
constexpr int kSlotUnsupported = 255;

extern uint8_t GlyphMap[kGlyphMapSize];

// The code points of the extra characters, slots 128..209 in order.
extern const uint32_t kExtraChars[kExtraCharCount];
// The code points of the colour-code slots 1..17 (index 0 is slot 1).
extern const uint32_t kColourCodePoints[17];
constexpr uint32_t kFirstIconCodePoint = 0x13A0;

// Fills GlyphMap on the first call; later calls do nothing.
void BuildGlyphMap();

// GlyphMap[codePoint], 255 above U+2164.
uint8_t GlyphSlot(uint32_t codePoint);

// The slot the drawing and measuring loops use: unsupported code points become
// one of the eight icons, slot 18 + code point mod 8.
int DrawnSlot(uint32_t codePoint);

// Entry index 0..17 of the colour-code strings: 0..15 palette colours, 16 the
// reset code, 17 the first icon.
const char* ColorCode(int index);
const char* ColorResetCode();
// Moves the icon string of entry 17 on by n code points.
void AdvanceIconCode(int n);
