#pragma once
// A stable place: the player's home (stable 0) or a breeder's stable (1..12),
// driven by its row of StableTable. Breeders trade horses, live on by nights
// between visits and supply racers; the home and Surebreed Steeples have a barn
// where two horses mate in a short cut-scene.
//
// barnA, barnB and the lifted creature's offer are only valid during a visit
// (Enter clears them); nothing outside the scene keeps a creature pointer across
// a night: racers and studs are looked up again by their callers.
#include "creatures/Genome.h"
#include "scenes/Location.h"
#include "world/StableTable.h"

#include <functional>
#include <string>
#include <vector>

class Horse;

// Stable states.
constexpr int kStableArrived = 0;
constexpr int kStableIdle = 1;
constexpr int kStableMating = 2;
constexpr int kStableNight = 3;
constexpr int kStableMorning = 4;

// Tutorial flags of all stables, saved with the home.
struct StableHints {
    bool priceSeen = false;
    bool sleptOnce = false;
    bool hintsOff = false;
    bool barnHintPending = true;
    bool trackHintPending = true;
    bool studLineToggle = false; // not saved
};
extern StableHints StableFlags;

// What a night needs of the island besides the stable itself. The World fills
// these in; tests replace them.
struct StableNightServices {
    // A wild horse near the place, taken off the island, or null.
    std::function<Horse*(int locationId)> takeWildHorse;
    // Races run on the island so far.
    std::function<int()> racesRun;
    // The stud offered to other stables (stable 5's), or null.
    std::function<Horse*(int stableIndex)> studFor;
    // Sets a retired horse free on the island; it is deleted when this is empty.
    std::function<void(Horse*, int stableIndex)> release;
    // A news line.
    std::function<void(const std::string&)> news;
};
extern StableNightServices StableServices;

class Stable : public Location {
public:
    explicit Stable(int stableIndex);
    ~Stable() override;

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void StartMusic() override;
    void OnCreatureGrabbed(int creature) override;
    void OnCreatureLifted(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    // Spots of a stable besides the trailer (0) and the owner's place (1).
    static constexpr int kSpotTrack = 2;
    static constexpr int kSpotYard = 3;
    static constexpr int kSpotDelivery = 4;
    static constexpr int kSpotBarn = 5;
    static constexpr int kSleepButton = 2;
    static constexpr int kLostButton = 7;
    static constexpr int kPosterButton = 8;

    bool IsHome() const { return stableIndex == kHomeStable; }
    bool HasBarn() const { return stableIndex == kHomeStable || stableIndex == kStableStuds; }
    const StableInfo& Row() const { return StableTable[stableIndex]; }

    void AddPresetHorse();
    void UpdateTitle();
    // The price of the lifted creature (sets offer, has the owner say it).
    void OfferPrice(int creature);

    // Nights and racers.
    void SimulateNight(bool announce);
    Horse* PickRacer(int raceClass);
    Horse* PickStud();
    int StudScore(Horse* creature);

    // The home's night and morning as they would finish (saving mid-night).
    void FinishNight();

    int32_t state = kStableArrived;
    int32_t stateFrames = 0;
    int32_t stableIndex = 0;
    Genome idealGenome = {};
    Horse* barnA = nullptr;
    Horse* barnB = nullptr;
    int32_t offer = 0;
    Horse* lostHorse = nullptr; // owned, not in the creature list
    bool lostHorseFound = false;
    bool barnDoorFlag = false;
    bool mating = false;
    bool foalBorn = false;
    int32_t lastNightYear = 0;
    int32_t nightsSimulated = 0;
    int32_t bootsQuest = 0;
    bool bestPalGiven = false;

private:
    void LayOutSpots();
    bool InSpot(b2Vec2 p, int spot) const;
    bool PosterShown();
    void DrawFeedingHint();
    void SpawnItemInTrailerArea(int type);
    void SayPrice(const char* format, ...);
    void SayLine(const std::string& line, bool queued);
    void SayBootsLines();
    void StartNight();
    void StepNight();
    void StepMorning();
    void UpdateSleepButton();
    void ClickSleep();
    void StepHints();
    void StepLostHorse();
    void AdvanceBootsQuest();
    Horse* NewStableHorse(int age, bool unnamed);
    // Trade and barn pieces.
    void PriceForPlayersHorse(Horse* c, int price, int years, bool nice, bool perfect, int extra, int ageUsed);
    void PriceForStableHorse(Horse* c, int price, bool nice, bool perfect, int ageUsed, int wins);
    bool BuyHorse(Horse* c);
    bool SellHorse(Horse* c, int spot);
    bool DropInBarn(Horse* c, int index);
    void StepBarn();
    void BreedFoals();
    // Night pieces.
    int RetireOne(int n, bool announce);
    Horse* BreedNewcomer(Horse* top, Horse* second, bool announce);
    void WelcomeNewcomer(Horse* newcomer);
    void AgeForNight();
    std::string ColouredTitle() const;
};

// The stable at a World slot, or null when the slot holds no stable.
Stable* StableAt(int stableIndex);

