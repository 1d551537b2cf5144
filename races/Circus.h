#pragma once
// The circus: six tents across the top of the scene. A horse dropped into a
// tent performs that tent's act on a physics stage inside the big top (a high
// dive, a strong-horse pull, a trampoline act, an acrobat act with a rider) for
// a ribbon and prize money; the prize tent is chained with four locks that
// break as the four acts are won, and the freak tent shows a freak for $10.
//
// Borrowed performers (the car lot's last ride, a jockey of the jockey club,
// the freak) are appended to the creature list only while the stage stands and
// are taken out again without being deleted; the freak itself is owned here
// but kept outside the list.
#include "races/CircusRules.h"
#include "scenes/Location.h"

#include <vector>

class Horse;
class ParticleSystem;

class Circus : public Location {
public:
    Circus();
    ~Circus() override;

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool CanGrabCreature(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    // Takes the borrowed load, rider or freak of the show back out of the list.
    void RemoveShowHelper();
    // The World has put the freak on the island to race: it is no longer ours.
    void ReleaseFreak();
    // Builds the stage of `event` in the scene's world.
    void BuildEvent();
    // One frame of the performing states.
    void RunPerformance();

    static constexpr int kSpotRingmaster = 1;
    static constexpr int kHotspotButton = 7;

    int showFrame = 0;
    int event = -1;
    int lastEvent = -1;
    int showState = kShowIdle;
    Horse* performer = nullptr;
    Horse* freak = nullptr;
    Horse* ride = nullptr;
    Horse* jockey = nullptr;
    // The borrowed creature appended to the list for this show, or null.
    Horse* showHelper = nullptr;
    TentRect tents[kCircusTents];
    b2Body* stageGround = nullptr;
    b2Body* stageProp = nullptr;
    b2Joint* bedJoint = nullptr;
    std::vector<b2Body*> water;
    b2Fixture* floorFixture = nullptr;
    b2Fixture* propFixtureA = nullptr;
    b2Fixture* propFixtureB = nullptr;
    b2Fixture* propFixtureC = nullptr;
    b2Fixture* propFixtureD = nullptr;
    ParticleSystem* confetti = nullptr;
    int bounceCount = 0;
    bool showWon = false;
    int showCount = 0;
    float bestPullX = 5;
    int stallFrames = 0;
    float ropeLength = 0;
    bool loneClap = false;
    bool spareFlag = false;
    bool locks[kCircusLocks] = {true, true, true, true};
    int pendingLock = -1;
    int freakShows = 0;

private:
    void SetShowState(int s);
    void StartShow(int tent, Horse* h);
    void TentReacts(int tent, Horse* h);
    void StepIdle();
    void OpenPrizeCreature();
    void DeveloperLockKey();
    void StepEntering();
    void StepLights();
    void StepSuccess();
    void StepFailure();
    void StepClearing();
    void ThrowBanknotes();
    void StepConfetti();
    void ClearStage();
    // Starts the performer walking when it is willing; otherwise it refuses.
    void StartPerformer();
    void Cheer(int speechEvent);
    void RunDive();
    void RunStrong();
    void RunTrampoline();
    void RunAcrobats();
    void RunFreakShow();
    bool GroundTouches(uint16_t categoryA, uint16_t categoryB) const;
    bool TankHoldsDiver() const;
    void FinishStage();
    void BuildDive();
    void BuildStrong();
    void BuildTrampoline();
    void BuildAcrobats();
    void BuildFreakTent();
    void PutOnStage(Horse* h, float x, float y, int layer);
    void BorrowHelper(Horse* h);
    void SeatRider(Horse* rider);
    void BuildHoop(Horse* rider);
    // Drawing.
    void DrawBigTop();
    void DrawAudience();
    void DrawOutside();
    void DrawStage();
    void DrawTents();
    void DrawLocks();
    void DrawZoomingTent();
    void DrawRope();
    void DrawCurtain();
    void DrawCannons();
    void BurstLock(int lock);
    int PlayerHorseIndex() const;
};

// The circus of the running game, or null.
Circus* TheCircus();

// The performance's own state, one per program.
extern bool CircusSplashed;
extern bool CircusBedUp;
extern float CircusBedForce;
