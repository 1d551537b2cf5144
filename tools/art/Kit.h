#pragma once
// Ready-made pieces shared by the sprite sheets: panels, buttons, signs, hands.
#include <string>

#include "tools/art/Atlas.h"
#include "tools/art/Draw.h"

// A rounded panel with a darker rim and a light top edge.
void Panel(Image& img, int x, int y, int w, int h, Rgba fill);
// A signboard of the given size with centred text (the 3x5 font, scaled).
Image Board(int w, int h, Rgba fill, const std::string& text, Rgba ink, int scale = 1);
// The same board as a sprite of one or more frames; odd frames are drawn lit.
Sprite BoardSprite(const std::string& name, int w, int h, int frames, Rgba fill, const std::string& text,
                   float hotFracX = 0.5f, float hotFracY = 0.5f);
// Groups whose members differ in size or hot spot are written as consecutive elements.
void AddMember(std::vector<Sprite>& out, const std::string& group, int k, const Image& img, float hotX, float hotY);

// The palette letters used by the ASCII pictures.
const Palette& InkPalette();

// A horse standing in profile, facing right, drawn into a 100 x 80 box at (x, y)
// scaled by s (ground at y + 80 s).
void DrawHorse(Image& img, float x, float y, float s, Rgba coat, Rgba mane);
