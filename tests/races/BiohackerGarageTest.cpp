// The neighbour's garage: the neighbour's states from the weather chat to the
// open garage, the vat taking creatures and items, the RAM stick, the red
// button and the drain, a whole run that leaves a floppy, leaving in the
// middle of things, and the garage's record in the save file.
#include "../places/SidePlaceFixture.h"

#include "creatures/Population.h"
#include "engine/ByteStream.h"
#include "races/BiohackerGarage.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/SaveLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

// An item the vat uses up without gaining anything from it, which the neighbour remarks on.
constexpr int kTrophy = 9;

// Puts the garage into a chosen state and steps it frame by frame. Drops and clicks on the
// neighbour call the garage's handlers directly, so no frame passes in them; Click goes through
// the mouse and costs two frames. Said returns the waiting lines and empties them, so it also
// serves to clear old speech before a step.
class BiohackerGarageTest : public SidePlaceTest {
protected:
    void SetUp() override
    {
        SidePlaceTest::SetUp();
        // These static toggles choose between alternating lines. Reset, they make the first line
        // the same whichever test ran before.
        BiohackerGarage::GarageTalkToggle = 0;
        BiohackerGarage::GarageHintToggle = 0;
        garage = InSlot<BiohackerGarage>(kPlaceBiohacker);
        // A map cell is 32 wide, so this is (176, 148) in cell (5, 4). It must be set before
        // Populate, which buries the floppy relative to it.
        garage->mapPosition = b2Vec2(5 * 32 + 16, 4 * 32 + 20);
        garage->Populate();
    }
    void TearDown() override
    {
        // Both are globals that some tests change; a wrong save version would alter how later
        // tests load.
        Settings::test = "";
        SaveVersion = kCurrentSaveVersion;
        SidePlaceTest::TearDown();
    }
    void Enter()
    {
        ASSERT_TRUE(garage->Enter());
        garage->truckState = kTruckIdle;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            garage->Update();
    }
    // The garage open with its door up, as after the first pour.
    void EnterOpen()
    {
        // Enter turns an open garage back to waiting, so the open state is set only afterwards.
        // 600 frames lie well past the door's sound at 90 and the introduction at 270.
        garage->state = kGarageWaitingForDna;
        Enter();
        garage->state = kGarageOpen;
        garage->stateFrames = 600;
    }
    void Click(float x, float y)
    {
        // A click should reach the garage and not wait for the truck. The garage is updated on the
        // press and again on the release, so whatever the press starts has already run for one
        // frame when this returns.
        garage->truckState = kTruckIdle;
        Input::mouseX = x;
        Input::mouseY = y;
        Input::leftDown = Input::leftPressed = 1;
        garage->Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        garage->Update();
        Input::leftReleased = 0;
    }
    void ClickNeighbour() { garage->OnCreatureGrabbed(garage->IndexOfCreature(garage->npc)); }
    Item* Spawn(int type) { return garage->SpawnItem(type, 18, 4); }
    Item* SpawnVial(const char* population)
    {
        Item* vial = Spawn(kItemVial);
        Genome g{};
        GenomeFromPopulation(&g, population);
        vial->SetGenome(g);
        return vial;
    }
    bool HasItem(int type) const
    {
        return std::any_of(garage->items.begin(), garage->items.end(),
                           [type](const MapActor* a) { return a->kind == kEntityItem && a->subKind == type; });
    }
    // A pool of count entries, locus-major from the first locus.
    void FillPool(int count)
    {
        // Entry i goes to row i / kAlleleCount and column i % kAlleleCount. The count must not
        // exceed the table. CountGenePool then brings geneCount into line, as writing the flags
        // does not change it.
        ClearGenePool(garage->sim.genePool);
        for (int i = 0; i < count; ++i)
            garage->sim.genePool.present[i / kAlleleCount][i % kAlleleCount] = true;
        garage->sim.CountGenePool();
    }
    std::vector<uint8_t> Record()
    {
        // The stream is shared, so it is emptied first and the bytes are copied out before the
        // next user resets it.
        ByteStream::Reset(-1);
        garage->Save();
        return std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    }

    BiohackerGarage* garage = nullptr;
};

TEST_F(BiohackerGarageTest, PopulateBringsTheNeighbourAndBuriesAFloppyOneCellNorth)
{
    ASSERT_NE(garage->npc, nullptr);
    EXPECT_STREQ(CreatureName(garage->npc), "Normal Neighbor");
    EXPECT_EQ(garage->title, "Normal Suburban House");
    EXPECT_EQ(garage->shortName, "Biohacker");
    // The garage stands on cell (5, 4).
    EXPECT_EQ(world->TakeBuriedItem(5, 3, false), kItemFloppyDisk);
    // -1 means nothing is buried there.
    EXPECT_EQ(world->TakeBuriedItem(5, 4, false), -1);
}

TEST_F(BiohackerGarageTest, WithoutAVialTheNeighbourOnlyGreetsAndChatsAboutTheWeather)
{
    Enter();
    Frames(60);
    EXPECT_EQ(Said(*garage), "Good afternoon, neighbor");
    // Without a vial, waiting longer does not move the story on.
    Frames(200);
    EXPECT_EQ(garage->state, kGarageNeighbourOutside);
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "What lovely weather");
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "Might rain | Might not");
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "What lovely weather");
}

TEST_F(BiohackerGarageTest, AVialMakesHimSniffThenTheBushMovesAsideAndHeWaits)
{
    Enter();
    SpawnVial("horse");
    Frames(60);
    // His speech holds the next state back: the bush starts only in the frame after Said has
    // emptied the queue.
    EXPECT_EQ(garage->speechQueue.size(), 1u);
    EXPECT_THAT(Said(*garage), HasSubstr("*sniff* *sniff* | Hay why not pour that"));
    Frames(1);
    ASSERT_EQ(garage->state, kGarageBushMoving);

    // The bush waits 60 frames, plays its sound on the sixtieth and then moves one pixel a frame
    // for 180 frames, 240 in all.
    Frames(59);
    EXPECT_FALSE(Played("BushMove"));
    EXPECT_EQ(garage->bushX, BiohackerGarage::kBushStartX);
    Frames(1);
    EXPECT_TRUE(Played("BushMove"));
    Frames(179);
    EXPECT_EQ(garage->state, kGarageBushMoving);
    Frames(1);
    EXPECT_EQ(garage->bushX, BiohackerGarage::kBushStartX + 180);
    EXPECT_EQ(garage->state, kGarageWaitingForDna);
    EXPECT_EQ(garage->stateFrames, 60);
    ClickNeighbour();
    EXPECT_THAT(Said(*garage), HasSubstr("Just pour that"));
}

TEST_F(BiohackerGarageTest, ACreatureInTheVatDissolvesOnlyOnceTheNeighbourHasShownIt)
{
    Enter();
    Horse* c = AddCreature(*garage, "horse", 10, 8, true);
    c->wornItems[7] = 29;  // top hat
    c->wornItems[9] = 31;  // glasses
    garage->OnCreatureDropped(garage->IndexOfCreature(c), BiohackerGarage::kSpotVat);
    // Before the neighbour has shown the vat, a creature dropped on it is kept and the pool stays
    // empty.
    EXPECT_GE(garage->IndexOfCreature(c), 0) << "not in state 0";
    EXPECT_EQ(garage->sim.geneCount, 0);

    garage->state = kGarageWaitingForDna;
    // Copied before the drop: afterwards c is only an address to look for in the list and must not
    // be read.
    const Genome genome = c->genome;
    EXPECT_TRUE(garage->OnCreatureDropped(garage->IndexOfCreature(c), BiohackerGarage::kSpotVat));
    EXPECT_EQ(garage->IndexOfCreature(c), -1);
    GenePool expected;
    AddGenomeToPool(expected, genome);
    // The pool marks which alleles are present, so the expected number comes from a pool filled
    // with the same genome and not from a fixed count.
    EXPECT_EQ(garage->sim.geneCount, CountPoolEntries(expected));
    EXPECT_EQ(garage->state, kGarageOpen);
    EXPECT_EQ(garage->vatTimer, 60);
    EXPECT_TRUE(Played("VatBurble"));
    // The hat and the glasses drop out, in slot order, right to left.
    std::vector<std::pair<int, float>> dropped;
    for (const MapActor* a : garage->items)
        if (a->subKind == 29 || a->subKind == 31)
            dropped.push_back({a->subKind, a->centre.x});
    // Each further item lands 0.75 to the left of the one before: 19, then 18.25.
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0].first, 29);
    EXPECT_FLOAT_EQ(dropped[0].second, 19);
    EXPECT_EQ(dropped[1].first, 31);
    EXPECT_FLOAT_EQ(dropped[1].second, 18.25f);

    Horse* second = AddCreature(*garage, "horse", 10, 8, true);
    garage->OnCreatureDropped(garage->IndexOfCreature(second), BiohackerGarage::kSpotVat);
    EXPECT_THAT(Said(*garage), HasSubstr("in that horse"));
    // Elsewhere a drop is just a drop.
    Horse* third = AddCreature(*garage, "horse", 10, 8, true);
    EXPECT_TRUE(garage->OnCreatureDropped(garage->IndexOfCreature(third), kSpotTrailer));
    EXPECT_GE(garage->IndexOfCreature(third), 0);
}

TEST_F(BiohackerGarageTest, ACreatureLetGoOverTheVatByTheHandIsGoneWithoutATrace)
{
    EnterOpen();
    Horse* c = AddCreature(*garage, "horse", 10, 8, true);
    // The grip point is read next, so the horse must have stopped falling.
    Frames(30);  // settled on the floor
    // The position relative to the camera, times 16, gives screen pixels; 4 pixels higher the
    // pointer is over the body.
    const b2Vec2 grip = c->GetTorsoBase() - garage->camera;
    Input::mouseX = grip.x * 16;
    Input::mouseY = grip.y * 16 - 4;
    Frames(1);
    ASSERT_EQ(garage->hoveredCreature, garage->IndexOfCreature(c));
    Input::leftDown = Input::leftPressed = 1;
    // leftPressed lasts for the frame of the grab only, while leftDown stays set for the whole
    // drag.
    Frames(1);
    Input::leftPressed = 0;
    // Ten even steps end at exactly (288, 40), so the body is carried along and not torn over in
    // one frame.
    for (int step = 1; step <= 10; ++step) {
        Input::mouseX = grip.x * 16 + (288 - grip.x * 16) * float(step) / 10;
        Input::mouseY = grip.y * 16 - 4 + (40 - grip.y * 16 + 4) * float(step) / 10;
        Frames(1);
    }
    ASSERT_EQ(garage->heldCreature, garage->IndexOfCreature(c));
    // Lowered until its feet are in the vat.
    for (float y = 0; y < 96 && garage->spotUnderHeldCreature != BiohackerGarage::kSpotVat; y += 2) {
        Input::mouseY = y;
        Frames(1);
    }
    ASSERT_EQ(garage->spotUnderHeldCreature, BiohackerGarage::kSpotVat);
    Input::leftDown = 0;
    Input::leftReleased = 1;
    Frames(1);
    Input::leftReleased = 0;
    // The vat destroys the creature in the very frame in which the hand lets go, so the held index
    // must be cleared along with it.
    EXPECT_EQ(garage->IndexOfCreature(c), -1);
    EXPECT_GT(garage->sim.geneCount, 0);
    EXPECT_EQ(garage->heldCreature, -1);
    // A few more frames with the creature gone: an index or pointer still kept to it would be used
    // here.
    Frames(5);
}

TEST_F(BiohackerGarageTest, PouredItemsFillThePoolAndTheNeighbourComments)
{
    garage->state = kGarageWaitingForDna;
    Enter();
    Item* vial = SpawnVial("horse");
    garage->OnItemDropped(vial, BiohackerGarage::kSpotVat);
    EXPECT_FALSE(HasItem(kItemVial)) << "used up";
    EXPECT_EQ(garage->state, kGarageOpen) << "the first pour opens the garage";
    EXPECT_EQ(garage->dnaComments, 0);
    const int afterVial = garage->sim.geneCount;
    EXPECT_GT(afterVial, 0);

    // The order matters, because the line depends on how many comments came before: plutonium gets
    // one line as the first case and another as the fourth.
    struct Case {
        int type;
        const char* line;
    } cases[] = {
        {kItemPlutonium, "More \u2164DNA\u214F means more variety"},
        {kItemGuanine + 1, "That's the stuff!"},
        {kTrophy, "There was no \u2164DNA\u214F in that"},
        {kItemPlutonium, "That's the stuff!"},
    };
    for (const Case& c : cases) {
        // Clears what he said before, so that only the line for this drop is compared.
        Said(*garage);
        garage->OnItemDropped(Spawn(c.type), BiohackerGarage::kSpotVat);
        EXPECT_FALSE(HasItem(c.type)) << c.type;
        EXPECT_THAT(Said(*garage), HasSubstr(c.line)) << c.type;
        EXPECT_EQ(garage->vatTimer, 60);
    }
    // The pour that opened the garage did not count, but each of these four did, the one without
    // genes included.
    EXPECT_EQ(garage->dnaComments, 4);
    // At least as many and not more: an allele already in the pool is not counted a second time.
    EXPECT_GE(garage->sim.geneCount, afterVial);

    // An item let go anywhere else stays.
    Item* apple = Spawn(2);
    garage->OnItemDropped(apple, kSpotTrailer);
    EXPECT_TRUE(HasItem(2));
}

TEST_F(BiohackerGarageTest, TheRamStickStaysOutOfTheVatAndGoesIntoAnIdleComputer)
{
    EnterOpen();
    ASSERT_EQ(garage->sim.populationSize, 20);
    Item* ram = Spawn(BiohackerGarage::kItemRam);
    garage->OnItemDropped(ram, BiohackerGarage::kSpotVat);
    EXPECT_TRUE(HasItem(BiohackerGarage::kItemRam));
    EXPECT_EQ(Said(*garage), "WHOA! THAT RAM IS VALUABLE!");

    // A run needs genes in the vat, so some are put there before StartRun.
    FillPool(40);
    ASSERT_TRUE(garage->sim.StartRun());
    garage->OnItemDropped(ram, BiohackerGarage::kSpotRamSlot);
    EXPECT_TRUE(HasItem(BiohackerGarage::kItemRam)) << "not while a run is in progress";
    EXPECT_FALSE(garage->ramInstalled);

    // With the run given up the computer is idle again and takes the same stick.
    garage->sim.AbandonRun();
    garage->OnItemDropped(ram, BiohackerGarage::kSpotRamSlot);
    EXPECT_FALSE(HasItem(BiohackerGarage::kItemRam));
    EXPECT_TRUE(garage->ramInstalled);
    EXPECT_TRUE(Played("InsertRam"));
    // The population doubles from 20 to 40.
    EXPECT_EQ(garage->sim.populationSize, 40);
    EXPECT_EQ(garage->sim.generations, 16);
    EXPECT_THAT(Said(*garage), HasSubstr("twice as long"));

    // A second stick is not taken, and the next visit keeps the doubled run.
    Item* another = Spawn(BiohackerGarage::kItemRam);
    garage->OnItemDropped(another, BiohackerGarage::kSpotRamSlot);
    EXPECT_TRUE(HasItem(BiohackerGarage::kItemRam));
    // Entering again must neither double the run once more nor fall back to 20.
    garage->Leave();
    Enter();
    EXPECT_EQ(garage->sim.populationSize, 40);
    EXPECT_EQ(garage->sim.generations, 16);
}

TEST_F(BiohackerGarageTest, TheButtonsOfAnEmptyVat)
{
    EnterOpen();
    // The red button is at (203, 86) and the drain at (312, 88). With an empty vat each only draws
    // a remark, and neither the simulator nor the garage changes state.
    Click(203, 86);
    EXPECT_EQ(garage->sim.simState, kSimIdle);
    EXPECT_THAT(Said(*garage), HasSubstr("in the vat | That's just sludge on the bottom"));
    Click(312, 88);
    EXPECT_EQ(garage->state, kGarageOpen);
    EXPECT_EQ(Said(*garage), "It's already empty");
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "Push that red button to run a simulation");
}

TEST_F(BiohackerGarageTest, DrainingFiveHundredEntriesTakesSixtyThreeFramesAndLeavingKeepsWhatIsLeft)
{
    EnterOpen();
    FillPool(500);
    Click(312, 88);
    ASSERT_EQ(garage->state, kGarageDraining);
    EXPECT_TRUE(Played("Drain"));
    const int drainedOnClick = 500 - garage->sim.geneCount;  // the release frame drained already
    // Eight entries go each frame. The 8 lost on the click count as one frame, so 29 more make 30
    // and leave 500 - 240 = 260.
    Frames(30 - drainedOnClick / 8);
    EXPECT_EQ(garage->sim.geneCount, 500 - 30 * 8);
    // The surface sinks: no dot stays above it.
    for (const VatBubble& b : garage->sim.bubbles)
        EXPECT_GE(b.y, 32 - garage->sim.geneCount / 32);

    // Saved halfway: the record holds only what is still in the vat.
    garage->PrepareSave();
    const std::vector<uint8_t> record = Record();
    BiohackerGarage back;
    ByteStream::LoadBytes(record.data(), int(record.size()));
    back.Load();
    // The loaded pool is counted afresh, which gives the same 260 entries.
    EXPECT_EQ(CountPoolEntries(back.sim.genePool), 500 - 30 * 8);

    // After 62 frames 496 entries are gone and 4 are left. The last frame takes just those, so the
    // count stops at 0 and does not go below it.
    Frames(32);
    EXPECT_EQ(garage->state, kGarageDraining);
    EXPECT_EQ(garage->sim.geneCount, 4);
    Frames(1);
    EXPECT_EQ(garage->sim.geneCount, 0);
    EXPECT_EQ(CountPoolEntries(garage->sim.genePool), 0);
    EXPECT_EQ(garage->state, kGarageOpen);
    // The open state resumes with its counter past the door's opening, so neither the door nor the
    // introduction starts over.
    EXPECT_EQ(garage->stateFrames, 600);
    EXPECT_TRUE(garage->sim.bubbles.empty());
}

TEST_F(BiohackerGarageTest, TheNeighboursHintsWhileTheSimulatorIsIdle)
{
    EnterOpen();
    garage->sim.simRuns = 1;
    FillPool(100);
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "Biological mating is pointless and obsolete");
    ClickNeighbour();
    EXPECT_THAT(Said(*garage), HasSubstr("So bring more"));
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "Biological mating is pointless and obsolete");
    // A fuller pool changes the second of the two alternating hints: at 100 entries he asks for
    // more, at 768 he is content.
    FillPool(768);
    ClickNeighbour();
    EXPECT_THAT(Said(*garage), HasSubstr("That's tons of"));
    // Busy sampling he says nothing.
    ASSERT_TRUE(garage->sim.StartRun());
    ClickNeighbour();
    EXPECT_EQ(Said(*garage), "");
}

TEST_F(BiohackerGarageTest, ARunFromTheRedButtonLeavesAFloppyWithTheBestGenome)
{
    EnterOpen();
    // Four creatures give the run genes to draw from, poured by the same handler a player's drop
    // uses.
    for (int i = 0; i < 4; ++i) {
        Horse* c = AddCreature(*garage, "horse", 10, 8, true);
        garage->OnCreatureDropped(garage->IndexOfCreature(c), BiohackerGarage::kSpotVat);
    }
    Said(*garage);
    // Sounds made while the effects are suspended are never heard: mark them.
    PlaySoundObserver = [](const std::string& name, int, float) {
        gSidePlaceSounds.push_back(SoundSuspendFlag() ? name + " (suspended)" : name);
    };
    ASSERT_FALSE(world->HasBiohackerSimRun());
    Click(203, 86);
    ASSERT_EQ(garage->sim.simState, kSimSampling);
    // The readouts are hidden while sampling and appear once the race begins.
    EXPECT_FALSE(garage->FindButton(BiohackerGarage::kFirstReadout)->visible);
    Frames(kSimSampleFrames);
    // A run is counted when sampling ends, not when the button is pressed; the world's answer
    // changes with it.
    EXPECT_EQ(garage->sim.simRuns, 1);
    EXPECT_TRUE(world->HasBiohackerSimRun());
    EXPECT_THAT(Said(*garage), HasSubstr("And they're off!"));
    for (int id = BiohackerGarage::kFirstReadout; id <= BiohackerGarage::kLastReadout; ++id)
        EXPECT_TRUE(garage->FindButton(id)->visible) << id;
    Click(200, 18);
    EXPECT_THAT(Said(*garage), HasSubstr("is for Race"));

    int frames = 0;
    std::string whileRacing;
    // The bound ends a run that does not return to idle, and the check after the loop then fails.
    while (garage->sim.simState != kSimIdle && frames < 20000) {
        garage->Update();
        ++frames;
        // Asked once, on the first racing frame seen. Speech already waiting is cleared first, so
        // the answer is his alone.
        if (garage->sim.simState == kSimRacing && whileRacing.empty()) {
            Said(*garage);
            ClickNeighbour();
            whileRacing = Said(*garage);
        }
    }
    ASSERT_EQ(garage->sim.simState, kSimIdle);
    EXPECT_EQ(whileRacing, "Simulating...");
    EXPECT_TRUE(Played("SimHorseFinished"));
    EXPECT_FALSE(Played("SimHorseFinished (suspended)"));
    EXPECT_TRUE(Played("SimSpawnDisk"));
    EXPECT_TRUE(HasItem(kItemFloppyDisk));
    auto disk = std::find_if(garage->items.begin(), garage->items.end(),
                             [](const MapActor* a) { return a->subKind == kItemFloppyDisk; });
    // The floppy must carry a genome; one without it would be an ordinary empty disk.
    ASSERT_NE(static_cast<Item*>(*disk)->GetGenome(), nullptr);
    EXPECT_TRUE(garage->sim.population.empty());
    EXPECT_TRUE(garage->sim.diskHintGiven);
    for (int id = BiohackerGarage::kFirstReadout; id <= BiohackerGarage::kLastReadout; ++id)
        EXPECT_FALSE(garage->FindButton(id)->visible) << id;
}

TEST_F(BiohackerGarageTest, LeavingInTheMiddleOfARunLosesTheRunButKeepsThePoolAndTheCount)
{
    EnterOpen();
    FillPool(300);
    Click(203, 86);
    // Sampling plus 40 frames is far enough for the run to have a population and be counted, but
    // not to finish.
    Frames(kSimSampleFrames + 40);
    // The states are numbered in the order of a run, so this accepts settling and whatever follows
    // it.
    ASSERT_GE(garage->sim.simState, kSimSettling);
    ASSERT_FALSE(garage->sim.population.empty());
    const Button* exit = garage->FindButton(kButtonExit);
    ASSERT_NE(exit, nullptr);
    Click(exit->x + exit->w / 2, exit->y + exit->h / 2);
    EXPECT_EQ(garage->sim.simState, kSimIdle);
    EXPECT_TRUE(garage->sim.population.empty());
    EXPECT_FALSE(garage->sim.HasWorlds());
    EXPECT_EQ(garage->sim.simRuns, 1);
    // Sampling reads the pool without using it up, so all 300 entries are still there.
    EXPECT_EQ(garage->sim.geneCount, 300);
    EXPECT_EQ(garage->truckState, kTruckGathering);
}

TEST_F(BiohackerGarageTest, ALaterVisitWaitsForDnaAndTheDeveloperScenarioOpensAtOnce)
{
    // Only the neighbour's first state survives a new visit. An interrupted bush, an open garage
    // and a half-drained vat all come back as waiting for DNA.
    struct Case {
        int before;
        int after;
    } cases[] = {{kGarageNeighbourOutside, kGarageNeighbourOutside}, {kGarageBushMoving, kGarageWaitingForDna},
                 {kGarageOpen, kGarageWaitingForDna}, {kGarageDraining, kGarageWaitingForDna}};
    for (const Case& c : cases) {
        garage->state = c.before;
        // An odd value, so that the reset to 0 on entering shows.
        garage->stateFrames = 77;
        Enter();
        EXPECT_EQ(garage->state, c.after) << c.before;
        EXPECT_EQ(garage->stateFrames, 0);
        garage->Leave();
    }

    Settings::test = "Biohacker";
    // Set back to the start, so that the shift of 250 is measured from a known place.
    garage->bushX = BiohackerGarage::kBushStartX;
    Enter();
    EXPECT_EQ(garage->state, kGarageOpen);
    EXPECT_EQ(garage->stateFrames, 360);
    EXPECT_EQ(garage->bushX, BiohackerGarage::kBushStartX + 250);
    EXPECT_EQ(garage->sim.populationSize, 2000);
    EXPECT_EQ(garage->sim.generations, 1);
    EXPECT_TRUE(HasItem(BiohackerGarage::kItemRam));
}

TEST_F(BiohackerGarageTest, TheDoorOpensWithItsSoundAndTheBiohackerIntroducesHimself)
{
    garage->state = kGarageWaitingForDna;
    Enter();
    garage->OnItemDropped(SpawnVial("horse"), BiohackerGarage::kSpotVat);
    ASSERT_EQ(garage->state, kGarageOpen);
    // The door's sound comes on the ninetieth frame of the open state, and 180 frames later, at
    // 270, the neighbour takes his new name and title.
    Frames(89);
    EXPECT_FALSE(Played("GarageDoorOpen"));
    Frames(1);
    EXPECT_TRUE(Played("GarageDoorOpen"));
    Frames(180);
    EXPECT_STREQ(CreatureName(garage->npc), "Biohacker");
    EXPECT_EQ(garage->title, "Bio-Hacker");
    EXPECT_THAT(Said(*garage), HasSubstr("HORSE-SIM 9000!"));
}

// A bush already far out stops at its bound, on its slide and at a developer
// visit alike, and the garage's record still passes the save check.
TEST_F(BiohackerGarageTest, TheBushStopsAtItsFarthestAndTheRecordStillPasses)
{
    // Only 10 pixels are left, while a full slide would cover 180.
    garage->bushX = BiohackerGarage::kBushFarthestX - 10;
    Enter();
    SpawnVial("horse");
    // He sniffs and asks for the vial; once he is done talking the bush moves.
    Frames(60);
    Said(*garage);
    Frames(1);
    ASSERT_EQ(garage->state, kGarageBushMoving);
    // The 60 frames of waiting and the 180 of sliding still run in full, although the bush stops
    // early.
    Frames(240);
    EXPECT_EQ(garage->state, kGarageWaitingForDna);
    EXPECT_EQ(garage->bushX, BiohackerGarage::kBushFarthestX);
    garage->Leave();
    // The developer visit adds 250 of its own and has to stop at the same bound.
    Settings::test = "Biohacker";
    Enter();
    EXPECT_EQ(garage->bushX, BiohackerGarage::kBushFarthestX);
    garage->Leave();
    const std::vector<uint8_t> record = Record();
    SaveCursor check(record.data(), int(record.size()));
    // The save check has limits for the values it reads, so a bush beyond its bound could make a
    // whole save unreadable.
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceBiohacker)) << check.Reason();
}

TEST_F(BiohackerGarageTest, TheRecordRoundTripsByteExact)
{
    garage->state = kGarageOpen;
    garage->bushX = 442;
    garage->ramSlotsUsed = 2;
    garage->sim.simRuns = 3;
    garage->dnaComments = 5;
    garage->sim.diskHintGiven = true;
    garage->ramInstalled = true;
    FillPool(6);
    const std::vector<uint8_t> first = Record();
    // Eight numbers and then one for each possible pool entry, four bytes apiece.
    ASSERT_EQ(first.size(), size_t(4 * (8 + kGenePoolEntries)));
    // Low byte first: 442 is 0x1BA and is stored as BA 01. The order is state, bush, RAM slots,
    // runs, comments, a flag, the pool's count and a second flag; any change of it breaks existing
    // saves.
    const std::vector<uint8_t> head = {3, 0, 0, 0, 0xBA, 1, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0,
                                       5, 0, 0, 0, 1,    0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 32), head);
    EXPECT_EQ(first[32], 1);
    // Six entries are set, so the seventh, 24 bytes into the pool, is the first that is 0.
    EXPECT_EQ(first[32 + 4 * 6], 0);
    SaveCursor check(first.data(), int(first.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceBiohacker));
    // The check must use up the record exactly, or whatever follows it in a file would be read
    // from the wrong place.
    EXPECT_EQ(check.Left(), 0);

    BiohackerGarage back;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    back.Load();
    EXPECT_EQ(back.state, kGarageOpen);
    EXPECT_EQ(back.bushX, 442);
    EXPECT_EQ(back.sim.simRuns, 3);
    EXPECT_TRUE(back.ramInstalled);
    // The record has no field for the generations: loading works them out from the installed RAM.
    EXPECT_EQ(back.sim.generations, 16);
    ByteStream::Reset(-1);
    back.Save();
    EXPECT_EQ(std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()), first);

    // A shortened record fails the check.
    SaveCursor shortened(first.data(), int(first.size()) - 4);
    EXPECT_FALSE(CheckPlaceOwnRecord(shortened, kPlaceBiohacker));
}

TEST_F(BiohackerGarageTest, AFileFromBeforeTheGarageRecordHasNoneAndKeepsTheNewGarage)
{
    FillPool(9);
    garage->sim.simRuns = 2;
    std::vector<uint8_t> record = Record();
    // An older file holds no garage record: the check reads nothing of what follows.
    SaveBounds older;
    older.version = kFirstVersionWithGarageRecord - 1;
    SaveCursor check(record.data(), int(record.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceBiohacker, older));
    // Nothing was consumed, so the cursor still stands where the next part of an older file
    // begins.
    EXPECT_EQ(check.Left(), int(record.size()));
    SaveCursor asCurrent(record.data(), int(record.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(asCurrent, kPlaceBiohacker));
    EXPECT_EQ(asCurrent.Left(), 0);

    // Load goes by this global. For the older version it leaves the bytes alone, and the new
    // garage keeps the values it was constructed with.
    SaveVersion = kFirstVersionWithGarageRecord - 1;
    BiohackerGarage back;
    ByteStream::LoadBytes(record.data(), int(record.size()));
    back.Load();
    EXPECT_FALSE(back.ramInstalled);
    EXPECT_EQ(back.sim.simRuns, 0);
    EXPECT_EQ(back.bushX, 262);
    EXPECT_EQ(CountPoolEntries(back.sim.genePool), 0);
}

TEST_F(BiohackerGarageTest, AGameSavedWithTheGarageLoadsBackAndSavesTheSameBytes)
{
    namespace fs = std::filesystem;
    // A folder of its own, so that writing slot 1 does not touch real saves.
    const fs::path folder = fs::temp_directory_path() / ("fetlox_garage_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    ResetPreviousSavePlace();
    // Saves to slot 1 and reads the file back as bytes. It looks up world at each call, so the
    // second use saves the reloaded world.
    auto saved = [&] {
        SaveGame(world, 1);
        std::ifstream in(SaveFilePath(1), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };

    EnterOpen();
    FillPool(333);
    garage->ramInstalled = true;
    garage->sim.simRuns = 2;
    garage->dnaComments = 7;
    garage->title = "Bio-Hacker";
    // The garage is left by truck first, and the save is made once the truck is idle again.
    garage->LeaveByTruck();
    while (garage->truckState != kTruckIdle)
        garage->Tick();
    const std::vector<uint8_t> first = saved();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(CheckSaveFile(first.data(), int(first.size())), "");

    delete world;
    world = nullptr;
    // Both pointed into the world just deleted, so they are cleared before the new one is built
    // from slot 1.
    game.current = game.pending = nullptr;
    world = new World(1);
    auto* back = dynamic_cast<BiohackerGarage*>(world->PlaceAt(kPlaceBiohacker));
    ASSERT_NE(back, nullptr);
    // Loading keeps the open state as saved; only entering would turn it into waiting for DNA.
    EXPECT_EQ(back->state, kGarageOpen);
    EXPECT_EQ(CountPoolEntries(back->sim.genePool), 333);
    EXPECT_TRUE(back->ramInstalled);
    EXPECT_EQ(back->dnaComments, 7);
    EXPECT_EQ(back->title, "Bio-Hacker");
    EXPECT_TRUE(world->HasBiohackerSimRun());
    // Identical bytes show that nothing is lost or altered between loading and saving.
    EXPECT_EQ(saved(), first);

    App::saveDir = savedDir;
    ResetPreviousSavePlace();
    fs::remove_all(folder);
}

} // namespace
