/*
 * Runs the race track scene as a state machine: each frame Update handles the buttons and the
 * bookie's speech, steps the race world while the state is no later than the race, then lets
 * RunState do the state's own work. SetupRace begins a race and ClearRace ends it, freeing the
 * one-race creatures and emptying the borrowed field. Ratings and tiredness read the entrants, so
 * they must be settled before ClearRace. AfterRace then either sets up another race or hands the
 * player back to the paddock, while AbandonRace leaves early.
 */
#include "races/RaceTrack.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/SceneHost.h"
#include "races/RaceOdds.h"
#include "races/RaceTrackPaddock.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {
// Stored in a creature's mutations field to mark it as made for one race; ClearRace deletes
// entrants by this mark.
constexpr int kTemporaryEntrant = 999;
constexpr int kTutorialDone = 9;
constexpr int kActionSpace = 0, kActionE = 1, kActionR = 2, kActionF = 3;
constexpr float kCameraRestX = -10.5f;
constexpr int kKeyNextRace = 'n';
constexpr int kKeyKnockOver = 'k';

// A developer's fall: the runner rolled over onto its back where it stands, its
// legs stopped, so it stays down as a runner that fell and cannot get up.
bool KnockOver(Horse* c)
{
    if (!c || !c->HasPhysics())
        return false;
    c->StopMoving();
    const float bottom = c->GetBottomY();
    // Half a turn about the pivot sends a point p to 2 * pivot - p. With the pivot at x 3, a limb
    // at x 5 lands at x 1. Turning every body's angle by pi as well keeps the limbs fitted
    // together, so the joints are not pulled apart.
    const b2Vec2 pivot = c->limbs[0].body->GetPosition();
    for (Limb& limb : c->limbs) {
        if (!limb.body)
            continue;
        limb.body->SetTransform(2.0f * pivot - limb.body->GetPosition(), limb.body->GetAngle() + b2_pi);
        limb.body->SetLinearVelocity(b2Vec2_zero);
        limb.body->SetAngularVelocity(0);
    }
    // Back down onto the ground its feet stood on, not into it.
    const b2Vec2 lift(0, bottom - c->GetBottomY());
    // The lift is the bottom before the roll minus the bottom after it: with 5.0 before and 4.2
    // after, every limb moves by 0.8. It takes a second pass because the new bottom is known only
    // once all limbs have turned.
    for (Limb& limb : c->limbs)
        if (limb.body)
            limb.body->SetTransform(limb.body->GetPosition() + lift, limb.body->GetAngle());
    return true;
}
} // namespace

RaceTrack* TheRaceTrack()
{
    return World::instance ? dynamic_cast<RaceTrack*>(World::instance->PlaceAt(kPlaceRaceTrack)) : nullptr;
}

RaceTrack::RaceTrack()
{
    locationId = kPlaceRaceTrack;
    title = "Race Track";
    shortName = "Track";
    backgroundColor = PackColour(117, 66, 219);
    trackParticles = new ParticleSystem(160);
    // Without the tutorial the race count starts at 3, past the checks here that hold things back
    // for the first races: RunsWorld and PointAtRunners both want at least 2.
    tutorialStage = Settings::tut ? 0 : kTutorialDone;
    RaceStats.racesRun = Settings::tut ? 0 : 3;
    AddButton(kTrackRaiseButton, 260, 131, 40, 18, kButtonCustom);
    AddTextButton(kTrackRaceButton, "Race!", 260, 156, false, true, false);
    Button& leave = AddTextButton(kTrackLeaveButton, "Paddock", 12, 157, true, false, false);
    leave.kind = 5;
    AddButton(kTrackTearButton, 120, 155, 80, 24, kButtonCustom | kButtonHidden);
    // All eight ticket rows are made once and hidden, with ids 8 to 15, so a row's lane is its id
    // less kTrackFirstTicketRow.
    for (int i = 0; i < kTrackMaxLanes; i++)
        AddButton(kTrackFirstTicketRow + i, 188, 32, 50, 30, kButtonCustom | kButtonHidden);
}

RaceTrack::~RaceTrack()
{
    // The entrants belong to others, who may already be gone when the World is
    // taken down: the list is let go unread. One-race creatures are the track's own.
    creatures.clear();
    riders.clear();
    for (Horse* t : temporaries)
        delete t;
    temporaries.clear();
    for (Horse*& b : bookies) {
        if (b) {
            // Bodies go before the world does: deleting a b2World frees every body in it, and a
            // creature still pointing at one would be left dangling.
            b->DestroyPhysics();
            delete b;
        }
        b = nullptr;
    }
    bookie = nullptr;
    delete physicsWorld;
    physicsWorld = nullptr;
    groundBody = nullptr;
    delete trackParticles;
    trackParticles = nullptr;
}

void RaceTrack::AddOtherBodiedCreatures(std::vector<Horse*>& out)
{
    // The list can hold nulls and repeats, since the current bookie is normally one of the three
    // and empty slots are passed on too. Callers must cope with both.
    out.push_back(bookie);
    out.insert(out.end(), std::begin(bookies), std::end(bookies));
    out.insert(out.end(), riders.begin(), riders.end());
    out.insert(out.end(), temporaries.begin(), temporaries.end());
}

void RaceTrack::FreeSavedEntrants()
{
    // Deletes whatever the list holds, so it may run only while the entrants are the track's own
    // copies, never during a race with borrowed ones.
    for (Horse* c : creatures) {
        c->DestroyPhysics();
        delete c;
    }
    creatures.clear();
}

void RaceTrack::Populate()
{
    FreeSavedEntrants();
    for (Horse*& b : bookies) {
        delete b;
        b = new Horse;
        b->InitFromPopulation("human", 1, -1);
        b->recordIndex = RecordBook::Add(false, 0, -1, -1, -1);
        RecordBook::SetName(b->recordIndex, "Bookie");
    }
}

bool RaceTrack::Enter()
{
    paddock = PaddockAfter(locationId);
    SetButtonLabel(kTrackLeaveButton, paddock ? "Paddock" : "  Exit");
    if (GlobalParticles)
        GlobalParticles->Clear();
    if (!bookie) {
        // Bet levels 0 and 1 share the first bookie, level 2 gets the second, and level 3 or more
        // the third.
        int slot = std::clamp(betLevel - 1, 0, 2);
        if (!bookies[slot] && World::instance)
            bookies[slot] = World::instance->TakeWildHorseNear(locationId);
        bookie = bookies[slot];
    }
    // One before the first paddock entry, so that paddockIndex + 1 is the next entry to run.
    paddockIndex = -1;
    tvMode = false;
    demoMode = Settings::demo;
    tutorialDelay = 0;
    lastBetWon = false;
    speechEventKey = speechEventCreature = -1;
    // The first race is silent here because the title card plays the sound itself when it is
    // clicked away.
    onYourMarkSound = RaceStats.racesRun >= 1 ? PlaySound("OnYourMark") : -1;
    SetupRace();
    return true;
}

void RaceTrack::StartTvRace()
{
    paddock = PaddockAfter(locationId);
    ClearPaddockEntries(paddock);
    paddockIndex = -1;
    tvMode = true;
    demoMode = false;
    tutorialDelay = 0;
    lastBetWon = false;
    speechEventKey = speechEventCreature = -1;
    onYourMarkSound = -1;
    SetupRace();
}

void RaceTrack::ClearRace()
{
    for (Horse*& c : creatures) {
        if (!c)
            continue;
        if (c->mutations == kTemporaryEntrant && c != bookie) {
            c->DestroyPhysics();
            // Taken off the temporaries list before it is deleted, or the loop further down would
            // delete it a second time.
            temporaries.erase(std::remove(temporaries.begin(), temporaries.end(), c), temporaries.end());
            delete c;
            c = nullptr;
        } else {
            c->raceNumber = 0;
        }
    }
    for (Horse* j : riders)
        if (j)
            j->DestroyPhysics();
    if (bookie)
        bookie->DestroyPhysics();
    // One-race creatures that found no lane (the field was gathered anew) go too.
    for (Horse* t : temporaries) {
        t->DestroyPhysics();
        creatures.erase(std::remove(creatures.begin(), creatures.end(), t), creatures.end());
        delete t;
    }
    temporaries.clear();
    creatures.erase(std::remove(creatures.begin(), creatures.end(), nullptr), creatures.end());
    DestroyPhysics();
    // Borrowed entrants are only dropped from the list here; their owners still hold them.
    creatures.clear();
    obstacles.clear();
    riders.clear();
    state = 0;
    entrantCount = 0;
}

void RaceTrack::LeaveTo(int paddockState)
{
    if (Trailer::instance)
        Trailer::instance->RestorePositions();
    if (paddock) {
        SetPaddockState(paddock, paddockState);
        GoToLocation(PaddockPlace(paddock)->locationId);
    } else {
        LeaveByTruck();
    }
}

bool RaceTrack::RunsWorld()
{
    // Wild and apoc races, and any race while the count is below 2, answer false.
    if (raceClass == kRaceWild || wildEntrant || raceClass == kRaceApoc || RaceStats.racesRun < 2)
        return false;
    return true;
}

int RaceTrack::PaddockEntryCount() const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no argument.
    return ::PaddockEntryCount(paddock);
}

int RaceTrack::RightEdge() const
{
    return kVirtualWidth + App::marginX;
}

int RaceTrack::LeftEdge() const
{
    return -App::marginX;
}

int RaceTrack::BottomEdge() const
{
    return kVirtualHeight + App::marginY;
}

void RaceTrack::SetState(int s)
{
    state = s;
    // Update adds 1 before RunState, so a state entered from RunState sees 1 on its first frame.
    // The one-off sounds tested with stateFrames == 1 rely on that.
    stateFrames = 0;
}

void RaceTrack::BookieSay(const std::string& first, const std::string& then)
{
    if (!bookie)
        return;
    bookie->WaveExtras();
    // Logged when said, not when shown: a line can wait behind the one showing.
    Log("race track: the bookie says \"%s\"", first.c_str());
    Say(bookie, first, speechTimeLeft > 0, 72);
    // Assigned only after the line has been logged and said, because Update passes pendingLine
    // itself as first; setting it sooner would wipe the text being spoken.
    pendingLine = then;
    PlaceBookieBubble();
}

void RaceTrack::PlaceBookieBubble()
{
    // A bookie who runs as the first entrant is out on the track, so his bubble is not moved to
    // the booth.
    const bool inBooth = creatures.empty() || creatures[0] != bookie;
    if (!inBooth)
        return;
    const float lines = float(bubble.lines.size());
    // Screen pixels become world units at 16 to the unit, plus the camera. A bubble of three or
    // more lines sits 4 pixels higher, at 56 instead of 60.
    bubble.x = float(RightEdge() - 78) / 16.0f + camera.x;
    bubble.y = 60.0f / 16.0f + camera.y - (lines >= 3 ? 4.0f / 16.0f : 0.0f);
    speechTail = 0;
    // Back to screen pixels with a margin of 4, so a bubble at y 60 gets its click area from y 56.
    AddButton(kButtonNextLine, int((bubble.x - camera.x) * 16 - 4), int((bubble.y - camera.y) * 16 - 4), 80,
              bubble.height + 10, kButtonCustom);
    speechTimeLeft = 36000;
}

bool RaceTrack::TutorialTalking() const
{
    // Stages 3 and 7 leave the player free to act. In the other stages below 9, Update blocks Race
    // and Leave while a line is waiting or the delay runs.
    return tutorialStage < kTutorialDone && tutorialStage != 3 && tutorialStage != 7 &&
           (tutorialDelay > 0 || !pendingLine.empty());
}

void RaceTrack::Update()
{
    // A developer's key for the next race, the current one rated as it stands.
    if (Settings::debug && Input::keyPressed[kKeyNextRace]) {
        // Ratings come first, as ClearRace empties the creature list they are worked out for.
        UpdateRatings();
        ClearRace();
        SetupRace();
    }
    // And one that knocks over the runner in the lane under the pointer.
    if (Settings::debug && state == kTrackRace && Input::keyPressed[kKeyKnockOver] && entrantCount > 0) {
        const float band = 120.0f / float(entrantCount);
        // The lanes share 120 pixels from y 32. With 6 runners a band is 20 pixels, so y 75 gives
        // 43 / 20 and lane index 2, logged as lane 3. Pointers outside the lanes are clamped to
        // the nearest one.
        const int lane = std::clamp(int(std::floor((Input::mouseY - 32) / band)), 0, entrantCount - 1);
        if (KnockOver(creatures[size_t(lane)]))
            Log("race track: race %d, the runner in lane %d knocked over", RaceStats.racesRun, lane + 1);
    }
    cursorShape = kCursorArrow;
    stateFrames += 1;
    if (!tvMode)
        SetSoundView(camera.x, camera.x + 20);
    trackParticles->Update();
    if (captionFrames > 0)
        captionFrames -= 1;
    UpdateButtons();
    // A line the bookie said while another still showed comes up with the click
    // that ends that one: it too belongs over the booth, not over the tickets.
    if (clickedButton == kButtonNextLine && speaker == bookie && bookie && speechTimeLeft > 0)
        PlaceBookieBubble();
    const bool talking = TutorialTalking();
    if (!talking) {
        BindActionKey(kActionSpace, kTrackRaceButton);
        BindActionKey(kActionE, kTrackLeaveButton);
    }
    BindActionKey(kActionR, kTrackTearButton);
    BindActionKey(kActionF, kTrackRaiseButton);
    if (talking && (clickedButton == kTrackRaceButton || clickedButton == kTrackLeaveButton))
        clickedButton = -1;

    // In a demo, a click or the space action after 180 frames counts as tearing the ticket, which
    // makes RunState skip the race.
    if (demoMode && state == kTrackRace && stateFrames > 180 &&
        (Input::scanReleased[ActionKeys[kActionSpace]] || Input::leftReleased))
        clickedButton = kTrackTearButton;

    if (state == kTrackBetting)
        StepRaise();

    if (speechTimeLeft == 0 && !pendingLine.empty())
        BookieSay(pendingLine, "");

    if (Button* leave = FindButton(kTrackLeaveButton)) {
        leave->y = 157;
        // While the tutorial points at this button it hops up a pixel for 15 frames out of every
        // 30.
        if (tutorialStage == 8 && state == kTrackBetting && (stateFrames / 15) % 2 == 1)
            leave->y = 156;
    }

    if (clickedButton == kTrackLeaveButton) {
        AbandonRace();
        // The scene may already have been left, so nothing more of this frame may run.
        return;
    }
    if ((state == kTrackBetting || state == kTrackOwnEntry) && RaceStats.racesRun >= 2 && hoveredButton == -1)
        PointAtRunners();

    // Relies on the order of the states: every one up to and including the race steps the world
    // here, and those after it do not.
    if (state <= kTrackRace)
        StepRaceWorld();
    if ((state == kTrackBetting || state == kTrackOwnEntry) && stateFrames == 15)
        for (Horse* c : creatures)
            if (c->state == kHorseDrunk && RandomInt(10) == 0)
                c->StartMoving(0);

    RunState();
    StepTicketAnimation();
}

void RaceTrack::AbandonRace()
{
    RaceStats.racesRun -= 1;
    StopMusic();
    // An own entry that never ran: its fee comes back when the paddock settles.
    if (ownEntered && state == kTrackOwnEntry) {
        // The entry is marked as not raced and the index steps back, say from 2 to 1, so the same
        // entry is next in line again.
        SetPaddockEntryRaced(paddock, paddockIndex, false);
        paddockIndex -= 1;
        ownEntered = false;
    }
    // With an empty field there is nothing to sweep away, so the player leaves at once; otherwise
    // the sweep state clears the race and leaves on its 16th frame.
    if (entrantCount == 0) {
        if (Trailer::instance)
            Trailer::instance->RestorePositions();
        if (paddock) {
            SetPaddockState(paddock, kToPaddockNoRace);
            GoToLocation(PaddockPlace(paddock)->locationId);
        } else {
            LeaveByTruck();
        }
        return;
    }
    SetState(kTrackSweepOut);
}

void RaceTrack::PointAtRunners()
{
    const b2Vec2 p = PointerInWorld();
    for (Horse* c : creatures) {
        if (!c || !RecordBook::Valid(c->recordIndex) || !c->ContainsPoint(p.x, p.y, nullptr))
            continue;
        cursorShape = 4;
        if (Input::leftReleased && TheSceneHost()) {
            // The click is used up, so petting and other code later in the frame does not act on
            // it too.
            Input::leftReleased = 0;
            TheSceneHost()->ShowStats(c);
        }
        return;
    }
    if (pettingTimer >= 16 && pettingTimer <= 60)
        cursorShape = kCursorPetting;
    if (state == kTrackBetting && stateFrames > 135 && bookie && p.y <= 1.75f &&
        bookie->ContainsPoint(p.x, p.y, nullptr)) {
        cursorShape = kCursorTalk;
        if (Input::leftReleased) {
            Input::leftReleased = 0;
            BookieSay("Place your bets!", "");
        }
    }
}

void RaceTrack::RunState()
{
    switch (state) {
    case kTrackTitleCard:
        if (stateFrames > 120 && Input::leftReleased) {
            onYourMarkSound = PlaySound("OnYourMark");
            SetState(kTrackPanToStart);
        }
        break;
    case kTrackPanToStart:
        // One pixel a frame, stopped exactly at the rest position; from x 0 the pan would take 168
        // frames.
        camera.x = std::max(kCameraRestX, camera.x - 1.0f / 16);
        if (camera.x <= kCameraRestX)
            SetState(kTrackBoothSlideIn);
        break;
    case kTrackBoothSlideIn:
        if (stateFrames == 1)
            PlaySound("BoothSlideIn");
        if (stateFrames == 60)
            BookieSay("Welcome, new player!", "");
        if (stateFrames == 180)
            SetState(kTrackBetting);
        break;
    case kTrackBetting:
        UpdatePetting();
        UpdateBetting();
        break;
    case kTrackOwnEntry:
        UpdatePetting();
        if (clickedButton == kTrackRaceButton) {
            ShowButton(kTrackRaceButton, false);
            ShowButton(kTrackLeaveButton, false);
            speechTimeLeft = 0;
            SetState(kTrackStart);
        }
        break;
    case kTrackTvWaiting:
        if (stateFrames == 240) {
            // An empty field cannot start, so a new race is set up in its place.
            if (entrantCount > 0) {
                SetState(kTrackStart);
            } else {
                UpdateRatings();
                ClearRace();
                SetupRace();
            }
        }
        break;
    case kTrackDemoWaiting:
        if (stateFrames == 120)
            PlayMusic("Betting", true);
        if (Input::scanReleased[ActionKeys[kActionSpace]] || Input::leftReleased) {
            ShowButton(kTrackRaceButton, false);
            if (entrantCount > 0) {
                SetState(kTrackStart);
            } else {
                UpdateRatings();
                ClearRace();
                SetupRace();
            }
        }
        break;
    case kTrackStart:
        UpdateStart();
        break;
    case kTrackRace:
        // Runs before the test below, so a ticket torn in this frame ends the race in this frame.
        UpdateShake();
        if (clickedButton == kTrackTearButton || shake.torn) {
            // Clears the torn flag, which would otherwise skip the next race as soon as it began.
            shake = TicketShake{};
            SkipRace();
            break;
        }
        UpdateRace();
        // UpdateRace can change the state, and the camera follows only if the race or the winning
        // ticket is still on.
        if (state == kTrackRace || state == kTrackWinningTicket)
            UpdateCamera();
        break;
    case kTrackWinningTicket:
        UpdateWinningTicket();
        UpdateCamera();
        break;
    case kTrackRaceOver:
        if (demoMode && stateFrames == 120)
            PlaySound("Clapping");
        // Only televised and demo races move on from here, after 240 frames or at a press.
        if ((tvMode && stateFrames == 240) ||
            (demoMode && (Input::scanReleased[ActionKeys[kActionSpace]] || Input::leftReleased)))
            SetState(kTrackSweepNext);
        break;
    case kTrackSweepNext:
        if (stateFrames == 1)
            PlaySound("Sweep", 50);
        if (stateFrames == 16)
            AfterRace();
        break;
    case kTrackSweepOut:
        if (stateFrames == 1)
            PlaySound("Sweep", 50);
        if (stateFrames == 16) {
            ClearRace();
            LeaveTo(kToPaddockAfterRaces);
        }
        break;
    default:
        break;
    }
}

void RaceTrack::AfterRace()
{
    const bool hadOwn = ownEntered;
    const int ownIndex = paddockIndex;
    if (!noRatings) {
        UpdateRatings();
    } else if (ownSlot >= 0 && ownSlot < int(creatures.size())) {
        // With ratings off, the player's own runner is still tired by the race. This has to happen
        // while the creature list is filled.
        creatures[size_t(ownSlot)]->MakeTired();
    }
    ClearRace();
    // With 3 entries and index 2, 3 >= 3 means none is left; with no entries, -1 + 1 >= 0 gives
    // the same answer.
    const bool noFurther = paddockIndex + 1 >= PaddockEntryCount();
    const int money = World::instance ? World::instance->money : 0;
    // Televised and demo races carry on whatever the player's money.
    if (money == 0 && !tvMode && !demoMode && paddock && noFurther) {
        // Going broke drops level 2 or higher to 1, and level 1 to 0. The bet limits are reloaded
        // to match the new level.
        if (betLevel >= 2)
            betLevel = 1;
        else if (betLevel == 1)
            betLevel = 0;
        minBet = BetLevels[betLevel].minBet;
        maxBet = BetLevels[betLevel].maxBet;
        LeaveTo(kToPaddockBroke);
        return;
    }
    // After the last entry has run, a win by a champion entry, or an ownWins count of exactly 1,
    // sends the player back to the paddock; otherwise the next race is set up.
    if (hadOwn && noFurther && PaddockEntryWon(paddock, ownIndex) &&
        (PaddockEntryIsChampion(paddock, ownIndex) || ownWins == 1)) {
        LeaveTo(kToPaddockAfterRaces);
        return;
    }
    PlaySound("StartNextRace");
    SetupRace();
}
