#pragma once
// One horse the paddock hands to the race track. The creature stays in the
// paddock's or the trailer's list; the track marks it raced and won.
#include <cstdint>

class Horse;

struct PaddockEntry {
    Horse* horse = nullptr; // not owned
    uint8_t raced = 0;
    uint8_t championEntry = 0;
    uint8_t won = 0;
};
