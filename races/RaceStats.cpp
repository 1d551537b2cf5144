/*
 * Keeps the single race statistics record and turns a class number into its table name, empty when
 * out of range.
 */
#include "races/RaceStats.h"

RaceStatsRecord RaceStats;

const char* RaceClassName(int raceClass)
{
    static const char* const kNames[] = {"any", "nonwinner", "winner", "win_rook", "underdog", "champ",
                                         "champ", "rookie", "hopeless", "wild", "apoc"};
    if (raceClass < 0 || raceClass >= int(sizeof kNames / sizeof kNames[0]))
        return "";
    return kNames[raceClass];
}
