// The game's logo in two halves, drawn big because the title card and the pause
// menu shrink it a great deal with smooth filtering.
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Draw.h"
#include "tools/art/Sheets.h"

namespace {
constexpr int kHalfW = 1020, kHalfH = 212;
constexpr int kScale = 38;  // pixels per dot of the 3x5 letters

// The halves are drawn side by side, so the left one's letters end near its right
// edge and the right one's begin near its left edge.
Image Half(const std::string& letters, bool left)
{
    Image ink(kHalfW, kHalfH);
    int textW = TextWidth(letters, kScale);
    int x = left ? kHalfW - textW - kScale / 2 : kScale / 2, y = (kHalfH - 5 * kScale) / 2;
    Image face(kHalfW, kHalfH);
    DrawText(face, x, y, letters, col::kWhite, kScale);
    // thick dark rim and a drop shadow, then the face in a warm gradient
    for (int j = 0; j < kHalfH; ++j)
        for (int i = 0; i < kHalfW; ++i) {
            bool near = false, shadow = false;
            for (int d = -14; d <= 14 && !near; d += 7)
                for (int e = -14; e <= 14 && !near; e += 7)
                    near = face.Inside(i + d, j + e) && face.At(i + d, j + e).a;
            shadow = face.Inside(i - 24, j - 24) && face.At(i - 24, j - 24).a;
            if (shadow)
                ink.At(i, j) = WithAlpha(col::kNavy, 150);
            if (near)
                ink.At(i, j) = col::kNavy;
            if (face.At(i, j).a) {
                float t = float(j - y) / (5 * kScale);
                ink.At(i, j) = Mix(col::kYellow, col::kOrange, t);
                if ((j - y) % kScale < 10)
                    ink.At(i, j) = Mix(ink.At(i, j), col::kWhite, 0.5f);
            }
        }
    return ink;
}

Image Author()
{
    Image img(100, 9);
    DrawTextCentred(img, 50, 2, "A GAME BY OUR STUDIO", col::kWhite);
    return img;
}
}

std::vector<Sprite> LogoSprites()
{
    return {
        // Placed by the bottom-left corner, like text on its baseline: the pause
        // menu puts it just above its first line.
        Sprite{"LogoFetlox", 0, kHalfH, {Half("FET", true), Half("LOX", false)}},
        Still("Author", Author()),
    };
}
