/*
 * Gives the drawing code one set of named compile-time colours, so that pictures drawn in separate
 * files match. As constexpr values in a header they can build other constants, and each source
 * file that includes them has its own copy without a clash at link time. Recolor compares all four
 * channels exactly, so it finds a colour from here only by the very same value.
 */
#pragma once
// The art's shared colours: a bright, warm palette with one dark outline colour.
#include "tools/art/Image.h"

namespace col {
constexpr Rgba kInk = Hex(0x2B1D14);       // outlines
constexpr Rgba kWhite = Hex(0xFFFFFF);
constexpr Rgba kCream = Hex(0xFFF4D6);
// Not pure black, but darker than kInk.
constexpr Rgba kBlack = Hex(0x110B03);
constexpr Rgba kGrey = Hex(0x8A8A8A);
constexpr Rgba kLightGrey = Hex(0xC3C6C9);
constexpr Rgba kDarkGrey = Hex(0x4A4A52);
constexpr Rgba kSteel = Hex(0xADAFB3);
constexpr Rgba kRed = Hex(0xE83A57);
constexpr Rgba kDarkRed = Hex(0x8F3636);
constexpr Rgba kOrange = Hex(0xDB7830);
constexpr Rgba kAmber = Hex(0xFFAF40);
constexpr Rgba kYellow = Hex(0xFDE25A);
constexpr Rgba kGold = Hex(0xFFC768);
constexpr Rgba kDarkGold = Hex(0xB0A207);
constexpr Rgba kLime = Hex(0xA2DB30);
constexpr Rgba kGreen = Hex(0x36E345);
constexpr Rgba kLeaf = Hex(0x4FAF3A);
constexpr Rgba kForest = Hex(0x1C570B);
constexpr Rgba kTeal = Hex(0x30DBBE);
constexpr Rgba kSky = Hex(0x82D7FF);
constexpr Rgba kBlue = Hex(0x30A2DB);
constexpr Rgba kRoyal = Hex(0x4661E8);
constexpr Rgba kNavy = Hex(0x2C1852);
constexpr Rgba kPurple = Hex(0x7542DB);
constexpr Rgba kPink = Hex(0xFFA799);
constexpr Rgba kMagenta = Hex(0xDB30A2);
constexpr Rgba kBrown = Hex(0x7A3F00);
constexpr Rgba kWood = Hex(0xB06A2C);
constexpr Rgba kLightWood = Hex(0xD6A660);
constexpr Rgba kDarkWood = Hex(0x47310F);
constexpr Rgba kSand = Hex(0xF0E3A1);
constexpr Rgba kSkin = Hex(0xF2C39A);
constexpr Rgba kHay = Hex(0xF2CF5B);
}
