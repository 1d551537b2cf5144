// No test may sit waiting for a click on an error box: fatal errors in the unit
// tests only write to stderr and exit.
#include "engine/Files.h"

namespace {
const bool kErrorBoxesOff = (SetFatalErrorBoxEnabled(false), true);
} // namespace
