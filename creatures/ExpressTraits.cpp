// Trait flags, stamina, lifespan and the genome hash that seeds the body build.
#include "creatures/Expression.h"

namespace express {

void ExpressTraitFlags(Expression& e)
{
    // Several flags depend on finished geometry, such as neckJoint.angle, jawReach and eyeRadius,
    // so the head and neck steps must run first.
    const Phenotype& p = *e.p;
    const HeadSpec& head = p.head;
    const GeneInfo& fallsApartRow = GeneTable[187];
    struct Flag {
        uint32_t bit;
        bool set;
    };
    const Flag flags[] = {
        {kTraitSmart, e.I(210) == 1 || (e.I(140) != 0 && e.G(161) > 0.5f)},
        {kTraitFalseStart, e.I(208) == 1},
        {kTraitLimp, e.I(214) == 1},
        {kTraitSleeper, e.I(215) == 1},
        {kTraitTailWag, e.I(217) == 1},
        {kTraitFallsApart, e.I(187) != 0 && e.I(188) != 0 && fallsApartRow.g[e.hi(187)] > 0},
        {kTraitKickerA, e.lo(209) > 0 && (e.A(209) == 1 || e.B(209) == 1)},
        {kTraitKickerB, e.lo(209) > 0 && (e.A(209) == 2 || e.B(209) == 2)},
        {kTraitCatchUp, e.I(190) == 1 || head.headParam138 > 0.14f},
        {kTraitEasesInLead, p.neckJoint.angle <= -150},
        {kTraitLateStarter, head.headParam122 < 0.17f},
        {kTraitTurnsAround, e.G(105) < 0.8f || head.jawReach >= 0.05f},
        {kTraitFastStarter, e.I(176) > 0},
        {kTraitCloser, head.eyeRadius > 0.07f},
        {kTraitErratic, e.G(205) > 0.1f},
        {kTraitSlowStarter, e.S > 1.1f},
        {kTraitQuitter, e.I(189) == 198},
        {kTraitLazy, e.I(197) == 1},
        {kTraitBigTeeth, head.teethKind == 3 && e.I(207) != 0},
    };
    // Bits are only added, so a trait set before this step stays set.
    for (const Flag& flag : flags)
        if (flag.set)
            e.p->traits |= flag.bit;
}

void ExpressStaminaAndLife(Expression& e)
{
    Phenotype& p = *e.p;
    float speed = e.G(19);
    // The floor of 0.1 keeps the division below finite at zero speed. With H * L = 2, a leg of 1
    // by 0.25 and speed 0.5, staminaMax is 4 / 0.25 / 0.5 = 32.
    float d = speed <= 0.1f ? 0.1f : speed;
    p.staminaMax = 2 * (e.H * e.L) / (p.legPart.length * p.legPart.width) / d;
    // The doubled leg speed is applied here once.
    if (e.I(208) == 2) {
        p.legPart.motorSpeed[1] *= 2;
        p.staminaMax *= 0.5f;
    }
    p.traitExtra = e.I(212);
    p.omnivore = e.I(211) != 0;
    p.lifespan = e.I(213) + 9;
}

void ExpressGenomeHash(Expression& e)
{
    // sdbm over the reduced codes plus one, copy A then copy B.
    uint64_t h = 0;
    // Adding one makes code 0 count; without it, leading zeros would leave h at 0. Unsigned
    // overflow simply wraps.
    for (uint8_t code : e.genome.alleles)
        h = h * 65599u + (code + 1u);
    e.hash = h;
    // Keeps the low 32 bits, so the stored hash can be negative; Horse::Think only tests its
    // remainders against 0, which works for either sign.
    e.p->genomeHash = static_cast<int32_t>(static_cast<uint32_t>(h));
}

} // namespace express
