// The power plant's own record: the power flag and whether it was ever
// restored. The spin is not kept; a plant saved with the power on comes back
// with the spin at its bound, so the power lasts as it would have after a
// visit, and its runners are found again by their drawing layer.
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
    spin = powerOn ? PowerPlantMaxSpin : 0;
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
