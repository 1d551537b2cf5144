#pragma once
// The zoologist's tent: a researcher who follows the wild herds through the
// island's yearly census. A chart of the wild population and its genetic
// diversity, a map with a dot for every wild creature, two research goals per
// stage with a prize, and conservation tools for sale. If the wild herds die
// out the zoologist leaves for the wild; a wild creature near the tent later
// takes the empty post. The player's creatures stay in the closed trailer.
#include "scenes/Location.h"
#include "world/Cell.h"

#include <vector>

struct ResearchGoal {
    int population;   // herbivores + carnivores of the last census, at least
    int diversity;    // percent (geneDiversity / 10), at least
    int prize;        // Location prize id
};
constexpr int kResearchStages = 2;
extern const ResearchGoal kResearchGoals[kResearchStages];

// The tent's states.
enum TentState {
    kTentResearch = 0,  // the goals are tested every 15 frames
    kTentGoalsMet = 1,  // thanks and prize
    kTentPrizeGiven = 2,
    kTentComplete = 3,  // waiting for the next stage, or finished for good
    kTentCatastrophe = 4,
    kTentLeaving = 5,
};

// The census as the zoologist reads it: herbivores + carnivores of the last
// record, 1000 while there is none yet.
int WildCount(const std::vector<EcoRecord>& history);
// The last record's diversity in percent, 100 while there is none yet.
int DiversityPercent(const std::vector<EcoRecord>& history);

// Five lines about the man the island is named after.
extern const char* const kNamesakeBiography[5];

class ZoologistTent : public Location {
public:
    ZoologistTent();

    void Populate() override;
    bool Enter() override;
    void Update() override;
    void Draw() override;
    void OnCreatureGrabbed(int creature) override;
    void Save() override;
    void Load() override;

    // Tests the current stage's goals against the census; ticks and unticks
    // them and moves to kTentGoalsMet when both hold.
    void CheckGoals(const std::vector<EcoRecord>& history);
    // At Enter: a finished stage rests, and the second stage opens once the
    // island's year is past goalYear + 4.
    void AdvanceStage(int islandYear);

    // Buttons besides the exit.
    static constexpr int kFirstSlotButton = 7; // 7..10 gun, 11 fences
    static constexpr int kFenceButton = 11;
    static constexpr int kMapButton = 12;
    static constexpr int kChartTitleButton = 13;
    static constexpr int kPopulationButton = 14;
    static constexpr int kDiversityButton = 15;
    static constexpr int kBarsButton = 16;
    static constexpr int kChartWidthButton = 17;
    static constexpr int kPosterButton = 18;
    static constexpr int kRackButton = 19;
    static constexpr int kPlinthButton = 20;
    static constexpr int kGoalsTitleButton = 21;
    static constexpr int kGoal1Button = 22;
    static constexpr int kGoal2Button = 23;
    static constexpr int kToolSlots = 5;

    int frameCount = 0;
    int tentState = kTentResearch;
    ToolIcon toolSlots[kToolSlots];
    int posterPage = 0;
    int diversityTalk = 0;
    bool fenceHint = true;
    bool gunHint = true;
    int talkCount = 0;
    int goalIndex = 0;
    int goalYear = 0;
    int chartMode = 0;
    bool goalPopMet = false;
    bool goalDivMet = false;
    bool forceGoals = false;
    bool diversityExplained = false;

    // Extra island steps run per frame inside; a developer key flips it to 59.
    static int extraIslandSteps;

private:
    const std::vector<EcoRecord>& History() const;
    void Talk(const char* line);
    void StepState();
    void StepCatastrophe();
    void StepLeaving();
    void StepGoalsMet();
    void ClickButton(int id);
    void BuyTool(int slot);
    void ExplainDiversity();
    void DrawChart();
    void DrawGoalsSheet();
    void DrawIslandMap();
    float mapHeight = 0;
};
