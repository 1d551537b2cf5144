#pragma once
// Sprites packed into one atlas image plus the description the game's texture
// loader reads beside it (one element per sprite, frames laid left to right).
#include <functional>
#include <string>
#include <vector>

#include "tools/art/Image.h"

struct Sprite
{
    std::string name;
    float hotX = 0;
    float hotY = 0;
    std::vector<Image> frames;  // all the same size
};

using FrameDrawer = std::function<void(Image& img, int frame)>;

// Draws `frames` frames of w x h with the hot spot at (hotX, hotY).
Sprite MakeSprite(const std::string& name, int w, int h, float hotX, float hotY, int frames,
                  const FrameDrawer& draw);
// A single picture; the hot spot is given as a fraction of its size (0.5 = centre).
Sprite Still(const std::string& name, const Image& img, float hotFracX = 0.5f, float hotFracY = 0.5f);
// A row of equal-size pictures.
Sprite Frames(const std::string& name, const std::vector<Image>& frames, float hotFracX = 0.5f,
              float hotFracY = 0.5f);

// Names of the later elements of a group that is written as several elements:
// "Bar" then "Bar_1", "Bar_2", ...
std::string MemberName(const std::string& group, int k);

struct AtlasLayout
{
    bool keepOrder = false;      // place strips in element order (a tile sheet that doubles as a tileset)
    int padding = 1;             // empty pixels between strips
    bool whiteCorner = false;    // opaque white 2x2 block at the top-left pixel
    int width = 1024;
};

struct Atlas
{
    Image image;
    std::string description;  // the XML text
    int entryCount = 0;       // texture-table entries the description appends
};

Atlas BuildAtlas(const std::vector<Sprite>& sprites, const AtlasLayout& layout);
