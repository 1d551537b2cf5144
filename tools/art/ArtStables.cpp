// The stables' scenery: each breeder's farmhouse, the barn with its stalls, the
// stud sign, the test track strip, the lost-horse sign and the meiosis cut-scene.
#include <cmath>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
// Palette16, the stables' brand colours, by stable index.
const Rgba kBrand[13] = {Hex(0xFFAF40), Hex(0x36E345), Hex(0x30DBBE), Hex(0xE83A57), Hex(0xC142DB),
                         Hex(0x4661E8), Hex(0xFFA799), Hex(0xB0A207), Hex(0x1C570B), Hex(0xD6A660),
                         Hex(0x26AD97), Hex(0xD67C6D), Hex(0x7542DB)};

void Window(Image& img, int x, int y, int w, int h)
{
    FillRect(img, x, y, w, h, col::kCream);
    FillRect(img, x + 1, y + 1, w - 2, h - 2, Hex(0x7FC4F0));
    FillRect(img, x + w / 2, y + 1, 1, h - 2, col::kCream);
    FillRect(img, x + 1, y + h / 2, w - 2, 1, col::kCream);
    Put(img, x + 2, y + 2, col::kWhite);
}

constexpr int kFarmHouseH = 56, kFarmHouseInYard = 32;

Image FarmHouse(int stable)
{
    Image img(64, kFarmHouseH);
    Rgba brand = kBrand[stable];
    Rgba wall = stable % 2 ? Mix(col::kCream, brand, 0.25f) : Hex(0xFFF1D6);
    Rgba roof = Darker(brand, 0.25f);
    FillRect(img, 6, 24, 52, 31, wall);
    for (int y = 27; y < 55; y += 4)
        FillRect(img, 6, y, 52, 1, Darker(wall, 0.08f));
    FillPolygon(img, {{1, 26}, {32, 3}, {63, 26}}, roof);
    FillPolygon(img, {{32, 3}, {63, 26}, {32, 26}}, Darker(roof, 0.15f));
    FillRect(img, 1, 25, 62, 2, Darker(roof, 0.35f));
    FillRect(img, 44, 6, 6, 12, col::kDarkRed);  // chimney
    FillRect(img, 43, 5, 8, 2, Darker(col::kDarkRed, 0.3f));
    Window(img, 11, 31, 11, 10);
    Window(img, 42, 31, 11, 10);
    Window(img, 28, 11, 8, 8);
    FillRect(img, 27, 36, 10, 19, col::kWood);   // door
    FillRect(img, 28, 37, 8, 18, Darker(col::kWood, 0.15f));
    Put(img, 34, 46, col::kGold);
    FillRect(img, 24, 54, 16, 2, col::kLightGrey);  // step
    // a flower box under each window in the brand colour
    for (int x : {11, 42}) {
        FillRect(img, x, 41, 11, 3, col::kWood);
        for (int k = 0; k < 4; ++k)
            Put(img, x + 1 + k * 3, 40, brand);
    }
    Outline(img, col::kInk);
    return img;
}

// The barn and its overlays share one canvas; the hot spot is the middle of its floor.
constexpr int kBarnW = 104, kBarnH = 64;

Image BarnBody()
{
    Image img(kBarnW, kBarnH);
    Rgba red = Hex(0xC8402F);
    FillRect(img, 4, 22, 96, 42, red);
    for (int x = 4; x < 100; x += 4)
        FillRect(img, x, 22, 1, 42, Darker(red, 0.15f));
    FillPolygon(img, {{0, 24}, {16, 4}, {88, 4}, {104, 24}}, Hex(0x5A4A42));
    FillRect(img, 0, 22, 104, 3, Hex(0x3A2E28));
    FillRect(img, 28, 30, 48, 34, Hex(0x2A1C14));  // open doorway
    FillRect(img, 30, 56, 44, 8, Hex(0x8A6A3A));   // straw
    // two stall windows
    for (int x : {8, 82}) {
        FillRect(img, x, 32, 14, 12, col::kCream);
        FillRect(img, x + 1, 33, 12, 10, Hex(0x2A1C14));
    }
    FillRect(img, 44, 8, 16, 10, col::kCream);  // hay loft
    FillRect(img, 45, 9, 14, 8, Hex(0x2A1C14));
    FillRect(img, 46, 13, 12, 4, col::kHay);
    Outline(img, col::kInk);
    return img;
}

Image BarnDoors()
{
    Image img(kBarnW, kBarnH);
    for (int side = 0; side < 2; ++side) {
        int x = 28 + side * 24;
        FillRect(img, x, 30, 24, 34, col::kCream);
        FillRect(img, x + 2, 32, 20, 30, Hex(0xB83A2A));
        Line(img, x + 2, 32, x + 21, 61, col::kCream);
        Line(img, x + 21, 32, x + 2, 61, col::kCream);
    }
    FillRect(img, 51, 30, 2, 34, col::kInk);
    return img;
}

Image BarnHighlight()
{
    Image img(kBarnW, kBarnH);
    FrameRect(img, 26, 28, 52, 36, col::kYellow);
    FrameRect(img, 27, 29, 50, 34, WithAlpha(col::kYellow, 150));
    return img;
}

Image StallHead(bool right)
{
    Image img(kBarnW, kBarnH);
    int x = right ? 84 : 10;
    Rgba coat = Hex(0xB06A2C);
    FillRect(img, x + 2, 36, 7, 7, coat);
    FillRect(img, x + (right ? 0 : 6), 38, 5, 4, coat);  // muzzle toward the door
    FillRect(img, x + 3, 34, 2, 2, coat);                // ears
    FillRect(img, x + 7, 34, 2, 2, coat);
    Put(img, x + (right ? 3 : 7), 38, col::kInk);
    FillRect(img, x + 3, 35, 6, 1, col::kDarkWood);      // mane
    return img;
}

Image Studs()
{
    // A dark board with a horseshoe; the fee is written in white on its right half.
    Image img(40, 16);
    Panel(img, 0, 0, 40, 16, Hex(0x5A3A22));
    Ring(img, 7, 8, 5, 2, col::kSteel);
    FillRect(img, 3, 9, 9, 5, Hex(0x5A3A22));
    FillRect(img, 2, 8, 2, 2, col::kSteel);
    FillRect(img, 10, 8, 2, 2, col::kSteel);
    return img;
}

Image TestTrack()
{
    // Drawn white with grey lines; the stable tints it green.
    Image img(128, 24);
    RoundRect(img, 0, 0, 128, 24, 3, Hex(0xDADADA));
    RoundRect(img, 1, 1, 126, 22, 3, col::kWhite);
    for (int x = 8; x < 124; x += 16)
        FillRect(img, x, 11, 8, 2, Hex(0xC8C8C8));
    FillRect(img, 118, 2, 2, 20, Hex(0xB0B0B0));
    return img;
}

Image LostSign()
{
    Image img(24, 24);
    FillRect(img, 4, 14, 2, 10, col::kWood);
    FillRect(img, 18, 14, 2, 10, col::kWood);
    Panel(img, 0, 1, 24, 15, col::kCream);
    DrawText(img, 3, 6, "?", col::kRed);
    // a little horse head
    FillRect(img, 10, 6, 8, 4, col::kBrown);
    FillRect(img, 15, 4, 3, 3, col::kBrown);
    FillRect(img, 11, 10, 2, 3, col::kBrown);
    FillRect(img, 16, 10, 2, 3, col::kBrown);
    Outline(img, col::kInk);
    return img;
}

// Cell division as the foals are bred: one cell pinches into two, then four.
Image Meiosis(int frame)
{
    Image img(32, 24);
    Rgba cell = Hex(0xFFC9E0), nucleus = col::kMagenta;
    float t = frame / 9.0f;
    if (frame < 5) {
        float split = t * 2 * 7;  // the halves move apart
        FillCircle(img, 16 - split, 12, 9 - t * 3, cell);
        FillCircle(img, 16 + split, 12, 9 - t * 3, cell);
        for (int k = 0; k < 4; ++k)
            FillRect(img, int(14 - split + (k % 2) * 2 + (k / 2) * split * 2), 9 + k * 2, 3, 1, nucleus);
    } else {
        float spread = (t - 0.5f) * 2;
        for (int k = 0; k < 4; ++k) {
            float cx = 16 + (k % 2 ? 1 : -1) * (5 + spread * 6), cy = 12 + (k / 2 ? 1 : -1) * (3 + spread * 3);
            FillCircle(img, cx, cy, 4.5f, cell);
            FillCircle(img, cx, cy, 1.5f, nucleus);
        }
    }
    Outline(img, col::kInk);
    return img;
}
}

std::vector<Sprite> StableFurniture()
{
    std::vector<Sprite> out;
    std::vector<Image> houses;
    for (int s = 0; s < 13; ++s)
        houses.push_back(FarmHouse(s));
    // Drawn at the yard's top edge, the house stands back from it and reaches
    // only two units into the yard, so that what lies in the yard below that,
    // as the home's hay, lies in front of the house.
    out.push_back(Frames("FarmHouse", houses, 0, float(kFarmHouseH - kFarmHouseInYard) / kFarmHouseH));
    out.push_back(Frames("Barn", {BarnBody(), BarnDoors(), BarnHighlight(), StallHead(false), StallHead(true)}, 0.5f, 1));
    out.push_back(Sprite{"Studs", 0, 16, {Studs()}});
    out.push_back(Still("TestTrack", TestTrack(), 0, 0));
    out.push_back(Still("LostButton", LostSign()));
    std::vector<Image> meiosis;
    for (int k = 0; k < 10; ++k)
        meiosis.push_back(Meiosis(k));
    // Centred on the barn, which stands 6 pixels right of where the frames are placed.
    out.push_back(Sprite{"Meiosis", 10, 0, meiosis});
    return out;
}
