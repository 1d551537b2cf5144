// The saloon's own record after its location record: the visits and whether
// the bartender has pointed at the newspaper. The TV, the gossip and rides are
// set up afresh at every Enter.
#include "engine/ByteStream.h"
#include "places/Saloon.h"
#include "places/SaloonRecord.h"
#include "world/SaveCheck.h"
#include "world/WorldLimits.h"

void Saloon::Save()
{
    ByteStream::WriteInt(visits);
    ByteStream::WriteBool(newsHintGiven);
}

void Saloon::Load()
{
    visits = ByteStream::ReadInt();
    newsHintGiven = ByteStream::ReadBool();
    tvOn = 1;
}

bool CheckSaloonRecord(SaveCursor& in)
{
    in.IntIn(0, kMaxDeedCount, "saloon visits");
    in.Int();
    return in.Ok();
}
