#pragma once
// The sumo ring: the player's creature wrestles the ring's resident champion
// until one is pushed out of the ring, falls or the clock runs out. A win pays
// the level's prize and a stronger champion walks in; the eighth win makes the
// challenger the champion and earns the belt, and from then on the World may
// take the champion away to race (ReleaseChampion), which closes the ring until
// the player brings a new champion.
//
// The champion is always looked up in the creature list (FindChampion): it is
// the one creature there that is not the player's, so after a load or a
// release no stale pointer can keep a creature in the ring and on the island.
#include "races/SumoRingRecord.h"
#include "races/SumoRules.h"
#include "engine/MathUtil.h"
#include "scenes/Location.h"

class Horse;
struct Font;

// The banner's row under the scoreboard: the title or "VS" and the wrestlers'
// names, their tops this many pixels below the view's top.
constexpr float kBannerRowY = 37;
// Pixels of banner shown round each text of the row.
constexpr float kBannerPlateMargin = 1;
// The plate behind a text of the banner's row: the box of its glyphs as the font
// lays them out at (x, y) with that alignment, widened by the margin; no width
// for a text without glyphs.
Rect BannerPlate(const Font& font, float x, float y, int align, const char* text);

class SumoRing : public Location {
public:
    SumoRing();
    ~SumoRing() override;

    void Populate() override {}
    bool Enter() override;
    void Update() override;
    void Draw() override;
    bool CanGrabCreature(int creature, int spot) override;
    void OnCreatureLifted(int creature, int spot) override {}
    bool OnCreatureDropped(int creature, int spot) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    // Takes the champion out of the ring (without deleting it) when it holds
    // the belt; true only when a creature was taken.
    bool ReleaseChampion();
    // The resident champion in the creature list, or null.
    Horse* FindChampion() const;

    static constexpr int kSpotMat = 3;
    static constexpr int kGongButton = 7;

    int state = kSumoOpening;
    int stateFrames = 0;
    int boutClock = 0;
    Horse* challenger = nullptr;
    Horse* champion = nullptr;
    int challengerSlot = -1;
    int level = 1;
    int prize = 200;
    int championDefences = 0;
    float challengerFall = 0, championFall = 0;
    int cheerTimer = 0;
    float gongPitch = 0, gongSwing = 0;
    int gongTimer = 0;
    int crowdHits = 0, crowdTimer = 0;
    bool championGone = false;
    int murmurTimer = 0;
    // The bout's result has been paid and recorded.
    bool resultRecorded = false;

private:
    void SetState(int s);
    void StrikeGong();
    void StepApplause();
    void StepChampionIn();
    void StepChallengerIn();
    void StepBout();
    void StepMurmur();
    void KeepWrestlerInRing(Horse* wrestler, int layer, bool cooperativeOnly);
    void KeepChampionInRing();
    void HoldChampionsStance();
    void StepResult();
    void RecordChallengerWin();
    void FinishResult();
    void BreedChampion();
    void PutInRing(Horse* wrestler, float x, bool slideIn);
    void SendChallengerHome();
    void ClickExit();
    // Creature drawing helpers.
    void DrawArena();
    void DrawGong();
    void DrawGallery();
    void DrawScoreboard();
    void DrawBannerRow();
    void DrawResultSign();
};

// The sumo ring of the running game, or null.
SumoRing* TheSumoRing();
