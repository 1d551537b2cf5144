#include "creatures/Phenotype.h"

PartSpec* Phenotype::PartSpecFor(int partKind)
{
    switch (partKind) {
    case kPartArm:
        return &armPart;
    case kPartTail:
        return &tailPart;
    case kPartNeck:
        return &neckPart;
    default:
        return &legPart;
    }
}

const PartSpec* Phenotype::PartSpecFor(int partKind) const
{
    return const_cast<Phenotype*>(this)->PartSpecFor(partKind);
}

int VariantColourIndex(int slot, int variant)
{
    static const int kTable[4][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {3, 0, 1}};
    if (slot > 3)
        return slot;
    // Remainders taken as magnitudes, so negative slots and variants stay in range.
    int row = slot % 4, column = variant % 3;
    return kTable[row < 0 ? -row : row][column < 0 ? -column : column];
}
