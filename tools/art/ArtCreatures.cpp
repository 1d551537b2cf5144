// Things worn by or floating over creatures. Worn pieces are drawn into the
// creature's mesh along a short edge, so their scale is fixed by where they sit:
// glasses at half size, hats and crowns at a quarter (drawn four times larger here).
#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
// Turns rows of letters into an image, one pixel for each letter, with colours looked up in the
// ink palette. The rows of one picture are equally long, 14 letters in Belt and 12 in Brain; keep
// that when editing them.
Image Px(std::initializer_list<const char*> rows)
{
    return FromPixels(rows, InkPalette());
}

Image JetHorizontal()
{
    Image img(19, 8);
    FillRect(img, 2, 1, 14, 6, col::kLightGrey);
    FillRect(img, 2, 1, 14, 1, col::kWhite);
    FillRect(img, 0, 2, 2, 4, col::kDarkGrey);
    FillRect(img, 16, 2, 3, 4, col::kOrange);
    FillRect(img, 17, 3, 2, 2, col::kYellow);
    for (int x = 5; x < 15; x += 3)
        FillRect(img, x, 3, 1, 2, col::kGrey);
    Outline(img, col::kInk);
    return img;
}

Image JetVertical()
{
    Image img(8, 20);
    FillRect(img, 1, 0, 6, 15, col::kLightGrey);
    FillRect(img, 1, 0, 1, 15, col::kWhite);
    FillRect(img, 2, 15, 4, 3, col::kOrange);
    FillRect(img, 3, 17, 2, 3, col::kYellow);
    Outline(img, col::kInk);
    return img;
}

Image SkateBoot(bool wheels)
{
    Image img(wheels ? 14 : 15, wheels ? 9 : 12);
    if (wheels) {
        FillRect(img, 1, 0, 6, 6, col::kRoyal);
        FillRect(img, 1, 5, 12, 3, col::kRoyal);
        FillRect(img, 2, 1, 4, 1, col::kSky);
        FillRect(img, 0, 8, 14, 1, col::kDarkGrey);
    } else {
        FillRect(img, 1, 0, 7, 8, col::kRed);
        FillRect(img, 1, 7, 13, 3, col::kRed);
        FillRect(img, 2, 2, 5, 1, col::kWhite);
        FillRect(img, 2, 4, 5, 1, col::kWhite);
        FillRect(img, 0, 10, 15, 2, col::kWhite);
    }
    Outline(img, col::kInk);
    return img;
}

// Worn at a quarter, the 40 px hat comes out 10 px across and a 2 px pleat only half a pixel, so
// finer detail would be lost.
Image ToqueBig()
{
    Image img(40, 40);
    FillCircle(img, 11, 12, 10, col::kWhite);
    FillCircle(img, 20, 9, 11, col::kWhite);
    FillCircle(img, 29, 12, 10, col::kWhite);
    FillRect(img, 6, 16, 28, 20, col::kWhite);
    FillRect(img, 6, 30, 28, 2, col::kLightGrey);
    for (int x = 12; x < 34; x += 8)
        FillRect(img, x, 18, 2, 12, Hex(0xE4E6EA));
    Outline(img, col::kInk);
    return img;
}

Image CrownBig()
{
    Image img(40, 28);
    FillPolygon(img, {{2, 26}, {2, 6}, {11, 16}, {20, 2}, {29, 16}, {38, 6}, {38, 26}}, col::kYellow);
    FillRect(img, 2, 20, 36, 6, col::kGold);
    FillCircle(img, 20, 23, 2.5f, col::kRed);
    FillCircle(img, 10, 23, 2, col::kBlue);
    FillCircle(img, 30, 23, 2, col::kGreen);
    // A bead sits on each tip of the polygon above: y = 2 for the middle one, 6 for the outer two.
    // The test for 20 is exact because these floats hold whole numbers. If a tip moves, its bead
    // must move too.
    for (float x : {2.f, 20.f, 38.f})
        FillCircle(img, x, x == 20 ? 2 : 6, 2, col::kWhite);
    Outline(img, col::kInk);
    return img;
}

Image EyeGlasses(bool dark)
{
    Image img(18, 8);
    Rgba lens = dark ? col::kBlack : WithAlpha(col::kSky, 150);
    FillCircle(img, 4, 4, 3.5f, lens);
    FillCircle(img, 14, 4, 3.5f, lens);
    // The rims go on after the lenses and cover their edges. One ends at x = 8 and the other
    // begins at 10, and the bridge fills the two columns between.
    Ring(img, 4, 4, 4, 1, col::kInk);
    Ring(img, 14, 4, 4, 1, col::kInk);
    FillRect(img, 8, 3, 2, 1, col::kInk);
    Put(img, 3, 2, col::kWhite);
    Put(img, 13, 2, col::kWhite);
    return img;
}

Image Sleep(int frame)
{
    Image img(12, 12);
    if (frame == 0) {
        DrawText(img, 1, 5, "Z", col::kWhite, 1);
        DrawText(img, 6, 0, "Z", col::kWhite, 1);
    } else {
        DrawText(img, 2, 3, "Z", col::kWhite, 2);
    }
    Outline(img, col::kNavy);
    return img;
}

Image Thought(int which)
{
    Image img(20, 18);
    FillEllipse(img, 11, 7, 8.5f, 6.5f, col::kWhite);
    FillCircle(img, 4, 14, 2, col::kWhite);
    FillCircle(img, 1.5f, 16.5f, 1.2f, col::kWhite);
    // The bubble is outlined before its picture goes in, so the ink edge belongs to the bubble and
    // the picture gets none.
    Outline(img, col::kInk);
    if (which == 0) {
        DrawText(img, 6, 4, "ZZ", col::kRoyal);
    } else if (which == 1) {
        // The stalks lean right and left in turn: k = 0 runs from x = 7 to 8 and k = 1 from 9 to
        // 8, so the first two meet at the top.
        for (int k = 0; k < 5; ++k)
            Line(img, 7 + k * 2, 10, 8 + k * 2 - (k % 2) * 2, 3, col::kHay);
        FillRect(img, 7, 7, 9, 1, col::kDarkRed);
    } else {
        FillEllipse(img, 10, 6, 4, 3, col::kRed);
        FillEllipse(img, 10, 6, 2, 1.5f, col::kPink);
        FillRect(img, 13, 8, 4, 2, col::kWhite);
    }
    return img;
}

Image Bubble()
{
    Image img(24, 24);
    // 11.5 less the ring's thickness of 2.5 is 9, the radius of the thin film below; change them
    // together.
    Ring(img, 12, 12, 11.5f, 2.5f, col::kWhite);
    FillCircle(img, 12, 12, 9, WithAlpha(col::kWhite, 60));
    FillCircle(img, 8, 7, 3, col::kWhite);
    return img;
}

Image Exclaim(bool rim)
{
    Image img(14, 26);
    // At grow 0 the dot's top is at 18, two pixels under the bar's foot at 16. At 1.5 the dot
    // reaches up to 16.5 and the bar down to 17.5, so the two run together.
    auto draw = [&](float grow, Rgba c) {
        FillPolygon(img, {{3 - grow, 1 - grow}, {11 + grow, 1 - grow}, {9 + grow, 16 + grow}, {5 - grow, 16 + grow}}, c);
        FillCircle(img, 7, 21, 3 + grow, c);
    };
    if (rim)
        draw(1.5f, col::kWhite);
    else
        draw(0, col::kWhite);
    return img;
}

Image Belt()
{
    return Px({"kkkkkkkkkkkkkk", "kppppppppppppk", "kkkkkkkkkkkkkk", "....kkkkkk....", "....kRkkRk....",
               "...kRk..kRk...", "...kk....kk..."});
}

Image Brain()
{
    return Px({"..kkkkkkk...", ".kpppkpppk..", "kppkpppkppk.", "kpppkpkpppk.", "kpkppkppkpk.",
               "kppppkppppk.", ".kpkpppkpk..", "..kkkpkkk...", "....kpk.....", "....kkk....."});
}

Image Gmo()
{
    Image img(12, 11);
    RoundRect(img, 0, 0, 12, 11, 2, col::kInk);
    RoundRect(img, 1, 1, 10, 9, 2, col::kGreen);
    for (int k = 0; k < 4; ++k) {
        int y = 2 + k * 2;
        // Odd rows pinch in by a pixel at each end: dots at 3 and 8 with four yellow pixels
        // between, then at 4 and 7 with two.
        int dx = (k % 2) ? 1 : 0;
        Put(img, 3 + dx, y, col::kWhite);
        Put(img, 8 - dx, y, col::kWhite);
        FillRect(img, 4 + dx, y, 4 - 2 * dx, 1, col::kYellow);
    }
    return img;
}
}

std::vector<Sprite> CreatureSprites()
{
    std::vector<Sprite> out;
    // Sprite takes its anchor in pixels, while Still and Frames take it as a share of the picture.
    // Here 8 is the full height of the flat engine, so the anchor is on its bottom edge; the
    // upright one uses its full width of 8.
    out.push_back(Sprite{"DecoJetEngine", 0, 8, {JetHorizontal()}});
    out.push_back(Sprite{"DecoJetEngineV", 8, 0, {JetVertical()}});
    out.push_back(Sprite{"DecoRollerblades", 0, 0, {SkateBoot(true)}});
    out.push_back(Sprite{"DecoSneakers", 0, 0, {SkateBoot(false)}});
    out.push_back(Still("DecoGlasses", EyeGlasses(false)));
    out.push_back(Still("DecoSunglasses", EyeGlasses(true)));
    out.push_back(Still("DecoToque", ToqueBig(), 0.5f, 1.0f));
    out.push_back(Still("DecoCrown", CrownBig(), 0.5f, 1.0f));
    out.push_back(Frames("AnimSleep", {Sleep(0), Sleep(1)}, 0, 1));
    out.push_back(Frames("ThoughtTired", {Thought(0), Thought(1), Thought(2)}, 0, 1));
    out.push_back(Still("PoofBubble", Bubble()));
    out.push_back(Frames("PoofExclaim", {Exclaim(false), Exclaim(true)}));
    out.push_back(Still("SumoBelt", Belt(), 0, 0));
    out.push_back(Still("Brain", Brain(), 0, 0));
    out.push_back(Still("GMO", Gmo(), 0, 0));
    return out;
}
