#include "engine/GlyphMap.h"

#include "engine/Utf8.h"

#include <string>

uint8_t GlyphMap[kGlyphMapSize];

const uint32_t kExtraChars[kExtraCharCount] = {
    0x00A1, 0x00A2, 0x00A3, 0x00A5, 0x00A9, 0x00AB, 0x00AE, 0x00B0, 0x00BB,
    0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6,
    0x00D9, 0x00DA, 0x00DB, 0x00DC,
    0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6,
    0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FF,
    0x0152, 0x0153, 0x0178, 0x1E9E, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A,
    0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2039, 0x203A, 0x20AC, 0x2122,
};

const uint32_t kColourCodePoints[17] = {
    0x2126, 0x2141, 0x2121, 0x211B, 0x2164, 0x212C, 0x2117, 0x2149,
    0x0180, 0x0181, 0x0182, 0x0183, 0x0184, 0x0185, 0x0186, 0x0187,
    0x214F,
};

namespace {
bool gGlyphMapBuilt = false;

std::string* ColourCodeStrings()
{
    static std::string strings[18];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 17; ++i)
            strings[i] = EncodeUtf8(kColourCodePoints[i]);
        strings[17] = EncodeUtf8(kFirstIconCodePoint);
        made = true;
    }
    return strings;
}
} // namespace

void BuildGlyphMap()
{
    if (gGlyphMapBuilt)
        return;
    for (int cp = 0; cp < kGlyphMapSize; ++cp)
        GlyphMap[cp] = kSlotUnsupported;
    for (int cp = 0; cp < 0x20; ++cp)
        GlyphMap[cp] = kSlotIgnored;
    GlyphMap[0x7F] = kSlotIgnored;
    for (int cp = 0x20; cp <= 0x7E; ++cp)
        GlyphMap[cp] = uint8_t(cp);
    for (int i = 0; i < 17; ++i)
        GlyphMap[kColourCodePoints[i]] = uint8_t(kSlotFirstColour + i);
    for (int i = 0; i < 8; ++i)
        GlyphMap[kFirstIconCodePoint + i] = uint8_t(kSlotFirstIcon + i);
    for (int i = 0; i < kExtraCharCount; ++i)
        GlyphMap[kExtraChars[i]] = uint8_t(kSlotFirstExtra + i);
    gGlyphMapBuilt = true;
}

uint8_t GlyphSlot(uint32_t codePoint)
{
    BuildGlyphMap();
    return codePoint < uint32_t(kGlyphMapSize) ? GlyphMap[codePoint] : uint8_t(kSlotUnsupported);
}

int DrawnSlot(uint32_t codePoint)
{
    int slot = GlyphSlot(codePoint);
    return slot == kSlotUnsupported ? kSlotFirstIcon + int(codePoint % 8) : slot;
}

const char* ColorCode(int index)
{
    if (index < 0 || index > 17)
        return "";
    return ColourCodeStrings()[index].c_str();
}

const char* ColorResetCode()
{
    return ColorCode(16);
}

void AdvanceIconCode(int n)
{
    std::string& icon = ColourCodeStrings()[17];
    const char* cursor = icon.c_str();
    uint32_t codePoint = kFirstIconCodePoint;
    NextCodePoint(cursor, codePoint);
    icon = EncodeUtf8(codePoint + uint32_t(n));
}
