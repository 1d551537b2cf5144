// The map editor's pictures of the island map's objects: one 32 x 32 tile per
// object gid from 97 on (buildings by place kind, the truck, herds, the vial
// world's site, item markers). The game never loads it; the map's second
// tileset points at it so the objects show as what they are.
#include <algorithm>

#include "tools/art/Colors.h"
#include "tools/art/Draw.h"
#include "tools/art/Sheets.h"

namespace {
constexpr int kTile = 32, kColumns = 16, kRows = 4;

// Halves a picture (averaging 2 x 2 blocks) until it fits a tile.
Image Fit(Image img)
{
    while (img.w > kTile || img.h > kTile) {
        Image half((img.w + 1) / 2, (img.h + 1) / 2);
        for (int y = 0; y < half.h; ++y)
            for (int x = 0; x < half.w; ++x) {
                int r = 0, g = 0, b = 0, a = 0, n = 0;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i)
                        if (img.Inside(2 * x + i, 2 * y + j)) {
                            const Rgba& p = img.At(2 * x + i, 2 * y + j);
                            r += p.r * p.a;
                            g += p.g * p.a;
                            b += p.b * p.a;
                            a += p.a;
                            ++n;
                        }
                half.At(x, y) = a ? Rgba{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n)} : kClear;
            }
        img = half;
    }
    return img;
}

// Pastes a picture standing on the tile's bottom edge, centred across.
void Stand(Image& sheet, int index, const Image& picture)
{
    Image fitted = Fit(picture);
    int x = (index % kColumns) * kTile + (kTile - fitted.w) / 2;
    int y = (index / kColumns) * kTile + kTile - fitted.h;
    Blit(sheet, fitted, x, y);
}

Image Badge(Rgba colour, const char* letter)
{
    Image img(kTile, kTile);
    FillCircle(img, 16, 16, 12, colour);
    Ring(img, 16, 16, 12, 1.5f, col::kInk);
    DrawTextCentred(img, 16, 11, letter, col::kInk, 2);
    return img;
}

Image Flask()
{
    Image img(kTile, kTile);
    FillRect(img, 13, 3, 6, 10, col::kSky);
    FillPolygon(img, {{13, 12}, {19, 12}, {28, 29}, {4, 29}}, col::kSky);
    FillPolygon(img, {{10, 19}, {22, 19}, {27, 28}, {5, 28}}, col::kMagenta);
    Outline(img, col::kInk);
    return img;
}

Image Dig()
{
    Image img(kTile, kTile);
    ThickLine(img, 6, 6, 26, 26, 3, col::kBrown);
    ThickLine(img, 26, 6, 6, 26, 3, col::kBrown);
    return img;
}
}

Image MapObjectTiles(const std::vector<Sprite>& buildings, const std::vector<Sprite>& islandObjects)
{
    Image sheet(kTile * kColumns, kTile * kRows);
    for (int kind = 0; kind < 48 && kind < int(buildings.size()); ++kind)
        Stand(sheet, kind, buildings[kind].frames[0]);
    for (const Sprite& s : islandObjects)
        if (s.name == "Truck") {
            Image truck = s.frames[0];
            Blit(truck, s.frames[1], 0, 0);
            Stand(sheet, 48, truck);  // gid 145
        }
    // Herds by what they are: 146 horses, 147 grazers, 148 hunters, 149 swimmers, and spare herd gids.
    const Rgba herds[] = {col::kGold, col::kLime, col::kRed, col::kSky, col::kPink, col::kPurple, col::kSteel};
    const char* letters[] = {"H", "G", "C", "S", "H", "H", "H"};
    for (int k = 0; k < 7; ++k)
        Stand(sheet, 49 + k, Badge(herds[k], letters[k]));
    Stand(sheet, 56, Flask());  // 153 the vial world
    Stand(sheet, 57, Dig());    // 154 buried or lying items
    for (int k = 58; k < kColumns * kRows; ++k)
        Stand(sheet, k, Badge(col::kSteel, "H"));
    return sheet;
}
