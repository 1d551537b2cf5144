// The save records of the map objects with fields of their own: wild creatures
// and the truck. Items write theirs with the item; other kinds are plain.
#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "scenes/Item.h"
#include "world/SaveNumbers.h"
#include "world/SaveRecords.h"
#include "world/Truck.h"
#include "world/WildAI.h"

MapActor* NewMapObjectOfKind(int kind)
{
    switch (kind) {
    case kEntityCreature:
        return new WildAI();
    case kEntityTruck:
        return new Truck();
    case kEntityItem:
        return Item::ItemBare();
    default:
        return new MapActor(kind);
    }
}

void WildAI::Save()
{
    // A live object without a creature has nothing to give back: saved as dead.
    if (!creature)
        dead = true;
    MapActor::Save();
    if (!dead)
        WriteHorse(creature);
    ByteStream::WriteInt8(SaturatedInt8(state));
    ByteStream::WriteInt8(SaturatedInt8(matings));
    ByteStream::WriteInt16(SaturatedInt16(fullness));
    ByteStream::WriteInt16(SaturatedInt16(stateTimer));
    ByteStream::WriteInt16(SaturatedInt16(stateValue));
    ByteStream::WriteInt(lifeTicks);
    ByteStream::WriteBool(hasKilled);
}

void WildAI::Load()
{
    MapActor::Load();
    if (!dead) {
        Horse* h = new Horse();
        ReadHorse(h);
        delete creature;
        // Attaching a fresh creature draws a new beat and idles it; the saved
        // beat and the creature's own state come back as they were.
        int savedAgeTimer = ageTimer;
        int savedState = h->state;
        int savedMotion = h->motionMode;
        Attach(h, false);
        ageTimer = savedAgeTimer;
        h->state = savedState;
        h->motionMode = savedMotion;
    }
    state = ByteStream::ReadInt8();
    matings = ByteStream::ReadInt8();
    fullness = ByteStream::ReadInt16();
    stateTimer = ByteStream::ReadInt16();
    stateValue = ByteStream::ReadInt16();
    lifeTicks = ByteStream::ReadInt();
    hasKilled = ByteStream::ReadBool();
}

void Truck::Save()
{
    MapActor::Save();
    ByteStream::WriteInt(racingStripes);
    ByteStream::WriteInt(suspensionLift);
    ByteStream::WriteInt(ramBar);
    ByteStream::WriteBool(balloonUp);
    ByteStream::WriteBool(inVialWorld);
}

void Truck::Load()
{
    MapActor::Load();
    racingStripes = ByteStream::ReadInt();
    suspensionLift = ByteStream::ReadInt();
    ramBar = ByteStream::ReadInt();
    balloonUp = ByteStream::ReadBool();
    inVialWorld = ByteStream::ReadBool();
}
