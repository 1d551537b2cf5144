// A stable's own record in the save file, after its location record. The
// nights' year mark and count are not kept: every breeder's stable runs a
// night on its first visit after loading once the island's year is above 0.
#include "creatures/GenomePack.h"
#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "world/SaveRecords.h"
#include "world/Stable.h"

void Stable::Save()
{
    PackGenome(&idealGenome);
    ByteStream::WriteInt(bootsQuest);
    ByteStream::WriteBool(bestPalGiven);
    ByteStream::WriteInt(lostHorse ? 1 : 0);
    if (lostHorse)
        WriteHorse(lostHorse);
    if (IsHome()) {
        ByteStream::WriteBool(StableFlags.barnHintPending);
        ByteStream::WriteBool(StableFlags.trackHintPending);
        ByteStream::WriteBool(StableFlags.priceSeen);
        ByteStream::WriteBool(StableFlags.sleptOnce);
        ByteStream::WriteBool(StableFlags.hintsOff);
    }
}

void Stable::Load()
{
    UnpackGenome(&idealGenome);
    bootsQuest = ByteStream::ReadInt();
    bestPalGiven = ByteStream::ReadBool();
    delete lostHorse;
    lostHorse = nullptr;
    if (ByteStream::ReadBool()) {
        lostHorse = new Horse;
        ReadHorse(lostHorse);
    }
    if (IsHome()) {
        StableFlags.barnHintPending = ByteStream::ReadBool();
        StableFlags.trackHintPending = ByteStream::ReadBool();
        StableFlags.priceSeen = ByteStream::ReadBool();
        StableFlags.sleptOnce = ByteStream::ReadBool();
        StableFlags.hintsOff = ByteStream::ReadBool();
    }
    lastNightYear = 0;
    nightsSimulated = 0;
    barnA = barnB = nullptr;
}
