/*
 * Runs a tent where a resident horse measures the island's census against two stages of goals,
 * sells tools and answers clicks. Update drives each frame: it tests for extinction, then for the
 * goals, then lets StepState play the current tentState, and ticks the world last. The timed
 * states share frameCount, which is zeroed on entry to each of them, so their speeches and moves
 * are counted from that point. The census comes through History and the resident through npc,
 * which is null while the post is empty.
 */
#include "places/ZoologistTent.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "engine/Achievements.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "world/World.h"

// Rows are picked by goalIndex with no range check. AdvanceStage only steps from 0 to 1, so a
// third row would need more than a larger kResearchStages.
const ResearchGoal kResearchGoals[kResearchStages] = {
    {400, 50, 4}, // the balloon tool
    {500, 70, 9}, // a briefcase
};

// Our own island's namesake: the surveyor who first mapped it.
const char* const kNamesakeBiography[5] = {
    "Wendimer De Fetlox sailed here as a ship's surveyor",
    "He mapped every cove of the island on foot, with a pony named Biscuit",
    "He counted the wild herds each spring and wrote it all down",
    "His notebooks are the oldest horse census we have",
    "They named the island after him. Biscuit got the bay",
};

// Shared by the class and not touched by Enter, so a switch to the fast setting outlasts the
// visit.
int ZoologistTent::extraIslandSteps = 1;

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kToolPrice = 50;
// Doubles as the pause before the thanks in StepGoalsMet, so changing it moves both.
constexpr int kCheckEvery = 15;
// Three timings hang on this: the greeting, the earliest census test and the shortest stay in the
// catastrophe state.
constexpr int kGreetingFrame = 60;
// Counted from the start of kTentLeaving: the horse walks until frame 180, hangs in the hand for
// 60 frames and is let go at 240.
constexpr int kLiftFrame = 180;
constexpr int kReleaseFrame = 240;
constexpr int kCriticalPopulation = 50;
constexpr int kChartSwitchYear = 30;
constexpr int kFastExtraSteps = 59;
constexpr int kKeyForceGoals = 'j';
constexpr int kKeyFastIsland = 'u';
constexpr int kZoologistStable = 12;
constexpr int kCursorPointing = 4;
constexpr int kLocusQuiet = 210;
constexpr uint32_t kOpaqueBlack = PackColour(0, 0, 0);

const uint32_t kDefaultSpeech = PackColour(219, 120, 48);
const uint32_t kMapSpeech = PackColour(54, 227, 69);
const uint32_t kPopulationSpeech = PackColour(162, 219, 48);
const uint32_t kGoalsTitleSpeech = PackColour(117, 66, 219);
const uint32_t kGoalLineSpeech = PackColour(138, 138, 138);

struct SlotPlace {
    int x, y, tool;
};
// The order is tied to the button ids: entry i gets kFirstSlotButton + i, so the fences must stay
// last to match kFenceButton.
const SlotPlace kSlots[ZoologistTent::kToolSlots] = {
    {153, 34, kToolGun}, {173, 34, kToolGun}, {153, 44, kToolGun}, {173, 44, kToolGun}, {154, 56, kToolFence},
};

// Lets History return a reference even without a world; a local empty list would be gone by the
// time the caller read it.
const std::vector<EcoRecord> kNoHistory;
} // namespace

int WildCount(const std::vector<EcoRecord>& history)
{
    if (history.empty())
        return 1000;
    return history.back().herbivores + history.back().carnivores;
}

int DiversityPercent(const std::vector<EcoRecord>& history)
{
    if (history.empty())
        return 100;
    // The record counts in tenths of a percent and the division drops the remainder: 699 reads as
    // 69 and misses a goal of 70.
    return history.back().geneDiversity / 10;
}

ZoologistTent::ZoologistTent()
{
    locationId = kPlaceZoologist;
    title = "Tent";
    shortName = "Tent";
    textColor = kDefaultSpeech;
    AddExitButton();
    // The slots become buttons 7 to 11; Update and BuyTool get the index back by subtracting
    // kFirstSlotButton.
    for (int i = 0; i < kToolSlots; ++i)
        AddToolButton(toolSlots[i], kFirstSlotButton + i, kSlots[i].x, kSlots[i].y, kSlots[i].tool);
    // The height of 58 holds only until the first draw, when DrawIslandMap sets it from the scaled
    // picture.
    AddButton(kMapButton, 6, 24, 128, 58, kButtonCustom);
    AddButton(kChartTitleButton, 240, 83, 41, 8, kButtonCustom);
    AddButton(kPopulationButton, 213, 93, 94, 10, kButtonCustom);
    AddButton(kDiversityButton, 213, 104, 94, 10, kButtonCustom);
    AddButton(kBarsButton, 213, 120, 94, 37, kButtonCustom);
    AddButton(kChartWidthButton, 296, 82, 10, 9, kButtonCustom);
    AddButton(kPosterButton, 228, 10, 35, 24, kButtonCustom);
    AddButton(kRackButton, 150, 8, 42, 22, kButtonCustom);
    AddButton(kPlinthButton, 176, 121, 19, 25, kButtonCustom);
    AddButton(kGoalsTitleButton, 206, 38, 84, 12, kButtonCustom);
    AddButton(kGoal1Button, 206, 50, 84, 11, kButtonCustom);
    AddButton(kGoal2Button, 206, 61, 84, 11, kButtonCustom);
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    AddSpot(kSpotNpc, 0, 6, 6, 6);
}

void ZoologistTent::Populate()
{
    SpawnNpc("Zoologist", kZoologistStable, kOpaqueBlack);
    tentState = kTentResearch;
}

const std::vector<EcoRecord>& ZoologistTent::History() const
{
    return World::instance ? World::instance->ecoHistory : kNoHistory;
}

void ZoologistTent::AdvanceStage(int islandYear)
{
    // Read before the state changes below, so a tent whose prize was given last time and one
    // already complete are treated alike.
    const bool rested = tentState == kTentPrizeGiven || tentState == kTentComplete;
    if (tentState == kTentPrizeGiven)
        tentState = kTentComplete;
    if (rested && goalIndex == 0 && goalYear + 4 < islandYear) {
        tentState = kTentResearch;
        // Ticks left over from the first stage would make CheckGoals play the wrong sound, or
        // none, at its next test.
        goalPopMet = goalDivMet = false;
        goalIndex = 1;
    }
}

bool ZoologistTent::Enter()
{
    // A wild horse is taken from the world only when the tent has no resident of its own. It joins
    // creatures before the second ChooseNpc.
    ChooseNpc(false);
    if (!npc && World::instance) {
        if (Horse* recruit = World::instance->TakeWildHorseNear(locationId)) {
            creatures.push_back(recruit);
            ChooseNpc(true);
        }
    }
    // The trailer stays closed: the truck parks outside, and leaving packs nothing.
    trailerUnloaded = false;
    BuildPhysics(0, false);
    // The rack is refilled on every visit that finds a resident; with the post empty the slots
    // stay as they were.
    if (npc)
        for (ToolIcon& slot : toolSlots)
            slot.shown = true;
    posterPage = 0;
    diversityTalk = 0;
    fenceHint = gunHint = true;
    StartMusic();
    // Must come before sheetOpen is worked out, since it can move the tent into or out of
    // kTentComplete, and that decides whether the three goal buttons respond.
    AdvanceStage(World::instance ? World::instance->year : 0);
    const bool sheetOpen = tentState != kTentComplete;
    for (int id = kGoalsTitleButton; id <= kGoal2Button; ++id)
        if (Button* b = FindButton(id))
            b->enabled = sheetOpen;
    forceGoals = false;
    // Also restarts a timed state that the last visit broke off: a tent left in kTentLeaving
    // counts up to the lift again.
    frameCount = 0;
    return true;
}

void ZoologistTent::CheckGoals(const std::vector<EcoRecord>& history)
{
    // WildCount and DiversityPercent answer 1000 and 100 for an empty census, which would meet
    // both goals at once.
    if (history.empty())
        return;
    const ResearchGoal& goal = kResearchGoals[goalIndex];
    int population = WildCount(history);
    int diversity = DiversityPercent(history);
    if (forceGoals) {
        population = goal.population + 10;
        diversity = goal.diversity + 10;
    }
    // The old ticks are kept so that only a change makes a sound. In the first stage a census of
    // 410 ticks the population goal and a later one of 390 unticks it, so both goals have to hold
    // in the same record.
    const bool wasPop = goalPopMet, wasDiv = goalDivMet;
    goalPopMet = population >= goal.population;
    goalDivMet = diversity >= goal.diversity;
    for (auto [was, now] : {std::pair{wasPop, goalPopMet}, std::pair{wasDiv, goalDivMet}}) {
        if (now && !was)
            PlaySound("Check", 100, 0, 1.0f, false);
        else if (was && !now)
            PlaySound("Uncheck", 100, 0, 1.0f, false);
    }
    if (goalPopMet && goalDivMet) {
        tentState = kTentGoalsMet;
        frameCount = 0;
    }
}

void ZoologistTent::Talk(const char* line)
{
    Say(npc, line, false, kSpeechWidth);
}

void ZoologistTent::Update()
{
    // Counting comes first, so a state entered with 0 sees 1 on the next frame, the value
    // StepCatastrophe waits for before speaking.
    ++frameCount;
    UpdateButtons();
    UpdateCommon();
    if (Settings::debug && Input::keyPressed[kKeyForceGoals])
        forceGoals = true;
    if (Settings::debug && Input::keyPressed[kKeyFastIsland])
        extraIslandSteps = extraIslandSteps == 1 ? kFastExtraSteps : 1;

    // The id range is tested first to keep the index within 0..4. A sold slot matches neither
    // branch, as its id lies below kMapButton.
    if (hoveredButton >= kFirstSlotButton && hoveredButton <= kFenceButton &&
        toolSlots[hoveredButton - kFirstSlotButton].shown)
        cursorShape = kCursorPrize;
    else if (hoveredButton >= kMapButton)
        cursorShape = kCursorPointing;
    // Fences are sold again as soon as the last one has flown to the tool bar.
    if (npc && flyingIcon == -1)
        toolSlots[kFenceButton - kFirstSlotButton].shown = true;
    // The wide chart holds 30 records, so the switch to the 90-record one is offered from year 31
    // on.
    if (Button* b = FindButton(kChartWidthButton))
        b->enabled = World::instance && World::instance->year > kChartSwitchYear;

    // True on frames 60, 75, 90 and so on. Extinction is tested before the goals, and does not
    // wait for a speech to end as they do.
    const bool checkFrame = frameCount >= kGreetingFrame && frameCount % kCheckEvery == 0;
    if (npc && checkFrame && (tentState == kTentResearch || tentState == kTentComplete) &&
        WildCount(History()) == 0) {
        tentState = kTentCatastrophe;
        frameCount = 0;
    }
    // On frame 60 this runs ahead of the greeting. If both goals hold, the state changes and
    // frameCount drops to 0, so the greeting is skipped.
    if (tentState == kTentResearch && speechTimeLeft == 0 && checkFrame)
        CheckGoals(History());
    StepState();

    if (clickedButton == kButtonExit)
        LeaveByTruck();
    // The world moves last, so everything above worked from one and the same census.
    if (World::instance)
        for (int i = 0; i < extraIslandSteps; ++i)
            World::instance->Tick(false);
}

// The three timed states return early, so clicks on the tent's things go unanswered while they
// play. The exit still works because Update handles it.
void ZoologistTent::StepState()
{
    switch (tentState) {
    case kTentCatastrophe:
        StepCatastrophe();
        return;
    case kTentLeaving:
        StepLeaving();
        return;
    case kTentGoalsMet:
        StepGoalsMet();
        return;
    default:
        break;
    }
    // The resident answers for every button here, so without one awake even the chart switch does
    // nothing.
    if (!HasAwakeNpc())
        return;
    // Tested for one exact frame: if someone is speaking then, the greeting is dropped, not
    // delayed.
    if (frameCount == kGreetingFrame && speechTimeLeft == 0) {
        textColor = kDefaultSpeech;
        if (goalIndex == 0)
            Talk("I'm doing research!");
        else if (tentState == kTentComplete)
            Talk("My research is complete");
        else
            Talk("I'm doing more research!");
    }
    if (clickedButton > kButtonExit)
        ClickButton(clickedButton);
}

// Speaks on frame 1, then waits until more than 60 frames have passed and the speech is over
// before the horse sets off.
void ZoologistTent::StepCatastrophe()
{
    // With nobody to send away, the leaving state is passed over.
    if (!npc) {
        tentState = kTentComplete;
        frameCount = 0;
        return;
    }
    if (frameCount == 1) {
        Talk("Catastrophe!! All the wild horses are gone!");
        Say(npc, "Ahhhhh!!!", true, kSpeechWidth);
    } else if (frameCount > kGreetingFrame && speechTimeLeft == 0) {
        npc->StartMoving(0);
        tentState = kTentLeaving;
        frameCount = 0;
    }
}

void ZoologistTent::StepLeaving()
{
    if (!npc) {
        tentState = kTentComplete;
        return;
    }
    const int index = IndexOfCreature(npc);
    if (frameCount == kLiftFrame && index >= 0) {
        // The horse is lifted through the same fields that hold a creature in the hand. The offset
        // is measured before SetPosition moves the torso.
        heldCreature = index;
        dragOffset = npc->GetTorsoBase() - b2Vec2(10, 20);
        npc->SetPosition(b2Vec2(10, 20));
    } else if (frameCount == kReleaseFrame && index >= 0) {
        // Kept in a local because npc is cleared before the horse is handed over.
        Horse* zoologist = npc;
        zoologist->DestroyPhysics();
        zoologist->genome.alleles[kLocusQuiet] = 0;
        zoologist->traits &= ~kTraitSmart;
        // The list changes under the hand and the bubbles: they let go first.
        heldCreature = selectedCreature = pressedCreature = hoveredCreature = pettingTarget = -1;
        speechEventCreature = -1;
        if (speaker == zoologist)
            speaker = nullptr;
        creatures.erase(creatures.begin() + index);
        zoologist->isNpc = false;
        npc = nullptr;
        // The horse has left creatures by now, so the tent no longer owns it: the world takes it
        // over, or it is deleted here when there is no world.
        if (World::instance)
            World::instance->ReleaseHorse(zoologist, mapPosition + b2Vec2(8, 32));
        else
            delete zoologist;
        tentState = kTentComplete;
        frameCount = 0;
    }
}

void ZoologistTent::StepGoalsMet()
{
    if (frameCount == kCheckEvery) {
        Talk("I did it! My research is complete");
        Say(npc, "Please accept this gift basket instead of credit as a co-author", true, kSpeechWidth);
    } else if (frameCount > kCheckEvery && speechQueue.empty()) {
        // The prize belongs to the stage just finished, so goalIndex must stay put until
        // AdvanceStage at a later Enter. The spot is ten pixels above where Draw puts the plinth.
        PresentPrize(kResearchGoals[goalIndex].prize, b2Vec2(185, 114));
        if (goalIndex == 0)
            UnlockAchievement("balloon");
        tentState = kTentPrizeGiven;
        frameCount = 0;
    }
}

void ZoologistTent::OnCreatureGrabbed(int creature)
{
    // The range is tested before the list is read, and a grab of any creature but the resident is
    // ignored.
    if (creature < 0 || creature >= int(creatures.size()) || creatures[size_t(creature)] != npc || !HasAwakeNpc())
        return;
    textColor = kDefaultSpeech;
    if (tentState == kTentPrizeGiven) {
        if (talkCount == 0)
            Talk("I worked hard for this");
        return;
    }
    static const char* const kSmallTalk[4] = {
        "Check out my research goals",
        "Ecosystem? More like freakosystem",
        "The east end of the island is sparsely populated",
        "The Nuclear Power Plant helps keep the gene pool diverse",
    };
    Talk(kSmallTalk[talkCount]);
    // The round is not restarted by Enter, so it carries on from visit to visit. The 4 must match
    // the length of kSmallTalk.
    talkCount = (talkCount + 1) % 4;
}

void ZoologistTent::BuyTool(int slot)
{
    ToolIcon& icon = toolSlots[slot];
    if (!icon.shown)
        return;
    // Payment comes before any change to the slot, so a refusal leaves the tool on the rack.
    // Having no world counts as having no money.
    if (!World::instance || !World::instance->SpendMoney(kToolPrice, false, true)) {
        Talk("You can't afford that");
        return;
    }
    PlaySound("BuyItem", 100, 0, 1.0f, false);
    icon.shown = false;
    const bool gun = icon.toolIndex == kToolGun;
    // Each hint is given once per visit; Enter arms both again.
    if (gun && gunHint) {
        Talk("You can shoot bad horses");
        gunHint = false;
    } else if (!gun && fenceHint) {
        Talk("You can use fences to enclose an area");
        Say(npc, "This will prevent unwanted mingling of genes", true, kSpeechWidth);
        fenceHint = false;
    }
    GiveTool(icon.toolIndex, gun ? 1 : 10, false, b2Vec2(icon.x, icon.y), false);
}

// The long explanation is given the first time whatever the figure; after that a figure below 10
// brings the warning instead. diversityTalk counts clicks in a row as 0, 1, 2, so the third one
// adds the extra line, provided the long explanation is the one being given.
void ZoologistTent::ExplainDiversity()
{
    const int d = DiversityPercent(History());
    if (diversityExplained && d < 10) {
        SayF(npc, "The world gene pool is only %d%%", d);
        Say(npc, "This is not a healthy ecosystem!", true, kSpeechWidth);
    } else {
        diversityExplained = true;
        Talk("This is the genetic diversity of the horse population");
        Say(npc, "Over time, due to randomness, some rare genes will not get passed down to any offspring", true,
            kSpeechWidth);
        Say(npc, "and will disappear from the population.", true, kSpeechWidth);
        if (diversityTalk == 2)
            Say(npc, "This is called \"Genetic Tokyo Drift\"", true, kSpeechWidth);
    }
    diversityTalk = (diversityTalk + 1) % 3;
}

void ZoologistTent::ClickButton(int id)
{
    textColor = kDefaultSpeech;
    if (id != kMapButton)
        posterPage = 0;
    // kButtonNextLine does not break the run of clicks that ExplainDiversity counts; other buttons
    // do.
    if (id != kButtonNextLine && id != kDiversityButton)
        diversityTalk = 0;
    const ResearchGoal& goal = kResearchGoals[goalIndex];
    if (id >= kFirstSlotButton && id <= kFenceButton) {
        BuyTool(id - kFirstSlotButton);
    } else if (id == kMapButton) {
        textColor = kMapSpeech;
        if (posterPage == 0) {
            Talk("This map shows every horse on De Fetlox Island");
        } else {
            Talk(kNamesakeBiography[0]);
            for (int i = 1; i < 5; ++i)
                Say(npc, kNamesakeBiography[i], true, kSpeechWidth);
        }
        posterPage = (posterPage + 1) % 2;
    } else if (id == kChartTitleButton) {
        Talk("I made this chart");
    } else if (id == kPopulationButton) {
        textColor = kPopulationSpeech;
        const int wild = WildCount(History());
        // A click finds the extinction without waiting for the next check frame, and also in
        // kTentPrizeGiven, which Update's own test leaves out.
        if (wild == 0 && npc) {
            tentState = kTentCatastrophe;
            frameCount = 0;
            return;
        }
        if (wild <= kCriticalPopulation) {
            Talk("Horse population is critically low!!");
            Say(npc, "Oh no, my PhD is ruined!", true, kSpeechWidth);
        }
        // At 50 horses or fewer this follows the alarm; at 51 it stands alone.
        Say(npc, "This is the current population of wild horses on De Fetlox Island", true, kSpeechWidth);
    } else if (id == kDiversityButton) {
        ExplainDiversity();
    } else if (id == kBarsButton) {
        Talk("Green is herbivores, red is carnivores");
    } else if (id == kChartWidthButton) {
        chartMode = (chartMode + 1) % 2;
    } else if (id == kPosterButton) {
        Talk("This is what a horse looks like");
    } else if (id == kRackButton) {
        Talk("These are the tools of conservation");
    } else if (id == kPlinthButton) {
        Talk("I dug a hole and found this plinth");
    } else if (id >= kGoalsTitleButton && id <= kGoal2Button && tentState == kTentPrizeGiven) {
        Talk(goalIndex == 0 ? "My goals are complete, for now" : "My goals are complete");
    } else if (id == kGoalsTitleButton) {
        textColor = kGoalsTitleSpeech;
        Talk("These are my research goals");
    } else if (id == kGoal1Button) {
        textColor = kGoalLineSpeech;
        SayF(npc, "Goal 1: get the horse population to %d", goal.population);
    } else if (id == kGoal2Button) {
        textColor = kGoalLineSpeech;
        SayF(npc, "Goal 2: get genetic diversity to %d%%", goal.diversity);
        if (goalIndex == 0)
            Say(npc, "I need lots of horse variety!", true, kSpeechWidth);
    }
}
