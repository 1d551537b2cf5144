#pragma once
// One entrant of a race at the race track, in lane order.
#include <string>

struct RaceEntry {
    int oddsNum = 0, oddsDen = 0; // the odds shown beside the entrant
    int pickOrder = -1;           // the place the ticket predicts for it, -1 not named
    int finishPlace = -1;         // -1 until over the line, then 0 for the winner
    int framesRaced = 0;          // frames counted while not stalled for 180 or more
    int stallFrames = 0;          // frames since it last gained ground
    int activeTraits = 0;         // trait bits acting this second, plus 2 for a handicap
    int shownTraits = 0;          // trait bits already shown by an exclamation
    float bestX = 0;              // best progress so far plus 0.125
    float progressX = 0;          // its leading edge, capped just past the finish
    bool ownHorse = false;        // the player's paddock entry
    bool lazySwitched = false;    // a lazy runner has woken up
    std::string nameLine1, nameLine2;
};
