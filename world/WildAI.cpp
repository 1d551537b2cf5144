/*
 * Binds a creature to its map object and handles the object's hit test and drawing. Attach takes
 * ownership of the creature and derives size, barriers, speed, appetite and first state from it;
 * LetGo gives the creature up again, and otherwise the destructor deletes it. A body unit is 8 map
 * units, and ContainsPoint and Draw both rely on that scale and on bodyOffset.
 */
#include "world/WildAI.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Random.h"
#include "world/World.h"

#include <cmath>

namespace {
constexpr float kWildWidth = 24.0f;
constexpr float kWildHeight = 16.0f;
constexpr float kMapUnitsPerBodyUnit = 8.0f;
constexpr float kBodyUnitsPerMapUnit = 0.125f;
constexpr int kLifeTicksPerYear = 120;
constexpr float kWalkSpeed = 0.25f;
constexpr float kModelSpeed = 0.025f;
constexpr float kStrengthToFullness = 75.0f;
constexpr float kNamesFromScale = 0.25f;
constexpr uint32_t kNoWalkTraits = 0x10 | 0x20 | 0x40;
constexpr uint32_t kNeverCarnivore = 0x800000;
constexpr int kMotionDeadAnimal = 7;
} // namespace

WildAI::WildAI() : MapActor(kEntityCreature)
{
    size = b2Vec2(kWildWidth, kWildHeight);
}

WildAI::~WildAI()
{
    delete creature;
}

Horse* WildAI::LetGo()
{
    Horse* held = creature;
    // Cleared so that the destructor does not delete a creature that now belongs to the caller.
    creature = nullptr;
    return held;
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
    speed = !horse->hasLegs || (horse->traits & kNoWalkTraits) ? 0.0f : kWalkSpeed;
    // A chromosome model gets its own slow speed whatever its legs or traits, and counts as a
    // carnivore, which makes IsInDen test the ground it stands on.
    if (horse->chromoRow >= 0) {
        speed = kModelSpeed;
        carnivore = true;
    }
    if (horse->traits & kNeverCarnivore)
        carnivore = false;
    // A strength of 2 gives 150, with thresholds of 135 and 120; a biteTrait of 0.5 gives a
    // biteSize of 4 + 3 = 7.
    maxFullness = int(std::trunc(horse->strength * kStrengthToFullness));
    full90 = maxFullness * 9 / 10;
    full80 = maxFullness * 4 / 5;
    eatInterval = 3;
    biteSize = 4 - int(std::trunc(-6 * horse->biteTrait));
    mateRadius = 12;
    searchRadius = 4;
    idleTime = 10;
    if (horse->diet == 2) {
        searchRadius = 8;
        idleTime = 20;
        speed *= 2;
    }
    if (released) {
        fullness = horse->hungry || horse->tired ? full80 : maxFullness;
        lifeTicks = horse->age * kLifeTicksPerYear;
        if (horse->state == kHorseDead)
            SetState(kWildDead, 0);
        else if (horse->state == kHorseAsleep)
            SetState(kWildSleep, idleTime);
        else
            Think();
        return;
    }
    fullness = RandomRange(full80 / 2, full80);
    SetState(kWildIdle, RandomInt(idleTime));
    // Spreads the creatures' beats over different updates. It must follow SetState, which zeroes
    // ageTimer.
    ageTimer = RandomInt(60);
}

bool WildAI::ContainsPoint(float x, float y)
{
    if (!creature)
        return false;
    if (x < centre.x - size.x || x > centre.x + size.x || y < centre.y - size.y || y > centre.y + size.y)
        return false;
    // The point goes into the creature's own frame: divided by 8, mirrored when facing left, then
    // shifted by torsoHalfLength. A point 16 map units right of the centre is 2 body units before
    // the shift.
    float bx = (x - centre.x) * kBodyUnitsPerMapUnit;
    if (facing == -1)
        bx = -bx;
    bx += creature->torsoHalfLength;
    float by = (y - centre.y) * kBodyUnitsPerMapUnit + bodyOffset;
    if (IsAnimal() && creature->motionMode == kMotionDeadAnimal)
        by = (centre.y - y) * kBodyUnitsPerMapUnit + bodyOffset;
    return creature->TouchesPoint(bx, by);
}

void WildAI::Draw(float scale)
{
    if (dead || !creature)
        return;
    if (IsAnimal())
        creature->facingLeft = facing == -1;
    creature->DrawAt(centre, kMapUnitsPerBodyUnit, state == kWildSleep, bodyOffset);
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
