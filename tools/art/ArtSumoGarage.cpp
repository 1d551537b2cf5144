// The sumo ring's gong, crowd and KO signs, and the neighbour's garage with his
// race simulator.
#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
Image GongStand()
{
    // The disc (radius 18 at the centre) is drawn by the ring itself.
    Image img(72, 56);
    Rgba lacquer = Hex(0xB8322A);
    FillRect(img, 4, 4, 5, 52, lacquer);
    FillRect(img, 63, 4, 5, 52, lacquer);
    FillRect(img, 0, 2, 72, 5, lacquer);
    FillRect(img, 0, 0, 72, 2, col::kInk);
    FillRect(img, 0, 52, 14, 4, col::kDarkWood);
    FillRect(img, 58, 52, 14, 4, col::kDarkWood);
    Line(img, 20, 7, 30, 12, col::kGold);
    Line(img, 52, 7, 42, 12, col::kGold);
    Outline(img, col::kInk);
    return img;
}

// Rows of spectators; frames: idle, cheering (two), murmuring.
Image Gallery(int frame)
{
    Image img(80, 72);
    FillRect(img, 0, 8, 80, 64, Hex(0x6A4A3A));
    for (int row = 0; row < 4; ++row)
        FillRect(img, 0, 22 + row * 14, 80, 3, Hex(0x5A3A2A));
    const Rgba shirts[] = {col::kRed, col::kBlue, col::kYellow, col::kGreen, col::kPink, col::kOrange, col::kTeal};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 6; ++k) {
            int x = 4 + k * 13 + (row % 2) * 6, y = 12 + row * 14;
            if (x > 74)
                continue;
            Rgba shirt = shirts[(k + row * 2) % 7];
            FillRect(img, x, y + 5, 7, 6, shirt);
            FillCircle(img, x + 3.5f, y + 3, 3, col::kSkin);
            bool up = (frame == 1 && (k + row) % 2 == 0) || (frame == 2 && (k + row) % 2 == 1);
            if (up) {
                FillRect(img, x - 1, y - 2, 1, 7, col::kSkin);
                FillRect(img, x + 7, y - 2, 1, 7, col::kSkin);
                FillRect(img, x + 2, y + 3, 3, 1, col::kInk);  // open mouth
            } else {
                Put(img, x + 2, y + 2, col::kInk);
                Put(img, x + 5, y + 2, col::kInk);
            }
            if (frame == 3 && (k + row) % 3 == 0)
                FillRect(img, x + 6, y - 3, 4, 2, col::kWhite);  // whispers
        }
    Outline(img, col::kInk);
    return img;
}

Image KoSign(bool lit)
{
    Image img(50, 22);
    DrawText(img, 3, 1, "KO!", lit ? col::kYellow : col::kRed, 4);
    Outline(img, col::kInk);
    return img;
}

Image TimeUp()
{
    Image img(64, 14);
    Panel(img, 0, 0, 64, 14, col::kYellow);
    DrawTextCentred(img, 32, 3, "TIME UP", col::kDarkRed, 1);
    FillRect(img, 6, 5, 3, 3, col::kDarkRed);
    FillRect(img, 55, 5, 3, 3, col::kDarkRed);
    return img;
}

Image GarageBackdrop()
{
    Image img(320, 180, Hex(0x9DB4C8));
    for (int x = 0; x < 320; x += 20)
        FillRect(img, x, 0, 1, 118, Hex(0x8AA2B8));
    FillRect(img, 0, 118, 320, 62, Hex(0x8A8A8E));  // concrete floor
    for (int x = 0; x < 320; x += 40)
        FillRect(img, x, 118, 1, 62, Hex(0x7A7A7E));
    FillRect(img, 0, 116, 320, 3, Hex(0x5A5A62));
    // the window with the garden outside, where the bush sits
    FillRect(img, 4, 30, 60, 44, col::kCream);
    FillRect(img, 6, 32, 56, 40, Hex(0xBFE6FF));
    FillRect(img, 6, 60, 56, 12, Hex(0x7ACB5A));
    FillRect(img, 33, 32, 2, 40, col::kCream);
    // the simulator: a big screen on a desk, the red button and the memory slot
    FillRect(img, 100, 10, 150, 72, Hex(0x3A3A44));
    FillRect(img, 98, 8, 154, 2, Hex(0x2A2A32));
    FillRect(img, 80, 84, 186, 8, Hex(0x8A5A3A));
    FillRect(img, 86, 92, 6, 26, Hex(0x6A4A2A));
    FillRect(img, 254, 92, 6, 26, Hex(0x6A4A2A));
    FillRect(img, 192, 74, 50, 10, Hex(0x5A5A66));  // control box
    FillRect(img, 218, 77, 18, 19, Hex(0x2A2A32));  // memory slot
    FillRect(img, 220, 79, 14, 15, Hex(0x1A1A22));
    // the vat of bubbling goo
    FillRect(img, 262, 56, 52, 62, Hex(0xC3C6C9));
    FillRect(img, 265, 60, 46, 50, Hex(0x4FD15A));
    FillRect(img, 265, 60, 46, 3, Hex(0x8AF08A));
    FillRect(img, 258, 54, 60, 4, Hex(0x8A8A8E));
    // shelves with tools
    FillRect(img, 4, 90, 60, 3, col::kWood);
    for (int k = 0; k < 5; ++k)
        FillRect(img, 8 + k * 11, 80, 6, 10, (k % 2) ? col::kRed : col::kYellow);
    return img;
}

Image TopStrip()
{
    Image img(320, 8, Hex(0x9DB4C8));
    FillRect(img, 0, 7, 320, 1, Hex(0x8AA2B8));
    return img;
}

Image Bush()
{
    Image img(32, 24);
    FillCircle(img, 9, 15, 8, col::kLeaf);
    FillCircle(img, 21, 13, 10, Hex(0x3F9F3A));
    FillCircle(img, 17, 9, 5, Lighter(col::kLeaf, 0.2f));
    for (int k = 0; k < 4; ++k)
        FillRect(img, 6 + k * 6, 8 + (k % 2) * 8, 2, 2, col::kRed);
    FillRect(img, 0, 22, 32, 2, kClear);
    Outline(img, col::kInk);
    return img;
}

Image RedButton(bool running)
{
    Image img(12, 12);
    FillRect(img, 0, 8, 12, 4, col::kDarkGrey);
    FillEllipse(img, 6, running ? 8 : 6.5f, 5, running ? 3 : 4.5f, running ? Hex(0xFF6A6A) : col::kRed);
    Put(img, 4, running ? 7 : 4, col::kWhite);
    Outline(img, col::kInk);
    return img;
}

Image SimTrack()
{
    Image img(140, 62, Hex(0x0E2A14));
    for (int lane = 0; lane < 6; ++lane)
        FillRect(img, 4, 6 + lane * 9, 132, 1, Hex(0x2F7A3A));
    FillRect(img, 124, 4, 2, 54, Hex(0x7DFF88));
    FrameRect(img, 0, 0, 140, 62, Hex(0x2F7A3A));
    return img;
}

Image Disk()
{
    return FromPixels({"kkkkkkkkkkk.", "kBBksssskBBk", "kBBkssdskBBk", "kBBksssskBBk", "kBBBkkkkBBBk", "kBBBBBBBBBBk",
                       "kBwwwwwwwwBk", "kBwkkkkkkwBk", "kBwwwwwwwwBk", "kkkkkkkkkkkk"},
                      InkPalette());
}

Image Bubbles(int frame)
{
    Image img(46, 16);
    for (int k = 0; k < 5; ++k) {
        float x = 4 + k * 9 + (frame * 3 + k * 5) % 4, y = 12 - float((frame * 4 + k * 7) % 12);
        FillCircle(img, x, y, 1.5f + (k % 2), Hex(0x8AF08A));
        Put(img, int(x) - 1, int(y) - 1, col::kWhite);
    }
    return img;
}

Image DownArrow()
{
    Image img(14, 16);
    FillRect(img, 4, 0, 6, 8, col::kYellow);
    FillTriangle(img, {0, 8}, {14, 8}, {7, 15}, col::kYellow);
    Outline(img, col::kInk);
    return img;
}
}

std::vector<Sprite> SumoAndGarageFurniture()
{
    std::vector<Sprite> out;
    out.push_back(Still("Gong", GongStand(), 0, 0));
    out.push_back(Frames("Gallery", {Gallery(0), Gallery(1), Gallery(2), Gallery(3)}, 0, 0));
    out.push_back(Frames("KO", {KoSign(false), KoSign(true)}, 0, 0));
    out.push_back(Still(MemberName("KO", 2), TimeUp()));
    out.push_back(Still("Garage", GarageBackdrop(), 0, 0));
    out.push_back(Still(MemberName("Garage", 1), TopStrip(), 0, 0));
    out.push_back(Still(MemberName("Garage", 2), Bush(), 0, 0));
    out.push_back(Frames(MemberName("Garage", 3), {RedButton(false), RedButton(true)}, 0, 0));
    out.push_back(Still(MemberName("Garage", 5), SimTrack(), 0, 0));
    out.push_back(Still(MemberName("Garage", 6), Disk(), 0, 0));
    out.push_back(Frames(MemberName("Garage", 7), {Bubbles(0), Bubbles(1), Bubbles(2)}, 0, 0));
    out.push_back(Still("DownHere", DownArrow(), 0.5f, 1));
    return out;
}
