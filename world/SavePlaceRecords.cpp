// The own records of the places and the trailer as the save check sees them.
// A place that writes fields after its location record adds them here; the
// save tests write every place and check that this walk ends where it did.
#include "world/SaveCheck.h"

bool PlaceKindHasClass(int kind)
{
    return (kind >= 0 && kind <= 31) || kind == 36 || kind == 37 || kind == 47;
}

bool CheckPlaceOwnRecord(SaveCursor& in, int kind)
{
    return PlaceKindHasClass(kind) && in.Ok();
}

bool CheckTrailerOwnRecord(SaveCursor& in)
{
    return in.Ok();
}
