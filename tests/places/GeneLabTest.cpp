// The gene lab: the dark lab and its hidden switch, extraction, the gene drive,
// the receptacle, floppy disks, the computer's clipboard and its zoom into the
// vial world, and the lab's save record.
#include "SidePlaceFixture.h"

#include "../engine/MemoryClipboard.h"
#include "engine/ByteStream.h"
#include "places/GeneLab.h"
#include "places/GenomeText.h"
#include "places/PowerPlant.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Cell.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/SaveRecords.h"
#include "world/Truck.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Plays the gene lab frame by frame and checks the states it passes through, the lines it speaks
// and the genomes that result. Most tests begin with IdleLab, which makes a lab, enters it and
// waits until the machine rests. From there the helpers set an input, Step shows it to the lab for
// one frame, and RunUntil waits for the next state within a limit of frames. The lab, its world
// and the clipboard held in memory belong to the fixture, and power has to be set before the lab
// is entered, because entry decides between the dark and the lit lab.
constexpr int kItemFloppyDisk = 13;
constexpr int kItemHayType = 0;

class GeneLabTest : public SidePlaceTest {
protected:
    // Power is on unless a test says otherwise; the tests of the dark lab switch it off before
    // they call Lab.
    void SetUp() override
    {
        SidePlaceTest::SetUp();
        SetPower(true);
    }
    // The lab has no power switch of its own here: the flag is set on the power plant in the
    // world. If that slot holds something else, the call does nothing.
    void SetPower(bool on)
    {
        if (auto* plant = dynamic_cast<PowerPlant*>(world->locations[kPlacePowerPlant]))
            plant->powerOn = on;
    }
    // A new lab, entered, with the truck's arrival over.
    GeneLab* Lab()
    {
        lab = InSlot<GeneLab>(kPlaceGeneLab);
        lab->Populate();
        // Replaced before the lab is entered, so that copy and paste go to an object whose text
        // the tests can read, write and make refuse.
        lab->clipboard = &clipboard;
        Visit();
        return lab;
    }
    void Visit()
    {
        lab->DestroyPhysics();
        ASSERT_TRUE(lab->Enter());
        lab->truckState = kTruckIdle;
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            // The edges are cleared after each Update, so a key or click set before Step(n) is
            // seen in the first of the n frames alone.
            lab->Update();
            ClearInputEdges();
        }
    }
    // Steps until the lab reaches the state; false when it does not within the frames.
    bool RunUntil(int state, int frames)
    {
        // The state is tested before each step, so a lab already in that state runs no frame at
        // all, and one that gets there stops at once.
        for (int i = 0; i < frames && lab->state != state; ++i)
            Step();
        return lab->state == state;
    }
    // Lights on, greeting over: the lab waits for the player.
    GeneLab* IdleLab()
    {
        Lab();
        EXPECT_TRUE(RunUntil(kLabIdle, 70));
        // Empties the speech, so that later checks do not find the greeting.
        Said(*lab);
        return lab;
    }
    // A press and a release over the button's middle.
    void Click(int buttonId)
    {
        Button* b = lab->FindButton(buttonId);
        ASSERT_NE(b, nullptr);
        Input::mouseX = b->x + b->w / 2;
        Input::mouseY = b->y + b->h / 2;
        // Two frames in all, one with the press and one with the release. Tests that count frames
        // between clicks rely on this.
        Input::leftPressed = Input::leftDown = 1;
        Step();
        Input::leftDown = 0;
        Input::leftReleased = 1;
        Step();
    }
    void Key(int scanCode)
    {
        // The lab's keys act on release and by scan code, unlike CtrlKey below, which sets a press
        // by character.
        Input::scanReleased[scanCode] = true;
        Step();
    }
    void PullLever() { Key(SDL_SCANCODE_F); }
    void ToGeneDriveMode()
    {
        // R is pressed only if the lab is in the other mode, since a press in gene drive mode
        // could switch it away again.
        if (lab->mode != kLabModeGeneDrive)
            Key(SDL_SCANCODE_R);
        ASSERT_EQ(lab->mode, kLabModeGeneDrive);
    }
    void CtrlKey(char key)
    {
        Input::ctrl = true;
        Input::keyPressed[int(key)] = true;
        Step();
    }
    Horse* InChamber(const char* population, float x = 2.5f)
    {
        Horse* c = AddCreature(*lab, population, x, 5.75f, true);
        // Checks that the creature really stands in the chamber, so that a moved spot shows up
        // here and not as a puzzling refusal by the machine.
        EXPECT_TRUE(PointInRectV(c->GetTorsoBase(), lab->spots[kLabChamberSpot], 0)) << population;
        return c;
    }
    Item* Vial(const Genome& genome)
    {
        // Loads the receptacle directly, without OnItemDropped, so nothing is spoken and no item
        // has to glide into place.
        Item* vial = lab->SpawnItem(kItemVial, lab->receptaclePos.x, lab->receptaclePos.y);
        vial->SetGenome(genome);
        lab->receptacle = vial;
        return vial;
    }
    static Genome FromPopulation(const char* population)
    {
        Genome g = {};
        GenomeFromPopulation(&g, population);
        return g;
    }
    static int Differences(const Genome& a, const Genome& b)
    {
        int n = 0;
        for (int i = 0; i < kGenomeBytes; ++i)
            n += a.alleles[i] != b.alleles[i] ? 1 : 0;
        return n;
    }
    static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // An open grid with a patch of the vial world's floor around its site.
    void VialWorldGround()
    {
        OpenGrid(40, 40);
        // 32 pixels to a cell puts the site at cell (20, 20). The floor patch covers x 8 to 31 and
        // y 12 to 27, which surrounds that cell evenly.
        world->vialSite = b2Vec2(32 * 20, 32 * 20);
        for (int y = 12; y < 28; ++y)
            for (int x = 8; x < 32; ++x)
                if (Cell* cell = world->CellAt(x, y))
                    cell->kind = kTerrainVialGround;
    }
    // Through the computer's menu into the vial world.
    void ZoomIn()
    {
        // Needs a vial in the receptacle, because without one the computer opens no menu and the
        // second click finds no row to act on.
        Click(kLabComputerButton);
        Click(kLabMenuZoom);
        ASSERT_EQ(lab->state, kLabZoomIn);
        ASSERT_TRUE(RunUntil(kLabVialWorld, 125));
    }

    GeneLab* lab = nullptr;
    MemoryClipboard clipboard;
};

TEST_F(GeneLabTest, ExtractingOneHorseGivesAVialOfItsGenomeExactly)
{
    IdleLab();
    Horse* horse = InChamber("horse");
    // A copy taken before the lever is pulled, so the vial is compared with what the horse was at
    // the start.
    const Genome expected = horse->genome;
    PullLever();
    EXPECT_EQ(lab->state, kLabVialOut);
    EXPECT_TRUE(Played("StartDNAExtract"));
    // A successful pull goes through vial out, extracting and filling and back to idle. The limits
    // of 20, 130 and 70 frames leave some slack for each stage.
    ASSERT_TRUE(RunUntil(kLabExtracting, 20));
    EXPECT_TRUE(Contains(Said(*lab), "Commencing EXTRACTION!"));
    ASSERT_TRUE(RunUntil(kLabFilling, 130));
    ASSERT_TRUE(RunUntil(kLabIdle, 70));
    EXPECT_TRUE(Played("VialFill"));
    EXPECT_TRUE(Contains(Said(*lab), "Extraction complete"));
    ASSERT_NE(lab->receptacle, nullptr);
    EXPECT_EQ(lab->receptacle->Type(), kItemVial);
    ASSERT_NE(lab->receptacle->GetGenome(), nullptr);
    EXPECT_EQ(Differences(*lab->receptacle->GetGenome(), expected), 0);
    EXPECT_EQ(lab->receptacle->centre, lab->receptaclePos);
    EXPECT_FALSE(lab->leverDown);
}

TEST_F(GeneLabTest, PlutoniumOrLettersAloneAreRefused)
{
    // Each inner list is the content of one chamber, and the last one is empty. All three must be
    // refused in the same way.
    const std::vector<std::vector<int>> chambers = {
        {kItemPlutonium},
        {kItemGuanine, kItemGuanine + 1, kItemGuanine + 2, kItemCytosine},
        {},
    };
    for (const std::vector<int>& chamber : chambers) {
        IdleLab();
        for (size_t i = 0; i < chamber.size(); ++i)
            lab->SpawnItem(chamber[i], 1.0f + float(i), 4.5f);
        // Counted after the chamber is filled, so a vial made in spite of the refusal would raise
        // the number.
        const size_t itemsBefore = lab->items.size();
        PullLever();
        // A refused pull still moves the lever: the lab spends a short time in this state and
        // comes back to idle with the lever up.
        EXPECT_EQ(lab->state, kLabLever) << chamber.size();
        EXPECT_TRUE(Contains(Said(*lab), "A horse would be my suggestion"));
        ASSERT_TRUE(RunUntil(kLabIdle, 40));
        EXPECT_FALSE(lab->leverDown);
        EXPECT_EQ(lab->items.size(), itemsBefore) << "no vial";
    }
}

TEST_F(GeneLabTest, AChamberEmptiedBeforeTheFillSaysNothingWasExtracted)
{
    IdleLab();
    InChamber("horse");
    PullLever();
    ASSERT_TRUE(RunUntil(kLabExtracting, 20));
    // Clears the line spoken at the start, so what is read later comes from the end of the run.
    Said(*lab);
    // The horse leaves the scene while the machine works.
    lab->RemoveCreature(lab->IndexOfCreature(lab->chamberCreatures.front()));
    // The removed horse is not an item, so this number changes only if a vial appears.
    const size_t itemsBefore = lab->items.size();
    ASSERT_TRUE(RunUntil(kLabIdle, 200));
    const std::string said = Said(*lab);
    EXPECT_TRUE(Contains(said, "Nothing was extracted")) << said;
    EXPECT_FALSE(Contains(said, "Extraction complete"));
    EXPECT_EQ(lab->receptacle, nullptr);
    EXPECT_EQ(lab->items.size(), itemsBefore);
}

TEST_F(GeneLabTest, TheGeneDriveGivesTheFirstCreatureTheVialAndTheSecondFiveMutationsOnIt)
{
    IdleLab();
    const Genome vialGenome = FromPopulation("horse");
    Vial(vialGenome);
    // The first creature is both the earlier one added and the one further left, so the test holds
    // for either order.
    Horse* first = InChamber("crazy horse", 1.5f);
    Horse* second = InChamber("crazy horse", 4.5f);
    ToGeneDriveMode();
    EXPECT_TRUE(Played("SwitchToGeneDrive"));
    PullLever();
    EXPECT_EQ(lab->state, kLabGeneDrive);
    EXPECT_TRUE(Played("StartGeneDrive"));
    EXPECT_TRUE(Contains(Said(*lab), "Engaging GENE DRIVE!"));
    ASSERT_TRUE(RunUntil(kLabIdle, 130));
    EXPECT_EQ(Differences(first->genome, vialGenome), 0);
    const int changed = Differences(second->genome, vialGenome);
    // The second creature starts from the vial's genome too, and its mutations are random, so a
    // range of differing places is checked.
    EXPECT_GE(changed, 1);
    EXPECT_LE(changed, 5);
    EXPECT_TRUE(Contains(Said(*lab), "It worked!"));
    EXPECT_TRUE(first->tired) << "no namesake's DNA: the creatures are left tired";
}

TEST_F(GeneLabTest, AVialFromTheNamesakesFossilNamesASmartCreature)
{
    IdleLab();
    // The fossil carries the mark; the vial made from it keeps it.
    Item* fossil = lab->SpawnItem(6, 2.5f, 4.5f);
    fossil->SetGenome(FromPopulation("human"));
    // The mark sits on the item, not in the genome, so extraction has to copy it to the new vial
    // separately.
    fossil->origin = 1;
    PullLever();
    ASSERT_TRUE(RunUntil(kLabFilling, 200));
    ASSERT_TRUE(RunUntil(kLabIdle, 70));
    ASSERT_NE(lab->receptacle, nullptr);
    EXPECT_EQ(lab->receptacle->origin, 1);
    // Moves the fossil out of the chamber, so that the person alone is there for the second run.
    fossil->centre = b2Vec2(9, 9);
    Horse* person = InChamber("human");
    // The name is given to a smart creature, so this has to hold before the result means anything.
    ASSERT_TRUE(person->IsSmart());
    ToGeneDriveMode();
    PullLever();
    ASSERT_TRUE(RunUntil(kLabIdle, 130));
    EXPECT_STREQ(CreatureName(person), "Wendimer De Fetlox");
    EXPECT_EQ(person->voiceProfile, 9);
}

TEST_F(GeneLabTest, TheGeneDriveRefusesWithoutAVialOrATarget)
{
    struct Case {
        int receptacleType; // -1 none
        bool creature;
        const char* line;
    };
    // Each case spoils one condition: no item at all, an item without a genome, and a good vial
    // with nobody in the chamber.
    const Case cases[] = {
        {-1, true, "Try extracting some"},
        {kItemHayType, true, "That is not acceptable!"},
        {kItemVial, false, "Put a horse in the chamber first"},
    };
    for (const Case& c : cases) {
        // A new lab for each case, so nothing loaded for one case is left for the next.
        IdleLab();
        if (c.receptacleType == kItemVial)
            Vial(FromPopulation("horse"));
        else if (c.receptacleType >= 0)
            lab->receptacle = lab->SpawnItem(c.receptacleType, lab->receptaclePos.x, lab->receptaclePos.y);
        if (c.creature)
            InChamber("horse");
        ToGeneDriveMode();
        PullLever();
        EXPECT_EQ(lab->state, kLabLever) << c.line;
        EXPECT_TRUE(Contains(Said(*lab), c.line)) << c.line;
    }
}

TEST_F(GeneLabTest, AnOccupiedReceptaclePushesTheSecondItemAway)
{
    IdleLab();
    Item* first = lab->SpawnItem(kItemHayType, 13.25f, 4.25f);
    lab->OnItemDropped(first, kLabReceptacleSpot);
    EXPECT_EQ(lab->receptacle, first);
    EXPECT_TRUE(Contains(Said(*lab), "Receptacle loaded"));
    // Dropped on the same spot while the first item is in place. The receptacle keeps the first,
    // and the second has to give way.
    Item* second = lab->SpawnItem(kItemPlutonium, 14.0f, 4.5625f);
    lab->OnItemDropped(second, kLabReceptacleSpot);
    EXPECT_EQ(lab->receptacle, first);
    // The items glide and do not jump, so positions are checked after 60 frames: the first on the
    // receptacle, the second 1.5 units to its right.
    Step(60);
    EXPECT_NEAR((first->centre - lab->receptaclePos).Length(), 0, 1e-3f);
    EXPECT_NEAR(second->centre.x, lab->receptaclePos.x + 1.5f, 0.07f);
    EXPECT_NEAR(second->centre.y, lab->receptaclePos.y, 0.07f);
    // Taken out by hand, the receptacle is empty again.
    lab->OnItemGrabbed(first);
    EXPECT_EQ(lab->receptacle, nullptr);
}

TEST_F(GeneLabTest, ABriefcasePaidOutOfTheReceptacleLeavesItEmpty)
{
    IdleLab();
    Item* briefcase = lab->SpawnItem(14, lab->receptaclePos.x, lab->receptaclePos.y);
    lab->OnItemDropped(briefcase, kLabReceptacleSpot);
    ASSERT_EQ(lab->receptacle, briefcase);
    const int money = world->money;
    // The lab is shown at 16 pixels per unit, so a receptacle at x = 13 would be clicked at pixel
    // 208.
    Input::mouseX = lab->receptaclePos.x * 16;
    Input::mouseY = lab->receptaclePos.y * 16;
    Input::leftPressed = Input::leftDown = 1;
    Step();
    Input::leftDown = 0;
    Input::leftReleased = 1;
    Step();
    EXPECT_GT(world->money, money) << "the briefcase paid";
    // The receptacle is a plain pointer to an item, so it must be emptied when the briefcase is
    // used up; otherwise the next frames would read an item that is gone.
    EXPECT_EQ(lab->receptacle, nullptr);
    Step(5); // drawing and the states read the receptacle no more
}

TEST_F(GeneLabTest, SevenQuickClicksOnTheDarkLampFindTheLooseWire)
{
    // Comes before Lab, since the lab picks the power-out state on entry.
    SetPower(false);
    Lab();
    EXPECT_EQ(lab->state, kLabPowerOut);
    // In the dark the machine does not answer.
    Click(kLabModeButton);
    EXPECT_EQ(lab->mode, kLabModeExtract);
    PullLever();
    EXPECT_EQ(lab->state, kLabPowerOut);
    // Click takes two frames, so these six come in quick succession and stop one short of the
    // seven needed.
    for (int i = 0; i < 6; ++i)
        Click(kLabLampButton);
    EXPECT_EQ(lab->state, kLabPowerOut);
    // A pause longer than 29 frames starts the count again.
    Step(30);
    // After the pause this is click one of a new count. The six that follow bring it to seven, and
    // the lights come on.
    Click(kLabLampButton);
    EXPECT_EQ(lab->state, kLabPowerOut);
    for (int i = 0; i < 6; ++i)
        Click(kLabLampButton);
    EXPECT_EQ(lab->state, kLabLightsOn);
    Said(*lab);
    ASSERT_TRUE(RunUntil(kLabIdle, 70));
    EXPECT_TRUE(Contains(Said(*lab), "Must be a loose wire"));
}

TEST_F(GeneLabTest, TheDarkLabWelcomesOnceAndAsksForPower)
{
    SetPower(false);
    Lab();
    Step(60);
    // Said joins the spoken lines with a bar between them, so this checks their order as well as
    // their text.
    EXPECT_EQ(Said(*lab), "Welcome to the \u2164SPLINX\u214F Lab | The power is out again! | Find a way to restore power");
    // The same lab entered again: the welcome is dropped, but the request for power is repeated.
    Visit();
    Step(60);
    EXPECT_EQ(Said(*lab), "The power is out again! | Find a way to restore power");
}

TEST_F(GeneLabTest, CopyAndPasteGoThroughTheClipboardAndReportAFailure)
{
    IdleLab();
    const Genome original = FromPopulation("horse");
    Item* vial = Vial(original);
    // The clipboard is written by the time the lab is idle again, and its text must be exactly
    // what GenomeToText gives for the vial.
    CtrlKey('c');
    EXPECT_EQ(lab->state, kLabCopy);
    ASSERT_TRUE(RunUntil(kLabIdle, 40));
    EXPECT_EQ(Said(*lab), "Genome copied to clipboard!");
    EXPECT_EQ(clipboard.text, GenomeToText(original));

    const Genome other = FromPopulation("cow");
    clipboard.text = GenomeToText(other);
    CtrlKey('v');
    EXPECT_EQ(lab->state, kLabPaste);
    // One step into the paste the line is already spoken, while the genome is compared after the
    // state has run out.
    Step();
    EXPECT_EQ(Said(*lab), "Pasting genome from clipboard!");
    ASSERT_TRUE(RunUntil(kLabIdle, 40));
    EXPECT_EQ(Differences(*vial->GetGenome(), other), 0);

    // A clipboard that cannot be opened is reported, and the vial keeps its genome.
    clipboard.refuse = true;
    // The copy runs its normal course and then tells of the failure, so the lab does not get stuck
    // in the copy state.
    CtrlKey('c');
    ASSERT_TRUE(RunUntil(kLabIdle, 40));
    EXPECT_EQ(Said(*lab), "The clipboard would not take the genome");
    CtrlKey('v');
    Step();
    EXPECT_EQ(Said(*lab), "There is no genome on the clipboard");
    ASSERT_TRUE(RunUntil(kLabIdle, 40));
    // Still the pasted cow genome: the failed paste leaves the vial as the last good one made it.
    EXPECT_EQ(Differences(*vial->GetGenome(), other), 0);
}

TEST_F(GeneLabTest, CtrlVOutsideTheIdleStateOrWithoutAVialDoesNothing)
{
    IdleLab();
    clipboard.text = GenomeToText(FromPopulation("cow"));
    // Set along with the text, so that an empty clipboard cannot be the reason why nothing
    // happens.
    clipboard.holdsText = true;
    CtrlKey('v');
    EXPECT_EQ(lab->state, kLabIdle) << "no vial";
    const Genome original = FromPopulation("horse");
    Item* vial = Vial(original);
    PullLever(); // nothing in the chamber: the lever's state
    ASSERT_EQ(lab->state, kLabLever);
    // Vial and text are both there now, so the lever's state alone holds the paste back.
    CtrlKey('v');
    EXPECT_EQ(lab->state, kLabLever);
    EXPECT_EQ(Differences(*vial->GetGenome(), original), 0);
}

TEST_F(GeneLabTest, TheComputerMenuStaysOpenAfterItsClickAndARowActs)
{
    IdleLab();
    Click(kLabComputerButton);
    EXPECT_EQ(lab->screen, kScreenMessageB) << "no vial: the computer only beeps";
    EXPECT_TRUE(Played("ComputerBeep"));
    // The message goes away by itself, which brings the computer back to a screen where it can be
    // clicked again.
    Step(60);
    EXPECT_EQ(lab->screen, kScreenIdle);
    const Genome original = FromPopulation("horse");
    Vial(original);
    Click(kLabComputerButton);
    // Click includes the release frame, so the menu has to survive the release of the very click
    // that opened it.
    EXPECT_EQ(lab->screen, kScreenMenu);
    EXPECT_TRUE(lab->FindButton(kLabMenuCopy)->visible);
    // The computer's own button is hidden while the rows are shown, so a click meant for a row
    // does not also land on the computer.
    EXPECT_FALSE(lab->FindButton(kLabComputerButton)->visible);
    Click(kLabMenuCopy);
    EXPECT_EQ(lab->state, kLabCopy);
    EXPECT_EQ(lab->screen, kScreenIdle);
    EXPECT_FALSE(lab->FindButton(kLabMenuCopy)->visible);
    EXPECT_EQ(clipboard.text, GenomeToText(original));
}

TEST_F(GeneLabTest, TheExitWorksOnlyWhileTheMachineRests)
{
    IdleLab();
    // The chamber is empty, so the pull is refused, which is a quick way to make the machine busy.
    PullLever();
    ASSERT_EQ(lab->state, kLabLever);
    Click(kButtonExit);
    EXPECT_EQ(lab->truckState, kTruckIdle);
    ASSERT_TRUE(RunUntil(kLabIdle, 40));
    Click(kButtonExit);
    EXPECT_EQ(lab->truckState, kTruckGathering);
}

TEST_F(GeneLabTest, AFloppyDiskBecomesTheVialAndKeepsItsGenome)
{
    IdleLab();
    Item* disk = lab->SpawnItem(kItemFloppyDisk, 17.5f, 4.5f);
    lab->OnItemDropped(disk, kLabComputerSpot);
    EXPECT_EQ(lab->state, kLabReadingDisk);
    EXPECT_EQ(lab->floppy, disk);
    ASSERT_NE(disk->GetGenome(), nullptr);
    // Copied by value, because the disk object itself is turned into the vial later on.
    const Genome diskGenome = *disk->GetGenome();
    // While it is read, the disk is parked far outside the room and lab->floppy keeps hold of it.
    EXPECT_GE(disk->centre.x, 1000) << "inside the computer";
    ASSERT_TRUE(RunUntil(kLabVialOut, 120));
    ASSERT_TRUE(RunUntil(kLabFilling, 20));
    ASSERT_TRUE(RunUntil(kLabIdle, 70));
    // The same object changes from disk to vial, so no second item is made and the genome goes
    // with it.
    EXPECT_EQ(lab->receptacle, disk);
    EXPECT_EQ(disk->Type(), kItemVial);
    EXPECT_EQ(disk->centre, lab->receptaclePos);
    EXPECT_EQ(Differences(*disk->GetGenome(), diskGenome), 0);
    EXPECT_EQ(lab->floppy, nullptr);
}

TEST_F(GeneLabTest, ADiskInsideTheComputerComesBackOnSaveOrEnter)
{
    // Saving and entering again are two ways to break off the reading, and both must hand the disk
    // back.
    for (bool bySave : {true, false}) {
        IdleLab();
        Item* disk = lab->SpawnItem(kItemFloppyDisk, 17.5f, 4.5f);
        lab->OnItemDropped(disk, kLabComputerSpot);
        Step(10);
        ASSERT_EQ(lab->state, kLabReadingDisk);
        if (bySave)
            lab->PrepareSave();
        else
            Visit();
        ASSERT_NE(std::find(lab->items.begin(), lab->items.end(), disk), lab->items.end());
        // Back inside the visible width, where the player can reach it, and no longer at the
        // parking place beyond x = 1000.
        EXPECT_LT(disk->centre.x, lab->viewSize.x) << bySave;
        EXPECT_EQ(lab->floppy, nullptr);
        EXPECT_NE(lab->state, kLabReadingDisk);
        EXPECT_EQ(disk->Type(), kItemFloppyDisk);
    }
}

TEST_F(GeneLabTest, TheZoomGoesIntoTheVialWorldAndBackWithTheVialsGenome)
{
    VialWorldGround();
    IdleLab();
    // Kept for the end of the test, because the zoom takes the truck into the vial world and has
    // to return it to this very point.
    const b2Vec2 truckHome = world->truck->centre;
    const Genome original = FromPopulation("horse");
    Item* vial = Vial(original);
    Click(kLabComputerButton);
    Click(kLabMenuZoom);
    EXPECT_EQ(lab->state, kLabZoomIn);
    Step();
    EXPECT_TRUE(world->truck->inVialWorld);
    // The outer world stands still for the length of the trip and runs again once the lab is idle.
    EXPECT_FALSE(lab->RunsWorld());
    // The lever cannot cut the zoom short.
    PullLever();
    EXPECT_EQ(lab->state, kLabZoomIn);
    ASSERT_TRUE(RunUntil(kLabVialWorld, 125));
    Step(5);
    EXPECT_EQ(lab->state, kLabVialWorld);
    // The release is seen by the first step, which starts the way back.
    Input::keyReleased[8] = true;
    Step();
    EXPECT_EQ(lab->state, kLabZoomOut);
    ASSERT_TRUE(RunUntil(kLabIdle, 125));
    EXPECT_FALSE(world->truck->inVialWorld);
    EXPECT_EQ(world->truck->centre, truckHome);
    EXPECT_EQ(vial->centre, lab->receptaclePos);
    EXPECT_EQ(Differences(*vial->GetGenome(), original), 0) << "the chromosomes hand back their letters";
    EXPECT_TRUE(lab->RunsWorld());
}

TEST_F(GeneLabTest, ASaveDuringTheZoomOutCollectsTheChromosomes)
{
    VialWorldGround();
    IdleLab();
    Vial(FromPopulation("horse"));
    ZoomIn();
    auto models = [this] {
        int n = 0;
        // Creatures already marked dead are left out, so a model counts as gone even while it is
        // still in the list.
        for (MapActor* object : world->items)
            n += object->kind == kEntityCreature && !object->dead ? 1 : 0;
        return n;
    };
    const int withModels = models();
    Input::keyReleased[8] = true;
    // The first of these frames takes the key and the rest run the zoom, which is then caught
    // halfway.
    Step(30);
    ASSERT_EQ(lab->state, kLabZoomOut);
    EXPECT_FALSE(world->truck->inVialWorld);
    // Saving does not wait for the animation: it ends the zoom at once, puts the vial back on the
    // receptacle and leaves the lab idle.
    lab->PrepareSave();
    EXPECT_EQ(lab->state, kLabIdle);
    EXPECT_EQ(lab->receptacle->centre, lab->receptaclePos);
    world->Tick(false);
    EXPECT_EQ(models(), withModels - 20) << "the chromosome models are gone from the vial world";
}

TEST_F(GeneLabTest, EnteringFromTheVialWorldNeedsAVial)
{
    Lab();
    world->truck->inVialWorld = true;
    lab->DestroyPhysics();
    // The vial world exists only through a vial, so without one entry fails and returns false.
    EXPECT_FALSE(lab->Enter());
    Vial(FromPopulation("horse"));
    lab->receptacle = nullptr; // found again on the receptacle's spot
    lab->DestroyPhysics();
    ASSERT_TRUE(lab->Enter());
    EXPECT_NE(lab->receptacle, nullptr);
    // Entry goes straight to the vial world, with no zoom and no arrival of the truck.
    EXPECT_EQ(lab->state, kLabVialWorld);
    EXPECT_EQ(lab->truckState, kTruckIdle);
    world->truck->inVialWorld = false;
}

TEST_F(GeneLabTest, TheRecordRoundTripsAndTheCheckWalksIt)
{
    IdleLab();
    // Flags and mode are set by hand here, and the loaded lab must get them from the record.
    lab->welcomePending = false;
    lab->lightsOnSaid = true;
    lab->reserved = true;
    lab->mode = kLabModeGeneDrive;
    // Spawned before the vial, so the vial is not the first item and the saved receptacle index
    // has to point past this one.
    lab->SpawnItem(kItemHayType, 9, 9);
    const Genome vialGenome = FromPopulation("horse");
    Vial(vialGenome);
    lab->DestroyPhysics();
    ByteStream::Reset(-1);
    WriteLocation(lab);
    lab->Save();
    // Copied out of the stream, because the next Reset starts the shared buffer over.
    const std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());

    auto* loaded = InSlot<GeneLab>(kPlaceGeneLab);
    SaveVersion = kCurrentSaveVersion;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    ReadLocation(loaded);
    loaded->Load();
    EXPECT_FALSE(loaded->welcomePending);
    EXPECT_TRUE(loaded->lightsOnSaid);
    EXPECT_TRUE(loaded->reserved);
    EXPECT_EQ(loaded->mode, kLabModeGeneDrive);
    ASSERT_NE(loaded->receptacle, nullptr);
    EXPECT_EQ(loaded->receptacle->Type(), kItemVial);
    EXPECT_EQ(Differences(*loaded->receptacle->GetGenome(), vialGenome), 0);
    ByteStream::Reset(-1);
    WriteLocation(loaded);
    loaded->Save();
    const std::vector<uint8_t> second(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    // Saving what was loaded must give the same bytes, which catches a value that is read or
    // written in the wrong place even if no check above looks at it.
    EXPECT_EQ(first, second);

    ByteStream::Reset(-1);
    // The lab's own part alone, without WriteLocation: 20 bytes, with the mode at offset 12 and
    // the receptacle index at offset 16.
    loaded->Save();
    std::vector<uint8_t> own(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    ASSERT_EQ(own.size(), 20u);
    SaveCursor in(own.data(), int(own.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(in, kPlaceGeneLab));
    // The check has to consume the record exactly; bytes left over would put the reading of
    // whatever follows out of step.
    EXPECT_EQ(in.Left(), 0);

    // A mode the lab never has fails the check; a receptacle index past the
    // items reads as an empty receptacle.
    own[12] = 7;
    SaveCursor damaged(own.data(), int(own.size()));
    EXPECT_FALSE(CheckPlaceOwnRecord(damaged, kPlaceGeneLab));
    // The mode is made valid again first, so the load below meets just one bad value, the index.
    own[12] = 1;
    own[16] = 99;
    ByteStream::LoadBytes(own.data(), int(own.size()));
    loaded->Load();
    EXPECT_EQ(loaded->receptacle, nullptr);

    // A file from before the lab had a record carries none.
    SaveCursor old(own.data(), 0);
    EXPECT_TRUE(CheckPlaceOwnRecord(old, kPlaceGeneLab, SaveBounds{kFirstVersionWithGeneLabRecord - 1, 0}));
}

TEST_F(GeneLabTest, TheStartSettingOpensTheLabAtWork)
{
    // Set before Build, which makes the world and reads the setting while doing so.
    Settings::loc = "Splinx";
    Build();
    EXPECT_EQ(world->currentLocation, kPlaceGeneLab);
    auto* started = dynamic_cast<GeneLab*>(world->locations[kPlaceGeneLab]);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(game.current, started);
    EXPECT_EQ(started->state, kLabIdle);
}

TEST_F(GeneLabTest, AGameSavedInTheVialWorldReopensInTheLab)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("fetlox_genelab_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The save folder is a global setting, so the old value is kept and put back at the end.
    const std::string savedSaveDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    ResetPreviousSavePlace();

    VialWorldGround();
    IdleLab();
    const Genome original = FromPopulation("horse");
    Vial(original);
    ZoomIn();
    // The lab was entered directly by Visit, so world and game are told by hand that it is the
    // current place before the save is written.
    world->currentLocation = kPlaceGeneLab;
    game.current = lab;
    SaveGame(world, 1);
    std::ifstream in(SaveFilePath(1), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(CheckSaveFile(file.data(), int(file.size())), "");

    delete world;
    world = nullptr;
    // Both pointers led to the lab of the deleted world, so they are cleared before a new world is
    // made. The fixture's lab pointer is not used after this either.
    game.current = game.pending = nullptr;
    // Builds the world from slot 1, the one SaveGame has just written.
    world = new World(1);
    auto* back = dynamic_cast<GeneLab*>(world->locations[kPlaceGeneLab]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(world->currentLocation, kPlaceGeneLab);
    // The place may be current already or still waiting for the switch, and either is accepted.
    EXPECT_TRUE(game.current == back || game.pending == back);
    EXPECT_EQ(back->state, kLabVialWorld);
    EXPECT_TRUE(world->truck->inVialWorld);
    ASSERT_NE(back->receptacle, nullptr);
    EXPECT_EQ(Differences(*back->receptacle->GetGenome(), original), 0);

    App::saveDir = savedSaveDir;
    fs::remove_all(folder);
    ResetPreviousSavePlace();
}

} // namespace
