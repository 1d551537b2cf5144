#pragma once
// The race track (place kind 13): a betting booth run by a bookie, races run in a
// physics world of their own with one ground line per lane, the player's paddock
// entries run one per race, and televised races for the saloon (tvMode). The
// entrants are borrowed: the creature list holds them in lane order for one race
// and ClearRace hands them back (deleting only one-race creatures) before the next
// set-up lets the breeders' stables live a night.
#include "races/RaceEntry.h"
#include "races/RaceStats.h"
#include "scenes/Location.h"

#include <string>
#include <vector>

class Horse;
class Paddock;
class ParticleSystem;

// States of the race track scene.
enum RaceTrackState {
    kTrackTitleCard = 0,
    kTrackPanToStart = 1,
    kTrackBoothSlideIn = 2,
    kTrackBetting = 3,
    kTrackOwnEntry = 4,
    kTrackTvWaiting = 5,
    kTrackDemoWaiting = 6,
    kTrackStart = 7,
    kTrackRace = 8,
    kTrackWinningTicket = 9,
    kTrackRaceOver = 10,
    kTrackSweepNext = 11,
    kTrackSweepOut = 12,
};

// Button ids of the race track.
constexpr int kTrackFirstTicketRow = 8; // 8 .. 7 + entrants
constexpr int kTrackMaxLanes = 8;
constexpr int kTrackRaceButton = 24;
constexpr int kTrackLeaveButton = 25;
constexpr int kTrackRaiseButton = 26;
constexpr int kTrackTearButton = 27;

// Paddock states the race track hands the player back in.
constexpr int kToPaddockAfterRaces = 1;
constexpr int kToPaddockNoRace = 4;
constexpr int kToPaddockBroke = 5;

// The shaking ticket of the race state (tear it by pressing on it).
struct TicketShake {
    float strength = 0;
    int presses = 0;
    b2Vec2 offset{0, 0};
    b2Vec2 target{0, 0};
    int pauseFrames = 0;
    bool torn = false;
};

class RaceTrack : public Location {
public:
    RaceTrack();
    ~RaceTrack() override;

    void Populate() override;
    bool Enter() override;
    bool RunsWorld() override;
    void Update() override;
    void Draw() override;
    void Save() override;
    void Load() override;
    void AddOtherBodiedCreatures(std::vector<Horse*>& out) override;

    // Race set-up and entrants.
    void SetupRace();
    bool PickEntrants();
    bool TryClass(int raceClass, Horse* ownHorse, std::vector<Horse*>& out);
    bool TryChampionRace(bool withOwnEntry, bool moreRounds, std::vector<Horse*>& out);
    // The fresh race world, lanes, entrants, jockeys and the obstacle.
    void BuildRaceWorld();
    // The lane's name lines, wrapped to the room left of the start.
    void NameEntrant(int lane);

    // Odds and bets.
    void MakeOdds();
    void RaiseLevelIfRich();
    void RaiseStake();
    void PickEntrant(int lane);
    void TearTicket();
    void PressRace();
    int PickLimit() const;

    // Running and judging.
    void StepRaceWorld();
    void UpdateStart();
    void UpdateRace();
    void UpdateWinningTicket();
    void JudgeCrossing(int lane);
    void LoseTicket();
    void WinTicket();
    void SkipRace();
    void UpdateCamera();
    void SettleByProgress();
    void TurnAround(int entrant);
    void EmitShreds();
    void ApplyRaceTraits(int entrant);
    void ShowTrait(int entrant, int traitBit);
    void ExtrapolateWinner();
    void UpdateRatings();
    // Ticket judged open: neither won nor lost yet.
    bool TicketOpen() const;
    // Every entrant short of the line has stood stuck long enough to settle on.
    bool OnlyStuckLeft() const;

    // The scene.
    void StartTvRace();
    void ClearRace();
    // The creatures a save's location record built for the track: copies of
    // entrants that belong to others, or one-race creatures. Freed on loading.
    void FreeSavedEntrants();
    void LeaveTo(int paddockState);
    void BookieSay(const std::string& first, const std::string& then);
    // The bookie's bubble over his booth, up until it is clicked.
    void PlaceBookieBubble();
    void SetState(int s);
    void RunState();
    void AbandonRace();
    void PointAtRunners();
    bool TutorialTalking() const;
    void StepRaise();
    void AfterRace();
    void Greet();
    void StepTutorial();
    void UpdateBetting();
    void UpdateShake();
    void StepTicketTags();
    void UpdateLostToStall();
    // Entries the paddock holds, 0 without a paddock.
    int PaddockEntryCount() const;
    int RightEdge() const;
    int LeftEdge() const;
    int BottomEdge() const;

    // Drawing pieces.
    void DrawPostsAndStands();
    void DrawRail();
    void DrawRunners();
    void DrawLaneLabels();
    void DrawPlaces();
    void DrawRaceAiView();
    void DrawTicketTags();
    void DrawTicket();
    void DrawBooth();
    void DrawWinningTickets();
    void DrawCaption();
    void DrawTitleCard();
    void DrawRaceLabel();
    void DrawWipes();
    // The ticket card's lift: a pixel under the pointer, the winning bob and slide.
    float TicketLift() const;
    // The lost ticket's blinking frame, and its tear drawn on what stands for it.
    bool TearHintBlinking() const;
    void DrawTearMarks(float x, float y);
    // The ticket's slide, tear animation and lost-ticket counters, once a step.
    void StepTicketAnimation();

    int32_t state = -1;
    int32_t stateFrames = 0;
    bool tvMode = false;
    bool demoMode = false;
    bool lastBetWon = false;
    int32_t betLevel = 0;
    int32_t announcedBetLevel = 0;
    bool betLevelRaised = false;
    Paddock* paddock = nullptr;
    std::vector<RaceEntry> entries;
    int32_t entrantCount = 0;
    int32_t trackKind = 0;
    int32_t raceClass = 0;
    bool wildEntrant = false;
    bool ownEntered = false;
    int32_t paddockIndex = -1;
    int32_t ownSlot = -1;
    bool manualCamera = false;
    int32_t picks = 0;
    int32_t stake = 0;
    int32_t maxBet = 20;
    int32_t minBet = 1;
    int32_t raiseHeldFrames = 0;
    int32_t ticketOddsNum = 0;
    int32_t ticketOddsDen = 1;
    int32_t oddsErrorEntrant = -1;
    int32_t payout = 0;
    bool ticketLost = false;
    bool raceSkipped = false;
    int32_t ticketSlide = 26;
    bool noRatings = false;
    int32_t onYourMarkSound = -1;
    float trackLength = 25;
    int32_t finishers = 0;
    std::string caption;
    int32_t captionFrames = 0;
    ParticleSystem* trackParticles = nullptr;
    std::vector<b2Vec2> laneSegments; // point pairs
    std::vector<b2Body*> obstacles;
    std::vector<Horse*> riders;
    std::vector<Horse*> temporaries; // one-race creatures of the demo, owned until cleared
    Horse* bookies[3] = {nullptr, nullptr, nullptr};
    Horse* bookie = nullptr;
    std::string pendingLine;
    int32_t tutorialDelay = 0;
    int32_t tutorialStage = 0;
    bool congratulated = false;
    int32_t tearHintState = 0;
    int32_t ownWins = 0;

    // Working state of a race and its drawing.
    bool ticketWon = false;
    TicketShake shake;
    int32_t tearFrames = 0;
    int32_t lostFrames = 0;
    float prizeBoxX = 0, prizeBoxY = 0;
    bool championEntry = false;
};

// The race track of the World, or null.
RaceTrack* TheRaceTrack();

// An entrant's race rating after a race from its entry's counters (stall frames,
// frames raced, progress and place), clamped to 5..1000.
int RatedAfterRace(int rating, const RaceEntry& entry);
