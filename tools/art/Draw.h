#pragma once
// Raster primitives for drawing pixel art in code. Shapes sample pixel centres,
// so a circle of radius r centred on (cx, cy) covers the same pixels every time.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tools/art/Image.h"

struct Pt
{
    float x, y;
};

void FillRect(Image& img, int x, int y, int w, int h, Rgba c);
void FrameRect(Image& img, int x, int y, int w, int h, Rgba c);
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
void FillCircle(Image& img, float cx, float cy, float r, Rgba c);
void Ring(Image& img, float cx, float cy, float r, float thickness, Rgba c);
void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgba c);
void FillTriangle(Image& img, Pt a, Pt b, Pt c, Rgba col);
void Line(Image& img, int x0, int y0, int x1, int y1, Rgba c);
// A line of the given width with round ends.
void ThickLine(Image& img, float x0, float y0, float x1, float y1, float width, Rgba c);
void VGradient(Image& img, int x, int y, int w, int h, Rgba top, Rgba bottom);
// Rectangle with its corners cut by r pixels (pixel-art rounding).
void RoundRect(Image& img, int x, int y, int w, int h, int r, Rgba c);

// Adds a 1-pixel border of colour c around every opaque area (4-neighbour).
void Outline(Image& img, Rgba c);
// Darkens the lower-right edge pixels of opaque areas: a cheap bevel.
void ShadeEdges(Image& img, float light, float dark);
// Replaces one colour by another (exact match, alpha included).
void Recolor(Image& img, Rgba from, Rgba to);

// Deterministic hash noise in 0..1 for texturing.
float Noise(int x, int y, int seed);
// Smooth value noise in 0..1 with the given cell size.
float SmoothNoise(float x, float y, float cell, int seed);

// ASCII pixel art: each character of each row looks up its colour; ' ' and '.' are clear.
using Palette = std::map<char, Rgba>;
void Pixels(Image& img, int x, int y, std::initializer_list<const char*> rows, const Palette& pal);
Image FromPixels(std::initializer_list<const char*> rows, const Palette& pal);

// A small 3x5 pixel font (capitals, digits, a few signs), scaled by whole pixels.
void DrawText(Image& img, int x, int y, const std::string& text, Rgba c, int scale = 1);
int TextWidth(const std::string& text, int scale = 1);
// Centres the text on x.
void DrawTextCentred(Image& img, int cx, int y, const std::string& text, Rgba c, int scale = 1);
