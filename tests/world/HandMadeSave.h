// Small save files written field by field, for the checks and readers of the
// save file and as seeds of its fuzz run. Every section follows the file's
// layout; options add what a test needs.
#pragma once

#include "engine/ByteStream.h"
#include "world/SaveLayout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct HandMadeSave {
    int32_t version = kCurrentSaveVersion;
    int records = 0;           // pedigree records, each the child of the one before
    int width = 3, height = 3; // plain cells
    std::vector<int> placeSlots;                // present places (stables with their own records)
    std::function<void()> worldCreatures;       // writes count and records; empty: none
    std::function<void()> worldObjects;         // writes the objects after the truck
    int worldObjectCount = 0;
    int trucks = 1;
    int worldNpcIndex = -1;
    int buriedCell = 0;
    int placeEntries = -1;  // -1: as the version says
    std::function<void(int slot)> stableRecord; // replaces the stables' own records

    // A creature record written field by field, with what the checks look at.
    struct RawCreature {
        uint8_t genomeByte = 0x0B;
        int record = -1;
        std::vector<std::pair<int, int>> worn;  // wear slot, item kind
        std::vector<int> letters;
    };
    static void WriteRawCreature(const RawCreature& c)
    {
        for (int i = 0; i < 240; ++i)
            ByteStream::WriteByte(c.genomeByte);
        ByteStream::WriteInt64(0);
        ByteStream::WriteInt(c.record);
        ByteStream::WriteInt16(30);
        for (int i = 0; i < 8; ++i)
            ByteStream::WriteInt8(i == 5 ? -1 : 0);
        ByteStream::WriteByte(0);
        ByteStream::WriteVec2(b2Vec2(1, 2));
        ByteStream::WriteString("");
        ByteStream::WriteColor(0);
        ByteStream::WriteInt(int32_t(c.worn.size()));
        for (auto [slot, kind] : c.worn) {
            ByteStream::WriteInt(slot);
            ByteStream::WriteInt(kind);
        }
        ByteStream::WriteIntVector(c.letters);
        ByteStream::WriteVec2(b2Vec2(5, 6));
    }

    static void WriteCommonPart(int version = kCurrentSaveVersion, int flags = 1 | 8)
    {
        ByteStream::WriteByte(uint8_t(flags));
        ByteStream::WriteInt8(0);
        ByteStream::WriteInt8(23);
        if (version <= kLastSaveVersionWithSprites) {
            ByteStream::WriteInt16(-1);
            ByteStream::WriteInt16(-1);
        }
        ByteStream::WriteInt16(0);
        ByteStream::WriteInt(0);
        ByteStream::WriteInt(0);
        for (int i = 0; i < 6; ++i)
            ByteStream::WriteFloat(i >= 4 ? 32.0f : 100.0f);
    }
    static void WriteTruck(int version)
    {
        ByteStream::WriteInt(1);
        WriteCommonPart(version);
        for (int i = 0; i < 3; ++i)
            ByteStream::WriteInt(0);
        ByteStream::WriteBool(false);
        ByteStream::WriteBool(false);
    }
    static void WriteEmptyLocation(const std::string& title)
    {
        ByteStream::WriteString(title);
        ByteStream::WriteUInt32(0);
        ByteStream::WriteInt(-1);
        ByteStream::WriteUInt32(0);
        ByteStream::WriteVec2(b2Vec2(0, 0));
        ByteStream::WriteBool(false);
    }

    // A stable's own record: ideal genome, boots quest, best pal, no lost horse,
    // and the home's five tutorial flags.
    static void WriteStableRecord(int slot)
    {
        for (int i = 0; i < 240; ++i)
            ByteStream::WriteByte(0x0B);
        ByteStream::WriteInt(0);
        ByteStream::WriteBool(false);
        ByteStream::WriteInt(0);
        if (slot == 0)
            for (int i = 0; i < 5; ++i)
                ByteStream::WriteBool(true);
    }

    // The race track's own record: races run, bet level, greeted level, tutorial
    // stage, congratulated, tear hint, own wins and three empty bookie slots.
    static void WriteRaceTrackRecord()
    {
        for (int value : {3, 0, 0, 9, 0, 0, 0})
            ByteStream::WriteInt(value);
        for (int i = 0; i < 3; ++i)
            ByteStream::WriteBool(false);
    }

    // The car lot's rides made, the shop's talk count and sales; newer files only.
    static void WriteTownRecord(int slot)
    {
        if (slot == 18)
            ByteStream::WriteInt(2);
        if (slot == 20)
            for (int v : {1, 1, 0})
                ByteStream::WriteInt(v);
    }

    // Sweetie's house: waiting for the cure, no trophy seen.
    static constexpr int kSweetiesHouseSlot = 28;
    static void WriteHouseRecord()
    {
        ByteStream::WriteInt(1);
        ByteStream::WriteInt(0);
    }

    void WritePedigree() const
    {
        ByteStream::WriteInt64(12345);
        ByteStream::WriteInt(0);
        ByteStream::WriteUInt32(uint32_t(records));
        for (int i = 0; i < records; ++i) {
            ByteStream::WriteString("Name" + std::to_string(i));
            ByteStream::WriteByte(0);
            for (int k = 0; k < 5; ++k)
                ByteStream::WriteInt8(0);
            ByteStream::WriteInt(i - 1);
            ByteStream::WriteInt(-1);
            ByteStream::WriteInt(0);
            ByteStream::WriteIntVector(i + 1 < records ? std::vector<int>{i + 1} : std::vector<int>{});
        }
    }
    static void WriteWorldScalars()
    {
        int32_t values[] = {100, 2, 1};  // ticks, year, view mode
        for (int32_t v : values)
            ByteStream::WriteInt(v);
        ByteStream::WriteFloat(1.0f);
        ByteStream::WriteInt(3);    // nights
        ByteStream::WriteInt(500);  // money
        ByteStream::WriteInt(-1);   // target place
        ByteStream::WriteBool(false);
        ByteStream::WriteBool(false);
        ByteStream::WriteInt(0);
        ByteStream::WriteBool(false);
        ByteStream::WriteInt(0);
        ByteStream::WriteBool(false);
        ByteStream::WriteVec2(b2Vec2(0, 0));
        ByteStream::WriteInt(0);
    }
    void WriteWorldLocation() const
    {
        ByteStream::WriteString("World");
        if (worldCreatures)
            worldCreatures();
        else
            ByteStream::WriteUInt32(0);
        ByteStream::WriteInt(worldNpcIndex);
        ByteStream::WriteUInt32(uint32_t(trucks + worldObjectCount));
        for (int i = 0; i < trucks; ++i)
            WriteTruck(version);
        if (worldObjects)
            worldObjects();
        ByteStream::WriteVec2(b2Vec2(0, 0));
        ByteStream::WriteBool(false);
    }

    std::vector<uint8_t> Bytes() const
    {
        ByteStream::Reset(-1);
        ByteStream::WriteInt(version);
        WritePedigree();
        WriteWorldScalars();
        for (int i = 0; i < 6; ++i) {
            ByteStream::WriteBool(i == 0);
            ByteStream::WriteInt(i == 0 ? 1 : 0);
            ByteStream::WriteBool(false);
        }
        for (int i = 0; i < 26; ++i)
            ByteStream::WriteInt(0);
        ByteStream::WriteUInt32(1);
        for (int i = 0; i < 3; ++i)
            ByteStream::WriteInt16(int16_t(10 + i));
        ByteStream::WriteInt(width);
        ByteStream::WriteInt(height);
        for (int i = 0; i < width * height; ++i)
            ByteStream::WriteByte(59);
        ByteStream::WriteUInt32(1);
        ByteStream::WriteInt(buriedCell);
        ByteStream::WriteInt(2);
        WriteWorldLocation();
        for (int slot = 0; slot < (placeEntries < 0 ? PlaceEntryCount(version) : placeEntries); ++slot) {
            bool present = false;
            for (int s : placeSlots)
                present = present || s == slot;
            ByteStream::WriteBool(present);
            if (present)
                WriteEmptyLocation("Place " + std::to_string(slot));
            if (present && slot <= 12) {
                if (stableRecord)
                    stableRecord(slot);
                else
                    WriteStableRecord(slot);
            }
            // Before this version only the stables wrote records of their own.
            bool ownRecord = present && version >= kFirstVersionWithPlaceRecords;
            if (ownRecord && slot == 13)
                WriteRaceTrackRecord();
            if (ownRecord && slot == 26) {
                ByteStream::WriteInt(1); // the saloon's visits
                ByteStream::WriteBool(false);
            }
            if (ownRecord)
                WriteTownRecord(slot);
            if (ownRecord && slot == kSweetiesHouseSlot)
                WriteHouseRecord();
        }
        WriteEmptyLocation("Trailer");
        // visits, droppedOutside, hadCreature, opened
        for (int i = 0; i < 4; ++i)
            ByteStream::WriteInt(0);
        return std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    }
};
