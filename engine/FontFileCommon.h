/*
 * Empties a font and turns pixel boxes on a texture page into the sizes and texture coordinates of
 * a Glyph.
 */
#pragma once
// Helpers shared by the ".txt" and ".crf" font readers.
#include "engine/Font.h"

#include <cstring>

inline void ClearFont(Font& font, int texture)
{
    // This clears the kerning too, as it is stored inside each glyph.
    std::memset(static_cast<void*>(font.glyphs), 0, sizeof font.glyphs);
    font.texture = texture;
    font.lineHeight = 0;
    font.base = 0;
    font.lineStep = 0;
}

// Texel 64 of 256 gives 0.25; a size of 0 gives 0 instead of a division by zero.
inline float TexCoord(int texel, int size)
{
    return size > 0 ? float(texel) / float(size) : 0.0f;
}

inline void SetGlyphBox(Glyph& glyph, int x, int y, int w, int h, int texW, int texH)
{
    glyph.w = int8_t(w);
    glyph.h = int8_t(h);
    glyph.u0 = TexCoord(x, texW);
    glyph.u1 = TexCoord(x + w, texW);
    glyph.v0 = TexCoord(y, texH);
    glyph.v1 = TexCoord(y + h, texH);
}
