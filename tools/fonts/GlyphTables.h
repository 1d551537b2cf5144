/*
 * Builds a whole PixelFont from hand-drawn rows held in a FontRecipe. BuildPixelFont parses the
 * ASCII glyphs first, then derives or adds the rest in steps that read what earlier steps stored:
 * lower case from capitals, accented letters from base letters and marks, inverted punctuation
 * from the upright signs. The order of those steps therefore matters, and a later step replaces an
 * earlier glyph of the same code point.
 */
#pragma once
// How a pixel font is written down in the tool, and how its accented letters and
// other derived characters are made from the glyphs drawn by hand.
#include "tools/fonts/PixelGlyph.h"

#include <cstddef>
#include <iterator>

// The rows are borrowed text and must stay valid while BuildPixelFont runs.
struct GlyphRow {
    uint32_t codePoint;
    const char* rows; // see ParseGlyph
    int top = 0;      // row of the first row, from the cap top
};

// The accents, each as rows for ParseGlyph.
struct MarkSet {
    const char* grave;
    const char* acute;
    const char* circumflex;
    const char* tilde;
    const char* diaeresis;
    const char* ring;
    const char* cedilla;
};

// The marks and all eight icons must be set, for they are read without a test. The ascii and
// extras tables may stay null as long as their counts are 0.
struct FontRecipe {
    const GlyphRow* ascii = nullptr;
    size_t asciiCount = 0;
    const GlyphRow* extras = nullptr;
    size_t extraCount = 0;
    const MarkSet* marks = nullptr;
    const GlyphRow* icons = nullptr; // eight
    int capHeight = 0;
    int lineStep = 0;
    int spaceAdvance = 0;
    bool lowerCaseIsUpper = false; // a capitals-only font
    int dotlessRows = 0;           // rows cleared from 'i' before an accent goes on it
    int invertShift = 0;           // how far the inverted ! and ? hang down
};

namespace glyph_recipe {
// MarkRows uses these values as indexes, so its list must keep the same order.
enum Mark { kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla };

struct Accented {
    uint32_t codePoint;
    char base;
    Mark mark;
};

inline const Accented kAccented[] = {
    {0xC0, 'A', kGrave}, {0xC1, 'A', kAcute}, {0xC2, 'A', kCircumflex}, {0xC3, 'A', kTilde},
    {0xC4, 'A', kDiaeresis}, {0xC5, 'A', kRing}, {0xC7, 'C', kCedilla},
    {0xC8, 'E', kGrave}, {0xC9, 'E', kAcute}, {0xCA, 'E', kCircumflex}, {0xCB, 'E', kDiaeresis},
    {0xCC, 'I', kGrave}, {0xCD, 'I', kAcute}, {0xCE, 'I', kCircumflex}, {0xCF, 'I', kDiaeresis},
    {0xD1, 'N', kTilde},
    {0xD2, 'O', kGrave}, {0xD3, 'O', kAcute}, {0xD4, 'O', kCircumflex}, {0xD5, 'O', kTilde}, {0xD6, 'O', kDiaeresis},
    {0xD9, 'U', kGrave}, {0xDA, 'U', kAcute}, {0xDB, 'U', kCircumflex}, {0xDC, 'U', kDiaeresis},
    {0x178, 'Y', kDiaeresis},
    {0xE0, 'a', kGrave}, {0xE1, 'a', kAcute}, {0xE2, 'a', kCircumflex}, {0xE3, 'a', kTilde},
    {0xE4, 'a', kDiaeresis}, {0xE5, 'a', kRing}, {0xE7, 'c', kCedilla},
    {0xE8, 'e', kGrave}, {0xE9, 'e', kAcute}, {0xEA, 'e', kCircumflex}, {0xEB, 'e', kDiaeresis},
    {0xEC, 'i', kGrave}, {0xED, 'i', kAcute}, {0xEE, 'i', kCircumflex}, {0xEF, 'i', kDiaeresis},
    {0xF1, 'n', kTilde},
    {0xF2, 'o', kGrave}, {0xF3, 'o', kAcute}, {0xF4, 'o', kCircumflex}, {0xF5, 'o', kTilde}, {0xF6, 'o', kDiaeresis},
    {0xF9, 'u', kGrave}, {0xFA, 'u', kAcute}, {0xFB, 'u', kCircumflex}, {0xFC, 'u', kDiaeresis},
    {0xFF, 'y', kDiaeresis},
};

inline const char* MarkRows(const MarkSet& marks, Mark mark)
{
    const char* const all[] = {marks.grave, marks.acute, marks.circumflex, marks.tilde,
                               marks.diaeresis, marks.ring, marks.cedilla};
    return all[mark];
}
} // namespace glyph_recipe

inline PixelFont BuildPixelFont(const FontRecipe& recipe)
{
    using namespace glyph_recipe;
    PixelFont font;
    font.capHeight = recipe.capHeight;
    font.lineStep = recipe.lineStep;
    font.spaceAdvance = recipe.spaceAdvance;
    for (size_t i = 0; i < recipe.asciiCount; ++i)
        font.glyphs[recipe.ascii[i].codePoint] = ParseGlyph(recipe.ascii[i].rows, recipe.ascii[i].top);
    // Runs before the extras, so an extra can still replace a copied letter, and before the
    // accents, which then find a capital under 'a' to 'z'.
    if (recipe.lowerCaseIsUpper)
        for (uint32_t c = 'a'; c <= 'z'; ++c)
            font.glyphs[c] = font.glyphs[c - 'a' + 'A'];
    for (size_t i = 0; i < recipe.extraCount; ++i)
        font.glyphs[recipe.extras[i].codePoint] = ParseGlyph(recipe.extras[i].rows, recipe.extras[i].top);
    for (const Accented& a : kAccented) {
        // A copy, so that clearing the dot or adding a mark leaves the plain letter as it was.
        PixelGlyph base = font.glyphs[uint32_t(a.base)];
        // In a capitals-only font 'i' holds a copy of the capital, whose top rows are part of the
        // letter and must stay.
        if (a.base == 'i' && !recipe.lowerCaseIsUpper)
            base = WithoutTopRows(base, recipe.dotlessRows);
        PixelGlyph mark = ParseGlyph(MarkRows(*recipe.marks, a.mark));
        font.glyphs[a.codePoint] = a.mark == kCedilla ? WithMark(base, mark, 0, true) : WithMark(base, mark, 1);
    }
    font.glyphs[0xA1] = Inverted(font.glyphs['!'], recipe.invertShift);
    font.glyphs[0xBF] = Inverted(font.glyphs['?'], recipe.invertShift);
    // Both capitals must be in place by now; anything the extras drew for 0xE6 or 0x153 is
    // replaced.
    if (recipe.lowerCaseIsUpper) {
        // capitals stand in for the lower-case extras too
        font.glyphs[0xE6] = font.glyphs[0xC6];
        font.glyphs[0x153] = font.glyphs[0x152];
    }
    // The count is fixed, so a shorter icon table would be read past its end.
    for (int i = 0; i < 8; ++i)
        font.glyphs[recipe.icons[i].codePoint] = ParseGlyph(recipe.icons[i].rows, recipe.icons[i].top);
    return font;
}
