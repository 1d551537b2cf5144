/*
 * Turns a genome into the phenotype record and answers small lookups on it. ExpressPhenotype first
 * reduces each allele into a working copy, leaving the caller's genome untouched, then runs the
 * steps one after another on a shared Expression that holds this copy and the output pointer.
 */
#include "creatures/Phenotype.h"

#include "creatures/Expression.h"

void ExpressPhenotype(Phenotype* out, const Genome* genome)
{
    using namespace express;
    Expression e;
    for (int i = 0; i < kGenomeBytes; i++)
        e.genome.alleles[i] = static_cast<uint8_t>(ReduceAllele(genome->alleles[i]));
    e.p = out;
    // The order is part of the rule: later steps read what earlier ones wrote.
    ExpressTorso(e);
    ExpressTailPart(e);
    ExpressLegPart(e);
    ExpressArmPart(e);
    ExpressLegFoot(e);
    ExpressArmFoot(e);
    ExpressNeckPart(e);
    ExpressHead(e);
    ExpressTailJoint(e);
    ExpressLegJoint(e);
    ExpressArmJoint(e);
    ExpressExtraJoints(e);
    ExpressArmsOnTallTorso(e);
    ExpressNeckJoint(e);
    ExpressSplayedLimbs(e);
    ExpressOrnaments(e);
    ExpressBodyColours(e);
    ExpressPatternColours(e);
    ExpressCoatPattern(e);
    ExpressTraitFlags(e);
    ExpressJointLimitScale(e);
    ExpressStaminaAndLife(e);
    ExpressGenomeHash(e);
    ExpressLastColours(e);
}

// Returns a pointer into this record, never null, so it lives only as long as the record does.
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
    // Casting const away is sound because the other overload only picks an address and writes
    // nothing.
    return const_cast<Phenotype*>(this)->PartSpecFor(partKind);
}

// Variant 0 keeps the slot; slot 1 with variant 2 gives 2, and slots above 3 ignore the variant.
int VariantColourIndex(int slot, int variant)
{
    static const int kTable[4][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}, {3, 0, 1}};
    if (slot > 3)
        return slot;
    // Remainders taken as magnitudes, so negative slots and variants stay in range.
    int row = slot % 4, column = variant % 3;
    return kTable[row < 0 ? -row : row][column < 0 ? -column : column];
}
