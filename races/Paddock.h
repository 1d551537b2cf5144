#pragma once
// The paddock beside the race track. Its Horse Master enters the player's
// horses in the race corral ($25) or the Champion ring ($250); "Track" hands
// the entries to the race track, which sends the player back here to settle
// them. A broke player gets the dung job; when no race can be set up any more
// the Horse Master gives his closing lines.
#include "races/PaddockEntry.h"
#include "scenes/Location.h"

#include <cstdint>
#include <string>
#include <vector>

class Horse;

enum PaddockState {
    kPaddockFresh = 0,
    kPaddockBackFromTrack = 1,
    kPaddockOpen = 2,
    kPaddockToTrack = 3,
    kPaddockNoRace = 4,
    kPaddockDungWipe = 5,
    kPaddockDungScooping = 6,
    kPaddockDungDone = 7,
    kPaddockReveal = 8,
};

constexpr int kPaddockCorralFee = 25;
constexpr int kPaddockChampionFee = 250;
constexpr int kPaddockDungPay = 50;
constexpr int kPaddockStartPurse = 2500;
constexpr int kPaddockPurseRaise = 500;
constexpr int kPaddockStartDung = 3;

// Prizes for champion wins once the tool prizes are given.
constexpr int kPaddockLadderLength = 6;
extern const int PaddockPrizeLadder[kPaddockLadderLength];

// Alternates the Horse Master's two beginner hints (not saved).
extern int PaddockHintToggle;
// Prize of the developer scenario "Prize"; -1 once used.
extern int PaddockTestPrize;

class Paddock : public Location {
public:
    Paddock();
    ~Paddock() override;

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    void OnCreatureLifted(int creature, int spot) override {}
    bool OnCreatureDropped(int creature, int spot) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    // Refunds, trophies and champion prizes for the entries, which are then
    // forgotten. returnHorses: saving at the race track, horses go home.
    void SettleRace(bool returnHorses);
    static void DrawPrizeBox(float x, float y, int amount, bool present);

    static constexpr int kSpotCorral = 3;
    static constexpr int kSpotChampion = 4;
    static constexpr int kTrackButton = 7;

    int32_t championPurse = kPaddockStartPurse;
    int32_t state = kPaddockFresh;
    int32_t stateFrames = 0;
    int32_t dungCount = kPaddockStartDung;
    int32_t dungJobs = 0;
    int32_t racesAtLastDungJob = 0;
    int32_t dungInCart = 0;
    bool ramPrizeGiven = false;
    bool entryHintGiven = false;
    bool visited = false;
    std::vector<int> entryZones;
    int32_t moneyOnEnter = 0;
    bool championRingOpen = false;
    bool championRaceReady = false;
    std::vector<PaddockEntry> entries;
    bool championEntryTaken = false;
    int32_t prizeLadderNext = 0;
    bool anyEntryWon = false;
    bool hadEntries = false;
    int32_t lossStreak = 0;
    Horse* lastLoser = nullptr; // not owned
    float shelfWidth = 0;

private:
    bool InSpot(b2Vec2 p, int spot) const;
    void SetState(int next);
    void LayOutRings();
    void EnterWithoutTrailer();
    void PrepareDungJob();
    void EnterForRaces();
    void LayOutTrophyShelf();
    void OpenChampionRing();
    void SettleChampionWin(Horse* c, bool returnHorses);
    // Gives back the fees of this visit's entries, which then end.
    void RefundOpenEntries();
    // Entry rules.
    bool RefuseUnfit(Horse* c);
    bool DropInCorral(int index, int& zone);
    bool DropInChampionRing(int index, int& zone);
    void CancelEntry(int& zone);
    void SayLine(const std::string& line);
    // Per state.
    void StepOpen();
    void Greet();
    void StepToTrack();
    void StepDungJob();
    void StepDungDone();
    int DungCount(bool inCartOnly) const;
    void DrawRings();
};

// The prize a champion win brings, advancing the ladder or the RAM flag.
struct ChampionPrizeFacts {
    bool lassoInfinite = false;
    bool shovelInfinite = false;
    bool gunInfinite = false;
    bool fencesInfinite = false;
    bool zoologistOnSecondGoal = false;
    bool biohackerSimRun = false;
};
int NextChampionPrize(const ChampionPrizeFacts& facts, bool& ramPrizeGiven, int32_t& prizeLadderNext);

// The dung job's heap count for a job starting now; updates the job's marks.
int NextDungCount(int dungCount, int dungJobs, int& racesAtLastDungJob, int racesRun);

// The paddock at its World slot, or null.
Paddock* PaddockAt(int slot);
