// Things that move on the island map: the truck, the vial-world car, the
// balloon and the tools in use.
#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Pointer.h"
#include "tools/art/Sheets.h"

namespace {
// All truck layers share one canvas; the hot spot is the truck's centre. It faces right.
constexpr int kTruckW = 36, kTruckH = 24;
constexpr float kTruckHotX = 18, kTruckHotY = 14;

// Paints three discs of falling radius over one another, so a dark rim, the tyre and the hub all
// stay visible. The spoke sits above the hub in frame 0 and below it otherwise: for a centre at y
// 18 it fills rows 15 and 16, then 19 and 20. Swapping the two frames makes the wheel seem to
// turn.
void Wheel(Image& img, float x, float y, int frame)
{
    FillCircle(img, x, y, 4, col::kInk);
    FillCircle(img, x, y, 3, Hex(0x3A3A42));
    FillCircle(img, x, y, 1.5f, col::kSteel);
    if (frame == 0)
        FillRect(img, int(x) - 1, int(y) - 3, 1, 2, col::kSteel);
    else
        FillRect(img, int(x), int(y) + 1, 1, 2, col::kSteel);
}

Image TruckBody()
{
    // A red pickup: open bed at the back, tall cab, short bonnet.
    Image img(kTruckW, kTruckH);
    Rgba red = col::kRed, dark = Darker(col::kRed, 0.3f);
    FillRect(img, 2, 9, 18, 8, red);            // bed
    FillRect(img, 3, 9, 16, 2, dark);            // its open top
    FillRect(img, 2, 12, 18, 1, Lighter(red, 0.25f));
    FillPolygon(img, {{19, 17}, {19, 2}, {27, 2}, {30, 9}, {34, 10}, {35, 17}}, red);  // cab and bonnet
    FillPolygon(img, {{21, 4}, {26, 4}, {28.5f, 9}, {21, 9}}, col::kSky);            // window
    FillRect(img, 21, 4, 2, 2, col::kWhite);
    FillRect(img, 33, 11, 2, 2, col::kYellow);   // headlight
    FillRect(img, 1, 11, 2, 3, col::kDarkRed);   // tail light
    FillRect(img, 2, 16, 33, 2, col::kDarkGrey); // bumper line
    FillRect(img, 22, 11, 3, 1, dark);           // door handle
    Outline(img, col::kInk);
    return img;
}

// The wheels are a layer of their own on the body's canvas size, so they can change frame and
// still stack on the body at offset 0, 0. Wheel brings its own dark rim, so there is no Outline
// call here.
Image TruckWheels(int frame)
{
    Image img(kTruckW, kTruckH);
    Wheel(img, 9, 18, frame);
    Wheel(img, 28, 18, frame);
    return img;
}

Image TruckStripes()
{
    Image img(kTruckW, kTruckH);
    // Rows 13 and 15 leave row 14 clear, so the body's paint shows as the gap between the lines.
    // Both stay above the bumper line at row 16.
    FillRect(img, 3, 13, 31, 1, col::kWhite);
    FillRect(img, 3, 15, 31, 1, col::kWhite);
    return img;
}

Image RamBar()
{
    Image img(kTruckW, kTruckH);
    FillRect(img, 33, 9, 2, 9, col::kSteel);
    FillRect(img, 32, 10, 1, 1, col::kSteel);
    FillRect(img, 32, 16, 1, 1, col::kSteel);
    Outline(img, col::kInk);
    return img;
}

// The vial-world car: a pair of molecular scissors on wheels.
Image Cas9Body(int bob)
{
    // Adding bob to y lowers the hull and the eye on an unchanged canvas: with bob 1 the hull's
    // centre goes from 9 to 10, while the wheels and scissors, being other layers, keep their
    // places.
    Image img(24, 20);
    FillEllipse(img, 12, 9 + bob, 10, 6, col::kMagenta);
    FillEllipse(img, 10, 7 + bob, 5, 3, Lighter(col::kMagenta, 0.4f));
    FillCircle(img, 17, 8 + bob, 2.5f, col::kWhite);
    FillCircle(img, 18, 8 + bob, 1.2f, col::kInk);
    Outline(img, col::kInk);
    return img;
}

Image Cas9Wheels(int frame)
{
    Image img(24, 20);
    Wheel(img, 6, 16, frame);
    Wheel(img, 18, 16, frame);
    return img;
}

Image Cas9Scissors()
{
    Image img(24, 20);
    ThickLine(img, 3, 2, 21, 8, 1.5f, col::kSteel);
    ThickLine(img, 3, 8, 21, 2, 1.5f, col::kSteel);
    Ring(img, 3, 2, 2.5f, 1, col::kTeal);
    Ring(img, 3, 8, 2.5f, 1, col::kTeal);
    return img;
}

Image Balloon()
{
    Image img(28, 40);
    const Rgba stripes[] = {col::kRed, col::kYellow, col::kRed, col::kYellow, col::kRed};
    FillEllipse(img, 14, 12, 13, 12, col::kRed);
    // The half width shrinks by 2.6 a step (13, 10.4, 7.8, 5.2, 2.6) at full height, so each
    // narrower ellipse leaves the sides of the one before as curved stripes. The order must run
    // from wide to narrow, or the widest would hide the rest.
    for (int k = 0; k < 5; ++k)
        FillEllipse(img, 14, 12, 13 - k * 2.6f, 12, stripes[k]);
    FillPolygon(img, {{4, 20}, {24, 20}, {18, 28}, {10, 28}}, col::kYellow);
    Line(img, 10, 28, 11, 33, col::kInk);
    Line(img, 18, 28, 17, 33, col::kInk);
    FillRect(img, 10, 33, 8, 6, col::kWood);
    FillRect(img, 10, 34, 8, 1, col::kLightWood);
    Outline(img, col::kInk);
    return img;
}

Image Shadow()
{
    Image img(22, 8);
    FillEllipse(img, 11, 4, 11, 4, col::kBlack);
    return img;
}

// The spinning loop seen from above: a rope ellipse whose knot goes round.
Image LassoLoop(int frame, bool gold)
{
    Image img(16, 10);
    Rgba rope = gold ? col::kGold : Hex(0xD9A25A), shade = Darker(rope, 0.35f);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixel centres scaled so that d is 1 on the rope's outer edge. In row 4, x 1 gives d
            // of about 0.76 and is rope, while x 3 gives about 0.37 and falls in the hole.
            float dx = (x + 0.5f - 8) / 7.5f, dy = (y + 0.5f - 5) / 4.5f;
            float d = dx * dx + dy * dy;
            // Every third diagonal is dark, and frame shifts the pattern by one. Pixel (1, 4) has
            // 5 % 3 = 2 in frame 0 and is plain rope; in frame 1 it has 6 % 3 = 0 and turns dark.
            img.At(x, y) = d <= 1.0f && d > 0.45f ? ((x + y + frame) % 3 ? rope : shade) : kClear;
        }
    int kx = frame ? 13 : 2;
    FillRect(img, kx, 4, 2, 2, shade);  // the knot
    return img;
}

Image Cork()
{
    return FromPixels({".kkkk.", "kUUuuk", "kUuuuk", ".kkkk."}, InkPalette());
}

Image Digging(bool silver)
{
    Image img(12, 16);
    ThickLine(img, 9, 1, 5, 9, 2, silver ? Hex(0xB8C0CC) : col::kWood);
    FillPolygon(img, {{1, 9}, {6, 7}, {9, 11}, {5, 15}, {1, 14}}, silver ? Hex(0xE8ECF2) : col::kSteel);
    Outline(img, col::kInk);
    // The two bits of soil come after Outline so that they get no ink rim.
    FillRect(img, 0, 15, 3, 1, col::kBrown);
    FillRect(img, 8, 15, 3, 1, col::kBrown);
    return img;
}

Image Puff()
{
    Image img(9, 8);
    FillCircle(img, 3, 4.5f, 3, col::kLightGrey);
    FillCircle(img, 6, 4, 2.8f, col::kLightGrey);
    FillCircle(img, 4.5f, 2.5f, 2.3f, col::kWhite);
    Outline(img, WithAlpha(col::kInk, 180));
    return img;
}
}

std::vector<Sprite> IslandObjectSprites()
{
    std::vector<Sprite> out;
    // Frame order: body, two wheel frames, stripes, ram bar. MapObjectTiles finds this sprite by
    // its name and lays frame 1 over frame 0, so keep the name and those two places.
    out.push_back(Sprite{"Truck", kTruckHotX, kTruckHotY,
                         {TruckBody(), TruckWheels(0), TruckWheels(1), TruckStripes(), RamBar()}});
    // The entry before "Cas9" is the body's idle-bob frame.
    out.push_back(Sprite{"Cas9Bob", 12, 12, {Cas9Body(1)}});
    out.push_back(Sprite{"Cas9", 12, 12,
                         {Cas9Body(0), Cas9Wheels(0), Cas9Wheels(1), Cas9Wheels(0), Cas9Wheels(1), Cas9Scissors()}});
    out.push_back(Still("Balloon", Balloon(), 0.5f, 1.0f));
    out.push_back(Still("BalloonShadow", Shadow()));
    out.push_back(Frames("Lasso", {LassoLoop(0, false), LassoLoop(1, false), LassoLoop(0, true), LassoLoop(1, true)}));
    out.push_back(Still("GunProj", Cork()));
    out.push_back(Frames("AnimShovel", {Digging(false), Digging(true)}, 0.15f, 0.95f));
    Image heart(9, 9);
    Image h = HeartIcon(7, col::kRed);
    Blit(heart, h, 1, 1);
    Outline(heart, col::kInk);
    Image puff(9, 9);
    // Puff is 9 x 8; copying it to a 9 x 9 canvas gives both frames of PoofHeart one size.
    Blit(puff, Puff(), 0, 0);
    out.push_back(Frames("PoofHeart", {heart, puff}));
    return out;
}
