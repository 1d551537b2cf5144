#pragma once
// Working state of one ExpressPhenotype call, shared by its step files. Steps run
// in a fixed order and later ones read fields earlier ones wrote.
#include "creatures/GeneTable.h"
#include "creatures/Phenotype.h"
#include "engine/MathUtil.h"

#include <cmath>
#include <limits>

namespace express {

// Float to int toward zero. Only a broken gene table gives values outside the
// int range or NaN; those become the nearest end or 0 instead of undefined values.
inline int TruncInt(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

struct Expression {
    Genome genome; // every byte reduced to 0..3
    Phenotype* p;

    // Torso measures of step 1, read by later steps.
    float S = 0, Ar = 0, R = 0, L = 0, H = 0;
    float upX = 0, upY = 0, big = 0, small = 0, tailHalf = 0;
    int i9 = 0, i10 = 0;
    uint64_t hash = 0;

    float G(int locus) const { return GeneValue(&genome, locus); }
    int I(int locus) const { return GeneValueInt(&genome, locus); }
    int A(int locus) const { return genome.alleles[locus]; }
    int B(int locus) const { return genome.alleles[kLocusCount + locus]; }
    int lo(int locus) const { return A(locus) < B(locus) ? A(locus) : B(locus); }
    int hi(int locus) const { return A(locus) < B(locus) ? B(locus) : A(locus); }
    bool Upright() const { return i9 != 0 && i10 != 0; }
};

// Body geometry, in call order.
void ExpressTorso(Expression& e);
void ExpressTailPart(Expression& e);
void ExpressLegPart(Expression& e);
void ExpressArmPart(Expression& e);
void ExpressLegFoot(Expression& e);
void ExpressArmFoot(Expression& e);
void ExpressNeckPart(Expression& e);
void ExpressHead(Expression& e);
void ExpressTailJoint(Expression& e);
void ExpressLegJoint(Expression& e);
void ExpressArmJoint(Expression& e);
void ExpressExtraJoints(Expression& e);
void ExpressArmsOnTallTorso(Expression& e);
void ExpressNeckJoint(Expression& e);
void ExpressSplayedLimbs(Expression& e);
void ExpressOrnaments(Expression& e);
void ExpressBodyColours(Expression& e);
void ExpressPatternColours(Expression& e);
void ExpressCoatPattern(Expression& e);
void ExpressTraitFlags(Expression& e);
void ExpressJointLimitScale(Expression& e);
void ExpressStaminaAndLife(Expression& e);
void ExpressGenomeHash(Expression& e);
void ExpressLastColours(Expression& e);

} // namespace express
