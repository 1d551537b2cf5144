/*
 * Paints the creature card in fixed screen coordinates: background and grid first, then the helix,
 * the text column on the left, the portrait and the buttons. Draw checks that the creature and its
 * record exist, and the private drawing methods rely on that without checking again. The helix
 * needs only a genome, a chromosome number and a step count, so it is worked out afresh each frame
 * and keeps no state. Text is skipped when its font is not loaded.
 */
#include "scenes/HorsePanel.h"

#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/HorseBounds.h"
#include "creatures/Phenotype.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

#include <cmath>

namespace {

const uint32_t kSky = kNamedColours[37];
const uint32_t kInk = kNamedColours[0];
const uint32_t kLabelGrey = kNamedColours[1];
const uint32_t kLightGrey = kNamedColours[2];
const uint32_t kUnknownGrey = kNamedColours[3];
const uint32_t kHoverFill = kNamedColours[4];
const uint32_t kOrange = kNamedColours[16];
const uint32_t kTeal = kNamedColours[20];
const uint32_t kBlue = kNamedColours[21];
const uint32_t kPurple = kNamedColours[24];
const uint32_t kMagenta = kNamedColours[26];
const uint32_t kGreen = kNamedColours[19];
const uint32_t kStrandBack = kNamedColours[1];
const uint32_t kStrandFront1 = kNamedColours[24];
const uint32_t kStrandFront2 = kNamedColours[20];

constexpr int kChromosomes = 20;
constexpr int kMaxHelixLoci = 16;
constexpr float kHelixRadius = 15;
constexpr float kDegrees = 3.14159265f / 180;
constexpr int kChildrenPerColumn = 5;
// "StatusFoal" frames.
constexpr int kStatusFoal = 0;
constexpr int kStatusOld = 1;
constexpr int kStatusDead = 6;

void Text(const Font* font, float x, float y, uint32_t colour, const char* text)
{
    if (font)
        font->DrawText(x, y, 0, 1, colour, text);
}

uint32_t BrandColour(int stable)
{
    // The mask keeps any number within the palette's 16 entries, so -1 gives colour 15 and 16
    // gives colour 0.
    return Palette16[stable & 15];
}

// A relative's name in its brand colour, or "Unknown".
void DrawRelative(int index, float x, float y)
{
    // A missing parent (-1), an index the book does not hold and a record with an empty name all
    // end up as "Unknown".
    const HorseRecord* r = RecordBook::Valid(index) ? RecordBook::Get(index) : nullptr;
    if (r && !r->name.empty())
        Text(Font::capyBold, x, y, BrandColour(r->brandStable), r->name.c_str());
    else
        Text(Font::capyBold, x, y, kUnknownGrey, "Unknown");
}

// Helix geometry: point j of a row of n loci.
struct HelixPoint {
    float y, x1, x2;
    int angle; // degrees, strand 1
};

// A row of n loci has 2n - 1 points, 3 units apart and rising toward the origin: with n = 16 point
// 0 lies at y -93 and point 30 at -3. Each point is 24 degrees on from the last, so 15 points make
// a full turn, and the second strand runs 135 degrees ahead of the first. The sine gives the
// sideways offset as seen from the front.
HelixPoint HelixAt(int j, int n, int t)
{
    HelixPoint p;
    p.y = float(3 * (j + 1 - 2 * n));
    p.angle = t / 4 + 24 * j;
    p.x1 = kHelixRadius * std::sin(float(p.angle) * kDegrees);
    p.x2 = kHelixRadius * std::sin(float(p.angle + 135) * kDegrees);
    return p;
}

bool AtBack(int angle)
{
    // The remainder of a negative number is negative in C++, hence the added turn: -30 becomes 330
    // and counts as front. The half from 91 to 269 degrees is the one turned away.
    int a = ((angle % 360) + 360) % 360;
    return a >= 91 && a <= 269;
}

void DrawStrandSegment(float xa, float ya, float xb, float yb, uint32_t colour)
{
    // Both ends are vertical and 5 units high, so neighbouring segments join without gaps at any
    // slope.
    FillQuad(xa, ya, xa, ya + 5, xb, yb + 5, xb, yb, colour);
}

// Draws the segments of both strands that belong to one side. A segment is sorted by the angle of
// its far end b, so the back pass and the front pass together draw each segment exactly once. With
// no loci the loop does not run.
void DrawStrands(int n, int t, bool back)
{
    for (int j = 1; j <= 2 * n - 2; ++j) {
        const HelixPoint a = HelixAt(j - 1, n, t), b = HelixAt(j, n, t);
        if (AtBack(b.angle) == back)
            DrawStrandSegment(a.x1, a.y, b.x1, b.y, back ? kStrandBack : kStrandFront1);
        if (AtBack(b.angle + 135) == back)
            DrawStrandSegment(a.x2, a.y, b.x2, b.y, back ? kStrandBack : kStrandFront2);
    }
}

void DrawRungs(const Genome* genome, const int32_t* row, int n, int t)
{
    // Rungs sit on every second point, one for each locus: j = 5 uses point 4 and row[2]. Each
    // rung is two halves that meet in the middle, one for each allele.
    for (int j = 1; j <= 2 * n - 1; j += 2) {
        const HelixPoint p = HelixAt(j - 1, n, t);
        const int locus = row[(j - 1) / 2];
        const float mid = (p.x1 + p.x2) / 2;
        // Light grey is the colour that shows unless AlleleColour writes another.
        uint32_t colourA = kLightGrey, colourB = kLightGrey;
        AlleleColour(&colourA, locus, ReduceAllele(AlleleA(genome, locus)));
        AlleleColour(&colourB, locus, ReduceAllele(AlleleB(genome, locus)));
        FillQuad(p.x1, p.y + 1.25f, mid, p.y + 1.25f, mid, p.y + 3.75f, p.x1, p.y + 3.75f, colourA);
        FillQuad(mid, p.y + 1.25f, p.x2, p.y + 1.25f, p.x2, p.y + 3.75f, mid, p.y + 3.75f, colourB);
    }
}

} // namespace

void DrawHelix(const Genome* genome, int c, int t)
{
    if (!genome || c < 0 || c >= kChromosomes)
        return;
    const int32_t* row = chromoMap[c];
    int n = 0;
    // A row ends at -1 or, when full, after 16 entries. The limit is tested first so that a full
    // row is not read past its end.
    while (n < kMaxHelixLoci && row[n] != -1)
        n++;
    // The painting order gives the depth: far strands, then the rungs over them, then the near
    // strands on top.
    DrawStrands(n, t, true);
    DrawRungs(genome, row, n, t);
    DrawStrands(n, t, false);
}

void HorsePanel::Draw()
{
    // Later calls paint over earlier ones, so the order here matters. With no creature the empty
    // card and its grid are still drawn.
    ClearScreen(kSky);
    FillRect(8, 8, 304, 164, kWhite);
    for (int x = 210; x <= 290; x += 16)
        FillRect(float(x), 18, 1, 127, kSky);
    for (int y = 33; y <= 129; y += 16)
        FillRect(195, float(y), 111, 1, kSky);
    if (!creature)
        return;
    if (showHelix) {
        // A full row of 16 loci starts 93 above this origin, at y 35. With a radius of 15 the
        // strands keep between x 159 and 189, just left of the area the portrait is fitted into.
        PushTranslate(174, 128);
        DrawHelix(&creature->genome, chromosome, openSteps);
        PopTransform();
    }
    // The methods below use the record without testing it, so nothing that needs one may move
    // above this line.
    if (!RecordBook::Valid(creature->recordIndex))
        return;
    if (Settings::test == "Deets")
        WriteDemonstrationRecords();
    DrawName();
    DrawHonours();
    DrawAge();
    DrawMeasures();
    // The offspring list starts where the parents end: at y 113, or at 78 when neither parent is
    // known.
    DrawOffspring(DrawParents());
    DrawPortrait();
    DrawButtons(false, false);
    DrawChromosomeButton();
}

void HorsePanel::DrawName()
{
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    const Button* b = FindButton(kNameButton);
    const bool hovered = b && hoveredButton == kNameButton && b->visible;
    if (hovered)
        FillRect(b->x, b->y, b->w, b->h, kHoverFill);
    const char* name = RecordBook::Name(creature->recordIndex);
    Text(Font::capyBold, 14, 22, BrandColour(r->brandStable), name);
    // While typing, the caret shows for 15 of every 30 frames; under a hovering mouse it shows
    // steadily, as a hint that the name can be edited.
    const bool caretBlink = IsTextInputActive() && App::frame % 30 < 15;
    if (b && Font::capyBold && (caretBlink || hovered))
        FillRect(14 + float(Font::capyBold->TextWidth(name)), b->y, 2, b->h, kInk);
}

void HorsePanel::DrawHonours()
{
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    static const int trophy = TextureIndex("ItemTrophy");
    static const int ribbon = TextureIndex("ItemRibbon1");
    // x is the left edge of the next honour. Each one drawn moves it on, so missing honours leave
    // no gap: two race wins without the champion's trophy take it from 14 to 34.
    float x = 14;
    if (r->champion) {
        DrawSprite(trophy + 1, 18, 33);
        x = 24;
    }
    for (int i = 0; i < r->wins; ++i, x += 10)
        DrawSprite(trophy, x + 4, 33);
    for (int k = 0; k < 4; ++k) {
        if (!r->ribbons[k])
            continue;
        DrawSprite(ribbon + k, x + 5.5f, 32);
        x += 12;
    }
    if (r->sumoWins > 0) {
        static const int belt = TextureIndex("SumoBelt");
        DrawSprite(belt, x, 41);
        // The number is written only from the second win on; a bare belt means one.
        if (r->sumoWins > 1)
            Text(Font::habitMono, x + 4, 33, kMagenta, StrFormat("%d", r->sumoWins).c_str());
        x += 14;
    }
    if (creature->IsSmart()) {
        static const int brain = TextureIndex("Brain");
        DrawSprite(brain, x, 37);
        x += 14;
    }
    if (creature->diet == 2) {
        static const int meat = TextureIndex("ItemMeat");
        DrawSprite(meat, x + 5, 33);
        x += 11;
    }
    if (r->modified) {
        static const int gmo = TextureIndex("GMO");
        DrawSprite(gmo, x, 37);
    }
}

int AgeStatusIcon(const Horse& creature)
{
    // The order matters: a creature that died at age 0 shows as dead, not as a foal.
    if (creature.state == kHorseDead)
        return kStatusDead;
    if (creature.age == 0)
        return kStatusFoal;
    // With a lifespan of 10 the last age written as a number is 9, shown as "9/9"; from 10 on the
    // old icon takes its place.
    if (creature.age >= creature.lifespan)
        return kStatusOld;
    return -1;
}

float LifespanTextX(const Font* font, int age)
{
    // TextWidth leaves out the last letter's spacing: one more is where a next
    // letter of the same text would start.
    if (font)
        return 39 + float(font->TextWidth(StrFormat("%d", age).c_str()) + 1);
    return age >= 10 ? 39 + 13 : 39 + 7;
}

void HorsePanel::DrawAge()
{
    static const int status = TextureIndex("StatusFoal");
    Text(Font::quip, 14, 54, kLabelGrey, "Age:");
    const int age = creature->age, lifespan = creature->lifespan;
    const int icon = AgeStatusIcon(*creature);
    if (icon >= 0) {
        DrawSprite(status + icon, 39, 54);
    } else {
        Text(Font::habitMono, 39, 54, kBlue, StrFormat("%d", age).c_str());
        Text(Font::habitMono, LifespanTextX(Font::habitMono, age), 54, kLightGrey, StrFormat("/%d", lifespan - 1).c_str());
    }
    // One dot for each year up to lifespan - 1, the years lived in blue: age 4 with a lifespan of
    // 10 gives four blue dots out of nine.
    for (int i = 0; i < lifespan - 1; ++i)
        FillRect(float(14 + 3 * i), 44, 2, 2, i < age ? kBlue : kHoverFill);
}

void HorsePanel::DrawMeasures()
{
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    if (r->races > 0) {
        Text(Font::quip, 88, 54, kLabelGrey, "Races:");
        Text(Font::habitMono, 124, 54, kGreen, StrFormat("%d", r->races).c_str());
    }
    Text(Font::quip, 14, 66, kLabelGrey, "Ht:");
    Text(Font::quip, 88, 66, kLabelGrey, "Wt:");
    Text(Font::habitMono, 32, 66, kOrange, StrFormat("%.1f", creature->bodyMaxY * 8).c_str());
    Text(Font::habitMono, 108, 66, kOrange, StrFormat("%d", creature->WeightValue()).c_str());
}

float HorsePanel::DrawParents()
{
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    // The section is left out only if both parents are missing. With one known, the other is
    // written as "Unknown".
    if (r->parentA == -1 && r->parentB == -1)
        return 78;
    Text(Font::quip, 14, 78, kLabelGrey, "Parents:");
    DrawRelative(r->parentA, 26, 90);
    DrawRelative(r->parentB, 26, 101);
    return 113;
}

void HorsePanel::DrawOffspring(float y)
{
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    if (r->children.empty())
        return;
    Text(Font::quip, 14, y, kLabelGrey, "Offspring:");
    for (size_t i = 0; i < r->children.size(); ++i) {
        // The first five children fill the left column and the rest go on in the right one. With y
        // = 113 child 0 is written at y 125, and child 6, in row 1 of the right column, at 136.
        const bool first = i < kChildrenPerColumn;
        const float row = float(first ? i : i - kChildrenPerColumn);
        DrawRelative(r->children[i], first ? 26 : 88, y + 12 + 11 * row);
    }
}

// The creature at twice the scene's size with its torso base at (246, 94), shrunk
// and moved as far as it must to stay inside the grid beside the close button.
void HorsePanel::DrawPortrait()
{
    const b2Vec2 anchor(246, 94);
    const b2Vec2 lo(190, 12), hi(308, 148);
    const b2Vec2 base = creature->GetTorsoBase();
    float scale = 2 * pixelsPerUnit;
    b2Vec2 at = anchor;
    b2AABB box;
    // Without bounds the creature is drawn at the plain double scale on the anchor. With them
    // FitBox supplies a factor for the scale and a shift for the anchor.
    if (PosedBounds(*creature, &box)) {
        const BoxFit fit = FitBox(box, base, anchor, scale * (creature->age == 0 ? kFoalScale : 1.0f), lo, hi);
        scale *= fit.scale;
        at += b2Vec2(fit.dx, fit.dy);
    }
    // A point p of the creature lands at at + scale * (p - base), so the torso base falls exactly
    // on at, whatever the scale.
    PushTransform(at - scale * base, 0, b2Vec2(scale, scale));
    creature->Draw(1, false);
    PopTransform();
}

void HorsePanel::DrawChromosomeButton()
{
    const Button* b = FindButton(kChromosomeButton);
    if (!b || !b->visible)
        return;
    FillRect(b->x, b->y, b->w, b->h, kLightGrey);
    // The inner rectangle leaves a border one pixel wide in light grey.
    FillRect(b->x + 1, b->y + 1, b->w - 2, b->h - 2, kPurple);
    if (Font::habitMono)
        Font::habitMono->DrawText(b->x + 3, b->y + 9, 0, 1, kTeal, StrFormat("%02d", chromosome).c_str());
}
