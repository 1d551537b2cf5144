// The ring's own record after its location record: the level, the next prize,
// the champion's defences and whether the champion was taken away. The
// champion itself is a creature of the location record.
#include "engine/ByteStream.h"
#include "races/SumoRing.h"
#include "races/SumoRingRecord.h"
#include "world/SaveCheck.h"
#include "world/WorldLimits.h"

void SumoRing::Save()
{
    ByteStream::WriteInt(level);
    ByteStream::WriteInt(prize);
    ByteStream::WriteInt(championDefences);
    ByteStream::WriteBool(championGone);
}

void SumoRing::Load()
{
    level = ByteStream::ReadInt();
    prize = ByteStream::ReadInt();
    championDefences = ByteStream::ReadInt();
    championGone = ByteStream::ReadBool();
    champion = challenger = nullptr;
    resultRecorded = false;
}

bool CheckSumoRingRecord(SaveCursor& in)
{
    // A level far beyond any reachable one would overflow the prize.
    in.IntIn(1, kSumoHighestLevel, "sumo level");
    in.IntIn(0, kMaxMoney, "sumo prize");
    in.IntIn(0, kMaxDeedCount, "champion defences");
    in.Int();
    return in.Ok();
}
