#pragma once
// Sweetie's house, where a new game begins: the sweetheart lies ill with horse
// flu and the doctor asks for the price of the cure. Between visits the house
// takes trophies on its shelf, buys the junk left there, makes "Experiment" from
// DNA left there and helps out a broke player. Once the patient is cured the
// same scene plays the ending and the credits roll on every visit.
//
// The patient is found again on every Enter; no creature pointer outlives a
// visit except through the scene's own creature list.
#include "scenes/Location.h"

#include <cstdint>
#include <string>
#include <vector>

class Horse;
class Item;
class SaveCursor;

constexpr int kCurePrice = 62375;

enum HouseState : int32_t {
    kHouseIntro = 0,
    kHouseWaiting = 1,
    kHouseFormulating = 2,
    kHouseVialReady = 3,
    kHouseCured = 4,
    kHouseThanked = 5,
    kHouseFarewell = 6,
    kHouseCredits = 7,
    kHouseDone = 8,
};

// The last step of the credits roll; the roll runs steps 0 to this one.
constexpr int kLastCreditsStep = 171;

// What the shelf holds when the player arrives, and what the house does with it.
struct ShelfAppraisal {
    std::vector<int> listed;  // items lying on the shelf, by index in the scene's items
    std::vector<int> taken;   // the items the house removes
    int listedValue = 0;      // the summed prices of the listed items
    int paid = 0;             // what the house pays for what it takes
    int trophiesTaken = 0;
    int dnaScore = 0;
    bool experiment = false;  // the DNA is enough to make a creature
    bool trophySeen = false;  // a trophy (kind 9) lies anywhere in the house
};

// The shelf's rules over a scene's items; nothing is changed.
ShelfAppraisal AppraiseShelf(const std::vector<MapActor*>& items);
// A vial whose genome cures the horse flu: left on the shelf it is neither junk nor DNA.
bool IsCureVial(const Item* item);

// Who speaks a step of the credits roll.
enum class CreditSpeaker { Doctor, Patient, Other };
CreditSpeaker CreditSpeakerFor(int step, bool hasOthers, bool doctorOk, bool patientOk);

class SweetiesHouse : public Location {
public:
    SweetiesHouse();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    bool CanGrabCreature(int creature, int spot) override;
    bool OnCreatureDropped(int creature, int spot) override;
    bool IsNpcHovered(int creature) override;
    void OnItemDropped(MapActor* item, int spot) override;
    void Leave() override;
    void Save() override;
    void Load() override;

    static constexpr int kSpotBed = 2;
    static constexpr int kSpotShelf = 3;
    static constexpr int kSpotSideTable = 4;

    int32_t frameCount = 0;
    Horse* patient = nullptr;
    int32_t houseState = kHouseIntro;
    int32_t talkCount = 0;
    bool cureReady = false;
    int32_t junkTotal = 0;  // the start-up gift owed, paid on the next click
    int32_t junkSold = 0;   // what the shelf's junk fetched on this Enter (paid at once)
    bool experimentMade = false;
    int32_t trophyState = 0;
    int32_t creditsStep = 0;
    int32_t creditsNameIndex = 0;

    // The speaker of the previous roll step, by pedigree record (-1 none); kept
    // across visits for the whole run, like the roll's own pace.
    static int32_t lastCreditSpeaker;

private:
    void DrawRoom();
    void TalkToPatient();
    void TalkToDoctor();
    void FindPatient();
    void BuildBed();
    void TipIntoBed(Horse* c);
    void LetPatientLie();
    void AppraiseShelfOnEnter();
    void MakeExperiment();
    void BuryTrophies(int count);
    void RunDeveloperScenario();
    void StepIntro();
    void StepWaiting();
    void GreetOnArrival();
    void StepFormulating();
    void EmitSparkles(b2Vec2 at);
    void CureMoment();
    void StepThanked();
    void StepFarewell();
    void StepCredits();
    void SpeakCreditStep(Horse* who, bool differs, Horse* firstOther);
    void SpeakWhinnyCredit(Horse* who);
    void NameThanksSpeaker(Horse* who);
    void RestoreRenamedSpeaker();
    void KeepBubbleInWindow();
    void SayLine(Horse* who, const std::string& line, bool queued, float width = 120);

    // A player's creature renamed for the whinny credits gets its name back.
    int32_t renamedRecord = -1;
    std::string renamedName, renamedDisplay;
    bool renamedUnnamed = false;
};

// True while the house plays its opening, when nothing may be saved.
bool HouseInOpening(const Location* place);
// The house's own save record as the save check walks it.
bool CheckSweetiesHouseRecord(SaveCursor& in);
