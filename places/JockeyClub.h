#pragma once
// The jockey club: home of the island's five jockeys, whom the race track
// borrows for jockey races. Inside, the jockeys only tell the player to leave.
#include "scenes/Location.h"

constexpr int kJockeyNameCount = 26;
// Where the club's floor begins, in world units: a little above the jockeys'
// feet once they stand.
constexpr float kClubFloorTop = 5.25f;
extern const char* const JockeyNames[kJockeyNameCount];

// Picks the next line a jockey says; one counter for the whole program.
extern int JockeyClubTalk;

class JockeyClub : public Location {
public:
    JockeyClub();
    ~JockeyClub() override;

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool CanGrabCreature(int creature, int spot) override { return true; }
    bool OnCreatureDropped(int creature, int spot) override { return true; }
};

// The line the next touched jockey says; advances JockeyClubTalk.
const char* NextJockeyLine();
