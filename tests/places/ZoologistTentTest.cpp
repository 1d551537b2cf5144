// The zoologist's tent: research goals read from the census, the stages, the
// catastrophe, the talk and the record.
#include "SidePlaceFixture.h"

#include "engine/ByteStream.h"
#include "places/SidePlaceRecords.h"
#include "places/ZoologistTent.h"
#include "world/SaveCheck.h"
#include "world/WildAI.h"

namespace {

// Tests of the goal rules use a bare tent and hand it a census directly. Those that need visits,
// clicks or the world's own queries place one in its slot through Tent.
class ZoologistTentTest : public SidePlaceTest {
protected:
    ZoologistTent* Tent()
    {
        ZoologistTent* tent = InSlot<ZoologistTent>(kPlaceZoologist);
        tent->Populate();
        // The tent runs the island along; no census falls in these tests.
        world->tickCount = 100;
        return tent;
    }
    // Builds a history of two entries with the given numbers in the last one. The blank first
    // entry would show up a tent that read the oldest census instead of the newest. Diversity is
    // in tenths of a percent, so 500 means 50 %.
    static std::vector<EcoRecord> Census(int herbivores, int carnivores, int diversity)
    {
        EcoRecord r;
        r.herbivores = herbivores;
        r.carnivores = carnivores;
        r.geneDiversity = diversity;
        return {EcoRecord{}, r};
    }
    // A click on a button at virtual pixel (x, y): pressed one frame, released the next.
    static void Click(Location& place, float x, float y)
    {
        // The truck is set idle first so that the click goes to the tent. A click runs two
        // updates, which counts in tests that watch frames or ticks.
        place.truckState = kTruckIdle;
        Input::mouseX = x;
        Input::mouseY = y;
        Input::leftDown = Input::leftPressed = 1;
        place.Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        place.Update();
        Input::leftReleased = 0;
    }
    static void Frames(Location& place, int n)
    {
        for (int i = 0; i < n; ++i)
            place.Update();
    }
};

TEST_F(ZoologistTentTest, GoalsHoldExactlyAtTheirNumbers)
{
    struct Case {
        int stage, herbivores, carnivores, diversity;
        bool population, genes;
    };
    // Herbivores and carnivores are added together: 380 and 20 just reach 400. Each goal is tried
    // at its number and one unit below it, with the other goal met, so a wrong comparison shows in
    // one flag alone.
    const Case cases[] = {
        {0, 380, 20, 500, true, true},   // 400 wild, 50 %
        {0, 399, 0, 500, false, true},   // one creature short
        {0, 400, 0, 499, true, false},   // 49 %
        {0, 0, 0, 1000, false, true},
        {1, 450, 50, 700, true, true},   // the second stage's 500 and 70 %
        {1, 499, 0, 700, false, true},
        {1, 500, 0, 699, true, false},
    };
    for (const Case& c : cases) {
        ZoologistTent tent;
        // The stage picks the pair of targets, 400 wild and 50 % for stage 0, 500 and 70 % for
        // stage 1.
        tent.goalIndex = c.stage;
        tent.CheckGoals(Census(c.herbivores, c.carnivores, c.diversity));
        EXPECT_EQ(tent.goalPopMet, c.population) << c.stage << " " << c.herbivores << " " << c.diversity;
        EXPECT_EQ(tent.goalDivMet, c.genes) << c.stage << " " << c.herbivores << " " << c.diversity;
        // Either goal alone leaves the research running.
        EXPECT_EQ(tent.tentState, c.population && c.genes ? kTentGoalsMet : kTentResearch);
    }
}

TEST_F(ZoologistTentTest, TicksSoundWhenAGoalTurnsOnOrOff)
{
    ZoologistTent tent;
    // 400 wild meets the first goal while 10 % misses the second, so a single tick sounds.
    tent.CheckGoals(Census(400, 0, 100));
    EXPECT_EQ(gSidePlaceSounds, std::vector<std::string>{"Check"});
    gSidePlaceSounds.clear();
    tent.CheckGoals(Census(400, 0, 100));
    EXPECT_TRUE(gSidePlaceSounds.empty()) << "no sound while nothing changes";
    // Now the population falls short and 60 % is enough. The sounds come in a fixed order,
    // population before diversity.
    tent.CheckGoals(Census(10, 0, 600));
    EXPECT_EQ(gSidePlaceSounds, (std::vector<std::string>{"Uncheck", "Check"}));
    gSidePlaceSounds.clear();
    tent.CheckGoals({});
    EXPECT_TRUE(gSidePlaceSounds.empty());
    EXPECT_TRUE(tent.goalDivMet) << "no census changes nothing";
}

TEST_F(ZoologistTentTest, WithoutACensusNothingTriggers)
{
    EXPECT_EQ(WildCount({}), 1000);
    EXPECT_EQ(DiversityPercent({}), 100);
    ZoologistTent tent;
    tent.forceGoals = true;
    tent.CheckGoals({});
    EXPECT_EQ(tent.tentState, kTentResearch);
    // One census is enough for the flag to work, even one that counts no animals at all.
    tent.CheckGoals(Census(0, 0, 0));
    EXPECT_EQ(tent.tentState, kTentGoalsMet) << "the developer key forces both goals";
}

TEST_F(ZoologistTentTest, TheSecondStageOpensAfterTheGoalYearPlusFour)
{
    ZoologistTent* tent = Tent();
    tent->tentState = kTentPrizeGiven;
    // Year 4 is too early for the next stage, but the call still turns the given prize into a
    // completed stage.
    tent->AdvanceStage(4);
    EXPECT_EQ(tent->tentState, kTentComplete);
    EXPECT_EQ(tent->goalIndex, 0);
    // The world answers from the tent in its slot, so a bare local tent would not do here.
    EXPECT_FALSE(world->IsZoologistOnSecondGoal());
    tent->AdvanceStage(5);
    EXPECT_EQ(tent->tentState, kTentResearch);
    EXPECT_EQ(tent->goalIndex, 1);
    EXPECT_TRUE(world->IsZoologistOnSecondGoal());
    // Research under way does not move on, however late.
    tent->AdvanceStage(100);
    EXPECT_EQ(tent->goalIndex, 1);
    EXPECT_EQ(tent->tentState, kTentResearch);
    // Completes the second stage by hand to show that no year, however late, opens a third.
    tent->tentState = kTentComplete;
    tent->AdvanceStage(100);
    EXPECT_EQ(tent->tentState, kTentComplete) << "the second stage is the last";
}

TEST_F(ZoologistTentTest, MeetingTheGoalsInTheTentGivesTheBalloon)
{
    ZoologistTent* tent = Tent();
    // 300 and 120 make 420 wild, and 550 is 55 %, both above the first stage's goals.
    world->ecoHistory = Census(300, 120, 550);
    world->year = 3;
    ASSERT_TRUE(tent->Enter());
    tent->truckState = kTruckIdle;
    // Old speech is dropped before each update, not after it, so words from the update that meets
    // the goals survive for the check below. The loop stops at that update, or after 60 if the
    // goals never count.
    for (int i = 0; i < 60 && tent->tentState == kTentResearch; ++i) {
        Said(*tent);
        tent->Update();
    }
    ASSERT_EQ(tent->tentState, kTentGoalsMet);
    Frames(*tent, 15);
    EXPECT_EQ(Said(*tent), "I did it! My research is complete | Please accept this gift basket instead of credit as "
                           "a co-author");
    // With both lines out of the way, one more update hands over the prize.
    tent->Update();
    EXPECT_EQ(tent->tentState, kTentPrizeGiven);
    EXPECT_EQ(tent->prizeId, 4);
    // The next visit rests; the one after year 4 starts the second stage.
    tent->DestroyPhysics();
    ASSERT_TRUE(tent->Enter());
    EXPECT_EQ(tent->tentState, kTentComplete);
    // The goals were met in year 3 and year 5 already opens the second stage, so the wait of four
    // years is not counted from the year of success.
    world->year = 5;
    tent->DestroyPhysics();
    ASSERT_TRUE(tent->Enter());
    EXPECT_EQ(tent->tentState, kTentResearch);
    EXPECT_EQ(tent->goalIndex, 1);
}

TEST_F(ZoologistTentTest, TheThirdClickOnDiversityNamesTheDrift)
{
    ZoologistTent* tent = Tent();
    ASSERT_TRUE(tent->Enter());
    // Lets the opening talk run out; Said then discards it, so each click is judged by its own
    // answer.
    Frames(*tent, 70);
    Said(*tent);
    auto clickDiversity = [&] {
        Click(*tent, 250, 108);
        return Said(*tent);
    };
    EXPECT_EQ(clickDiversity().find("Tokyo"), std::string::npos);
    EXPECT_EQ(clickDiversity().find("Tokyo"), std::string::npos);
    EXPECT_NE(clickDiversity().find("Genetic Tokyo Drift"), std::string::npos);
    // A fourth click, then one on another button. Had the count carried on across it, the last
    // click below would be the sixth on diversity and could name the drift again.
    clickDiversity();
    Click(*tent, 250, 130); // the bars in between
    EXPECT_EQ(Said(*tent), "Green is herbivores, red is carnivores");
    clickDiversity();
    EXPECT_EQ(clickDiversity().find("Tokyo"), std::string::npos) << "the count restarted";
}

TEST_F(ZoologistTentTest, TheMapTellsTheNamesakesStoryEveryOtherClick)
{
    ZoologistTent* tent = Tent();
    ASSERT_TRUE(tent->Enter());
    Frames(*tent, 70);
    Said(*tent);
    Click(*tent, 40, 40);
    EXPECT_EQ(Said(*tent), "This map shows every horse on De Fetlox Island");
    Click(*tent, 40, 40);
    const std::string story = Said(*tent);
    // Each line is looked for separately, so the check does not depend on how the lines are split
    // or joined in speech.
    for (const char* line : kNamesakeBiography)
        EXPECT_NE(story.find(line), std::string::npos) << line;
    Click(*tent, 40, 40);
    EXPECT_EQ(Said(*tent), "This map shows every horse on De Fetlox Island");
}

TEST_F(ZoologistTentTest, ToolsCostFiftyAndGunsSellOncePerVisit)
{
    ZoologistTent* tent = Tent();
    ASSERT_TRUE(tent->Enter());
    // Without textures the icon-sized buttons have no size: give them the icons'.
    for (int id = ZoologistTent::kFirstSlotButton; id <= ZoologistTent::kFenceButton; ++id) {
        // Each id in this range must have a button, as the result is used without a check.
        tent->FindButton(id)->w = 14;
        tent->FindButton(id)->h = 9;
    }
    // Enough for one tool at 50 but not two: the first purchase leaves 10 and the second is
    // refused.
    world->money = 60;
    const int guns = world->tools[kToolGun].count;
    Frames(*tent, 70);
    Said(*tent);
    Click(*tent, 155, 36);
    EXPECT_EQ(world->money, 10);
    EXPECT_EQ(world->tools[kToolGun].count, guns + 1);
    EXPECT_FALSE(tent->toolSlots[0].shown);
    EXPECT_EQ(Said(*tent), "You can shoot bad horses");
    Click(*tent, 155, 36);
    EXPECT_EQ(world->money, 10) << "a sold slot stays empty";
    // The second slot is still stocked, so this refusal is about money, and the tool must stay on
    // show.
    Click(*tent, 175, 36);
    EXPECT_EQ(Said(*tent), "You can't afford that");
    EXPECT_TRUE(tent->toolSlots[1].shown);
    EXPECT_EQ(world->money, 10);
}

TEST_F(ZoologistTentTest, WhenTheWildDiesOutTheZoologistGoesWild)
{
    ZoologistTent* tent = Tent();
    // A census that counts zero animals, unlike an empty history, really means that the wild has
    // died out.
    world->ecoHistory = Census(0, 0, 0);
    ASSERT_TRUE(tent->Enter());
    tent->truckState = kTruckIdle;
    // Kept because the tent's own pointer becomes null once the zoologist leaves, while the
    // creature itself lives on.
    Horse* zoologist = tent->npc;
    ASSERT_NE(zoologist, nullptr);
    Frames(*tent, 60);
    ASSERT_EQ(tent->tentState, kTentCatastrophe);
    tent->Update();
    EXPECT_EQ(Said(*tent), "Catastrophe!! All the wild horses are gone! | Ahhhhh!!!");
    // Waits for the zoologist to leave, with a limit so that a failure ends the test instead of
    // hanging it.
    for (int i = 0; i < 400 && tent->npc; ++i)
        tent->Update();
    EXPECT_EQ(tent->npc, nullptr);
    EXPECT_EQ(tent->tentState, kTentComplete);
    EXPECT_EQ(tent->IndexOfCreature(zoologist), -1);
    // The held creature is an index into the tent's list, so it must not outlive the removal of
    // the entry it named.
    EXPECT_EQ(tent->heldCreature, -1);
    bool onIsland = false;
    // The kind is tested before the cast, since the list may hold actors that are not creatures.
    for (MapActor* a : world->items)
        if (a->kind == kEntityCreature && static_cast<WildAI*>(a)->creature == zoologist)
            onIsland = true;
    EXPECT_TRUE(onIsland);
    EXPECT_FALSE(zoologist->IsSmart());

    // The next visit takes a wild creature from near the tent for the empty post.
    tent->DestroyPhysics();
    ASSERT_TRUE(tent->Enter());
    ASSERT_NE(tent->npc, nullptr);
    EXPECT_EQ(tent->tentState, kTentComplete);
    EXPECT_TRUE(tent->toolSlots[0].shown);
}

TEST_F(ZoologistTentTest, TheIslandRunsAStepFasterAndTheChartSwitchWaitsForYear31)
{
    ZoologistTent* tent = Tent();
    ASSERT_TRUE(tent->Enter());
    const int before = world->tickCount;
    Frames(*tent, 10);
    // One tick of the island for every update of the tent.
    EXPECT_EQ(world->tickCount, before + 10);
    // Year 30 is still too early and 31 is enough. The chart mode is set back each round so that
    // only the click can change it.
    for (int year : {30, 31}) {
        world->year = year;
        tent->chartMode = 0;
        Frames(*tent, 1);
        Said(*tent);
        Click(*tent, 300, 86);
        EXPECT_EQ(tent->chartMode, year > 30 ? 1 : 0) << year;
    }
}

TEST_F(ZoologistTentTest, TheRecordRoundTripsAndChecks)
{
    ZoologistTent tent;
    tent.goalIndex = 1;
    tent.goalYear = 0;
    tent.tentState = kTentPrizeGiven;
    tent.diversityExplained = true;
    ByteStream::Reset(-1);
    tent.Save();
    std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    // Four fields of four bytes each.
    EXPECT_EQ(first.size(), 16u);
    ZoologistTent back;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    back.Load();
    EXPECT_EQ(back.goalIndex, 1);
    EXPECT_EQ(back.tentState, kTentPrizeGiven);
    EXPECT_TRUE(back.diversityExplained);
    ByteStream::Reset(-1);
    back.Save();
    std::vector<uint8_t> second(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    EXPECT_EQ(first, second);

    SaveCursor in(first.data(), int(first.size()));
    EXPECT_TRUE(CheckZoologistTentRecord(in));
    EXPECT_EQ(in.Left(), 0);
    // A stage or state the tent does not have is refused.
    for (int field : {0, 2}) {
        // Starts from the good record each time, so just one field is wrong: the stage at byte 0
        // or the state at byte 8.
        std::vector<uint8_t> bad = first;
        bad[size_t(field) * 4] = 7;
        SaveCursor damaged(bad.data(), int(bad.size()));
        EXPECT_FALSE(CheckZoologistTentRecord(damaged)) << field;
    }
}

} // namespace
