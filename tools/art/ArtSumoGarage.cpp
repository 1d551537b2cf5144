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

// Rows of spectators; frames: idle, cheering (two), murmuring. The stand steps
// back from the ring row by row (x 80 is the ring side), so the upper rows
// leave the scoreboard's names room to run out.
Image Gallery(int frame)
{
    Image img(80, 72);
    const int rowWidth[4] = {30, 48, 64, 80};
    for (int row = 0; row < 4; ++row) {
        FillRect(img, 0, 8 + row * 14, rowWidth[row], 64 - row * 14, Hex(0x6A4A3A));
        FillRect(img, 0, 22 + row * 14, rowWidth[row], 3, Hex(0x5A3A2A));
    }
    const Rgba shirts[] = {col::kRed, col::kBlue, col::kYellow, col::kGreen, col::kPink, col::kOrange, col::kTeal};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 6; ++k) {
            int x = 4 + k * 13 + (row % 2) * 6, y = 12 + row * 14;
            if (x + 7 > rowWidth[row] - 2)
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

// The neighbour's house from the street, 320 x 180: the garage opening
// (72..248, 8..96) shows the simulator behind the roller door the scene draws:
// the screen (78..244, 10..66), the console with its floppy drive, the red
// button's seat (197, 80) and the RAM slot (221..233, 80..92). Right of the
// house lies the garden where the vat stands on the ground line (y 89..91).
Image GarageBackdrop()
{
    const Rgba siding = Hex(0xE8D9A8), sidingLine = Hex(0xD2C28E), trim = col::kCream;
    Image img(320, 180, col::kSky);
    // the garden on the right, behind the vat
    VGradient(img, 256, 0, 64, 89, Hex(0x9CCFEF), Hex(0xCFEAF8));
    for (int x = 258; x < 320; x += 9) {
        FillRect(img, x, 62, 6, 27, col::kLightWood);
        FillRect(img, x + 2, 59, 2, 3, col::kLightWood);
    }
    FillRect(img, 256, 68, 64, 3, col::kWood);
    FillRect(img, 256, 80, 64, 3, col::kWood);
    FillRect(img, 256, 89, 64, 3, Hex(0x3F7A34));
    FillRect(img, 252, 92, 68, 68, col::kLeaf);
    // the house wall with its siding
    FillRect(img, 0, 0, 256, 96, siding);
    for (int y = 10; y < 96; y += 6)
        FillRect(img, 0, y, 256, 1, sidingLine);
    FillRect(img, 0, 0, 256, 6, Hex(0x6A4A3A));
    FillRect(img, 0, 6, 256, 2, Hex(0x47310F));
    FillRect(img, 252, 6, 4, 90, trim);
    // the front window with its curtains and a house number
    FillRect(img, 10, 24, 48, 38, trim);
    FillRect(img, 13, 27, 42, 32, Hex(0x5A6E86));
    FillRect(img, 13, 27, 9, 32, Hex(0xE86A5A));
    FillRect(img, 46, 27, 9, 32, Hex(0xE86A5A));
    FillRect(img, 33, 27, 2, 32, trim);
    FillRect(img, 8, 62, 52, 3, trim);
    FillRect(img, 24, 72, 20, 9, col::kDarkWood);
    DrawText(img, 27, 74, "512", col::kGold);
    // the garage's inside
    FillRect(img, 70, 6, 180, 2, trim);
    FillRect(img, 70, 8, 2, 88, trim);
    FillRect(img, 248, 8, 2, 88, trim);
    FillRect(img, 72, 8, 176, 88, Hex(0x3A3F4A));
    for (int x = 76; x < 248; x += 6)
        for (int y = 12; y < 66; y += 6)
            Put(img, x, y, Hex(0x30343E));
    // the screen
    FillRect(img, 78, 10, 166, 56, Hex(0x23232B));
    FillRect(img, 79, 11, 164, 1, Hex(0x4A4A56));
    FillRect(img, 80, 12, 162, 52, Hex(0x0E2A14));
    FillRect(img, 189, 14, 1, 48, Hex(0x1E4A26));
    // the console: vents, the floppy drive, the red button's seat and the RAM slot
    FillRect(img, 74, 66, 174, 30, Hex(0x6A6A74));
    FillRect(img, 74, 66, 174, 1, Hex(0x8A8A96));
    for (int x = 201; x < 233; x += 3)
        FillRect(img, x, 68, 2, 4, Hex(0x3A3A44));
    FillRect(img, 173, 78, 22, 10, Hex(0x4A4A54));
    FillRect(img, 176, 82, 16, 2, col::kBlack);
    Put(img, 190, 79, col::kGreen);
    FillRect(img, 195, 78, 16, 16, Hex(0x55555F));
    FillRect(img, 219, 78, 16, 16, Hex(0x4A4A54));
    FillRect(img, 221, 80, 12, 12, Hex(0x1A1A22));
    for (int x = 222; x < 233; x += 2)
        Put(img, x, 90, col::kGold);
    DrawText(img, 84, 72, "HORSE-SIM 9000", Hex(0xC8C8D2));
    // the driveway and the lawn in front of the house
    FillRect(img, 0, 96, 252, 64, col::kLeaf);
    FillPolygon(img, {{68, 96}, {252, 96}, {268, 160}, {52, 160}}, Hex(0xB4B0A8));
    for (int y = 110; y < 160; y += 14)
        FillRect(img, 60, y, 204, 1, Hex(0x9C9890));
    FillRect(img, 0, 96, 320, 1, Hex(0x2F6A28));
    return img;
}

// The roof's shingles, stretched into the top margin.
Image TopStrip()
{
    Image img(320, 8, Hex(0x6A4A3A));
    for (int x = 0; x < 320; x += 8)
        FillRect(img, x, 0, 1, 8, Hex(0x5A3A2A));
    return img;
}

// Big enough to hide the vat (at 268..308, 57..93) when drawn at (262, 52).
Image Bush()
{
    Image img(54, 48);
    FillCircle(img, 12, 32, 13, col::kLeaf);
    FillCircle(img, 40, 30, 14, Hex(0x3F9F3A));
    FillCircle(img, 26, 18, 15, Hex(0x46A83C));
    FillCircle(img, 27, 33, 14, col::kLeaf);
    FillCircle(img, 20, 12, 6, Lighter(col::kLeaf, 0.2f));
    for (int k = 0; k < 7; ++k)
        FillRect(img, 6 + k * 7, 10 + (k % 3) * 11, 2, 2, col::kRed);
    FillRect(img, 0, 45, 54, 3, kClear);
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

// Four lanes on the screen, each line under its runners: the start at x 12,
// the finish at x 62 (the runners move two pixels per world unit).
Image SimTrack()
{
    Image img(66, 50);
    for (int lane = 0; lane < 4; ++lane)
        FillRect(img, 0, 11 + lane * 12, 66, 1, Hex(0x2F7A3A));
    FillRect(img, 12, 0, 1, 50, Hex(0x2F7A3A));
    for (int y = 0; y < 50; y += 2)
        FillRect(img, 62, y, 2, 1, Hex(0x7DFF88));
    return img;
}

// The floppy disk with a little horse on its label; it is also the runners' token.
Image Disk()
{
    return FromPixels({"kkkkkkkkkkk.", "kBBksssskBBk", "kBBkssdskBBk", "kBBksssskBBk", "kBBBkkkkBBBk", "kBwwwwwwwwBk",
                       "kBwwnwwwnwBk", "kBwwnnnnnwBk", "kBwwnwwnwwBk", "kkkkkkkkkkkk"},
                      InkPalette());
}

// Burbling over the vat's surface (36 wide, as the vat).
Image Bubbles(int frame)
{
    Image img(36, 8);
    for (int k = 0; k < 5; ++k) {
        float x = 3 + k * 7 + (frame * 3 + k * 5) % 3, y = 6 - float((frame * 2 + k * 3) % 5);
        FillCircle(img, x, y, 1.0f + (k % 2), Hex(0x8AF08A));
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
