// The circus's own record after its location record: the spare flag and the
// four locks of the prize tent. The shows, the freak and the ringmaster's
// memory start afresh after a load.
#include "engine/ByteStream.h"
#include "races/Circus.h"
#include "races/CircusRecord.h"
#include "world/SaveCheck.h"
#include "world/SaveLayout.h"

void Circus::Save()
{
    ByteStream::WriteBool(spareFlag);
    for (bool closed : locks)
        ByteStream::WriteBool(closed);
}

void Circus::Load()
{
    // Older files had no circus scene: its locks stay closed.
    if (SaveVersion < kFirstVersionWithCircusRecord)
        return;
    spareFlag = ByteStream::ReadBool();
    for (bool& closed : locks)
        closed = ByteStream::ReadBool();
    pendingLock = -1;
}

bool CheckCircusRecord(SaveCursor& in, const SaveBounds& bounds)
{
    if (bounds.version < kFirstVersionWithCircusRecord)
        return in.Ok();
    in.Flag("circus spare flag");
    for (int i = 0; i < kCircusLocks && in.Ok(); ++i)
        in.Flag("circus lock");
    return in.Ok();
}
