#pragma once
// The save check of the saloon's own record.
#include "world/PlaceKinds.h"

class SaveCursor;

bool CheckSaloonRecord(SaveCursor& in);
