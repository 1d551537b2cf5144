/*
 * Runs a lab as a state machine, with SetState changing the state and restarting its frame count.
 * Enter starts from the power state, or goes back to the vial world state if the truck was there.
 * The grab and drop handlers maintain receptacle and floppy, which point into the item list and
 * must be cleared once their item leaves it. UpdateChamber rebuilds the lists of what is in the
 * chamber, and ExtractDna works from those lists after filtering out whatever has gone.
 */
#include "places/GeneLab.h"

#include "creatures/Horse.h"
#include "creatures/SpeechTable.h"
#include "engine/Clipboard.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "places/GeneLabExtract.h"
#include "places/GenomeText.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/World.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr float kSpeechWidth = 120;
constexpr float kWalkSpeed = 0.0625f;
constexpr float kPushAway = 1.5f;
constexpr float kOutOfSightX = 10000;
constexpr int kChamberSoundPan = -50;
constexpr int kItemFloppyDisk = 13;
const uint32_t kLabBackground = PackColour(117, 66, 219);
// Where a disk taken back out of the computer is put down: under the computer.
const b2Vec2 kDiskReturnPoint(17.75f, 6.5f);

bool Inside(b2Vec2 p, const Spot& spot)
{
    return PointInRectV(p, spot, 0);
}

// The developer log tells each change of state, for scripts that wait on the lab.
void LogState(int state)
{
    // Indexed by state number, so the names must stay in the order of the state constants; the
    // assertion checks only how many there are.
    static const char* const kStateNames[] = {"power out", "lights on", "idle", "lever", "vial out",
                                              "extracting", "filling", "gene drive", "reading disk",
                                              "copy", "paste", "zoom in", "vial world", "zoom out"};
    static_assert(std::size(kStateNames) == kLabStateCount, "a name for every state");
    if (state >= 0 && state < int(std::size(kStateNames)))
        Log("gene lab: %s", kStateNames[state]);
}
} // namespace

GeneLab::GeneLab()
{
    locationId = kPlaceGeneLab;
    title = "SPLINX Lab";
    shortName = "Splinx";
    backgroundColor = kLabBackground;
    AddExitButton();
    AddButton(kLabLeverButton, 172, 65, 14, 14, kButtonCustom);
    AddButton(kLabModeButton, 121, 78, 16, 16, kButtonCustom);
    AddButton(kLabComputerButton, 264, 64, 24, 19, kButtonCustom);
    AddButton(kLabSmallButton, 296, 88, 16, 8, kButtonCustom);
    AddButton(kLabLampButton, 124, 4, 72, 12, kButtonCustom);
    // The menu rows start hidden and are 11 pixels high, stacked at y 34, 45 and 56. CloseMenu
    // hides them again and shows the computer button.
    AddButton(kLabMenuZoom, 253, 34, 46, 11, kButtonCustom | kButtonHidden);
    AddButton(kLabMenuCopy, 253, 45, 46, 11, kButtonCustom | kButtonHidden);
    AddButton(kLabMenuPaste, 253, 56, 46, 11, kButtonCustom | kButtonHidden);
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kLabChamberSpot, -1, 1, 7, 5);
    AddSpot(kLabReceptacleSpot, 12.5f, 3.5f, 2, 2);
    AddSpot(kLabComputerSpot, 16, 3.5f, 3.5f, 2.5f);
}

void GeneLab::Populate()
{
    Horse* scientist = SpawnNpc("Dr. Splinxen", 0, backgroundColor);
    scientist->voiceProfile = kVoiceScholar;
}

bool GeneLab::Enter()
{
    ChooseNpc(false);
    World* world = World::instance;
    const bool inVialWorld = world && world->truck && world->truck->inVialWorld;
    if (!inVialWorld) {
        ArriveByTruck(true);
    } else {
        // Back from the vial world: the truck stands in the lab already.
        trailerUnloaded = true;
        // ArriveByTruck is skipped on this path, so the gate, the truck's state and the trailer
        // spot are set by hand. Without a trailer the spot takes the same 10 by 4.5 size as in the
        // constructor.
        TrailerGateTimer = 0;
        truckState = truckTimer = 0;
        truckScroll = 0;
        const b2Vec2 box = Trailer::instance ? Trailer::instance->boxSize : b2Vec2(10, 4.5f);
        AddSpot(kSpotTrailer, viewSize.x - box.x, viewSize.y - box.y, box.x, box.y);
    }
    BuildPhysics(0, false);
    state = world && world->IsPowerOn() ? kLabLightsOn : kLabPowerOut;
    // A test setting, or starting at this place, goes straight to idle whatever the power.
    if (!Settings::test.empty() || Settings::loc == "Splinx")
        state = kLabIdle;
    stateFrames = vialSpinFrames = talkIndex = 0;
    screen = kScreenIdle;
    screenFrames = 0;
    lightSwitch = HiddenLightSwitch{};
    // The state is already one of the starting ones, so this only puts a hidden disk back and
    // clears floppy.
    BringBackDisk();
    leverDown = false;
    dragHint = Settings::tut;
    actionFailed = false;
    chamberCreatures.clear();
    chamberItems.clear();
    CloseMenu();

    // Must come before the search, which runs only while receptacle is null: a pointer to a lost
    // item would stop it from finding the one lying there.
    ForgetLostItems();
    for (size_t i = 0; i < items.size() && !receptacle; ++i)
        if (Item* item = ItemAt(int(i)); item && Inside(item->centre, spots[kLabReceptacleSpot]))
            receptacle = item;
    if (!inVialWorld) {
        if (receptacle)
            receptacle->centre = receptaclePos;
        LogState(state);
        return true;
    }
    // The vial world can't be resumed without an item in the receptacle, so Enter reports failure.
    if (!receptacle)
        return false;
    screen = kScreenZoom;
    // Starts with the zoom complete, as the view is already inside the vial.
    screenFrames = kLabZoomFrames;
    state = kLabVialWorld;
    PlayMusic("VialWorld", true);
    return true;
}

void GeneLab::StartMusic()
{
    if (World::instance && World::instance->IsPowerOn())
        PlayMusic(shortName, true);
}

void GeneLab::SetState(int next)
{
    LogState(next);
    state = next;
    stateFrames = 0;
}

void GeneLab::Speak(std::initializer_list<const char*> lines)
{
    bool first = true;
    for (const char* line : lines) {
        // Only the first line is said without queueing; the others wait behind it.
        Say(npc, line, !first, kSpeechWidth);
        first = false;
    }
}

void GeneLab::CloseMenu()
{
    // Other screens are left alone, so closing the menu doesn't break off a zoom.
    if (screen == kScreenMenu)
        screen = kScreenIdle;
    for (int id : {kLabMenuZoom, kLabMenuCopy, kLabMenuPaste})
        ShowButton(id, false);
    ShowButton(kLabComputerButton, true);
}

// A disk is hidden while the computer reads it; a visit or a save that ends
// the reading early gives it back rather than leaving it out of sight for good.
void GeneLab::BringBackDisk()
{
    // OnItemDropped hides a disk by setting its x to kOutOfSightX, and that coordinate alone is
    // how it is found again here.
    for (MapActor* item : items)
        if (item->centre.x >= kOutOfSightX)
            item->centre = kDiskReturnPoint;
    // These states depend on the disk being read, so taking it back also returns the lab to idle.
    if (floppy && (state == kLabReadingDisk || state == kLabVialOut || state == kLabFilling)) {
        SetState(kLabIdle);
        leverDown = false;
        screen = kScreenIdle;
        screenFrames = 0;
    }
    floppy = nullptr;
}

// The hand can take an item out of the list for good (a briefcase pays and
// goes, food is eaten): the receptacle and the disk must not outlive theirs.
void GeneLab::ForgetLostItems()
{
    auto lost = [this](const Item* item) {
        // Compares pointers without following them, so the item may already have been deleted.
        return item && std::find(items.begin(), items.end(), item) == items.end();
    };
    if (lost(receptacle))
        receptacle = nullptr;
    if (lost(floppy))
        floppy = nullptr;
}

void GeneLab::Leave()
{
    BringBackDisk();
    // The truck is back on the island already: the vial takes its letters now,
    // or the chromosomes would stay behind in the vial world.
    if (state == kLabZoomOut && stateFrames >= 1)
        FinishZoomOut();
}

bool GeneLab::HasVial() const
{
    return receptacle && receptacle->Type() == kItemVial;
}

Item* GeneLab::ReceptacleVial() const
{
    return HasVial() ? receptacle : nullptr;
}

Genome* GeneLab::VialGenome()
{
    if (!receptacle)
        return nullptr;
    // Called first so that an item that has had no genome yet has one to return.
    receptacle->MakeGenome();
    return receptacle->GetGenome();
}

Clipboard& GeneLab::LabClipboard()
{
    // A clipboard set on the lab takes precedence over the game's own.
    return clipboard ? *clipboard : GameClipboard();
}

bool GeneLab::CopyGenome()
{
    const Genome* genome = VialGenome();
    return genome && CopyGenomeText(*genome, LabClipboard());
}

bool GeneLab::PasteGenome()
{
    Genome* genome = VialGenome();
    // Writes straight into the genome of the item in the receptacle. With no item the result is
    // false and the clipboard isn't read.
    return genome && PasteGenomeText(LabClipboard(), genome);
}

void GeneLab::UpdateChamber()
{
    // Only the number is kept for comparison. Going from 1 to 2 creatures plays the sound and
    // logs, going from 2 to 1 only logs, and swapping one for another in a single step does
    // neither.
    const size_t before = chamberCreatures.size();
    chamberCreatures.clear();
    chamberItems.clear();
    if (state == kLabPowerOut)
        return;
    const Spot& chamber = spots[kLabChamberSpot];
    // A creature counts by its torso base, and not while it is held, so carrying one across the
    // chamber changes nothing.
    for (size_t i = 0; i < creatures.size(); ++i)
        if (int(i) != heldCreature && Inside(creatures[i]->GetTorsoBase(), chamber))
            chamberCreatures.push_back(creatures[i]);
    for (size_t i = 0; i < items.size(); ++i)
        if (Item* item = ItemAt(int(i)); item && int(i) != heldItem && Inside(item->centre, chamber))
            chamberItems.push_back(item);
    if (chamberCreatures.size() > before)
        PlaySound("ChamberContentsUpdated", 100, kChamberSoundPan, 1.0f, false);
    if (chamberCreatures.size() != before)
        Log("gene lab: chamber holds %zu", chamberCreatures.size());
}

std::vector<Horse*> GeneLab::ChamberCreatures() const
{
    std::vector<Horse*> present;
    // The list dates from the last UpdateChamber, so creatures that have left the location since
    // then are dropped before use.
    for (Horse* c : chamberCreatures)
        if (IndexOfCreature(c) >= 0)
            present.push_back(c);
    return present;
}

std::vector<Item*> GeneLab::ChamberItems() const
{
    std::vector<Item*> present;
    for (Item* item : chamberItems)
        if (std::find(items.begin(), items.end(), item) != items.end())
            present.push_back(item);
    return present;
}

bool GeneLab::ExtractDna(Genome* out)
{
    // The leading colons choose the free function; without them the name would mean this method.
    return ::ExtractDna(ChamberCreatures(), ChamberItems(), out);
}

void GeneLab::OnCreatureGrabbed(int creature)
{
    if (!npc || creature < 0 || creature >= int(creatures.size()) || creatures[size_t(creature)] != npc)
        return;
    // A grab during a topic is ignored, except during topic 0, when it moves on at once.
    if (speechTimeLeft > 0 && talkIndex != 0)
        return;
    // Advanced before speaking, so after Enter sets it to 0 the order is topic 1, 2, then 0.
    talkIndex = (talkIndex + 1) % 3;
    TalkTopic(talkIndex);
}

void GeneLab::TalkTopic(int topic)
{
    if (topic == 0)
        Speak({"I'm a geneticist"});
    else if (topic == 1)
        Speak({"There are 4 letters in a horse's genes: \u2141G \u2149A \u211BT \u214Fand \u212CC",
               "They form a spiral scructure that we call a double helix", "And that's how \u2164DNA\u214F works"});
    else
        Speak({"Did you know that 99% of horse genes are identical?"});
}

bool GeneLab::OnCreatureDropped(int creature, int spot)
{
    if (spot == kLabChamberSpot && state != kLabPowerOut)
        dragHint = false;
    return true;
}

void GeneLab::OnItemGrabbed(MapActor* item)
{
    if (!receptacle || item != receptacle)
        return;
    // Its own hit width again, for wherever it goes now.
    const Item shape(receptacle->Type(), 0, 0);
    receptacle->size.x = shape.size.x;
    receptacle = nullptr;
}

void GeneLab::OnItemDropped(MapActor* actor, int spot)
{
    if (state == kLabPowerOut || actor->kind != kEntityItem)
        return;
    // The cast relies on the kind test above, since other actors can be dropped too.
    Item* item = static_cast<Item*>(actor);
    if (spot == kLabReceptacleSpot) {
        // An empty receptacle takes any item, not just a vial. The pointer is set at once, while
        // the item is still walking into place.
        if (!receptacle) {
            receptacle = item;
            item->WalkTo(receptaclePos.x, receptaclePos.y, kWalkSpeed, 0);
            Say(npc, "Receptacle loaded", false, kSpeechWidth);
            return;
        }
        if (item == receptacle)
            return;
        const b2Vec2 away = item->centre - receptaclePos;
        const float length = away.Length();
        // An occupied receptacle sends the newcomer 1.5 units away in the direction it was
        // dropped. An item 0.5 to the right gets a push of 1.5 to the right. Almost on the centre
        // there is no usable direction and the division could be by zero, so a random one is
        // taken.
        const b2Vec2 push = length < kWalkSpeed ? RandomVector(kPushAway) : (kPushAway / length) * away;
        item->WalkTo(receptaclePos.x + push.x, receptaclePos.y + push.y, kWalkSpeed, 0);
        return;
    }
    // A disk is accepted only in the idle state, so a reading can't begin in the middle of another
    // process.
    if (spot == kLabComputerSpot && state == kLabIdle && item->Type() == kItemFloppyDisk) {
        item->MakeGenome();
        floppy = item;
        item->centre.x = kOutOfSightX;
        // A walk still under way would carry the disk back from its hiding place.
        item->StopWalking();
        SetState(kLabReadingDisk);
    }
}
