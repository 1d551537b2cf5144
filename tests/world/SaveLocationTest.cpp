/*
 * Checks the byte record that WriteLocation produces for a location and ReadLocation takes back.
 * The fixture fills one location, the tests write it through the single shared ByteStream, and
 * they work on a copy of the bytes because the next write resets that stream. One test walks the
 * record with a running offset, one reads it into another location and writes it again, and one
 * covers a character missing from the creature list.
 */
#include "../creatures/GameContentTest.h"

#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "scenes/Location.h"
#include "world/MapActor.h"
#include "world/SaveLayout.h"
#include "world/SaveRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(const Location& place)
{
    ByteStream::Reset(-1);
    WriteLocation(&place);
    return Bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

// Creature records are measured by writing them, so the offsets follow whatever WriteHorse emits.
// This discards the stream's contents.
size_t CreatureBytes(const Horse* h)
{
    ByteStream::Reset(-1);
    WriteHorse(h);
    return size_t(ByteStream::Size());
}

// Copies the bytes out because an offset in the record need not be aligned for an int32_t. The
// caller must keep at + 4 within the record.
int32_t IntAt(const Bytes& b, size_t at)
{
    int32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

class SaveLocation : public GameContentTest {
protected:
    void SetUp() override
    {
        // The tests' fixed offset 10 is the 4-byte length plus these six letters, so a title of
        // another length shifts it.
        place.title = "Saloon";
        for (const char* pop : {"pony", "human"}) {
            Horse* h = new Horse();
            h->InitFromPopulation(pop, 2, -1);
            place.creatures.push_back(h);
        }
        // The character is also an entry of the list, which lets the record store it as index 1.
        place.npc = place.creatures[1];
        place.npc->isNpc = true;
        Item* vial = new Item(kItemVial, 3.0f, 4.0f);
        vial->MakeGenome();
        place.items.push_back(vial);
        MapActor* left = new MapActor(kEntityHole);
        left->facing = -1;  // facing left, owned, not dead
        place.items.push_back(left);
        MapActor* dead = new MapActor(kEntityBuilding);
        dead->facing = 1;
        dead->dead = true;
        place.items.push_back(dead);
        place.mapPosition = b2Vec2(100.0f, 200.0f);
        place.npcLook = new uint8_t[kGenomeBytes];
        for (int i = 0; i < kGenomeBytes; ++i)
            place.npcLook[i] = uint8_t(i % 4);
    }
    Location place;
};

TEST_F(SaveLocation, RecordLayout)
{
    Bytes b = Written(place);
    size_t at = 0;
    EXPECT_EQ(IntAt(b, at), 6);
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 10), "Saloon");
    at = 10;
    EXPECT_EQ(IntAt(b, at), 2);
    at += 4 + CreatureBytes(place.creatures[0]) + CreatureBytes(place.creatures[1]);
    EXPECT_EQ(IntAt(b, at), 1);  // the character's index
    EXPECT_EQ(IntAt(b, at + 4), 3);
    at += 8;
    EXPECT_EQ(IntAt(b, at), kEntityItem);
    // Kind, two more 4-byte values and the packed genome come before the 37 bytes that end every
    // item here; the plain actors have only the kind before theirs.
    at += 4 + 4 + 4 + kPackedGenomeBytes + 37;
    EXPECT_EQ(IntAt(b, at), kEntityHole);
    EXPECT_EQ(b[at + 4], 8);  // facing left and owned
    at += 4 + 37;
    EXPECT_EQ(IntAt(b, at), kEntityBuilding);
    EXPECT_EQ(b[at + 4], 2 | 8 | 16);  // facing right, owned and dead
    at += 4 + 37;
    float position[2];
    std::memcpy(position, &b[at], 8);
    EXPECT_EQ(position[0], 100.0f);
    EXPECT_EQ(position[1], 200.0f);
    EXPECT_EQ(IntAt(b, at + 8), 1);
    // Each allele is stored plus one in three bits, so this byte is 1 | 8 = 9.
    EXPECT_EQ(b[at + 12], (0 + 1) | ((0 + 1) << 3));  // locus 0: alleles 0 and 0
    EXPECT_EQ(b.size(), at + 12 + kPackedGenomeBytes);
}

TEST_F(SaveLocation, ReadingGivesBackTheSameRecord)
{
    Bytes first = Written(place);
    Location copy;
    copy.creatures.push_back(new Horse());  // whatever was there goes
    SaveVersion = kCurrentSaveVersion;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    ReadLocation(&copy);
    EXPECT_EQ(ByteStream::Size(), int(first.size()));
    EXPECT_EQ(copy.title, "Saloon");
    ASSERT_EQ(copy.creatures.size(), 2u);
    EXPECT_EQ(copy.npc, copy.creatures[1]);
    ASSERT_EQ(copy.items.size(), 3u);
    EXPECT_EQ(copy.items[0]->kind, kEntityItem);
    EXPECT_EQ(copy.items[1]->facing, -1);
    EXPECT_TRUE(copy.items[2]->dead);
    ASSERT_NE(copy.npcLook, nullptr);
    EXPECT_EQ(std::memcmp(copy.npcLook, place.npcLook, kGenomeBytes), 0);
    // Comparing whole records also covers fields not checked above. It comes last because writing
    // resets the stream whose size was checked.
    EXPECT_EQ(Written(copy), first);
}

TEST_F(SaveLocation, ACharacterOutsideTheListIsNotSaved)
{
    Horse stranger;
    place.npc = &stranger;
    Bytes b = Written(place);
    size_t npcAt = 10 + 4 + CreatureBytes(place.creatures[0]) + CreatureBytes(place.creatures[1]);
    EXPECT_EQ(IntAt(b, npcAt), -1);
    // The stranger dies with this test body, before the fixture's place does, so the pointer must
    // not outlive it.
    place.npc = nullptr;
}

} // namespace
