/*
 * Runs a visit to a house whose owner moves a bush aside and, once something is poured into his
 * vat, opens a garage with a horse simulator. Update steps the current state, then the vat, the
 * readouts and the exit. Dropped items and creatures feed genes to the simulator, whose gene count
 * also sets the height of the liquid, some of the hints and whether draining can start. The
 * simulator answers through callbacks that speak, add items or add a horse to this place. The size
 * of a run follows from the installed RAM and is set anew on entry and when RAM goes in.
 */
#include "races/BiohackerGarage.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/MapActor.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Static, so shared by all garages; each flips between 0 and 1 to alternate two lines.
int BiohackerGarage::GarageTalkToggle = 0;
int BiohackerGarage::GarageHintToggle = 0;

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kKeySkipAhead = 'j';
constexpr int kGreetingFrame = 60;
constexpr int kBushMoveFrame = 60;
constexpr int kBushDoneFrame = 240;
constexpr int kDoorSoundFrame = 90;
constexpr int kDoorOpenFrame = 270;
// Above the door's frame 270, so the opening does not play again after draining.
constexpr int kDrainedDoorFrames = 600;
constexpr int kDeveloperDoorFrames = 360;
constexpr int kDeveloperBushShift = 250;
constexpr int kDeveloperPopulation = 2000;
constexpr int kVatBurbleFrames = 60;
constexpr int kVatParticles = 30;
constexpr int kTonsOfDna = 768;
constexpr int kCursorReadout = 4;
const uint32_t kPlaceNpcColour = PackColour(0, 0, 0);
const b2Vec2 kDeveloperRamSpot(8, 8);
const b2Vec2 kUberhorseSpot(10, 7);
const uint32_t kVatBubbleColour = PackColour(150, 240, 140);

// In the order of the readout buttons, whose distance from the first id is the index here.
const char* const kReadoutLines[4] = {
    "\u2149R\u214F is for Race",
    "\u2149G\u214F is for Generation",
    "\u2149V\u214F is for genetic Variance",
    "\u2149T\u214F is for lap Time of the winning sim-horse",
};

bool DeveloperScenario()
{
    return Settings::test == "Biohacker" || Settings::test == "Glitch";
}
} // namespace

BiohackerGarage::BiohackerGarage()
{
    locationId = kPlaceBiohacker;
    title = "Normal Suburban House";
    shortName = "Biohacker";
    AddExitButton();
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kSpotVat, 17, 3, 2, 3);
    AddSpot(kSpotRamSlot, 13.875f, 5, 0.75f, 0.75f);
    AddButton(kRedButton, 197, 80, 12, 12, kButtonCustom);
    AddButton(kDrainButton, 310, 86, 5, 5, kButtonCustom);
    for (int id = kFirstReadout; id <= kLastReadout; ++id)
        AddButton(id, 192, 14 + 12 * float(id - kFirstReadout), 46, 11, kButtonCustom | kButtonHidden);
    HookSimulator();
}

BiohackerGarage::~BiohackerGarage()
{
    // The run's creatures and world are the simulator's own.
    sim.AbandonRun();
}

void BiohackerGarage::HookSimulator()
{
    // The callbacks hold a pointer to this garage, so they are good only while it stays where it
    // is.
    sim.say = [this](const std::string& line) { Say(npc, line, true, kSpeechWidth); };
    sim.wave = [this] {
        if (npc)
            npc->WaveExtras();
    };
    sim.spawnItem = [this](Item* disk) { items.push_back(disk); };
    sim.adoptCreature = [this](Horse* c) {
        c->playerOwned = true;
        c->recordIndex = RecordBook::Add(false, 0, 0, -1, -1);
        SetCreatureName(c, "Uberhorse");
        c->PlaceAt(kUberhorseSpot.x, kUberhorseSpot.y);
        creatures.push_back(c);
        AddCreaturePhysics(c);
    };
    sim.smoke = particles;
    sim.smokeSprite = -1;
}

void BiohackerGarage::Populate()
{
    SpawnNpc("Normal Neighbor", 0, kPlaceNpcColour);
    // A floppy disk lies buried one cell north of the building.
    if (World::instance)
        World::instance->AddBuriedItem(int(std::trunc(mapPosition.x / 32)), int(std::floor(mapPosition.y / 32)) - 1,
                                       kItemFloppyDisk);
}

void BiohackerGarage::SetState(int s)
{
    // The developer log tells each change, for scripts that wait on the garage.
    static const char* const kStateNames[] = {"neighbour outside", "bush moving", "waiting for DNA", "open",
                                              "draining"};
    // Stops the build when a state is added without a name here.
    static_assert(std::size(kStateNames) == kGarageStateCount, "a name for every state");
    if (s >= 0 && s < int(std::size(kStateNames)))
        Log("garage: %s", kStateNames[s]);
    state = s;
    stateFrames = 0;
}

void BiohackerGarage::SizeRun()
{
    // RAM doubles both the generations and the population, so the product of the two grows
    // fourfold.
    sim.generations = ramInstalled ? 2 * kSimGenerations : kSimGenerations;
    sim.populationSize = ramInstalled ? 2 * kSimPopulation : kSimPopulation;
}

bool BiohackerGarage::Enter()
{
    ArriveByTruck(true);
    ChooseNpc(false);
    BuildPhysics(0, false);
    // A later visit starts by waiting for DNA and replays the door.
    if (state != kGarageNeighbourOutside)
        state = kGarageWaitingForDna;
    stateFrames = 0;
    vatTimer = 0;
    sim.AbandonRun();
    sim.smoke = particles;
    SizeRun();
    for (int id = kFirstReadout; id <= kLastReadout; ++id)
        ShowButton(id, false);
    if (DeveloperScenario()) {
        bushX = AddWithin(bushX, kDeveloperBushShift, kBushStartX, kBushFarthestX);
        state = kGarageOpen;
        // Past frame 270, so the door counts as open already and its sound, music and speech are
        // skipped.
        stateFrames = kDeveloperDoorFrames;
        // Overrides the sizes SizeRun has just set, so it has to come after that call.
        sim.populationSize = kDeveloperPopulation;
        sim.generations = 1;
        SpawnItem(kItemRam, kDeveloperRamSpot.x, kDeveloperRamSpot.y);
    }
    sim.CountGenePool();
    return true;
}

void BiohackerGarage::Speak(const std::string& line)
{
    Say(npc, line, false, kSpeechWidth);
}

bool BiohackerGarage::HasItemOfType(int type) const
{
    return std::any_of(items.begin(), items.end(),
                       [type](const MapActor* a) { return a->kind == kEntityItem && a->subKind == type; });
}

bool BiohackerGarage::HoldsItemOfType(int type) const
{
    if (heldItem < 0 || heldItem >= int(items.size()))
        return false;
    const MapActor* a = items[size_t(heldItem)];
    return a->kind == kEntityItem && a->subKind == type;
}

void BiohackerGarage::Update()
{
    UpdateButtons();
    UpdateCommon();
    stateFrames++;
    if (Settings::debug && state <= kGarageWaitingForDna && Input::keyPressed[kKeySkipAhead]) {
        StopMusic();
        // From the first state the key goes on to the moving bush; from the bush or the wait it
        // goes straight to the open garage.
        SetState(state == kGarageNeighbourOutside ? kGarageBushMoving : kGarageOpen);
    }
    switch (state) {
    case kGarageNeighbourOutside:
    case kGarageBushMoving:
    case kGarageWaitingForDna:
        StepOutside();
        break;
    case kGarageOpen:
        StepOpen();
        break;
    case kGarageDraining:
        StepDraining();
        break;
    default:
        break;
    }
    StepVat();
    for (int id = kFirstReadout; id <= kLastReadout; ++id)
        ShowButton(id, sim.readoutsShown);
    ChoosePointer();
    ClickReadouts();
    if (clickedButton == kButtonExit) {
        Leave();
        LeaveByTruck();
    }
    // The next frame's lane steps run while the game draws and presents.
    sim.StepLanesAhead();
}

void BiohackerGarage::StepOutside()
{
    if (state == kGarageNeighbourOutside) {
        if (stateFrames < kGreetingFrame || !npc || !npc->IsAwake())
            return;
        if (!HasItemOfType(kItemVial)) {
            if (stateFrames == kGreetingFrame)
                Speak("Good afternoon, neighbor");
        } else if (stateFrames == kGreetingFrame) {
            Speak("*sniff* *sniff*");
            Say(npc, "Hay why not pour that \u2164DNA\u214F into this vat over here", true, kSpeechWidth);
        } else if (speechQueue.empty()) {
            // Once the vial is noticed at frame 60, later frames wait here until the queued lines
            // have been spoken.
            SetState(kGarageBushMoving);
        }
        return;
    }
    if (state == kGarageBushMoving) {
        if (stateFrames == kBushMoveFrame) {
            StopMusic();
            PlaySound("BushMove", 100, 75, 1.0f);
        }
        // Moves from frame 61 to 240, 180 steps of 1, unless the farthest place is reached sooner.
        if (stateFrames > kBushMoveFrame)
            bushX = AddWithin(bushX, 1, kBushStartX, kBushFarthestX);
        if (stateFrames == kBushDoneFrame) {
            SetState(kGarageWaitingForDna);
            // Update counts on to 61 before the next step, so the request for more DNA at frame 60
            // is heard only on a later visit.
            stateFrames = kGreetingFrame;
        }
        return;
    }
    if (stateFrames == kGreetingFrame)
        Speak("I hope you brought more \u2164DNA\u214F");
}

void BiohackerGarage::StepOpen()
{
    if (stateFrames == kDoorSoundFrame)
        PlaySound("GarageDoorOpen", 100, 0, 1.0f);
    if (stateFrames == kDoorOpenFrame) {
        PlayMusic("BiohackerDoorOpen", true);
        SetCreatureName(npc, "Biohacker");
        Speak("I call it \u212CHORSE-SIM 9000!\u214F");
        title = "Bio-Hacker";
    }
    // The order matters: StartRun is called only on a click with the simulator idle, and its false
    // means there was nothing to run on.
    if (SimIdle() && clickedButton == kRedButton && !sim.StartRun()) {
        Speak("Theres no \u2164DNA\u214F in the vat");
        Say(npc, "That's just sludge on the bottom", true, kSpeechWidth);
    } else if (SimIdle() && clickedButton == kDrainButton) {
        if (sim.geneCount > 0) {
            PlaySound("Drain", 100, 75, 1.0f);
            SetState(kGarageDraining);
            return;
        }
        Speak("It's already empty");
    }
    sim.Frame(stateFrames);
}

// The pool loses its entries as the vat drains, so leaving or saving halfway
// keeps exactly what is still in it.
void BiohackerGarage::StepDraining()
{
    if (!sim.DrainStep())
        return;
    SetState(kGarageOpen);
    stateFrames = kDrainedDoorFrames;
}

// The vat's bubbling: the timer after a pour, and its dots drifting a pixel at
// a time inside the liquid.
void BiohackerGarage::StepVat()
{
    if (state == kGarageNeighbourOutside)
        return;
    const bool burbling = vatTimer > 0;
    if (burbling)
        vatTimer--;
    if (sim.bubbles.empty())
        return;
    // The level rises one step per 32 genes and sinks by one while burbling: 640 genes give 18, or
    // 17 in a burble.
    const int surface = sim.geneCount / 32 - (burbling ? 3 : 2);
    auto jiggle = [surface](VatBubble& b) {
        b.x = std::clamp(b.x + RandomInt(3) - 1, 0, 35);
        // y grows downwards and 30 is the bottom. With few genes the surface is negative, and the
        // inner min keeps the lower bound from passing 30, which std::clamp does not allow. In a
        // quiet vat, 640 genes let y run from 12 to 30.
        b.y = std::clamp(b.y + RandomInt(3) - 1, std::min(30 - surface, 30), 30);
    };
    // In a quiet vat this is the one dot, picked at random, that moves in a frame.
    jiggle(sim.bubbles[size_t(RandomInt(int(sim.bubbles.size())))]);
    if (!burbling)
        return;
    // While burbling, every tenth dot moves too, starting at the timer's last digit: with 25 dots
    // and the timer at 43, dots 3, 13 and 23. Over ten frames each dot gets a turn.
    for (size_t i = size_t(vatTimer % 10); i < sim.bubbles.size(); i += 10)
        jiggle(sim.bubbles[i]);
}

void BiohackerGarage::ChoosePointer()
{
    if (state == kGarageOpen && SimIdle() && (hoveredButton == kRedButton || hoveredButton == kDrainButton))
        cursorShape = kCursorPrize;
    if (hoveredButton >= kFirstReadout && hoveredButton <= kLastReadout)
        cursorShape = kCursorReadout;
}

void BiohackerGarage::ClickReadouts()
{
    if (clickedButton >= kFirstReadout && clickedButton <= kLastReadout)
        Speak(kReadoutLines[clickedButton - kFirstReadout]);
}

void BiohackerGarage::OnCreatureGrabbed(int creature)
{
    if (!npc || creature < 0 || creature >= int(creatures.size()) || creatures[size_t(creature)] != npc ||
        !npc->IsAwake())
        return;
    if (state == kGarageNeighbourOutside) {
        if (GarageTalkToggle == 0) {
            Speak("What lovely weather");
        } else {
            Speak("Might rain");
            Say(npc, "Might not", true, kSpeechWidth);
        }
        GarageTalkToggle ^= 1;
    } else if (state == kGarageWaitingForDna) {
        Speak(HasItemOfType(kItemVial) ? "Just pour that \u2164DNA\u214F into the vat over there"
                                       : "Bring more \u2164DNA\u214F!");
    } else if (state == kGarageOpen && SimIdle()) {
        // The button is the hint until one run has been counted; after that the hints for more DNA
        // go on until the pool reaches 768 genes.
        if (sim.simRuns == 0) {
            Speak("Push that red button to run a simulation");
        } else if (sim.geneCount < kTonsOfDna) {
            Speak(GarageHintToggle == 0 ? "Biological mating is pointless and obsolete" : "So bring more \u2164DNA\u214F!");
            GarageHintToggle ^= 1;
        } else {
            Speak("That's tons of \u2164DNA\u214F!");
        }
    } else if (state == kGarageOpen && sim.simState == kSimRacing) {
        Speak("Simulating...");
    }
}

void BiohackerGarage::Burble()
{
    vatTimer = kVatBurbleFrames;
    PlaySound("VatBurble", 100, 0, 1.0f);
}

void BiohackerGarage::EmitVatBubbles()
{
    if (!particles)
        return;
    for (int i = 0; i < kVatParticles; ++i) {
        // Pixels become units at 16 each: x falls on pixels 270 to 305, and y starts at 93 and
        // climbs one pixel per 32 genes, so 640 genes put it at 73, or 4.5625 units.
        const b2Vec2 at(float(RandomInt(36) + 270) / 16, float(93 - sim.geneCount / 32) / 16);
        // Negative, so the bubbles rise.
        const b2Vec2 v(0, -RandomFloatRange(0.1f, 1.2f));
        const float angle = RandomFloatRange(0, b2_pi);
        const float spin = RandomFloatRange(0, b2_pi);
        particles->Emit(-1, at, v, angle, spin, kVatBubbleColour, 60, 0.1f);
    }
}

void BiohackerGarage::DissolveCreature(int index)
{
    Horse* c = creatures[size_t(index)];
    int dropped = 0;
    for (int slot = 0; slot < kWearSlotCount; ++slot) {
        if (c->wornItems[slot] == -1)
            continue;
        // Worn things are kept out of the vat and laid in a row going left: the first at x 19,
        // then 18.25 and 17.5.
        SpawnItem(c->wornItems[slot], 19 - 0.75f * float(dropped), 6);
        c->wornItems[slot] = -1;
        dropped++;
    }
    // The genes are read from the creature, so this has to come before it is removed.
    sim.PourCreature(*c);
    Log("garage: dissolved, %d genes in the vat", sim.geneCount);
    RemoveCreature(index);
    Burble();
    EmitVatBubbles();
    // The first thing into the vat on a visit opens the garage, and the door's scene then does the
    // talking.
    if (state == kGarageBushMoving || state == kGarageWaitingForDna) {
        StopMusic();
        SetState(kGarageOpen);
    } else {
        Speak("There's \u2164DNA\u214F in that horse");
    }
}

// Every drop is accepted; one into the vat (once the neighbour has shown it)
// dissolves the creature into the pool.
bool BiohackerGarage::OnCreatureDropped(int creature, int spot)
{
    if (spot == kSpotVat && state != kGarageNeighbourOutside && creature >= 0 && creature < int(creatures.size()))
        DissolveCreature(creature);
    return true;
}

void BiohackerGarage::UseUp(MapActor* item)
{
    // Marked first, because the sweep goes by that mark; callers read what they need from the item
    // before calling this.
    item->dead = true;
    RemoveDeadItems();
}

void BiohackerGarage::PourItem(Item* item)
{
    const bool added = sim.PourItem(*item);
    Log("garage: poured, %d genes in the vat", sim.geneCount);
    UseUp(item);
    Burble();
    // Even a pour without genes opens the garage; returning here leaves the comment count as it
    // was.
    if (state == kGarageBushMoving || state == kGarageWaitingForDna) {
        StopMusic();
        SetState(kGarageOpen);
        return;
    }
    if (added)
        Speak(dnaComments % 2 == 1 ? "That's the stuff!" : "More \u2164DNA\u214F means more variety of sim-horses!");
    else
        Speak("There was no \u2164DNA\u214F in that");
    // Counts pours without DNA too and stops at the limit. Whether it is even or odd picks the
    // line above: 0 gives the one about variety, 1 gives the short praise.
    dnaComments = AddWithin(dnaComments, 1, 0, kMaxDeedCount);
}

void BiohackerGarage::InsertRam(Item* item)
{
    PlaySound("InsertRam", 100, 0, 1.0f);
    UseUp(item);
    ramInstalled = true;
    Log("garage: RAM installed");
    SizeRun();
    Speak("Now the simulation will run twice as long!");
}

void BiohackerGarage::OnItemDropped(MapActor* actor, int spot)
{
    if (!actor || actor->kind != kEntityItem)
        return;
    Item* item = static_cast<Item*>(actor);
    if (spot == kSpotVat && state != kGarageNeighbourOutside) {
        // RAM is refused and stays among the items instead of being used up.
        if (item->Type() == kItemRam)
            Speak("WHOA! THAT RAM IS VALUABLE!");
        else
            PourItem(item);
        return;
    }
    // Waiting for an idle simulator keeps the sizes from changing in the middle of a run; a second
    // RAM is ignored.
    if (spot == kSpotRamSlot && item->Type() == kItemRam && !ramInstalled && SimIdle())
        InsertRam(item);
}

// The exit button and every save: the run is lost, the pool and the count of
// runs stay.
void BiohackerGarage::Leave()
{
    sim.AbandonRun();
    for (int id = kFirstReadout; id <= kLastReadout; ++id)
        ShowButton(id, false);
}
