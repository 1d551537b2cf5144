#pragma once
// The saloon: a bartender and two drinkers, beer for $10, gossip about the
// island's racehorses, a drinker riding one of the player's horses round the
// room, the newspaper with the island's news and the stables' standings, and a
// TV that shows a live race run by the race track's own scene object.
//
// Only creatures that carry the resident flag are seated as residents; a
// horse the player leaves here stays the player's. The gossip keeps copies of
// the horses' names, since the TV's races and the stables' nights may move or
// rebuild the pedigree records the names came from.
#include "scenes/Location.h"

#include <optional>
#include <string>
#include <vector>

class Horse;
class RaceTrack;
class b2Joint;

class Saloon : public Location {
public:
    Saloon();
    ~Saloon() override;

    void Populate() override;
    bool Enter() override;
    bool RunsWorld() override;
    void OnTruckLeft() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool CanGrabCreature(int creature, int spot) override;
    void OnCreatureLifted(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;
    bool IsNpcHovered(int creature) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    void EndRide();
    Horse* FindBartender() const;
    // The line a resident says when clicked; empty for none.
    std::string GossipLine(int creature) const;
    bool NewspaperAvailable() const;

    static constexpr int kTvPowerButton = 7;
    static constexpr int kTvPauseButton = 8;
    static constexpr int kTvNormalButton = 9;
    static constexpr int kTvFasterButton = 10;
    static constexpr int kBeerTapButton = 11;
    static constexpr int kNewspaperButton = 12;
    static constexpr int kBeerPrice = 10;
    static constexpr int kRideFrames = 360;

    int frames = 0;
    std::optional<std::string> gossipNames[2];
    std::vector<int> chatTopic, chatSubject, chatMood;
    RaceTrack* raceTrack = nullptr; // not owned
    int tvOn = 1;
    bool newspaperOpen = false;
    int tvSpeed = 1;
    int visits = 0;
    bool newsHintGiven = false;
    Horse* rider = nullptr;
    Horse* mount = nullptr;
    int rideTimer = 0;
    b2Joint* rideJoint = nullptr;
    // The TV's race was taken down for a save; the set starts a new one.
    bool tvRestart = false;

private:
    void SeatResidents();
    void DrawGossip();
    void StepRide();
    void StepLayers();
    void KeepPlayersCreaturesInTheRoom();
    void Greet();
    void ClickButtons();
    void PourBeer();
    // The TV, through the race track (SaloonTv).
    void StartTv();
    void StepTv();
    void DrawTv();
    void StopTv();
    bool TvRunsWorld();
    // Drawing pieces (SaloonDraw).
    void DrawRoom();
    void DrawBar();
    void DrawNewspaper();
    void DrawNewsColumn();
    void DrawStandings();
};
