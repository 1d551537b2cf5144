// The hutch's own record: the founders' names and their list, the winner and
// how far the quest has come.
#include "engine/ByteStream.h"
#include "places/BubbersHutch.h"
#include "places/SidePlaceRecords.h"
#include "world/SaveCheck.h"

void BubbersHutch::Save()
{
    for (const std::string& name : founderNames)
        ByteStream::WriteString(name);
    ByteStream::WriteString(founderList);
    ByteStream::WriteString(winnerName);
    ByteStream::WriteInt(winnerRecord);
    ByteStream::WriteBool(questDone);
    ByteStream::WriteBool(introduced);
}

void BubbersHutch::Load()
{
    std::string scratch;
    for (std::string& name : founderNames)
        name = ByteStream::ReadString(scratch);
    founderList = ByteStream::ReadString(scratch);
    winnerName = ByteStream::ReadString(scratch);
    winnerRecord = ByteStream::ReadInt();
    questDone = ByteStream::ReadBool();
    introduced = ByteStream::ReadBool();
}

bool CheckBubbersHutchRecord(SaveCursor& in, const SaveBounds& bounds)
{
    for (int i = 0; i < kHutchFounders; ++i)
        in.SkipString("founder name");
    in.SkipString("founder list");
    in.SkipString("winner name");
    // -1 until the quest is done, then the winner's pedigree record.
    in.IntIn(-1, bounds.records - 1, "hutch winner record");
    in.Int();
    in.Int();
    return in.Ok();
}
