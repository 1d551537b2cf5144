#include "scenes/Item.h"

#include "engine/Draw.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/ItemKind.h"

namespace {

bool IsItemType(int type)
{
    return type >= 0 && type < kItemKindCount;
}

constexpr float kLetterSpriteScale = 1.0f / 24;

bool IsAllele(int allele)
{
    return allele >= 0 && allele < 4;
}

// The letter sprites follow "LetterG" in the order G, A, T, C.
int LetterSprite(int allele)
{
    static int first = TextureIndex("LetterG");
    return first + allele;
}

// The item sprites follow "ItemHay" in type order; looked up once.
int FirstItemSprite()
{
    static int first = TextureIndex("ItemHay");
    return first;
}

} // namespace

Item::Item(int type, float x, float y) : MapActor(kEntityItem)
{
    subKind = type;
    centre = b2Vec2(x, y);
    sprite = FirstItemSprite() + type;
    altSprite = -1;
    size = b2Vec2(float(SpriteWidth(sprite) + 2) / 16, float(SpriteHeight(sprite) + 2) / 16);
    ResetCharge();
}

Item::~Item()
{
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

void Item::Update(bool decay)
{
    ageTimer += 1;
    StepFree();
}

void Item::Draw(float scale)
{
    Render(scale, 0.0f, false);
}

void Item::Render(float scale, float angle, bool asIcon)
{
    if (angle == 0.0f)
        DrawSpriteScaled(sprite, centre.x, centre.y, scale, scale);
    else
        DrawSpriteRotated(sprite, centre.x, centre.y, angle, scale, scale);
}

void Item::SetGenome(const Genome& src)
{
    if (!genome)
        genome = new Genome;
    *genome = src;
    if (subKind == kItemVial)
        RehashVial();
}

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
