/*
 * Changes a horse's state and brings along what depends on it: eye and pupil colours, eye size,
 * tiredness, hunger and the drink count. SetState does the work, and MakeTired goes through it to
 * calm an excited horse. Cached rest drawing is dropped only when a colour really changed.
 */
#include "creatures/Horse.h"

#include "engine/Draw.h"

namespace {

// Colour indices of the eye shapes and the pupils by state.
constexpr int kEyeOpen = 5;
constexpr int kEyeExcited = 6;
constexpr int kEyeDead = 7; // drawn as a cross
constexpr int kPupilNormal = 8;
constexpr int kPupilExcited = 5;
constexpr int kSpecialColourSlot = 3;
constexpr uint32_t kSpecialColour = PackColour(162, 219, 48);

int EyeColourFor(int state)
{
    switch (state) {
    case kHorseExcited:
        return kEyeExcited;
    case kHorseAsleep:
    case kHorseEyesClosed:
        return kColourClosedEye;
    case kHorseDead:
        return kEyeDead;
    default:
        return kEyeOpen;
    }
}

int PupilColourFor(int state)
{
    if (state == kHorseExcited)
        return kPupilExcited;
    // Uses the numeric order of the states, so a state inserted between these two also gets closed
    // pupils.
    if (state >= kHorseAsleep && state <= kHorseDead)
        return kColourClosedEye;
    return kPupilNormal;
}

} // namespace

void Horse::SetState(int s)
{
    // Special and dead are final: once in either, later calls do nothing.
    if (state == kHorseSpecial || state == kHorseDead)
        return;
    // Waking up is what ends tiredness; setting sleep again keeps it.
    if (state == kHorseAsleep && s != kHorseAsleep)
        tired = false;
    state = s;
    if (s != kHorseDrunk)
        drinks = 0;

    bool recoloured = false;
    auto recolour = [&](PartShape& shape, int colour) {
        if (shape.colourIndex != colour) {
            shape.colourIndex = colour;
            recoloured = true;
        }
    };
    const int eye = EyeColourFor(s);
    const int pupil = PupilColourFor(s);
    for (Limb& limb : limbs) {
        if (limb.kind == kLimbHead) {
            for (PartShape& shape : limb.shapes) {
                if (shape.kind == kShapeEye) {
                    recolour(shape, eye);
                    // Undoes the pulse that StepPartEffects gives the eyes of an excited horse.
                    shape.radius = eyeRadius;
                }
            }
        } else if (limb.kind == kLimbPupil && !limb.shapes.empty()) {
            recolour(limb.shapes[0], pupil);
        }
    }

    if (s == kHorseDead) {
        hungry = false;
        tired = false;
    } else if (s == kHorseDrunk) {
        if (HasPhysics())
            RandomTwitch();
    } else if (s == kHorseSpecial) {
        // The glow shows on the cached drawing too.
        if (colours[kSpecialColourSlot] != kSpecialColour) {
            colours[kSpecialColourSlot] = kSpecialColour;
            recoloured = true;
        }
    }
    // Emptying the vertices discards the drawing made with the old colours.
    if (recoloured)
        restMesh.vertices.clear();
}

void Horse::MakeTired()
{
    if (state == kHorseDead)
        return;
    tired = true;
    hungry = false;
    // The state here is not asleep, so SetState leaves the tired flag just set alone.
    if (state == kHorseExcited)
        SetState(kHorseNormal);
}
