// The betting booth: pricing, picks, the stake and its raise, tearing the ticket,
// "Race!", the bookie's greetings and the tutorial that walks a new player through
// the first races; and the ticket shake of the race state.
#include "races/RaceTrack.h"

#include "creatures/Horse.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "races/RaceOdds.h"
#include "races/RaceTrackPaddock.h"
#include "world/World.h"

#include <algorithm>

namespace {
// Runs the booth from the bookie's greeting to the start of the race. Picks, stake and odds
// together form the ticket: PickEntrant and TearTicket change the picks and then call MakeOdds, so
// that the price fits them, and PressRace takes the stake and fixes the payout. tutorialStage
// decides how many horses may be picked, when Race appears and which line comes next;
// tutorialDelay holds back the tutorial's timed lines. Shaking the ticket is a separate matter of
// the race state, with its own small state in shake.
constexpr int kTutorialDone = 9;

int Money()
{
    return World::instance ? World::instance->money : 0;
}
} // namespace

int RaceTrack::PickLimit() const
{
    // Early in the tutorial a ticket names the winner only; from stage 5 it can name second and
    // third as well.
    return tutorialStage < 5 ? 1 : 3;
}

void RaceTrack::MakeOdds()
{
    std::vector<int> ratings;
    // Ratings are in lane order, since lane i is creatures[i]; the pricing depends on that order.
    for (int i = 0; i < entrantCount && i < int(creatures.size()); i++)
        ratings.push_back(creatures[size_t(i)]->raceRating);
    // PriceField works on a local copy of the odds, which is then written back to the two fields.
    Odds ticket{ticketOddsNum, ticketOddsDen};
    PriceField(ratings, tutorialStage, oddsErrorEntrant, picks, entries, ticket);
    ticketOddsNum = ticket.num;
    ticketOddsDen = ticket.den;
}

void RaceTrack::RaiseLevelIfRich()
{
    // Rises by one level per call, however rich the player is, and not before tutorial stage 3.
    // The limits below are set on each call, so they fit the level even without a rise.
    if (betLevel < kBetLevels - 1 && Money() >= BetLevels[betLevel].moneyToRise && tutorialStage > 2) {
        betLevel += 1;
        betLevelRaised = true;
    }
    minBet = BetLevels[betLevel].minBet;
    maxBet = BetLevels[betLevel].maxBet;
}

void RaceTrack::RaiseStake()
{
    const int money = Money();
    // At the limit a further press does nothing, so the sound for reaching the maximum plays once
    // and does not repeat while the button is held.
    if (stake == maxBet || stake == money)
        return;
    stake = RaisedStake(stake, minBet, maxBet, money);
    if (stake == maxBet || stake == money)
        PlaySound("BetMax");
    else
        PlaySound("BetMore", 100, 0, 0.75f + 0.25f * float(stake) / float(std::max(1, maxBet)));
    // Each raise starts the wait anew, so the hint to click Race comes only once the player has
    // stopped raising for 60 frames.
    if (tutorialStage == 1)
        tutorialDelay = 60;
}

void RaceTrack::StepRaise()
{
    // The raise acts on pressing and repeats while held; its release is no click.
    if (clickedButton == kTrackRaiseButton)
        clickedButton = -1;
    if (pressedButton != kTrackRaiseButton) {
        raiseHeldFrames = 0;
        return;
    }
    // Asked before the count goes up, so the first frame of a press is asked about with 0.
    if (RaiseRepeats(raiseHeldFrames))
        RaiseStake();
    raiseHeldFrames += 1;
}

void RaceTrack::PickEntrant(int lane)
{
    if (lane < 0 || lane >= entrantCount)
        return;
    RaceEntry& e = entries[size_t(lane)];
    // A horse can be picked once, and a full ticket takes no more picks.
    if (e.pickOrder >= 0 || picks >= PickLimit())
        return;
    // The order is the predicted place: 0 to win, 1 for second, 2 for third.
    e.pickOrder = picks;
    picks += 1;
    creatures[size_t(lane)]->Vocalize();
    // With one pick allowed, the other rows are hidden; TearTicket brings them back.
    if (tutorialStage < 5)
        for (int i = 0; i < entrantCount; i++)
            ShowButton(kTrackFirstTicketRow + i, entries[size_t(i)].pickOrder >= 0);
    if (tutorialStage == 0)
        tutorialDelay = 90;
    // The first pick at stage 5 leads to the hint about second place, which moves on to stage 6;
    // there the second pick leads to the hint about third place.
    if (tutorialStage == 5 || (tutorialStage == 6 && picks == 2)) {
        speechTimeLeft = 0;
        tutorialDelay = 60;
    }
    // During stages 0 and 1 Race stays hidden, as StepTutorial reveals it in its turn. A player
    // with no stake does not get it here.
    if (tutorialStage >= 2 && stake > 0)
        ShowButton(kTrackRaceButton, true);
    // Must come after the pick is stored, because the price depends on it.
    MakeOdds();
}

void RaceTrack::EmitShreds()
{
    static const int shred = TextureIndex("Shred");
    for (int i = 0; i < 10; i++) {
        b2Vec2 v = RandomVectorUpTo(200);
        // Forcing y to be negative sends the shreds upwards at first.
        v.y = -std::fabs(v.y);
        trackParticles->Emit(shred + RandomInt(4), b2Vec2(160, 170), v, RandomFloatRange(-180, 180),
                             RandomFloatRange(-360, 360), kWhite, 180, 1.0f);
    }
}

// Returns the booth to an empty ticket. The stake has not been taken from the player's money yet,
// so there is nothing to refund.
void RaceTrack::TearTicket()
{
    PlaySound("Tear");
    EmitShreds();
    for (int i = 0; i < entrantCount; i++) {
        entries[size_t(i)].pickOrder = -1;
        ShowButton(kTrackFirstTicketRow + i, true);
    }
    speechTimeLeft = 0;
    picks = 0;
    // A player with less than the minimum bet stakes all he has: with $3 and a minimum of $5 the
    // stake is $3.
    stake = std::min(minBet, Money());
    ShowButton(kTrackRaceButton, false);
    MakeOdds();
}

void RaceTrack::PressRace()
{
    // The button can be visible without a pick, so the pick is checked again here.
    if (picks < 1)
        return;
    // This ticket is already filled, so the higher pick limit of stage 5 is first felt at the next
    // one.
    if (tutorialStage == 4)
        tutorialStage = 5;
    ShowButton(kTrackRaiseButton, false);
    ShowButton(kTrackRaceButton, false);
    ShowButton(kTrackLeaveButton, false);
    speechTimeLeft = 0;
    // The stake leaves the player's money only now. The payout is worked out at once from the odds
    // shown on the ticket, before the state changes.
    if (World::instance)
        World::instance->SpendMoney(stake, true, false);
    payout = TicketPayout(stake, Odds{ticketOddsNum, ticketOddsDen});
    SetState(kTrackStart);
}

void RaceTrack::UpdateBetting()
{
    if (stateFrames == 1 && RaceStats.racesRun >= 2)
        PlaySound("BoothSlideIn");
    if (stateFrames == 135) {
        PlayMusic("Betting", true);
        Greet();
    }
    StepTutorial();
    StepTicketTags();

    // A click on a button numbered below the ticket rows gives a negative row and falls through to
    // the other cases.
    const int row = clickedButton - kTrackFirstTicketRow;
    if (row >= 0 && row < entrantCount && row < kTrackMaxLanes)
        PickEntrant(row);
    else if (clickedButton == kTrackTearButton && picks >= 1)
        TearTicket();
    else if (clickedButton == kTrackRaceButton)
        PressRace();

    // With no horses left the player is sent to the paddock, but only after frame 135 has started
    // the greeting and the bookie has finished all his lines.
    if (entrantCount == 0 && stateFrames > 135 && speechTimeLeft == 0 && pendingLine.empty())
        LeaveTo(kToPaddockNoRace);
}

void RaceTrack::StepTutorial()
{
    // A delay of 0 means that nothing is waiting. A running one acts once, on the frame it reaches
    // 0, and what it does depends on the stage at that moment.
    if (tutorialDelay <= 0)
        return;
    tutorialDelay -= 1;
    if (tutorialDelay > 0)
        return;
    switch (tutorialStage) {
    case 0:
        BookieSay("How much will you bet?", "");
        tutorialStage = 1;
        break;
    case 1:
        ShowButton(kTrackRaceButton, true);
        BookieSay("Click Race when ready!", "");
        tutorialStage = 2;
        break;
    case 5:
        BookieSay("You can pick a horse to finish second", "But the odds are slim");
        tutorialStage = 6;
        break;
    case 6:
        BookieSay("Pick a horse to finish third", "If you're a real gambler");
        tutorialStage = 7;
        break;
    default:
        break;
    }
}

void RaceTrack::StepTicketTags()
{
    // One tag a quarter second from frame 60, each with its own rising note.
    if (stateFrames < 60 || stateFrames % 15 != 0)
        return;
    // Frame 60 gives lane 0 and frame 105 gives lane 3, whose note is 0.92 + 0.12 = 1.04.
    const int p = (stateFrames - 60) / 15;
    if (p >= entrantCount)
        return;
    // On a full ticket only the picked rows still sound.
    const bool drawn = picks < PickLimit() || entries[size_t(p)].pickOrder >= 0;
    if (drawn)
        PlaySound("WinArrowAppear", 100, 0, 0.92f + 0.04f * float(p));
}

// The first case that fits speaks and returns, so the order of the cases is their rank. Some cases
// also move the tutorial on, so this must run once per betting round, as frame 135 sees to.
void RaceTrack::Greet()
{
    const int R = RaceStats.racesRun;
    if (entrantCount == 0) {
        BookieSay("Where have all the horses gone!?", "");
        return;
    }
    if (betLevelRaised) {
        // Read before announcedBetLevel is overwritten; it separates the first visit at a level,
        // which names the new minimum, from later ones.
        const bool greeted = announcedBetLevel >= betLevel;
        announcedBetLevel = betLevel;
        if (betLevel == 3) {
            if (greeted)
                BookieSay("Welcome back sir, to the ℬElite Betting Experience⅏, sir", "");
            else
                BookieSay("Please sir, welcome sir, to the ℬElite Betting Experience⅏, sir",
                          StrFormat("Minimum bet is now $%d, sir", minBet));
        } else if (betLevel == 2) {
            if (greeted)
                BookieSay("Welcome back to the VIP lounge", "Your money is always welcome here");
            else
                BookieSay("Welcome To the VIP lounge. We have plants!", StrFormat("Minimum bet is now $%d", minBet));
        } else {
            if (greeted)
                BookieSay("Let's raise the stakes!", "");
            else
                BookieSay("Let's raise the stakes!", StrFormat("Minimum bet is now $%d", minBet));
            // The first rise in stakes is what takes the tutorial from stage 3 to 4; pressing Race
            // then makes it 5.
            if (tutorialStage == 3)
                tutorialStage = 4;
        }
        return;
    }
    if (R >= 8 && tutorialStage == 7 && Money() >= 100) {
        // The hint is for players who have not seen the paddock. If there is none, or it was
        // visited, the tutorial ends.
        if (!paddock || PaddockVisited(paddock)) {
            tutorialStage = kTutorialDone;
        } else {
            BookieSay("Why not go on over to the paddock", "And see what that's all about");
            tutorialStage = 8;
        }
        return;
    }
    if (tutorialStage == 0) {
        BookieSay("Pick a horse to win!", "");
        return;
    }
    // Stage 2 was reached when Race was first offered, so this greeting answers the result of that
    // bet.
    if (tutorialStage == 2) {
        if (lastBetWon && !congratulated) {
            BookieSay("Congrats! Have another go", "Place your bets!");
            congratulated = true;
        } else if (lastBetWon) {
            BookieSay("Place your bets!", "");
        } else {
            BookieSay("Better luck with the next race", "Place your bets!");
        }
        tutorialStage = 3;
        return;
    }
    // The bookie himself is running in the first lane, so the remark about the class of horses is
    // skipped.
    if (!creatures.empty() && creatures[0] == bookie) {
        BookieSay("Place your bets!", "On me! ha ha!");
        return;
    }
    if (tutorialStage == kTutorialDone) {
        const char* line = nullptr;
        switch (raceClass) {
        case kRaceRookie: line = "None of these horses have ever raced before!"; break;
        case kRaceHopeless: line = "These horses are hopeless!"; break;
        case kRaceUnderdog: line = "These horses are underdogs!"; break;
        case kRaceWinRookie: line = "This will be an exciting race!"; break;
        case kRaceWinner: line = "These horses are all winners!"; break;
        case kRaceChamp: line = "It's a Champion race!"; break;
        default: break;
        }
        // A class without a line of its own falls through to the common greeting.
        if (line) {
            BookieSay(line, "");
            return;
        }
    }
    if (lastBetWon && !congratulated) {
        BookieSay("Congrats! Have another go", "Place your bets!");
        congratulated = true;
    } else {
        BookieSay("Place your bets!", "");
    }
}

// Each press adds swings and strength. The ticket swings from side to side until the swings are
// used up, returns to the middle, rests and is then reset.
void RaceTrack::UpdateShake()
{
    TicketShake& k = shake;
    // Leaving the race clears the whole shake, the torn mark included.
    if (state != kTrackRace) {
        k = TicketShake{};
        return;
    }
    if (Input::leftPressed && hoveredButton == -1 && TicketOpen()) {
        // Only a shake at rest starts afresh; a press during one makes it stronger. From strength
        // 2 on a press adds two swings.
        if (k.presses == 0 && k.strength == 0) {
            k.presses = 3;
            k.strength = 1.0f;
            k.target = b2Vec2(RandomBool() ? 1.0f : -1.0f, 0);
            k.pauseFrames = 0;
        } else {
            k.strength += 0.1f;
            k.presses += k.strength >= 2 ? 2 : 1;
        }
        // Forty-five presses after the first tear it, whatever the rounding of the tenths.
        if (k.strength >= 5.5f - 1e-3f) {
            // The reset comes first, as it would wipe out the torn mark.
            k = TicketShake{};
            k.torn = true;
            return;
        }
    }
    if (k.strength == 0)
        return;
    if (k.pauseFrames > 0) {
        if (--k.pauseFrames == 0)
            k = TicketShake{};
        return;
    }
    b2Vec2 d = k.target - k.offset;
    float len = d.Length();
    // The ticket moves at most strength per frame towards its target. Since strength is above 0
    // here, the division never meets a length of 0.
    if (len > k.strength) {
        k.offset += (k.strength / len) * d;
        return;
    }
    k.offset = k.target;
    if (k.presses > 0) {
        k.presses -= 1;
        // The next target lies on the other side of the middle, and a stronger shake may reach
        // farther: at strength 3 up to 11 sideways.
        float side = k.offset.x > 0 ? -1.0f : 1.0f;
        k.target = b2Vec2(side * RandomFloatRange(4, k.strength + 8), RandomFloatRange(-8 - k.strength, 2));
    } else if (k.target.x != 0 || k.target.y != 0) {
        k.target = b2Vec2(0, 0);
    } else {
        // A strength near 2.5 rests about 15 frames. At strength 1 the sum is 0, so the floor of 1
        // is needed to reach the reset above.
        k.pauseFrames = std::max(1, int((k.strength - 1) * 10));
    }
}

void RaceTrack::StepTicketAnimation()
{
    // The ticket slides in from 26 to 0 by 2 a frame, which takes 13 frames. An empty ticket jumps
    // straight back to 26.
    if (picks > 0 && state <= kTrackWinningTicket)
        ticketSlide = std::max(0, ticketSlide - 2);
    else if (picks == 0)
        ticketSlide = 26;
    const Button* tear = FindButton(kTrackTearButton);
    const bool onTear = tear && tear->visible && tear->Contains(Input::mouseX, Input::mouseY);
    // Counts the frames for which the tear button is pointed at with a ticket to tear; a lost
    // ticket in the race keeps the count going without the mouse.
    if ((state == kTrackBetting && onTear && picks > 0) || (state == kTrackRace && (onTear || ticketLost)))
        tearFrames += 1;
    else
        tearFrames = 0;
    if (state == kTrackRace && ticketLost) {
        lostFrames += 1;
        // After 300 frames with a lost ticket the hint is switched on; a state above 1 is left as
        // it is.
        if (lostFrames > 300 && tearHintState <= 1)
            tearHintState = 1;
    } else {
        lostFrames = 0;
    }
}
