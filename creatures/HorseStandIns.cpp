#include "creatures/Horse.h"

// The creature's physics, its state setter and the item it carries are built on top of the body;
// until they are part of the build, a creature has no physics and its state changes take effect as
// set.

void Horse::CreatePhysics(b2World*) {}

void Horse::DestroyPhysics()
{
    for (Limb& limb : limbs) {
        limb.body = nullptr;
        limb.joint = nullptr;
    }
}

void Horse::SetState(int s)
{
    state = s;
}

void Horse::DestroyOwnedParts() {}
