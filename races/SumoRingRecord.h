#pragma once
// The save check of the sumo ring's own record.
#include "world/PlaceKinds.h"

class SaveCursor;

bool CheckSumoRingRecord(SaveCursor& in);
