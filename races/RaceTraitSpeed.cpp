/*
 * Picks a runner's speed factor for the given second of a race from its traits, its progress and
 * its place in the field. The conditions form one chain, so the first that holds decides and their
 * order is the priority. Bits are only added to activeTraits here, so clearing them is up to the
 * caller.
 */
#include "races/RaceTraitSpeed.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "engine/Random.h"

#include <algorithm>

float TraitSpeed(const TraitSpeedInput& in, Horse* c, int& activeTraits, bool& lazySwitched,
                 const std::function<void(int)>& show)
{
    const uint32_t t = in.traits;
    const int s = in.second;
    const float p = in.progress;
    const float L = in.length;
    float speed = 1.0f;
    if ((t & kTraitFastStarter) && s == 0 && RandomInt(2) == 0) {
        speed = RandomFloatRange(1.25f, 1.75f);
        activeTraits |= int(kTraitFastStarter);
    } else if ((t & kTraitSlowStarter) && s < 5) {
        // Seconds 0 to 4 give 0.5 to 0.9.
        speed = float(s + 5) * 0.1f;
        activeTraits |= int(kTraitSlowStarter);
    } else if ((t & kTraitCloser) && p > L - 5) {
        speed = RandomFloatRange(1.2f, 1.4f);
        activeTraits |= int(kTraitCloser);
        show(int(kTraitCloser));
    } else if (p > L - 1 && RandomInt(8) == 0) {
        speed = RandomFloatRange(1.5f, 2.5f);
        show(int(kTraitCloser));
    } else if ((t & kTraitCatchUp) && in.gap > 0.5f && s > 4) {
        // A gap of 2.5 gives 1.1; from 7.5 on the cap of 1.35 holds.
        speed = std::min(1 + (in.gap - 0.5f) * 0.05f, 1.35f);
        activeTraits |= int(kTraitCatchUp);
        show(int(kTraitCatchUp));
    } else if ((t & kTraitEasesInLead) && s >= 5 && in.others > 0 && in.behind == in.others) {
        speed = RandomFloatRange(0.7f, 0.9f);
        activeTraits |= int(kTraitEasesInLead);
        show(int(kTraitEasesInLead));
    } else if ((t & kTraitQuitter) && c->motionMode == kMotionGait &&
               ((s >= 8 && in.others > 0 && in.ahead == in.others) || RandomInt(1000) == 0)) {
        // The horse is stopped directly, while the returned speed stays 1.
        c->StopMoving();
        activeTraits |= int(kTraitQuitter);
        show(int(kTraitQuitter));
    } else if ((t & kTraitLazy) && !lazySwitched) {
        speed = 0.75f;
        activeTraits |= int(kTraitLazy);
        // The call that makes the switch still returns 0.75; later ones reach the 1.1 below.
        if (RandomInt(8) == 0)
            lazySwitched = true;
    } else if (t & kTraitLazy) {
        show(int(kTraitLazy));
        speed = 1.1f;
    } else if ((t & kTraitErratic) && RandomInt(2) == 0) {
        speed = RandomBool() ? 0.85f : 1.15f;
    } else if (t & kTraitErratic) {
        // Keeps the current factor instead of falling back to 1.
        speed = c->speedFactor;
    }
    return speed;
}
