// The twenty body colours, the colour slots the parts use and the coat pattern.
#include "creatures/Expression.h"

#include "engine/Draw.h"

#include <utility>

namespace express {
namespace {
// Rgb puts 0xFF in the top byte, so this is opaque black. In Candidates it marks a colour that no
// branch has chosen, which means black itself cannot be offered as c2 or c3.
constexpr uint32_t kNone = Rgb(0, 0, 0);
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

const uint32_t kShades[16] = {
    Rgb(255, 167, 153), Rgb(214, 203, 188), Rgb(214, 166, 96), Rgb(255, 199, 104),
    Rgb(214, 124, 109), Rgb(138, 138, 138), Rgb(216, 219, 48), Rgb(255, 175, 64),
    Rgb(143, 54, 54),   Rgb(71, 49, 15),    Rgb(176, 162, 7),  Rgb(122, 63, 0),
    Rgb(44, 24, 82),    Rgb(149, 201, 188), Rgb(255, 255, 255), Rgb(130, 215, 255),
};
const uint32_t kHoofShades[4] = {Rgb(71, 49, 15), Rgb(71, 49, 15), Rgb(17, 11, 3), Rgb(70, 97, 232)};

bool SameRgb(uint32_t a, uint32_t b)
{
    return (a & kRgbMask) == (b & kRgbMask);
}

// c1 to c3 compete for colours[0], while c4 goes to colours[1] unless I(182) is positive. A branch
// that leaves a member alone keeps the initial value, and a c2 or c3 still at kNone is filled in
// by ExpressBodyColours.
struct Candidates {
    uint32_t c1 = Rgb(214, 146, 44), c2 = kNone, c3 = kNone, c4 = Rgb(214, 203, 188);
};

// The green and yellow families of an animal whose coat loci pick them.
void PlantColours(Candidates& c, int shade, int kind)
{
    // The caller passes shade 1 to 3, so the last else is shade 3, which ignores kind. For shades
    // 1 and 2 a kind outside 0 to 2 assigns nothing and the defaults stand.
    if (shade == 1) {
        if (kind == 0 || kind == 1) {
            c.c1 = Rgb(176, 162, 7);
            c.c2 = Rgb(216, 219, 48);
            c.c3 = Rgb(253, 255, 125);
        } else if (kind == 2) {
            c.c1 = Rgb(219, 120, 48);
            c.c3 = c.c4 = Rgb(255, 199, 104);
        }
    } else if (shade == 2) {
        if (kind == 0) {
            c.c1 = Rgb(54, 227, 69);
            c.c4 = Rgb(219, 120, 48);
            c.c3 = Rgb(125, 255, 136);
        } else if (kind == 1) {
            c.c1 = Rgb(54, 227, 69);
            c.c4 = Rgb(216, 219, 48);
            c.c3 = Rgb(125, 255, 136);
        } else if (kind == 2) {
            c.c1 = Rgb(162, 219, 48);
            c.c4 = Rgb(38, 173, 151);
        }
    } else {
        c.c1 = Rgb(28, 87, 11);
        c.c2 = Rgb(54, 227, 69);
        c.c3 = Rgb(125, 255, 136);
        c.c4 = Rgb(176, 162, 7);
    }
}

void AnimalColours(Candidates& c, int kind, int base)
{
    // A kind of 1 to 3 wins over base, which counts for other kinds alone. Bases 0 and 3 share the
    // final branch, where c1 and c4 keep their defaults.
    if (kind == 1) {
        c.c1 = Rgb(232, 58, 87);
        c.c3 = Rgb(255, 167, 153);
    } else if (kind == 2) {
        c.c1 = Rgb(219, 48, 162);
        c.c4 = Rgb(255, 167, 153);
        c.c3 = Rgb(193, 66, 219);
    } else if (kind == 3) {
        c.c1 = Rgb(201, 60, 89);
        c.c2 = Rgb(214, 124, 109);
        c.c3 = c.c4 = Rgb(255, 167, 153);
    } else if (base == 1) {
        c.c1 = Rgb(122, 63, 0);
        c.c2 = Rgb(214, 146, 44);
        c.c3 = Rgb(214, 166, 96);
    } else if (base == 2) {
        c.c1 = Rgb(71, 49, 15);
        c.c2 = Rgb(122, 63, 0);
        c.c3 = Rgb(214, 146, 44);
        c.c4 = Rgb(214, 166, 96);
    } else {
        c.c2 = Rgb(214, 166, 96);
        c.c3 = Rgb(214, 203, 188);
    }
}

uint32_t DarkMarkColour(int code)
{
    switch (code) {
    case 1:
        return Rgb(70, 97, 232);
    case 2:
        return Rgb(48, 162, 219);
    case 3:
        return Rgb(54, 227, 69);
    default:
        return Rgb(17, 11, 3);
    }
}
} // namespace

void ExpressBodyColours(Expression& e)
{
    Phenotype& p = *e.p;
    uint32_t* colours = p.colours;
    int base = FloorMod(e.I(175), 4);
    int kind = e.I(177), shade = e.I(178), tint = e.I(179);
    Candidates c;
    if (tint == 0 && shade >= 1 && shade <= 3)
        PlantColours(c, shade, kind);
    else
        AnimalColours(c, kind, base);
    // c2 must be settled before c3, because c3 may copy it. With tint 0, shade 2 and kind 3
    // nothing was set, so c2 takes c1, c3 takes c2, and all three become Rgb(214, 146, 44).
    if (SameRgb(c.c2, kNone))
        c.c2 = c.c1;
    if (SameRgb(c.c3, kNone))
        c.c3 = c.c2;

    float shadePick = e.G(180);
    colours[0] = shadePick > 0.66f ? c.c3 : shadePick > 0.33f ? c.c2 : c.c1;
    colours[2] = DarkMarkColour(e.I(181));
    const uint32_t yellow = Rgb(216, 219, 48);
    // Yellow would not show on a yellow body, so brown replaces it. For tint 0, shade 1, kind 0
    // and a pick of 0.5, colours[0] is c2, which is this yellow, and colours[1] becomes Rgb(122,
    // 63, 0).
    if (e.I(182) > 0)
        colours[1] = SameRgb(colours[0], yellow) ? Rgb(122, 63, 0) : yellow;
    else
        colours[1] = c.c4;
    const uint32_t grey = Rgb(220, 220, 220);
    if (e.I(187) == 1) {
        colours[0] = grey;
        if (e.I(188) != 0)
            colours[1] = colours[2] = grey;
    }
    if (e.I(185) == 1)
        std::swap(colours[0], colours[1]);
    else if (e.I(186) == 1)
        std::swap(colours[1], colours[2]);
    p.coatSwapColour = 0;

    colours[4] = kHoofShades[FloorMod(e.I(191), 4)];
    colours[5] = colours[10] = colours[19] = Rgb(255, 255, 255);
    colours[6] = colours[17] = Rgb(232, 58, 87);
    colours[11] = Rgb(255, 167, 153);
    colours[15] = Rgb(219, 48, 162);
    colours[16] = Rgb(17, 11, 3);
    colours[18] = Rgb(70, 97, 232);
    colours[8] = HsvToRgb(e.I(189), 50, 84);
}

void ExpressPatternColours(Expression& e)
{
    Phenotype& p = *e.p;
    // The part fields hold indices into colours, not colour values. The blocks run from weakest to
    // strongest, a later one overwriting slots an earlier one set.
    if (e.I(176) > 0) {
        if (e.I(192) > 0) {
            p.legPart.stripeColour = p.armPart.stripeColour = 2;
            p.legPart.stripeFraction = p.armPart.stripeFraction = 0.5f;
            p.tailPart.colour = 2;
            if (e.hi(192) > 0)
                p.head.faceColour = 2;
        } else {
            p.coatSwapColour = 2;
            for (int32_t* slot : {&p.legPart.colour, &p.armPart.colour, &p.armFoot.colour, &p.legFoot.colour,
                                  &p.neckPart.colour, &p.head.colour, &p.tailPart.colour, &p.head.faceColour})
                *slot = 2;
        }
    }
    int limbs = e.I(193);
    if (limbs == 1 || limbs == 2)
        for (int32_t* slot : {&p.legPart.colour, &p.armPart.colour, &p.armFoot.colour, &p.legFoot.colour})
            *slot = limbs == 1 ? 2 : 1;
    int tail = e.I(199);
    if (tail == 1 || tail == 2)
        p.tailPart.colour = tail;
    if (e.I(196) > 0)
        p.legFoot.colour = 4;
    int face = e.I(194);
    if (face > 0)
        p.head.colour = p.head.faceColour = 3;
    if (face > 1) {
        p.neckPart.colour = 3;
        p.coatSwapColour = 3;
    }
    int points = e.I(195);
    if (points > 0)
        p.armFoot.colour = 3;
    if (points > 1) {
        for (PartSpec* part : {&p.armPart, &p.legPart, &p.tailPart})
            part->colour = part->tipColour = 3;
        // Replaces the hoof slot 4 set for I(196): with I(196) = 1 and I(195) = 2 the leg foot
        // ends at 3, while I(195) = 1 leaves it at 4.
        p.legFoot.colour = 3;
    }
}

void ExpressCoatPattern(Expression& e)
{
    CoatPatternSpec& coat = e.p->coatPattern;
    coat.rampX = e.G(200);
    coat.bandEdge = e.G(201);
    coat.bandInLayerB = e.I(193) != 0;
    coat.stripeX = e.G(202);
    coat.stripeY = e.G(203);
    coat.stripeOn = 1;
    coat.stripeOff = 1;
    coat.noiseA = e.G(204);
    coat.noiseB = e.G(205);
    coat.cellSize = TruncInt(e.G(206));
}

void ExpressLastColours(Expression& e)
{
    // Must follow ExpressGenomeHash, since hash is 0 until then and would select the low shade,
    // and ExpressBodyColours, whose final colours[0] or colours[2] may be copied into colours[9].
    uint32_t* colours = e.p->colours;
    // Codes are 0 to 3, so the two loci act as base-4 digits giving 0 to 15. Low codes of 2 and 1
    // give 2 + 4 * 1 = 6, the entry Rgb(216, 219, 48).
    int shadeLow = FloorMod(e.lo(183) + 4 * e.lo(184), 16);
    int shadeHigh = FloorMod(e.hi(183) + 4 * e.hi(184), 16);
    // The multiplier in ExpressGenomeHash is odd, so this bit is the parity of the sum of all
    // codes plus one each; changing one allele by one step switches between the two shades.
    colours[3] = (e.hash & 1) == 0 ? kShades[shadeLow] : kShades[shadeHigh];
    switch (e.I(190)) {
    case 1:
        colours[9] = colours[3];
        break;
    case 2:
        colours[9] = colours[2];
        break;
    case 3:
        colours[9] = colours[0];
        break;
    default:
        colours[9] = Rgb(17, 11, 3);
        break;
    }
}

} // namespace express
