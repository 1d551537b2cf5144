#pragma once
// The save check of the sumo ring's own record.
class SaveCursor;

constexpr int kPlaceSumoRing = 29;

bool CheckSumoRingRecord(SaveCursor& in);
