#pragma once
// Coloured words in the house's lines, by palette entry.
#include "engine/GlyphMap.h"

#include <string>

constexpr int kTextGreen = 1;   // "Maple Play Circle"
constexpr int kTextCyan = 2;    // sound names in the credits
constexpr int kTextRed = 4;     // horse flu, DNA
constexpr int kTextPurple = 6;  // the font credit
constexpr int kTextGold = 7;    // money
constexpr int kTextOrange = 11; // credit handles
constexpr int kTextBlue = 12;   // horse races, the composer

inline std::string Coloured(int palette, const std::string& text)
{
    return std::string(ColorCode(palette)) + text + ColorResetCode();
}

inline std::string ColourOn(int palette)
{
    return ColorCode(palette);
}
