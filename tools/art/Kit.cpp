#include "tools/art/Kit.h"

#include "tools/art/Colors.h"

void Panel(Image& img, int x, int y, int w, int h, Rgba fill)
{
    RoundRect(img, x, y, w, h, 1, Darker(fill, 0.45f));
    RoundRect(img, x + 1, y + 1, w - 2, h - 2, 1, fill);
    FillRect(img, x + 2, y + 1, w - 4, 1, Lighter(fill, 0.35f));
    FillRect(img, x + 2, y + h - 2, w - 4, 1, Darker(fill, 0.18f));
}

Image Board(int w, int h, Rgba fill, const std::string& text, Rgba ink, int scale)
{
    Image img(w, h);
    Panel(img, 0, 0, w, h, fill);
    DrawTextCentred(img, w / 2, (h - 5 * scale) / 2, text, ink, scale);
    return img;
}

Sprite BoardSprite(const std::string& name, int w, int h, int frames, Rgba fill, const std::string& text,
                   float hotFracX, float hotFracY)
{
    return MakeSprite(name, w, h, w * hotFracX, h * hotFracY, frames, [&](Image& img, int k) {
        Image b = Board(w, h, k % 2 ? Lighter(fill, 0.3f) : fill, text, col::kInk);
        Copy(img, b, 0, 0);
    });
}

void AddMember(std::vector<Sprite>& out, const std::string& group, int k, const Image& img, float hotX, float hotY)
{
    out.push_back(Sprite{MemberName(group, k), hotX, hotY, {img}});
}

const Palette& InkPalette()
{
    static const Palette pal = {
        {'k', col::kInk},      {'w', col::kWhite},     {'s', col::kLightGrey}, {'g', col::kGrey},
        {'d', col::kDarkGrey}, {'r', col::kRed},       {'R', col::kDarkRed},   {'o', col::kOrange},
        {'y', col::kYellow},   {'Y', col::kGold},      {'G', col::kGreen},     {'l', col::kLeaf},
        {'f', col::kForest},   {'b', col::kBlue},      {'B', col::kRoyal},     {'c', col::kSky},
        {'t', col::kTeal},     {'p', col::kPink},      {'m', col::kMagenta},   {'v', col::kPurple},
        {'n', col::kBrown},    {'u', col::kWood},      {'U', col::kLightWood}, {'h', col::kHay},
        {'e', col::kSkin},     {'x', col::kBlack},     {'a', col::kSand},      {'N', col::kNavy},
        {'D', col::kDarkWood}, {'C', col::kCream},
    };
    return pal;
}
