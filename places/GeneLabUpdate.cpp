// The lab's frame: the buttons, the hidden light switch, the chamber, and the
// timed work of each state of the machine and the computer.
#include "places/GeneLab.h"

#include "creatures/Horse.h"
#include "creatures/SpeechTable.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "places/GeneLabDrive.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Cell.h"
#include "world/Truck.h"
#include "world/World.h"

namespace {
constexpr float kSpeechWidth = 120;
constexpr float kWalkSpeed = 0.0625f;
constexpr float kWalkOutDistance = 1.75f;
constexpr float kReceptacleHitWidth = 1.25f;
constexpr int kActionR = 2;
constexpr int kActionF = 3;
constexpr int kComputerPan = 50;
constexpr int kLeverFrames = 30;
// The drawing code repeats several of these lengths as plain numbers (15, 60, 90, 105 and 120), so
// a change here must be made there too.
constexpr int kVialOutFrames = 15;
constexpr int kExtractFrames = 120;
constexpr int kFillFrames = 60;
constexpr int kGeneDriveFrames = 120;
constexpr int kDriveAtFrame = 90;
constexpr int kVialSpin = 90;
constexpr int kDiskBarFrames = 105;
constexpr int kClipboardFrames = 30;
constexpr int kMessageFrames = 60;
constexpr int kGreetingFrame = 60;
constexpr int kKeyBackspace = 8;
constexpr int kKeyWalk = 'g';

void Play(const char* name, int pan = 0)
{
    PlaySound(name, 100, pan, 1.0f, false);
}

Horse* FirstSmart(const std::vector<Horse*>& list, const Horse* except)
{
    for (Horse* c : list)
        if (c != except && c->IsSmart())
            return c;
    return nullptr;
}
} // namespace

// The order counts: the buttons find the frame's click, shortcuts may replace it, the dark lab
// filters it, ClickButton acts on it, and RunState then does the timed work. In the vial world
// none of this runs and RunVialWorld takes the whole frame.
void GeneLab::Update()
{
    if (state == kLabVialWorld) {
        RunVialWorld();
        return;
    }
    UpdateButtons();
    UpdateCommon();
    ForgetLostItems();
    BindActionKey(kActionF, kLabLeverButton);
    BindActionKey(kActionR, kLabModeButton);
    // The shortcuts stand in for the menu's rows without the menu being open, and override a mouse
    // click of the same frame. ClickButton still checks that the item is a vial.
    if (state == kLabIdle && receptacle && Input::ctrl) {
        if (Input::keyPressed['c'])
            clickedButton = kLabMenuCopy;
        else if (Input::keyPressed['v'])
            clickedButton = kLabMenuPaste;
    }
    stateFrames += 1;
    if (state == kLabPowerOut)
        UpdateLightSwitch();
    if (state != kLabExtracting && state != kLabFilling)
        UpdateChamber();
    // A menu opened by this frame's click stays open through the click's release.
    const bool menuWasOpen = screen == kScreenMenu;
    if (clickedButton >= 0)
        ClickButton(clickedButton);
    // The click has been carried out by now, so closing the menu cannot swallow a chosen row.
    if (menuWasOpen && screen == kScreenMenu &&
        (Input::leftReleased || (clickedButton >= 0 && clickedButton != kLabComputerButton)))
        CloseMenu();
    RunState();
    // A screen shown without a time, such as the menu, has screenFrames at 0 and stays until
    // something else changes it.
    if (screenFrames > 0 && --screenFrames == 0)
        screen = kScreenIdle;
    if (state == kLabIdle && Input::keyPressed[kKeyWalk] && hoveredCreature >= 0 &&
        hoveredCreature < int(creatures.size()) && creatures[size_t(hoveredCreature)]->playerOwned)
        creatures[size_t(hoveredCreature)]->StartMoving(0);
    // This relies on the order of the states: up to kLabVialOut the item has its normal width, and
    // from kLabExtracting on a negative one, which leaves no area to hit.
    if (receptacle)
        receptacle->size.x = state < kLabExtracting ? kReceptacleHitWidth : -1.0f;
}

void GeneLab::UpdateLightSwitch()
{
    TickLightSwitch(lightSwitch);
    if (clickedButton == kLabLampButton) {
        const bool on = ClickLightSwitch(lightSwitch, Settings::debug);
        // A click that does not turn on the lights has already raised the count for the next one,
        // so one is taken off: the first click leaves 2 and logs 1.
        Log("gene lab: lamp click %d", on ? lightSwitch.switchClicks : lightSwitch.switchClicks - 1);
        if (on) {
            SetState(kLabLightsOn);
            PlayMusic(shortName, true);
        }
    }
    // While it is still dark, hover and click are cleared for every button but the exit, before
    // Update passes the click on to ClickButton.
    if (state != kLabPowerOut)
        return;
    if (hoveredButton != kButtonExit)
        hoveredButton = -1;
    if (clickedButton != kButtonExit)
        clickedButton = -1;
}

// Does short work at once and starts a state for longer work, which RunState carries on. Ids
// without a case, such as the lamp's, do nothing here.
void GeneLab::ClickButton(int id)
{
    World* world = World::instance;
    switch (id) {
    case kButtonExit:
        // The exit works in the first three states, so the truck cannot leave while the machine or
        // computer is busy.
        if (state <= kLabIdle)
            LeaveByTruck();
        break;
    case kLabModeButton:
        // The mode may change while the machine runs: PullLever reads it at the moment of the
        // pull, and from then on RunState goes by the state alone.
        mode = (mode + 1) % 2;
        Play(mode == kLabModeExtract ? "SwitchToExtract" : "SwitchToGeneDrive");
        break;
    case kLabLeverButton:
        PullLever();
        break;
    case kLabComputerButton:
        if (state != kLabIdle) {
            Play("ComputerBeep", kComputerPan);
        } else if (!HasVial()) {
            Play("ComputerBeep", kComputerPan);
            if (screen == kScreenIdle) {
                screen = kScreenMessageB;
                screenFrames = kMessageFrames;
            }
        } else if (screen == kScreenIdle) {
            Play("ComputerMenu", kComputerPan);
            screen = kScreenMenu;
            // The menu's rows take the place of the computer's own button while the menu is open.
            for (int row : {kLabMenuZoom, kLabMenuCopy, kLabMenuPaste})
                ShowButton(row, true);
            ShowButton(kLabComputerButton, false);
        }
        break;
    case kLabSmallButton:
        Play("ComputerBeep", kComputerPan);
        if (screen == kScreenIdle) {
            screen = kScreenMessageA;
            screenFrames = kMessageFrames;
        }
        break;
    case kLabMenuZoom:
        // Without a vial site on the island there is nowhere to zoom to, and the click does
        // nothing.
        if (state == kLabIdle && HasVial() && world && world->vialSite.x > 0)
            SetState(kLabZoomIn);
        break;
    case kLabMenuCopy:
        if (state == kLabIdle && HasVial()) {
            // The copying happens here, at the click. The state that follows supplies the sound
            // and the closing line, which depends on actionFailed; pasting works the same way.
            actionFailed = !CopyGenome();
            SetState(kLabCopy);
        }
        break;
    case kLabMenuPaste:
        if (state == kLabIdle && HasVial()) {
            actionFailed = !PasteGenome();
            SetState(kLabPaste);
        }
        break;
    default:
        break;
    }
}

void GeneLab::PullLever()
{
    if (state != kLabIdle) {
        // Only a lab at rest shows the lever's idle pull: while the machine or the
        // computer works, the pull would cut its work short (a disk lost out of
        // sight, the truck left in the vial world).
        if (!leverDown && (state == kLabLightsOn || state == kLabLever)) {
            leverDown = true;
            SetState(kLabLever);
        }
        return;
    }
    selectedCreature = -1;
    leverDown = true;
    if (mode == kLabModeExtract) {
        // A trial run, made to learn whether the chamber holds anything to extract. Its genome is
        // thrown away, and StartFilling mixes a new one later.
        Genome trial;
        if (!ExtractDna(&trial)) {
            Speak({"You must put something in the chamber to extract \u2164DNA\u214F from",
                   "A horse would be my suggestion"});
            SetState(kLabLever);
            return;
        }
        Play("StartDNAExtract");
        SetState(kLabVialOut);
        return;
    }
    // Each refusal goes to kLabLever, which raises the lever again after 30 frames. A drive that
    // starts keeps it down until FinishGeneDrive.
    if (!receptacle) {
        Speak({"You need some \u2164DNA\u214F for that", "Try extracting some \u2164DNA\u214F using this very same machine"});
        SetState(kLabLever);
    } else if (receptacle->Type() != kItemVial) {
        Speak({"That is not acceptable!"});
        SetState(kLabLever);
    } else if (ChamberCreatures().empty()) {
        Speak({"Gene Drive must have a target", "Put a horse in the chamber first"});
        SetState(kLabLever);
    } else {
        Play("StartGeneDrive");
        Speak({"Engaging GENE DRIVE!"});
        if (npc)
            npc->WaveExtras();
        SetState(kLabGeneDrive);
    }
}

// One-time work is tied to an exact frame by equality, with f == 1 for what a state does as it
// begins. stateFrames must therefore rise by one a call; a skipped number would skip its work, and
// for the last frame the state would not end.
void GeneLab::RunState()
{
    const int f = stateFrames;
    switch (state) {
    case kLabPowerOut:
        // The welcome is said once and remembered in the save; the two lines about the power come
        // every time this state reaches frame 60.
        if (f == kGreetingFrame) {
            if (welcomePending)
                Speak({"Welcome to the \u2164SPLINX\u214F Lab"});
            welcomePending = false;
            Say(npc, "The power is out again!", true, kSpeechWidth);
            Say(npc, "Find a way to restore power", true, kSpeechWidth);
        }
        break;
    case kLabLightsOn:
        if (f == kGreetingFrame) {
            // Lit without power means the lamp's switch was used. lightsOnSaid stays as it was, so
            // the longer lines are kept for a visit when the power is on.
            if (World::instance && !World::instance->IsPowerOn()) {
                Speak({"Must be a loose wire"});
            } else if (!lightsOnSaid) {
                Speak({"The lights are on now", "Electricity is needed for genetic research"});
                talkIndex = 1;
                lightsOnSaid = true;
            } else {
                Speak({"I'm a geneticist"});
            }
            for (size_t i = 0; i < creatures.size(); ++i) {
                // The first smart creature besides the npc speaks, and the break keeps the others
                // quiet.
                if (creatures[i] != npc && creatures[i]->IsSmart()) {
                    QueueSpeechEvent(int(i), kSpeechRisky);
                    break;
                }
            }
            SetState(kLabIdle);
        }
        break;
    case kLabIdle:
        // The cursor changes over the lab's own buttons, except the lamp, and gives way to a shape
        // that something else has already set.
        if (hoveredButton >= kLabLeverButton && hoveredButton != kLabLampButton && cursorShape == kCursorArrow)
            cursorShape = kCursorPrize;
        break;
    case kLabLever:
        if (f == 1)
            Play("JustSwitch");
        if (f == kLeverFrames) {
            leverDown = false;
            SetState(kLabIdle);
        }
        break;
    case kLabVialOut:
        // The old item walks off to a random spot nearby and is reported as grabbed, just as if
        // the hand had taken it out.
        if (f == 1 && receptacle) {
            const b2Vec2 to = receptacle->centre + RandomVector(kWalkOutDistance);
            receptacle->WalkTo(to.x, to.y, kWalkSpeed, 0);
            OnItemGrabbed(receptacle);
        }
        if (f == kVialOutFrames) {
            // A disk that has been read needs no extraction: the state goes straight to filling,
            // where StartFilling turns the disk into the vial.
            if (floppy) {
                SetState(kLabFilling);
            } else {
                SetState(kLabExtracting);
                Speak({"Commencing EXTRACTION!"});
                if (npc)
                    npc->WaveExtras();
            }
        }
        break;
    case kLabExtracting:
        if (f == 30) {
            if (Horse* smart = FirstSmart(ChamberCreatures(), nullptr))
                QueueSpeechEvent(IndexOfCreature(smart), kSpeechNotSafe);
        }
        if (f == kExtractFrames)
            SetState(kLabFilling);
        break;
    case kLabFilling:
        if (f == 1)
            StartFilling();
        if (f == kFillFrames)
            FinishFilling();
        break;
    case kLabGeneDrive:
        if (f == 1)
            vialSpinFrames = kVialSpin;
        // The genome is written at frame 90, as the sparkles begin to thin. The receptacle may be
        // empty by then, in which case nothing is written and the state still runs to its end. The
        // namesake's DNA needs an origin of exactly 1; a combined value such as 3 does not count.
        if (f == kDriveAtFrame && receptacle)
            RunGeneDrive(*this, *receptacle, receptacle->origin == 1, ChamberCreatures());
        if (f == kGeneDriveFrames)
            FinishGeneDrive();
        break;
    case kLabReadingDisk:
        if (f == 1) {
            Play("InsertDisk");
            screen = kScreenDiskBar;
            screenFrames = kDiskBarFrames;
        }
        // Reading ends when the bar's time is up, or sooner if another screen has replaced the
        // bar.
        if (screenFrames == 0 || screen != kScreenDiskBar)
            SetState(kLabVialOut);
        break;
    case kLabCopy:
        if (f == 1)
            Play("ComputerCopy", kComputerPan);
        if (f == kClipboardFrames) {
            Speak({actionFailed ? "The clipboard would not take the genome" : "Genome copied to clipboard!"});
            SetState(kLabIdle);
        }
        break;
    case kLabPaste:
        if (f == 1) {
            Play("ComputerPaste", kComputerPan);
            Speak({actionFailed ? "There is no genome on the clipboard" : "Pasting genome from clipboard!"});
        }
        if (f == kClipboardFrames) {
            if (receptacle)
                receptacle->RehashVial();
            SetState(kLabIdle);
        }
        break;
    case kLabZoomIn:
        if (f == 1) {
            StopMusic();
            Play("VialZoomIn");
            // The vial world is set up on the first frame, so it is ready when DrawZoom opens the
            // window halfway through.
            if (World::instance)
                World::instance->EnterVialWorld(VialGenome());
            screen = kScreenZoom;
            screenFrames = kLabZoomFrames;
        }
        // One frame past the zoom's length, so the picture at full size gets its own frame before
        // the switch.
        if (f == kLabZoomFrames + 1) {
            SetState(kLabVialWorld);
            PlayMusic("VialWorld", true);
        }
        break;
    case kLabZoomOut:
        if (f == 1) {
            StopMusic();
            Play("VialZoomOut");
            if (World::instance)
                World::instance->LeaveVialWorld();
            screen = kScreenZoom;
            screenFrames = kLabZoomFrames;
        }
        if (f == kLabZoomFrames + 1) {
            FinishZoomOut();
            PlayMusic("Splinx", true);
        }
        break;
    default:
        break;
    }
}

void GeneLab::FinishZoomOut()
{
    // The vial is rehashed after the chromosomes are collected, because collecting works on its
    // genome.
    if (receptacle && World::instance) {
        World::instance->CollectChromosomes(VialGenome());
        receptacle->RehashVial();
    }
    // DrawZoom has been moving the item across the view, so its place is set again.
    if (receptacle)
        receptacle->centre = receptaclePos;
    SetState(kLabIdle);
}

void GeneLab::StartFilling()
{
    Play("VialFill");
    actionFailed = false;
    // The disk itself becomes the vial; no new item is spawned. floppy stays set until
    // FinishFilling, which tells a read disk from an extraction by it.
    if (floppy) {
        receptacle = floppy;
        receptacle->subKind = kItemVial;
        receptacle->Refresh();
        receptacle->centre = receptaclePos;
        receptacle->StopWalking();
        return;
    }
    Genome genome;
    // The chamber may have been emptied since PullLever's trial. No vial is made then, and
    // actionFailed has FinishFilling say so.
    if (!ExtractDna(&genome)) {
        actionFailed = true;
        return;
    }
    Item* vial = SpawnItem(kItemVial, receptaclePos.x, receptaclePos.y);
    vial->SetGenome(genome);
    // The vial gathers the origin bits of the chamber's items, which the gene drive later tests
    // for the namesake's DNA.
    for (Item* item : ChamberItems())
        vial->origin |= item->origin;
    receptacle = vial;
}

void GeneLab::FinishFilling()
{
    // A disk is done without a closing line. Clearing floppy here lets the next pull of the lever
    // extract again.
    if (floppy)
        floppy = nullptr;
    else if (actionFailed)
        Speak({"The chamber is empty! Nothing was extracted"});
    else
        Speak({"Extraction complete"});
    Log("gene lab: %s", actionFailed ? "nothing extracted" : "vial filled");
    leverDown = false;
    SetState(kLabIdle);
}

void GeneLab::FinishGeneDrive()
{
    // The chamber is asked again at frame 120, so this is who stands there now, not necessarily
    // who was changed at frame 90.
    const std::vector<Horse*> drove = ChamberCreatures();
    Log("gene lab: gene drive into %d", int(drove.size()));
    if (!drove.empty()) {
        Speak({"It worked!"});
        for (Horse* c : drove) {
            c->Vocalize();
            // Creatures call out in list order up to the first smart one, which speaks as well;
            // those after it stay silent.
            if (c->IsSmart()) {
                QueueSpeechEvent(IndexOfCreature(c), kSpeechNewHorse);
                break;
            }
        }
    }
    leverDown = false;
    SetState(kLabIdle);
}

void GeneLab::RunVialWorld()
{
    World* world = World::instance;
    // Without an island or truck there is nothing to drive, so the zoom out starts at once.
    if (!world || !world->truck) {
        SetState(kLabZoomOut);
        return;
    }
    world->Update();
    cursorShape = world->cursorShape;
    // Driving off the vial's floor is the way out; a truck with no cell under it counts as off the
    // floor too.
    const Cell* under = world->truck->CellUnder();
    const bool offFloor = !under || under->kind != kTerrainVialGround;
    const bool backspace = Input::keyReleased[kKeyBackspace];
    // The key release is used up here, so nothing that runs later in the frame acts on it again.
    Input::keyReleased[kKeyBackspace] = false;
    if (offFloor || backspace)
        SetState(kLabZoomOut);
}
