// The paddock's own record after its location record. Entries, zones, the
// money on arrival and the loss streak are not kept: a loaded paddock starts
// fresh with no entries.
#include "engine/ByteStream.h"
#include "races/Paddock.h"
#include "races/PaddockSaveCheck.h"
#include "world/SaveLayout.h"
#include "world/WorldLimits.h"

void Paddock::Save()
{
    ByteStream::WriteBool(championRingOpen);
    ByteStream::WriteInt(dungCount);
    ByteStream::WriteInt(dungJobs);
    ByteStream::WriteInt(racesAtLastDungJob);
    ByteStream::WriteInt(prizeLadderNext);
    ByteStream::WriteBool(entryHintGiven);
    ByteStream::WriteBool(visited);
    ByteStream::WriteInt(championPurse);
    ByteStream::WriteBool(ramPrizeGiven);
}

void Paddock::Load()
{
    championRingOpen = ByteStream::ReadBool();
    dungCount = ByteStream::ReadInt();
    dungJobs = ByteStream::ReadInt();
    racesAtLastDungJob = ByteStream::ReadInt();
    prizeLadderNext = ByteStream::ReadInt();
    entryHintGiven = ByteStream::ReadBool();
    visited = ByteStream::ReadBool();
    championPurse = ByteStream::ReadInt();
    ramPrizeGiven = SaveVersion >= kPaddockRamPrizeVersion && ByteStream::ReadBool();
    state = kPaddockFresh;
    stateFrames = 0;
    entries.clear();
    entryZones.clear();
    lossStreak = 0;
    lastLoser = nullptr;
}

bool CheckPaddockRecord(SaveCursor& in, const SaveBounds& bounds)
{
    in.Int();
    // Enter lays out this many heaps: a damaged count must not flood the scene.
    in.IntIn(0, kPaddockMaxDung, "dung count");
    in.IntIn(0, kMaxDeedCount, "dung jobs");
    in.IntIn(0, kMaxDeedCount, "races at the last dung job");
    in.IntIn(0, kPaddockLadderLength, "prize ladder position");
    in.Int();
    in.Int();
    in.IntIn(0, kMaxMoney, "champion purse");
    if (bounds.version >= kPaddockRamPrizeVersion)
        in.Int();
    return in.Ok();
}
