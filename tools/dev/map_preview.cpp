// Developer picture of the island map: reads data/fetlox.tmx and the terrain tiles
// the way a map editor would and draws them, with marks for the map objects
// (buildings white, truck yellow, vial site magenta, herd squares by kind, items).
//   map_preview <program folder> <out.png> [pixels per cell] [x0 y0 w h]
#include <stb_image.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/art/Draw.h"
#include "tools/art/Image.h"

namespace {
// The tile sheet as rows of four-byte pixels. At checks no bounds, so callers must stay inside w
// by h, and it returns every pixel opaque whatever its alpha.
struct Tiles
{
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    Rgba At(int x, int y) const
    {
        const unsigned char* p = &px[(size_t(y) * w + x) * 4];
        return Rgba{p[0], p[1], p[2], 255};
    }
};

Rgba HerdColour(int gid)
{
    switch (gid) {
    case 146: return Hex(0xFFD34D);
    case 148: return Hex(0xE83A57);
    case 149: return Hex(0x30DBBE);
    default: return Hex(0xFFFFFF);
    }
}
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_preview <program folder> <out.png> [pixels per cell] [x0 y0 w h]\n");
        return 2;
    }
    std::string data = std::string(argv[1]) + "/data/";
    int scale = argc > 3 ? std::atoi(argv[3]) : 4;
    Tiles tiles;
    int channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, which Tiles::At
    // relies on; channels only receives the file's own number.
    unsigned char* loaded = stbi_load((data + "terrain.png").c_str(), &tiles.w, &tiles.h, &channels, 4);
    if (!loaded || scale < 1 || scale > 32) {
        std::fprintf(stderr, "map_preview: no terrain.png or bad scale\n");
        return 1;
    }
    // The pixels are copied so that the stb buffer can be freed at once and the vector owns them.
    tiles.px.assign(loaded, loaded + size_t(tiles.w) * tiles.h * 4);
    stbi_image_free(loaded);

    TiXmlDocument doc;
    if (!doc.LoadFile((data + "fetlox.tmx").c_str()) || !doc.RootElement()) {
        std::fprintf(stderr, "map_preview: cannot read fetlox.tmx\n");
        return 1;
    }
    const TiXmlElement* root = doc.RootElement();
    int mapW = 0, mapH = 0;
    root->QueryIntAttribute("width", &mapW);
    root->QueryIntAttribute("height", &mapH);
    int x0 = 0, y0 = 0, w = mapW, h = mapH;
    // The window counts only when all four numbers are given; otherwise the whole map is drawn.
    if (argc > 7) {
        x0 = std::atoi(argv[4]);
        y0 = std::atoi(argv[5]);
        w = std::atoi(argv[6]);
        h = std::atoi(argv[7]);
    }
    std::vector<int> cells;
    // Only the first layer is read, as comma-separated numbers. atoi skips leading white space, so
    // line breaks between the rows do no harm.
    const TiXmlElement* layer = root->FirstChildElement("layer");
    if (layer && layer->FirstChildElement("data") && layer->FirstChildElement("data")->GetText()) {
        std::stringstream text(layer->FirstChildElement("data")->GetText());
        std::string number;
        while (std::getline(text, number, ','))
            cells.push_back(std::atoi(number.c_str()));
    }
    // The drawing loop indexes cells by map position without a further check, so the count must
    // match exactly.
    if (int(cells.size()) != mapW * mapH) {
        std::fprintf(stderr, "map_preview: layer has %zu numbers for %d cells\n", cells.size(), mapW * mapH);
        return 1;
    }
    Image img(w * scale, h * scale, Hex(0x000000));
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx) {
            int mx = x0 + cx, my = y0 + cy;
            // Window cells beyond the map stay black.
            if (mx < 0 || my < 0 || mx >= mapW || my >= mapH)
                continue;
            // Tile numbers in the map start at 1, with 0 for an empty cell, which is drawn as the
            // first tile. Number 25 gives j = 24, so column 4 and row 2 of the ten-wide sheet, at
            // pixel (128, 64).
            int j = std::max(cells[size_t(my) * mapW + mx] - 1, 0);
            int tx = (j % 10) * 32, ty = (j / 10) * 32;
            for (int py = 0; py < scale; ++py)
                for (int px = 0; px < scale; ++px)
                    img.At(cx * scale + px, cy * scale + py) =
                        tiles.At(tx + px * 32 / scale + 16 / scale, ty + py * 32 / scale + 16 / scale);
        }
    for (const TiXmlElement* group = root->FirstChildElement("objectgroup"); group;
         group = group->NextSiblingElement("objectgroup"))
        for (const TiXmlElement* o = group->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            // QueryIntAttribute leaves a missing attribute's variable alone, so these defaults
            // stand, with the radius in cells.
            int gid = 0, x = 0, y = 0, radius = 10;
            o->QueryIntAttribute("gid", &gid);
            o->QueryIntAttribute("x", &x);
            o->QueryIntAttribute("y", &y);
            // Tile objects in a TMX map are placed by their bottom edge, hence one row less: x 64,
            // y 320 is cell (2, 9) before the window's corner is taken off.
            int cx = x / 32 - x0, cy = y / 32 - 1 - y0;
            int px = cx * scale + scale / 2, py = cy * scale + scale / 2;
            bool item = false;
            if (const TiXmlElement* props = o->FirstChildElement("properties"))
                for (const TiXmlElement* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
                    std::string name = p->Attribute("name") ? p->Attribute("name") : "";
                    if (name == "radius")
                        p->QueryIntAttribute("value", &radius);
                    // Once set it stays set, so the order of the properties does not matter.
                    item = item || name == "buried" || name == "item";
                }
            // Half the side of a mark, kept at 2 or more so that it still shows at one pixel per
            // cell.
            int mark = std::max(2, scale);
            if (gid >= 97 && gid <= 144) {
                FillRect(img, px - mark, py - mark, 2 * mark, 2 * mark, Hex(0xFFFFFF));
                FrameRect(img, px - mark, py - mark, 2 * mark, 2 * mark, Hex(0x000000));
            } else if (gid == 145) {
                FillRect(img, px - mark, py - mark, 2 * mark, 2 * mark, Hex(0xFFFF00));
            } else if (gid == 153) {
                FillRect(img, px - mark, py - mark, 2 * mark, 2 * mark, Hex(0xFF00FF));
            } else if (item) {
                // Tested before the herds, so an object with an item property gets this dot even
                // when its gid is above 145.
                FillRect(img, px - 1, py - 1, 3, 3, Hex(0xFF8000));
            } else if (gid > 145) {
                // The frame follows cell edges and takes in the centre cell: radius 10 at scale 4
                // gives a side of 84 pixels, or 21 cells.
                int r = radius * scale;
                FrameRect(img, px - r - scale / 2, py - r - scale / 2, 2 * r + scale, 2 * r + scale, HerdColour(gid));
                FillRect(img, px - 1, py - 1, 3, 3, HerdColour(gid));
            }
        }
    if (!WritePng(argv[2], img)) {
        std::fprintf(stderr, "map_preview: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
