// Race track, old track and paddock scenery: posts, stands, signs, the betting
// booth with its ticket tear, and the paddock's champion ring and prize box.
#include <string>

#include "races/RaceSchedule.h"
#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
Image FinishPost()
{
    // Stands on the track's top edge and rises into the sky band.
    Image img(12, 32);
    FillRect(img, 5, 6, 3, 26, col::kWhite);
    for (int y = 0; y < 8; y += 2)
        for (int x = 0; x < 12; x += 2)
            FillRect(img, x + (y / 2 % 2), y, 1, 2, col::kBlack);
    FillRect(img, 0, 0, 12, 8, col::kWhite);
    for (int y = 0; y < 8; y += 2)
        for (int x = (y / 2) % 2 * 2; x < 12; x += 4)
            FillRect(img, x, y, 2, 2, col::kBlack);
    Outline(img, col::kInk);
    return img;
}

Image GrandStand(bool old)
{
    Image img(108, 32);
    Rgba roof = old ? Hex(0x7A6A5A) : col::kRed;
    Rgba seats = old ? Hex(0x9A9088) : Hex(0xE6E9EE);
    FillRect(img, 4, 8, 100, 24, seats);
    for (int row = 0; row < 4; ++row)
        FillRect(img, 4, 12 + row * 5, 100, 1, Darker(seats, 0.2f));
    // the crowd: heads in bright shirts (the old stand is empty and broken)
    const Rgba shirts[] = {col::kRed, col::kYellow, col::kBlue, col::kGreen, col::kPink, col::kOrange};
    for (int row = 0; row < 4 && !old; ++row)
        for (int x = 7 + row % 2 * 3; x < 102; x += 6) {
            FillRect(img, x, 10 + row * 5, 3, 2, shirts[(x / 6 + row) % 6]);
            Put(img, x + 1, 9 + row * 5, col::kSkin);
        }
    FillPolygon(img, {{0, 9}, {8, 0}, {100, 0}, {108, 9}}, roof);
    for (int x = 10; x < 100; x += 12)
        FillRect(img, x, 1, 5, 8, old ? Hex(0x5A4A3A) : col::kWhite);
    if (old) {
        FillRect(img, 40, 14, 14, 8, Hex(0x3A3430));
        FillPolygon(img, {{70, 0}, {84, 0}, {78, 6}}, kClear);
    }
    Outline(img, col::kInk);
    return img;
}

// A low board on two legs, 12 pixels high: the start caption runs just above
// the track's top edge, and the sign hangs left of its point so that the booth
// standing right of it before a race does not hide it.
Image DistanceSign(const std::string& text)
{
    const int w = TextWidth("1/2") + 6; // every frame the same size
    Image img(w, 12);
    FillRect(img, 3, 8, 1, 4, col::kWhite);
    FillRect(img, w - 4, 8, 1, 4, col::kWhite);
    Panel(img, 0, 0, w, 9, col::kWhite);
    DrawTextCentred(img, w / 2, 2, text, col::kInk);
    Outline(img, col::kInk);
    return img;
}

// Each track kind's sign reads the length its races run, in track units.
std::vector<Image> DistanceSigns()
{
    std::vector<Image> signs;
    for (int kind = 0; kind <= kTrackFirstRaces; ++kind)
        signs.push_back(DistanceSign(std::to_string(int(TrackLengthOf(kind, false)))));
    signs.push_back(DistanceSign("1/2"));
    return signs;
}

Image MiniTrophy(bool cup)
{
    if (cup)
        return FromPixels({"kkkkkk", "kyyyyk", ".kyyk.", "..kk..", ".kYYk.", ".kkkk."}, InkPalette());
    return FromPixels({".kkkk.", "kbyybk", "kbyybk", ".kbbk.", ".kbkb.", ".k..k."}, InkPalette());
}

// The ticket tears from the top down over four frames.
Image Tear(int frame)
{
    Image img(80, 127);
    int depth = 20 + frame * 30;
    int x = 40;
    for (int y = 0; y < depth && y < 127; ++y) {
        x += (y / 3) % 2 ? 1 : -1;
        FillRect(img, x - 1, y, 3, 1, Hex(0x3A3A3A));
        Put(img, x + 2, y, col::kWhite);
    }
    return img;
}

Image Shred(int k)
{
    Image img(5, 5);
    switch (k) {
    case 0: FillRect(img, 0, 1, 5, 3, col::kWhite); break;
    case 1: FillTriangle(img, {0, 0}, {5, 1}, {2, 5}, col::kWhite); break;
    case 2: FillRect(img, 1, 0, 2, 5, col::kWhite); break;
    default: FillPolygon(img, {{0, 2}, {3, 0}, {5, 3}, {2, 5}}, col::kWhite); break;
    }
    return img;
}

// The bookie's booth: the back wall and the counter in front, fancier with each bet level.
const Rgba kBoothTrim[4] = {Hex(0xD6A660), Hex(0xC3C6C9), Hex(0xFFC768), Hex(0x82D7FF)};
const Rgba kBoothAwning[4] = {Hex(0xE83A57), Hex(0x4661E8), Hex(0x7542DB), Hex(0x1C570B)};

Image BoothBack(int level)
{
    Image img(80, 132);
    FillRect(img, 4, 14, 72, 116, Hex(0x3A2A22));
    for (int x = 8; x < 76; x += 8)
        FillRect(img, x, 14, 1, 116, Hex(0x4A362C));
    FillRect(img, 8, 20, 64, 14, Darker(kBoothTrim[level], 0.5f));  // odds board
    for (int k = 0; k < 4; ++k)
        FillRect(img, 12 + k * 15, 24, 10, 6, Hex(0x2A2A2A));
    return img;
}

Image BoothFront(int level)
{
    Image img(80, 132);
    Rgba trim = kBoothTrim[level], awning = kBoothAwning[level];
    for (int x = 0; x < 80; x += 10) {
        FillRect(img, x, 0, 10, 12, (x / 10) % 2 ? col::kWhite : awning);
        FillEllipse(img, x + 5, 12, 5, 3, (x / 10) % 2 ? col::kWhite : awning);
    }
    FillRect(img, 0, 12, 5, 120, trim);       // posts
    FillRect(img, 75, 12, 5, 120, trim);
    FillRect(img, 0, 82, 80, 50, Darker(trim, 0.25f));  // counter
    FillRect(img, 0, 82, 80, 4, Lighter(trim, 0.3f));
    RoundRect(img, 5, 92, 70, 34, 2, col::kCream);       // stake plate
    // The stake is written in pale yellow: it sits on a dark slate, the label on the cream above.
    RoundRect(img, 9, 105, 62, 16, 2, Hex(0x2C1E18));
    for (int k = 0; k <= level; ++k)
        FillCircle(img, 12 + k * 6, 88, 1.5f, col::kYellow);
    Outline(img, col::kInk);
    return img;
}

Image RaiseBet(bool lit)
{
    Image img(36, 14);
    Panel(img, 0, 0, 36, 14, lit ? col::kYellow : col::kGold);
    DrawText(img, 4, 5, "RAISE", col::kDarkRed);
    FillTriangle(img, {27, 10}, {33, 10}, {30, 3}, col::kGreen);
    return img;
}

Image WinningTicket(bool flash)
{
    Image img(44, 24);
    Panel(img, 0, 0, 44, 24, flash ? col::kYellow : col::kSand);
    for (int y = 3; y < 22; y += 3)
        Put(img, 5, y, col::kGrey);
    DrawText(img, 11, 4, "WIN!", col::kDarkRed, 2);
    FillRect(img, 9, 17, 30, 2, col::kGreen);
    return img;
}

Image Jet()
{
    Image img(48, 20);
    FillEllipse(img, 26, 11, 20, 4.5f, col::kWhite);
    FillPolygon(img, {{20, 11}, {32, 11}, {22, 19}, {16, 19}}, col::kLightGrey);
    FillPolygon(img, {{4, 11}, {10, 11}, {6, 3}, {2, 3}}, col::kRed);
    for (int x = 30; x < 42; x += 3)
        Put(img, x, 9, col::kBlue);
    Outline(img, col::kInk);
    return img;
}

Image Contrail()
{
    Image img(8, 4);
    FillRect(img, 0, 1, 8, 2, WithAlpha(col::kWhite, 200));
    return img;
}

// White so the scenes can tint it; a bouncing arrow over the words.
Image DragHere(int frame)
{
    Image img(64, 26);
    DrawTextCentred(img, 32, 1, "DRAG HORSE", col::kWhite);
    DrawTextCentred(img, 32, 8, "HERE", col::kWhite);
    int dy = frame * 2;
    FillRect(img, 30, 14 + dy, 4, 4, col::kWhite);
    FillTriangle(img, {26, 18.f + dy}, {38, 18.f + dy}, {32, 24.f + dy}, col::kWhite);
    Outline(img, WithAlpha(col::kInk, 140));
    return img;
}

Image RingSign()
{
    Image img(70, 15);
    Panel(img, 0, 0, 70, 15, col::kGold);
    DrawTextCentred(img, 35, 5, "CHAMPION", col::kDarkRed);
    FillCircle(img, 5, 7.5f, 2, col::kYellow);
    FillCircle(img, 64, 7.5f, 2, col::kYellow);
    return img;
}

// The show ring: posts and ropes around a sandy floor, 96 x 64 like its spot.
Image Ring(int look)
{
    Image img(96, 64);
    if (look == 2) {
        RoundRect(img, 0, 0, 96, 64, 6, WithAlpha(col::kYellow, 110));
        return img;
    }
    FillEllipse(img, 48, 44, 46, 18, look ? Hex(0xFFE9A8) : col::kSand);
    for (int x : {4, 48, 91}) {
        FillRect(img, x - 1, 18, 3, 30, col::kWhite);
        FillCircle(img, x, 17, 2.5f, look ? col::kYellow : col::kGold);
    }
    for (int y : {24, 34})
        FillRect(img, 4, y, 88, 1, look ? col::kRed : col::kDarkRed);
    if (look == 1)
        for (int k = 0; k < 5; ++k)
            FillCircle(img, 14 + k * 17, 8, 2, col::kYellow);
    return img;
}

Image DungCart()
{
    Image img(80, 32);
    FillPolygon(img, {{6, 8}, {70, 8}, {64, 24}, {12, 24}}, col::kWood);
    FillRect(img, 6, 8, 64, 2, col::kLightWood);
    for (int x = 14; x < 64; x += 10)
        FillRect(img, x, 11, 1, 12, col::kDarkWood);
    FillEllipse(img, 38, 8, 26, 6, col::kBrown);  // the load
    FillEllipse(img, 30, 5, 8, 4, Darker(col::kBrown, 0.2f));
    FillCircle(img, 22, 26, 5.5f, col::kDarkGrey);
    FillCircle(img, 54, 26, 5.5f, col::kDarkGrey);
    FillCircle(img, 22, 26, 2, col::kSteel);
    FillCircle(img, 54, 26, 2, col::kSteel);
    ThickLine(img, 70, 14, 79, 10, 2, col::kDarkWood);  // handle
    Outline(img, col::kInk);
    return img;
}

Image PrizeBox()
{
    // The prize sits on the cushion at (16, 13); the amount is written to the left.
    Image img(32, 28);
    FillRect(img, 2, 16, 28, 11, col::kRoyal);
    FillRect(img, 2, 16, 28, 2, Lighter(col::kRoyal, 0.3f));
    FillRect(img, 2, 25, 28, 2, col::kGold);
    FillEllipse(img, 16, 17, 11, 3, col::kRed);
    Outline(img, col::kInk);
    return img;
}
}

std::vector<Sprite> RaceFurniture()
{
    std::vector<Sprite> out;
    out.push_back(Still("FinishPost", FinishPost(), 0.5f, 1));
    out.push_back(Still("GrandStand", GrandStand(false), 0, 1));
    out.push_back(Still("GrandStandOld", GrandStand(true), 0, 1));
    out.push_back(Frames("Furlong8", DistanceSigns(), 1, 1));
    out.push_back(Frames("MiniTrophy", {MiniTrophy(true), MiniTrophy(false)}, 0, 0));
    out.push_back(Frames("Tear", {Tear(0), Tear(1), Tear(2), Tear(3)}, 0, 0));
    out.push_back(Frames("Shred", {Shred(0), Shred(1), Shred(2), Shred(3)}));
    std::vector<Image> booth;
    for (int level = 0; level < 4; ++level) {
        booth.push_back(BoothFront(level));
        booth.push_back(BoothBack(level));
    }
    out.push_back(Frames("Booth", booth, 0, 0));
    out.push_back(Frames("RaiseBet", {RaiseBet(false), RaiseBet(true)}));
    out.push_back(Frames("WinningTicket", {WinningTicket(false), WinningTicket(true)}, 0.5f, 0));
    out.push_back(Still("Jet", Jet(), 0, 0));
    out.push_back(Still(MemberName("Jet", 1), Contrail(), 0, 0));
    out.push_back(Frames("DragHorseHere", {DragHere(0), DragHere(1)}, 0, 0));
    // The entry before "ChampRing" is the ring's sign.
    out.push_back(Still("ChampRingSign", RingSign(), 0.5f, 0));
    out.push_back(Frames("ChampRing", {Ring(0), Ring(1), Ring(2)}, 0.5f, 0));
    out.push_back(Still("DungCart", DungCart(), 0, 0));
    out.push_back(Still("PrizeBox", PrizeBox(), 0, 0));
    return out;
}
