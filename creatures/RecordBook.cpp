/*
 * Keeps the horses' pedigree records in one growing vector and moves them to and from the save
 * stream. Records refer to parents and children by index, so positions must stay fixed while the
 * book lives. An unnamed horse gets its name only when Name or DisplayName first asks for it. The
 * coloured display name is derived from name and brand, so changes to either go through SetName or
 * SetBrand, which rebuild it; it is not saved but made again on loading.
 */
#include "creatures/RecordBook.h"

#include "creatures/NameList.h"
#include "engine/ByteStream.h"
#include "engine/Files.h"
#include "engine/StringUtil.h"

#include <algorithm>

namespace {

constexpr int kBrandColours = 16;
// The smallest record the save can hold: name length, flags, five bytes, three
// ints and the child count.
constexpr int kMinSavedRecordBytes = 4 + 1 + 5 + 12 + 4;

// Colour codes of the 16 palette entries, and the reset, as UTF-8.
const char* const kColourCodes[kBrandColours] = {
    "\u2126", "\u2141", "\u2121", "\u211B", "\u2164", "\u212C", "\u2117", "\u2149",
    "\u0180", "\u0181", "\u0182", "\u0183", "\u0184", "\u0185", "\u0186", "\u0187"};
const char* const kColourReset = "\u214F";

// Shared by the lenient functions, which log a bad index and return empty text or do nothing,
// whereas Get stops the program.
void Missing()
{
    Log("No Record!");
}

// The reset is added only when a colour code was, so a brand outside 0..15 shows the plain name.
void RebuildDisplayName(HorseRecord& r)
{
    r.displayName = BrandColourCode(r.brandStable) + r.name +
                    (r.brandStable >= 0 && r.brandStable < kBrandColours ? kColourReset : "");
}

// Counts above what one signed byte holds are kept at its limits.
int8_t SaturatedByte(int value)
{
    // A horse with 200 races therefore comes back with 127 after a save and load.
    return int8_t(std::clamp(value, -128, 127));
}

} // namespace

std::string BrandColourCode(int stable)
{
    // A brand outside the palette has no colour.
    return stable >= 0 && stable < kBrandColours ? kColourCodes[stable] : "";
}

std::string BrandColourReset()
{
    return kColourReset;
}

namespace RecordBook {

std::vector<HorseRecord> records;

void Clear()
{
    records.clear();
}

int Add(bool unnamed, int brandStable, int ownerStable, int parentA, int parentB)
{
    int index = int(records.size());
    HorseRecord r;
    r.unnamed = unnamed;
    r.brandStable = brandStable;
    r.ownerStable = ownerStable;
    // A parent index outside the book counts as no parent.
    r.parentA = Valid(parentA) ? parentA : -1;
    r.parentB = Valid(parentB) ? parentB : -1;
    records.push_back(r);
    if (Valid(parentA))
        records[size_t(parentA)].children.push_back(index);
    if (Valid(parentB))
        records[size_t(parentB)].children.push_back(index);
    return index;
}

bool Valid(int index)
{
    return index >= 0 && index < int(records.size());
}

HorseRecord* Get(int index)
{
    if (!Valid(index))
        FatalError("accessing record %d", index);
    // Points into the vector: a later Add may move the records, so the pointer must not be held
    // across one.
    return &records[size_t(index)];
}

int Count()
{
    return int(records.size());
}

const char* Name(int index)
{
    if (!Valid(index)) {
        Missing();
        return "";
    }
    if (records[size_t(index)].unnamed) {
        // Cleared here because SetName does not touch the flag; left set, it would make each
        // request deal another name.
        records[size_t(index)].unnamed = false;
        SetName(index, NameList::Next());
    }
    return records[size_t(index)].name.c_str();
}

const char* DisplayName(int index)
{
    if (!Valid(index)) {
        Missing();
        return "";
    }
    // Called for its side effect: an unnamed record is dealt a name, which also rebuilds
    // displayName before it is returned.
    Name(index);
    return records[size_t(index)].displayName.c_str();
}

const char* NameOrDash(int index)
{
    if (!Valid(index) || records[size_t(index)].unnamed)
        return "--";
    const std::string& name = records[size_t(index)].name;
    return name.empty() ? "()" : name.c_str();
}

void SetName(int index, const std::string& name)
{
    if (!Valid(index)) {
        Missing();
        return;
    }
    HorseRecord& r = records[size_t(index)];
    // Load passes the record's own name just to have displayName rebuilt, and then there is
    // nothing to copy.
    if (&name != &r.name)
        r.name = name;
    RebuildDisplayName(r);
}

void SetBrand(int index, int stable)
{
    if (!Valid(index)) {
        Missing();
        return;
    }
    records[size_t(index)].brandStable = stable;
    RebuildDisplayName(records[size_t(index)]);
}

void SetOwner(int index, int stable)
{
    if (!Valid(index)) {
        Missing();
        return;
    }
    records[size_t(index)].ownerStable = stable;
    // Going through SetBrand also gives displayName the new stable's colour.
    SetBrand(index, stable);
}

// Load reads the fields back in this order and with these widths, so the two must change together.
void Save()
{
    // The name list is kept as seed and cursor only; Load shuffles by the seed before it restores
    // the cursor.
    ByteStream::WriteInt64(int64_t(NameList::Seed()));
    ByteStream::WriteInt(NameList::Cursor());
    ByteStream::WriteUInt32(uint32_t(records.size()));
    for (const HorseRecord& r : records) {
        ByteStream::WriteString(r.name);
        // Bits 0 to 2 hold these three flags and bits 3 to 6 the ribbons: a champion with ribbon 1
        // is saved as 2 | 16 = 18.
        uint8_t flags = uint8_t((r.unnamed ? 1 : 0) | (r.champion ? 2 : 0) | (r.modified ? 4 : 0));
        for (int i = 0; i < 4; ++i)
            if (r.ribbons[i])
                flags |= uint8_t(8 << i);
        ByteStream::WriteByte(flags);
        ByteStream::WriteInt8(SaturatedByte(r.brandStable));
        ByteStream::WriteInt8(SaturatedByte(r.races));
        ByteStream::WriteInt8(SaturatedByte(r.wins));
        ByteStream::WriteInt8(SaturatedByte(r.sumoWins));
        ByteStream::WriteInt8(SaturatedByte(r.ownerStable));
        ByteStream::WriteInt(r.parentA);
        ByteStream::WriteInt(r.parentB);
        ByteStream::WriteInt(r.reserved);
        ByteStream::WriteIntVector(r.children);
    }
}

void Load()
{
    NameList::Shuffle(uint64_t(ByteStream::ReadInt64()));
    NameList::SetCursor(ByteStream::ReadInt());
    uint32_t count = ByteStream::ReadUInt32();
    // A damaged count cannot ask for more records than the rest of the stream holds.
    uint32_t room =
        uint32_t(std::max(0, ByteStream::BufferSize() - ByteStream::Size())) / kMinSavedRecordBytes;
    // A saved record takes at least 26 bytes, so 260 remaining bytes allow 10 records even if
    // count says a million. All records exist before the loop starts, which SetName's index check
    // depends on.
    records.assign(std::min(count, room), HorseRecord());
    std::string scratch;
    for (size_t i = 0; i < records.size(); ++i) {
        HorseRecord& r = records[i];
        r.name = ByteStream::ReadString(scratch);
        uint8_t flags = ByteStream::ReadByte();
        r.unnamed = flags & 1;
        r.champion = flags & 2;
        r.modified = flags & 4;
        for (int j = 0; j < 4; ++j)
            r.ribbons[j] = flags & (8 << j);
        r.brandStable = ByteStream::ReadInt8();
        r.races = ByteStream::ReadInt8();
        r.wins = ByteStream::ReadInt8();
        r.sumoWins = ByteStream::ReadInt8();
        r.ownerStable = ByteStream::ReadInt8();
        r.parentA = ByteStream::ReadInt();
        r.parentB = ByteStream::ReadInt();
        r.reserved = ByteStream::ReadInt();
        ByteStream::ReadIntVector(r.children);
        // Comes after the fields are read because the display name needs this record's
        // brandStable.
        SetName(int(i), r.name);
    }
}

} // namespace RecordBook
