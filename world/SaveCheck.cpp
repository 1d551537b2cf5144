#include "world/SaveCheck.h"

#include "creatures/Horse.h"
#include "scenes/ItemKind.h"
#include "world/SaveCells.h"
#include "world/SaveLayout.h"
#include "world/SaveRecords.h"
#include "world/World.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

bool SaveCursor::Fail(const char* format, ...)
{
    if (failed)
        return false;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    reason = std::string(text) + " at byte " + std::to_string(at);
    failed = true;
    return false;
}

bool SaveCursor::Need(int n)
{
    if (failed)
        return false;
    if (n < 0 || n > size - at)
        return Fail("file ends early");
    return true;
}

bool SaveCursor::Skip(int n)
{
    if (!Need(n))
        return false;
    at += n;
    return true;
}

uint8_t SaveCursor::Byte()
{
    if (!Need(1))
        return 0;
    return data[at++];
}

int SaveCursor::Int8()
{
    return int(int8_t(Byte()));
}

int SaveCursor::Int16()
{
    if (!Need(2))
        return 0;
    uint16_t v = uint16_t(data[at] | (data[at + 1] << 8));
    at += 2;
    return int(int16_t(v));
}

int32_t SaveCursor::Int()
{
    if (!Need(4))
        return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(data[at + i]) << (8 * i);
    at += 4;
    return int32_t(v);
}

int64_t SaveCursor::Int64()
{
    uint64_t low = uint32_t(Int());
    uint64_t high = uint32_t(Int());
    return int64_t(low | (high << 32));
}

float SaveCursor::Float()
{
    uint32_t bits = uint32_t(Int());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool SaveCursor::Flag(const char* what)
{
    int32_t v = Int();
    if (Ok() && v != 0 && v != 1)
        return Fail("%s flag is %d", what, v);
    return v == 1;
}

int32_t SaveCursor::IntIn(int32_t lo, int32_t hi, const char* what)
{
    int32_t v = Int();
    if (Ok() && (v < lo || v > hi))
        Fail("%s %d outside %d..%d", what, v, lo, hi);
    return Ok() ? v : 0;
}

int SaveCursor::Count(int entryBytes, const char* what)
{
    uint32_t v = uint32_t(Int());
    if (Ok() && (v > uint32_t(Left()) || (entryBytes > 0 && v > uint32_t(Left() / entryBytes))))
        Fail("%s count %u larger than the file", what, v);
    return Ok() ? int(v) : 0;
}

bool SaveCursor::SkipString(const char* what)
{
    int length = Count(1, what);
    return Skip(length);
}

namespace {

// What the check remembers while it walks the file.
struct Walk {
    SaveCursor in;
    int version = 0;
    int records = 0;  // pedigree records in the book
    int trucks = 0;
    SaveSummary summary;
};

constexpr int kMapObjectCommonBytes = 1 + 1 + 1 + 2 + 4 + 4 + 8 + 16;
constexpr int kOldSpriteBytes = 4;
constexpr int kMinCreatureBytes = kPackedGenomeBytes + 8 + 4 + 2 + 8 + 1 + 8 + 4 + 4 + 4 + 4 + 8;
constexpr int kMinRecordBytes = 4 + 1 + 5 + 12 + 4;
constexpr int kWildFieldBytes = 1 + 1 + 2 + 2 + 2 + 4 + 4;
constexpr int kTruckFieldBytes = 5 * 4;
constexpr int kMaxGridSide = 4096;
constexpr int kMaxViewMode = int(std::size(ZoomTable)) - 1;
constexpr int kOldLetterSkip = 100;

bool CheckGenome(SaveCursor& in, Genome* out)
{
    for (int locus = 0; locus < kPackedGenomeBytes && in.Ok(); ++locus) {
        uint8_t b = in.Byte();
        int a = b & 7, c = (b >> 3) & 7;
        if (in.Ok() && (a < 1 || a > 4 || c < 1 || c > 4 || (b & 0xC0)))
            return in.Fail("packed genome byte 0x%02X at locus %d", b, locus);
        if (out) {
            out->alleles[locus] = uint8_t(a - 1);
            out->alleles[kLocusCount + locus] = uint8_t(c - 1);
        }
    }
    return in.Ok();
}

bool CheckRecordIndex(Walk& w, int32_t index, const char* what)
{
    if (w.in.Ok() && index != -1 && (index < 0 || index >= w.records))
        return w.in.Fail("%s %d outside the book of %d", what, index, w.records);
    return w.in.Ok();
}

// Letters before version 8: a flag, then one value per limb taken only while
// it is a letter, then up to 100 values -1 skipped.
bool CheckOldLetters(Walk& w, const CreatureBuild& build)
{
    SaveCursor& in = w.in;
    if (!in.Flag("letters"))
        return in.Ok();
    int limbs = LimbCountOfRecord(build);
    for (int i = 0; i < limbs && in.Left() >= 4; ++i) {
        SaveCursor peek = in;
        int32_t v = peek.Int();
        if (v < -1 || v > 3)
            break;
        in.Skip(4);
    }
    for (int i = 0; i < kOldLetterSkip && in.Left() >= 4; ++i) {
        SaveCursor peek = in;
        if (peek.Int() != -1)
            break;
        in.Skip(4);
    }
    return in.Ok();
}

bool CheckCreature(Walk& w)
{
    SaveCursor& in = w.in;
    CreatureBuild build;
    CheckGenome(in, &build.genome);
    build.hash = in.Int64();
    CheckRecordIndex(w, in.Int(), "creature record");
    in.Skip(2);
    build.state = in.Int8();
    in.Skip(4);  // age, bails, voice profile, race rest
    build.chromoRow = in.Int8();
    build.fatness = in.Int8();
    in.Skip(1);
    uint8_t flags = in.Byte();
    build.facingLeft = flags & 1;
    build.jointsFree = flags & 32;
    in.Skip(8);
    in.SkipString("voice name");
    in.Skip(4);
    int worn = in.IntIn(0, kWearSlotCount, "accessory count");
    for (int i = 0; i < worn && in.Ok(); ++i) {
        int slot = in.IntIn(0, kWearSlotCount - 1, "wear slot");
        int kind = in.IntIn(0, kItemKindCount - 1, "worn item kind");
        if (in.Ok())
            build.worn[slot] = kind;
    }
    if (!in.Ok())
        return false;
    if (w.version <= kLastSaveVersionWithOldLetters) {
        CheckOldLetters(w, build);
    } else {
        int letters = in.Count(4, "letter");
        for (int i = 0; i < letters && in.Ok(); ++i)
            in.IntIn(-1, 3, "letter");
    }
    in.Skip(8);
    return in.Ok();
}

// The common part of every map object; returns the dead flag.
bool CheckMapObjectCommon(Walk& w, b2Vec2* centre = nullptr)
{
    SaveCursor& in = w.in;
    uint8_t flags = in.Byte();
    in.Skip(2);
    if (w.version <= kLastSaveVersionWithSprites)
        in.Skip(kOldSpriteBytes);
    in.Skip(2 + 4 + 4 + 8);
    float x = in.Float();
    float y = in.Float();
    in.Skip(8);
    if (centre)
        *centre = b2Vec2(x, y);
    return (flags & 16) != 0;
}

bool CheckMapObject(Walk& w, bool inWorld)
{
    SaveCursor& in = w.in;
    int kind = in.Int();
    switch (kind) {
    case 0: {
        bool dead = CheckMapObjectCommon(w);
        if (!dead)
            CheckCreature(w);
        in.Skip(kWildFieldBytes - 4);
        in.Flag("has killed");
        break;
    }
    case 1:
        if (in.Ok() && !inWorld)
            return in.Fail("a truck outside the island");
        w.trucks += 1;
        {
            b2Vec2 centre(0, 0);
            CheckMapObjectCommon(w, &centre);
            w.summary.truckX = centre.x;
            w.summary.truckY = centre.y;
        }
        in.Skip(kTruckFieldBytes - 8);
        in.Flag("balloon up");
        in.Flag("in the vial world");
        break;
    case 3:
        in.Skip(4);
        if (in.Flag("item genome"))
            CheckGenome(in, nullptr);
        CheckMapObjectCommon(w);
        break;
    default:
        CheckMapObjectCommon(w);
        break;
    }
    return in.Ok();
}

bool CheckLocation(Walk& w, bool isWorld)
{
    SaveCursor& in = w.in;
    in.SkipString("title");
    int creatures = in.Count(kMinCreatureBytes, "creature");
    for (int i = 0; i < creatures && in.Ok(); ++i)
        CheckCreature(w);
    in.IntIn(-1, creatures - 1, "character index");
    int objectBytes = 4 + kMapObjectCommonBytes + (w.version <= kLastSaveVersionWithSprites ? kOldSpriteBytes : 0);
    int objects = in.Count(objectBytes, "map object");
    for (int i = 0; i < objects && in.Ok(); ++i)
        CheckMapObject(w, isWorld);
    in.Skip(8);
    if (in.Flag("character look"))
        CheckGenome(in, nullptr);
    return in.Ok();
}

bool CheckPedigree(Walk& w)
{
    SaveCursor& in = w.in;
    in.Skip(8 + 4);
    w.records = in.Count(kMinRecordBytes, "pedigree record");
    for (int i = 0; i < w.records && in.Ok(); ++i) {
        in.SkipString("name");
        in.Skip(1 + 5);
        CheckRecordIndex(w, in.Int(), "parent");
        CheckRecordIndex(w, in.Int(), "parent");
        in.Skip(4);
        int children = in.Count(4, "child");
        for (int c = 0; c < children && in.Ok(); ++c)
            CheckRecordIndex(w, in.Int(), "child");
    }
    return in.Ok();
}

bool CheckWorldScalars(Walk& w)
{
    SaveCursor& in = w.in;
    w.summary.tickCount = in.Int();
    in.Skip(4);  // year
    in.IntIn(0, kMaxViewMode, "view mode");
    in.Skip(8);  // camera scale, nights
    w.summary.money = in.Int();
    in.IntIn(-1, kLocationSlotCount - 1, "target place");
    in.Skip(kWorldScalarBytes - 28);
    return in.Ok();
}

bool CheckGrid(Walk& w, int64_t* cellCount)
{
    SaveCursor& in = w.in;
    int width = in.IntIn(kMinGridSide, kMaxGridSide, "map width");
    int height = in.IntIn(kMinGridSide, kMaxGridSide, "map height");
    *cellCount = int64_t(width) * height;
    return CheckCells(in, *cellCount);
}

bool CheckBuried(Walk& w, int64_t cellCount)
{
    SaveCursor& in = w.in;
    int buried = in.Count(8, "buried item");
    for (int i = 0; i < buried && in.Ok(); ++i) {
        int32_t cell = in.Int();
        if (in.Ok() && (cell < 0 || cell >= cellCount))
            return in.Fail("buried item in cell %d", cell);
        in.IntIn(-1, kItemKindCount - 1, "buried item kind");
    }
    return in.Ok();
}

bool CheckPlaces(Walk& w)
{
    SaveCursor& in = w.in;
    int slots = PlaceEntryCount(w.version);
    for (int slot = 0; slot < slots && in.Ok(); ++slot) {
        if (!in.Flag("place present"))
            continue;
        if (!PlaceKindHasClass(slot))
            return in.Fail("place %d has no class", slot);
        CheckLocation(w, false);
        if (slot == kPlaceSweetie) {
            SaveCursor state = in;
            w.summary.houseState = state.Int();
        }
        if (in.Ok() && !CheckPlaceOwnRecord(in, slot, SaveBounds{w.version, w.records}))
            return in.Fail("record of place %d", slot);
        if (slot >= kFirstFoundedSlot && slot <= kLastStable)
            w.summary.foundedStables += 1;
    }
    return in.Ok();
}

} // namespace

bool CheckPackedGenome(SaveCursor& in)
{
    return CheckGenome(in, nullptr);
}

bool CheckCreatureRecord(SaveCursor& in, const SaveBounds& bounds)
{
    Walk w{in, bounds.version, bounds.records, 0, SaveSummary()};
    CheckCreature(w);
    in = w.in;
    return in.Ok();
}

std::string CheckSaveFile(const uint8_t* data, int size, SaveSummary* summary)
{
    if (!data || size <= 0)
        return "empty file";
    Walk w{SaveCursor(data, size), 0, 0, 0, SaveSummary()};
    SaveCursor& in = w.in;
    w.version = in.IntIn(kOldestSaveVersion, kCurrentSaveVersion, "version");
    w.summary.version = w.version;
    CheckPedigree(w);
    CheckWorldScalars(w);
    in.Skip(kToolBytes + kStandingBytes);
    int census = in.Count(kCensusRecordBytes, "census record");
    in.Skip(census * kCensusRecordBytes);
    int64_t cells = 0;
    CheckGrid(w, &cells);
    CheckBuried(w, cells);
    CheckLocation(w, true);
    CheckPlaces(w);
    {
        SaveCursor trailer = in;
        trailer.SkipString("title");
        w.summary.trailerCreatures = trailer.Int();
    }
    CheckLocation(w, false);
    if (in.Ok() && !CheckTrailerOwnRecord(in))
        in.Fail("trailer record");
    if (in.Ok() && w.trucks != 1)
        in.Fail("%d trucks", w.trucks);
    if (in.Ok() && in.Left() != 0)
        in.Fail("%d bytes after the last record", in.Left());
    if (summary)
        *summary = w.summary;
    return in.Reason();
}
