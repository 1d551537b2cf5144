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

// The machine, drawn at (16, 26) in the lab: the glass chamber on the left, the
// body with the mode label, the two helix windows, the mode switch's seat, the
// dials and the lever, and the receptacle's stand on the right under the
// filling nozzle. The sign hangs in the gap above the body, behind the pipe.
const Rgba kMachineBody = Hex(0xADB6C3);

Image Apparatus()
{
    Image img(224, 70);
    // The chamber and its base, on which the six chamber lights sit.
    FillRect(img, 0, 8, 78, 56, Hex(0xCFE8F0, 150));
    FillRect(img, 2, 10, 74, 52, Hex(0xE8F8FF, 90));
    FrameRect(img, 0, 8, 78, 56, col::kSteel);
    FillRect(img, 0, 62, 82, 8, col::kDarkGrey);
    // The pipe from the chamber's lid over the sign to the filling nozzle.
    ThickLine(img, 38, 9, 38, 1.5f, 3, col::kSteel);
    ThickLine(img, 38, 1.5f, 200, 1.5f, 3, col::kSteel);
    ThickLine(img, 200, 1.5f, 200, 30, 3, col::kSteel);
    FillRect(img, 197, 29, 7, 6, col::kDarkGrey);
    // The body.
    FillRect(img, 78, 32, 110, 38, kMachineBody);
    FillRect(img, 78, 32, 110, 3, Hex(0xD0D6DE));
    for (int k = 0; k < 3; ++k) {
        FillCircle(img, 124 + k * 10, 42, 3.5f, col::kCream);
        Line(img, 124 + k * 10, 42, 126 + k * 10, 40, col::kRed);
    }
    for (int x : {80, 125}) {
        FillRect(img, x - 1, 55, 23, 10, col::kInk);
        FillRect(img, x, 56, 21, 8, Hex(0x1A1030));
    }
    RoundRect(img, 104, 51, 18, 18, 2, Hex(0x7D8794));
    // The lever's slot and the lever up, its knob at the top.
    FillRect(img, 158, 50, 10, 4, col::kDarkGrey);
    ThickLine(img, 163, 51, 160, 41, 2, col::kDarkGrey);
    FillCircle(img, 160, 40, 2.5f, col::kRed);
    // The receptacle's stand, its lamp's socket at (209, 64).
    FillRect(img, 188, 36, 32, 34, Hex(0x8E97A5));
    FillRect(img, 190, 58, 28, 4, col::kSteel);
    FillRect(img, 208, 63, 4, 5, col::kInk);
    Outline(img, col::kInk);
    return img;
}

// The lever pulled, at (167, 64): a patch of the body with the lever down.
Image Lever()
{
    Image img(22, 18);
    FillRect(img, 0, 0, 22, 18, kMachineBody);
    FillRect(img, 7, 10, 10, 4, col::kDarkGrey);
    ThickLine(img, 12, 11, 16, 16, 2, col::kDarkGrey);
    FillCircle(img, 17, 15, 2.5f, col::kRed);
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

// The arm that reaches down into the chamber, drawn at (9, 29 + t): the arm
// itself stands 24 pixels in, inside the glass.
Image ExtractorArm()
{
    Image img(40, 40);
    FillRect(img, 28, 0, 4, 32, col::kSteel);
    FillPolygon(img, {{25, 32}, {35, 32}, {30, 39}}, col::kSteel);
    FillRect(img, 29, 33, 2, 6, col::kTeal);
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
    case 2: DrawText(img, 10, 10, "OK", text, 2); break;
    default: DrawText(img, 10, 10, "ERR", col::kRed, 1); break;
    }
    Outline(img, col::kInk);
    return img;
}

// The zoom picture, drawn at half size along the bottom of the screen and
// flipped every 15 frames: arrows out of a vial, in the top-left 36 x 8 of a
// frame as large as the computer's.
Image ZoomPicture()
{
    Image img(48, 38);
    FillRect(img, 0, 0, 36, 8, Hex(0x102A18));
    const Rgba text = Hex(0x7DFF88);
    FillPolygon(img, {{16, 1}, {20, 1}, {22, 7}, {14, 7}}, text);
    for (int k = 0; k < 3; ++k) {
        Line(img, 11 - k * 4, 4, 9 - k * 4, 2, text);
        Line(img, 11 - k * 4, 4, 9 - k * 4, 6, text);
        Line(img, 25 + k * 4, 4, 27 + k * 4, 2, text);
        Line(img, 25 + k * 4, 4, 27 + k * 4, 6, text);
    }
    return img;
}

// The computer's menu at row 12's corner minus (3, 3): three rows of 46 x 11,
// and on a frame of its own the rows' words, drawn over the hovered row.
Image MenuPanel()
{
    Image img(52, 39);
    FillRect(img, 3, 3, 46, 33, Hex(0x102A18));
    FrameRect(img, 2, 2, 48, 35, Hex(0x7DFF88));
    for (int y : {14, 25})
        FillRect(img, 3, y, 46, 1, Hex(0x2F6B3A));
    return img;
}

Image MenuWords()
{
    Image img(52, 39);
    const Rgba text = Hex(0xE8FFE8);
    DrawText(img, 7, 5, "ZOOM", text);
    DrawText(img, 7, 16, "COPY", text);
    DrawText(img, 7, 27, "PASTE", text);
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
    // Turned about the middle of its hub, 1.5 pixels in and 20.5 down.
    out.push_back(Still(MemberName("Volts", 2), Needle(), 0.5f, 20.5f / 22));
    out.push_back(Frames(MemberName("Volts", 3), {Lamp(true), Lamp(false)}, 0, 0));
    out.push_back(Frames("Lightbulb", {Lightbulb(false), Lightbulb(true)}, 0, 0));
    // Gene lab.
    out.push_back(Still("SplinxSign", SplinxSign(), 0, 0));
    out.push_back(Still("SplinxApparati", Apparatus(), 0, 0));
    out.push_back(Still(MemberName("SplinxApparati", 1), Lever(), 0, 0));
    out.push_back(Frames(MemberName("SplinxApparati", 2), {ModeSwitch(0), ModeSwitch(1)}, 0, 0));
    out.push_back(Frames(MemberName("SplinxApparati", 4), {ModeLabel("DRIVE"), ModeLabel("EXTRACT")}, 0, 0));
    out.push_back(Still(MemberName("SplinxApparati", 6), ExtractorArm(), 0, 0));
    out.push_back(Frames("PCSplinx", {Computer(0), ZoomPicture(), Computer(2), Computer(3)}, 0, 0));
    out.push_back(Frames("PCMenu", {MenuPanel(), MenuWords()}, 0, 0));
    out.push_back(Still("Helix", Helix(), 0, 0));
    out.push_back(Sprite{"VialEmpty", 9, 11, {EmptyVial()}});
    out.push_back(Frames("ArgonLight", {ArgonLight(false), ArgonLight(true)}, 0, 0));
    return out;
}
