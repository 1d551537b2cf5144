#include "world/WildAI.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "world/World.h"

#include <cmath>

namespace {
constexpr float kWildWidth = 24.0f;
constexpr float kWildHeight = 16.0f;
constexpr float kMapUnitsPerBodyUnit = 8.0f;
constexpr int kStateSleeping = 11;
constexpr int kLifeTicksPerYear = 120;
constexpr float kWalkSpeed = 0.25f;
constexpr float kStrengthToFullness = 75.0f;
constexpr float kNamesFromScale = 0.25f;
constexpr uint32_t kImmobileTraits = 0x10 | 0x20 | 0x40;
constexpr uint32_t kNeverCarnivore = 0x800000;
} // namespace

WildAI::WildAI() : MapActor(kEntityCreature)
{
    size = b2Vec2(kWildWidth, kWildHeight);
}

WildAI::~WildAI()
{
    delete creature;
}

void WildAI::Attach(Horse* horse, bool released)
{
    creature = horse;
    facing = horse->facingLeft ? -1 : 1;
    size = b2Vec2(horse->placeOffset[0] * 2 * kMapUnitsPerBodyUnit,
                  std::fabs(horse->placeOffset[1]) * kMapUnitsPerBodyUnit);
    bodyOffset = horse->placeOffset[1] * 0.5f;
    carnivore = horse->diet == 2;
    if (horse->crossesWater)
        moveMask = kMoveRock | kMoveCave;
    else if (horse->diet == 2)
        moveMask = kMoveWater | kMoveRock;
    else
        moveMask = kMoveWater | kMoveRock | kMoveCave;
    speed = !horse->hasLegs || (horse->traits & kImmobileTraits) ? 0.0f : kWalkSpeed;
    if (horse->chromoRow >= 0) {
        speed = 0.025f;
        carnivore = true;
    }
    if (horse->traits & kNeverCarnivore)
        carnivore = false;
    maxFullness = int(std::trunc(horse->strength * kStrengthToFullness));
    fullness = maxFullness / 2;
    biteSize = 4 - int(std::trunc(-6 * horse->biteTrait));
    if (horse->diet == 2)
        speed *= 2;
    if (released)
        lifeTicks = horse->age * kLifeTicksPerYear;
}

void WildAI::Draw(float scale)
{
    if (dead || !creature)
        return;
    if (creature->chromoRow < 0)
        creature->facingLeft = facing == -1;
    creature->DrawAt(centre, kMapUnitsPerBodyUnit, state == kStateSleeping, bodyOffset);
    if (creature->recordIndex < 0 || creature->recordIndex >= RecordBook::Count())
        return;
    const HorseRecord* record = RecordBook::Get(creature->recordIndex);
    World* world = World::instance;
    if (record->name.empty() || !world || world->pixelsPerUnit <= kNamesFromScale)
        return;
    int brand = record->brandStable >= 0 && record->brandStable < 16 ? record->brandStable : 0;
    MapNameFont()->DrawText(centre.x, centre.y - size.y, 2, 0.5f, Font::palette[brand], record->name.c_str());
}

uint32_t WildAI::MinimapColour()
{
    return creature ? creature->GetMapColour() : MapActor::MinimapColour();
}
