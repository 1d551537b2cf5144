#pragma once
// The race types by which entrants are chosen.
enum RaceClass {
    kRaceAny = 0,
    kRaceNonWinner = 1,
    kRaceWinner = 2,
    kRaceWinRookie = 3,
    kRaceUnderdog = 4,
    kRaceChamp = 5,
    kRaceChamp2 = 6,
    kRaceRookie = 7,
    kRaceHopeless = 8,
    kRaceWild = 9,
    kRaceApoc = 10,
};
