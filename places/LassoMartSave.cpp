// The shop's own record in the save file, after its location record: the
// keeper's next line and the lassos and shovels sold, kept for the whole game.
// Files from before the town's records hold none; the shop then starts afresh.
#include "engine/ByteStream.h"
#include "places/LassoMart.h"
#include "world/SaveCheck.h"
#include "world/SaveLayout.h"
#include "world/WorldLimits.h"

namespace {
constexpr int kTalkLines = 4;
} // namespace

void LassoMart::Save()
{
    ByteStream::WriteInt(talkCount);
    ByteStream::WriteInt(lassosSold);
    ByteStream::WriteInt(shovelsSold);
}

void LassoMart::Load()
{
    // Saves from before the town's places came with an empty shop: the keeper moves in.
    if (SaveVersion < kFirstVersionWithTownRecords) {
        if (creatures.empty())
            Populate();
        return;
    }
    talkCount = ByteStream::ReadInt();
    lassosSold = ByteStream::ReadInt();
    shovelsSold = ByteStream::ReadInt();
}

bool CheckLassoMartRecord(SaveCursor& in, const SaveBounds& bounds)
{
    if (bounds.version < kFirstVersionWithTownRecords)
        return in.Ok();
    in.IntIn(0, kTalkLines - 1, "shop talk count");
    in.IntIn(0, kMaxDeedCount, "lassos sold");
    in.IntIn(0, kMaxDeedCount, "shovels sold");
    return in.Ok();
}
