#pragma once
// The save check of the circus's own record.
#include "races/CircusRules.h"

class SaveCursor;
struct SaveBounds;

bool CheckCircusRecord(SaveCursor& in, const SaveBounds& bounds);
