// The car lot's own record in the save file, after its location record: the
// rides made so far. The rides themselves travel in the location record with
// their asking prices in the rating's slot; Load takes the prices back out.
#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "places/CarLot.h"
#include "world/SaveCheck.h"
#include "world/SaveLayout.h"

void CarLot::Save()
{
    ByteStream::WriteInt(ridesMade);
}

void CarLot::Load()
{
    for (Horse* c : creatures) {
        if (c == npc || c->playerOwned)
            continue;
        c->priced = true;
        c->ridePrice = c->raceRating;
        c->raceRating = 30;
    }
    if (SaveVersion >= kFirstVersionWithTownRecords)
        ridesMade = ByteStream::ReadInt();
    else if (creatures.empty())
        Populate(); // saves from before the town's places came with an empty lot
}

bool CheckCarLotRecord(SaveCursor& in, const SaveBounds& bounds)
{
    if (bounds.version >= kFirstVersionWithTownRecords)
        in.IntIn(0, CarLot::kMaxRides, "rides made");
    return in.Ok();
}
