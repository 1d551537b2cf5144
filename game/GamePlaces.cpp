/*
 * Answers the island's questions about particular places without the island having to know their
 * classes. Each query receives a plain Location, casts it to the class it expects and reads the
 * state from there; a null or a place of another class gets a fixed answer instead of a crash.
 * Creation and record checks are passed on to the two free functions of the header. UseGamePlaces
 * hands the one catalogue object over and must run before a World is built.
 */
#include "game/GamePlaces.h"

#include "places/PowerPlant.h"
#include "places/SweetiesHouse.h"
#include "places/ZoologistTent.h"
#include "races/BiohackerGarage.h"
#include "races/Circus.h"
#include "races/RaceStats.h"
#include "races/RaceTrack.h"
#include "races/RaceTrackPaddock.h"
#include "races/SumoRing.h"
#include "world/PlaceCatalog.h"
#include "world/World.h"

namespace {
class GamePlaces final : public PlaceCatalog {
public:
    Location* Create(World* world, int kind) const override { return CreateGamePlace(world, kind); }
    bool CheckOwnRecord(SaveCursor& in, int kind, const SaveBounds& bounds) const override
    {
        return CheckGamePlaceRecord(in, kind, bounds);
    }
    bool PowerOn(const Location* plant) const override
    {
        auto* power = dynamic_cast<const PowerPlant*>(plant);
        return power && power->powerOn;
    }
    bool ZoologistOnSecondGoal(const Location* tent) const override
    {
        auto* zoologist = dynamic_cast<const ZoologistTent*>(tent);
        // Unlike the other queries, this one says true when the cast fails. Goals count from 0, so
        // index 1 is the second.
        return !zoologist || zoologist->goalIndex == 1;
    }
    bool SimulatorHasRun(const Location* garage) const override
    {
        auto* biohacker = dynamic_cast<const BiohackerGarage*>(garage);
        return biohacker && biohacker->sim.simRuns > 0;
    }
    // The leading :: picks the free function; without it the method would call itself without end.
    bool HouseInOpening(const Location* house) const override { return ::HouseInOpening(house); }
    Horse* CircusFreak(Location* circus) const override
    {
        auto* show = dynamic_cast<Circus*>(circus);
        return show ? show->freak : nullptr;
    }
    void ReleaseFreak(Location* circus) const override
    {
        if (auto* show = dynamic_cast<Circus*>(circus))
            show->ReleaseFreak();
    }
    Horse* SumoChampion(Location* ring) const override
    {
        auto* sumo = dynamic_cast<SumoRing*>(ring);
        return sumo ? sumo->FindChampion() : nullptr;
    }
    bool ReleaseChampion(Location* ring) const override
    {
        auto* sumo = dynamic_cast<SumoRing*>(ring);
        return sumo && sumo->ReleaseChampion();
    }
    void ReturnShowHelper(Location* circus) const override
    {
        if (auto* show = dynamic_cast<Circus*>(circus))
            show->RemoveShowHelper();
    }
    void SettleTrackEntries() const override { SettlePaddockRace(PaddockAfter(kPlaceRaceTrack), true); }
    int RacesRun() const override { return RaceStats.racesRun; }
};

// Registered by address, so it must live as long as the program.
const GamePlaces kGamePlaces;
} // namespace

void UseGamePlaces()
{
    RegisterPlaceCatalog(&kGamePlaces);
}
