#include "scenes/Location.h"

Location::Location() = default;

Location::~Location() = default;

bool Location::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    return b2ContactFilter::ShouldCollide(a, b);
}

void Location::StartMusic() {}

void Location::Tick()
{
    Update();
    truckTimer += 1;
}
