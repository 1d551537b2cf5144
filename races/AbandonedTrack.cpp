/*
 * Runs a race without stakes as a loop of states: lining up at the gate, the truck driving off,
 * the start, the race, the camera's way back and the truck's return, then lining up again. Update
 * counts the frames of the current state and hands over to one Step method, which moves on through
 * SetState. Runner data lives in entries, matched to creatures by index, so it is rebuilt once the
 * truck has taken the non-racers away. Drops are accepted only while lining up, and that is where
 * numbers and cloth colours are given out.
 */
#include "races/AbandonedTrack.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/SpeechTable.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "races/RaceStallWatch.h"
#include "world/World.h"
#include "world/PlaceKinds.h"

#include <algorithm>
#include <cmath>

// The order must match the distance sign's sprites, which are picked by the same index.
const float OldTrackLengths[kOldTrackLengths] = {25, 37, 60, 12};

namespace {
constexpr uint32_t kMud = PackColour(122, 63, 0);
constexpr int kRaceNumbers = 16;
// Half a unit right of the gate line at 9.5: a creature dropped beyond this is taken out of the
// line-up.
constexpr float kNotRacerX = 10;
constexpr float kTruckScrollStep = 0.25f;
constexpr float kTruckDistance = 12;
constexpr int kStalledFrames = 180;
constexpr float kCameraBackStep = 0.5f;
constexpr float kTrailerMargin = 1.0f;
} // namespace

AbandonedTrack::AbandonedTrack()
{
    locationId = kPlaceOldTrack;
    title = "Old Abandoned Track";
    shortName = "Abandoned";
    backgroundColor = kMud;
    AddExitButton();
    AddTextButton(kRaceButton, "Race!", 180, 60, false, true, true);
    AddTextButton(kRestartButton, "Restart", 8, 160, true, false, false);
    // Over the distance sign as drawn, right of the gate and standing on the
    // track's top edge.
    AddButton(kLengthButton, 202, 18, 24, 16, kButtonCustom);
}

AbandonedTrack::~AbandonedTrack() = default;

void AbandonedTrack::SetState(int next)
{
    state = next;
    stateFrames = 0;
}

void AbandonedTrack::ChooseLength(int index)
{
    // The second remainder brings negative indexes into range too: 4 becomes 0 and -1 becomes 3.
    lengthIndex = ((index % kOldTrackLengths) + kOldTrackLengths) % kOldTrackLengths;
    trackLength = OldTrackLengths[lengthIndex];
    finishX = trackLength + kOldTrackGateX;
}

bool AbandonedTrack::Enter()
{
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(0, false);
    ShowButton(kRaceButton, true);
    ShowButton(kRestartButton, false);
    ChooseLength(0);
    musicStarted = false;
    SetState(kOldTrackWaiting);
    nextRaceNumber = 1;
    return true;
}

bool AbandonedTrack::CanGrabCreature(int creature, int spot)
{
    return state == kOldTrackWaiting;
}

bool AbandonedTrack::OnCreatureDropped(int index, int spot)
{
    if (index < 0 || index >= int(creatures.size()))
        return false;
    Horse* c = creatures[size_t(index)];
    if (state != kOldTrackWaiting || !c->IsFit(false, false))
        return false;
    if (c->GetTorsoBase().x > kNotRacerX) {
        if (spot != kSpotTrailer)
            c->SetPosition(c->restPoint);
        c->raceClothColour = -1;
        c->raceNumber = 0;
        return true;
    }
    // Its lowest point is read from its body.
    AddCreaturePhysics(c);
    c->facingLeft = false;
    c->PlaceAt(kOldTrackGateX, c->GetBottomY());
    // A runner picked up and dropped at the gate again keeps its number and colour.
    if (c->raceNumber <= 0) {
        c->raceNumber = nextRaceNumber;
        c->raceClothColour = nextRaceNumber - 1;
        c->Vocalize();
        // Numbers run from 1 to 16 and wrap, since 16 % 16 + 1 is 1; the colour, one less, stays
        // within 0 to 15.
        nextRaceNumber = nextRaceNumber % kRaceNumbers + 1;
    }
    if (!musicStarted) {
        PlayMusic("Betting", true);
        musicStarted = true;
    }
    if (c->state == kHorseDrunk && RandomInt(3) == 0)
        c->StartMoving(0);
    return true;
}

bool AbandonedTrack::AnyoneAtGate() const
{
    return std::any_of(creatures.begin(), creatures.end(),
                       [](const Horse* c) { return c->GetTorsoBase().x < kOldTrackGateX; });
}

void AbandonedTrack::Update()
{
    // Counted before the step runs, so the first step after SetState sees 1.
    stateFrames++;
    UpdateButtons();
    UpdateCommon();
    switch (state) {
    case kOldTrackWaiting:
        StepWaiting();
        break;
    case kOldTrackTruckLeaving:
        StepTruckLeaving();
        break;
    case kOldTrackStart:
        StepStart();
        break;
    case kOldTrackRace:
        StepRace();
        break;
    case kOldTrackCameraBack:
        StepCameraBack();
        break;
    case kOldTrackTruckBack:
        StepTruckBack();
        break;
    default:
        break;
    }
}

void AbandonedTrack::StepWaiting()
{
    // Also runs after each race, once the truck is back: numbering starts over, and the cleared
    // music flag brings back the drag hint.
    if (stateFrames == 1) {
        ShowButton(kButtonExit, true);
        ShowButton(kRaceButton, true);
        ShowButton(kRestartButton, false);
        nextRaceNumber = 1;
        musicStarted = false;
    }
    if (clickedButton == kRaceButton && AnyoneAtGate()) {
        StopMusic();
        PlaySound("TruckLeaveLocation", 100, 0, 1.0f, false);
        ShowButton(kRaceButton, false);
        ShowButton(kButtonExit, false);
        SetState(kOldTrackTruckLeaving);
    } else if (clickedButton == kLengthButton) {
        ChooseLength(lengthIndex + 1);
    } else if (clickedButton == kButtonExit) {
        StopMusic();
        for (Horse* c : creatures)
            c->raceNumber = 0;
        keepsPlayerCreatures = false;
        LeaveByTruck();
    }
}

void AbandonedTrack::StepTruckLeaving()
{
    truckScroll = kTruckScrollStep * float(stateFrames);
    // At a quarter unit a frame the 12 units alone take 48 frames; the side margin, turned from
    // pixels into units, adds to that.
    if (truckScroll < float(App::marginX) / pixelsPerUnit + kTruckDistance)
        return;
    // Only what stands in the trailer area leaves; the racers stay.
    keepsPlayerCreatures = true;
    PackTrailer();
    keepsPlayerCreatures = false;
    // Sized after packing, because the creatures that leave can change the index of each racer.
    entries.assign(creatures.size(), AbandonedTrackEntry());
    finishers = 0;
    manualCamera = false;
    PlaySound("RaceGetSet", 100, 0, 1.0f, false);
    SetState(kOldTrackStart);
}

void AbandonedTrack::StepStart()
{
    if (stateFrames == 135) {
        for (Horse* c : creatures)
            if (((c->traits & kTraitTurnsAround) && RandomInt(6) == 0) || (c->traits & kTraitFalseStart))
                c->StartMoving(0);
    } else if (stateFrames == 165) {
        for (Horse* c : creatures)
            if (c->state == kHorseExcited && RandomBool())
                c->StartMoving(0);
    } else if (stateFrames == 180) {
        PlaySound("RaceGo", 100, 0, 1.0f, false);
        for (int i = 0; i < int(creatures.size()); ++i) {
            Horse* c = creatures[size_t(i)];
            // Whoever jumped the start is running already and gets no second start or delay.
            if (c->motionMode == kMotionGait)
                continue;
            int delay = 0;
            if ((c->traits & kTraitLateStarter) || c->state == kHorseDrunk) {
                const int roll = RandomInt(20);
                // Of the 20 rolls, 0 gives 300 frames, 1 to 18 give 30, 60, 90 or 120, and 19
                // gives none.
                delay = roll == 0 ? 300 : roll <= 18 ? (RandomInt(4) + 1) * 30 : 0;
            }
            c->StartMoving(delay);
            QueueSpeechEvent(i, kSpeechHereIGo);
        }
        ShowButton(kRestartButton, true);
        SetState(kOldTrackRace);
    }
}

void AbandonedTrack::StepRace()
{
    if (stateFrames == 60)
        PlayMusic("Racing", false);
    if (entries.size() < creatures.size())
        entries.resize(creatures.size());
    // Finished runners are skipped below, so when none is left this low value stays and the camera
    // no longer follows.
    float leader = -1000;
    for (int i = 0; i < int(creatures.size()); ++i) {
        Horse* c = creatures[size_t(i)];
        AbandonedTrackEntry& e = entries[size_t(i)];
        if (e.finishPlace >= 0 && !c->HasPhysics())
            continue;
        ApplyRaceTraits(i);
        if (e.stallFrames < kStalledFrames)
            e.framesRaced++;
        const float x = c->GetLeadingEdgeX();
        // A position that is not finite is ignored and the last good one kept. Past the line,
        // progress is held just over finishX, enough for the finish test.
        if (std::isfinite(x))
            e.progressX = x >= finishX ? finishX + 0.001f : x;
        leader = std::max(leader, e.progressX);
        if (e.progressX >= finishX && e.finishPlace < 0) {
            // Places count from 0. When two cross in the same frame, the one earlier in creatures
            // gets the better place.
            const int place = finishers++;
            QueueSpeechEvent(i, kSpeechIWon);
            e.finishPlace = place;
            if (place <= 2)
                PlaySound("CrossFinishLine", 100, 50, 1.0f - 0.1f * float(place));
            c->DestroyPhysics();
            if (place == 0) {
                PlaySound("WonRace", 100, 0, 1.0f, false);
                StopMusic();
            }
        }
        if (e.progressX > e.bestX) {
            // The added eighth of a unit means that jitter is no progress: from 20 the mark is
            // 20.125, so reaching 20.1 still counts as a stalled frame.
            e.bestX = e.progressX + 0.125f;
            e.stallFrames = 0;
        } else {
            e.stallFrames++;
        }
        if (e.stallFrames > kTrackStuckFrames)
            c->stamina = c->staminaMax;
        if (c->startDelay == 1 && (c->traits & kTraitLateStarter))
            ShowTrait(i, int(kTraitLateStarter));
    }
    FollowLeader(leader);
    if (clickedButton == kRestartButton) {
        for (Horse* c : creatures)
            c->StopMoving();
        StopMusic();
        PlaySound("EnterLocationPaddock", 100, 0, 1.0f, false);
        ShowButton(kRestartButton, false);
        SetState(kOldTrackCameraBack);
    }
}

void AbandonedTrack::FollowLeader(float leader)
{
    const float target = leader - 14;
    const bool left = Input::keyDown['a'] || Input::scanDown[80];
    const bool right = Input::keyDown['d'] || Input::scanDown[79];
    if (left) {
        camera.x = std::max(-10.5f, camera.x - 1.0f / 16);
        manualCamera = true;
    } else if (right) {
        camera.x = std::min(finishX - 14, camera.x + 1.0f / 16);
        // Steering right gives the camera back to the race once it is within a unit of the target.
        manualCamera = target - 1 > camera.x;
    } else if (!manualCamera && camera.x < target - 0.5f) {
        // Closes 2% of the distance a frame plus a little: from 0 towards 10 the first step is 0.2
        // + 1/480, about 0.202. The clamp keeps it from overshooting or moving back.
        camera.x = ClampF(camera.x * 0.98f + target * 0.02f + 1.0f / 480, camera.x, target);
    }
}

void AbandonedTrack::StepCameraBack()
{
    camera.x -= kCameraBackStep;
    if (camera.x > 0)
        return;
    camera.x = 0;
    ArriveByTruck(true); // with its arrival sound
    // Finishers lost their bodies at the line and get new ones here; clearing the number takes the
    // names off and lets the next line-up hand out new ones.
    for (Horse* c : creatures) {
        c->raceNumber = 0;
        AddCreaturePhysics(c);
    }
    SetState(kOldTrackTruckBack);
}

void AbandonedTrack::StepTruckBack()
{
    if (truckScroll > 0)
        return;
    // Every runner goes back to its place in the trailer, as a reload puts it:
    // the track runs through the trailer's area, so a runner may stop inside it.
    // What came back with the truck stands at its place already.
    for (size_t i = 0; i < creatures.size() && i < entries.size(); ++i) {
        Horse* c = creatures[i];
        if (!InTrailerArea(c->restPoint))
            c->restPoint = RandomPointInRect(spots[kSpotTrailer], kTrailerMargin);
        // Taken before the move, while the torso still stands where the race left it; afterwards
        // that distance would be lost.
        c->glideOffset = c->GetTorsoBase() - c->restPoint;
        c->SetPosition(c->restPoint);
        AddCreaturePhysics(c);
        c->gliding = true;
    }
    SetState(kOldTrackWaiting);
}
