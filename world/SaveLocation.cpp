/*
 * Writes and reads the record that the World, its places and the trailer have in common: title,
 * creatures, map objects, map position and an optional look. Loading replaces the contents,
 * deleting the creatures and objects held before, since the location owns them. Pointers are not
 * stored, so npc travels as an index into the creature list.
 */
#include "creatures/GenomePack.h"
#include "engine/ByteStream.h"
#include "scenes/Item.h"
#include "scenes/Location.h"
#include "world/MapActor.h"
#include "world/SaveRecords.h"

#include <cstring>
#include <string>

namespace {

// The third creature gives 2; -1 stands for no npc or for one that is not in the list.
int IndexOfCharacter(const Location* place)
{
    for (size_t i = 0; i < place->creatures.size(); ++i)
        if (place->npc && place->creatures[i] == place->npc)
            return int(i);
    return -1;
}

void ClearCreatures(Location* place)
{
    for (Horse* creature : place->creatures)
        delete creature;
    place->creatures.clear();
    // npc points at one of the creatures just deleted, so it must not outlive them.
    place->npc = nullptr;
}

void ClearMapObjects(Location* place)
{
    for (MapActor* object : place->items)
        delete object;
    place->items.clear();
}

} // namespace

void WriteLocation(const Location* place)
{
    ByteStream::WriteString(place->title);
    ByteStream::WriteUInt32(uint32_t(place->creatures.size()));
    for (const Horse* creature : place->creatures)
        WriteHorse(creature);
    ByteStream::WriteInt(IndexOfCharacter(place));
    ByteStream::WriteUInt32(uint32_t(place->items.size()));
    for (MapActor* object : place->items) {
        // The kind precedes the object's own data because ReadLocation needs it to create the
        // right object before calling Load.
        ByteStream::WriteInt(object->kind);
        object->Save();
    }
    ByteStream::WriteVec2(place->mapPosition);
    ByteStream::WriteBool(place->npcLook != nullptr);
    if (place->npcLook) {
        Genome look;
        // npcLook is a bare array of kGenomeBytes, copied into a Genome because PackGenome takes
        // one.
        std::memcpy(look.alleles, place->npcLook, kGenomeBytes);
        PackGenome(&look);
    }
}

void ReadLocation(Location* place)
{
    std::string scratch;
    place->title = ByteStream::ReadString(scratch);
    ClearCreatures(place);
    uint32_t creatures = ByteStream::ReadUInt32();
    for (uint32_t i = 0; i < creatures; ++i) {
        Horse* creature = new Horse();
        ReadHorse(creature);
        place->creatures.push_back(creature);
    }
    int32_t npc = ByteStream::ReadInt();
    // An index of -1 or one past the end leaves npc null, as ClearCreatures set it.
    if (npc >= 0 && size_t(npc) < place->creatures.size())
        place->npc = place->creatures[size_t(npc)];
    ClearMapObjects(place);
    uint32_t objects = ByteStream::ReadUInt32();
    for (uint32_t i = 0; i < objects; ++i) {
        MapActor* object = NewMapObjectOfKind(ByteStream::ReadInt());
        object->Load();
        place->items.push_back(object);
    }
    place->mapPosition = ByteStream::ReadVec2();
    delete[] place->npcLook;
    place->npcLook = nullptr;
    if (ByteStream::ReadBool()) {
        Genome look;
        UnpackGenome(&look);
        place->npcLook = new uint8_t[kGenomeBytes];
        std::memcpy(place->npcLook, look.alleles, kGenomeBytes);
    }
}
