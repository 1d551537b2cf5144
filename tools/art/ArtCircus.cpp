// The circus: the six tents outside with their locks, and inside the big top the
// spotlights, the audience, the signs and the props of each act.
#include <cmath>
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
// Tents by act: dive, strong horse, trampoline, acrobats, prize tent, freak tent.
const Rgba kTentColour[6] = {Hex(0x30A2DB), Hex(0xE83A57), Hex(0x36E345), Hex(0x7542DB), Hex(0xFFC768), Hex(0x2C1852)};
// Shared by the tents, the open doorway and the highlight, which are frames of one sprite and line
// up only while their sizes agree.
constexpr int kTentW = 53, kTentH = 48;

// Paints the closed tent for act 0 to 5; the act indexes kTentColour directly, so a larger one
// would read past its end. The emblem goes on before Outline so that the ink is laid once, round
// the finished tent.
Image Tent(int act)
{
    Image img(kTentW, kTentH);
    Rgba c = kTentColour[act];
    for (int k = 0; k < 6; ++k) {
        // Six wedges of 8.2 cover 2 to 51.2 and meet at the pole, x = 26.5. Even wedges take the
        // act's colour and odd ones are white.
        float x0 = 2 + k * 8.2f;
        FillPolygon(img, {{x0, 47}, {26.5f, 8}, {x0 + 8.2f, 47}}, k % 2 ? col::kWhite : c);
    }
    FillRect(img, 2, 30, 49, 3, col::kYellow);
    FillTriangle(img, {19, 47}, {26.5f, 30}, {34, 47}, Hex(0x2A1020));
    FillRect(img, 26, 0, 1, 9, col::kDarkGrey);
    FillTriangle(img, {27, 0}, {33, 2}, {27, 4}, c);
    // the act's emblem over the door
    int cx = 26, cy = 22;
    switch (act) {
    case 0: FillCircle(img, cx, cy, 2.5f, col::kSky); break;
    case 1: FillRect(img, cx - 4, cy, 9, 1, col::kInk); FillRect(img, cx - 5, cy - 2, 2, 5, col::kInk); FillRect(img, cx + 4, cy - 2, 2, 5, col::kInk); break;
    case 2: Ring(img, cx + 0.5f, cy + 0.5f, 3, 1, col::kGreen); break;
    case 3: FillTriangle(img, {float(cx - 3), float(cy + 3)}, {float(cx + 4), float(cy + 3)}, {cx + 0.5f, float(cy - 3)}, col::kPurple); break;
    case 4: FillCircle(img, cx + 0.5f, cy, 3, col::kGold); FillRect(img, cx - 1, cy + 3, 3, 2, col::kGold); break;
    // Act 5 comes here and shows a question mark in place of an emblem.
    default: DrawText(img, cx - 1, cy - 2, "?", col::kMagenta); break;
    }
    Outline(img, col::kInk);
    return img;
}

// Light from the doorway, brighter outside and deeper within. It is wider and taller than the dark
// door that Tent paints, 13 to 40 against 19 to 34, so it covers that door when laid at the same
// spot.
Image TentOpen()
{
    Image img(kTentW, kTentH);
    FillTriangle(img, {13, 47}, {26.5f, 20}, {40, 47}, Hex(0xFFF3B0));
    FillTriangle(img, {17, 47}, {26.5f, 28}, {36, 47}, Hex(0xFFE070));
    return img;
}

// Repeats Tent's wedges in see-through yellow; the numbers have to follow any change to the wedges
// there.
Image TentHighlight()
{
    Image img(kTentW, kTentH);
    for (int k = 0; k < 6; ++k) {
        float x0 = 2 + k * 8.2f;
        FillPolygon(img, {{x0, 47}, {26.5f, 8}, {x0 + 8.2f, 47}}, WithAlpha(col::kYellow, 90));
    }
    return img;
}

// Lock 0 is plain steel with its shackle shifted to the left; 1 to 4 take ribbon colours 0 to 3.
// The body is painted after the ring and hides its lower part.
Image Lock(int which)
{
    const Rgba ribbon[] = {Hex(0xE83A57), Hex(0xD8DB30), Hex(0xDB7830), Hex(0x1C570B)};
    Image img(8, 9);
    Rgba body = which == 0 ? col::kSteel : ribbon[which - 1];
    Ring(img, which == 0 ? 2.5f : 4, 3, 3, 1, col::kSteel);
    FillRect(img, 0, 4, 8, 5, body);
    Put(img, 4, 6, col::kInk);
    Outline(img, col::kInk);
    return img;
}

Image CircusSign()
{
    Image img(92, 24);
    Panel(img, 0, 0, 92, 24, col::kRed);
    FillRect(img, 3, 3, 86, 18, Hex(0x8F3636));
    DrawTextCentred(img, 46, 7, "CIRCUS", col::kYellow, 2);
    return img;
}

// The glint sits just up and left of the middle: a bulb of 6 has its centre at 3 and the glint at
// 2, 2.
Image Bulb(int size, Rgba c)
{
    Image img(size, size);
    FillCircle(img, size / 2.0f, size / 2.0f, size / 2.0f, c);
    Put(img, size / 2 - 1, size / 2 - 1, col::kWhite);
    Outline(img, WithAlpha(col::kInk, 160));
    return img;
}

// Lamp and beam share one canvas size, so they line up when drawn at the same place. The beam
// begins inside the lamp's housing, which avoids a gap, and returns early to stay plain white
// without an outline.
Image Spotlight(bool beam)
{
    Image img(70, 170);
    if (beam) {
        FillPolygon(img, {{8, 14}, {18, 10}, {69, 169}, {20, 169}}, col::kWhite);
        return img;
    }
    FillRect(img, 4, 0, 4, 10, col::kDarkGrey);
    FillPolygon(img, {{0, 8}, {16, 4}, {22, 16}, {6, 20}}, col::kDarkGrey);
    FillPolygon(img, {{14, 6}, {20, 4}, {24, 14}, {20, 16}}, col::kYellow);
    Outline(img, col::kInk);
    return img;
}

// The seated crowd of the left half; the ring draws the eyes at row r, seat i:
// (8.5 + 8i + 2r, 71 + 10r).
Image Audience(int frame)
{
    Image img(160, 110);
    FillRect(img, 0, 60, 160, 50, Hex(0x5A2A4A));
    for (int r = 0; r < 3; ++r)
        FillRect(img, 0, 76 + r * 10, 160, 2, Hex(0x4A1A3A));
    const Rgba shirts[] = {col::kRed, col::kBlue, col::kYellow, col::kGreen, col::kPink, col::kOrange, col::kTeal};
    const Rgba hair[] = {col::kDarkWood, col::kBlack, col::kGold, col::kBrown};
    for (int r = 2; r >= 0; --r)
        for (int i = 0; i < 17; ++i) {
            // Seat 3 of row 1 is at 8.5 + 24 + 2 = 34.5 across and 81 down. The eyes are drawn
            // elsewhere by the same formula, so a change here must be made there too.
            float cx = 8.5f + 8 * i + 2 * r, cy = 71 + 10 * r;
            // Steps of 3 through seven colours visit all seven before repeating, so neighbours in
            // a row never match.
            Rgba shirt = shirts[(i * 3 + r) % 7];
            FillRect(img, int(cx - 3), int(cy + 3), 7, 6, shirt);
            FillCircle(img, cx, cy, 3, col::kSkin);
            FillRect(img, int(cx - 3), int(cy - 3), 6, 2, hair[(i + r) % 4]);
            // Frame 1 has the seats with an even i + r clapping and frame 2 the odd ones, so
            // alternating the two keeps the whole crowd busy. Frame 0 has nobody clapping.
            bool clap = (frame == 1 && (i + r) % 2 == 0) || (frame == 2 && (i + r) % 2 == 1);
            // In frame 3 a single spectator claps, seat 8 of row 1; frame 4 gives the same seat a
            // bar across the lower face instead.
            bool lone = (frame >= 3) && i == 8 && r == 1 && (frame == 3);
            if (clap || lone) {
                FillRect(img, int(cx - 1), int(cy + 1), 2, 3, col::kSkin);
                FillRect(img, int(cx - 1), int(cy + 2), 3, 1, Darker(col::kSkin, 0.2f));
            }
            if (frame >= 3 && i == 8 && r == 1 && frame == 4)
                FillRect(img, int(cx - 3), int(cy + 2), 6, 1, col::kSkin);
        }
    return img;
}

// Here lit is a phase, not just a switch: 0 is dark, 1 lights the even bulbs and 2 the odd ones,
// so swapping 1 and 2 makes the lights run.
Image Applause(int lit)
{
    Image img(64, 14);
    Panel(img, 0, 0, 64, 14, lit ? col::kYellow : Hex(0x8A6A2A));
    DrawTextCentred(img, 32, 5, "APPLAUSE", lit ? col::kRed : Hex(0x5A3A1A));
    for (int k = 0; k < 8; ++k)
        Put(img, 4 + k * 8, 1, (lit && (k + lit) % 2) ? col::kWhite : Hex(0x5A3A1A));
    return img;
}

Image FreakGlow()
{
    Image img(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            float dx = (x + 0.5f - 48) / 48, dy = (y + 0.5f - 32) / 32;
            // This is 1 in the middle and 0 on the edge of the ellipse. Squaring it gives a soft
            // fade: halfway out, 0.5 makes an alpha of 50 against 200 in the middle.
            float d = 1 - std::sqrt(dx * dx + dy * dy);
            // Needed because the square of a negative d is positive again, which would make the
            // corners glow.
            if (d > 0)
                img.At(x, y) = WithAlpha(Hex(0xC142DB), uint8_t(d * d * 200));
        }
    return img;
}

// Part 0 is the ladder, with rungs spanning both rails; any other part is the board, which runs to
// the right edge of the image.
Image DivePlat(int part)
{
    Image img(40, 64);
    if (part == 0) {
        for (int x : {4, 14})
            FillRect(img, x, 4, 2, 60, col::kSteel);
        for (int y = 8; y < 64; y += 6)
            FillRect(img, 4, y, 12, 1, col::kSteel);
    } else {
        FillRect(img, 4, 2, 36, 3, col::kWhite);
        FillRect(img, 4, 5, 36, 1, col::kLightGrey);
    }
    Outline(img, col::kInk);
    return img;
}

Image WhiteStar()
{
    Image img(32, 32);
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        // The angle starts at minus a quarter turn, which is straight up as y grows downwards, and
        // moves 36 degrees a step, with radius 15 for the tips and 7 for the notches. The first
        // tip lands at 16, 2.
        float a = -1.5708f + k * 3.14159f / 5, r = k % 2 ? 7 : 15;
        pts.push_back({16 + r * std::cos(a), 17 + r * std::sin(a)});
    }
    FillPolygon(img, pts, col::kWhite);
    return img;
}

Image Hook()
{
    Image img(8, 12);
    FillRect(img, 3, 0, 2, 6, col::kSteel);
    Ring(img, 4, 7.5f, 3.5f, 1.5f, col::kSteel);
    // Clearing the ring's upper right opens it into a hook. It comes before Outline so that the
    // cut ends are inked too.
    FillRect(img, 4, 4, 4, 4, kClear);
    Outline(img, col::kInk);
    return img;
}

Image Netting()
{
    Image img(96, 14);
    FillRect(img, 0, 2, 96, 3, col::kBlue);
    // The last cross starts at 92 and reaches column 96, one past the edge, so Line has to cope
    // with points outside the image.
    for (int x = 0; x < 96; x += 4) {
        Line(img, x, 5, x + 4, 13, col::kWhite);
        Line(img, x + 4, 5, x, 13, col::kWhite);
    }
    return img;
}

Image AcroFloor()
{
    Image img(128, 12);
    for (int x = 0; x < 128; x += 16)
        FillRect(img, x, 0, 16, 12, (x / 16) % 2 ? col::kRed : col::kYellow);
    FillRect(img, 0, 0, 128, 2, col::kWhite);
    Outline(img, col::kInk);
    return img;
}

Image Hoop()
{
    Image img(128, 128);
    Ring(img, 64, 64, 63, 5, col::kGold);
    for (int k = 0; k < 16; ++k) {
        float a = k * 6.2832f / 16;
        // The studs sit in the middle of the band: outer radius 63 less half its width of 5 is
        // 60.5.
        FillCircle(img, 64 + 60.5f * std::cos(a), 64 + 60.5f * std::sin(a), 2, k % 2 ? col::kRed : col::kWhite);
    }
    return img;
}

// Stripes are 4 wide and 64 holds eight full pairs, so copies side by side continue the pattern.
Image Curtain()
{
    Image img(64, 96);
    for (int x = 0; x < 64; ++x) {
        Rgba c = (x / 4) % 2 ? Hex(0xC93C59) : Hex(0xA82A48);
        FillRect(img, x, 0, 1, 96, c);
    }
    FillRect(img, 0, 90, 64, 6, col::kGold);
    return img;
}

// The scallops hang from the straight strip; the last is centred at 132 and is cut off by the edge
// at 134. The gold goes on last to stay on top.
Image Valance()
{
    Image img(134, 12);
    FillRect(img, 0, 0, 134, 6, Hex(0x8F2040));
    for (int x = 0; x < 134; x += 8)
        FillEllipse(img, x + 4, 6, 4, 4, Hex(0x8F2040));
    FillRect(img, 0, 0, 134, 2, col::kGold);
    return img;
}

Image Cannon()
{
    Image img(34, 24);
    FillPolygon(img, {{2, 14}, {28, 2}, {33, 10}, {6, 20}}, col::kDarkGrey);
    // The dark mouth is centred close to the middle of the barrel's far end, between 28, 2 and 33,
    // 10.
    FillEllipse(img, 31, 6, 2.5f, 4.5f, col::kInk);
    FillCircle(img, 10, 18, 6, col::kWood);
    FillCircle(img, 10, 18, 2, col::kGold);
    Outline(img, col::kInk);
    return img;
}

// The text starts at a fixed 2, 2, so a short value sits to the left.
Image Banknote(const std::string& value)
{
    Image img(16, 8);
    FillRect(img, 0, 0, 16, 8, Hex(0x7DCB6A));
    FrameRect(img, 0, 0, 16, 8, Hex(0x2F7A3A));
    DrawText(img, 2, 2, value, Hex(0x1C570B));
    return img;
}
}

std::vector<Sprite> CircusFurniture()
{
    std::vector<Sprite> out;
    // The open doorway and the highlight come first, so the tent of act n is frame n + 2.
    std::vector<Image> tents = {TentOpen(), TentHighlight()};
    for (int act = 0; act < 6; ++act)
        tents.push_back(Tent(act));
    out.push_back(Frames("TentOpen", tents, 0, 0));
    out.push_back(Frames("TentLock", {Lock(0), Lock(1), Lock(2), Lock(3), Lock(4)}, 0, 0));
    out.push_back(Still("CircusSign", CircusSign(), 0, 0));
    out.push_back(Still(MemberName("CircusSign", 1), Bulb(6, col::kYellow), 0.5f, 0));
    out.push_back(Frames("Spotlight", {Spotlight(false), Spotlight(true)}, 0, 0));
    out.push_back(Frames("Audience", {Audience(0), Audience(1), Audience(2), Audience(3), Audience(4)}, 0, 0));
    out.push_back(Frames("Applause", {Applause(0), Applause(1), Applause(2)}, 0, 0));
    out.push_back(Frames("BounceLight", {Bulb(8, Hex(0x8A6A2A)), Bulb(8, col::kYellow)}, 0.5f, 0));
    out.push_back(Still("FreakGlow", FreakGlow()));
    out.push_back(Frames("DivePlat", {DivePlat(0), DivePlat(1)}, 0, 0));
    out.push_back(Still("WhiteStar", WhiteStar()));
    out.push_back(Still("StrongHook", Hook(), 0.5f, 0));
    out.push_back(Still("Netting", Netting(), 0, 0));
    out.push_back(Still("AcroFloor", AcroFloor(), 0, 0));
    out.push_back(Still("AcroHoop", Hoop()));
    out.push_back(Still("Curtain", Curtain(), 0, 0));
    out.push_back(Still(MemberName("Curtain", 1), Valance(), 0, 0));
    out.push_back(Still("Cannon", Cannon(), 0, 1));
    // Frames follow the values upwards, 5, 10, 20 and 50, so the frame number stands for the note.
    out.push_back(Frames("Bill", {Banknote("5"), Banknote("10"), Banknote("20"), Banknote("50")}));
    return out;
}
