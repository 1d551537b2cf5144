#pragma once
// The retirement farm: Bitsy takes a horse past its lifespan into her pasture
// for $100. The horse lives on the farm from then on; one retired during the
// current visit can still be carried back to the trailer for a full refund.
// She greets the player with news of a resident and teaches scratching.
#include "scenes/Location.h"

#include <vector>

constexpr int kRetirementFee = 100;

class YonderAcres : public Location {
public:
    YonderAcres();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool CanGrabCreature(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void Save() override;
    void Load() override;

    static constexpr int kPasture = 3;

    int frames = 0;
    int talkIndex = 0;
    // 1 once the offer is made, 2 once the scratching hint is given, 3 once the
    // player has scratched a horse here.
    int talkStage = 0;
    bool retiredOnce = false;
    // Retired during this visit (not owned: they stay in the creature list).
    std::vector<Horse*> retiredThisVisit;

private:
    void Talk(const char* line, bool queued);
    bool InRetiredThisVisit(const Horse* creature) const;
};

// The resident Bitsy spoke of on this visit; cleared at the first frame of each.
extern Horse* AcresFavourite;
