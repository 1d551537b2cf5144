#pragma once
// A developer's test bench, not part of the game: a physics world with one flat
// floor in which creatures are placed, started and stepped like in a place, but
// without a scene around them. Tests step it headless; tools/dev draws it.
#include "scenes/Location.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

class Horse;

class CreatureSandbox {
public:
    explicit CreatureSandbox(float floorY = 8.0f);
    ~CreatureSandbox();
    CreatureSandbox(const CreatureSandbox&) = delete;
    CreatureSandbox& operator=(const CreatureSandbox&) = delete;

    // A creature drawn from the population, standing on the floor with the
    // front of its torso at x. The sandbox owns it.
    Horse* AddFromPopulation(const std::string& population, float x, bool facingLeft = false);
    // Takes ownership of a creature built elsewhere and stands it on the floor.
    Horse* Adopt(Horse* creature, float x);

    // One place step: the physics, then every creature from last to first; a
    // creature whose body changed gets its physics back.
    void Step();
    // The floor and the creatures in world units of 16 pixels, the view's
    // top-left at (left, top).
    void Draw(float left, float top) const;

    b2World* World() const { return world; }
    const std::vector<Horse*>& Creatures() const { return creatures; }
    float FloorY() const { return floorY; }

private:
    void GivePhysics(Horse* creature);

    Location rules; // the places' contact rule
    b2World* world = nullptr;
    b2Body* ground = nullptr;
    float floorY;
    std::vector<Horse*> creatures;
};

// Sandbox steps are place steps: 0.017 s, 10 velocity and 10 position iterations.
constexpr float kSandboxStep = 0.017f;
constexpr int kSandboxVelocityIterations = 10;
constexpr int kSandboxPositionIterations = 10;
// The one floor strip's collision group; creatures on it use the same.
constexpr int kSandboxFloorLayer = 1;
