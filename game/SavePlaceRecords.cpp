// The own records of the places as the save check sees them.
// A place that writes fields after its location record adds them here; the
// save tests write every place and check that this walk ends where it did.
#include "game/GamePlaces.h"
#include "world/SaveCheck.h"

#include "places/SaloonRecord.h"
#include "places/SidePlaceRecords.h"
#include "races/BiohackerGarageRecord.h"
#include "races/CircusRecord.h"
#include "races/PaddockSaveCheck.h"
#include "races/RaceTrackSave.h"
#include "races/SumoRingRecord.h"

#include "places/CarLot.h"
#include "places/GeneLab.h"
#include "places/LassoMart.h"
#include "places/SweetiesHouse.h"
#include "world/StableTable.h"
#include "world/World.h"
#include "world/WorldLimits.h"

namespace {

constexpr int kLastBootsQuestStage = 3;
constexpr int kHomeFlags = 5;

// The ideal genome, Bob's boots and pal, the lost horse, and the tutorial
// flags that only the home keeps.
bool CheckStableRecord(SaveCursor& in, int kind, const SaveBounds& bounds)
{
    CheckPackedGenome(in);
    in.IntIn(0, kLastBootsQuestStage, "boots quest stage");
    in.Flag("best pal given");
    if (in.Flag("lost horse"))
        CheckCreatureRecord(in, bounds);
    if (kind == kHomeStable)
        for (int i = 0; i < kHomeFlags && in.Ok(); ++i)
            in.Flag("stable hint");
    return in.Ok();
}

} // namespace

bool CheckGamePlaceRecord(SaveCursor& in, int kind, const SaveBounds& bounds)
{
    if (kind >= kHomeStable && kind < kStableCount)
        return CheckStableRecord(in, kind, bounds);
    if (kind == kPlaceZoologist)
        return CheckZoologistTentRecord(in);
    if (kind == kPlacePowerPlant)
        return CheckPowerPlantRecord(in);
    if (kind == kPlaceCave)
        return CheckHermitCaveRecord(in);
    if (kind == kPlaceAcres)
        return CheckYonderAcresRecord(in);
    if (kind == kPlaceHutch)
        return CheckBubbersHutchRecord(in, bounds);
    if (kind == kPlaceSaloon)
        return CheckSaloonRecord(in);
    if (kind == kPlaceSumoRing)
        return CheckSumoRingRecord(in);
    if (kind == kPlaceCircus)
        return CheckCircusRecord(in, bounds);
    if (kind == kPlaceBiohacker)
        return CheckBiohackerGarageRecord(in, bounds);
    if (kind == kPlaceRaceTrack)
        return CheckRaceTrackRecord(in, bounds);
    if (kind == kPlacePaddock)
        return CheckPaddockRecord(in, bounds);
    if (kind == kPlaceCarLot)
        return CheckCarLotRecord(in, bounds);
    if (kind == kPlaceRudovOduv)
        return CheckLassoMartRecord(in, bounds);
    if (kind == kPlaceSweetie)
        return CheckSweetiesHouseRecord(in);
    if (kind == kPlaceGeneLab)
        return CheckGeneLabRecord(in, bounds);
    return in.Ok();
}
