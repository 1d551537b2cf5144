/*
 * Names the first body part in which two creatures look different, going through a fixed order of
 * checks and returning at the first hit. The coat and the colours come from the built creatures,
 * while sizes, kinds and variants are expressed afresh from both genomes. Sizes are compared as
 * ratios, so the same bound serves large and small parts. Because of the early return, the order
 * of the checks decides the answer when several parts differ.
 */
#include "creatures/Horse.h"

#include <algorithm>
#include <cmath>

namespace {

// The larger over the smaller; equal values never differ, zero against
// non-zero always does.
bool RatioAbove(float a, float b, float bound)
{
    a = std::fabs(a);
    b = std::fabs(b);
    if (a == b)
        return false;
    // Keeps the division below from dividing by zero. The bound itself still counts as alike: 3
    // against 2 gives 1.5, which is not above 1.5.
    if (a == 0 || b == 0)
        return true;
    return std::fmax(a, b) / std::fmin(a, b) > bound;
}

uint32_t SlotRgb(const Horse& h, int slot)
{
    // Alpha is masked off, and a slot outside the table reads as 0, so two unused slots compare
    // equal.
    return slot >= 0 && slot < kBodyColours ? h.colours[slot] & 0x00FFFFFF : 0;
}

bool SlotDiffers(const Horse& a, const Horse& b, int slot)
{
    return SlotRgb(a, slot) != SlotRgb(b, slot);
}

bool PartColoursDiffer(const Horse& a, const PartSpec& pa, const Horse& b, const PartSpec& pb)
{
    // Compares the colours behind the slots, not the slot numbers: two parts drawing on different
    // slots still match when the colours are the same.
    return SlotRgb(a, pa.tipColour) != SlotRgb(b, pb.tipColour) || SlotRgb(a, pa.colour) != SlotRgb(b, pb.colour) ||
           SlotRgb(a, pa.stripeColour) != SlotRgb(b, pb.stripeColour);
}

bool CoatColoursDiffer(const Horse& a, const Horse& b)
{
    const int w = std::min(a.coatGridWidth, b.coatGridWidth);
    // Grids may differ by up to two cells a side when this is called, so the comparison is limited
    // to the smaller size.
    const int h = std::min(a.coatGridHeight, b.coatGridHeight);
    if (w <= 0 || h <= 0)
        return false;
    const size_t cells = std::min({size_t(w) * size_t(h), a.coatGrid.size(), b.coatGrid.size()});
    size_t differing = 0;
    for (size_t i = 0; i < cells; ++i)
        if (SlotRgb(a, a.coatGrid[i]) != SlotRgb(b, b.coatGrid[i]))
            ++differing;
    // More than a third of the cells must differ, with the third rounded down: for 10 cells the
    // limit is 3, so 4 differing cells are needed.
    return differing > size_t(w * h / 3);
}

} // namespace

const char* Horse::FindDifferentPart(const Horse& other) const
{
    // A difference of one or two cells is tolerated; the finer torso measures are left to the last
    // check.
    if (std::abs(coatGridWidth - other.coatGridWidth) > 2 || std::abs(coatGridHeight - other.coatGridHeight) > 2)
        return "torso";
    if (CoatColoursDiffer(*this, other))
        return "color";

    Phenotype a{}, b{};
    ExpressPhenotype(&a, &genome);
    ExpressPhenotype(&b, &other.genome);
    const Horse& o = other;

    // Tail width may differ by a factor of 2 before it counts, while its length and both leg
    // measures are held to 1.5.
    if (RatioAbove(a.tailPart.width, b.tailPart.width, 2.0f) ||
        RatioAbove(a.tailPart.length, b.tailPart.length, 1.5f) || a.tailPart.variant != b.tailPart.variant ||
        PartColoursDiffer(*this, a.tailPart, o, b.tailPart))
        return "tail";
    if (RatioAbove(a.legPart.width, b.legPart.width, 1.5f) || RatioAbove(a.legPart.length, b.legPart.length, 1.5f) ||
        a.legPart.variant != b.legPart.variant || PartColoursDiffer(*this, a.legPart, o, b.legPart))
        return "legs";
    if (RatioAbove(a.head.length, b.head.length, 1.5f) || RatioAbove(a.head.height, b.head.height, 1.5f))
        return "head";
    if (a.head.tongueSegments != b.head.tongueSegments)
        return "mouth";
    if (a.head.headKind135 != b.head.headKind135 || a.head.headFlag136 != b.head.headFlag136 ||
        (a.head.headKind135 != 0 && SlotDiffers(*this, o, 9)))
        return "nose";
    if (a.head.headFlag103 != b.head.headFlag103 || SlotRgb(*this, a.head.colour) != SlotRgb(o, b.head.colour) ||
        SlotRgb(*this, a.head.faceColour) != SlotRgb(o, b.head.faceColour))
        return "head";
    if (a.head.headKind108 != b.head.headKind108)
        return "eyes";
    // Only whether the value is zero counts, not its size: 1 against 5 is alike, 0 against 1 is
    // not.
    if ((a.head.headParam116 == 0) != (b.head.headParam116 == 0))
        return "eyebrows";
    if (a.head.headKind118 != b.head.headKind118 || a.head.headKind119 != b.head.headKind119)
        return "ears";
    if (a.head.teethKind != b.head.teethKind)
        return "mouth";
    // Feet have the tightest size bound here: 1.25 instead of 1.5 or 2.
    if (a.legFoot.present != b.legFoot.present || a.legFoot.reversed != b.legFoot.reversed ||
        a.legFoot.kind != b.legFoot.kind || RatioAbove(a.footExtent, b.footExtent, 1.25f))
        return "feet";
    if (RatioAbove(a.torsoLength, b.torsoLength, 1.5f) || RatioAbove(a.torsoHeight, b.torsoHeight, 1.5f) ||
        RatioAbove(a.bellySize, b.bellySize, 1.5f) || RatioAbove(a.humpSize, b.humpSize, 1.5f))
        return "torso";
    return nullptr;
}
