#pragma once
// The records that recur in the save file: a creature, the generic part of a
// place (the World and the trailer too) and the map objects in its list.
// Writers keep one- and two-byte fields at their limits; readers trust a file
// that passed CheckSaveFile.
#include "creatures/Genome.h"
#include "creatures/Horse.h"

#include <cstdint>

class Location;
class MapActor;

constexpr int kPackedGenomeBytes = kLocusCount;
// The bit of a creature record's flags byte that marks the player's creatures.
constexpr uint8_t kPlayerCreatureFlag = 2;

void WriteHorse(const Horse* creature);
// Fills a new creature and rebuilds its body.
void ReadHorse(Horse* creature);

void WriteLocation(const Location* place);
// Replaces the place's title, creatures, character, map objects, map position
// and character look with the saved ones.
void ReadLocation(Location* place);

// The object a map-object record of this kind is read into.
MapActor* NewMapObjectOfKind(int kind);

// What decides the body a creature record builds. Files before version 8 give a
// creature's letters one per limb, so checking them needs the limb count.
struct CreatureBuild {
    Genome genome = {};
    int64_t hash = 0;
    int state = 0;
    int chromoRow = -1;
    int fatness = 0;
    bool facingLeft = false;
    bool jointsFree = false;
    int worn[kWearSlotCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
// Builds the body aside and counts its limbs; the generator and the list of
// shed items are as they were afterwards.
int LimbCountOfRecord(const CreatureBuild& build);
