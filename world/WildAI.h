#pragma once
// The map object that carries one free creature on the island. It holds the
// creature and draws it in its rest pose; the behaviour (grazing, hunting,
// fleeing, mating) arrives with the island simulation.
#include "world/MapActor.h"

class Horse;

class WildAI : public MapActor {
public:
    WildAI();
    ~WildAI() override;
    WildAI(const WildAI&) = delete;
    WildAI& operator=(const WildAI&) = delete;

    void Draw(float scale) override;
    uint32_t MinimapColour() override;
    // The common part, the creature unless dead, then the behaviour fields.
    void Save() override;
    void Load() override;

    // Takes the creature and derives the fields from it; released marks one set
    // free from the trailer or a place.
    void Attach(Horse* creature, bool released);

    Horse* creature = nullptr; // owned
    int state = 0;
    int lifeTicks = 0;
    float bodyOffset = 0;
    bool carnivore = false;
    float speed = 0;
    int maxFullness = 0;
    int fullness = 0;
    int biteSize = 0;
    int matings = 0;
    int stateTimer = 0;
    int stateValue = 0;
    bool hasKilled = false;
};
