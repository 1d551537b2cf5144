#pragma once
// The truck's trailer: a place outside the 48 slots that carries the player's
// creatures and items between places. A stand-in until it gets its scene.
#include "scenes/Location.h"

class Trailer : public Location {
public:
    Trailer();

    static Trailer* instance;
    bool hadCreature = false;
    b2Vec2 boxSize{10.0f, 4.5f}; // the trailer box, bottom right in every place
};
