// The garage's own record after its location record: the door's state, the
// bush, the computer's RAM, the counters and hints, and the gene pool. The run
// itself is never saved.
#include "engine/ByteStream.h"
#include "races/BiohackerGarage.h"
#include "races/BiohackerGarageRecord.h"
#include "world/SaveCheck.h"
#include "world/SaveLayout.h"
#include "world/WorldLimits.h"

void BiohackerGarage::Save()
{
    ByteStream::WriteInt(state);
    ByteStream::WriteInt(bushX);
    ByteStream::WriteInt(ramSlotsUsed);
    ByteStream::WriteInt(sim.simRuns);
    ByteStream::WriteInt(dnaComments);
    ByteStream::WriteBool(sim.diskHintGiven);
    ByteStream::WriteInt(sim.geneCount);
    ByteStream::WriteBool(ramInstalled);
    WriteGenePool(sim.genePool);
}

void BiohackerGarage::Load()
{
    // Older files had no garage scene and keep none of its record.
    if (SaveVersion < kFirstVersionWithGarageRecord)
        return;
    state = ByteStream::ReadInt();
    bushX = ByteStream::ReadInt();
    ramSlotsUsed = ByteStream::ReadInt();
    sim.simRuns = ByteStream::ReadInt();
    dnaComments = ByteStream::ReadInt();
    sim.diskHintGiven = ByteStream::ReadBool();
    sim.geneCount = ByteStream::ReadInt();
    ramInstalled = ByteStream::ReadBool();
    ReadGenePool(sim.genePool);
    sim.AbandonRun();
    SizeRun();
}

bool CheckBiohackerGarageRecord(SaveCursor& in, const SaveBounds& bounds)
{
    if (bounds.version < kFirstVersionWithGarageRecord)
        return in.Ok();
    in.IntIn(kGarageNeighbourOutside, kGarageDraining, "garage state");
    in.IntIn(BiohackerGarage::kBushStartX, BiohackerGarage::kBushFarthestX, "bush x");
    // The garage never changes it, but keeps it as a count.
    in.IntIn(0, kMaxDeedCount, "RAM slots used");
    in.IntIn(0, kMaxDeedCount, "simulator runs");
    in.IntIn(0, kMaxDeedCount, "DNA comments");
    in.Int(); // diskHintGiven
    in.IntIn(0, kGenePoolEntries, "gene count");
    in.Int(); // ramInstalled
    in.Skip(kGenePoolEntries * 4);
    return in.Ok();
}
