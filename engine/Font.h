#pragma once
// Text fonts: up to 256 glyphs on one page of the texture table, per-pair
// kerning, and in-string codes that change the colour or draw an icon.
#include "engine/TextPiece.h"

#include <cstdint>
#include <string>
#include <vector>

struct Glyph {
    float u0, u1, v0, v1; // texture coordinates of the box: left, right, top, bottom
    int advance;          // pixels the pen moves after the glyph
    int8_t w, h, xoff, yoff;
    int8_t kern[256];     // added to the pen before slot n when this glyph came just before it
};

// The lines of a text wrapped to a width; the caller owns it and places it with
// a transform before DrawLines.
struct TextBlock {
    float x = 0, y = 0;
    float width = 0; // widest line, unscaled pixels
    int height = 0;  // lineStep * (lines - 1) + lineHeight
    uint32_t colour = 0xFFFFFFFF;
    float scale = 1.0f;
    std::vector<std::string> lines;
};

struct Font {
    int texture;
    int lineHeight;
    int base;
    int lineStep;
    Glyph glyphs[256];

    void LoadTxt(const char* fileName, int texture);
    void LoadCrf(const std::string& fileName, int texture, int extraAdvance);

    int TextWidth(const char* utf8) const;
    void DrawText(float x, float y, int align, float scale, uint32_t colour, const char* utf8) const;
    TextBlock WrapText(float maxWidth, uint32_t colour, const char* utf8) const;
    int DrawLines(const TextBlock& block) const;
    void DrawGlyph(float x, float y, float scale, uint32_t colour, int slot) const;

    // Fills pieces with what DrawText draws, in order, without drawing it.
    void LayOutText(float x, float y, int align, float scale, uint32_t colour, const char* utf8,
                    std::vector<TextPiece>& pieces) const;

    // The loaders with the page size given (texW x texH texels) instead of taken
    // from the texture table. ParseTxt reads the text of a ".txt" font; LoadCrfPage
    // is false, and leaves the font empty, when the file cannot be read.
    void ParseTxt(const char* text, size_t length, int texW, int texH);
    bool LoadCrfPage(const std::string& fileName, int texture, int texW, int texH, int extraAdvance);

    static const uint32_t* palette; // the 16 text colours
    static Font* picory;
    static Font* classified;
    static Font* softsquare;
    static Font* bubbletime;
    static Font* habitMono;
    static Font* quip;
    static Font* capyBold;
    static Font* habitNarrowBold;
    static Font* virtueNarrowBold;
    static Font* snuggle;
};

// The text palette, the BitmapFont "n64.fnt" and the ten fonts of the game, each
// on the page texture of its own name; and their deletion at shut-down.
void LoadGameFonts();
void FreeGameFonts();

// Compiles data/<name>.fxml into data/<name>.crf; a non-zero lineGap replaces the
// source's line gap. A developer tool, not called by the game.
void CompileFxmlFont(const std::string& name, int lineGap);
