// The tent's own record: the stage, its year mark, the state and whether the
// diversity has been explained. The ticks are tested again in the tent.
#include "engine/ByteStream.h"
#include "places/SidePlaceRecords.h"
#include "places/ZoologistTent.h"
#include "world/SaveCheck.h"
#include "world/WorldLimits.h"

void ZoologistTent::Save()
{
    ByteStream::WriteInt(goalIndex);
    ByteStream::WriteInt(goalYear);
    ByteStream::WriteInt(tentState);
    ByteStream::WriteBool(diversityExplained);
}

void ZoologistTent::Load()
{
    goalIndex = ByteStream::ReadInt();
    goalYear = ByteStream::ReadInt();
    tentState = ByteStream::ReadInt();
    diversityExplained = ByteStream::ReadBool();
}

bool CheckZoologistTentRecord(SaveCursor& in)
{
    in.IntIn(0, kResearchStages - 1, "research stage");
    in.IntIn(0, kMaxYear, "zoologist goal year");
    in.IntIn(kTentResearch, kTentLeaving, "tent state");
    in.Int();
    return in.Ok();
}
