// The island's buildings, one per place kind, seen from the front at map scale
// (a map cell is 32 pixels). Each stands on the bottom of the 32 x 32 box centred
// on its cell, so the hot spot is the box's top-left corner inside the sprite.
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Draw.h"
#include "tools/art/Sheets.h"

namespace {
// Paints a front-view sprite for each of the 48 place kinds, plus lit versions of three of them.
// BuildingSprites walks the kinds, Building picks the painter for a kind, and Placed wraps the
// picture with a hot spot worked out from its size. A painter takes a canvas from Blank, draws
// back to front with heights counted up from the ground line, and passes it to Finish for trimming
// and the ink outline. Later paint covers earlier paint, so the order of calls within a painter is
// part of the picture. Paradise and Acres build on a finished farm and add their extras after the
// outline.
constexpr int kCell = 32;

// Blank fills this by position, so the order of the two fields matters.
struct Canvas
{
    Image img;
    // The lowest row of a building is ground - 1; a box of height h standing on the ground starts
    // at ground - h.
    int ground;  // y of the ground line
};

// Keeps two rows below the ground line: a canvas 44 high has its ground at 42, leaving rows 42 and
// 43 for Finish to clear.
Canvas Blank(int w, int h)
{
    return Canvas{Image(w, h), h - 2};
}

// Light falls from the upper left: the top row is lightened and the right column darkened. The
// column is painted last, so it owns the top right corner.
void Walls(Image& img, int x, int y, int w, int h, Rgba c)
{
    FillRect(img, x, y, w, h, c);
    FillRect(img, x, y, w, 1, Lighter(c, 0.25f));
    FillRect(img, x + w - 1, y, 1, h, Darker(c, 0.2f));
}

// The seams go over the shaded wall, starting three rows down so the light top edge survives. A
// wall 20 high gets seams at offsets 3, 6, 9, 12, 15 and 18.
void Planks(Image& img, int x, int y, int w, int h, Rgba c)
{
    Walls(img, x, y, w, h, c);
    for (int j = y + 3; j < y + h; j += 3)
        FillRect(img, x, j, w, 1, Darker(c, 0.15f));
}

// The box is that of the wall below: y is the ridge, y + h the eaves, and the eaves stick out 2
// pixels on either side. To sit on a wall, y + h must equal the wall's top, as in Farm, where g -
// 32 + 12 gives the barn's g - 20. The right half is painted again, darker, to show the slope in
// shade.
void GableRoof(Image& img, float x, float y, float w, float h, Rgba c)
{
    FillTriangle(img, {x - 2, y + h}, {x + w / 2, y}, {x + w + 2, y + h}, c);
    FillTriangle(img, {x + w / 2, y}, {x + w + 2, y + h}, {x + w / 2, y + h}, Darker(c, 0.15f));
}

// The darker panel is inset at the left, top and right but runs down to the last row, so there is
// no sill. With w = 8 the panel covers columns 1 to 6 and the knob sits in column 6.
void Door(Image& img, int x, int y, int w, int h, Rgba c)
{
    FillRect(img, x, y, w, h, c);
    FillRect(img, x + 1, y + 1, w - 2, h - 1, Darker(c, 0.2f));
    Put(img, x + w - 2, y + h / 2, col::kGold);
}

// Unlike Door, the cream frame goes round all four sides, and the cross runs between the corners
// of the inner panel.
void BarnDoor(Image& img, int x, int y, int w, int h)
{
    FillRect(img, x, y, w, h, col::kCream);
    FillRect(img, x + 1, y + 1, w - 2, h - 2, col::kDarkRed);
    Line(img, x + 1, y + 1, x + w - 2, y + h - 2, col::kCream);
    Line(img, x + w - 2, y + 1, x + 1, y + h - 2, col::kCream);
}

// The frame takes one pixel on each side, so a 4 x 4 window has just 2 x 2 of glass. The pale
// glint is left out when lit, where it would spoil the even yellow.
void Window(Image& img, int x, int y, int w, int h, bool lit = false)
{
    FillRect(img, x, y, w, h, col::kCream);
    FillRect(img, x + 1, y + 1, w - 2, h - 2, lit ? col::kYellow : Hex(0x5FA8D8));
    if (!lit)
        Put(img, x + 1, y + 1, Hex(0xCFEFFF));
}

// Here y is the top of the pole, which covers rows y to y + 8; the pennant hangs to the right and
// reaches x + 7.
void Flag(Image& img, int x, int y, Rgba c)
{
    FillRect(img, x, y, 1, 9, col::kDarkGrey);
    FillTriangle(img, {float(x + 1), float(y)}, {float(x + 7), float(y + 2)}, {float(x + 1), float(y + 4)}, c);
}

// The board is as wide as the text plus 2 pixels on either side, and cx is its middle. The height
// is fixed at 9, so callers need to leave nine rows free from y down.
void Sign(Image& img, int cx, int y, const std::string& text, Rgba board, Rgba ink)
{
    int w = TextWidth(text) + 4;
    FillRect(img, cx - w / 2, y, w, 9, board);
    FrameRect(img, cx - w / 2, y, w, 9, Darker(board, 0.35f));
    DrawText(img, cx - w / 2 + 2, y + 2, text, ink);
}

// The position is the centre, not a corner; the highlight is shifted up and left to agree with the
// light on the walls.
void Bush(Image& img, int x, int y)
{
    FillCircle(img, x, y, 3.5f, col::kLeaf);
    FillCircle(img, x - 1, y - 1, 1.5f, Lighter(col::kLeaf, 0.3f));
}

// The end x1 is exclusive. Posts go over the rails every 5 pixels from x0, so a row from 2 to 50
// has its last post at 47 while the rails run on to 49.
void FenceRow(Image& img, int x0, int x1, int ground)
{
    FillRect(img, x0, ground - 5, x1 - x0, 1, col::kLightWood);
    FillRect(img, x0, ground - 3, x1 - x0, 1, col::kLightWood);
    for (int x = x0; x < x1; x += 5)
        FillRect(img, x, ground - 6, 1, 6, col::kWood);
}

// Every canvas from Blank should end here. Shapes centred on or near the ground line spill below
// it, and clearing those two rows gives them a flat foot. The clearing has to come before Outline,
// so that the ink follows the trimmed shape. The canvas is taken by value, so the caller's copy
// stays as it was.
Image Finish(Canvas c)
{
    FillRect(c.img, 0, c.ground, c.img.w, 2, kClear);
    Outline(c.img, col::kInk);
    return c.img;
}

// A farm: a house beside a barn in the stable's colours.
Image Farm(Rgba barn, Rgba roof, Rgba house, int variant)
{
    Canvas c = Blank(52, 44);
    int g = c.ground;
    Planks(c.img, 24, g - 20, 24, 20, barn);
    GableRoof(c.img, 24, g - 32, 24, 12, roof);
    BarnDoor(c.img, 31, g - 12, 10, 12);
    // The loft hatch lies on the gable, so it must follow the roof.
    FillRect(c.img, 34, g - 27, 4, 4, col::kCream);
    Walls(c.img, 4, g - 14, 18, 14, house);
    GableRoof(c.img, 4, g - 23, 18, 9, Darker(roof, 0.1f));
    Door(c.img, 11, g - 8, 5, 8, col::kWood);
    Window(c.img, 6, g - 11, 4, 4);
    Window(c.img, 17, g - 11, 4, 4);
    // The remainder picks one extra so that farms of the same shape differ. The founded stables
    // pass their kind: 8 gives 2, the chimney; 9 gives 0, the flag; 10 gives 1, the bush; 11 and
    // 12 start round again.
    if (variant % 3 == 0)
        Flag(c.img, 47, g - 41, roof);
    if (variant % 3 == 1)
        Bush(c.img, 2, g - 2);
    if (variant % 3 == 2)
        FillRect(c.img, 8, g - 26, 3, 6, col::kDarkRed);  // chimney
    return Finish(c);
}

// The chimney is painted after the roof and so stands in front of it; the bushes come last and
// overlap the foot of the walls.
Image Home()
{
    Canvas c = Blank(48, 44);
    int g = c.ground;
    Walls(c.img, 6, g - 20, 36, 20, Hex(0xFFE7B0));
    GableRoof(c.img, 6, g - 34, 36, 14, col::kRed);
    FillRect(c.img, 32, g - 34, 4, 8, col::kDarkRed);
    Door(c.img, 20, g - 11, 8, 11, col::kWood);
    Window(c.img, 9, g - 15, 7, 6);
    Window(c.img, 32, g - 15, 7, 6);
    // The two circles span 21 to 25 and 23 to 27, which is why the triangle below them runs from
    // 21 to 27. Move all three together.
    FillCircle(c.img, 23, g - 25, 2, col::kPink);  // heart over the door
    FillCircle(c.img, 25, g - 25, 2, col::kPink);
    FillTriangle(c.img, {21, g - 24.5f}, {27, g - 24.5f}, {24, g - 21.f}, col::kPink);
    Bush(c.img, 4, g - 3);
    Bush(c.img, 44, g - 3);
    return Finish(c);
}

// The tower is painted over the middle of the nave's gable and ends at g - 20, the top of the nave
// wall. The spire's tip is at g - 54, which is row 0 of this canvas, so it can't grow without a
// taller Blank.
Image Steeple()
{
    Canvas c = Blank(48, 56);
    int g = c.ground;
    Planks(c.img, 4, g - 20, 40, 20, Hex(0xF2F2F2));
    GableRoof(c.img, 4, g - 30, 40, 10, col::kRoyal);
    Walls(c.img, 19, g - 38, 10, 18, Hex(0xF2F2F2));
    FillTriangle(c.img, {17, float(g - 38)}, {24, float(g - 54)}, {31, float(g - 38)}, col::kRoyal);
    Window(c.img, 22, g - 34, 4, 6, true);
    BarnDoor(c.img, 19, g - 12, 10, 12);
    return Finish(c);
}

Image Hacienda()
{
    Canvas c = Blank(52, 40);
    int g = c.ground;
    Walls(c.img, 2, g - 18, 48, 18, Hex(0xF1C58A));
    FillRect(c.img, 0, g - 22, 52, 4, Hex(0xC2502E));
    // Dots along the lowest row of the roof slab, g - 19, suggest the ends of the tiles.
    for (int x = 0; x < 52; x += 3)
        Put(c.img, x, g - 19, Hex(0x8E3420));
    for (int k = 0; k < 3; ++k) {
        FillRect(c.img, 8 + k * 14, g - 12, 8, 12, Hex(0x7A3F00));
        // The ellipse is centred on the doorway's top edge: its upper half makes the arch and its
        // lower half disappears into the same brown.
        FillEllipse(c.img, 12 + k * 14, g - 12, 4, 3, Hex(0x7A3F00));
    }
    FillRect(c.img, 46, g - 30, 2, 8, Hex(0x3F9A3A));  // cactus
    FillRect(c.img, 44, g - 27, 2, 2, Hex(0x3F9A3A));
    FillRect(c.img, 48, g - 28, 2, 2, Hex(0x3F9A3A));
    FillCircle(c.img, 6, g - 14, 2, col::kRed);  // chili string
    FillCircle(c.img, 6, g - 10, 2, col::kRed);
    return Finish(c);
}

// Farm returns a finished picture, so the palm added here gets no ink outline. Calling Finish
// again would outline the already inked farm a second time.
Image Paradise()
{
    Image img = Farm(Hex(0x6FD3C5), Hex(0xFF7FA8), Hex(0xFFF1C9), 1);
    // The ground is worked out afresh with the same 2 rows that Blank keeps; the two must change
    // together.
    Canvas c{img, img.h - 2};
    FillRect(c.img, 1, c.ground - 22, 2, 20, col::kWood);  // palm
    FillEllipse(c.img, 2, c.ground - 23, 6, 2, col::kLeaf);
    return c.img;
}

// The green ellipse inside the sandy one leaves a ring of track. The outer one reaches down to g +
// 2, and Finish cuts off what lies below the ground line.
Image RaceTrack()
{
    Canvas c = Blank(64, 44);
    int g = c.ground;
    FillEllipse(c.img, 32, g - 4, 31, 6, Hex(0xD6A660));
    FillEllipse(c.img, 32, g - 4, 24, 3, Hex(0x6FCF4A));
    Walls(c.img, 12, g - 24, 40, 14, col::kWhite);
    for (int r = 0; r < 3; ++r)
        FillRect(c.img, 14, g - 21 + r * 4, 36, 2, r % 2 ? col::kRed : col::kRoyal);
    FillPolygon(c.img, {{10, float(g - 24)}, {16, float(g - 32)}, {48, float(g - 32)}, {54, float(g - 24)}}, col::kRed);
    // The stripes start at 16, 24, 32 and 40, within the roof's short top edge of 16 to 48, so
    // none pokes out past the slanted ends.
    for (int x = 16; x < 48; x += 8)
        FillRect(c.img, x, g - 32, 4, 8, col::kWhite);
    Flag(c.img, 14, g - 42, col::kYellow);
    Flag(c.img, 48, g - 42, col::kTeal);
    return Finish(c);
}

// Depth comes from height and order: the back fence stands on g - 10 and stops at 30, short of the
// shed at 32. The shed's foot is at g - 4, and the front fence, painted after it, passes in front.
Image Paddock()
{
    Canvas c = Blank(52, 36);
    int g = c.ground;
    FillRect(c.img, 2, g - 10, 48, 10, Hex(0xC8E67A));
    Planks(c.img, 32, g - 18, 16, 14, col::kWood);
    GableRoof(c.img, 32, g - 25, 16, 7, col::kDarkRed);
    FenceRow(c.img, 2, 50, g);
    FenceRow(c.img, 2, 30, g - 10);
    Sign(c.img, 14, g - 24, "IN", col::kCream, col::kDarkRed);
    return Finish(c);
}

// The rock and the mouth are ellipses centred on the ground line, so just their upper halves show
// as a dome and an arch. The light patch must come between them, or it would cover the mouth.
Image Cave()
{
    Canvas c = Blank(48, 40);
    int g = c.ground;
    FillEllipse(c.img, 24, g, 23, 26, Hex(0x8C8A92));
    FillEllipse(c.img, 18, g - 14, 10, 8, Hex(0xB5B3BA));
    FillEllipse(c.img, 24, g, 9, 12, Hex(0x1C1620));
    FillRect(c.img, 32, g - 30, 3, 6, col::kDarkGrey);  // stovepipe
    FillCircle(c.img, 36, g - 34, 2, WithAlpha(col::kLightGrey, 200));
    return Finish(c);
}

// The flag changes colours alone, of the windows and the rungs, so both versions have the same
// shape and size and can be swapped in place without a jump.
Image GeneLab(bool lit)
{
    Canvas c = Blank(56, 44);
    int g = c.ground;
    Walls(c.img, 4, g - 26, 48, 26, Hex(0xDCE6F0));
    FillRect(c.img, 2, g - 28, 52, 3, Hex(0x5A6A80));
    for (int k = 0; k < 5; ++k)
        Window(c.img, 7 + k * 9, g - 22, 6, 7, lit);
    Door(c.img, 24, g - 11, 8, 11, Hex(0x5A6A80));
    // DNA ladder on the roof
    for (int k = 0; k < 6; ++k) {
        int y = g - 40 + k * 2;
        // The offset runs -1, 0, 1 and repeats, bringing the strands from columns 25 and 31 to 26
        // and 30, then 27 and 29. In that third row the rung, painted last over 27 to 29, covers
        // both dots and the strands seem to meet.
        int dx = (k % 3) - 1;
        Put(c.img, 26 + dx, y, col::kMagenta);
        Put(c.img, 30 - dx, y, col::kTeal);
        FillRect(c.img, 27, y, 3, 1, lit ? col::kYellow : col::kLightGrey);
    }
    FillRect(c.img, 50, g - 36, 1, 8, col::kDarkGrey);  // power pole
    FillRect(c.img, 47, g - 36, 7, 1, col::kDarkGrey);
    return Finish(c);
}

// The sawtooth roof is three right-angled triangles 15 wide, upright on the left. The last one
// ends at 49, beyond the wall, and the chimney over columns 44 to 49 hides that end, so it has to
// be painted after the teeth.
Image GlueFactory()
{
    Canvas c = Blank(56, 48);
    int g = c.ground;
    Walls(c.img, 4, g - 22, 44, 22, Hex(0xB7A98F));
    for (int k = 0; k < 3; ++k)
        FillTriangle(c.img, {float(4 + k * 15), float(g - 22)}, {float(4 + k * 15), float(g - 30)},
                     {float(19 + k * 15), float(g - 22)}, Hex(0x7E7466));
    FillRect(c.img, 44, g - 44, 6, 22, Hex(0x8F3636));
    FillRect(c.img, 44, g - 44, 6, 2, col::kLightGrey);
    Door(c.img, 10, g - 12, 10, 12, Hex(0x5A5046));
    // glue bottle sign
    FillRect(c.img, 27, g - 17, 12, 14, col::kWhite);
    FillRect(c.img, 31, g - 20, 4, 3, col::kOrange);
    FillRect(c.img, 28, g - 12, 10, 5, col::kRed);
    return Finish(c);
}

Image CarLot()
{
    Canvas c = Blank(60, 36);
    int g = c.ground;
    Walls(c.img, 38, g - 16, 18, 16, col::kWhite);
    FillRect(c.img, 36, g - 18, 22, 3, col::kRoyal);
    Window(c.img, 41, g - 12, 12, 6);
    // Here x is the left end of a car 14 pixels long. The wheels, of radius 2 and centred at g -
    // 2, touch the ground. Cars at 2 and 19 end at 15 and 32, clear of the office roof that begins
    // at 36.
    auto car = [&](int x, Rgba body) {
        FillRect(c.img, x, g - 6, 14, 4, body);
        FillRect(c.img, x + 3, g - 9, 7, 3, body);
        FillRect(c.img, x + 4, g - 8, 5, 2, Hex(0xCFEFFF));
        FillCircle(c.img, x + 3, g - 2, 2, col::kBlack);
        FillCircle(c.img, x + 11, g - 2, 2, col::kBlack);
    };
    car(2, col::kRed);
    car(19, col::kYellow);
    for (int k = 0; k < 6; ++k)
        FillTriangle(c.img, {float(2 + k * 6), float(g - 20)}, {float(8 + k * 6), float(g - 20)},
                     {float(5 + k * 6), float(g - 16)}, k % 2 ? col::kRed : col::kYellow);
    FillRect(c.img, 1, g - 22, 36, 1, col::kDarkGrey);
    return Finish(c);
}

// The dome is the upper half of an ellipse on the ground line, with its top at g - 16. The mast
// runs down to g - 15, so it is sunk in the dome and leaves no gap.
Image DevLab()
{
    Canvas c = Blank(44, 44);
    int g = c.ground;
    FillEllipse(c.img, 22, g, 20, 16, Hex(0x9AA3AD));
    FillRect(c.img, 16, g - 10, 12, 10, Hex(0x3A4450));
    FillRect(c.img, 21, g - 36, 2, 22, col::kDarkGrey);
    FillCircle(c.img, 22, g - 37, 3, col::kRed);
    return Finish(c);
}

Image Mart()
{
    Canvas c = Blank(52, 44);
    int g = c.ground;
    Planks(c.img, 4, g - 24, 44, 24, Hex(0xE8C078));
    FillRect(c.img, 4, g - 32, 44, 8, Hex(0xC97A3A));  // false front
    Sign(c.img, 26, g - 31, "MART", col::kCream, col::kDarkRed);
    // Eleven squares of 4 make exactly the 44 pixels of the wall, with blue at both ends. They
    // start at g - 22, right below the sign's last row at g - 23.
    for (int k = 0; k < 11; ++k)
        FillRect(c.img, 4 + k * 4, g - 22, 4, 4, k % 2 ? col::kWhite : col::kRoyal);
    Window(c.img, 7, g - 15, 10, 8);
    Window(c.img, 35, g - 15, 10, 8);
    Door(c.img, 22, g - 13, 8, 13, col::kWood);
    return Finish(c);
}

// The right half is painted again in a darker shade, as on GableRoof, and the opening goes over
// both halves. The pole piece ends at g - 26, the peak, and the flag's own pole overlaps its upper
// part to make one line.
Image Tent(bool zoologist)
{
    Canvas c = Blank(48, 40);
    int g = c.ground;
    Rgba canvas = zoologist ? Hex(0xD9C38A) : Hex(0x8FB36A);
    FillTriangle(c.img, {2, float(g)}, {24, float(g - 26)}, {46, float(g)}, canvas);
    FillTriangle(c.img, {24, float(g - 26)}, {46, float(g)}, {24, float(g)}, Darker(canvas, 0.15f));
    FillTriangle(c.img, {16, float(g)}, {24, float(g - 14)}, {32, float(g)}, Hex(0x4A3A22));
    FillRect(c.img, 23, g - 32, 1, 7, col::kDarkWood);
    Flag(c.img, 23, g - 36, col::kGreen);
    if (zoologist) {
        FillCircle(c.img, 38, g - 4, 3, Hex(0x8A6A3A));  // binoculars on a crate
        FillRect(c.img, 4, g - 6, 8, 6, col::kWood);
    }
    return Finish(c);
}

// The box ends at g - 6, where the legs take over, so it stands clear of the ground. The wire bars
// fill the left side and leave the right side free for the rabbit.
Image Hutch()
{
    Canvas c = Blank(40, 36);
    int g = c.ground;
    FillRect(c.img, 6, g - 6, 2, 6, col::kWood);
    FillRect(c.img, 32, g - 6, 2, 6, col::kWood);
    Planks(c.img, 4, g - 20, 32, 14, Hex(0xE0B070));
    GableRoof(c.img, 4, g - 28, 32, 8, Hex(0x6FA83A));
    FillRect(c.img, 7, g - 17, 12, 9, Hex(0xCFCFCF));
    for (int x = 8; x < 19; x += 2)
        FillRect(c.img, x, g - 17, 1, 9, Hex(0x8A8A8A));
    // rabbit ears peeking out
    FillRect(c.img, 24, g - 17, 2, 5, col::kWhite);
    FillRect(c.img, 28, g - 17, 2, 5, col::kWhite);
    FillCircle(c.img, 27, g - 10, 3.5f, col::kWhite);
    Put(c.img, 26, g - 11, col::kBlack);
    Put(c.img, 28, g - 11, col::kBlack);
    return Finish(c);
}

Image Circus()
{
    Canvas c = Blank(60, 52);
    int g = c.ground;
    for (int k = 0; k < 8; ++k) {
        // Eight wedges of 6.5 run from 4 to 56 and share the tip at 30, the middle of the base.
        // The width must stay a fraction, since whole pixels would not add up to 52.
        float x0 = 4 + k * 6.5f;
        FillPolygon(c.img, {{x0, float(g)}, {30, float(g - 38)}, {x0 + 6.5f, float(g)}}, k % 2 ? col::kWhite : col::kRed);
    }
    FillRect(c.img, 4, g - 14, 52, 3, col::kYellow);
    FillTriangle(c.img, {24, float(g)}, {30, float(g - 12)}, {36, float(g)}, Hex(0x3A1030));
    Flag(c.img, 30, g - 48, col::kYellow);
    return Finish(c);
}

Image Zoo()
{
    Canvas c = Blank(44, 36);
    int g = c.ground;
    FillRect(c.img, 4, g - 22, 36, 22, Hex(0xF0E3A1));
    // The end is inclusive on purpose: the bar at 40 lies just past the backing, which stops at
    // 39, and closes the cage on the right.
    for (int x = 4; x <= 40; x += 4)
        FillRect(c.img, x, g - 22, 1, 22, col::kDarkGrey);
    FillRect(c.img, 2, g - 25, 40, 3, col::kDarkGrey);
    FillCircle(c.img, 22, g - 9, 5, col::kOrange);  // a lion's face
    FillCircle(c.img, 22, g - 9, 3, col::kGold);
    return Finish(c);
}

// The sun goes in the empty sky above the low house, away from the flag that variant 0 puts at the
// right. It is added after Farm's Finish and so has no ink outline.
Image Acres()
{
    Image img = Farm(Hex(0x9AC26A), Hex(0x4F7A2A), Hex(0xFFF6D8), 0);
    // a rocking chair and a sun for the old-timers
    FillCircle(img, 6, 6, 4, col::kYellow);
    return img;
}

// The lit version changes the sign board and the windows and leaves the shape alone. The doors
// stop at g - 4, leaving a strip of wall below them as swinging doors do.
Image Saloon(bool lit)
{
    Canvas c = Blank(52, 48);
    int g = c.ground;
    Planks(c.img, 4, g - 26, 44, 26, Hex(0xA0643A));
    FillRect(c.img, 8, g - 36, 36, 10, Hex(0xB87A48));
    Sign(c.img, 26, g - 35, "SALOON", lit ? col::kYellow : col::kCream, col::kDarkRed);
    FillRect(c.img, 4, g - 15, 44, 2, col::kDarkWood);  // balcony
    Window(c.img, 8, g - 24, 8, 7, lit);
    Window(c.img, 36, g - 24, 8, 7, lit);
    FillRect(c.img, 20, g - 11, 12, 8, Hex(0x6A3A1A));  // swinging doors
    FillRect(c.img, 25, g - 11, 2, 8, Hex(0x3A200A));
    return Finish(c);
}

// The hall is painted over the tower's left foot. Steam is added when lit, but the canvas size is
// the same either way, so Placed gives both versions one hot spot.
Image PowerPlant(bool lit)
{
    Canvas c = Blank(60, 52);
    int g = c.ground;
    FillPolygon(c.img, {{30, float(g)}, {34, float(g - 40)}, {50, float(g - 40)}, {54, float(g)}}, Hex(0xC9CDD4));
    FillRect(c.img, 33, g - 40, 18, 2, Hex(0x9AA0AA));
    if (lit) {
        FillCircle(c.img, 42, g - 45, 5, WithAlpha(col::kWhite, 220));
        FillCircle(c.img, 46, g - 48, 4, WithAlpha(col::kWhite, 200));
    }
    Walls(c.img, 4, g - 22, 28, 22, Hex(0xE0D8C0));
    FillRect(c.img, 8, g - 32, 4, 10, col::kDarkGrey);
    for (int k = 0; k < 3; ++k)
        Window(c.img, 7 + k * 8, g - 18, 6, 5, lit);
    // hazard stripe and a lightning bolt
    for (int k = 0; k < 7; ++k)
        FillRect(c.img, 4 + k * 4, g - 4, 2, 4, col::kYellow);
    FillPolygon(c.img, {{40, float(g - 30)}, {36, float(g - 20)}, {41, float(g - 20)}, {38, float(g - 10)},
                        {46, float(g - 24)}, {41, float(g - 24)}, {44, float(g - 30)}},
                lit ? col::kYellow : Hex(0x8A8060));
    return Finish(c);
}

Image Sweetie()
{
    Canvas c = Blank(44, 44);
    int g = c.ground;
    Walls(c.img, 6, g - 20, 32, 20, Hex(0xFFD1E0));
    GableRoof(c.img, 6, g - 32, 32, 12, col::kMagenta);
    Door(c.img, 18, g - 11, 8, 11, Hex(0xB04A7A));
    Window(c.img, 9, g - 15, 6, 6);
    Window(c.img, 29, g - 15, 6, 6);
    FillCircle(c.img, 21, g - 24, 2, col::kRed);
    FillCircle(c.img, 23, g - 24, 2, col::kRed);
    FillTriangle(c.img, {19, g - 23.5f}, {25, g - 23.5f}, {22, g - 20.f}, col::kRed);
    // Steps of 6 from 2 make x % 4 go 2, 0, 2, 0, so the sweets alternate pink and yellow. An odd
    // step or one divisible by 4 would break the pattern.
    for (int x = 2; x < 44; x += 6)
        FillCircle(c.img, x, g - 2, 2, x % 4 ? col::kPink : col::kYellow);
    return Finish(c);
}

Image Sumo()
{
    Canvas c = Blank(52, 44);
    int g = c.ground;
    Walls(c.img, 8, g - 18, 36, 18, Hex(0xF6EBD0));
    for (int x = 8; x < 44; x += 6)
        FillRect(c.img, x, g - 18, 1, 18, col::kDarkWood);
    // The underside is at g - 20 between 6 and 46 while the tips hang down to g - 18, which gives
    // the drooping eaves. The upper tier, 12 to 40, rests on the top edge of this one, 10 to 42.
    FillPolygon(c.img, {{2, float(g - 18)}, {10, float(g - 28)}, {42, float(g - 28)}, {50, float(g - 18)},
                        {46, float(g - 20)}, {6, float(g - 20)}},
                Hex(0x3A4A6A));
    FillPolygon(c.img, {{12, float(g - 28)}, {18, float(g - 36)}, {34, float(g - 36)}, {40, float(g - 28)}},
                Hex(0x4A5A80));
    FillCircle(c.img, 26, g - 9, 6, col::kRed);  // a red sun on the curtain
    return Finish(c);
}

Image JunkShop()
{
    Canvas c = Blank(48, 40);
    int g = c.ground;
    Planks(c.img, 4, g - 20, 26, 20, Hex(0x8A7A6A));
    // A single slope, low at the left and four pixels higher at the right, overhanging the wall by
    // 2 on both sides.
    FillPolygon(c.img, {{2, float(g - 20)}, {32, float(g - 24)}, {32, float(g - 20)}}, Hex(0x6A6A70));
    Door(c.img, 12, g - 12, 8, 12, col::kDarkWood);
    FillCircle(c.img, 38, g - 4, 5, col::kGrey);  // a pile of junk
    FillCircle(c.img, 42, g - 3, 3, col::kWood);
    FillRect(c.img, 34, g - 12, 2, 8, col::kRed);
    FillCircle(c.img, 40, g - 9, 2, col::kBlack);
    return Finish(c);
}

Image Garage()
{
    Canvas c = Blank(52, 40);
    int g = c.ground;
    Walls(c.img, 4, g - 22, 44, 22, Hex(0xB9C7D6));
    FillPolygon(c.img, {{2, float(g - 22)}, {26, float(g - 30)}, {50, float(g - 22)}}, Hex(0x6A7A90));
    FillRect(c.img, 8, g - 16, 24, 16, Hex(0x8A96A6));
    // The slat lines start one row below the door's top and repeat every 3 rows, for a roll-up
    // door.
    for (int y = g - 15; y < g; y += 3)
        FillRect(c.img, 8, y, 24, 1, Hex(0x6A7686));
    Window(c.img, 36, g - 16, 8, 6, true);
    FillRect(c.img, 38, g - 30, 1, 8, col::kDarkGrey);  // antenna
    FillCircle(c.img, 38, g - 31, 2, col::kGreen);
    return Finish(c);
}

Image Club()
{
    Canvas c = Blank(56, 44);
    int g = c.ground;
    Walls(c.img, 6, g - 22, 44, 22, Hex(0xF4EEE0));
    FillTriangle(c.img, {4, float(g - 22)}, {28, float(g - 34)}, {52, float(g - 22)}, Hex(0x2E5E3A));
    for (int k = 0; k < 5; ++k)
        FillRect(c.img, 9 + k * 9, g - 20, 3, 20, col::kWhite);
    // Painted after the columns, because the middle one, at 27 to 29, runs down through the
    // doorway.
    Door(c.img, 25, g - 12, 6, 12, Hex(0x2E5E3A));
    FillCircle(c.img, 28, g - 27, 3, col::kGold);  // a horseshoe crest
    // The same green as the pediment, so the smaller disc looks like a hole and turns the gold one
    // into a ring.
    FillCircle(c.img, 28, g - 27, 1.5f, Hex(0x2E5E3A));
    return Finish(c);
}

Image OldTrack()
{
    Canvas c = Blank(56, 40);
    int g = c.ground;
    FillEllipse(c.img, 28, g - 4, 27, 5, Hex(0xB7A27A));
    Walls(c.img, 10, g - 20, 30, 12, Hex(0xA8A29A));
    FillPolygon(c.img, {{8, float(g - 20)}, {14, float(g - 26)}, {40, float(g - 24)}, {42, float(g - 20)}}, Hex(0x7A5A4A));
    FillRect(c.img, 20, g - 17, 6, 5, Hex(0x3A3430));  // a broken board
    for (int x = 2; x < 54; x += 7)
        FillRect(c.img, x, g - 6 + (x % 3), 1, 5 - (x % 3), col::kWood);
    return Finish(c);
}

// A signpost with the kind's number on it, for kinds without a building: 32 to 35 and 38 to 46. At
// 32 x 32 it is exactly the cell box, so its hot spot is 0, 0.
Image Placeholder(int kind)
{
    Canvas c = Blank(32, 32);
    int g = c.ground;
    FillRect(c.img, 15, g - 14, 2, 14, col::kWood);
    FillRect(c.img, 8, g - 20, 16, 8, col::kCream);
    DrawTextCentred(c.img, 16, g - 18, std::to_string(kind), col::kDarkRed);
    return Finish(c);
}

Image GifLand()
{
    Canvas c = Blank(40, 36);
    int g = c.ground;
    FillRect(c.img, 4, g - 24, 32, 24, col::kPurple);
    Sign(c.img, 20, g - 20, "GIF", col::kYellow, col::kPurple);
    Door(c.img, 16, g - 10, 8, 10, col::kMagenta);
    return Finish(c);
}

Image Building(int kind)
{
    // Brand-like colours for the founded stables 8..12.
    const Rgba founded[] = {Hex(0x26AD97), Hex(0xD67C6D), Hex(0x7542DB), Hex(0x2200B9), Hex(0x8F3636)};
    // The cases must agree with kShortNames: a kind that falls to the default here has a null name
    // there.
    switch (kind) {
    case 0: return Home();
    case 1: return Farm(col::kDarkRed, col::kBrown, Hex(0xFFF0D0), 0);          // Willaby Ranch
    case 2: return Farm(Hex(0xD6922C), Hex(0x47310F), Hex(0xF7E3B5), 1);        // Circle-D Corral
    case 3: return Farm(col::kRed, Hex(0x5A6A80), col::kWhite, 2);              // Bob's Farm
    case 4: return Farm(Hex(0xC93C59), Hex(0x632626), Hex(0xFFE0E8), 0);        // Mabel's Stables
    case 5: return Steeple();                                                    // Surebreed Steeples
    case 6: return Hacienda();
    case 7: return Paradise();
    case 8: case 9: case 10: case 11: case 12:
        // The index kind - 8 is valid for these five cases alone. The roof is the stable's own
        // colour darkened, and the kind itself serves as Farm's variant.
        return Farm(founded[kind - 8], Darker(founded[kind - 8], 0.45f), col::kCream, kind);
    case 13: return RaceTrack();
    case 14: return Paddock();
    case 15: return Cave();
    case 16: return GeneLab(false);
    case 17: return GlueFactory();
    case 18: return CarLot();
    case 19: return DevLab();
    case 20: return Mart();
    case 21: return Tent(true);
    case 22: return Hutch();
    case 23: return Circus();
    case 24: return Zoo();
    case 25: return Acres();
    case 26: return Saloon(false);
    case 27: return PowerPlant(false);
    case 28: return Sweetie();
    case 29: return Sumo();
    case 30: return JunkShop();
    case 31: return Garage();
    case 36: return Club();
    case 37: return OldTrack();
    case 47: return GifLand();
    default: return Placeholder(kind);
    }
}

// Indexed by kind; a null marks a spare slot, which BuildingSprites names by number. The names
// needn't match the painters: kind 16 is Splinx here and GeneLab above.
const char* const kShortNames[48] = {
    "Home", "Willaby", "CircleD", "Bobs", "Mabels", "Surebreed", "Hacienda", "Paradise", "Stable8", "Stable9",
    "Stable10", "Stable11", "Stable12", "Track", "Paddock", "Cave", "Splinx", "Glue", "CarLot", "Lab",
    "Mart", "Tent", "Hutch", "Circus", "Zoo", "Acres", "Saloon", "PowerPlant", "Sweetie", "Sumo",
    "Junk", "Biohacker", nullptr, nullptr, nullptr, nullptr, "Club", "Abandoned", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "GifLand"};

// A farm of 52 x 44 gets (52 - 32) / 2 = 10 and 44 - 32 = 12. The canvas widths are all even,
// which keeps the hot spot on a whole pixel.
Sprite Placed(const std::string& name, const Image& img)
{
    // The 32 x 32 cell box is centred on the building and its bottom is the ground line.
    return Sprite{name, (img.w - kCell) / 2.0f, float(img.h - kCell), {img}};
}
}

// The first 48 sprites are in order of kind, so index and kind agree; the lit versions must stay
// behind them.
std::vector<Sprite> BuildingSprites()
{
    std::vector<Sprite> out;
    for (int kind = 0; kind < 48; ++kind) {
        // The explicit std::string is needed because two C strings can't be added. Kind 13 becomes
        // LocTrack and kind 32 LocSpare32.
        std::string name = kShortNames[kind] ? std::string("Loc") + kShortNames[kind] : "LocSpare" + std::to_string(kind);
        out.push_back(Placed(name, Building(kind)));
    }
    // Second looks: the lit lab and plant while the power is on, and a few that blink.
    out.push_back(Placed("LocSplinx2", GeneLab(true)));
    out.push_back(Placed("LocPowerPlant2", PowerPlant(true)));
    out.push_back(Placed("LocSaloon2", Saloon(true)));
    return out;
}
