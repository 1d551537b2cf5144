#pragma once
// One piece of a laid-out string, as the fonts hand it to the renderer: a colour
// switch, or a glyph box to draw with the font's page.
#include <cstdint>
#include <vector>

struct TextPiece {
    bool isColour;
    uint32_t colour;
    float x, y, w, h;
    float u0, u1, v0, v1;
};

inline TextPiece ColourPiece(uint32_t colour)
{
    return TextPiece{true, colour, 0, 0, 0, 0, 0, 0, 0, 0};
}

inline TextPiece GlyphPiece(float x, float y, float w, float h, float u0, float u1, float v0, float v1)
{
    return TextPiece{false, 0, x, y, w, h, u0, u1, v0, v1};
}

// Sets the colours and draws the boxes on the page of the given texture index,
// then returns to the default colour.
void DrawTextPieces(int texture, const std::vector<TextPiece>& pieces);
