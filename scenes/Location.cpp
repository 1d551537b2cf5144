#include "scenes/Location.h"

Location::Location() = default;

Location::~Location() = default;

// Each floor strip has a group of its own: only fixtures of one positive group meet,
// and then only when their category and mask bits agree both ways.
bool Location::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return fa.groupIndex == fb.groupIndex && fa.groupIndex > 0 && (fa.maskBits & fb.categoryBits) != 0 &&
           (fb.maskBits & fa.categoryBits) != 0;
}

void Location::StartMusic() {}

void Location::Tick()
{
    Update();
    truckTimer += 1;
}
