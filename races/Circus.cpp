/*
 * Runs the circus outside the performances: arriving, dropping horses into tents, the ringmaster's
 * talk, and the locks and prize. A drop goes from OnCreatureDropped to TentReacts, which refuses
 * it or calls StartShow, and that moves showState on to the entering state. Back in the idle
 * state, StepIdle works by showFrame: the greeting may choose a pending lock, which breaks later,
 * and the last lock to break brings out the prize. The freak is owned through its own pointer and
 * joins the creature list for good only as an opened prize, while a borrowed helper must be taken
 * out through RemoveShowHelper.
 */
#include "races/Circus.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Files.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "world/World.h"

#include <algorithm>

namespace {
constexpr uint32_t kRingmasterColour = 0xFF000000;
constexpr float kConfettiGravity = 40;
constexpr float kSpeechWidth = 120;
constexpr int kGreetingFrame = 60;
constexpr int kLockBreakFrame = 180;
constexpr int kRemarkAfter = 120;
constexpr int kFreakFee = 10;
constexpr int kPrizeFreak = 8;
constexpr int kPlayerStable = 0;
constexpr int kBrandFreak = 4;
constexpr int kLockTries = 20;
constexpr int kDeveloperLockFrame = 61;
const b2Vec2 kPrizeSpot(237, 58);
} // namespace

Circus* TheCircus()
{
    // The result is null when no world is running, and also when the place found there is not a
    // Circus, because of the dynamic_cast.
    return World::instance ? dynamic_cast<Circus*>(World::instance->PlaceAt(kPlaceCircus)) : nullptr;
}

Circus::Circus()
{
    locationId = kPlaceCircus;
    title = "The Circus";
    shortName = "Circus";
    AddSpot(kSpotRingmaster, 0, 6, 6, 6);
    AddExitButton();
    AddButton(kHotspotButton, 0, 2, 20, 4, kButtonCustom);
    for (int i = 0; i < kCircusTents; ++i)
        tents[i] = CircusTent(i);
    confetti = new ParticleSystem(kConfettiGravity);
}

// The borrowed creatures belong to other places and the freak is deleted here
// on its own: the list holds neither when the base teardown deletes its creatures.
Circus::~Circus()
{
    // This has to come before the freak is deleted: the helper may be the freak itself, and
    // RemoveShowHelper still works on the creature it takes out.
    RemoveShowHelper();
    if (freak) {
        freak->DestroyPhysics();
        delete freak;
        freak = nullptr;
    }
    performer = ride = jockey = nullptr;
    delete confetti;
    confetti = nullptr;
}

void Circus::Populate()
{
    Horse* ringmaster = SpawnNpc("Ringmaster", kPlayerStable, kRingmasterColour);
    ringmaster->voiceProfile = kVoiceCheerful;
}

// Restarting showFrame with every change lets each state time its steps from zero, so a state
// should be changed through here and not by setting showState directly.
void Circus::SetShowState(int s)
{
    showState = s;
    showFrame = 0;
}

bool Circus::Enter()
{
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(0, false);
    // The show's own state starts afresh on each visit. This function does not reset locks,
    // lastEvent or freakShows.
    event = -1;
    SetShowState(kShowIdle);
    stageGround = stageProp = nullptr;
    bedJoint = nullptr;
    water.clear();
    floorFixture = propFixtureA = propFixtureB = propFixtureC = propFixtureD = nullptr;
    showHelper = nullptr;
    showWon = false;
    showCount = 0;
    pendingLock = -1;
    performer = nullptr;
    World* world = World::instance;
    // Both borrowed creatures may end up null. TentReacts checks for that before it starts an act
    // that needs one.
    ride = world ? world->LastCarLotRide() : nullptr;
    jockey = nullptr;
    if (world) {
        const std::vector<Horse*> jockeys = world->JockeyClubHorses();
        if (!jockeys.empty())
            jockey = jockeys[size_t(RandomInt(int(jockeys.size())))];
    }
    if (confetti)
        confetti->Clear();
    return true;
}

bool Circus::CanGrabCreature(int creature, int spot)
{
    return showState == kShowIdle && Location::CanGrabCreature(creature, spot);
}

void Circus::TentReacts(int tent, Horse* h)
{
    World* world = World::instance;
    // Cases that return have dealt with the drop completely. Those that break have met their act's
    // needs and go on to the ribbon check below.
    switch (tent) {
    case kCircusPrizeTent:
        Say(npc, "You must win all four ribbons to see the prize tent", false, kSpeechWidth);
        return;
    case kCircusAcrobats:
        // Either a jockey or the freak is enough for this act; it is refused only when both are
        // absent. The strong-horse tent treats the ride and the freak the same way.
        if (!jockey && !freak) {
            Say(npc, "The acrobats are all missing", false, kSpeechWidth);
            return;
        }
        break;
    case kCircusStrong:
        if (!ride && !freak) {
            Say(npc, "Sorry, Strong Horse is missing something to pull", false, kSpeechWidth);
            const char* dealer = world ? world->CarDealerName() : nullptr;
            if (dealer)
                SayF(npc, "Go ask %s where all the rides went", dealer);
            return;
        }
        break;
    case kCircusFreakTent:
        // SpendMoney comes last in the condition, so nothing is charged when the ringmaster is not
        // awake or there is no world. Failing any of the three tests gives the same line about the
        // price.
        if (HasAwakeNpc() && world && world->SpendMoney(kFreakFee, false, false))
            StartShow(tent, h);
        else
            Say(npc, "It's $10 to see a freak", false, kSpeechWidth);
        return;
    default:
        break;
    }
    // The tent number doubles as the ribbon index. The record index is checked first, and a horse
    // without a valid record counts as not having won.
    const bool won = RecordBook::Valid(h->recordIndex) && RecordBook::Get(h->recordIndex)->ribbons[tent];
    if (won)
        SayF(npc, "%s has already won this ribbon", CreatureDisplayName(h));
    else
        StartShow(tent, h);
}

// A prize still waiting on the plinth stays there; an opened one is cleared so
// the locks show again.
void Circus::StartShow(int tent, Horse* h)
{
    event = tent;
    showWon = false;
    loneClap = false;
    showCount++;
    performer = h;
    ShowButton(kButtonExit, false);
    // The third argument runs from -50 for tent 0 to 50 for tent 5, shifting the sound with the
    // tent.
    PlaySound("EnterTent", 100, 20 * tent - 50, 1.0f);
    StopMusic();
    if (prizeState != 1)
        prizeState = 0;
    SetShowState(kShowEntering);
    Log("Circus: a show starts in tent %d", tent);
}

// An unfit horse slides back unless it is put in the trailer. A drop on the
// seam of two tents is taken by the first of them only, so one drop never
// starts two shows.
bool Circus::OnCreatureDropped(int index, int spot)
{
    // An index outside the list is accepted with nothing done. False is returned only for an unfit
    // horse dropped somewhere other than the trailer.
    if (index < 0 || index >= int(creatures.size()))
        return true;
    Horse* h = creatures[size_t(index)];
    if (!h->IsFit(true, false))
        return spot == kSpotTrailer;
    const int tent = FirstTentAt(h->GetTorsoBase());
    if (tent >= 0)
        TentReacts(tent, h);
    return true;
}

void Circus::OnCreatureGrabbed(int index)
{
    if (index < 0 || index >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(index)];
    if (showState == kShowPerforming) {
        // A borrowed performer is appended to the list, so in a show that has one it holds the
        // last index.
        if (index == int(creatures.size()) - 1)
            Say(c, "Tra la la!", false, kSpeechWidth);
        return;
    }
    if (showState != kShowIdle)
        return;
    if (c == npc) {
        const std::vector<std::string> lines = RingmasterRemark(lastEvent);
        for (const std::string& line : lines)
            Say(npc, line, false, kSpeechWidth);
        // Clearing lastEvent makes the remark about a show a single one: the next grab asks
        // RingmasterRemark with -1.
        lastEvent = -1;
        return;
    }
    // Remarks wait until more than 120 frames of the idle state have passed, and are for a
    // creature in the trailer area. Tired is tested first, so a horse both tired and hungry is
    // called tired.
    if (showFrame <= kRemarkAfter || !InTrailerArea(c->GetTorsoBase()))
        return;
    if (c->tired)
        Say(npc, "That's a tired looking horse!", false, kSpeechWidth);
    else if (c->hungry)
        Say(npc, "That's a hungry looking horse!", false, kSpeechWidth);
    else
        SayF(npc, "That's a %s looking horse!", HorseCompliments[RandomInt(7)]);
}

void Circus::Leave()
{
    // Leaving in the middle of a show still costs the performer its strength, except in the freak
    // tent, where the horse only visits.
    if (event != -1 && event != kCircusFreakTent && performer && showState != kShowIdle)
        performer->tired = true;
    RemoveShowHelper();
}

// Only the creature this show appended is taken out, so a show left before its
// stage was built never drops one of the player's horses from the list.
void Circus::RemoveShowHelper()
{
    Horse* h = showHelper;
    showHelper = nullptr;
    if (!h)
        return;
    // The physics go even when the creature turns out not to be listed; a missing index only skips
    // the list work.
    const int at = IndexOfCreature(h);
    h->StopMoving();
    h->collisionLayer = 0;
    h->DestroyPhysics();
    if (at < 0)
        return;
    creatures.erase(creatures.begin() + at);
    // Erasing shifts the later creatures down by one, so a kept index could now mean another
    // creature. All four are dropped.
    hoveredCreature = selectedCreature = pressedCreature = heldCreature = -1;
    if (speaker == h)
        speaker = nullptr;
}

void Circus::ReleaseFreak()
{
    if (!freak)
        return;
    // The freak must leave the list before the pointer is cleared, because that pointer is what
    // identifies it as the helper. Once freak is null, the destructor no longer deletes the
    // creature.
    if (showHelper == freak)
        RemoveShowHelper();
    freak->recordIndex = RecordBook::Add(false, kBrandFreak, -1, -1, -1);
    SetCreatureName(freak, "Freak");
    freak = nullptr;
}

int Circus::PlayerHorseIndex() const
{
    for (size_t i = 0; i < creatures.size(); ++i)
        if (creatures[i]->playerOwned)
            return int(i);
    return -1;
}

void Circus::StepIdle()
{
    if (showFrame == kGreetingFrame) {
        const IdleGreeting g =
            CircusIdleGreeting(showWon, lastEvent, locks, showCount, freakShows, PlayerHorseIndex() < 0);
        for (const std::string& line : g.lines)
            Say(npc, line, false, kSpeechWidth);
        // The greeting only names the lock. It stays closed until frame 180, and DrawLocks uses
        // the 120 frames between to rattle it.
        if (g.pendingLock >= 0)
            pendingLock = g.pendingLock;
        if (g.freakRemark)
            freakShows++;
    }
    if (showFrame == kLockBreakFrame && pendingLock >= 0) {
        PlaySound("LockBreak", 100, 0, 1.0f);
        locks[pendingLock] = false;
        Log("Circus: lock %d breaks", pendingLock);
        pendingLock = -1;
        // With three locks already open, breaking the fourth leaves none closed: the prize is
        // presented and all four close again for the next round.
        if (std::none_of(std::begin(locks), std::end(locks), [](bool closed) { return closed; })) {
            PresentPrize(kPrizeFreak, kPrizeSpot);
            std::fill(std::begin(locks), std::end(locks), true);
            Say(npc, "A mysterious prize appears!", false, kSpeechWidth);
        }
    }
    // OpenPrizeCreature adds a creature on every call, so the trigger is one exact timer value and
    // not a range.
    if (prizeState == 2 && prizeTimer == 1 && prizeId == kPrizeFreak)
        OpenPrizeCreature();
    if (hoveredCreature >= 0 && hoveredCreature < int(creatures.size()) && Input::keyPressed['g'] &&
        creatures[size_t(hoveredCreature)]->playerOwned)
        creatures[size_t(hoveredCreature)]->StartMoving(0);
}

void Circus::OpenPrizeCreature()
{
    // A freak already owned becomes the prize; otherwise a new one is made. The pointer is cleared
    // first because ownership passes to the creature list, and keeping both would mean deleting it
    // twice.
    Horse* h = freak;
    freak = nullptr;
    if (!h) {
        h = new Horse;
        h->InitFromPopulation("freak", 1, -1);
    }
    const Button* box = FindButton(kButtonPrize);
    // The creature appears at the middle of the prize button, or at a fixed spot without one.
    // Dividing by 16 turns pixels into world units: (237, 58) becomes (14.8125, 3.625).
    const b2Vec2 centre = box ? b2Vec2(box->x + box->w / 2, box->y + box->h / 2) : kPrizeSpot;
    // The old bodies go before the move, and AddCreaturePhysics builds new ones at the new place
    // once the creature is listed.
    h->DestroyPhysics();
    h->SetPosition(b2Vec2(centre.x / 16, centre.y / 16));
    h->recordIndex = RecordBook::Add(false, kPlayerStable, kPlayerStable, -1, -1);
    h->playerOwned = true;
    SetCreatureName(h, "Freak");
    creatures.push_back(h);
    AddCreaturePhysics(h);
    h->Vocalize();
}

void Circus::DeveloperLockKey()
{
    if (!Settings::debug || !Input::keyPressed['l'])
        return;
    int pick = -1;
    // Up to 20 random draws look for a closed lock. If none finds one, the last draw stands.
    for (int i = 0; i < kLockTries; ++i) {
        pick = RandomInt(kCircusLocks);
        if (locks[pick])
            break;
    }
    pendingLock = pick;
    // Frame 61 lies just past the greeting, so no greeting replaces the chosen lock, and the
    // rattling begins at once.
    showFrame = kDeveloperLockFrame;
}
