// The paddock's frame: the Horse Master's greeting, handing the entries to the
// race track, the dung job and the closing lines.
#include "creatures/Horse.h"
#include "engine/GlyphMap.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "races/Paddock.h"
#include "scenes/Item.h"
#include "world/Trailer.h"
#include "world/World.h"

namespace {
// Runs the paddock once a frame: the shared upkeep comes first, then the exit button, then the
// step of the current state. Timed events compare stateFrames with one exact value, so they rely
// on the count starting again with each state and rising by one per frame. In the open state fees
// and drops have filled entryZones; StepToTrack turns these into entries just before the change of
// place. The dung job runs through its own states and ends at the race track as well.
constexpr int kActionF = 3;
constexpr int kItemDung = 8;
constexpr int kLassoColour = 15;
constexpr int kGreetingFrame = 60;
constexpr int kWipeFrames = 16;
constexpr int kHintWiggleFrames = 300;
const b2Vec2 kPrizePoint(208, 54);
const b2Vec2 kWinnerPoint(10.75f, 5.25f);

bool TrailerEverHeldCreature()
{
    return Trailer::instance && Trailer::instance->hadCreature;
}

// Without a world there is no track, so its button stays hidden.
bool RaceTrackStands()
{
    return World::instance && World::instance->PlaceAt(kPlaceRaceTrack);
}
} // namespace

void Paddock::Update()
{
    UpdateButtons();
    UpdateCommon();
    stateFrames++;
    BindActionKey(kActionF, kTrackButton);
    // A player whose trailer has never held a creature is nudged towards the exit. At frame 300
    // the shift is 0, since 300 / 15 = 20 is even; from 315 it is 1 for fifteen frames, and so on
    // in turn.
    if (state == kPaddockOpen && !TrailerEverHeldCreature() && stateFrames >= kHintWiggleFrames &&
        !buttons.empty() && buttons[0].id == kButtonExit)
        buttons[0].x += float((stateFrames / 15) % 2);
    if (clickedButton == kButtonExit) {
        Leave();
        LeaveByTruck();
        // Returning here keeps the state's step from running in a paddock that has just been left.
        return;
    }
    switch (state) {
    case kPaddockBackFromTrack:
        if (stateFrames == kWipeFrames)
            SetState(kPaddockOpen);
        break;
    case kPaddockNoRace:
        if (stateFrames == kWipeFrames) {
            SetCreatureName(npc, "Tobin Yarrow");
            SetState(kPaddockReveal);
        }
        break;
    case kPaddockDungWipe:
        if (stateFrames == kWipeFrames)
            SetState(kPaddockDungScooping);
        break;
    case kPaddockOpen:
        StepOpen();
        break;
    case kPaddockToTrack:
        StepToTrack();
        break;
    case kPaddockDungScooping:
        StepDungJob();
        break;
    case kPaddockDungDone:
        StepDungDone();
        break;
    case kPaddockReveal:
        if (stateFrames == kGreetingFrame) {
            SayLine("");
            SayLine("All the horses are gone. There's no more dung. You've ruined everything.");
        }
        break;
    default:
        break;
    }
}

void Paddock::StepOpen()
{
    if (Input::keyPressed['g'] && hoveredCreature >= 0 && hoveredCreature < int(creatures.size()) &&
        creatures[size_t(hoveredCreature)]->playerOwned)
        creatures[size_t(hoveredCreature)]->StartMoving(0);
    // Horses that join later get -1, no entry, before the greeting or the track button can matter.
    if (entryZones.size() < creatures.size())
        entryZones.resize(creatures.size(), -1);
    // The developer scenario needs a second creature, as it makes creatures[1] the winner. Setting
    // PaddockTestPrize to -1 at the end keeps it from running again.
    if (Settings::test == "Prize" && stateFrames == 1 && PaddockTestPrize != -1 && creatures.size() >= 2 &&
        entries.empty()) {
        Horse* c = creatures[1];
        // The last field marks the horse as having won; it is neither marked raced nor a Champion
        // entry.
        entries.push_back(PaddockEntry{c, 0, 0, 1});
        PresentPrize(PaddockTestPrize, kPrizePoint);
        c->PlaceAt(kWinnerPoint.x, kWinnerPoint.y);
        AddCreaturePhysics(c);
        c->Vocalize();
        PaddockTestPrize = -1;
    }
    if (stateFrames == kGreetingFrame)
        Greet();
    if (clickedButton == kTrackButton) {
        StopMusic();
        SetState(kPaddockToTrack);
    }
}

// Picks one greeting, the strongest news first: a prize, a win, a loss, then what the paddock
// holds. The streak is cleared before it is read, so that it counts only visits after lost races
// in a row.
void Paddock::Greet()
{
    if (!hadEntries || anyEntryWon || prizeState != 0)
        lossStreak = 0;
    if (prizeState != 0) {
        SayLine("Congratulations! Open your gift basket");
    } else if (anyEntryWon) {
        SayLine("Congrats! What an exciting race");
    } else if (hadEntries) {
        // The first loss finds a streak of 0 and gets the short line; the second finds 1 and gets
        // the encouragement, and so they alternate. Without a lastLoser the remark about the horse
        // is left out.
        if (lossStreak % 2 == 1) {
            SayLine("Don't give up!");
            if (lastLoser) {
                if (lastLoser->raceBails > 0)
                    SayF(npc, "Maybe %s doesn't have what it takes", CreatureDisplayName(lastLoser));
                else
                    SayF(npc, "%s just had a bad race", CreatureDisplayName(lastLoser));
            }
        } else {
            SayLine("Better luck next race");
        }
        lossStreak++;
    } else if (creatures.size() == 1) {
        if (TrailerEverHeldCreature()) {
            SayLine("Bring your horses!");
        } else {
            SayLine("Bring a horse here if you wanna race!");
            SayF(npc, "If you had a %slasso%s you could catch a horse", ColorCode(kLassoColour), ColorResetCode());
        }
    } else if (championRaceReady) {
        SayLine("Bring your winningest horse for the race of champions!");
    } else {
        SayLine(creatures.size() == 2 ? "Fine horse you got there" : "Fine horses you got there");
        if (!entryHintGiven) {
            // The fee is all the corral asks: a player who can pay it is shown how.
            if (World::instance && World::instance->money >= kPaddockCorralFee)
                SayLine("If you wanna compete in a race, drag your horse to this here corral");
            else
                SayF(npc, "You'll need $%d to enter a horse to race", kPaddockCorralFee);
        }
    }
}

void Paddock::StepToTrack()
{
    if (stateFrames == 1)
        PlaySound("Sweep", 50, 0, 1.0f, false);
    if (stateFrames != kWipeFrames)
        return;
    // Zones belong to creatures by index, so the entries are gathered before PackTrailer is
    // called. entryZones may be shorter than creatures; horses beyond its end have no entry.
    for (size_t i = 0; i < creatures.size() && i < entryZones.size(); ++i)
        if (entryZones[i] == kSpotCorral)
            entries.push_back(PaddockEntry{creatures[i], 0, 0, 0});
    // Champion entries follow the corral ones in the list and carry the championEntry mark.
    if (championRaceReady)
        for (size_t i = 0; i < creatures.size() && i < entryZones.size(); ++i)
            if (entryZones[i] == kSpotChampion)
                entries.push_back(PaddockEntry{creatures[i], 0, 1, 0});
    DestroyPhysics();
    PackTrailer();
    GoToLocation(kPlaceRaceTrack);
}

// Counts heaps by their centre, so one lying across the cart's edge is in only if its middle is.
// Actors that are not items fail the cast and are passed over.
int Paddock::DungCount(bool inCartOnly) const
{
    int n = 0;
    for (const MapActor* a : items) {
        const Item* item = dynamic_cast<const Item*>(a);
        if (item && item->Type() == kItemDung && (!inCartOnly || InSpot(a->centre, kSpotChampion)))
            n++;
    }
    return n;
}

void Paddock::StepDungJob()
{
    if (stateFrames == kGreetingFrame) {
        SayLine("Howdy pardner, looks like you could use some cash");
        SayF(npc, "Scoop this dung into the cart and I'll pay you $%d", kPaddockDungPay);
    }
    // While an item is held nothing is counted, so a heap carried across the cart does not score
    // until it is let go.
    if (heldItem >= 0 || !HasAwakeNpc())
        return;
    const int all = DungCount(false);
    const int inCart = DungCount(true);
    // The sound is for a rise only. Taking a heap out lowers the mark silently, and putting it
    // back sounds again.
    if (inCart > dungInCart)
        PlaySound("DungInCart", 100, 0, 1.0f, false);
    dungInCart = inCart;
    // Compares with the heaps now lying about, not with dungCount, so a scene without any heap
    // counts as done at once.
    if (inCart == all)
        SetState(kPaddockDungDone);
}

void Paddock::StepDungDone()
{
    if (stateFrames == 30) {
        speechTimeLeft = 0;
        // The sum is spelt out in words, so a change to kPaddockDungPay needs a change here too.
        SayLine("Good job. Here you go, fifty smackeroos");
    } else if (stateFrames == kGreetingFrame) {
        if (World::instance)
            World::instance->GainMoney(kPaddockDungPay, false);
        // The way on is offered with the pay, and only if a race track stands.
        ShowButton(kTrackButton, RaceTrackStands());
    }
    if (clickedButton != kTrackButton)
        return;
    StopMusic();
    // Scooped heaps are only marked here; RemoveDeadItems takes them out after the loop, so the
    // list does not change while it is walked. Heaps outside the cart stay.
    for (MapActor* a : items) {
        const Item* item = dynamic_cast<const Item*>(a);
        if (item && item->Type() == kItemDung && InSpot(a->centre, kSpotChampion))
            a->dead = true;
    }
    RemoveDeadItems();
    DestroyPhysics();
    GoToLocation(kPlaceRaceTrack);
}
