#pragma once
// The race track's own record as the save check walks it.
class SaveCursor;
struct SaveBounds;

bool CheckRaceTrackRecord(SaveCursor& in, const SaveBounds& bounds);
