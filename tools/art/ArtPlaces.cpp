// Scenery of the smaller places: the hermit's cave, the retirement farm, Sweetie's
// house, the car lot, the glue factory, the rabbit hutch, the zoologist's tent and
// the Rudov-Oduv shop.
#include <cmath>
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
// The car lot's price board with its short post; the hot spot is its last pixel.
constexpr int kPriceTagW = 71, kPriceTagH = 23;

Image HermitCave()
{
    // Drawn twice as wide as stored: a rough rock arch over a dark floor.
    Image img(154, 172, Hex(0x2A2026));
    for (int y = 0; y < 172; ++y)
        for (int x = 0; x < 154; ++x) {
            float n = SmoothNoise(float(x), float(y), 10, 5);
            if (n > 0.55f)
                img.At(x, y) = Hex(0x3A2E34);
            if (n > 0.72f)
                img.At(x, y) = Hex(0x4A3C40);
        }
    // The floor begins a little above the hermit's feet (7.25 units, 116 px on the
    // screen, where this is drawn 8 px down), so he and the cave's items stand on it.
    const int floorTop = 102;
    FillRect(img, 0, floorTop, 154, 172 - floorTop, Hex(0x4A3A2A));
    FillRect(img, 0, floorTop, 154, 2, Hex(0x6A5A4A));
    FillCircle(img, 20, floorTop - 9, 6, Hex(0xFFB040));  // a candle's glow
    FillRect(img, 19, floorTop - 7, 3, 8, col::kCream);
    Put(img, 20, floorTop - 9, col::kYellow);
    return img;
}

Image AcresBarn()
{
    Image img(160, 96);
    FillRect(img, 0, 36, 120, 60, Hex(0x9A5A3A));
    for (int x = 0; x < 120; x += 6)
        FillRect(img, x, 36, 1, 60, Hex(0x7A4A2A));
    FillPolygon(img, {{0, 38}, {24, 6}, {96, 6}, {124, 38}}, Hex(0x5A7A3A));
    FillRect(img, 0, 36, 124, 3, Hex(0x3A5A2A));
    FillRect(img, 40, 56, 36, 40, Hex(0x3A2418));
    FillRect(img, 8, 50, 18, 14, col::kCream);
    FillRect(img, 10, 52, 14, 10, Hex(0x7FC4F0));
    // a rocking chair and a fence out to the pasture
    FillRect(img, 96, 76, 2, 16, col::kDarkWood);
    FillRect(img, 96, 84, 12, 2, col::kDarkWood);
    FillRect(img, 106, 84, 2, 8, col::kDarkWood);
    FillEllipse(img, 102, 93, 8, 2, col::kDarkWood);
    for (int x = 124; x < 160; x += 8)
        FillRect(img, x, 74, 2, 22, col::kWood);
    FillRect(img, 124, 78, 36, 2, col::kLightWood);
    FillRect(img, 124, 86, 36, 2, col::kLightWood);
    Outline(img, col::kInk);
    return img;
}

Image Shelf()
{
    Image img(64, 40);
    FillRect(img, 2, 0, 60, 40, col::kWood);
    for (int y : {2, 14, 26})
        FillRect(img, 4, y, 56, 10, Darker(col::kWood, 0.35f));
    const Rgba books[] = {col::kRed, col::kBlue, col::kGreen, col::kYellow, col::kPurple};
    for (int k = 0; k < 10; ++k)
        FillRect(img, 5 + k * 5, 4 + (k % 2), 4, 8 - (k % 2), books[k % 5]);
    FillCircle(img, 20, 20, 4, col::kPink);  // a vase of flowers
    FillRect(img, 40, 28, 12, 8, col::kWhite);  // a photo frame
    FillCircle(img, 46, 32, 2, col::kRed);
    Outline(img, col::kInk);
    return img;
}

// The head of the bed is on the right: the patient, put in facing left, tips over
// backwards and lies with her head there.
Image Bed()
{
    Image img(96, 40);
    FillRect(img, 90, 4, 6, 36, col::kWood);
    FillRect(img, 0, 14, 6, 26, col::kWood);
    FillRect(img, 4, 20, 88, 14, Hex(0xFFA6C9));
    FillRect(img, 4, 18, 88, 4, col::kWhite);
    FillEllipse(img, 79, 18, 9, 5, col::kWhite);  // pillow
    for (int x = 10; x < 66; x += 10)
        FillCircle(img, x, 27, 2, col::kRed);  // hearts on the quilt
    Outline(img, col::kInk);
    return img;
}

Image SideTable()
{
    Image img(28, 28);
    FillRect(img, 2, 12, 24, 4, col::kWood);
    FillRect(img, 4, 16, 3, 12, col::kWood);
    FillRect(img, 21, 16, 3, 12, col::kWood);
    FillRect(img, 10, 4, 8, 8, col::kYellow);  // a lamp
    FillPolygon(img, {{8, 4}, {20, 4}, {17, 0}, {11, 0}}, col::kPink);
    Outline(img, col::kInk);
    return img;
}

Image DealerBuilding()
{
    Image img(150, 60);
    FillRect(img, 1, 10, 148, 49, col::kWhite);
    FillRect(img, 1, 4, 148, 8, col::kRoyal);
    // The lettering stands on the wall under the roof band: drawn at (-30, 8),
    // the band lies behind the money counter at the screen's top left.
    DrawTextCentred(img, 75, 13, "CARS  TRUCKS  HORSES", col::kRoyal);
    for (int k = 0; k < 3; ++k) {
        FillRect(img, 64 + k * 28, 20, 22, 26, Hex(0x7FC4F0));
        Put(img, 66 + k * 28, 22, col::kWhite);
    }
    FillRect(img, 40, 26, 14, 33, col::kRoyal);  // the office door
    FillRect(img, 42, 28, 10, 12, Hex(0x7FC4F0));
    Put(img, 51, 44, col::kGold);
    for (int k = 0; k < 12; ++k)
        FillTriangle(img, {float(1 + k * 12), 0}, {float(k * 12 + 13), 0}, {float(k * 12 + 7), 6}, k % 2 ? col::kRed : col::kYellow);
    Outline(img, col::kInk);
    return img;
}

Image DealerFence()
{
    Image img(64, 12);
    for (int x = 0; x < 64; x += 16)
        FillRect(img, x + 2, 0, 3, 12, col::kWhite);
    FillRect(img, 0, 3, 64, 2, col::kWhite);
    FillRect(img, 0, 8, 64, 2, col::kWhite);
    Outline(img, WithAlpha(col::kInk, 160));
    return img;
}

Image PriceTag(Rgba c)
{
    // Stands on the creature's back (the hot spot, bottom right). The price is
    // written centred 36 px left of the hot spot with its baseline 4 px above
    // it, in the bubble font (14 px tall, "$8888" 58 px wide): the board holds
    // it with 2 or 3 px to spare on every side.
    Image img(kPriceTagW, kPriceTagH);
    FillRect(img, 62, 21, 2, 2, col::kInk);
    Panel(img, 0, 0, 68, 21, c);
    return img;
}

Image NowPaying()
{
    Image img(70, 22);
    Panel(img, 0, 0, 70, 22, col::kYellow);
    DrawTextCentred(img, 35, 3, "NOW PAYING", col::kDarkRed);
    DrawTextCentred(img, 35, 12, "CASH $$$", col::kGreen);
    return img;
}

// The glue factory's machine: its body behind the belt, its front over whatever enters.
Image GlueMachine(bool front)
{
    Image img(80, 88);
    if (!front) {
        FillRect(img, 0, 0, 80, 88, Hex(0x8F9AA6));
        // The sign stays on the part the front leaves in sight, left of the
        // exit button.
        FillRect(img, 4, 4, 40, 10, Hex(0x6A7480));
        DrawTextCentred(img, 24, 6, "GLUE", col::kYellow);
        for (int k = 0; k < 3; ++k)
            FillCircle(img, 16 + k * 24, 30, 6, Hex(0x5A6470));
        FillRect(img, 60, 60, 18, 26, col::kWhite);  // a glue pot
        FillRect(img, 62, 56, 14, 4, col::kOrange);
    } else {
        // drawn 48 pixels right of the body, over its right part
        FillRect(img, 0, 0, 32, 88, Hex(0x7A8590));
        FillRect(img, 0, 40, 6, 48, Hex(0x2A2A32));  // the mouth
        for (int y = 44; y < 86; y += 6)
            FillTriangle(img, {6, float(y)}, {10, float(y + 3)}, {6, float(y + 6)}, col::kSteel);
    }
    Outline(img, col::kInk);
    return img;
}

// A platform scale; the pointer slides along the gauge at its foot (90 px for full weight).
// The dial along the top, the pan (3 units wide) at the bottom left: its top row
// is the physics pan's surface, where creatures stand.
Image Scale()
{
    Image img(100, 40);
    FillRect(img, 0, 8, 96, 10, col::kCream);
    for (int x = 2; x < 96; x += 6)
        FillRect(img, x, 8, 1, x % 30 == 2 ? 6 : 3, col::kInk);
    FillRect(img, 10, 18, 4, 16, col::kGrey);
    FillRect(img, 34, 18, 4, 16, col::kGrey);
    FillRect(img, 0, 34, 48, 6, col::kSteel);
    Outline(img, col::kInk);
    return img;
}

Image ScalePointer()
{
    Image img(5, 8);
    FillTriangle(img, {0, 0}, {5, 0}, {2.5f, 8}, col::kRed);
    return img;
}

// The whole belt, 11 units at 16 pixels a unit; its top is the belt's surface.
Image Conveyor(int frame)
{
    Image img(176, 12);
    RoundRect(img, 0, 0, 176, 12, 5, Hex(0x3A3A42));
    for (int x = frame * 2; x < 176; x += 8)
        FillRect(img, x, 1, 4, 2, Hex(0x6A6A72));
    for (int k = 0; k < 17; ++k)
        FillCircle(img, 6 + k * 10.25f, 7.5f, 3, col::kSteel);
    return img;
}

Image Hutch()
{
    Image img(80, 50);
    FillRect(img, 6, 40, 4, 10, col::kWood);
    FillRect(img, 70, 40, 4, 10, col::kWood);
    FillRect(img, 2, 16, 76, 26, Hex(0xE0B070));
    FillPolygon(img, {{0, 18}, {40, 0}, {80, 18}}, Hex(0x6FA83A));
    FillRect(img, 8, 22, 30, 16, col::kLightGrey);
    for (int x = 9; x < 38; x += 3)
        FillRect(img, x, 22, 1, 16, col::kGrey);
    FillRect(img, 48, 22, 20, 18, Hex(0x3A2418));
    Outline(img, col::kInk);
    return img;
}

Image Carrots()
{
    Image img(56, 40);
    FillRect(img, 0, 24, 56, 16, Hex(0x7A5530));
    for (int k = 0; k < 5; ++k) {
        int x = 5 + k * 11;
        FillTriangle(img, {float(x), 26}, {float(x + 6), 26}, {x + 3.f, 36}, col::kOrange);
        FillRect(img, x + 1, 20, 1, 6, col::kLeaf);
        FillRect(img, x + 4, 20, 1, 6, col::kLeaf);
    }
    Outline(img, col::kInk);
    return img;
}

Image HutchFence()
{
    Image img(9, 16);
    FillRect(img, 3, 0, 3, 16, col::kLightWood);
    FillRect(img, 0, 4, 9, 2, col::kWood);
    FillRect(img, 0, 10, 9, 2, col::kWood);
    return img;
}

Image Pin()
{
    Image img(6, 6);
    FillCircle(img, 3, 3, 3, col::kRed);
    Put(img, 2, 2, col::kWhite);
    return img;
}

Image GoalsTitle()
{
    Image img(98, 11);
    DrawText(img, 2, 3, "RESEARCH GOALS", col::kInk);
    FillRect(img, 2, 9, 60, 1, col::kRed);
    return img;
}

Image Tick(bool ticked)
{
    Image img(9, 9);
    FrameRect(img, 0, 0, 9, 9, col::kInk);
    if (ticked) {
        Line(img, 2, 4, 4, 6, col::kGreen);
        Line(img, 4, 6, 8, 1, col::kGreen);
        Line(img, 2, 5, 4, 7, col::kGreen);
    }
    return img;
}

Image ChartToggle(bool fat)
{
    Image img(10, 9);
    FillRect(img, 0, 0, 10, 9, col::kWhite);
    FrameRect(img, 0, 0, 10, 9, col::kInk);
    int w = fat ? 3 : 1;
    FillRect(img, 2, 4, w, 4, col::kRoyal);
    FillRect(img, 6, 2, w, 6, col::kRoyal);
    return img;
}

Image ChartLabel(const std::string& text)
{
    Image img(60, 7);
    DrawTextCentred(img, 30, 1, text, col::kWhite);
    return img;
}

Image Star(int size, Rgba c)
{
    Image img(size, size);
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        float a = -1.5708f + k * 3.14159f / 5, r = k % 2 ? size * 0.22f : size * 0.48f;
        pts.push_back({size / 2.0f + r * std::cos(a), size / 2.0f + r * std::sin(a)});
    }
    FillPolygon(img, pts, c);
    Outline(img, col::kInk);
    return img;
}

Image ToolRack()
{
    // Pegboard behind the tools for sale; the slots sit at (4..24, 27..49) of it.
    Image img(48, 56);
    FillRect(img, 0, 0, 48, 56, Hex(0xD6A660));
    for (int y = 4; y < 56; y += 5)
        for (int x = 3; x < 48; x += 5)
            Put(img, x, y, Hex(0x9A6A30));
    FillRect(img, 0, 0, 48, 9, Hex(0x7A3F00));
    DrawTextCentred(img, 24, 2, "TOOLS", col::kYellow);
    FrameRect(img, 0, 0, 48, 56, col::kInk);
    return img;
}

Image MartWall()
{
    Image img(89, 1);
    for (int x = 0; x < 89; ++x)
        img.At(x, 0) = (x % 30 < 15) ? Hex(0xE9C88F) : Hex(0xDDBA80);
    return img;
}

Image MartCounter()
{
    Image img(60, 40);
    FillRect(img, 0, 8, 60, 32, col::kWood);
    FillRect(img, 0, 6, 60, 4, col::kLightWood);
    for (int x = 6; x < 60; x += 14)
        FrameRect(img, x, 14, 10, 20, Darker(col::kWood, 0.25f));
    FillRect(img, 40, 0, 14, 7, col::kDarkGrey);  // till
    FillRect(img, 42, 1, 10, 3, col::kGreen);
    Outline(img, col::kInk);
    return img;
}

Image MartShelf()
{
    Image img(56, 56);
    FillRect(img, 0, 0, 56, 56, Hex(0x9A5A2A));
    for (int y : {4, 22, 40}) {
        FillRect(img, 3, y, 50, 14, Hex(0x6A3A1A));
        for (int k = 0; k < 5; ++k)
            FillRect(img, 5 + k * 10, y + 4, 7, 10, k % 2 ? col::kHay : col::kRed);
    }
    Outline(img, col::kInk);
    return img;
}

Image MartSign()
{
    Image img(124, 22);
    Panel(img, 0, 0, 124, 22, col::kGold);
    DrawTextCentred(img, 62, 4, "RUDOV-ODUV", col::kDarkRed, 2);
    return img;
}

Image MartBarrel()
{
    Image img(24, 30);
    FillEllipse(img, 12, 15, 11, 14, col::kWood);
    FillRect(img, 1, 7, 22, 2, col::kSteel);
    FillRect(img, 1, 21, 22, 2, col::kSteel);
    FillEllipse(img, 12, 3, 9, 2.5f, col::kHay);
    Outline(img, col::kInk);
    return img;
}
}

std::vector<Sprite> PlaceFurniture()
{
    std::vector<Sprite> out;
    out.push_back(Still("HermitCave", HermitCave(), 0, 0));
    out.push_back(Still("AcresStable", AcresBarn(), 0, 0));
    out.push_back(Still("Shelf", Shelf(), 0, 1));
    out.push_back(Still(MemberName("Shelf", 1), Bed(), 0, 1));
    out.push_back(Still(MemberName("Shelf", 2), SideTable(), 0, 1));
    out.push_back(Still("Dealer", DealerBuilding(), 0, 0));
    out.push_back(Still(MemberName("Dealer", 1), DealerFence(), 0, 0));
    // Yellow prices go on the dark board, violet ones on the pale board.
    out.push_back(Frames(MemberName("Dealer", 2), {PriceTag(Hex(0x2C1852)), PriceTag(Hex(0xFFF4C0))},
                         float(kPriceTagW - 1) / kPriceTagW, float(kPriceTagH - 1) / kPriceTagH));
    out.push_back(Still("NowPaying", NowPaying(), 0, 0));
    out.push_back(Frames("GlueHaus", {GlueMachine(false), GlueMachine(true)}, 0, 1));
    // Drawn at (2.5, 5), the pan's top-left corner; the pointer, drawn at the same
    // height, points down at the dial a unit above.
    out.push_back(Still("WeightScale", Scale(), 0, 34.0f / 40));
    out.push_back(Sprite{MemberName("WeightScale", 1), 2.5f, 24, {ScalePointer()}});
    // Drawn at the belt body's centre (13, 5.5), which lies half a unit under its surface.
    out.push_back(Frames("Conveyor", {Conveyor(0), Conveyor(1), Conveyor(2), Conveyor(3)}, 0.5f, 8.0f / 12));
    out.push_back(Still("HutchHouse", Hutch(), 0, 0));
    out.push_back(Still(MemberName("HutchHouse", 1), Carrots(), 0, 0));
    out.push_back(Still(MemberName("HutchHouse", 2), HutchFence(), 0, 0));
    out.push_back(Still("Cork", Pin()));
    out.push_back(Still("ResearchGoals", GoalsTitle(), 0, 0));
    out.push_back(Frames(MemberName("ResearchGoals", 1), {Tick(false), Tick(true)}, 0, 0));
    out.push_back(Frames("ChartFat", {ChartToggle(false), ChartToggle(true)}, 0, 0));
    out.push_back(Frames("ChartTable", {ChartLabel("YEARS"), ChartLabel("POPULATION")}, 0.5f, 0));
    out.push_back(Still("OrmbyStar", Star(24, col::kRed)));
    out.push_back(Still("ToolRack", ToolRack(), 0, 0));
    out.push_back(Still("HorseMart", MartWall(), 0, 0));
    out.push_back(Still(MemberName("HorseMart", 1), MartShelf(), 0, 0));
    out.push_back(Still(MemberName("HorseMart", 2), MartCounter(), 0, 0));
    out.push_back(Still(MemberName("HorseMart", 3), MartSign(), 0, 0));
    out.push_back(Still(MemberName("HorseMart", 4), MartBarrel(), 0, 0));
    return out;
}
