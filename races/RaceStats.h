#pragma once
// The race track's statistics, saved with the game.
#include "world/RaceClass.h"

struct RaceStatsRecord {
    int racesRun = 0;
};

extern RaceStatsRecord RaceStats;

// The class's name as the race tables write it ("any", "nonwinner", ...).
const char* RaceClassName(int raceClass);
