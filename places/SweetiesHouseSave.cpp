// The house's own record after its location record: its state and how far the
// trophy hint has gone. The patient is found again on Enter; the talk, the
// junk owed and the roll's counters start afresh on every visit.
#include "places/SweetiesHouse.h"

#include "engine/ByteStream.h"
#include "world/SaveCheck.h"

namespace {
constexpr int kLastTrophyState = 2;
} // namespace

void SweetiesHouse::Save()
{
    ByteStream::WriteInt(houseState);
    ByteStream::WriteInt(trophyState);
}

void SweetiesHouse::Load()
{
    houseState = ByteStream::ReadInt();
    trophyState = ByteStream::ReadInt();
    patient = nullptr;
}

bool CheckSweetiesHouseRecord(SaveCursor& in)
{
    in.IntIn(kHouseIntro, kHouseDone, "house state");
    in.IntIn(0, kLastTrophyState, "trophy state");
    return in.Ok();
}
