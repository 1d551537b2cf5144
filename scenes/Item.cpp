/*
 * Implements the items that lie about in a scene or show as icons: their sprite, size, charge,
 * ageing, genome, drawing and saving. The subKind field decides nearly everything, and Refresh
 * derives the sprites and size from it, so Refresh has to run after the type changes or is loaded.
 * Update counts the age that opens briefcases and rots carcasses, and Render turns the same fields
 * into pictures. A genome is made on demand or copied in, and for a vial it is also boiled down to
 * a hash that fixes its dots.
 */
#include "scenes/Item.h"

#include "creatures/GenomePack.h"
#include "creatures/Population.h"
#include "engine/ByteStream.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/SceneHost.h"
#include "scenes/ItemKind.h"
#include "world/WorldLimits.h"

#include <cmath>

namespace {

constexpr int kItemBale = 1;
constexpr int kItemFossil = 6;
constexpr int kItemDung = 8;
constexpr int kItemDisk = 13;
constexpr int kItemBriefcase = 14;
constexpr int kItemChest = 15;
constexpr int kItemTreasureMap = 18;

constexpr int kOpenAtUpdate = 60;
constexpr int kRotStartsAt = 600;
constexpr int kRotEvery = 30;
constexpr int kVialDots = 20;
constexpr int kVialShimmerSteps = 15;
constexpr int kPlutoniumBlinkCycle = 20;
constexpr float kPixelsPerUnit = 16.0f;
constexpr float kLetterSpriteScale = 1.0f / 24;
constexpr float kTreasureMapScale = 0.25f;
constexpr float kTreasureMapIconScale = 0.0625f;
const b2Vec2 kTreasureMapSize(2.375f, 1.5f);
const uint32_t kBaleTextColour = kNamedColours[16];
const uint32_t kCarcassBoxColour = kNamedColours[15];

const char* const kRandomAnimals[] = {"dino", "alligator", "moose", "tiger", "bear", "giraffe",
                                      "impala", "rabbit", "cow", "human", "dachshund"};

// Guards Palette4 and the letter sprites, both of which are indexed by allele.
bool IsAllele(int allele)
{
    return allele >= 0 && allele < kAlleleCount;
}

bool IsLetterType(int type)
{
    // The four letter types have consecutive numbers, so subKind - kItemGuanine gives the allele
    // directly.
    return type >= kItemGuanine && type <= kItemCytosine;
}

// The letter sprites follow "LetterG" in the order G, A, T, C. Looked up each
// time: the sprite table can be freed and built again.
int LetterSprite(int allele)
{
    return TextureIndex("LetterG") + allele;
}

// The item sprites follow "ItemHay" in type order.
int FirstItemSprite()
{
    return TextureIndex("ItemHay");
}

// Fossils and vials hold a genome of a random source: 30 % crazy horse, 4 % freak,
// the rest one of eleven animals.
const char* RandomGenomeSource()
{
    int r = RandomInt(100);
    if (r < 30)
        return "crazy horse";
    if (r >= 96)
        return "freak";
    return kRandomAnimals[RandomInt(11)];
}

// Gives the population an item's genome is drawn from, or null for a type that carries none.
// Fossils and vials roll anew on each call, so the result is not repeatable.
const char* GenomeSourceFor(int type)
{
    switch (type) {
    case kItemHay:
    case kItemBale:
        return "hay";
    case 2:
        return "appletree";
    case kItemBeer:
        return "yeast";
    case kItemHotSauce:
        return "pepper";
    case kItemCarcass:
    case kItemDung:
        return "crazy horse";
    case kItemDisk:
        return "freak";
    case kItemFossil:
    case kItemVial:
        return RandomGenomeSource();
    default:
        return nullptr;
    }
}

// A number written under a hay bale or on a carcass: its charge in whole portions.
void DrawPortions(const Item& item, float s, uint32_t colour)
{
    if (!Font::softsquare)
        return;
    // Ten units of charge make a portion and the rest is cut off: an amount of 47 shows 4, and 7
    // shows 0.
    Font::softsquare->DrawText(item.centre.x, item.centre.y + 4 * s, 2, s, colour,
                               StrFormat("%d", item.amount / 10).c_str());
}

// One pixel of shimmer: the offset list (0, 1, 0, -1) picked by the dot's mode.
// r counts from the item's age, which may be below 0.
int Shimmer(int mode, int r)
{
    static const int kOffsets[4] = {0, 1, 0, -1};
    // Clearing the sign bit keeps the remainders below from going negative, which would index in
    // front of the table.
    r &= 0x7FFFFFFF;
    // Mode 0 stands still, 1 swings between 0 and 1, 2 between 0 and -1, and 3 and up run through
    // all four offsets.
    if (mode == 1)
        return kOffsets[r % 2];
    if (mode == 2)
        return kOffsets[2 + r % 2];
    if (mode >= 3)
        return kOffsets[r % 4];
    return 0;
}

// The vial's dots: fixed places per genome hash, drawn under the hash as seed so
// the game's own random sequence is left as it was.
void DrawVialDots(int hash, int counter)
{
    const int t = counter / kVialShimmerSteps;
    // The same hash gives the same random sequence in every frame, and the matching pop must be
    // reached on each path out of here.
    PushRandomSeed(uint64_t(int64_t(hash)));
    for (int i = 0; i < kVialDots; ++i) {
        int h = RandomInt(14);
        int l = RandomInt(9);
        // The flask's outline: from row 6 down all 14 columns count, and above that it narrows.
        // Row 2 keeps columns 4 to 9, row 0 only 6 and 7. The test uses the place before shimmer,
        // so each frame draws the same count of random numbers and the dots do not jump about.
        bool inFlask = l >= 6 || (6 - l <= h && h < l + 8);
        if (!inFlask)
            continue;
        int m = RandomInt(6);
        int o = RandomInt(6);
        int r = RandomInt(15) + t;
        int v = RandomInt(15) + t;
        h += Shimmer(m, r);
        l += Shimmer(o, v);
        int c = RandomInt(4);
        FillRect(float(h - 7), float(l - 1), 1, 1, Palette4[c]);
    }
    PopRandomSeed();
}

} // namespace

bool IsItemType(int type)
{
    return type >= 0 && type < kItemKindCount;
}

Item::Item() : MapActor(kEntityItem) {}

// The type must be set before the two calls, as both the sprite and the charge follow from it.
Item::Item(int type, float x, float y) : MapActor(kEntityItem)
{
    subKind = type;
    centre = b2Vec2(x, y);
    Refresh();
    ResetCharge();
}

Item* Item::ItemBare()
{
    return new Item();
}

Item::~Item()
{
    // The item owns its genome; deleting a null one does nothing.
    delete genome;
}

int Item::FoodKind() const
{
    return IsItemType(subKind) ? ItemKindFoodKind(subKind) : kFoodNone;
}

void Item::ResetCharge()
{
    amount = IsItemType(subKind) ? ItemKindTable[subKind].charge : 0;
}

// Rebuilds what is not a setting of its own: sprite, altSprite and size, from the type, age and
// genome. The charge is left alone, so a loaded item keeps what remained of it.
void Item::Refresh()
{
    sprite = FirstItemSprite() + subKind;
    // A briefcase or chest that was opened before the save stays open.
    if (subKind == kItemBriefcase && ageTimer >= kOpenAtUpdate)
        sprite = TextureIndex("BriefcaseOpen");
    else if (subKind == kItemChest && ageTimer >= kOpenAtUpdate)
        sprite = TextureIndex("ChestOpen");
    // altSprite has two uses: for plutonium it is the second picture of the blink, for a vial it
    // holds the genome hash and is no sprite at all.
    altSprite = -1;
    if (subKind == kItemPlutonium)
        altSprite = TextureIndex("ItemPlutonium2");
    else if (subKind == kItemVial)
        RehashVial();
    if (subKind == kItemTreasureMap)
        size = kTreasureMapSize;
    else
        size = b2Vec2(float(SpriteWidth(sprite) + 2) / kPixelsPerUnit,
                      float(SpriteHeight(sprite) + 2) / kPixelsPerUnit);
}

void Item::PlayGrabSound(bool panned)
{
    if (!IsItemType(subKind))
        return;
    PlaySound("Grab" + ItemKindTable[subKind].soundKey, 100, panned ? PanForX(centre.x) : 0, 1.0f, false);
}

bool Item::ContainsOnMap(float x, float y)
{
    // Here the centre is in pixels while size is in units, hence the conversion. The right and
    // bottom edges are left out, so boxes that touch do not both claim a point.
    const float halfW = size.x * kPixelsPerUnit / 2, halfH = size.y * kPixelsPerUnit / 2;
    return x >= centre.x - halfW && x < centre.x + halfW && y >= centre.y - halfH && y < centre.y + halfH;
}

void Item::Update(bool decay)
{
    ageTimer = AddWithin(ageTimer, 1, -kMaxObjectAge, kMaxObjectAge);
    // Equality makes the sound play on the one step that reaches the opening age. Refresh tests
    // for that age or more, so an item loaded later is shown open without the sound.
    if ((subKind == kItemBriefcase || subKind == kItemChest) && ageTimer == kOpenAtUpdate) {
        PlaySound("BriefcaseOpen", 100, 0, 1.0f, false);
        sprite = TextureIndex(subKind == kItemBriefcase ? "BriefcaseOpen" : "ChestOpen");
    }
    // From age 600 a carcass loses one unit of charge every 30 steps while decay is on. With 3
    // units left at that point it drops to 2 at 600, 1 at 630 and is marked dead at 660.
    if (subKind == kItemCarcass && decay && ageTimer >= kRotStartsAt && ageTimer % kRotEvery == 0) {
        amount -= 1;
        if (amount <= 0)
            dead = true;
    }
    StepFree();
}

void Item::Draw(float scale)
{
    Render(scale, 0.0f, false);
}

void Item::DrawIcon()
{
    Render(1.0f, 0.0f, true);
}

void Item::Render(float s, float angle, bool asIcon)
{
    if (subKind == kItemVial) {
        // The transform is given degrees, while the sprite calls below take the angle as it came
        // in.
        PushTransform(centre, angle * 180.0f / b2_pi, b2Vec2(s, s));
        DrawSprite(sprite, 0, 0);
        DrawVialDots(altSprite, ageTimer);
        PopTransform();
        return;
    }
    if (subKind == kItemTreasureMap) {
        const int map = TextureIndex("treasuremap");
        const float k = (asIcon ? kTreasureMapIconScale : kTreasureMapScale) * s;
        DrawSpriteScaled(map, centre.x, centre.y, k, k);
        return;
    }
    if (IsLetterType(subKind)) {
        // The tile is drawn in units, half a unit wide, so the factor of 16 makes it 8 pixels at s
        // = 1.
        DrawNucleotideTile(subKind - kItemGuanine, centre.x, centre.y, angle, kPixelsPerUnit * s);
        return;
    }
    int shown = sprite;
    // The two pictures take turns, 10 drawn frames each.
    if (subKind == kItemPlutonium && gDrawFrame % kPlutoniumBlinkCycle < kPlutoniumBlinkCycle / 2)
        shown = altSprite;
    if (angle == 0.0f)
        DrawSpriteScaled(shown, centre.x, centre.y, s, s);
    else
        DrawSpriteRotated(shown, centre.x, centre.y, angle, s, s);
    // Icons end here, without the portion number or the carcass's box.
    if (asIcon)
        return;
    if (subKind == kItemBale && amount >= 0) {
        DrawPortions(*this, s, kBaleTextColour);
    } else if (subKind == kItemCarcass) {
        FillRect(centre.x - 8.5f * s, centre.y - 4 * s, 17 * s, 9 * s, kCarcassBoxColour);
        DrawPortions(*this, s, kWhite);
    }
}

// Writes the origin, a flag for the genome, the genome if there is one, and then the base class's
// part. Load reads in exactly this order, so a change to one needs the same change to the other.
void Item::Save()
{
    ByteStream::WriteInt(origin);
    ByteStream::WriteInt(genome ? 1 : 0);
    if (genome)
        PackGenome(genome);
    MapActor::Save();
}

void Item::Load()
{
    origin = ByteStream::ReadInt();
    if (ByteStream::ReadInt() != 0) {
        if (!genome)
            genome = new Genome;
        UnpackGenome(genome);
    }
    MapActor::Load();
    // The type is known only after the base class has loaded. An unknown one is turned into hay so
    // that Refresh and the table lookups have a valid type, and the item is marked dead.
    if (!IsItemType(subKind)) {
        Log("Item of unknown type %d dropped from the save", subKind);
        subKind = kItemHay;
        dead = true;
    }
    Refresh();
}

void Item::MakeGenome()
{
    // A genome once made is kept, so repeated calls neither roll again nor leak the first one.
    if (genome)
        return;
    const char* source = GenomeSourceFor(subKind);
    if (!source)
        return;
    genome = new Genome;
    GenomeFromPopulation(genome, source);
    // The hash was taken without a genome or not at all, so it has to be worked out now for the
    // dots to match.
    if (subKind == kItemVial)
        RehashVial();
}

void Item::SetGenome(const Genome& src)
{
    if (!genome)
        genome = new Genome;
    *genome = src;
    if (subKind == kItemVial)
        RehashVial();
}

// Sums the alleles, each weighted by its position and by which of the two copies it is in, so that
// moving an allele generally changes the result. An allele of 2 at locus 4 of the second copy adds
// 2 * 5 * 2 = 20. Without a genome the old value stays.
void Item::RehashVial()
{
    if (subKind != kItemVial || !genome)
        return;
    int32_t hash = 0;
    for (int copy = 1; copy <= 2; ++copy) {
        for (int locus = 0; locus < kLocusCount; ++locus) {
            int8_t allele = int8_t(genome->alleles[(copy - 1) * kLocusCount + locus]);
            hash += int32_t(allele) * (locus + 1) * copy;
        }
    }
    altSprite = hash;
}

// The tile is a hexagon half a unit wide and high: a rectangle from -0.2 to 0.2 with a flat
// triangle above and below. Only the letter turns with the angle; the coloured shape stays
// upright.
void DrawNucleotideTile(int allele, float x, float y, float angle, float scale)
{
    if (!IsAllele(allele))
        return;
    const uint32_t colour = Palette4[allele];
    PushTransform(b2Vec2(x, y), 0, b2Vec2(scale, scale));
    FillTriangle(0, -0.25f, 0.25f, -0.2f, -0.25f, -0.2f, colour);
    FillRect(-0.25f, -0.2f, 0.5f, 0.4f, colour);
    FillTriangle(0, 0.25f, -0.25f, 0.2f, 0.25f, 0.2f, colour);
    DrawSpriteRotated(LetterSprite(allele), 0, 0, angle, kLetterSpriteScale, kLetterSpriteScale);
    PopTransform();
}

// Adds the same hexagon and letter to a mesh, in units and without a scale of its own. Its numbers
// repeat those of DrawNucleotideTile, so the two must be changed together to look alike.
void MeshNucleotideTile(Mesh& mesh, int allele, float x, float y, float angle)
{
    if (!IsAllele(allele))
        return;
    const uint32_t colour = Palette4[allele];
    MeshPushTransform(b2Vec2(x, y), 0);
    mesh.AddTriangle(0, -0.25f, 0.25f, -0.2f, -0.25f, -0.2f, colour);
    mesh.AddRect(-0.25f, -0.2f, 0.5f, 0.4f, colour);
    mesh.AddTriangle(0, 0.25f, -0.25f, 0.2f, 0.25f, 0.2f, colour);
    mesh.AddSprite(LetterSprite(allele), 0, 0, angle, kLetterSpriteScale, kLetterSpriteScale);
    MeshPopTransform();
}
