// The pointer: a white-gloved hand in its shapes. Each shape is its own element
// so that its hot spot is the click point.
#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Pointer.h"

namespace {
// The tip is the inked pixel in the top left corner, hence the hot spot (0, 0) in the shape table;
// shifting the drawing within its rows means moving the hot spot too.
Image Arrow()
{
    return FromPixels({"k...........", "kk..........", "kwk.........", "kwwk........", "kwwwk.......",
                       "kwwwwk......", "kwwwwwk.....", "kwwwwwwk....", "kwwwwwwwk...", "kwwwwwkkkk..",
                       "kwwkwwk.....", "kwk.kwwk....", "kk...kwwk...", "k....kwwk...", "......kk....",
                       "............"},
                      InkPalette());
}

Image OpenHand()
{
    return FromPixels({"...kk.kk.kk.....", "..kwwkwwkwwk....", "..kwwkwwkwwk.kk.", "..kwwkwwkwwkkwwk",
                       "..kwwkwwkwwkkwwk", "..kwwkwwkwwkkwwk", "kkkwwwwwwwwwwwwk", "kwwkwwwwwwwwwwwk",
                       "kwwwkwwwwwwwwwk.", ".kwwwwwwwwwwwwk.", "..kwwwwwwwwwwwk.", "..kwwwwwwwwwwk..",
                       "...kwwwwwwwwsk..", "....kwwwwwwsk...", "....kssssssk....", "....kkkkkkkk...."},
                      InkPalette());
}

// Drawn on the same 16 x 16 grid as the open hand, with blank rows on top, so both share the hot
// spot (8, 8) and the palm stays under the click point when one replaces the other.
Image ClosedHand()
{
    return FromPixels({"................", "................", "................", "....kkkkkkkk....",
                       "...kwwkwwkwwkk..", "..kkwwkwwkwwkwk.", ".kwwkwwkwwkwwwk.", ".kwwkwwkwwkwwwk.",
                       ".kwwwwwwwwwwwwk.", ".kwwwwwwwwwwwwk.", "..kwwwwwwwwwwk..", "...kwwwwwwwwsk..",
                       "....kwwwwwwsk...", "....kssssssk....", "....kkkkkkkk....", "................"},
                      InkPalette());
}

// The fingertip is at columns 4 and 5 of the top row, which gives the hot spot (4, 0).
Image PointingHand()
{
    return FromPixels({"....kk..........", "...kwwk.........", "...kwwk.........", "...kwwk.........",
                       "...kwwkkk.......", "...kwwkwwkkk....", ".kkkwwkwwkwwkk..", "kwwkwwwwwwwwwwk.",
                       "kwwkwwwwwwwwwwk.", ".kwwwwwwwwwwwwk.", "..kwwwwwwwwwwwk.", "..kwwwwwwwwwwk..",
                       "...kwwwwwwwwsk..", "....kwwwwwwsk...", "....kssssssk....", "....kkkkkkkk...."},
                      InkPalette());
}

Image Magnifier()
{
    Image img(16, 16);
    // The handle goes first so that the lens covers its upper end; the narrower wood stroke on the
    // wider ink one leaves a dark edge.
    ThickLine(img, 9.5f, 9.5f, 14, 14, 3.5f, col::kInk);
    ThickLine(img, 10, 10, 13.5f, 13.5f, 1.6f, col::kWood);
    FillCircle(img, 6.5f, 6.5f, 6.5f, col::kInk);
    FillCircle(img, 6.5f, 6.5f, 5, col::kSky);
    FillCircle(img, 5, 5, 1.5f, col::kWhite);
    return img;
}

Image Crosshair()
{
    // An odd size gives a true middle pixel, 7 of 0 to 14, where the bars cross and the hot spot
    // lies.
    Image img(15, 15);
    Ring(img, 7.5f, 7.5f, 7, 3, col::kInk);
    Ring(img, 7.5f, 7.5f, 6, 1, col::kRed);
    FillRect(img, 7, 0, 1, 15, col::kInk);
    FillRect(img, 0, 7, 15, 1, col::kInk);
    Put(img, 7, 7, col::kRed);
    return img;
}

Image DigHere()
{
    Image img(16, 16);
    ThickLine(img, 3, 3, 10, 10, 2, col::kWood);
    FillRect(img, 1, 1, 4, 1, col::kWood);
    FillPolygon(img, {{8, 12}, {12, 8}, {15, 11}, {15, 15}, {11, 15}}, col::kSteel);
    // Outlined before the X is drawn, so the red strokes get no ink edge. They cross at (2, 13),
    // the hot spot.
    Outline(img, col::kInk);
    // the X marking the spot, at the click point
    Line(img, 0, 11, 4, 15, col::kRed);
    Line(img, 4, 11, 0, 15, col::kRed);
    return img;
}

Image Talk()
{
    Image img(16, 14);
    RoundRect(img, 0, 0, 16, 11, 3, col::kInk);
    RoundRect(img, 1, 1, 14, 9, 3, col::kWhite);
    FillTriangle(img, {3, 9}, {8, 9}, {2, 14}, col::kInk);
    // Starting at y = 9, inside the bubble, the white wedge cuts through the ink border at row 10
    // and joins the tail to the bubble.
    FillTriangle(img, {4, 9}, {7, 9}, {3, 12}, col::kWhite);
    for (int k = 0; k < 3; ++k)
        FillRect(img, 4 + k * 3, 5, 2, 2, col::kInk);
    return img;
}

Image Heart(int size, Rgba c)
{
    Image img(size, size);
    // Each lobe is a quarter of the size in radius, so the two meet in the middle: size 7 gives r
    // = 1.75 and centres at x = 1.75 and 5.25.
    float r = size / 4.0f;
    FillCircle(img, r, r + 0.5f, r, c);
    FillCircle(img, size - r, r + 0.5f, r, c);
    FillTriangle(img, {0.2f, r + 1}, {size - 0.2f, r + 1}, {size / 2.0f, float(size)}, c);
    return img;
}

Image Petting()
{
    Image img(16, 19);
    Blit(img, OpenHand(), 0, 3);
    // The 7 pixel heart sits in a 9 pixel image to leave a one pixel margin for its outline.
    Image heart(9, 9);
    Blit(heart, Heart(7, col::kRed), 1, 1);
    Outline(heart, col::kInk);
    Blit(img, heart, 7, 0);
    return img;
}

// The fist is put 2 px down to make room for the hay, so the hot spot is (8, 10) instead of (8,
// 8).
Image Feeding(int frame)
{
    Image img(16, 18);
    Blit(img, ClosedHand(), 0, 2);
    for (int k = 0; k < 5; ++k) {
        // Stalks stand 2 px apart, leaning left and right in turn, and frame 1 moves them one
        // pixel right: their feet are at x = 4 to 12, then 5 to 13.
        int x = 4 + k * 2 + frame;
        Line(img, x, 5, x + (k % 2 ? 1 : -1), 0, k % 2 ? col::kHay : Darker(col::kHay, 0.2f));
    }
    return img;
}

Image Mallet()
{
    Image img(16, 16);
    ThickLine(img, 2, 14, 10, 6, 2, col::kWood);
    FillCircle(img, 11, 5, 4.5f, col::kRed);
    FillCircle(img, 10, 4, 1.5f, col::kPink);
    Outline(img, col::kInk);
    return img;
}

Image EnterBuilding()
{
    Image img = PointingHand();
    // The yellow arrowhead stays right of the raised finger, so the pointing hand's hot spot (4,
    // 0) still holds.
    FillTriangle(img, {10, 0}, {16, 0}, {13, 4}, col::kYellow);
    return img;
}
}

std::vector<Sprite> PointerSprites()
{
    // The hot spot is in pixels from the image's top left corner. Petting's (8, 11) is the open
    // hand's (8, 8) plus the 3 rows added above it.
    struct Shape
    {
        Image img;
        float hotX, hotY;
    };
    Image arrow = Arrow();
    // The position in this table becomes the member number of "Pointer", so entries must keep
    // their order; the repeated arrows hold the places between. A longer table needs the loop's
    // bound raised as well.
    const Shape shapes[19] = {
        {arrow, 0, 0},            // 0 arrow
        {arrow, 0, 0},            // 1 unused
        {OpenHand(), 8, 8},       // 2 open hand over something to grab
        {ClosedHand(), 8, 8},     // 3 carrying
        {Magnifier(), 6, 6},      // 4 inspect
        {EnterBuilding(), 4, 0},  // 5 over a building
        {arrow, 0, 0},            // 6 unused
        {Crosshair(), 7, 7},      // 7 lasso and gun aim
        {DigHere(), 2, 13},       // 8 dig here
        {PointingHand(), 4, 0},   // 9 pointing at a button
        {Talk(), 2, 13},          // 10 talk
        {Petting(), 8, 11},       // 11 petting
        {arrow, 0, 0},            // 12..14 unused
        {arrow, 0, 0},
        {arrow, 0, 0},
        {Feeding(0), 8, 10},      // 15, 16 feeding
        {Feeding(1), 8, 10},
        {arrow, 0, 0},            // 17 unused
        {Mallet(), 3, 13},        // 18 over the sumo gong
    };
    std::vector<Sprite> out;
    for (int k = 0; k < 19; ++k)
        AddMember(out, "Pointer", k, shapes[k].img, shapes[k].hotX, shapes[k].hotY);
    // A corner mark drawn at each corner of a held wearable; its hot spot is the corner.
    out.push_back(Sprite{"PointerAttach", 0, 0, {FromPixels({"yyyy", "yk..", "y...", "y..."}, InkPalette())}});
    return out;
}

// Gives code outside this file the plain heart, without the ink outline that the petting hand adds
// for itself.
Image HeartIcon(int size, Rgba c)
{
    return Heart(size, c);
}
