/*
 * Walks a save file from its first byte to its last and tests the values in it, building no game
 * objects. SaveCursor does the reading: it remembers the first failure, after which reads give 0
 * and loops stop, so few steps need an early return. The Walk carries the cursor together with
 * what later steps depend on. That fixes the order: the version decides the layout, the pedigree
 * gives the bound for record indices, and the grid gives the bound for positions. Own records of
 * places and the trailer are handed to checkers outside this walk.
 */
#include "world/SaveCheck.h"

#include "creatures/Horse.h"
#include "scenes/ItemKind.h"
#include "world/SaveCells.h"
#include "world/MapFile.h"
#include "world/SaveLayout.h"
#include "world/SaveRecords.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

// Returns false every time, so a caller can fail and return in one line. Only the first reason is
// kept. The offset is where the cursor stands, which is after the value when a value was read and
// then refused. Text beyond 255 characters is cut.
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
    // Compared by subtraction, since at + n could overflow for a large n; at never passes size, so
    // the difference is not negative.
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

// Lowest byte first, whatever the machine's own order: 01 02 00 00 gives 513.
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
    // The casts to unsigned keep a negative low half from filling the high half with ones.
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

// After a failure the result is 0 even when 0 lies outside lo..hi, so a caller that relies on the
// range must look at Ok() first.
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
    // Taken as unsigned, a negative count becomes huge and fails. With 100 bytes left and 8-byte
    // entries at most 12 pass, so loops over the count stay short and count times entryBytes fits
    // an int. An entryBytes of 0 skips the division.
    if (Ok() && (v > uint32_t(Left()) || (entryBytes > 0 && v > uint32_t(Left() / entryBytes))))
        Fail("%s count %u larger than the file", what, v);
    return Ok() ? int(v) : 0;
}

float SaveCursor::FloatIn(float lo, float hi, const char* what)
{
    float v = Float();
    // Written as a negated range test because a NaN makes both comparisons false and so fails
    // here.
    if (Ok() && !(v >= lo && v <= hi))
        Fail("%s %g outside %g..%g", what, double(v), double(lo), double(hi));
    return Ok() ? v : 0.0f;
}

bool SaveCursor::SkipString(const char* what)
{
    int length = Count(1, what);
    return Skip(length);
}

namespace {

// Where positions on the island may lie: the map and a margin around it. Until
// the grid is read the whole margin of the largest map.
struct MapExtent {
    float lo = -float(kMapMarginCells * kCellSize);
    float hiX = float((kMaxMapSide + kMapMarginCells) * kCellSize);
    float hiY = float((kMaxMapSide + kMapMarginCells) * kCellSize);
};

// What the check remembers while it walks the file.
struct Walk {
    // A copy of the cursor, not a reference, so CheckCreatureRecord has to hand it back to its
    // caller. The order of the members matters, as Walk is filled by position.
    SaveCursor in;
    int version = 0;
    int records = 0;  // pedigree records in the book
    int trucks = 0;
    SaveSummary summary;
    MapExtent map;
};

// Must add up to what CheckMapObjectCommon reads, 37 bytes without the old sprite. This and the
// minimum sizes below feed Count; one set too large would refuse good files.
constexpr int kMapObjectCommonBytes = 1 + 1 + 1 + 2 + 4 + 4 + 8 + 16;
constexpr int kOldSpriteBytes = 4;
constexpr int kMinCreatureBytes = kPackedGenomeBytes + 8 + 4 + 2 + 8 + 1 + 8 + 4 + 4 + 4 + 4 + 8;
constexpr int kMinRecordBytes = 4 + 1 + 5 + 12 + 4;
constexpr int kWildFieldBytes = 1 + 1 + 2 + 2 + 2 + 4 + 4;
constexpr int kTruckFieldBytes = 5 * 4;
constexpr int kMaxGridSide = kMaxMapSide;
constexpr int kMaxViewMode = int(std::size(ZoomTable)) - 1;
constexpr int kOldLetterSkip = 100;

// Each byte holds two alleles of 1..4 in its low six bits, and each is stored less 1. Byte 0x11
// holds 1 and 2, so out gets 0 at locus and 1 at kLocusCount + locus. With out null the bytes are
// only tested.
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

// In a book of 10 the accepted values are -1..9. The test relies on w.records, which stays 0 until
// CheckPedigree or the caller's bounds have set it.
bool CheckRecordIndex(Walk& w, int32_t index, const char* what)
{
    if (w.in.Ok() && index != -1 && (index < 0 || index >= w.records))
        return w.in.Fail("%s %d outside the book of %d", what, index, w.records);
    return w.in.Ok();
}

// A position on the island.
b2Vec2 CheckMapPoint(Walk& w, const char* what)
{
    float x = w.in.FloatIn(w.map.lo, w.map.hiX, what);
    float y = w.in.FloatIn(w.map.lo, w.map.hiY, what);
    return b2Vec2(x, y);
}

// A position or extent elsewhere: finite and not absurdly far.
void CheckScenePoint(SaveCursor& in, const char* what)
{
    in.FloatIn(-kMaxSceneCoordinate, kMaxSceneCoordinate, what);
    in.FloatIn(-kMaxSceneCoordinate, kMaxSceneCoordinate, what);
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
        // Looked at through a copy, so a value that is no letter stays unread for the next field.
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

// Tests one creature record and gathers in build the fields from which CheckOldLetters has the
// limbs counted. The reads have to keep the file's order and widths, even for values that are only
// skipped.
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
    if (in.Ok() && (flags & kPlayerCreatureFlag))
        w.summary.playerCreatures += 1;
    build.facingLeft = flags & 1;
    build.jointsFree = flags & 32;
    CheckScenePoint(in, "creature home");
    in.SkipString("voice name");
    in.Skip(4);
    int worn = in.IntIn(0, kWearSlotCount, "accessory count");
    for (int i = 0; i < worn && in.Ok(); ++i) {
        int slot = in.IntIn(0, kWearSlotCount - 1, "wear slot");
        int kind = in.IntIn(0, kItemKindCount - 1, "worn item kind");
        if (in.Ok())
            build.worn[slot] = kind;
    }
    // Stops here so that the limb count is never taken from a half-read build.
    if (!in.Ok())
        return false;
    if (w.version <= kLastSaveVersionWithOldLetters) {
        CheckOldLetters(w, build);
    } else {
        int letters = in.Count(4, "letter");
        for (int i = 0; i < letters && in.Ok(); ++i)
            in.IntIn(-1, 3, "letter");
    }
    CheckScenePoint(in, "creature position");
    return in.Ok();
}

// The common part of every map object; returns the dead flag. On the island
// its centre lies on the map, and so does the end of the walk it is on.
bool CheckMapObjectCommon(Walk& w, bool inWorld, b2Vec2* centre = nullptr)
{
    SaveCursor& in = w.in;
    uint8_t flags = in.Byte();
    in.Skip(2);
    if (w.version <= kLastSaveVersionWithSprites)
        in.Skip(kOldSpriteBytes);
    in.Skip(2);
    in.IntIn(-kMaxObjectAge, kMaxObjectAge, "object age");
    int steps = in.Int();
    b2Vec2 step;
    step.x = in.FloatIn(-kMaxSceneCoordinate, kMaxSceneCoordinate, "step");
    step.y = in.FloatIn(-kMaxSceneCoordinate, kMaxSceneCoordinate, "step");
    b2Vec2 at(0, 0);
    if (inWorld) {
        at = CheckMapPoint(w, "map object position");
        // A walk is a straight line and the map a rectangle, so testing both ends covers the whole
        // way. From x 100 with 30 steps of 2 the end is 160; a negative step count is taken as 0.
        // Doubles hold the large products that a high step count gives.
        double endX = double(at.x) + double(std::max(steps, 0)) * step.x;
        double endY = double(at.y) + double(std::max(steps, 0)) * step.y;
        if (in.Ok() && !(endX >= w.map.lo && endX <= w.map.hiX && endY >= w.map.lo && endY <= w.map.hiY))
            in.Fail("walk of %d steps ends off the map at %g,%g", steps, endX, endY);
    } else {
        at.x = in.FloatIn(-kMaxSceneCoordinate, kMaxSceneCoordinate, "object position");
        at.y = in.FloatIn(-kMaxSceneCoordinate, kMaxSceneCoordinate, "object position");
    }
    CheckScenePoint(in, "object size");
    if (centre)
        *centre = at;
    return (flags & 16) != 0;
}

// The layout differs by kind: 0 carries a creature unless it is dead, 1 is the truck, 3 has its
// genome before the common part, and other kinds have the common part alone.
bool CheckMapObject(Walk& w, bool inWorld)
{
    SaveCursor& in = w.in;
    int kind = in.Int();
    switch (kind) {
    case 0: {
        bool dead = CheckMapObjectCommon(w, inWorld);
        if (!dead)
            CheckCreature(w);
        // The last 8 bytes of these fields are the two ints tested next; the truck's fields below
        // are split the same way.
        in.Skip(kWildFieldBytes - 8);
        in.IntIn(0, kMaxObjectAge, "life ticks");
        in.Flag("has killed");
        break;
    }
    case 1:
        if (in.Ok() && !inWorld)
            return in.Fail("a truck outside the island");
        w.trucks += 1;
        {
            b2Vec2 centre(0, 0);
            // A dead object is removed on the next step; the island cannot lose its truck.
            if (CheckMapObjectCommon(w, inWorld, &centre) && in.Ok())
                return in.Fail("the truck is marked dead");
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
        CheckMapObjectCommon(w, inWorld);
        break;
    default:
        CheckMapObjectCommon(w, inWorld);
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
    // With no creatures the upper bound is -1, so only -1 passes.
    in.IntIn(-1, creatures - 1, "character index");
    // The smallest object is its kind and the common part: 41 bytes, or 45 in files that still
    // hold sprites.
    int objectBytes = 4 + kMapObjectCommonBytes + (w.version <= kLastSaveVersionWithSprites ? kOldSpriteBytes : 0);
    int objects = in.Count(objectBytes, "map object");
    for (int i = 0; i < objects && in.Ok(); ++i)
        CheckMapObject(w, isWorld);
    CheckMapPoint(w, "place position");
    if (in.Flag("character look"))
        CheckGenome(in, nullptr);
    return in.Ok();
}

bool CheckPedigree(Walk& w)
{
    SaveCursor& in = w.in;
    in.Skip(8 + 4);
    // Set before the loop, so a record may name a parent or child that comes later in the book.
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

// The island's counters, each within what the game keeps it to. Returns the
// vial site, checked once the map's size is known.
b2Vec2 CheckWorldScalars(Walk& w)
{
    SaveCursor& in = w.in;
    w.summary.tickCount = in.IntIn(0, kMaxTickCount, "tick count");
    in.IntIn(0, kMaxYear, "year");
    in.IntIn(0, kMaxViewMode, "view mode");
    // ZoomTable starts with the largest scale and ends with the smallest, so its last entry is the
    // lower bound.
    in.FloatIn(ZoomTable[kZoomLevels - 1], ZoomTable[0], "camera scale");
    in.IntIn(0, kMaxNights, "nights");
    w.summary.money = in.IntIn(-kMaxMoney, kMaxMoney, "money");
    in.IntIn(-1, kLocationSlotCount - 1, "target place");
    in.Skip(4 + 4);  // ghost reward, lasso hint
    in.IntIn(0, kMaxDeedCount, "dig count");
    in.Skip(4);
    in.IntIn(0, kMaxDeedCount, "beer count");
    in.Skip(4);  // vial world visited
    float x = in.Float();
    float y = in.Float();
    in.Skip(4);  // stable request
    return b2Vec2(x, y);
}

bool CheckToolsAndStandings(Walk& w)
{
    SaveCursor& in = w.in;
    for (int tool = 0; tool < kToolSlots && in.Ok(); ++tool) {
        in.Skip(4);
        in.IntIn(0, kMaxToolCount, "tool count");
        in.Skip(4);
    }
    for (int stable = 0; stable < kStableSlots && in.Ok(); ++stable) {
        in.IntIn(0, kMaxWins, "wins");
        in.IntIn(0, kMaxWins, "championships");
    }
    return in.Ok();
}

bool CheckGrid(Walk& w, int64_t* cellCount)
{
    SaveCursor& in = w.in;
    int width = in.IntIn(kMinGridSide, kMaxGridSide, "map width");
    int height = in.IntIn(kMinGridSide, kMaxGridSide, "map height");
    *cellCount = int64_t(width) * height;
    // From here on positions are held to this map instead of the largest one; the lower edge is
    // the same for any size.
    w.map.hiX = float((width + kMapMarginCells) * kCellSize);
    w.map.hiY = float((height + kMapMarginCells) * kCellSize);
    return CheckCells(in, *cellCount);
}

// The vial site, read with the scalars, on the map.
bool CheckVialSite(Walk& w, b2Vec2 site)
{
    SaveCursor& in = w.in;
    // The negated test also refuses NaN, which the plain Float reads let through.
    if (in.Ok() && !(site.x >= w.map.lo && site.x <= w.map.hiX && site.y >= w.map.lo && site.y <= w.map.hiY))
        return in.Fail("vial site position %g,%g off the map", double(site.x), double(site.y));
    return in.Ok();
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
        if (slot == kPlaceSweetie && w.version >= FirstVersionWithOwnRecord(slot)) {
            // A copy peeks at the state, since CheckPlaceOwnRecord must start at the record's
            // first byte. Files too old to hold the record leave houseState at -1.
            SaveCursor state = in;
            w.summary.houseState = state.Int();
        }
        // Fail keeps the first reason, so this text shows only when the place's checker returned
        // false without giving one.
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
    // The bounds choose the letter layout and the limit on record indices. The summary is dropped,
    // so creatures checked this way are not counted. Copying w.in back gives the caller the new
    // position and any failure.
    Walk w{in, bounds.version, bounds.records, 0, SaveSummary(), MapExtent()};
    CheckCreature(w);
    in = w.in;
    return in.Ok();
}

std::string CheckSaveFile(const uint8_t* data, int size, SaveSummary* summary)
{
    if (!data || size <= 0)
        return "empty file";
    Walk w{SaveCursor(data, size), 0, 0, 0, SaveSummary(), MapExtent()};
    SaveCursor& in = w.in;
    w.version = in.IntIn(kOldestSaveVersion, kCurrentSaveVersion, "version");
    w.summary.version = w.version;
    CheckPedigree(w);
    w.summary.records = w.records;
    b2Vec2 vialSite = CheckWorldScalars(w);
    CheckToolsAndStandings(w);
    int census = in.Count(kCensusRecordBytes, "census record");
    // The product cannot overflow, as Count has held it to the bytes left.
    in.Skip(census * kCensusRecordBytes);
    int64_t cells = 0;
    CheckGrid(w, &cells);
    CheckVialSite(w, vialSite);
    CheckBuried(w, cells);
    CheckLocation(w, true);
    CheckPlaces(w);
    {
        // Reads ahead on a copy to pick up the creature count; CheckLocation then reads the same
        // bytes in full.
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
    // Filled in after a failure too, with what was read up to then.
    if (summary)
        *summary = w.summary;
    return in.Reason();
}
