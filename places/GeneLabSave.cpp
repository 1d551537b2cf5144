// The lab's own record: the welcome and lights-on lines already said, the
// spare flag, the machine's mode and the item in the receptacle (by its place
// in the item list written just before). Files from before the lab had a
// record carry none: the lab then starts as a new game's lab would.
#include "engine/ByteStream.h"
#include "places/GeneLab.h"
#include "scenes/Item.h"
#include "world/SaveCheck.h"
#include "world/SaveLayout.h"

#include <algorithm>

void GeneLab::Save()
{
    ByteStream::WriteBool(welcomePending);
    ByteStream::WriteBool(lightsOnSaid);
    ByteStream::WriteBool(reserved);
    ByteStream::WriteInt(mode);
    int index = -1;
    for (size_t i = 0; i < items.size() && receptacle; ++i)
        if (items[i] == receptacle)
            index = int(i);
    ByteStream::WriteInt(index);
}

void GeneLab::Load()
{
    receptacle = nullptr;
    floppy = nullptr;
    if (SaveVersion < kFirstVersionWithGeneLabRecord)
        return;
    welcomePending = ByteStream::ReadBool();
    lightsOnSaid = ByteStream::ReadBool();
    reserved = ByteStream::ReadBool();
    mode = ByteStream::ReadInt();
    // A receptacle index outside the item list counts as an empty receptacle.
    receptacle = ItemAt(ByteStream::ReadInt());
    // An item the reader could not keep is dead and leaves the list.
    if (receptacle && receptacle->dead)
        receptacle = nullptr;
}

bool CheckGeneLabRecord(SaveCursor& in, const SaveBounds& bounds)
{
    if (bounds.version < kFirstVersionWithGeneLabRecord)
        return in.Ok();
    in.Int();
    in.Int();
    in.Int();
    in.IntIn(kLabModeGeneDrive, kLabModeExtract, "gene lab mode");
    in.Int();
    return in.Ok();
}
