// Whole pictures: the island map, the hermit's painting, the zoologist's poster,
// the treasure map, the film set, the information page and the power plant photo.
#include <cmath>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"
#include "tools/map/IslandMap.h"

// The zoologist's wall map: the island map's own cells in the poster's window,
// one pixel a cell, with a roof where each building stands.
Image IslandPicture()
{
    const IslandMap island = BuildIsland();
    Image img(kPosterW, kPosterH);
    for (int y = 0; y < kPosterH; ++y)
        for (int x = 0; x < kPosterW; ++x) {
            int cx = x + kPosterX, cy = y + kPosterY;
            int kind = island.Inside(cx, cy) ? island.Kind(cx, cy) : 6;
            int t = island.Inside(cx, cy) ? island.Tile(cx, cy) : tile::kWater;
            Rgba c = Hex(0x8ED35A);
            switch (kind) {
            case 6: c = Hex(0x3FA4E8); break;
            case 20: c = Hex(0x5FB4E8); break;
            case 7: c = Hex(0xF3DE98); break;
            case 1: case 5: c = Hex(0x5CC040); break;
            case 3: c = Hex(0x6E8F3A); break;
            case 2: c = Hex(0x3FD9B8); break;
            case 8: c = Hex(0x1E6A2C); break;
            case 9: case 10: case 11: case 12: c = Hex(0x2F9E5A); break;
            case 13: case 14: c = Hex(0x5A4A3A); break;
            case 19: c = Hex(0x7A3F00); break;
            case 4: c = Hex(0xC7B4F0); break;
            case 16: c = Hex(0x7E86A8); break;
            case 18: c = Hex(0x8C6E5A); break;
            case 15: case 17: c = Hex(0x9C9AA0); break;
            default: break;
            }
            if (kind == 7 && t != tile::kSand && t != tile::kSand + 1)
                c = Hex(0xF6E7B0);  // beach sand is paler than the roads
            img.At(x, y) = c;
        }
    for (const MapObject& o : island.objects) {
        if (o.gid < gid::kFirstPlace || o.gid >= gid::kTruck)
            continue;
        float x = float(o.cellX - kPosterX), y = float(o.cellY - kPosterY);
        FillRect(img, int(x) - 2, int(y), 5, 3, col::kCream);
        FillTriangle(img, {x - 3.f, y}, {x + 3.5f, y}, {x + 0.25f, y - 3.f}, col::kRed);
    }
    return img;
}

Image ClopPicture()
{
    // The hermit's treasured painting: a horse under the moon, in a gold frame.
    const int w = 432, h = 400;
    Image img(w, h);
    FillRect(img, 0, 0, w, h, Hex(0x8A5A1A));
    FillRect(img, 12, 12, w - 24, h - 24, col::kGold);
    VGradient(img, 28, 28, w - 56, h - 56, Hex(0x2C1852), Hex(0x7542DB));
    FillCircle(img, 320, 100, 40, Hex(0xFDFF7D));
    for (int k = 0; k < 40; ++k)
        FillCircle(img, 40 + Noise(k, 1, 2) * 350, 40 + Noise(k, 2, 2) * 150, 2, col::kWhite);
    FillEllipse(img, 216, 372, 200, 60, Hex(0x1C570B));
    // the legendary horse on the hill, in silhouette against the moon
    DrawHorse(img, 110, 150, 2.2f, Hex(0x1A1026), Hex(0x1A1026));
    return img;
}

Image PosterPicture()
{
    const int w = 140, h = 96;
    Image img(w, h, col::kCream);
    FillRect(img, 4, 4, w - 8, 60, col::kSky);
    FillRect(img, 4, 50, w - 8, 14, col::kLeaf);
    FillCircle(img, 118, 16, 8, col::kYellow);
    DrawHorse(img, 22, 4, 0.72f, Hex(0xB06A2C), col::kDarkWood);
    DrawTextCentred(img, w / 2, 70, "HORSES OF THE", col::kDarkRed, 1);
    DrawTextCentred(img, w / 2, 80, "ISLAND", col::kDarkRed, 2);
    return img;
}

Image TreasureMapPicture()
{
    // The game shows it at a quarter size, centred on its hot spot (152, 96) of a
    // 304 x 192 picture. Only the middle 104 x 64 is the map: shown 26 x 16 pixels,
    // it stays clear of the items beside it, as in the junk shop's rows, whose
    // centres lie 19 pixels apart. Drawn on a quarter-size grid and enlarged four
    // times for the nearest filtering.
    const int w = 26, h = 16;
    Image img(w, h);
    FillRect(img, 1, 1, w - 2, h - 2, Hex(0xE8D08A));
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            if (Noise(x, y, 4) < 0.08f)
                img.At(x, y) = Hex(0xD8BC72);
    FrameRect(img, 0, 0, w, h, col::kBrown);
    FillEllipse(img, 11, 8, 7, 4, Hex(0x8ED35A));
    FillEllipse(img, 12, 7, 3, 2, Hex(0x2E8B3A));
    for (int k = 0; k < 3; ++k)
        FillRect(img, 4 + k * 3, 12 - k, 2, 1, col::kDarkRed);
    Line(img, 14, 9, 16, 11, col::kRed);
    Line(img, 16, 9, 14, 11, col::kRed);
    DrawText(img, 20, 2, "N", col::kBrown);
    Image out(304, 192);
    Blit(out, ScaleUp(img, 4), (304 - 4 * w) / 2, (192 - 4 * h) / 2);
    return out;
}

Image FilmsetPicture()
{
    // A painted desert backdrop with studio lights; enlarged four times like the map.
    const int w = 220, h = 180;
    Image img(w, h);
    VGradient(img, 0, 0, w, 110, Hex(0xFFB36B), Hex(0xFFE3A1));
    FillCircle(img, 150, 60, 22, Hex(0xFFF3C0));
    FillPolygon(img, {{0, 110}, {40, 70}, {70, 95}, {110, 60}, {160, 105}, {220, 80}, {220, 110}}, Hex(0xC9774A));
    FillRect(img, 0, 110, w, 70, Hex(0xE9C07A));
    FillRect(img, 30, 85, 6, 30, Hex(0x3F9A3A));
    FillRect(img, 24, 92, 6, 4, Hex(0x3F9A3A));
    FillRect(img, 36, 96, 6, 4, Hex(0x3F9A3A));
    for (int side = 0; side < 2; ++side) {
        int x = side ? 190 : 8;
        FillRect(img, x + 9, 120, 2, 50, col::kDarkGrey);
        FillRect(img, x, 110, 20, 12, col::kDarkGrey);
        FillRect(img, x + 2, 112, 16, 8, Hex(0xFFF6C0));
    }
    FrameRect(img, 0, 0, w, h, col::kBlack);
    return ScaleUp(img, 4);
}

Image InfoPicture()
{
    // The pause menu's information page, shown at half size.
    const int w = 260, h = 100;
    Image img(w, h);
    Panel(img, 0, 0, w, h, col::kCream);
    DrawTextCentred(img, w / 2, 6, "HOW TO PLAY", col::kDarkRed, 2);
    const char* lines[] = {
        "DRIVE WITH THE ARROW KEYS OR WASD",
        "CATCH WILD HORSES WITH THE LASSO",
        "DRAG HORSES INTO THE TRAILER",
        "BREED THEM IN YOUR BARN",
        "RACE THEM AND WIN PRIZES",
        "ESC PAUSES THE GAME",
    };
    for (int k = 0; k < 6; ++k) {
        FillCircle(img, 14, 26.5f + k * 11, 2.5f, col::kOrange);
        DrawText(img, 22, 24 + k * 11, lines[k], col::kInk);
    }
    return ScaleUp(img, 2);
}

Image PowerPlantPicture()
{
    const int w = 1280, h = 784;
    Image img(w, h);
    VGradient(img, 0, 0, w, 520, Hex(0x7FC4F0), Hex(0xD8F0FF));
    FillRect(img, 0, 520, w, h - 520, Hex(0x6FAF4A));
    for (int t = 0; t < 2; ++t) {
        float cx = 420 + t * 380;
        Rgba wall = t ? Hex(0xC9CDD4) : Hex(0xB8BDC6);
        FillPolygon(img, {{cx - 150, 560}, {cx - 100, 300}, {cx - 110, 140}, {cx + 110, 140}, {cx + 100, 300}, {cx + 150, 560}}, wall);
        FillRect(img, int(cx - 110), 140, 220, 16, Darker(wall, 0.2f));
        for (int k = 0; k < 6; ++k)
            FillCircle(img, cx - 40 + k * 22 + Noise(k, t, 1) * 20, 110 - k * 14, 50 + k * 6, WithAlpha(col::kWhite, 200));
    }
    FillRect(img, 80, 430, 220, 140, Hex(0xE0D8C0));
    FillRect(img, 80, 420, 220, 14, Hex(0x8A8A8A));
    for (int k = 0; k < 5; ++k)
        FillRect(img, 100 + k * 40, 460, 24, 30, Hex(0x5FA8D8));
    for (int k = 0; k < 4; ++k) {
        int x = 960 + k * 80;
        FillRect(img, x, 300, 8, 280, Hex(0x6A6A70));
        FillRect(img, x - 30, 320, 68, 6, Hex(0x6A6A70));
    }
    return img;
}
