// The power plant's own record: the power flag and whether it was ever
// restored. The spin is not kept: a loaded game keeps its power until the
// next visit, whose Enter finds no stored spin and switches it off without a
// word; the runners, found again by their drawing layer, are seated in the
// wheel to bring it up to speed again.
#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "places/PowerPlant.h"
#include "places/SidePlaceRecords.h"
#include "world/SaveCheck.h"

void PowerPlant::Save()
{
    ByteStream::WriteBool(powerOn);
    ByteStream::WriteInt(restoredOnce);
}

void PowerPlant::Load()
{
    powerOn = ByteStream::ReadBool();
    restoredOnce = ByteStream::ReadInt();
    spin = 0;
    runners.clear();
    for (Horse* c : creatures)
        if (c->drawLayer == -1 && !c->playerOwned && !c->isNpc && c != npc)
            runners.push_back(c);
}

bool CheckPowerPlantRecord(SaveCursor& in)
{
    in.Int();
    in.IntIn(0, 1, "power restored once");
    return in.Ok();
}
