/*
 * Builds ready-made pictures and sprites out of the raster primitives. Panel is the base: Board
 * puts centred text on one, and BoardSprite draws a Board for each frame in the callback it hands
 * to MakeSprite. AddMember wraps a finished picture as a one-frame sprite instead. DrawHorse works
 * straight on the caller's image, with later shapes covering earlier ones.
 */
#include "tools/art/Kit.h"

#include "tools/art/Colors.h"

void Panel(Image& img, int x, int y, int w, int h, Rgba fill)
{
    RoundRect(img, x, y, w, h, 1, Darker(fill, 0.45f));
    RoundRect(img, x + 1, y + 1, w - 2, h - 2, 1, fill);
    // Both strips stop two pixels short of each side, clear of the inner rectangle's cut corners:
    // with x = 0 and w = 20 they cover columns 2 to 17.
    FillRect(img, x + 2, y + 1, w - 4, 1, Lighter(fill, 0.35f));
    FillRect(img, x + 2, y + h - 2, w - 4, 1, Darker(fill, 0.18f));
}

Image Board(int w, int h, Rgba fill, const std::string& text, Rgba ink, int scale)
{
    Image img(w, h);
    Panel(img, 0, 0, w, h, fill);
    // The font is 5 rows high, so h = 15 at scale 1 starts the text at row 5.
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
    // Built on the first call and shared after that. Letters are case-sensitive: 'r' is red, 'R'
    // dark red.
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

void DrawHorse(Image& img, float x, float y, float s, Rgba coat, Rgba mane)
{
    auto P = [&](float px, float py) { return Pt{x + px * s, y + py * s}; };
    // Links the joints, given in unscaled box units, with thick segments and adds a hoof at the
    // last one. The list must not be empty, as its last joint is read unconditionally.
    auto leg = [&](std::initializer_list<Pt> joints, Rgba c) {
        const Pt* prev = nullptr;
        for (const Pt& j : joints) {
            if (prev)
                ThickLine(img, x + prev->x * s, y + prev->y * s, x + j.x * s, y + j.y * s, 5.5f * s, c);
            prev = &j;
        }
        const Pt& last = *(joints.end() - 1);
        // With s = 1 and y = 0, a last joint at height 78 gives a hoof on rows 76 to 79, resting
        // on the ground at 80.
        FillRect(img, int(x + (last.x - 3) * s), int(y + (last.y - 2) * s), int(7 * s + 1), int(3 * s + 1), col::kInk);
    };
    Rgba far = Darker(coat, 0.25f);
    leg({{64, 46}, {63, 62}, {62, 78}}, far);   // far legs first
    leg({{26, 46}, {20, 62}, {23, 78}}, far);
    ThickLine(img, x + 17 * s, y + 30 * s, x + 8 * s, y + 42 * s, 6 * s, mane);  // tail
    ThickLine(img, x + 8 * s, y + 42 * s, x + 9 * s, y + 60 * s, 5 * s, mane);
    FillEllipse(img, x + 44 * s, y + 38 * s, 28 * s, 13 * s, coat);
    FillPolygon(img, {P(60, 30), P(70, 10), P(78, 5), P(84, 9), P(76, 34), P(70, 46)}, coat);
    FillPolygon(img, {P(72, 5), P(82, 2), P(96, 15), P(97, 21), P(90, 23), P(80, 17), P(74, 12)}, coat);
    FillTriangle(img, P(75, 5), P(78, -4), P(81, 4), coat);
    ThickLine(img, x + 73 * s, y + 5 * s, x + 63 * s, y + 30 * s, 4 * s, mane);
    FillCircle(img, x + 83 * s, y + 10 * s, 1.6f * s, col::kInk);  // eye
    FillCircle(img, x + 94 * s, y + 19 * s, 1.2f * s, Darker(coat, 0.5f));
    // Drawn last so that they overlap the body.
    leg({{68, 44}, {69, 62}, {70, 78}}, coat);  // near legs
    leg({{32, 46}, {28, 62}, {31, 78}}, coat);
}
