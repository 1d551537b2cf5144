// Items, one picture per item type in type order, drawn small enough to sit in a
// creature's mouth or on a shop shelf. Every item's hot spot is its centre.
#include <string>

#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Sheets.h"

namespace {
// Turns rows of letters into a picture, top row first, one letter a pixel. The letters are looked
// up in the shared ink palette, so changing a colour there changes all the items drawn this way,
// and the cork in ArtIsland.cpp too.
Image Px(std::initializer_list<const char*> rows)
{
    return FromPixels(rows, InkPalette());
}

Image Hay()
{
    return Px({"......k.......", "...k.khk.k....", "..khkhhkhk.k..", ".khhhhhhhhkhk.", "khhUhhhUhhhhhk",
               "khUhhhUhhhUhhk", "kUhhUhhhUhhUhk", ".kkkkkkkkkkkk."});
}

// The two R rows, 3 and 7, are the bands that tie the bale; the scattered U letters only break up
// the flat straw.
Image HayBale()
{
    return Px({".kkkkkkkkkkkkkk.", "khhhhhhhhhhhhhhk", "kUhhhhUhhhhhhUhk", "kRRRRRRRRRRRRRRk",
               "khhhUhhhhhUhhhhk", "khhhhhhhUhhhhhhk", "kUhhhhhhhhhhhUhk", "kRRRRRRRRRRRRRRk",
               "khhhhUhhhhhhhhhk", "kUhhhhhhUhhhhhhk", ".kkkkkkkkkkkkkk."});
}

Image Apple()
{
    return Px({"....k.kk..", "....knllk.", "..kkknkk..", ".krrrrrwk.", "krrrrrrrwk", "krrrrrrrrk",
               "krrrrrrrrk", "kRrrrrrrRk", ".kRRrrRRk.", "..kkkkkk.."});
}

Image Beer()
{
    return Px({".kkkkkkk...", "kwwwwwwwk..", "kwwswwwwkk.", "kyyyyyyykyk", "kyYyyyyyk.k", "kyYyyyyyk.k",
               "kyYyyyyyk.k", "kyYyyyyykyk", "kyyyyyyykk.", "kyyyyyyyk..", ".kkkkkkk..."});
}

Image HotSauce()
{
    return Px({"..kkk..", "..kGk..", "..kGk..", ".kkrkk.", "krrrrrk", "krwrrrk", "krrrrrk", "kyyyyyk",
               "kyoyoyk", "kyyyyyk", "krrrrrk", "kRrrrRk", ".kkkkk."});
}

// Both versions end on the same 12 x 13 canvas, though the plain one needs no halo. This keeps the
// canister in the same place around the hot spot when one picture is swapped for the other.
Image Plutonium(bool glow)
{
    Image img = Px({".kkkkkk.", "kddddddk", "kGGGGGGk", "kGyGGyGk", "kGGyyGGk", "kGyyyyGk", "kGGyyGGk",
                    "kGyGGyGk", "kGGGGGGk", "kddddddk", ".kkkkkk."});
    if (glow) {
        Recolor(img, col::kGreen, Hex(0xB1FF7D));
        Recolor(img, col::kYellow, col::kWhite);
    }
    Image out(12, 13);
    // The halo fills the whole canvas and has to go down before the canister, which is then copied
    // over its middle. Painted afterwards, it would tint the canister as well.
    if (glow) {
        FillEllipse(out, 6, 6.5f, 6, 6.5f, WithAlpha(Hex(0xB1FF7D), 110));
    }
    // The canister is 8 x 11, so the offset (2, 1) leaves two free columns on both sides and one
    // free row above and below.
    Blit(out, img, 2, 1);
    return out;
}

Image Fossil()
{
    return Px({"...kkkkk....", "..kaaaaak...", ".kaakkkaak..", "kaakaaaakak.", "kaakakkakak.",
               "kaakakaaaak.", "kaaakkkaak..", ".kaaaaaak...", "..kkaaaakk..", "....kkkk...."});
}

// The x letters in columns 1 to 3 of rows 5 to 7 form the crossed-out eye. It sits at the far
// left, and the legs rise above row 4, so both stay away from the middle that the tag covers.
Image Carcass()
{
    // A dead beast on its back, larger than the red tag with its portions that
    // the scene draws over its middle: the legs, the crossed-out eye and a bone
    // show around the tag, so it never passes for a runner's race number.
    return Px({"....kk...kk.......kk...kk..", "....knk..knk......knk..knk.", "....knk..knk......knk..knk.",
               "....knk..knk......knk..knk.", ".kkkknkkkknkkkkkkkknkkkknkk", "kxnxknnnnnnnnnnnnnnnnnnnnnk",
               "knxnknnnnnnnnnnnnnnnnnnnnnk", "kxnxknnnnnnnnnnnnnnnnnnnkkk", "knnnknnnnnnnnnnnnnnnnnnnkww",
               "kCnnknnnnnnnnnnnnnnnnnnnkww", "kCCnknnnnnnnnnnnnnnnnnnnkkk", ".kCCkCCCCCCCCCCCCCCCCCCCk..",
               "..kkkCCCCCCCCCCCCCCCCCCCk..", "....kkkkkkkkkkkkkkkkkkkkk.."});
}

Image Dung()
{
    return Px({"..x.....x.", "....kk....", "...knnk...", "..knDnnk..", ".knnnnDnk.", "knDnnnnnnk",
               "kkkkkkkkkk"});
}

Image Trophy()
{
    return Px({"kkkkkkkkkkkk", "kYyyyyyyyyYk", "kYywyyyyyyYk", ".kYwyyyyyYk.", ".kYyyyyyyYk.", "..kYyyyyYk..",
               "...kYyyYk...", "....kYYk....", "....kYYk....", "...kYyyYk...", "..kuuuuuuk..",
               "..kuUuuuuk..", "..kkkkkkkk.."});
}

Image ChampionTrophy()
{
    // The big two-handled cup with a star.
    return Px({"..kkkkkkkkkk..", ".kYyyyyyyyyyYk.", "kkYywyyyyyyYkk.", "kYkYwyyyyyyYkYk", "kYkYyyyryyyYkYk",
               ".kkYyyrrryyYkk.", "...kYyyryyYk...", "....kYyyyYk....", ".....kYYYk.....", "......kYk......",
               "......kYk......", ".....kYYYk.....", "....kRRRRRk....", "....kRyyyRk....", "....kkkkkkk...."});
}

Image VipCard()
{
    Image img(15, 10);
    // A full ink tile with a gold one laid a pixel inside it makes the border, so no Outline call
    // is needed and the lettering gets no rim.
    RoundRect(img, 0, 0, 15, 10, 1, col::kInk);
    RoundRect(img, 1, 1, 13, 8, 1, col::kGold);
    FillRect(img, 1, 2, 13, 1, col::kYellow);
    // Five-pixel letters starting at row 4 end at row 8, the last gold row. One row lower, they
    // would run into the ink border at row 9.
    DrawText(img, 2, 4, "VIP", col::kDarkRed);
    return img;
}

// The vial's glass frames the nucleotide dots the gene lab draws into it:
// x -7..+6 and y -1..+7 around the hot spot (8, 7), a neck two pixels wide.
Image Vial()
{
    Image img(16, 17);
    Rgba glass = Hex(0xD8F3FF, 200), rim = col::kInk;
    FillRect(img, 6, 0, 4, 2, col::kWood);  // cork
    FillRect(img, 6, 2, 4, 5, glass);
    // The body starts at row 6, the neck's last row, so the two pieces of glass overlap and leave
    // no gap. The sides then widen down to row 12 and drop straight to the base.
    FillPolygon(img, {{6, 6}, {10, 6}, {15.5f, 12}, {15.5f, 16}, {0.5f, 16}, {0.5f, 12}}, glass);
    // The rim is drawn while the picture holds just the cork and the glass. The liquid and the
    // glint follow, so they lie inside the bottle without an ink edge of their own.
    Outline(img, rim);
    FillRect(img, 2, 13, 12, 2, WithAlpha(col::kTeal, 160));
    Put(img, 7, 3, col::kWhite);
    return img;
}

Image Floppy()
{
    return Px({"kkkkkkkkkkk.", "kBBkssssskBk", "kBBksskdskBk", "kBBksskdskBk", "kBBkssssskBk", "kBBBkkkkkBBk",
               "kBBBBBBBBBBk", "kBwwwwwwwwBk", "kBwkkkkkkwBk", "kBwwwwwwwwBk", "kBwwwwwwwwBk", "kkkkkkkkkkkk"});
}

// The two pictures share their width and their first three rows, handle included. The open one
// shows the green contents in place of the closed lid and its clasp.
Image Briefcase(bool open)
{
    if (open)
        return Px({"....kkkkkk....", "...kDk..kDk...", "kkkkkkkkkkkkkk", "knGGGGGGGGGGnk", "knGwGGGGwGGGnk",
                   "knGGGGGGGGGGnk", "knGGGwGGGGwGnk", "knnnnnnnnnnnnk", "kkkkkkkkkkkkkk"});
    return Px({"....kkkkkk....", "...kDk..kDk...", "kkkkkkkkkkkkkk", "knnnnnnnnnnnnk", "knnnnnnnnnnnnk",
               "kDDDDDYYDDDDDk", "knnnnnYYnnnnnk", "knnnnnnnnnnnnk", "knnnnnnnnnnnnk", "kkkkkkkkkkkkkk"});
}

// Both states are 14 x 10, so the chest stays put when the scene swaps one picture for the other.
// Keep the sizes equal when editing either.
Image Chest(bool open)
{
    if (open)
        return Px({".kkkkkkkkkkkk.", "kuuuuuuuuuuuuk", "kDDDDDDDDDDDDk", "kkkkkkkkkkkkkk", "kyYyyYyyYyyYyk",
                   "kuyyYyyYyyYyuk", "kYYYYYYYYYYYYk", "kuuuuuYYuuuuuk", "kuuuuuuuuuuuuk", "kkkkkkkkkkkkkk"});
    return Px({"..kkkkkkkkkk..", ".kuuuuuuuuuuk.", "kuUuuuuuuuuUuk", "kYYYYYYYYYYYYk", "kuuuuukkuuuuuk",
               "kuuuuukYkuuuuk", "kuuuuuukuuuuuk", "kuuuuuuuuuuuuk", "kYYYYYYYYYYYYk", "kkkkkkkkkkkkkk"});
}

Image Cactus()
{
    return Px({"....kk....", "...kGGk...", "...kGlk.k.", ".k.kGlkkGk", "kGkkGlkGlk", "kGlkGlGGk.",
               ".kGGGlkk..", "..kkGlk...", "...kGlk...", "..kkkkkk..", "..kooook..", "..kooook..",
               "...kkkk..."});
}

Image Vase()
{
    return Px({"..kkkkk...", "..kwwwk...", "...kwk....", "..kwwwk...", ".kwBwBwk..", "kwBwwwBwk.",
               "kwwBBBwwk.", "kwBwwwBwk.", ".kwBwBwk..", "..kwwwk...", "..kkkkk..."});
}

Image SmallMap()
{
    return Px({".kkkkkkkkkk.", "kaaaaaaaaaak", "kaalaaaaraak", "kallaaaRrRak", "kaalaaaaraak",
               "kaaaa...aaak", "kaaa.aa.aaak", "kaaaaaaaaaak", ".kkkkkkkkkk."});
}

// The 4 x 4 fill leaves a one-pixel ink border on the 6 x 6 tile. The four nucleotide items differ
// in nothing but the colour passed in.
Image Nucleotide(Rgba c)
{
    Image img(6, 6);
    RoundRect(img, 0, 0, 6, 6, 1, col::kInk);
    FillRect(img, 1, 1, 4, 4, c);
    return img;
}

Image Stripes()
{
    return Px({"kkkkkkkkkkkkkk", "kwwwwwwwwwwwwk", "krrrrrrrrrrrrk", "kwwwwwwwwwwwwk", "krrrrrrrrrrrrk",
               "kwwwwwwwwwwwwk", "kkkkkkkkkkkkkk"});
}

Image Spring()
{
    return Px({"kkkkkkkkkk", "kddddddddk", "kkkkkkkkkk", "..kskk....", "...kksk...", "..kskk....",
               "...kksk...", "..kskk....", "...kksk...", "kkkkkkkkkk", "kddddddddk", "kkkkkkkkkk"});
}

Image RamBarItem()
{
    return Px({"kkkkkkkkkkkkkk", "kssssssssssssk", "kkskkkkkkkkskk", ".ksk......ksk.", ".ksk......ksk.",
               "kkskkkkkkkkskk", "kssssssssssssk", "kkkkkkkkkkkkkk"});
}

Image Sneakers()
{
    return Px({"...kkkk.......", "..kbbbbk......", "..kbwbwbkkk...", ".kbbbbbbbbbk..", "kbbbbbbbbbbbk.",
               "kwwwwwwwwwwwwk", "kkkkkkkkkkkkkk"});
}

Image BowTie()
{
    return Px({"kk.......kk", "krkk...kkrk", "krrrkkkrrrk", "krrrkrkrrrk", "krrrkkkrrrk", "krkk...kkrk",
               "kk.......kk"});
}

Image Cravat()
{
    return Px({"kkkkkkkk", "kmmwmmmk", ".kmmmmk.", "..kmmk..", ".kmwmmk.", ".kmmmwk.", "kmmwmmmk", "kmmmmwmk",
               "kmwmmmmk", ".kmmmmk.", "..kkkk.."});
}

Image TopHat()
{
    return Px({"..kkkkkkkk..", "..kxxxxxxk..", "..kxxxxxxk..", "..kxxxxxxk..", "..kxxxxxxk..", "..krrrrrrk..",
               "..kxxxxxxk..", "kkkkkkkkkkkk", "kxxxxxxxxxxk", "kkkkkkkkkkkk"});
}

Image Toque()
{
    return Px({"..kkk.kkk...", ".kwwwkwwwk..", "kwwwwwwwwwk.", "kwwswwwswwk.", "kwwwwwwwwwk.", ".kwwwwwwwk..",
               ".kwswswswk..", ".kwwwwwwwk..", ".kkkkkkkkk.."});
}

// Both pairs are 13 x 5, so they share the same centre. They differ in shape as well as in tint:
// the dark pair has uneven lenses, so it can't be made by recolouring the clear one.
Image Glasses(bool dark)
{
    if (dark)
        return Px({"kkkkkk.kkkkkk", "kxxxxxkkxxxxk", "kxwxxxk.kxwxk", "kxxxxxk.kxxxk", ".kkkkk...kkk."});
    return Px({".kkkk...kkkk.", "kcwcck.kcwcck", "kcccckkkcccck", "kcccck.kcccck", ".kkkk...kkkk."});
}

Image BallAndChain()
{
    Image img(15, 12);
    // The links are centred at (2.5, 2.5), (5.5, 3.7) and (8.5, 4.9). Their spacing of about 3.2
    // is less than their width of 4, so they overlap and read as a chain. The ball is painted next
    // and covers most of the last link.
    for (int k = 0; k < 3; ++k)
        Ring(img, 2.5f + k * 3, 2.5f + k * 1.2f, 2, 1, col::kGrey);
    FillCircle(img, 10.5f, 7.5f, 4.5f, col::kDarkGrey);
    FillCircle(img, 9, 6, 1.5f, col::kGrey);
    Outline(img, col::kInk);
    return img;
}

Image JetEngine()
{
    return Px({"..kkkkkkkkkkk...", ".kssssssssssskk.", "kdkssgssgssskrrk", "kdksssssssssskyk",
               "kdkssgssgssskrrk", ".kssssssssssskk.", "..kkkkkkkkkkk..."});
}

Image BalloonItem()
{
    return Px({"..kkkk..", ".krrrrk.", "krwrrrrk", "krwrrrrk", "krrrrrrk", "krrrrrrk", ".krrrrk.", "..kRRk..",
               "...kk...", "...k....", "....k...", "...k....", "....k...", "...k...."});
}

Image Rollerblades()
{
    return Px({"..kkkk........", ".kBBBBk.......", ".kBwBBk.......", ".kBBBBkkkk....", ".kBBBBBBBBk...",
               "kBBBBBBBBBBk..", "kkkkkkkkkkkk..", ".kdk.kdk.kdk..", ".kgk.kgk.kgk..", "..k...k...k..."});
}

Image Stilts()
{
    return Px({".kk...kk.", ".kuk..kuk", ".kuk..kuk", "kkukkkkuk", "kUukkkUuk", ".kuk..kuk", ".kuk..kuk",
               ".kuk..kuk", ".kuk..kuk", ".kuk..kuk", ".kuk..kuk", ".kuk..kuk", ".kuk..kuk", ".kkk..kkk"});
}

Image ClownNose()
{
    return Px({".kkkkk.", "krwrrrk", "krwrrrk", "krrrrrk", "krrrrrk", "kRrrrRk", ".kkkkk."});
}

// Cowboy boots double as the worn decal, drawn at native size from the hot spot (8, 10).
Image Boot(Rgba leather, Rgba trim, bool spurs)
{
    // The hot spot (8, 10) is the exact centre of this 16 x 20 canvas. Changing the size, or
    // moving the boot within it, would also shift the worn decal.
    Image img(16, 20);
    FillPolygon(img, {{4, 0}, {7.5f, 2}, {11, 0}, {11, 12}, {4, 12}}, leather);               // shaft
    // The foot begins at row 11, inside the shaft that ends at 12, so the two pieces join without
    // a seam.
    FillPolygon(img, {{4, 11}, {11, 11}, {13, 14}, {16, 16.5f}, {15, 18}, {3, 18}, {3, 14}}, leather);  // foot
    FillRect(img, 3, 18, 4, 2, col::kDarkWood);                                             // heel
    FillRect(img, 7, 18, 8, 1, col::kDarkWood);                                             // sole
    // Stitches zigzag down the shaft: y 3, 5, 7 and 9 give y / 2 of 1, 2, 3 and 4, so x goes 7, 6,
    // 7, 6.
    for (int y = 3; y < 10; y += 2)
        Put(img, 6 + (y / 2) % 2, y, trim);
    Line(img, 8, 4, 9, 8, trim);
    FillRect(img, 4, 1, 2, 1, trim);
    FillRect(img, 9, 1, 2, 1, trim);
    // Spurs are added before the shading and the outline so that they get both, like the rest of
    // the boot. The round part is centred at x 0.5 with radius 1.5, so it reaches past the left
    // edge and just its inner part shows.
    if (spurs) {
        FillRect(img, 0, 16, 3, 1, col::kSteel);
        FillCircle(img, 0.5f, 16.5f, 1.5f, col::kYellow);
    }
    // Shading has to come before Outline. The other way round, the edges it works on would be the
    // ink rim and not the leather.
    ShadeEdges(img, 0.2f, 0.2f);
    Outline(img, col::kInk);
    return img;
}

Image Ribbon(Rgba c)
{
    Image img(11, 15);
    // The tails start at row 7 and the rosette reaches down to row 10. Drawn first, they have
    // their tops hidden and seem to hang from behind it.
    FillTriangle(img, {2, 7}, {5, 7}, {1, 14}, c);
    FillTriangle(img, {6, 7}, {9, 7}, {10, 14}, c);
    // Three discs from large to small leave a darker ring, the ribbon's own colour and a white
    // middle. Any other order would hide one of them.
    FillCircle(img, 5.5f, 5, 5, Darker(c, 0.15f));
    FillCircle(img, 5.5f, 5, 3.5f, c);
    FillCircle(img, 5.5f, 5, 1.8f, col::kWhite);
    Outline(img, col::kInk);
    return img;
}

Image FenceBundle()
{
    return Px({"..kk..kk..kk..", ".kuuk.kuuk.kuuk", ".kuUkkkuUkkkuUk", "kkuUUUUuUUUUuUk", "kUuuuuuuuuuuuuk",
               "kkuukkkuukkkuuk", ".kuuk.kuuk.kuuk", "kkuUkkkuUkkkuUk", "kUUUUUUUUUUUUUk", "kkuukkkuukkkuuk",
               ".kuuk.kuuk.kuuk", ".kkkk.kkkk.kkkk"});
}

Image Memory()
{
    return Px({"kkkkkkkkkkkkkkkk", "kGGGGGGGGGGGGGGk", "kGxxGxxGGxxGxxGk", "kGxxGxxGGxxGxxGk", "kGGGGGGGGGGGGGGk",
               "kYkYkYkYkkYkYkYk", "kkkkkkkkkkkkkkkk"});
}

Image Crown()
{
    return Px({"k....k....k.", "kk..kyk..kk.", "kyk.kyk.kyk.", "kyykyyykyyk.", "kyyyyryyyyk.", "kyyrryrryyk.",
               "kYYYYYYYYYk.", "kkkkkkkkkkk."});
}

Image Meat()
{
    return Px({"...kkkkkk...", ".kkrrrrrrkk.", "krrrpprrrrRk", "krrrrpprrrRk", "krrwwrrrrRk.", "kRrrrrrrRRk.",
               ".kRRRRRRkk..", "..kkkkkk...."});
}

// Pairs a sprite name with its finished picture while the table is built. The name is a bare
// pointer, which is fine for the string literals used here; a name put together at run time would
// have to outlive the table.
struct ItemArt
{
    const char* name;
    Image img;
};
}

std::vector<Sprite> ItemSprites()
{
    // Entry k colours ItemRibbon k + 1, so reordering these swaps the look of the ribbons without
    // any change to their names.
    const Rgba ribbon[] = {Hex(0xE83A57), Hex(0xD8DB30), Hex(0xDB7830), Hex(0x1C570B)};
    // Palette4: the letters G, A, T, C.
    const Rgba nucleotide[] = {Hex(0x36E345), Hex(0xD8DB30), Hex(0xE83A57), Hex(0x4661E8)};
    // The order of this table is the order of the sprites, since the loop below copies it entry by
    // entry: ItemHay lands at index 0, ItemHayBale at 1. A new item must go in at the place of its
    // type, because inserting it elsewhere shifts all that follow.
    std::vector<ItemArt> items = {
        {"ItemHay", Hay()},
        {"ItemHayBale", HayBale()},
        {"ItemApple", Apple()},
        {"ItemBeer", Beer()},
        {"ItemHotSauce", HotSauce()},
        {"ItemPlutonium", Plutonium(false)},
        {"ItemFossil", Fossil()},
        {"ItemCarcass", Carcass()},
        {"ItemDung", Dung()},
        {"ItemTrophy", Trophy()},
        {"ItemChampionTrophy", ChampionTrophy()},
        {"ItemVipCard", VipCard()},
        {"ItemVial", Vial()},
        {"ItemFloppy", Floppy()},
        {"ItemBriefcase", Briefcase(false)},
        {"ItemChest", Chest(false)},
        {"ItemCactus", Cactus()},
        {"ItemVase", Vase()},
        {"ItemTreasureMap", SmallMap()},
        {"ItemGuanine", Nucleotide(nucleotide[0])},
        {"ItemAdenine", Nucleotide(nucleotide[1])},
        {"ItemThymine", Nucleotide(nucleotide[2])},
        {"ItemCytosine", Nucleotide(nucleotide[3])},
        {"ItemRacingStripes", Stripes()},
        {"ItemSuspensionLift", Spring()},
        {"ItemRamBar", RamBarItem()},
        {"ItemSneakers", Sneakers()},
        {"ItemBowTie", BowTie()},
        {"ItemCravat", Cravat()},
        {"ItemTopHat", TopHat()},
        {"ItemToque", Toque()},
        {"ItemGlasses", Glasses(false)},
        {"ItemSunglasses", Glasses(true)},
        {"ItemBallAndChain", BallAndChain()},
        {"ItemJetEngine", JetEngine()},
        {"ItemBalloon", BalloonItem()},
        {"ItemRollerblades", Rollerblades()},
        {"ItemStilts", Stilts()},
        {"ItemClownNose", ClownNose()},
        {"ItemCowboyBoots1", Boot(col::kWood, col::kLightWood, false)},
        {"ItemCowboyBoots2", Boot(col::kDarkWood, col::kRed, false)},
        {"ItemGreatCowboyBoots", Boot(col::kGold, col::kWhite, true)},
        {"ItemCowboyBoots4", Boot(col::kDarkRed, col::kGold, false)},
        {"ItemRibbon1", Ribbon(ribbon[0])},
        {"ItemRibbon2", Ribbon(ribbon[1])},
        {"ItemRibbon3", Ribbon(ribbon[2])},
        {"ItemRibbon4", Ribbon(ribbon[3])},
        {"ItemFences", FenceBundle()},
        {"ItemMemory", Memory()},
        {"ItemCrown", Crown()},
        {"ItemMeat", Meat()},
    };
    std::vector<Sprite> out;
    for (const ItemArt& item : items)
        out.push_back(Still(item.name, item.img));
    // Alternative looks of three items. They are added after the loop so that they don't disturb
    // the positions of the table's entries.
    out.push_back(Still("ItemPlutonium2", Plutonium(true)));
    out.push_back(Still("BriefcaseOpen", Briefcase(true)));
    out.push_back(Still("ChestOpen", Chest(true)));

    // Nucleotide letters: a coloured tile with the letter in double-size pixels.
    std::vector<Image> letters;
    // Must keep the order of the nucleotide colours, as k picks from both arrays. The letter tiles
    // and the small nucleotide items thus share one colour per letter: G has the colour of
    // ItemGuanine, A that of ItemAdenine.
    const char* glyphs[] = {"G", "A", "T", "C"};
    for (int k = 0; k < 4; ++k) {
        Image tile(12, 12);
        RoundRect(tile, 0, 0, 12, 12, 2, col::kInk);
        RoundRect(tile, 1, 1, 10, 10, 2, nucleotide[k]);
        // At scale 2 a 3 x 5 letter measures 6 x 10. Placed at (3, 1) it covers columns 3 to 8 and
        // rows 1 to 10, which centres it and fills the height inside the border; a larger scale
        // would not fit.
        DrawText(tile, 3, 1, glyphs[k], col::kWhite, 2);
        letters.push_back(tile);
    }
    // One sprite holds all four letters, though it is named after the first: frame 0 is G, 1 is A,
    // 2 is T and 3 is C.
    out.push_back(Frames("LetterG", letters));
    return out;
}
