// The saloon with its television and newspaper, the power plant's meter and bulb,
// and the gene lab's machines.
#include <cmath>
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
constexpr Rgba kCounter = Hex(0x8A4A22);
constexpr Rgba kCounterTop = Hex(0xC07A3A);

Image CounterFace(int w)
{
    Image img(w, 44);
    FillRect(img, 0, 0, w, 5, kCounterTop);
    FillRect(img, 0, 5, w, 39, kCounter);
    for (int x = 4; x < w; x += 16)
        FrameRect(img, x, 10, 12, 28, Darker(kCounter, 0.25f));
    FillRect(img, 0, 40, w, 4, col::kGold);  // brass foot rail
    return img;
}

// The counter's end: the straight front turns into the diagonal that runs down
// to the bottom left, so that the bartender stands behind it.
Image CounterCorner()
{
    Image img(128, 92);
    FillRect(img, 96, 0, 32, 5, kCounterTop);
    FillRect(img, 96, 5, 32, 39, kCounter);
    FrameRect(img, 100, 10, 12, 28, Darker(kCounter, 0.25f));
    FrameRect(img, 116, 10, 12, 28, Darker(kCounter, 0.25f));
    FillRect(img, 96, 40, 32, 4, col::kGold);
    FillPolygon(img, {{48, 48}, {96, 0}, {96, 44}, {48, 60}}, kCounter);
    FillPolygon(img, {{48, 48}, {96, 0}, {96, 5}, {48, 53}}, kCounterTop);
    return img;
}

Image CounterDiagonal()
{
    Image img(32, 44);
    FillPolygon(img, {{0, 32}, {32, 0}, {32, 12}, {0, 44}}, kCounter);
    FillPolygon(img, {{0, 32}, {32, 0}, {32, 5}, {0, 37}}, kCounterTop);
    return img;
}

Image TvFrame()
{
    // A white cabinet around the 64 x 36 screen; tinted grey by the saloon.
    Image img(72, 46);
    RoundRect(img, 0, 0, 72, 46, 3, col::kWhite);
    FillRect(img, 4, 4, 64, 36, kClear);
    for (Rgba& p : img.px)
        if (p.a == 0)
            p = kClear;
    Image out(72, 46);
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 72; ++x)
            if (!(x >= 4 && x < 68 && y >= 4 && y < 40) && img.At(x, y).a)
                out.At(x, y) = Hex(0xEDEDED);
    FillRect(out, 30, 42, 12, 2, Hex(0xCFCFCF));
    return out;
}

Image TvButton(int w, int h, int glyph)
{
    Image img(w, h);
    FillRect(img, 0, 0, w, h, col::kWhite);
    Rgba ink = Hex(0x5A5A5A);
    switch (glyph) {
    case 0: FillRect(img, 1, 1, w - 2, h - 2, Hex(0xDADADA)); break;               // power
    case 1: FillRect(img, 1, 2, 1, 3, ink); FillRect(img, 3, 2, 1, 3, ink); break;   // pause
    case 2: FillTriangle(img, {2, 1}, {2, 6}, {5, 3.5f}, ink); break;             // play
    default: Put(img, 1, 3, ink); Put(img, 3, 3, ink); FillTriangle(img, {1, 1}, {1, 6}, {5, 3.5f}, ink); break;
    }
    return img;
}

Image SaloonSign()
{
    Image img(60, 18);
    Panel(img, 0, 0, 60, 18, Hex(0x6A3A1A));
    FillRect(img, 3, 3, 54, 12, Hex(0x8A5A2A));
    return img;
}

Image BeerTap(int look)
{
    Image img(11, 11);
    Rgba brass = look == 1 ? col::kYellow : col::kGold;
    FillRect(img, 4, look == 2 ? 3 : 0, 3, 6, col::kBlack);  // handle
    FillRect(img, 1, 6, 9, 3, brass);
    FillRect(img, 7, 8, 2, 3, brass);
    Outline(img, col::kInk);
    return img;
}

Image Newspaper()
{
    Image img(21, 21);
    FillPolygon(img, {{2, 4}, {19, 2}, {19, 18}, {2, 19}}, col::kWhite);
    FillRect(img, 4, 5, 13, 3, col::kInk);
    for (int y = 10; y < 17; y += 2)
        FillRect(img, 4, y, 6, 1, col::kGrey);
    FillRect(img, 11, 10, 6, 6, col::kLightGrey);
    Outline(img, col::kInk);
    return img;
}

Image NewsCorner(bool bottom)
{
    Image img(8, 8);
    if (bottom)
        FillTriangle(img, {0, 0}, {8, 0}, {0, 8}, Hex(0xB8AD9E));
    else
        FillTriangle(img, {0, 0}, {8, 0}, {0, 8}, Hex(0x47310F));
    return img;
}

Image Masthead(const std::string& text)
{
    Image img(110, 16);
    DrawTextCentred(img, 55, 2, text, col::kInk, 2);
    FillRect(img, 0, 14, 110, 1, col::kInk);
    return img;
}

// The short rule between two stories of the news column.
Image Separator()
{
    Image img(12, 3);
    FillRect(img, 0, 1, 12, 1, col::kGrey);
    FillRect(img, 5, 0, 2, 3, col::kGrey);
    return img;
}

// The power meter's dial with its needle pivot at (33.5, 30) of the dial.
Image VoltDial(bool face)
{
    Image img(68, 40);
    if (face) {
        Panel(img, 0, 0, 68, 40, col::kLightGrey);
        FillEllipse(img, 33.5f, 30, 28, 24, col::kCream);
        FillRect(img, 2, 30, 64, 9, col::kLightGrey);
        for (int k = 0; k <= 6; ++k) {
            float a = -2.356f + k * 0.785f / 1.5f;
            Line(img, int(33.5f + 22 * std::cos(a)), int(30 + 22 * std::sin(a)), int(33.5f + 25 * std::cos(a)),
                 int(30 + 25 * std::sin(a)), col::kInk);
        }
        DrawTextCentred(img, 34, 31, "VOLTS", col::kInk);
    } else {
        FillRect(img, 50, 4, 12, 6, col::kRed);  // the red zone
        Put(img, 6, 5, col::kInk);               // screws
        Put(img, 61, 34, col::kInk);
    }
    return img;
}

Image Needle()
{
    Image img(3, 22);
    FillRect(img, 1, 0, 1, 20, col::kRed);
    FillCircle(img, 1.5f, 20.5f, 1.5f, col::kInk);
    return img;
}

Image Lamp(bool on)
{
    Image img(68, 40);
    FillCircle(img, 8, 34, 3, on ? col::kGreen : Hex(0x2A5A2A));
    FillCircle(img, 60, 34, 3, on ? Hex(0x5A2A2A) : col::kRed);
    return img;
}

Image Lightbulb(bool on)
{
    Image img(16, 24);
    if (on)
        FillCircle(img, 8, 8, 8, WithAlpha(col::kYellow, 90));
    FillCircle(img, 8, 8, 6, on ? Hex(0xFFF6A0) : Hex(0xD8E2E8));
    FillRect(img, 5, 13, 6, 3, on ? Hex(0xFFF6A0) : Hex(0xD8E2E8));
    FillRect(img, 5, 16, 6, 6, col::kSteel);
    for (int y = 17; y < 22; y += 2)
        FillRect(img, 5, y, 6, 1, col::kGrey);
    Line(img, 6, 8, 8, 11, on ? col::kOrange : col::kGrey);
    Line(img, 10, 8, 8, 11, on ? col::kOrange : col::kGrey);
    Outline(img, col::kInk);
    return img;
}

Image SplinxSign()
{
    Image img(100, 20);
    Panel(img, 0, 0, 100, 20, Hex(0x2C1852));
    DrawTextCentred(img, 50, 5, "SPLINX LABS", col::kTeal, 2);
    return img;
}

Image Apparatus()
{
    // The extraction machine: a glass chamber on the left, dials and tubes to the right.
    Image img(130, 70);
    FillRect(img, 0, 10, 52, 56, Hex(0xCFE8F0));
    FillRect(img, 2, 12, 48, 52, Hex(0xE8F8FF));
    FrameRect(img, 0, 10, 52, 56, col::kSteel);
    FillRect(img, 0, 62, 52, 8, col::kDarkGrey);
    FillRect(img, 52, 24, 78, 46, Hex(0xADB6C3));
    FillRect(img, 52, 24, 78, 3, Hex(0xD0D6DE));
    for (int k = 0; k < 3; ++k) {
        FillCircle(img, 66 + k * 16, 36, 5, col::kCream);
        Line(img, 66 + k * 16, 36, 69 + k * 16, 33, col::kRed);
    }
    ThickLine(img, 26, 10, 26, 2, 4, col::kSteel);
    ThickLine(img, 26, 2, 100, 2, 4, col::kSteel);
    ThickLine(img, 100, 2, 100, 24, 4, col::kSteel);
    Outline(img, col::kInk);
    return img;
}

Image Lever()
{
    Image img(10, 16);
    ThickLine(img, 5, 15, 2, 3, 2, col::kDarkGrey);
    FillCircle(img, 2, 3, 2.5f, col::kRed);
    Outline(img, col::kInk);
    return img;
}

Image ModeSwitch(int mode)
{
    Image img(16, 16);
    RoundRect(img, 0, 0, 16, 16, 2, col::kDarkGrey);
    FillRect(img, 6, 2, 4, 12, col::kInk);
    FillRect(img, 4, mode ? 9 : 2, 8, 5, mode ? col::kGreen : col::kOrange);
    return img;
}

Image ModeLabel(const std::string& text)
{
    Image img(28, 9);
    Panel(img, 0, 0, 28, 9, col::kCream);
    DrawTextCentred(img, 14, 2, text, col::kInk);
    return img;
}

Image ExtractorArm()
{
    Image img(12, 40);
    FillRect(img, 4, 0, 4, 32, col::kSteel);
    FillPolygon(img, {{1, 32}, {11, 32}, {6, 39}}, col::kSteel);
    FillRect(img, 5, 33, 2, 6, col::kTeal);
    Outline(img, col::kInk);
    return img;
}

Image Computer(int screen)
{
    Image img(48, 38);
    RoundRect(img, 2, 0, 44, 30, 2, Hex(0xE6E0D0));
    FillRect(img, 6, 4, 36, 22, Hex(0x102A18));
    FillRect(img, 14, 30, 20, 4, Hex(0xCFC8B8));
    FillRect(img, 6, 34, 36, 4, Hex(0xE6E0D0));
    Rgba text = Hex(0x7DFF88);
    switch (screen) {
    case 0: for (int y = 7; y < 24; y += 4) FillRect(img, 9, y, 14 + (y % 3) * 4, 1, text); break;
    case 1: for (int k = 0; k < 6; ++k) { Put(img, 12 + k * 4, 8 + k * 2, text); Put(img, 32 - k * 4, 8 + k * 2, text); } break;
    case 2: DrawText(img, 10, 10, "OK", text, 2); break;
    default: DrawText(img, 10, 10, "ERR", col::kRed, 1); break;
    }
    Outline(img, col::kInk);
    return img;
}

Image MenuRow(bool hover)
{
    Image img(52, 17);
    FrameRect(img, 3, 3, 46, 11, hover ? col::kWhite : Hex(0x7DFF88));
    Put(img, 6, 8, hover ? col::kWhite : Hex(0x7DFF88));
    return img;
}

// The double helix strip the lab scrolls through a 21-pixel window; it repeats every 26.
Image Helix()
{
    Image img(52, 8);
    for (int x = 0; x < 52; ++x) {
        float a = x * 6.2832f / 26;
        int y1 = int(std::lround(3.5f + 3 * std::sin(a))), y2 = int(std::lround(3.5f - 3 * std::sin(a)));
        Put(img, x, y1, col::kMagenta);
        Put(img, x, y2, col::kTeal);
        if (x % 4 == 0)
            for (int y = std::min(y1, y2) + 1; y < std::max(y1, y2); ++y)
                Put(img, x, y, Hex(0xFDFF7D));
    }
    return img;
}

Image EmptyVial()
{
    Image img(18, 21);
    Rgba glass = Hex(0xD8F3FF, 210);
    FillRect(img, 7, 0, 4, 3, col::kWood);
    FillRect(img, 6, 3, 6, 6, glass);
    FillPolygon(img, {{6, 8}, {12, 8}, {17.5f, 15}, {17.5f, 20.5f}, {0.5f, 20.5f}, {0.5f, 15}}, glass);
    Outline(img, col::kInk);
    Put(img, 7, 5, col::kWhite);
    return img;
}

Image ArgonLight(bool lit)
{
    Image img(72, 12);
    RoundRect(img, 0, 0, 72, 12, 5, col::kDarkGrey);
    RoundRect(img, 2, 2, 68, 8, 3, lit ? Hex(0xE9A2FF) : Hex(0x5A4A6A));
    if (lit)
        FillRect(img, 6, 4, 60, 2, col::kWhite);
    return img;
}

}

std::vector<Sprite> TownFurniture()
{
    std::vector<Sprite> out;
    // Saloon: counter pieces, the TV and its buttons, the sign and the beer tap.
    out.push_back(Still("Bar", CounterCorner(), 0, 0));
    out.push_back(Still(MemberName("Bar", 1), CounterFace(32), 0, 0));
    out.push_back(Still(MemberName("Bar", 2), CounterDiagonal(), 0, 0));
    out.push_back(Still(MemberName("Bar", 3), TvFrame(), 0, 0));
    out.push_back(Still(MemberName("Bar", 4), TvButton(4, 5, 0), 0, 0));
    out.push_back(Frames(MemberName("Bar", 5), {TvButton(6, 7, 1), TvButton(6, 7, 2), TvButton(6, 7, 3)}, 0, 0));
    out.push_back(Still(MemberName("Bar", 8), SaloonSign(), 0, 0));
    out.push_back(Frames(MemberName("Bar", 9), {BeerTap(0), BeerTap(1), BeerTap(2)}, 0, 0));
    out.push_back(Still("Newspaper", Newspaper()));
    out.push_back(Frames("NewsTop", {NewsCorner(false), NewsCorner(true)}, 0, 0));
    out.push_back(Still(MemberName("NewsTop", 2), Masthead("ISLAND NEWS"), 0, 0));
    out.push_back(Still(MemberName("NewsTop", 3), Masthead("STANDINGS"), 0, 0));
    out.push_back(Still(MemberName("NewsTop", 4), Separator(), 0, 0));
    // Power plant.
    out.push_back(Frames("Volts", {VoltDial(true), VoltDial(false)}, 0, 0));
    out.push_back(Still(MemberName("Volts", 2), Needle(), 1.5f, 20.5f));
    out.push_back(Frames(MemberName("Volts", 3), {Lamp(true), Lamp(false)}, 0, 0));
    out.push_back(Frames("Lightbulb", {Lightbulb(false), Lightbulb(true)}, 0, 0));
    // Gene lab.
    out.push_back(Still("SplinxSign", SplinxSign(), 0, 0));
    out.push_back(Still("SplinxApparati", Apparatus(), 0, 0));
    out.push_back(Still(MemberName("SplinxApparati", 1), Lever(), 0, 0));
    out.push_back(Frames(MemberName("SplinxApparati", 2), {ModeSwitch(0), ModeSwitch(1)}, 0, 0));
    out.push_back(Frames(MemberName("SplinxApparati", 4), {ModeLabel("EXTRACT"), ModeLabel("INJECT")}, 0, 0));
    out.push_back(Still(MemberName("SplinxApparati", 6), ExtractorArm(), 0, 0));
    out.push_back(Frames("PCSplinx", {Computer(0), Computer(1), Computer(2), Computer(3)}, 0, 0));
    out.push_back(Frames("PCMenu", {MenuRow(false), MenuRow(true)}, 0, 0));
    out.push_back(Still("Helix", Helix(), 0, 0));
    out.push_back(Sprite{"VialEmpty", 9, 11, {EmptyVial()}});
    out.push_back(Frames("ArgonLight", {ArgonLight(false), ArgonLight(true)}, 0, 0));
    return out;
}
