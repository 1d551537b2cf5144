#pragma once
// Duzuz'u Devid, the car lot: the dealer sells rides (creatures of the "car"
// population) and two truck upgrades, and haggles: a player who has at least 90 %
// of a ride's price gets it for all of that money. Eight rides in a whole game;
// then the lot is sold out and the dealer takes a beer.
#include "scenes/Location.h"

#include <cstdint>

class SaveCursor;
struct SaveBounds;

class CarLot : public Location {
public:
    CarLot();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void OnItemGrabbed(MapActor* item) override;
    void OnItemDropped(MapActor* item, int spot) override;
    bool CanGiveItem(Horse* creature) override;
    void Save() override;
    void Load() override;

    static constexpr int kMaxRides = 8;
    static constexpr int kUpgradePrice = 250;

    // The starting price of the n-th ride, and the price a ride gets again
    // when it comes back to the lot.
    static int StartingPrice(int rideNumber);
    static int RePrice(int64_t genomeHash);
    // Where an upgrade of an item kind sits on the shelf (x; y is 2).
    static float ShelfX(int itemKind);

    int32_t installPending = 0;
    int32_t frameCount = 0;
    int32_t talkCount = 0;
    int32_t ridesMade = 0;
    int32_t ridesLeft = 0;

private:
    void MakeRide();
    void LineUpRides();
    bool SellRide(Horse* ride);
    void Welcome();
};

// The car lot's own record in a save: ridesMade.
bool CheckCarLotRecord(SaveCursor& in, const SaveBounds& bounds);
