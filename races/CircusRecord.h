#pragma once
// The save check of the circus's own record.
#include "races/CircusRules.h"

class SaveCursor;

bool CheckCircusRecord(SaveCursor& in);
