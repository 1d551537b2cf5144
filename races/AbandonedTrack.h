#pragma once
// The old abandoned track: the player lines his own creatures up at the gate,
// picks a length and watches them race to the finish. No bets, no prizes, no
// records, and nothing of it is saved.
#include "scenes/Location.h"

#include <cstdint>
#include <vector>

// One runner's race, as the race track keeps it, reduced.
struct AbandonedTrackEntry {
    int finishPlace = -1;
    int framesRaced = 0;
    int stallFrames = 0;
    int activeTraits = 0;
    int shownTraits = 0;
    float bestX = 0;
    float progressX = 0;
    bool lazySwitched = false;
};

enum AbandonedTrackState {
    kOldTrackWaiting = 0,
    kOldTrackTruckLeaving = 1,
    kOldTrackStart = 2,
    kOldTrackRace = 3,
    kOldTrackCameraBack = 4,
    kOldTrackTruckBack = 5,
};

constexpr float kOldTrackGateX = 9.5f;
constexpr int kOldTrackLengths = 4;
extern const float OldTrackLengths[kOldTrackLengths];

class AbandonedTrack : public Location {
public:
    AbandonedTrack();
    ~AbandonedTrack() override;

    bool Enter() override;
    void Update() override;
    void Draw() override;
    bool CanGrabCreature(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;

    // The speed rules of one runner, once a second of the race.
    void ApplyRaceTraits(int creature);
    // An exclamation for a trait shown once (bit 0: always).
    void ShowTrait(int creature, int bit);
    // Screen heights of the runners' names by creature (those at the gate): one unit above the floor strip it stands on, and a name
    // that would cover one above it moved down clear of it.
    std::vector<float> NameRows(float lineStep);

    static constexpr int kRaceButton = 7;
    static constexpr int kRestartButton = 8;
    static constexpr int kLengthButton = 9;

    int32_t state = kOldTrackWaiting;
    int32_t stateFrames = 0;
    bool manualCamera = false;
    bool musicStarted = false;
    int32_t lengthIndex = 0;
    float trackLength = 25;
    float finishX = 25 + kOldTrackGateX;
    std::vector<AbandonedTrackEntry> entries;
    int32_t finishers = 0;
    int32_t nextRaceNumber = 1;

private:
    void SetState(int next);
    void ChooseLength(int index);
    bool AnyoneAtGate() const;
    void StepWaiting();
    void StepTruckLeaving();
    void StepStart();
    void StepRace();
    void StepCameraBack();
    void StepTruckBack();
    void FollowLeader(float leader);
    void TurnAround(int creature);
    void DrawTrack(float shift);
    void DrawRunnerNames(float shift);

    // The floor strip each creature stood on while it had a body: a finisher's
    // body is gone, its name and place stay at that height.
    std::vector<float> nameFloors;
};
