#pragma once
// The secret zoo, a developer room: one creature of each kind the populations
// can make, built afresh at every visit and looked after by a keeper. Exhibits
// dropped into the trailer become the player's.
#include "scenes/Location.h"
#include "world/PlaceKinds.h"

constexpr int kZooExhibitCount = 16;
constexpr int kZooDemoExhibitCount = 9;
extern const char* const kZooExhibits[kZooExhibitCount];

class SecretZoo : public Location {
public:
    SecretZoo();

    // The exhibit is made at Enter, not here.
    void Populate() override {}
    bool Enter() override;
    void Update() override;
    void Draw() override;
    // Nobody talks when grabbed, and anyone may be carried, the keeper too.
    void OnCreatureGrabbed(int creature) override {}
    bool CanGrabCreature(int creature, int spot) override { return true; }
    bool OnCreatureDropped(int creature, int spot) override;

private:
    void BuildExhibit();
};
