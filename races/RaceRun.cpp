// Running and judging a race: the start with its false, excited and late starts,
// progress and crossings, the ticket judged at each crossing, the stall watch, the
// skip, the television time-out, the camera, the speed rules and the ratings.
#include "races/RaceTrack.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "races/RaceSchedule.h"
#include "races/RaceStallWatch.h"
#include "races/RaceTraitSpeed.h"
#include "races/RaceTrackPaddock.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRaceStep = 0.017f;
constexpr int kRaceIterations = 4;
// The stall limits count frames without ground gained. From 180 a runner no longer leads or adds
// to framesRaced, at 900 it counts as down for good, and past 600 a tutorial ticket on it is lost.
constexpr int kStalledFrames = 180;
constexpr int kAllStuckSettle = 900;
constexpr int kTicketStallLoss = 600;
// 60 degrees in radians, the lean at which a runner no longer counts as upright.
constexpr float kUpright = 1.0471976f;

bool IsChampionship(int raceClass)
{
    return raceClass == kRaceChamp || raceClass == kRaceChamp2;
}

HorseRecord* RecordOf(Horse* c)
{
    return c && RecordBook::Valid(c->recordIndex) ? RecordBook::Get(c->recordIndex) : nullptr;
}

bool Over(const RaceEntry& e)
{
    return e.finishPlace >= 0;
}
} // namespace

bool RaceTrack::TicketOpen() const
{
    return !ticketLost && !ticketWon;
}

// Creatures, riders and the bookie update before the physics step, so what they do to their bodies
// takes effect in the same frame.
void RaceTrack::StepRaceWorld()
{
    if (!physicsWorld || physicsBroken)
        return;
    // A ground body that is missing or has a non-finite position sets physicsBroken, and from then
    // on the check above skips the whole step.
    if (!groundBody || !std::isfinite(groundBody->GetPosition().x) || !std::isfinite(groundBody->GetPosition().y)) {
        physicsBroken = true;
        return;
    }
    for (Horse* c : creatures)
        if (c)
            c->Update(tvMode);
    if (!riders.empty())
        for (int i = 0; i < entrantCount && i < int(riders.size()); i++)
            riders[size_t(i)]->Update(tvMode);
    // The bookie may itself stand in lane 0; it was then updated with the creatures and must not
    // be updated twice in a frame.
    if (bookie && bookie->HasPhysics() && (creatures.empty() || creatures[0] != bookie))
        bookie->Update(tvMode);
    physicsWorld->Step(kRaceStep, kRaceIterations, kRaceIterations);
}

// Runs the start on three frame marks: false starts at t1, excited starts at t2 and the real start
// at t3. The marks come later when sound is audible, 135, 165 and 180 against 60, 90 and 105.
void RaceTrack::UpdateStart()
{
    const int R = RaceStats.racesRun;
    const bool loud = Settings::sound && Settings::volume > 0;
    const int t1 = loud ? 135 : 60, t2 = loud ? 165 : 90, t3 = loud ? 180 : 105;
    if (stateFrames == 1) {
        if (!ownEntered && !demoMode)
            PlaySound("BoothSlideIn");
        StopMusic();
        if (onYourMarkSound >= 0)
            StopSound(onYourMarkSound);
        onYourMarkSound = -1;
        PlaySound("RaceGetSet");
    }
    if (stateFrames == t1 && R >= 4) {
        for (Horse* c : creatures)
            if (((c->traits & kTraitTurnsAround) && RandomInt(6) == 0) || (c->traits & kTraitFalseStart))
                c->StartMoving(0);
    }
    if (stateFrames == t2) {
        for (Horse* c : creatures)
            if (c->state == kHorseExcited && RandomBool())
                c->StartMoving(0);
    }
    if (stateFrames != t3)
        return;
    for (int i = 0; i < entrantCount; i++) {
        Horse* c = creatures[size_t(i)];
        // Counted before the refusal check, so a runner that will not go still has the race on its
        // record.
        if (HorseRecord* r = RecordOf(c))
            r->races += 1;
        if (!c->IsCooperative()) {
            QueueSpeechEvent(i, kSpeechRefuse);
            continue;
        }
        // A false or excited starter is already running; starting it again could give it a delay.
        if (c->motionMode == kMotionGait)
            continue;
        int d = 0;
        if (R >= 4 && ((c->traits & kTraitLateStarter) || c->state == kHorseDrunk)) {
            int roll = RandomInt(20);
            // Of 20 rolls, 0 waits 300 frames, 1 to 18 wait 30, 60, 90 or 120, and 19 starts at
            // once.
            d = roll == 0 ? 300 : roll <= 18 ? (RandomInt(4) + 1) * 30 : 0;
        }
        c->StartMoving(d);
        QueueSpeechEvent(i, kSpeechHereIGo);
    }
    PlaySound("RaceGo");
    caption = "\"And They're Off!!\"";
    captionFrames = 180;
    lastBetWon = false;
    SetState(kTrackRace);
}

// Takes each lane through traits, progress, crossing and stall count, then decides whether the
// race is finished. Television ends on a time-out or a full stall, while a ticket race ends by
// win, loss or settlement by progress.
void RaceTrack::UpdateRace()
{
    const float L = trackLength;
    if (stateFrames == 60)
        PlayMusic("Racing", false);
    if (!tvMode && speechEventCreature != -1 && speechEventKey != -1 && speechTimeLeft == 0) {
        if (speechEventCreature >= 0 && speechEventCreature < int(creatures.size())) {
            Horse* c = creatures[size_t(speechEventCreature)];
            Say(c, PickSpeechLine(c->voiceProfile, speechEventKey), false, 120);
        }
        speechEventKey = -1;
    }
    if (stateFrames >= 240 && stateFrames % 60 == 0 && RandomInt(10) == 0 && entrantCount > 0) {
        int i = RandomInt(entrantCount);
        const RaceEntry& e = entries[size_t(i)];
        // Bit 0 stands for no trait, so ShowTrait exclaims without marking anything as shown.
        if (!Over(e) && e.stallFrames < kTrackStuckFrames)
            ShowTrait(i, 0);
    }

    bool allStuck = true;
    float leader = -1000;
    for (int i = 0; i < entrantCount; i++) {
        Horse* c = creatures[size_t(i)];
        RaceEntry& e = entries[size_t(i)];
        if (Over(e) && !c->HasPhysics())
            continue;
        ApplyRaceTraits(i);
        if (e.stallFrames < kStalledFrames)
            e.framesRaced += 1;
        float x = c->GetLeadingEdgeX();
        // A non-finite edge keeps the last good progress. The cap lies just past L, so the
        // crossing test below still holds.
        if (std::isfinite(x))
            e.progressX = x >= L ? L + 0.001f : x;
        if (e.stallFrames < kStalledFrames)
            leader = std::max(leader, e.progressX);

        if (e.progressX >= L && !Over(e)) {
            // Places count from 0. Runners crossing in the same frame are placed in lane order,
            // and finishers is raised first because JudgeCrossing expects it to include this
            // runner.
            int place = finishers;
            finishers += 1;
            QueueSpeechEvent(i, kSpeechIWon);
            e.finishPlace = place;
            Log("race track: race %d, lane %d over the line in place %d", RaceStats.racesRun, i + 1, place + 1);
            if (place <= 2)
                PlaySound("CrossFinishLine", 100, 50, 1.0f - 0.1f * float(place));
            c->DestroyPhysics();
            // One rider in 20 keeps its body after its mount has gone.
            if (i < int(riders.size()) && RandomInt(20) != 0)
                riders[size_t(i)]->DestroyPhysics();
            if (place == 0 && World::instance)
                World::instance->RecordRaceWin(c, IsChampionship(raceClass));
            // This may change the state in the middle of the loop. The remaining lanes are still
            // processed, and the state check after the loop stops the rest.
            JudgeCrossing(i);
        }

        if (e.progressX > e.bestX) {
            // The added 0.125 is a margin that jitter must beat: after 10.0 the mark is 10.125, so
            // reaching 10.1 still counts as a stalled frame.
            e.bestX = e.progressX + 0.125f;
            e.stallFrames = 0;
        } else {
            e.stallFrames += 1;
        }
        bool stuck = e.stallFrames > kTrackStuckFrames;
        if (stuck)
            c->stamina = c->staminaMax;
        if (!Over(e) && !stuck)
            allStuck = false;
        if (!tvMode && c->startDelay == 1 && (c->traits & kTraitLateStarter))
            ShowTrait(i, int(kTraitLateStarter));
    }
    UpdateLostToStall();
    if (state != kTrackRace)
        return;
    if (tvMode) {
        // The limit grows with the leader's progress: at 20 units it is (60 + 60) * 60 = 7200
        // frames. If no runner is under the stall limit, leader stays at -1000, the limit is
        // negative and the race ends at once.
        if (allStuck || float(stateFrames) > (3 * leader + 60) * 60) {
            if (!allStuck)
                ExtrapolateWinner();
            SetState(kTrackRaceOver);
        }
        return;
    }
    // A demo race ends in JudgeCrossing at the first crossing and has no ticket to settle.
    if (demoMode)
        return;
    if (ticketLost && finishers >= entrantCount) {
        SetState(kTrackSweepNext);
        return;
    }
    // A lost ticket with a runner down for good, or turned round and gaining no
    // ground: nothing is left to watch.
    if (ticketLost && OnlyStuckLeft()) {
        Log("race track: race %d moves on, %d over the line and the rest stuck", RaceStats.racesRun, finishers);
        SkipRace();
        return;
    }
    if (allStuck && finishers == 0 && TicketOpen() && entrantCount > 0) {
        // The least stalled entrant decides, so one runner still gaining ground postpones the
        // settlement for everybody.
        int smallest = entries[0].stallFrames;
        for (const RaceEntry& e : entries)
            smallest = std::min(smallest, e.stallFrames);
        if (smallest >= kAllStuckSettle)
            SettleByProgress();
    }
}

bool RaceTrack::OnlyStuckLeft() const
{
    for (const RaceEntry& e : entries)
        if (!Over(e) && e.stallFrames < kAllStuckSettle)
            return false;
    return true;
}

// Everyone stands still and nobody has finished: the ticket's places go by progress.
void RaceTrack::SettleByProgress()
{
    // Takes the farthest runner for place 0, then the next for place 1, and so on. The first one
    // that differs from the prediction loses the ticket.
    for (int b = 0; b < picks; b++) {
        int best = -1;
        for (int i = 0; i < entrantCount; i++) {
            const RaceEntry& e = entries[size_t(i)];
            if (!Over(e) && (best < 0 || e.progressX > entries[size_t(best)].progressX))
                best = i;
        }
        if (best < 0)
            break;
        // Giving it a place also makes Over true, which keeps it out of the next search.
        entries[size_t(best)].finishPlace = b;
        if (entries[size_t(best)].pickOrder != b) {
            LoseTicket();
            return;
        }
    }
    WinTicket();
}

// Called once per crossing, after finishers and finishPlace are set. With two picks, the first
// runner in must have pickOrder 0 and the second pickOrder 1; a mismatch loses at once and the
// second match wins.
void RaceTrack::JudgeCrossing(int lane)
{
    if (tvMode || demoMode) {
        if (finishers == 1) {
            StopMusic();
            PlaySound("WonRace");
            SetState(kTrackRaceOver);
        }
        return;
    }
    const RaceEntry& e = entries[size_t(lane)];
    if (!TicketOpen())
        return;
    if (finishers <= picks) {
        if (e.pickOrder != e.finishPlace) {
            LoseTicket();
            return;
        }
        if (finishers == picks) {
            WinTicket();
            return;
        }
    }
    // Catches a ticket still undecided when the last runner is in, such as one that names more
    // places than there are entrants.
    if (finishers == entrantCount && TicketOpen())
        LoseTicket();
}

void RaceTrack::UpdateLostToStall()
{
    // The tutorial races: a ticket on a runner that will not run is over.
    if (tvMode || demoMode || ownEntered || RaceStats.racesRun > 2 || tutorialStage < 2 || !TicketOpen())
        return;
    // Looks at the predicted winner alone; stalled runners picked for later places do not end the
    // ticket here.
    for (const RaceEntry& e : entries)
        if (e.pickOrder == 0 && e.stallFrames > kTicketStallLoss && !Over(e))
            LoseTicket();
}

// Leaves the state alone, so the race runs on until UpdateRace finds the field home or stuck. The
// guard keeps the losing sound from playing again.
void RaceTrack::LoseTicket()
{
    if (!TicketOpen())
        return;
    StopMusic();
    PlaySound("LoseRace");
    ticketLost = true;
}

// Unlike a loss, a win leaves the race state at once, and UpdateWinningTicket then pays out.
void RaceTrack::WinTicket()
{
    ticketWon = true;
    ShowButton(kTrackTearButton, false);
    StopMusic();
    SetState(kTrackWinningTicket);
}

// Serves both a race cut short and one UpdateRace gives up on. A ticket still open is lost.
void RaceTrack::SkipRace()
{
    ShowButton(kTrackTearButton, false);
    PlaySound("Tear");
    if (TicketOpen() && !tvMode && !demoMode) {
        StopMusic();
        PlaySound("LoseRace");
        ticketLost = true;
    }
    raceSkipped = true;
    EmitShreds();
    // With nobody home, a race under 180 frames is too short to judge and sets noRatings; a longer
    // one may credit a win to the best runner.
    if (finishers == 0) {
        if (stateFrames < 180)
            noRatings = true;
        else
            ExtrapolateWinner();
    }
    SetState(kTrackSweepNext);
    // Must follow SetState. Starting below zero gives the next state 60 frames before its own
    // count begins.
    stateFrames = -60;
}

void RaceTrack::UpdateWinningTicket()
{
    if (stateFrames == 1)
        manualCamera = false;
    if (stateFrames == 30)
        PlaySound("WonRace");
    if (stateFrames == 120)
        PlaySound("Clapping");
    // A click jumps ahead to 600, short of the payment at 615, so skipping the show does not skip
    // the money.
    if (stateFrames >= 30 && stateFrames < 600 && Input::leftReleased)
        stateFrames = 600;
    // The exact comparison makes the payment and its rewards happen on a single frame.
    if (stateFrames == 615) {
        if (World::instance)
            World::instance->GainMoney(payout, false);
        if (ownEntered) {
            UnlockAchievement("race");
            SetPaddockEntryWon(paddock, paddockIndex);
            ownWins = AddWithin(ownWins, 1, 0, kMaxWins);
        } else {
            UnlockAchievement("bet");
            if (picks == 3)
                UnlockAchievement("wps");
            if (payout >= 1000)
                UnlockAchievement("thou");
            lastBetWon = true;
        }
    }
    if (stateFrames == 660)
        SetState(kTrackSweepNext);
}

// Follows the foremost unstalled runner, 14 units behind its leading edge, or shows the finish for
// a winning ticket. The keys override this.
void RaceTrack::UpdateCamera()
{
    float leader = -1000;
    for (const RaceEntry& e : entries)
        if (e.stallFrames < kStalledFrames)
            leader = std::max(leader, e.progressX);
    float target = state == kTrackWinningTicket ? trackLength - 14 : leader - 20 + 6;
    const bool left = Input::keyDown['a'] || Input::scanDown[80];
    const bool right = Input::keyDown['d'] || Input::scanDown[79];
    if (left) {
        camera.x = std::max(-10.5f, camera.x - 1.0f / 16);
        manualCamera = true;
    } else if (right) {
        camera.x = std::min(trackLength - 14, camera.x + 1.0f / 16);
        // Scrolling right hands control back once the camera is within 1 unit of the target or
        // past it.
        manualCamera = target - 1 > camera.x;
    } else if (!manualCamera && camera.x < target - 0.5f) {
        // Closes 2% of the distance per frame plus a small constant. It moves forward only, so a
        // leader that stalls or falls back does not pull the view back.
        camera.x = ClampF(camera.x * 0.98f + target * 0.02f + 1.0f / 480, camera.x, target);
    }
}

void RaceTrack::ShowTrait(int i, int bit)
{
    if (tvMode || i < 0 || i >= entrantCount)
        return;
    RaceEntry& e = entries[size_t(i)];
    // A trait is announced once per entry; bit 0 skips this check.
    if (bit != 0 && (e.shownTraits & bit))
        return;
    e.shownTraits |= bit;
    Horse* c = creatures[size_t(i)];
    c->Vocalize();
    EmitExclaim(c);
}

// Works once per second, on frames 1, 61, 121 and so on, and rebuilds the runner's speed factor
// from its traits and handicap.
void RaceTrack::ApplyRaceTraits(int i)
{
    if (stateFrames % 60 != 1)
        return;
    const int R = RaceStats.racesRun;
    const int s = (stateFrames - 1) / 60;
    const float L = trackLength;
    Horse* c = creatures[size_t(i)];
    RaceEntry& e = entries[size_t(i)];
    const float p = e.progressX;
    const uint32_t t = c->traits;

    int ahead = 0, behind = 0;
    float gap = 0;
    for (int k = 0; k < entrantCount; k++) {
        if (k == i)
            continue;
        // Neighbours within 1 unit count as neither ahead nor behind. At 10, with others at 8,
        // 10.5 and 12, ahead is 1, behind is 1 and gap is 2.
        float d = entries[size_t(k)].progressX - p;
        if (d > 1)
            ahead += 1;
        if (d < -1)
            behind += 1;
        gap = std::max(gap, d);
    }
    const int others = entrantCount - 1;
    e.activeTraits = 0;

    // A rare swerve into the next lane, tried every fifth second. The last lane has no neighbour
    // to read or move to, hence the test on i. Layer i + 2 belongs to the next lane, since
    // TurnAround gives a runner's own lane i + 1.
    if (s % 5 == 4 && i < entrantCount - 1 && e.stallFrames < 30 && RandomInt(1000) == 0 && p < L - 4 &&
        std::fabs(entries[size_t(i + 1)].progressX - p) <= 3) {
        c->SetCollisionLayer(i + 2, 1);
        c->collisionLayer = 0;
    }

    float speed = 1.0f;
    bool turned = c->facingLeft;
    if ((t & kTraitTurnsAround) && R > 5 && s >= 3 && (turned || e.stallFrames < 30) &&
        RandomInt(turned ? 10 : 500) == 0) {
        TurnAround(i);
        speed = c->speedFactor;
    } else {
        const TraitSpeedInput in{t, s, p, L, gap, ahead, behind, others};
        speed = TraitSpeed(in, c, e.activeTraits, e.lazySwitched, [this, i](int trait) { ShowTrait(i, trait); });
    }

    bool handicap = false;
    // With the player's horse entered, its rivals lose 5% before its first win and 2% after one;
    // from two wins on, only resting runners are slowed. In betting races the lowest level slows
    // the entrants the ticket does not name.
    if (ownEntered) {
        if (!e.ownHorse && ownWins == 0) {
            speed *= 0.95f;
            handicap = true;
        } else if (!e.ownHorse && ownWins == 1) {
            speed *= 0.98f;
            handicap = true;
        } else if (c->raceRest > 0) {
            speed *= 0.95f;
            handicap = true;
        }
    } else if ((betLevel == 0 && e.pickOrder < 0) || c->raceRest > 0) {
        speed *= 0.95f;
        handicap = true;
    }
    if (handicap)
        e.activeTraits |= 2;
    c->speedFactor = speed;

    if (s == 10 && p > 3 && p < L - 5)
        QueueSpeechEvent(i, e.stallFrames > kStalledFrames ? kSpeechNotGood : kSpeechRacing);
}

// Turns by rebuilding the body. The position is read before the old body goes, facing is flipped
// before the new one is made, and the lane's collision layer and the movement are then set again
// on the new body.
void RaceTrack::TurnAround(int i)
{
    Horse* c = creatures[size_t(i)];
    if (!c->HasPhysics())
        return;
    float x = c->limbs[0].body->GetPosition().x;
    c->DestroyPhysics();
    c->facingLeft = !c->facingLeft;
    c->PlaceAt(x, LaneGroundY(i, entrantCount));
    c->CreatePhysics(physicsWorld);
    c->SetCollisionLayer(i + 1, 0);
    c->StartMoving(0);
    c->Update(tvMode);
    if (!tvMode) {
        c->Vocalize();
        EmitExclaim(c);
    }
}

// Credits a win to the farthest runner that is past 4 units, gained ground within 120 frames and
// stands less than 60 degrees from upright. The player's own horse is left out, and if nobody
// qualifies no win is recorded.
void RaceTrack::ExtrapolateWinner()
{
    int best = -1;
    float bestX = 4;
    for (int i = 0; i < entrantCount; i++) {
        const RaceEntry& e = entries[size_t(i)];
        Horse* c = creatures[size_t(i)];
        if (e.ownHorse || Over(e) || e.progressX <= bestX || e.stallFrames >= 120 || !c->HasPhysics())
            continue;
        if (std::fabs(c->limbs[0].body->GetAngle()) >= kUpright)
            continue;
        best = i;
        bestX = e.progressX;
    }
    if (best >= 0 && World::instance)
        World::instance->RecordRaceWin(creatures[size_t(best)], IsChampionship(raceClass));
}

// Long stalls cut the rating to 1/2, 2/3 or 4/5. Otherwise, after more than 360 frames, it is
// averaged with speed: 25 units in 1500 frames gives 100, a win makes that 125, and a rating of 80
// becomes 40 + 62 = 102. Shorter runs keep their rating within 5 to 1000.
int RatedAfterRace(int rating, const RaceEntry& e)
{
    const int s = e.stallFrames, a = e.framesRaced;
    int r = rating;
    if (s > 600) {
        r = r / 2;
    } else if (s > 360) {
        r = 2 * r / 3;
    } else if (a > 360) {
        if (s > 180) {
            r = 4 * r / 5;
        } else {
            int perf = int(std::trunc(e.progressX * 6000.0f / float(a)));
            if (e.finishPlace == 0)
                perf = perf * 5 / 4;
            r = std::clamp(r / 2 + perf / 2, 10, 10000);
        }
    }
    return std::clamp(r, 5, 1000);
}

void RaceTrack::UpdateRatings()
{
    for (int i = 0; i < entrantCount && i < int(creatures.size()); i++) {
        Horse* c = creatures[size_t(i)];
        const RaceEntry& e = entries[size_t(i)];
        if (!c)
            continue;
        if (e.stallFrames > kTrackStuckFrames)
            c->raceBails += 1;
        c->raceRating = RatedAfterRace(c->raceRating, e);
        // Tiredness and rest apply to horses in the record book; while raceRest is above zero,
        // ApplyRaceTraits can slow them by 5%.
        if (RecordOf(c)) {
            c->MakeTired();
            c->raceRest = 2;
        }
    }
}
