/*
 * Sends questions about places to the one catalogue held in gCatalog, and decides which place
 * records a save file may hold. Callers reach the catalogue through Places(), which falls back to
 * kNoPlaces while nothing is registered. The record check tests the kind first, then the file's
 * version, and only then asks the catalogue, so the kind and version rules here must agree with
 * what the catalogue can build and read.
 */
#include "world/PlaceCatalog.h"

#include "world/SaveCheck.h"
#include "world/SaveLayout.h"
#include "world/StableTable.h"
#include "world/World.h"
#include "world/WorldLimits.h"
#include "world/PlaceKinds.h"

namespace {
// An island with no places: nothing is built and no place record reads.
class NoPlaces final : public PlaceCatalog {
public:
    Location* Create(World*, int) const override { return nullptr; }
    bool CheckOwnRecord(SaveCursor&, int, const SaveBounds&) const override { return false; }
    bool PowerOn(const Location*) const override { return false; }
    bool ZoologistOnSecondGoal(const Location*) const override { return true; }
    bool SimulatorHasRun(const Location*) const override { return false; }
    bool HouseInOpening(const Location*) const override { return false; }
    Horse* CircusFreak(Location*) const override { return nullptr; }
    void ReleaseFreak(Location*) const override {}
    Horse* SumoChampion(Location*) const override { return nullptr; }
    bool ReleaseChampion(Location*) const override { return false; }
    void ReturnShowHelper(Location*) const override {}
    void SettleTrackEntries() const override {}
    int RacesRun() const override { return 0; }
};

const NoPlaces kNoPlaces;
const PlaceCatalog* gCatalog = nullptr;
} // namespace

// Only the pointer is kept, so the catalogue must outlive every later use of Places(). Registering
// nullptr brings the empty catalogue back.
void RegisterPlaceCatalog(const PlaceCatalog* catalog)
{
    gCatalog = catalog;
}

const PlaceCatalog& Places()
{
    return gCatalog ? *gCatalog : kNoPlaces;
}

Location* CreateLocation(World* world, int kind)
{
    return Places().Create(world, kind);
}

bool CheckPlaceOwnRecord(SaveCursor& in, int kind, const SaveBounds& bounds)
{
    if (!PlaceKindHasClass(kind))
        return false;
    // An older file has no own record here, so nothing is read and the cursor stays put. Reading
    // anyway would eat the bytes of the next record.
    if (bounds.version < FirstVersionWithOwnRecord(kind))
        return in.Ok();
    return Places().CheckOwnRecord(in, kind, bounds);
}

bool PlaceKindHasClass(int kind)
{
    // Kinds 0..31, 36, 37 and 47 pass; 32 or 40 does not.
    return (kind >= kPlaceHome && kind <= kPlaceBiohacker) || kind == kPlaceJockeyClub ||
           kind == kPlaceOldTrack || kind == kPlaceGifLand;
}

int FirstVersionWithOwnRecord(int kind)
{
    if (kind >= kHomeStable && kind < kStableCount)
        return kOldestSaveVersion;
    if (kind == kPlaceGeneLab)
        return kFirstVersionWithGeneLabRecord;
    if (kind == kPlaceBiohacker)
        return kFirstVersionWithGarageRecord;
    if (kind == kPlaceCircus)
        return kFirstVersionWithCircusRecord;
    return kFirstVersionWithPlaceRecords;
}

// visits, then droppedOutside, hadCreature, opened: no value of these out of bounds.
bool CheckTrailerOwnRecord(SaveCursor& in)
{
    in.IntIn(0, kMaxDeedCount, "trailer visits");
    in.Skip(3 * 4);
    return in.Ok();
}
