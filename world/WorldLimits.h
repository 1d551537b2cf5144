#pragma once
// How far the island's saved counters may go. The save check refuses a file
// beyond these, and the game holds its counters inside them wherever it adds to
// them, so every save it writes passes its own check and no sum overflows.
#include <algorithm>
#include <cstdint>

constexpr int32_t kStepsPerYear = 7200;
// Whole years, so the tick count wraps without moving the yearly step.
constexpr int32_t kMaxTickCount = kStepsPerYear * 250000;
constexpr int32_t kMaxYear = 1000000;
constexpr int32_t kMaxMoney = 1000000000;
constexpr int32_t kMaxNights = 1000000000;
constexpr int32_t kMaxToolCount = 1000000;
constexpr int32_t kMaxWins = 1000000000;
// Holes dug and beers given.
constexpr int32_t kMaxDeedCount = 1000000000;
// A map object's age and a wild creature's life, in island steps.
constexpr int32_t kMaxObjectAge = 1000000000;
// Map objects stand on the map or near its edge (an object held by a tool follows
// the pointer past the edge, as far as the screen reaches): a saved position
// farther out than this many cells is damage.
constexpr int32_t kMapMarginCells = 1024;
// Positions that are not on the island (creatures in places, the trailer) stay
// within this of the origin.
constexpr float kMaxSceneCoordinate = 1.0e6f;

// value + amount held within lo..hi.
inline int32_t AddWithin(int32_t value, int64_t amount, int32_t lo, int32_t hi)
{
    return int32_t(std::clamp<int64_t>(int64_t(value) + amount, lo, hi));
}

// The tick after tick: past the bound it goes back by whole years.
inline int32_t NextTick(int32_t tick)
{
    if (tick >= kMaxTickCount)
        tick -= kMaxTickCount - kStepsPerYear;
    return tick + 1;
}
