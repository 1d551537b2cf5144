#pragma once
// Drawing calls that fill the batch: shapes, sprites of the texture table, the colour
// state and colour conversions. Colours are packed with red in the low byte.
#include <box2d/b2_math.h>

#include <cstdint>

struct Rect;

constexpr uint32_t PackColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
}

// #RRGGBB as a packed opaque colour.
constexpr uint32_t HexColour(uint32_t rgb)
{
    return PackColour(rgb >> 16, rgb >> 8, rgb);
}

constexpr uint32_t kWhite = 0xFFFFFFFF;

inline constexpr uint32_t kNamedColours[40] = {
    HexColour(0x110B03), HexColour(0x8A8A8A), HexColour(0xADAFB3), HexColour(0xC3C6C9), HexColour(0xEEEEEE),
    HexColour(0xFFFFFF), HexColour(0xD6922C), HexColour(0x7A3F00), HexColour(0xD6A660), HexColour(0xD6CBBC),
    HexColour(0x47310F), HexColour(0x8F3636), HexColour(0x632626), HexColour(0xC93C59), HexColour(0xFFAF40),
    HexColour(0xE83A57), HexColour(0xDB7830), HexColour(0xD8DB30), HexColour(0xA2DB30), HexColour(0x36E345),
    HexColour(0x30DBBE), HexColour(0x30A2DB), HexColour(0x4661E8), HexColour(0x2200B9), HexColour(0x7542DB),
    HexColour(0x2C1852), HexColour(0xC142DB), HexColour(0xDB30A2), HexColour(0xF0E3A1), HexColour(0x1C570B),
    HexColour(0xFFA799), HexColour(0xFFC768), HexColour(0xFDFF7D), HexColour(0xB1FF7D), HexColour(0x7DFF88),
    HexColour(0x26AD97), HexColour(0x95C9BC), HexColour(0x82D7FF), HexColour(0xD67C6D), HexColour(0xB0A207),
};

// Text colours and stable brands.
inline constexpr uint32_t Palette16[16] = {
    kNamedColours[14], kNamedColours[19], kNamedColours[20], kNamedColours[15],
    kNamedColours[26], kNamedColours[22], kNamedColours[30], kNamedColours[39],
    kNamedColours[29], kNamedColours[8],  kNamedColours[35], kNamedColours[38],
    kNamedColours[24], kNamedColours[23], kNamedColours[11], kNamedColours[7],
};

// The genetic letters G, A, T, C.
inline constexpr uint32_t Palette4[4] = {kNamedColours[19], kNamedColours[17], kNamedColours[15], kNamedColours[22]};

// Unit points of the 16-segment circle, cos and sin of k x 22.5 degrees to six decimals.
extern const b2Vec2 kCirclePoints[17];

// Untextured shapes. All but FillCircle return to the default colour afterwards.
void FillRect(float x, float y, float w, float h, uint32_t colour);
void FillRectR(const Rect& r, uint32_t colour);
void FillCircleN(float x, float y, float r, uint32_t colour, int segments);
void FillCircle(float x, float y, float r, uint32_t colour);
void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour);
void FillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, uint32_t colour);
void DrawLine(b2Vec2 a, b2Vec2 b, float halfWidth, uint32_t colour);
void DrawLineTapered(b2Vec2 a, b2Vec2 b, float halfWidthA, float halfWidthB, uint32_t colour);
void DrawArrow(b2Vec2 a, b2Vec2 b, float halfWidth, uint32_t colour);

// Sprites, placed by their hot spot and tinted by the current colour. An index that
// names no entry, or an entry without size, draws nothing.
void DrawSprite(int index, float x, float y);
void DrawSpriteScaled(int index, float x, float y, float sx, float sy);
void DrawSpriteRotated(int index, float x, float y, float angle, float sx, float sy);
void DrawSpritePart(int index, float x, float y, float srcX, float srcY, float srcW, float srcH, float scale);
void DrawSpriteRegion(int index, float x, float y, float srcX, float srcY, float srcW, float srcH);
void DrawSpriteStretched(int index, float left, float top, float right, float bottom);
void DrawSpriteTop(int index, float x, float y, float rows, float sx, float sy);
void DrawSpriteWide(int index, float x, float y, float extra);
void DrawSpriteNine(int index, float x, float y, float extraW, float extraH);
// On whatever texture was bound last (font pages).
void DrawTexturedQuad(float x, float y, float w, float h, float u0, float u1, float v0, float v1);
void DrawTexturedTriangle(int index, b2Vec2 p1, b2Vec2 p2, b2Vec2 p3, b2Vec2 t1, b2Vec2 t2, b2Vec2 t3);
void DrawTriangleU(float x1, float y1, float x2, float y2, float x3, float y3, float uA, float uB, int index);
// A ribbon on a raw OpenGL texture; returns the batch count.
int DrawTexturedStrip(int glName, const b2Vec2* centres, const b2Vec2* offsets, int n);

void ApplyColor(uint32_t colour);
void SetColor(uint32_t colour);
void SetColorRGBA(int r, int g, int b, int a);
void SetAlpha(int alpha);
void ResetColor();
void SetBlending(bool on);
void SetBlendMode(int mode);

uint32_t HsvToRgb(int hue, int saturation, int value);
uint32_t HsvToRgbF(float h, float s, float v);
uint32_t Desaturate(uint32_t colour, float amount);
uint32_t LerpColor(uint32_t a, uint32_t b, float t);
