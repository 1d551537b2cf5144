#pragma once
// The paddock's own record as the save check walks it.
#include "world/SaveCheck.h"
#include "world/PlaceKinds.h"

// The first save version whose paddock record ends with the RAM-stick flag.
constexpr int kPaddockRamPrizeVersion = 7;

// More heaps than a save may ask the dung job to lay out.
constexpr int kPaddockMaxDung = 10000;

bool CheckPaddockRecord(SaveCursor& in, const SaveBounds& bounds);
