#pragma once
// The truck's trailer: a small scene outside the 48 place slots that carries the
// player's creatures and items between places. Opened from the island, it shows
// the box with its cargo; whatever the player drags out of the box is set free
// beside the truck when the exit button is clicked.
#include "scenes/Location.h"

#include <cstdint>

class Trailer : public Location {
public:
    Trailer();

    // Developer fixtures and the tutorial flags; a new game only.
    void Populate() override;
    // Centres the box, puts the cargo home and builds the physics (no gravity in
    // the vial world). Always accepts.
    bool Enter() override;
    void Update() override;
    void Draw() override;
    // An animal dropped outside the box walks off.
    bool OnCreatureDropped(int creature, int spot) override;
    void Save() override;
    void Load() override;

    // A creature enters the cargo: the player's, named and recorded.
    void AddHorse(Horse* creature);
    // Every creature back to its home position in the box.
    void RestorePositions();
    // Leaving: what lies outside the box goes onto the island beside the truck.
    void ReleaseOutside();

    static Trailer* instance;

    int32_t openFrames = 0;
    b2Vec2 boxSize{10.0f, 4.5f}; // the trailer box, bottom right in every place
    int32_t visits = 0;           // 10 retires the hint for good
    bool vialMode = false;
    bool droppedOutside = false;
    bool hadCreature = false;
    bool opened = false;

private:
    void AddFixtures();
    void DrawGround();
};
