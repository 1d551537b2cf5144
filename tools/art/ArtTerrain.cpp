// The island's ground: 70 map tiles in tileset order, the grass and tree growth
// frames, fences and holes. Tiles are opaque 32 x 32 and drawn without blending.
#include <cmath>
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Draw.h"
#include "tools/art/Sheets.h"

namespace {
// Side of a square map tile in pixels. Many drawing calls below use plain numbers that assume 32,
// such as the strips in Forest and the rails in FencePostTile, so changing this constant alone
// would not rescale the pictures.
constexpr int kTile = 32;

// These colours are shared between builders so that neighbouring tiles join without a seam: the
// meadow pair is used by Plain, Tree and the open sides of Forest, and kWater by WaterTile, Pond
// and Sand. A colour changed in one builder only would show as an edge on the map.
constexpr Rgba kMeadow = Hex(0x8ED35A);
constexpr Rgba kMeadowDark = Hex(0x74BE45);
constexpr Rgba kGrassLush = Hex(0x4CB83A);
constexpr Rgba kGrassDeep = Hex(0x2F8F2A);
constexpr Rgba kWater = Hex(0x3FA4E8);
constexpr Rgba kWaterDeep = Hex(0x2C84CF);
constexpr Rgba kFoam = Hex(0xD8F3FF);
constexpr Rgba kSandBase = Hex(0xF3DE98);
constexpr Rgba kSandDot = Hex(0xDCC27A);
constexpr Rgba kRock = Hex(0x9C9AA0);
constexpr Rgba kRockDark = Hex(0x6B6870);
constexpr Rgba kRockLight = Hex(0xC9C7CC);
constexpr Rgba kBog = Hex(0x6E8F3A);
constexpr Rgba kDirt = Hex(0xB98A52);
constexpr Rgba kCanopy = Hex(0x2E8B3A);
constexpr Rgba kCanopyDark = Hex(0x1E6A2C);
constexpr Rgba kLab = Hex(0xC7B4F0);
constexpr Rgba kLabGrid = Hex(0xA58FDB);

// Speckles a base colour with a second one; pixel (0, 0) keeps the base colour,
// since the trailer scene fills the window with it.
Image Ground(Rgba base, Rgba speck, float amount, int seed)
{
    Image img(kTile, kTile, base);
    // A larger amount turns more pixels into specks. The expression x | y is zero only when both
    // are zero, which is how the corner pixel is left out.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if ((x | y) != 0 && Noise(x, y, seed) < amount)
                img.At(x, y) = speck;
    return img;
}

// Draws a small V of grass with its root at (x, y), reaching two pixels to each side and two up.
// Callers choose x and y so that this spread stays inside the tile.
void Tuft(Image& img, int x, int y, Rgba c)
{
    Put(img, x, y, c);
    Put(img, x - 1, y - 1, c);
    Put(img, x + 1, y - 1, c);
    Put(img, x, y - 1, c);
    Put(img, x - 2, y - 2, c);
    Put(img, x + 2, y - 2, c);
}

// Four petals around a yellow centre at (x, y), so a centre must lie at least one pixel inside the
// tile to show whole.
void Flower(Image& img, int x, int y, Rgba petal)
{
    Put(img, x, y - 1, petal);
    Put(img, x - 1, y, petal);
    Put(img, x + 1, y, petal);
    Put(img, x, y + 1, petal);
    Put(img, x, y, col::kYellow);
}

// Variants differ in more than their noise: even ones get tufts, odd ones single light pixels, the
// number of marks is 3 + variant, and variant 3 also has a white flower.
Image Plain(int variant)
{
    Image img = Ground(kMeadow, kMeadowDark, 0.12f, 10 + variant);
    for (int k = 0; k < 3 + variant; ++k) {
        // Swapping the first two noise arguments and changing the seed gives x and y separate
        // values for the same k. With noise from 0 up to 1, x runs 3..28 and y 4..28, which leaves
        // room for a whole tuft.
        int x = 3 + int(Noise(k, variant, 3) * 26), y = 4 + int(Noise(variant, k, 4) * 25);
        if (variant % 2 == 0)
            Tuft(img, x, y, kMeadowDark);
        else
            Put(img, x, y, Hex(0xB6E57F));
    }
    if (variant == 3)
        Flower(img, 20, 12, col::kWhite);
    return img;
}

// Grass by food level: 0 grazed bare, 4 tall and full.
Image Grass(int food, Rgba base, Rgba blade, int seed)
{
    // The weight of the grass colour over the dirt rises with food: 0.35 at level 0 and 0.35 +
    // 0.16 * 4 = 0.99 at level 4. A level above 4 would push the weight past 1.
    Image img = Ground(Mix(kDirt, base, 0.35f + 0.16f * food), Mix(kDirt, blade, 0.4f), 0.10f, seed);
    int tufts = food * 9;
    // A tuft's place depends on k and seed but not on food, so each level keeps the tufts of the
    // level below and adds nine, from none at 0 to 36 at 4. The plants therefore do not jump about
    // as the grass grows.
    for (int k = 0; k < tufts; ++k) {
        int x = 2 + int(Noise(k, seed, 1) * 28), y = 3 + int(Noise(seed, k, 2) * 28);
        Tuft(img, x, y, k % 3 ? blade : Lighter(blade, 0.3f));
    }
    return img;
}

// The two pools stay put at every level; food changes the grass beneath them and the number of
// bulrushes, which is food + 1, so one still stands when the bog is grazed bare. At level 4 they
// stand at x 6, 11, 16, 21 and 26.
Image Bog(int food)
{
    Image img = Grass(food, kBog, Hex(0x4E7A22), 77);
    FillEllipse(img, 9, 22, 6, 3, Hex(0x5C8FB0));
    FillEllipse(img, 23, 9, 4, 2, Hex(0x5C8FB0));
    for (int k = 0; k < food + 1; ++k) {
        int x = 6 + k * 5;
        Line(img, x, 19, x, 14, Hex(0x3F6A1C));
        FillRect(img, x, 13, 1, 2, Hex(0x7A4A1E));  // bulrush head
    }
    return img;
}

// A tree on grass; food shows as the fullness of the crown and its fruit.
Image Tree(int food, Rgba crown, Rgba fruit, bool pine, int seed)
{
    // The ground always uses grass level 2, so that between growth frames only the crown and the
    // fruit change.
    Image img = Grass(2, kMeadow, kMeadowDark, seed);
    FillEllipse(img, 16, 27, 9, 3, Hex(0x5E9E3A));  // shadow
    FillRect(img, 14, 18, 4, 10, col::kBrown);
    if (pine) {
        // Half the width of the top tier: 4 pixels at food 0 and 10 at food 4. Each tier below is
        // one pixel narrower per side and starts six pixels lower, overlapping the one before it.
        float spread = 4 + food * 1.5f;
        for (int layer = 0; layer < 3; ++layer) {
            float top = 2 + layer * 6, base = 12 + layer * 6;
            FillTriangle(img, {16, top}, {16 - spread + layer, base}, {16 + spread - layer, base},
                         layer % 2 ? crown : Darker(crown, 0.15f));
        }
    } else {
        // The radius goes from 5 at food 0 to 11.4 at food 4, which still fits the tile around
        // (16, 13). The lighter circles are shifted up and left and painted afterwards, leaving a
        // dark rim at the lower right.
        float r = 5 + food * 1.6f;
        FillCircle(img, 16, 13, r, Darker(crown, 0.2f));
        FillCircle(img, 15, 12, r - 1.5f, crown);
        FillCircle(img, 13, 10, r * 0.4f, Lighter(crown, 0.25f));
    }
    // Two more fruits per level, none at 0 and eight at 4, painted last so that they lie on the
    // crown. As with the tufts, their places do not depend on food, so fruit already shown stays
    // where it is.
    for (int k = 0; k < food * 2; ++k) {
        int x = 10 + int(Noise(k, seed, 5) * 12), y = 7 + int(Noise(seed, k, 6) * 10);
        FillRect(img, x, y, 2, 2, fruit);
    }
    return img;
}

// Unlike Tree, both the ground and the flowers follow food here: the grass thickens and each level
// adds two flowers to those already there.
Image Mutant(int food)
{
    Image img = Grass(food, Hex(0x3FD9B8), Hex(0xC142DB), 91);
    for (int k = 0; k < food * 2; ++k)
        Flower(img, 4 + int(Noise(k, 9, 1) * 24), 4 + int(Noise(9, k, 2) * 24), Hex(0xFDFF7D));
    return img;
}

Image WaterTile(int seed)
{
    Image img(kTile, kTile, kWater);
    // Smooth noise gives broad patches of deep water instead of single specks; the (x | y) test
    // again leaves the corner pixel in the base colour.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if (SmoothNoise(float(x), float(y), 8, seed) > 0.62f && (x | y))
                img.At(x, y) = kWaterDeep;
    // Three ripples, one each near rows 5, 15 and 25, with only x left to the noise. Each is a
    // four pixel stroke with a two pixel crest above it.
    for (int k = 0; k < 3; ++k) {
        int x = 4 + int(Noise(k, seed, 7) * 20), y = 5 + k * 10;
        FillRect(img, x, y, 4, 1, Hex(0xA8DEFF));
        FillRect(img, x + 2, y - 1, 2, 1, Hex(0xA8DEFF));
    }
    return img;
}

Image Pond()
{
    Image img = Plain(1);
    // The ellipses go from the largest to the smallest, each covering the middle of the last: a
    // grassy rim, then water, then deep water set two pixels lower so that the far shore looks
    // shallower.
    FillEllipse(img, 16, 17, 13, 11, Hex(0x6FBF4A));
    FillEllipse(img, 16, 17, 11.5f, 9.5f, kWater);
    FillEllipse(img, 16, 19, 8, 6, kWaterDeep);
    FillEllipse(img, 11, 14, 3, 2, col::kLeaf);
    Put(img, 11, 14, kWater);
    FillEllipse(img, 21, 21, 2.5f, 1.5f, col::kLeaf);
    Flower(img, 21, 20, col::kPink);
    return img;
}

// The seed only shifts the boulders, while tint colours the gaps, the stones and their highlights,
// so the same layout serves for every kind of rock.
Image Rock(int seed, Rgba tint)
{
    Image img(kTile, kTile, Mix(kRockDark, tint, 0.3f));
    struct Boulder
    {
        float x, y, r;
    };
    const Boulder boulders[] = {{9, 10, 9}, {23, 11, 8}, {16, 23, 10}, {5, 26, 6}, {28, 26, 6}};
    for (const Boulder& b : boulders) {
        // Each boulder moves by at most about 1.5 pixels either way, enough to tell tiles apart
        // while the stones still fill the tile. Later boulders in the list cover earlier ones
        // where they overlap.
        float jx = (Noise(int(b.x), seed, 1) - 0.5f) * 3, jy = (Noise(int(b.y), seed, 2) - 0.5f) * 3;
        FillCircle(img, b.x + jx, b.y + jy, b.r, Mix(kRock, tint, 0.3f));
        FillCircle(img, b.x + jx - 2, b.y + jy - 2, b.r * 0.55f, Mix(kRockLight, tint, 0.2f));
        Put(img, int(b.x + jx + b.r * 0.4f), int(b.y + jy + b.r * 0.3f), kRockDark);
    }
    Line(img, 12, 14, 17, 19, kRockDark);
    // Sets the corner pixel to the gap colour after all the stones are down, so it holds whatever
    // their shifted places are.
    Put(img, 0, 0, Mix(kRockDark, tint, 0.3f));
    return img;
}

Image Cave()
{
    Image img = Rock(5, kRock);
    // An ellipse gives the arch and a rectangle from its middle down gives straight sides. The
    // smaller, darker pair on top leaves the first as a rim, and the bottom two rows stay rock.
    FillEllipse(img, 16, 22, 9, 8, Hex(0x3A3440));
    FillRect(img, 7, 22, 18, 8, Hex(0x3A3440));
    FillEllipse(img, 16, 23, 7, 6, Hex(0x17121C));
    FillRect(img, 9, 23, 14, 7, Hex(0x17121C));
    return img;
}

Image Den()
{
    Image img = Ground(kDirt, Hex(0xA0733F), 0.2f, 33);
    FillEllipse(img, 16, 18, 8, 5, Hex(0x7A5530));
    FillEllipse(img, 16, 19, 5, 3, Hex(0x2E1F12));
    for (int k = 0; k < 5; ++k)
        Put(img, 6 + k * 5, 8 + (k % 2) * 3, Hex(0xE8E0D0));  // bones
    return img;
}

// The rail runs the full length of the tile, so tiles set end to end form one unbroken fence, with
// a post in the middle of each.
Image FencePostTile(bool vertical)
{
    Image img = Plain(0);
    if (vertical) {
        FillRect(img, 14, 0, 4, 32, col::kWood);
        FillRect(img, 14, 0, 1, 32, col::kLightWood);
    } else {
        FillRect(img, 0, 14, 32, 4, col::kWood);
        FillRect(img, 0, 14, 32, 1, col::kLightWood);
    }
    FillRect(img, 13, 13, 6, 6, col::kBrown);
    return img;
}

Image Flowers(int variant)
{
    Image img = Plain(variant % 4);
    const Rgba petals[] = {col::kPink, col::kWhite, Hex(0xFFD34D), Hex(0xC98BFF)};
    for (int k = 0; k < 7; ++k)
        Flower(img, 3 + int(Noise(k, variant, 1) * 26), 3 + int(Noise(variant, k, 2) * 26), petals[(k + variant) % 4]);
    return img;
}

// Sand; `water` marks which sides meet the sea (bits: 1 top, 2 right, 4 bottom, 8 left),
// `corner` a single wet corner (1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left).
Image Sand(int water, int corner, int seed)
{
    Image img = Ground(kSandBase, kSandDot, 0.08f, seed);
    auto wet = [&](int x, int y) {
        // The waterline wobbles between 7 and 8 pixels from the side. With water = 1, rows 0..6
        // are wet, row 7 may be either, and row 8 is dry.
        int edge = 7 + int(Noise(x + y, seed, 3) * 2);
        bool w = ((water & 1) && y < edge) || ((water & 2) && x >= kTile - edge) ||
                 ((water & 4) && y >= kTile - edge) || ((water & 8) && x < edge);
        // A single wet corner is a quarter circle of this radius around the tile's corner pixel.
        // It is joined to the side test, so water and corner could be combined.
        float r = 9;
        w = w || ((corner & 1) && std::hypot(x, y) < r) || ((corner & 2) && std::hypot(kTile - 1 - x, y) < r) ||
            ((corner & 4) && std::hypot(kTile - 1 - x, kTile - 1 - y) < r) ||
            ((corner & 8) && std::hypot(x, kTile - 1 - y) < r);
        return w;
    };
    Image mask = img;
    // The test wet works from coordinates alone and not from the picture, so pixels already
    // painted do not affect later ones. Foam is dry sand with a wet neighbour above, below or
    // beside it; those neighbours may lie at -1 or 32, outside the tile, which is fine because no
    // pixel is read there.
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            if (wet(x, y))
                img.At(x, y) = kWater;
            else if (wet(x - 1, y) || wet(x + 1, y) || wet(x, y - 1) || wet(x, y + 1))
                img.At(x, y) = kFoam;
    return img;
}

// Forest floor with tree crowns; `open` sides fade to meadow (same bits as Sand).
Image Forest(int open, int seed)
{
    Image img = Ground(kCanopyDark, Hex(0x245A22), 0.2f, seed);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // An open side becomes a strip of meadow eight pixels deep. Several bits may be set at
            // once: open = 3 clears both the top and the right.
            bool meadow = ((open & 1) && y < 8) || ((open & 2) && x >= 24) || ((open & 4) && y >= 24) ||
                          ((open & 8) && x < 8);
            if (meadow)
                img.At(x, y) = (x | y) && Noise(x, y, seed) < 0.1f ? kMeadowDark : kMeadow;
        }
    const Pt crowns[] = {{8, 8}, {24, 8}, {16, 16}, {8, 24}, {24, 24}};
    for (const Pt& c : crowns) {
        // Crowns next to an open side are left out, as they would cover its meadow strip. With
        // open = 3 only those at (16, 16) and (8, 24) remain; the middle one passes every test and
        // is always drawn.
        bool meadow = ((open & 1) && c.y < 12) || ((open & 2) && c.x > 20) || ((open & 4) && c.y > 20) ||
                      ((open & 8) && c.x < 12);
        if (meadow)
            continue;
        FillCircle(img, c.x + 1, c.y + 2, 7, Hex(0x184F1E));
        FillCircle(img, c.x, c.y, 7, kCanopy);
        FillCircle(img, c.x - 2, c.y - 2, 3, Hex(0x4DAF4F));
    }
    return img;
}

Image LabFloor(int variant)
{
    Image img(kTile, kTile, kLab);
    // Lines lie only on the left and top of each eight pixel cell, so that adjoining tiles
    // continue the grid without a double line at the seam.
    for (int i = 0; i < kTile; i += 8) {
        FillRect(img, i, 0, 1, kTile, kLabGrid);
        FillRect(img, 0, i, kTile, 1, kLabGrid);
    }
    // The first lines of both directions cross the corner pixel, so it is put back to the floor
    // colour after the grid.
    Put(img, 0, 0, kLab);
    if (variant)
        FillCircle(img, 20, 12, 3, Hex(0xF4B8FF));
    return img;
}

Sprite TileSprite(const std::string& name, const Image& img)
{
    return Still(name, img, 0, 0);
}

std::vector<Sprite> MapTiles()
{
    // The order of this list is the tile numbering, so inserting or removing an entry renumbers
    // all that follow. The automatic names count from the list's size: after Plain the size is 1
    // and the next is Tile4. Water, Pond and Cave have names of their own but still take up a
    // number.
    std::vector<Sprite> tiles;
    // Tiles 0..3 are one element, so a tile's number is the count of frames before it.
    auto add = [&](const Image& img) { tiles.push_back(TileSprite("Tile" + std::to_string(tiles.size() + 3), img)); };
    tiles.push_back(Frames("Plain", {Plain(0), Plain(1), Plain(2), Plain(3)}, 0, 0));  // tiles 0..3
    // Level 4 with seed 1 repeats the last growth frame of the Grass sprite in TerrainSprites. The
    // bog, tree and mutant tiles match theirs in the same way, so colours and seeds must be
    // changed in both places.
    add(Grass(4, kGrassLush, kGrassDeep, 1));                                            // 4 grass
    add(Bog(4));                                                                         // 5 bog
    add(Tree(4, Hex(0x3FA34A), Hex(0x7B3FBF), false, 11));                               // 6 plum tree
    add(Tree(4, Hex(0x66C23A), col::kOrange, false, 12));                                // 7 orange bush
    tiles.push_back(TileSprite("Water", WaterTile(1)));                                  // 8
    tiles.push_back(TileSprite("Pond", Pond()));                                         // 9
    for (int v = 0; v < 3; ++v)
        add(Plain((v + 1) % 4));                                                         // 10..12
    add(Sand(0, 0, 13));                                                                 // 13, 14 sand
    add(Sand(0, 0, 14));
    add(Flowers(0));                                                                     // 15 meadow flowers
    // Rock tiles take their own tile number as the seed, which gives each a different arrangement
    // of stones.
    add(Rock(16, kRock));                                                                // 16..19 rock
    add(Rock(17, kRock));
    add(Rock(18, kRock));
    add(Rock(19, kRock));
    // Even steps give flowers and odd ones plain meadow: Flowers(0), Plain(1), Flowers(2),
    // Plain(3). Tile 20 is thus the same picture as tile 15.
    for (int v = 0; v < 4; ++v)
        add(v % 2 ? Plain(v) : Flowers(v));                                              // 20..23
    add(Tree(4, Hex(0x2F9E5A), Hex(0x3A6B2A), true, 24));                                // 24 pine
    add(Tree(4, Hex(0x56B83A), col::kRed, false, 25));                                 // 25 apple tree
    add(Den());                                                                          // 26
    tiles.push_back(TileSprite("Cave", Cave()));                                         // 27
    add(FencePostTile(false));                                                           // 28, 29
    add(FencePostTile(true));
    add(Plain(2));                                                                       // 30, 31
    add(Plain(3));
    add(Rock(32, Hex(0xC9A27A)));                                                        // 32 soft rock
    // 33..47 beach: plain sand, the four shores, outer and inner corners.
    const int shores[][2] = {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {8, 0}, {3, 0}, {6, 0}, {12, 0},
                             {9, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 0}, {5, 0}};
    // Each pair holds the water and corner bits for Sand. Tile 38 is k = 5 with {3, 0}, sea at the
    // top and right; tile 42 is k = 9 with {0, 1}, only the top left corner wet. The loop count
    // must match the table.
    for (int k = 0; k < 15; ++k)
        add(Sand(shores[k][0], shores[k][1], 33 + k));
    add(Rock(48, Hex(0x7E86A8)));                                                        // 48 blue rock
    // 49..63 forest: closed, open on each side and at the corners.
    const int opens[] = {0, 0, 0, 1, 2, 4, 8, 3, 6, 12, 9, 5, 10, 0, 0};
    // Tile 52 is k = 3 and opens at the top, while tile 60 is k = 11 with 5, open at top and
    // bottom. The closed tiles differ only in their speckles, through the seed.
    for (int k = 0; k < 15; ++k)
        add(Forest(opens[k], 49 + k));
    add(LabFloor(0));                                                                    // 64, 65 vial world
    add(LabFloor(1));
    add(Rock(66, Hex(0x8C6E5A)));                                                        // 66 red rock
    add(Plain(0));                                                                       // 67, 68
    add(Plain(1));
    add(Mutant(4));                                                                      // 69 mutant grass
    return tiles;
}

// Frame n shows food level n, from 0 to 4. The parameter is a plain function pointer, so a lambda
// passed here must not capture anything.
std::vector<Image> GrowthFrames(Image (*draw)(int food))
{
    std::vector<Image> frames;
    for (int food = 0; food < 5; ++food)
        frames.push_back(draw(food));
    return frames;
}

Image FenceSprite(bool vertical, bool onWater)
{
    // The long side is one 32 pixel tile plus a margin of 4 at each end. The end posts start at 2
    // and 34, exactly a tile apart, so the posts of adjoining pieces fall on each other.
    Image img = vertical ? Image(8, 40) : Image(40, 12);
    Rgba rail = col::kWood, post = col::kBrown;
    if (vertical) {
        FillRect(img, 2, 4, 2, 32, rail);
        FillRect(img, 5, 4, 2, 32, rail);
        for (int y : {2, 18, 34})
            FillRect(img, 2, y, 5, 5, post);
    } else {
        FillRect(img, 4, 3, 32, 2, rail);
        FillRect(img, 4, 7, 32, 2, rail);
        for (int x : {2, 18, 34})
            FillRect(img, x, 1, 4, 10, post);
    }
    // Shading comes before the outline so that it works on the fence's own edges and leaves the
    // ink line as it is.
    ShadeEdges(img, 0.25f, 0.25f);
    Outline(img, WithAlpha(col::kInk, 160));
    // Foam goes on last, over the outline, and crosses the lowest row of each post: rows 6, 22 and
    // 38 when vertical, row 10 when horizontal.
    if (onWater) {
        for (int k = 0; k < 3; ++k) {
            int x = vertical ? 0 : 1 + k * 16, y = vertical ? 6 + k * 16 : 10;
            FillRect(img, x, y, 7, 1, kFoam);
        }
    }
    return img;
}

std::vector<Sprite> FenceSprites()
{
    // +0 top edge, +1 left edge, +2/+3 never drawn, +4/+5 the same over water.
    std::vector<Sprite> out;
    // The hot spot (4, 4) skips the canvas margin, so a piece placed at a tile's corner straddles
    // the tile's edge instead of lying inside it.
    out.push_back(Sprite{"Fence", 4, 4, {FenceSprite(false, false)}});
    out.push_back(Sprite{MemberName("Fence", 1), 4, 4, {FenceSprite(true, false)}});
    out.push_back(Sprite{MemberName("Fence", 2), 4, 4, {FenceSprite(false, false)}});
    out.push_back(Sprite{MemberName("Fence", 3), 4, 4, {FenceSprite(true, false)}});
    out.push_back(Sprite{MemberName("Fence", 4), 4, 4, {FenceSprite(false, true)}});
    out.push_back(Sprite{MemberName("Fence", 5), 4, 4, {FenceSprite(true, true)}});
    return out;
}

Image HoleSprite(Rgba rim, Rgba pit)
{
    Image img(12, 8);
    FillEllipse(img, 6, 4, 6, 4, rim);
    // The pit sits half a pixel lower than the rim, which leaves about 1.7 pixels of rim above it
    // and 0.7 below, so the hole seems to be viewed at a slant.
    FillEllipse(img, 6, 4.5f, 4.5f, 2.8f, pit);
    return img;
}
}

std::vector<Sprite> TerrainSprites()
{
    // The map tiles come first, so an index into the first 67 entries is the same as in MapTiles;
    // the four Plain frames make these up to 70 tiles.
    std::vector<Sprite> out = MapTiles();
    out.push_back(Frames("Grass", GrowthFrames([](int f) { return Grass(f, kGrassLush, kGrassDeep, 1); }), 0, 0));
    out.push_back(Frames("GrassBog", GrowthFrames(Bog), 0, 0));
    out.push_back(Frames("GrassPine", GrowthFrames([](int f) { return Tree(f, Hex(0x2F9E5A), Hex(0x3A6B2A), true, 24); }), 0, 0));
    out.push_back(Frames("Apple", GrowthFrames([](int f) { return Tree(f, Hex(0x56B83A), col::kRed, false, 25); }), 0, 0));
    out.push_back(Frames("GrassPlum", GrowthFrames([](int f) { return Tree(f, Hex(0x3FA34A), Hex(0x7B3FBF), false, 11); }), 0, 0));
    out.push_back(Frames("GrassOrange", GrowthFrames([](int f) { return Tree(f, Hex(0x66C23A), col::kOrange, false, 12); }), 0, 0));
    out.push_back(Frames("NGrass", GrowthFrames(Mutant), 0, 0));
    // The loop keeps the temporary list alive until it ends, so its sprites can be moved out
    // instead of copied.
    for (Sprite& s : FenceSprites())
        out.push_back(std::move(s));
    out.push_back(Still("Hole", HoleSprite(Hex(0x8A5A2E), Hex(0x2E1F12)), 0, 0));
    out.push_back(Still(MemberName("Hole", 1), HoleSprite(Hex(0x8F77C9), Hex(0x2A1A4A)), 0, 0));
    return out;
}
