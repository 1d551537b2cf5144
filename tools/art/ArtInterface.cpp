// Buttons, tags, tool icons and the island's tool bar.
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Pointer.h"
#include "tools/art/Sheets.h"

namespace {
Image ExitFace(bool pressed)
{
    Image img(33, 14);
    Rgba face = pressed ? Hex(0xC22E48) : col::kRed;
    // The panel is 13 high on a canvas of 14, and the spare row lets the pressed face sink by one.
    // The text and the arrow move by the same pixel (the arrow from 2, 6, 10 to 3, 7, 11), so the
    // face moves as one piece.
    Panel(img, 0, pressed ? 1 : 0, 33, 13, face);
    DrawText(img, 4, pressed ? 5 : 4, "EXIT", col::kWhite);
    FillTriangle(img, {23, float(pressed ? 3 : 2)}, {29, float(pressed ? 7 : 6)}, {23, float(pressed ? 11 : 10)},
                 col::kWhite);
    return img;
}

Image Moon()
{
    Image img(9, 9);
    FillCircle(img, 4.5f, 4.5f, 4.5f, col::kYellow);
    FillCircle(img, 6.5f, 3, 3.5f, kClear);
    for (Rgba& p : img.px)
        if (p.a == 0)
            p = kClear;
    Image moon(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Distances are taken from pixel centres, hence the + 0.5. A pixel is yellow inside
            // the disc (4.5 squared is 20.25) and outside the bite (3.5 squared is 12.25). Pixel
            // (0, 4) gives 16 and 38.25 and is lit; pixel (6, 2) gives 8 and 0.25 and is left
            // empty.
            float dx = x + 0.5f - 4.5f, dy = y + 0.5f - 4.5f, ex = x + 0.5f - 6.5f, ey = y + 0.5f - 3;
            if (dx * dx + dy * dy <= 20.25f && ex * ex + ey * ey > 12.25f)
                moon.At(x, y) = col::kYellow;
        }
    return moon;
}

Image PlinthImage()
{
    Image img(26, 12);
    FillRect(img, 1, 0, 24, 3, Hex(0xE8E4DC));
    FillRect(img, 4, 3, 18, 7, Hex(0xD0CABE));
    // The foot overlaps the shaft on row 9, so no gap can show between them.
    FillRect(img, 2, 9, 22, 3, Hex(0xE8E4DC));
    Outline(img, col::kInk);
    return img;
}

Image Present(bool lit)
{
    Image img(16, 16);
    Rgba box = lit ? Hex(0xFF6A84) : col::kRed;
    FillRect(img, 2, 6, 12, 9, box);
    FillRect(img, 1, 4, 14, 3, Lighter(box, 0.15f));
    FillRect(img, 7, 4, 2, 11, col::kYellow);
    FillRect(img, 1, 5, 14, 1, col::kYellow);
    FillEllipse(img, 5.5f, 2.5f, 2.5f, 2, col::kYellow);
    FillEllipse(img, 10.5f, 2.5f, 2.5f, 2, col::kYellow);
    Outline(img, col::kInk);
    // The glint goes on after the outline, so it gets no ink edge of its own.
    if (lit)
        Put(img, 13, 1, col::kWhite);
    return img;
}

// The numbers 0 to 7 are also the frame order of "StatusFoal", so moving a case changes which
// frame shows it. A number without a case of its own gives the rosette. Each drawing has nine
// rows; the cane's are eleven letters long and the others' ten.
Image StatusIcon(int which)
{
    static const Palette& p = InkPalette();
    switch (which) {
    case 0: // foal: a baby bottle
        return FromPixels({"...kk.....", "..krrk....", "..kwwk....", ".kwccwk...", ".kwccwk...", ".kwccwk...",
                           ".kwccwk...", ".kwwwwk...", "..kkkk...."},
                          p);
    case 1: // old: a walking cane
        return FromPixels({"...kkkk....", "..kuuuuk...", ".kuk..kuk..", ".kk...kuk..", "......kuk..",
                           "......kuk..", "......kuk..", "......kuk..", ".......k..."},
                          p);
    case 2: // tired: Zz
        return FromPixels({"......kkkk", "......kcck", "kkkkk..kk.", "kcccck.kkk", "...kck....", "..kck.....",
                           ".kck......", "kcccck....", "kkkkkk...."},
                          p);
    case 3: // hungry plant eater: a wisp of hay
        return FromPixels({"..k.k.k...", ".khkhkhk..", ".khkhkhk..", "..khhhk...", "..kRRRk...", "..khhhk...",
                           ".khkhkhk..", ".khk.khk..", "..k...k..."},
                          p);
    case 4: // hungry meat eater: a drumstick
        return FromPixels({"..kkkk....", ".koooonk..", "kooooonk..", "kooonnnk..", ".knnnnk...", "..kkkwk...",
                           ".....kwk..", "....kwwwk.", ".....kkk.."},
                          p);
    case 5: // champion: a star
        return FromPixels({"....k.....", "...kyk....", "kkkkyykkk.", "kyyyyyyyk.", ".kyyyyyk..", "..kyyyk...",
                           ".kyykyyk..", ".kyk.kyk..", ".kk...kk.."},
                          p);
    case 6: // dead: a little skull
        return FromPixels({"..kkkkk...", ".kwwwwwk..", "kwwwwwwwk.", "kwkkwkkwk.", "kwkkwkkwk.", "kwwwkwwwk.",
                           ".kwwwwwk..", ".kwkwkwk..", "..kkkkk..."},
                          p);
    default: // one race win: a rosette
        return FromPixels({"..kkkk....", ".kbbbbk...", "kbbyybbk..", "kbyyyybk..", "kbbyybbk..", ".kbbbbk...",
                           ".kbkkbk...", ".kbk.kbk..", ".kk...kk.."},
                          p);
    }
}

Image InfoButton(bool hovered)
{
    Image img(12, 13);
    FillCircle(img, 6, 6.5f, 6, col::kInk);
    FillCircle(img, 6, 6.5f, 5, hovered ? col::kSky : col::kBlue);
    FillRect(img, 5, 2, 2, 2, col::kWhite);
    FillRect(img, 5, 5, 2, 6, col::kWhite);
    return img;
}

// The trailer, an open stock box seen a little from above, in the 160 x 72 box with
// its tongue to the right. The cargo stands at any depth of the box (its home
// points lie anywhere in it, 1 unit in from its edges), so the deck reaches from
// the low back wall down past the box's bottom edge, and the front rail and the
// wheels hang below it.
Image TrailerBody()
{
    // The canvas is 16 px wider than the 160 px box to hold the tongue, and 104 high because the
    // wheels, centred at 92 with radius 9, reach down to 101.
    Image img(176, 104);
    Rgba shell = Hex(0xE6E9EE), inner = Hex(0xBFC6D0), trim = col::kRoyal;
    const int deckTop = 24, deckBottom = 80;
    FillRect(img, 158, deckBottom - 6, 18, 4, col::kDarkGrey);  // tongue and hitch
    FillCircle(img, 174, deckBottom - 4, 2.5f, col::kDarkGrey);
    // The shell runs four rows past the deck, to row 83, so the rail drawn later over rows 80 to
    // 87 hides its lower rounded corners. The tongue comes before it so that the shell covers the
    // tongue's left end.
    RoundRect(img, 0, 6, 160, deckBottom - 6 + 4, 4, shell);
    FillRect(img, 4, 10, 152, deckBottom - 10, inner);
    for (int x = 14; x < 156; x += 20)  // the back wall's ribs
        FillRect(img, x, 10, 2, deckTop - 10, Darker(inner, 0.12f));
    FillRect(img, 4, 10, 152, 2, Darker(inner, 0.2f));
    FillRect(img, 4, deckTop, 152, 2, Darker(inner, 0.2f));
    for (int y = deckTop + 10; y < deckBottom; y += 12)  // deck boards
        FillRect(img, 4, y, 152, 1, Darker(inner, 0.12f));
    FillRect(img, 0, deckBottom, 160, 8, trim);
    FillRect(img, 0, deckBottom, 160, 1, Lighter(trim, 0.3f));
    for (int wx : {54, 78}) {
        FillCircle(img, wx, deckBottom + 12, 9, col::kInk);
        FillCircle(img, wx, deckBottom + 12, 7, Hex(0x3A3A42));
        FillCircle(img, wx, deckBottom + 12, 3.5f, col::kSteel);
    }
    // It comes after the wheels so that it crosses in front of both: they span x = 45 to 87, the
    // guard 40 to 91.
    FillRect(img, 40, deckBottom + 8, 52, 3, Darker(trim, 0.3f));  // mudguard
    Outline(img, col::kInk);
    return img;
}

Image TrailerOverlay()
{
    // A white stripe and rim; the scene tints it.
    Image img(176, 104);
    // The canvas and anchor are those of TrailerBody, so the two line up: the rim runs one pixel
    // inside the body's edge, and the stripe on rows 82 and 83 lies on the front rail.
    FrameRect(img, 1, 7, 158, 80, col::kWhite);
    FillRect(img, 2, 82, 156, 2, col::kWhite);
    return img;
}

Image GateFront()
{
    // The gate pictures share a 16 by 56 canvas and one anchor, so they stack without shifting.
    // The blue bar starts at row 34, right where the opening drawn by GateFrame and SlidingGate
    // ends.
    Image img(16, 56);
    FillRect(img, 0, 0, 3, 50, col::kSteel);
    FillRect(img, 13, 0, 3, 50, col::kSteel);
    FillRect(img, 0, 34, 16, 8, col::kRoyal);
    Outline(img, col::kInk);
    return img;
}

Image GateFrame(bool open)
{
    Image img(16, 56);
    FillRect(img, 2, 0, 12, 34, open ? Hex(0x2A2A36) : Hex(0x9AA3B0));
    if (open)
        FillRect(img, 3, 20, 10, 14, Hex(0xD6A660));  // the ramp inside
    return img;
}

Image SlidingGate()
{
    Image img(16, 56);
    FillRect(img, 2, 0, 12, 34, Hex(0xD8DEE6));
    for (int y = 4; y < 34; y += 6)
        FillRect(img, 3, y, 10, 2, Hex(0xAEB8C6));
    FrameRect(img, 2, 0, 12, 34, col::kInk);
    return img;
}

std::vector<Sprite> TrailerSprites()
{
    // The gate is drawn 11.875 units (190 px) right of and 16 px below the trailer's
    // corner; its hot spot carries it back to the trailer's rear wall.
    const float gateHotX = 190 - 2, gateHotY = 16 - 10;
    std::vector<Sprite> out;
    out.push_back(Sprite{"Trailer", 0, 0, {TrailerBody()}});
    AddMember(out, "Trailer", 1, TrailerOverlay(), 0, 0);
    // The gate lands 190 - 188 = 2 px across and 16 - 6 = 10 px down on the trailer picture. Its
    // opening starts two pixels further in, at x = 4, which is the left edge of the trailer's
    // inner wall.
    AddMember(out, "Trailer", 2, GateFront(), gateHotX, gateHotY);
    AddMember(out, "Trailer", 3, GateFrame(false), gateHotX, gateHotY);
    AddMember(out, "Trailer", 4, GateFrame(true), gateHotX, gateHotY);
    AddMember(out, "Trailer", 5, SlidingGate(), gateHotX, gateHotY);
    return out;
}

// Tool icons; the silver set is the same shapes in chrome with a sparkle.
Image ToolIcon(int tool, bool silver)
{
    Rgba metal = silver ? Hex(0xE8ECF2) : col::kGold;
    Rgba wood = silver ? Hex(0xB8C0CC) : col::kWood;
    // This has no size until a case gives it one, so each case must assign img before it draws.
    Image img;
    switch (tool) {
    case 0: // horn
        img = Image(14, 10);
        FillRect(img, 0, 3, 6, 3, metal);
        FillPolygon(img, {{5, 4.5f}, {13, 0}, {13, 10}}, metal);
        FillRect(img, 2, 6, 2, 3, wood);
        FillCircle(img, 1.5f, 4.5f, 1.5f, col::kRed);
        break;
    case 1: // lasso
        img = Image(16, 16);
        Ring(img, 8, 7, 7, 2, silver ? metal : Hex(0xD9A25A));
        Ring(img, 8, 7, 4.5f, 1.5f, silver ? metal : Hex(0xC08A48));
        ThickLine(img, 8, 13, 12, 15.5f, 2, silver ? metal : Hex(0xD9A25A));
        break;
    case 2: // shovel
        img = Image(14, 18);
        ThickLine(img, 11, 2, 5, 11, 2, wood);
        FillRect(img, 10, 0, 4, 2, wood);
        FillPolygon(img, {{1, 11}, {5, 8}, {9, 12}, {5, 17}, {1, 16}}, silver ? metal : col::kSteel);
        break;
    case 3: // gun: a cork popgun
        img = Image(18, 12);
        FillRect(img, 4, 2, 13, 4, silver ? metal : col::kDarkGrey);
        FillRect(img, 3, 5, 5, 6, wood);
        FillRect(img, 16, 1, 2, 2, silver ? metal : col::kDarkGrey);
        FillRect(img, 9, 6, 2, 3, silver ? metal : col::kDarkGrey);
        break;
    case 4: // fence
        img = Image(18, 14);
        // The posts are 3 wide at x = 1, 8 and 15, the last ending on the canvas's final column,
        // 17. The single pixel in row 0 gives each a pointed top.
        for (int x : {1, 8, 15}) {
            FillRect(img, x, 1, 3, 13, wood);
            Put(img, x + 1, 0, wood);
        }
        FillRect(img, 0, 4, 18, 2, silver ? metal : col::kLightWood);
        FillRect(img, 0, 9, 18, 2, silver ? metal : col::kLightWood);
        break;
    default: // balloon
        img = Image(14, 16);
        FillEllipse(img, 7, 6, 6.5f, 6, silver ? metal : col::kRed);
        FillRect(img, 4, 11, 6, 1, silver ? metal : col::kRed);
        Line(img, 4, 12, 5, 13, col::kInk);
        Line(img, 9, 12, 8, 13, col::kInk);
        FillRect(img, 5, 13, 4, 3, wood);
        if (!silver)
            FillRect(img, 3, 3, 8, 2, col::kYellow);
        break;
    }
    // Shading comes before the outline, so it works on the colours alone and leaves the ink even.
    ShadeEdges(img, 0.35f, 0.25f);
    Outline(img, col::kInk);
    // The sparkle is last so that it lies over the outline: a white pixel at (1, 1) with four blue
    // ones around it.
    if (silver) {
        Put(img, 1, 1, col::kWhite);
        Put(img, 0, 1, col::kSky);
        Put(img, 2, 1, col::kSky);
        Put(img, 1, 0, col::kSky);
        Put(img, 1, 2, col::kSky);
    }
    return img;
}

std::vector<Sprite> ToolSprites()
{
    // "InvSTrumpet" is the seventh element, so the silver icons are also "InvTrumpet" + 6 + tool.
    const char* const plain[] = {"InvTrumpet", "InvLasso", "InvShovel", "InvGun", "InvFence", "InvBalloon"};
    const char* const silver[] = {"InvSTrumpet", "InvSLasso", "InvSShovel", "InvSGun", "InvSFence", "InvSBalloon"};
    std::vector<Sprite> out;
    // The plain icons all go in before the silver ones. Filling both in one loop would alternate
    // them and break the offset of six: the silver gun, tool 3, has to be element 9 counted from
    // 0.
    for (int t = 0; t < 6; ++t)
        out.push_back(Sprite{plain[t], 0, 0, {ToolIcon(t, false)}});
    for (int t = 0; t < 6; ++t)
        out.push_back(Sprite{silver[t], 0, 0, {ToolIcon(t, true)}});
    return out;
}

Image Tab(int frame)
{
    // The array is indexed by frame without a check, so frame must be 0 to 3; a further tab needs
    // a further colour here first.
    const Rgba fills[] = {Hex(0xE9C88F), col::kYellow, col::kSky, col::kOrange};
    Image img(24, 22);
    RoundRect(img, 0, 0, 24, 22, 3, col::kInk);
    RoundRect(img, 1, 1, 22, 20, 3, fills[frame]);
    FillRect(img, 3, 1, 18, 1, Lighter(fills[frame], 0.4f));
    return img;
}

Image PauseIcon()
{
    Image img(8, 8);
    FillRect(img, 1, 0, 2, 8, col::kWhite);
    FillRect(img, 5, 0, 2, 8, col::kWhite);
    return img;
}

Image EcoBar()
{
    Image img(84, 17);
    Panel(img, 0, 0, 84, 17, Hex(0x7AC9E8));
    return img;
}

Image EcoButton(int which, bool hovered)
{
    Image img(12, 11);
    Panel(img, 0, 0, 12, 11, hovered ? col::kYellow : col::kWhite);
    Rgba ink = col::kInk;
    // These numbers match the order of the eco names in InterfaceSprites; if one is reordered, the
    // other must follow.
    switch (which) {
    case 0: FillRect(img, 3, 5, 6, 1, ink); break;                        // zoom out: minus
    case 1: FillRect(img, 3, 5, 6, 1, ink); FillRect(img, 5, 3, 2, 5, ink); break;  // zoom in: plus
    case 2: FillTriangle(img, {8, 2}, {8, 9}, {3, 5.5f}, ink); break;    // slower
    default:
        FillTriangle(img, {2, 2}, {2, 9}, {6, 5.5f}, ink);                // faster
        FillTriangle(img, {6, 2}, {6, 9}, {10, 5.5f}, ink);
        break;
    }
    return img;
}

std::vector<Sprite> CompassSprites()
{
    Image dial(17, 14);
    FillEllipse(dial, 8.5f, 7, 8.5f, 7, col::kInk);
    // Each radius is one less than the ink ellipse's, which leaves a rim one pixel wide. The red
    // mark comes last so that it covers the rim, on the middle one of the 17 columns.
    FillEllipse(dial, 8.5f, 7, 7.5f, 6, col::kCream);
    FillRect(dial, 8, 0, 1, 2, col::kRed);
    Image diagonal = FromPixels({"rr...", "rrr..", ".rrr.", "..rr."}, InkPalette());
    Image horizontal = FromPixels({".....", "..r..", ".rrr.", "rrrrr", ".rrr.", "..r.."}, InkPalette());
    Image vertical = FromPixels({"...r....", "..rrr...", ".rrrrr..", "...r...."}, InkPalette());
    std::vector<Sprite> out;
    out.push_back(Sprite{"Compass", 0, 0, {dial}});
    AddMember(out, "Compass", 1, diagonal, 0, 0);
    AddMember(out, "Compass", 2, horizontal, 0, 0);
    AddMember(out, "Compass", 3, vertical, 0, 0);
    return out;
}

// Calls the drawing function with false and then true, so frame 0 is the resting look and frame 1
// the pressed, lit or hovered one. EcoButton takes a second argument, so its pairs are written out
// where they are used.
std::vector<Image> Pair(Image (*draw)(bool))
{
    return {draw(false), draw(true)};
}
}

std::vector<Sprite> InterfaceSprites()
{
    std::vector<Sprite> out = PointerSprites();
    out.push_back(Frames("ExitIcon", Pair(ExitFace)));
    out.push_back(Still("SleepMoon", Moon(), 0, 0));
    out.push_back(Still("Plinth", PlinthImage(), 0.5f, 0));
    out.push_back(Frames("PrizePresent", Pair(Present)));
    std::vector<Image> status;
    for (int k = 0; k < 8; ++k) {
        // Each icon is copied onto an 11 by 9 canvas, the width of the cane, so that all eight
        // frames are equally large and the anchor share falls on the same spot in each.
        Image icon(11, 9);
        Blit(icon, StatusIcon(k), 0, 0);
        status.push_back(icon);
    }
    out.push_back(Frames("StatusFoal", status, 0, 1));
    out.push_back(Frames("RacerInfo", Pair(InfoButton)));
    // The returned vector lives until the loop ends, so its sprites can be moved out instead of
    // copied. Their order is kept, and the numbered members stay right behind their base sprite.
    for (Sprite& s : TrailerSprites())
        out.push_back(std::move(s));
    for (Sprite& s : ToolSprites())
        out.push_back(std::move(s));
    out.push_back(Still("Pause", PauseIcon(), 0, 0));
    out.push_back(Still("EcoBar", EcoBar(), 0, 0));
    const char* const eco[] = {"EcoZoomOut", "EcoZoomIn", "EcoSlower", "EcoFaster"};
    for (int k = 0; k < 4; ++k)
        out.push_back(Frames(eco[k], {EcoButton(k, false), EcoButton(k, true)}, 0, 0));
    out.push_back(Frames("InvTab", {Tab(0), Tab(1), Tab(2), Tab(3)}, 0, 0));
    for (Sprite& s : CompassSprites())
        out.push_back(std::move(s));
    return out;
}
