// The traits the island reads of a creature, derived from the body its genome
// built: how strong it is, how hard it bites, whether it flees, whether it can
// walk, how many young it has, and its rest-pose measures. No random draw: the
// same genome always gives the same traits.
//
// The island weighs a body by its build as well as its drawn size: a horse is
// drawn small enough to stand in a race lane, yet it is as strong as a big
// animal and has one foal at a time.
#include "creatures/Horse.h"

#include "engine/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kStrengthPerMass = 0.6f;
constexpr float kBaseStrength = 0.25f;
constexpr float kPredatorStrength = 1.5f;
constexpr float kBigTeethStrength = 0.5f;
constexpr float kMaxStrength = 8.0f;
constexpr float kPredatorBite = 0.5f;
constexpr float kBitePerMass = 0.1f;
constexpr float kGrazerBite = 0.1f;
// Plant eaters this strong stand their ground.
constexpr float kFearlessStrength = 4.0f;
// Animals lighter than this have litters of 2 to 5, a little heavier 1 or 2.
constexpr float kSmallBody = 1.1f;
constexpr float kMediumBody = 1.6f;

// The build is the genome's third trait word; none (0) is the drawn body's own
// weight, and a build below none counts as none.
float IslandWeight(float mass, int32_t build)
{
    return mass * (1.0f + float(std::max(build, 0)));
}

bool HasLimbOfKind(const std::vector<Limb>& limbs, int kind)
{
    for (const Limb& limb : limbs)
        if (limb.kind == kind)
            return true;
    return false;
}
} // namespace

void Horse::DeriveIslandTraits(const Phenotype* p)
{
    // Plants, cars and fish have leg-like parts but do not walk the island.
    hasLegs = diet != 0 && !isFish && HasLimbOfKind(limbs, kLimbLeg);
    bool predator = diet == 2;
    bool bigTeeth = (traits & kTraitBigTeeth) != 0 || p->head.teethKind == 3;

    const float weight = IslandWeight(mass, traitExtra);
    float s = kBaseStrength + kStrengthPerMass * weight;
    if (predator)
        s *= kPredatorStrength;
    if (bigTeeth)
        s += kBigTeethStrength;
    strength = ClampF(s, kBaseStrength, kMaxStrength);

    if (predator)
        biteTrait = ClampF(kPredatorBite + kBitePerMass * weight, kPredatorBite, 1.0f);
    else if (diet == 1 && bigTeeth)
        biteTrait = kGrazerBite;
    else
        biteTrait = 0;

    // Creatures without a diet (cars, plants, chromosome models) and predators
    // never run; neither do the biggest plant eaters.
    fearTrait = diet == 0 || predator || strength >= kFearlessStrength ? 0.0f : 1.0f;

    uint32_t hashBits = uint32_t(genomeHash);
    if (diet == 0)
        litterSize = 0;
    else if (traits & kTraitSmart)
        litterSize = 1; // people
    else if (weight < kSmallBody)
        litterSize = 2 + int((hashBits >> 8) % 4);
    else if (weight < kMediumBody && !predator)
        litterSize = 1 + int((hashBits >> 8) % 2);
    else
        litterSize = 1;

    placeOffset[0] = torsoHalfLength;
    placeOffset[1] = torsoHeight;
    placeOffset[2] = torsoLength;
    placeOffset[3] = bodyMaxY;
    saddleOffset = torsoHalfLength;
}

bool Horse::HasPureLocus5() const
{
    constexpr int kFluLocus = 5;
    constexpr uint8_t kImmuneAllele = 3;
    return AlleleA(&genome, kFluLocus) == kImmuneAllele && AlleleB(&genome, kFluLocus) == kImmuneAllele;
}
