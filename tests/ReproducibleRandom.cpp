// A loaded game reseeds the generator from the clock; in the unit tests it
// reseeds from a count of the loads instead, so that a test that goes on after
// a load draws the same numbers on every run.
#include "engine/Random.h"

namespace {
uint64_t gClockSeeds = 0;
uint64_t CountedClockSeed()
{
    return 20261216 + ++gClockSeeds;
}
const bool kCountedClock = (SetClockSeedSource(CountedClockSeed), true);
} // namespace
