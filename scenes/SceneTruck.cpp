/*
 * Brings the truck and trailer into a scene and takes them away again. ArriveByTruck moves the
 * trailer's creatures and items into the scene, StepTruck scrolls the truck in, and LeaveByTruck
 * starts the gathering and departure that StepTruck completes. PackTrailer then moves the load
 * back, so each creature and item is listed in either the scene or the trailer. PrepareSave packs
 * as well, but without any animation. The trailer's spot marks what counts as loaded.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "world/MapActor.h"
#include "world/Trailer.h"
#include "world/World.h"

#include <algorithm>

namespace {
constexpr float kScrollPerStep = 0.25f;
constexpr float kScrollDistance = 12.0f;
constexpr float kTrailerMargin = 1.0f;
constexpr int kItemRacingStripes = 23;
constexpr int kItemRamBar = 25;
constexpr float kTrailerBoxW = 10.0f;
constexpr float kTrailerBoxH = 4.5f;
// Room between a creature's torso and either end of the trailer's box.
constexpr float kTrailerEndRoom = 0.25f;
// How far feet let go above a floor strip drop onto it (the strips' spacing).
constexpr float kFloorStripFall = 0.25f;

// The range takes in the number between the two named kinds as well.
bool IsTruckUpgrade(const MapActor* actor)
{
    return actor->kind == kEntityItem && actor->subKind >= kItemRacingStripes && actor->subKind <= kItemRamBar;
}
} // namespace

// Far enough to clear the side margin too. Without a margin it is 12 units, or 48 steps of 0.25.
float Location::TruckScrollDistance() const
{
    return float(App::marginX) / pixelsPerUnit + kScrollDistance;
}

bool Location::InTrailerArea(b2Vec2 p) const
{
    return !spots.empty() && PointInRectV(p, spots[kSpotTrailer], 0);
}

b2Vec2 Location::TrailerStandPoint(const Horse* creature, b2Vec2 p) const
{
    // A home outside the box belongs to no creature standing in it.
    if (!creature || !InTrailerArea(p))
        return p;
    const Spot& box = spots[kSpotTrailer];
    const float left = box.x + creature->torsoHalfLength + kTrailerEndRoom;
    const float right = box.x + box.w - creature->torsoHalfLength - kTrailerEndRoom;
    // In a box 10 wide, a half length of 1 allows x from 1.25 to 8.75 past the left edge. A
    // creature too long for the box is put in the middle.
    p.x = left <= right ? ClampF(p.x, left, right) : box.x + box.w / 2;
    // Standing, the feet lie bodyMaxY - torsoHeight under the torso's base and
    // drop up to a strip's spacing onto the strip below them.
    const float lowest = box.y + box.h - (creature->bodyMaxY - creature->torsoHeight) - kFloorStripFall;
    const float highest = box.y + creature->torsoHeight - creature->bodyMinY;
    // The lower limit is applied last, so for a creature too tall for the box the floor wins over
    // the ceiling.
    p.y = std::min(std::max(p.y, highest), lowest);
    return p;
}

b2Vec2 Location::RandomTrailerStandPoint(const Horse* creature) const
{
    if (spots.empty())
        return b2Vec2(0, 0);
    return TrailerStandPoint(creature, RandomPointInRect(spots[kSpotTrailer], kTrailerMargin));
}

void Location::StepTruck()
{
    if (truckState == kTruckArriving) {
        // Clamped to exactly zero, which is what the test below relies on.
        truckScroll = std::max(0.0f, TruckScrollDistance() - kScrollPerStep * float(truckTimer));
        if (truckScroll == 0) {
            FeedFromBales();
            truckState = kTruckIdle;
            truckTimer = 0;
            StartMusic();
        }
    } else if (truckState == kTruckGathering) {
        // Gathering happens on one step only; after that the truck waits until no creature is
        // gliding.
        if (truckTimer == 1 && !keepsPlayerCreatures)
            GatherPlayerCreatures();
        const bool sliding = std::any_of(creatures.begin(), creatures.end(), [](const Horse* c) { return c->gliding; });
        if (keepsPlayerCreatures || !sliding) {
            truckState = kTruckDeparting;
            truckTimer = 0;
        }
    } else if (truckState == kTruckDeparting) {
        truckScroll = kScrollPerStep * float(truckTimer);
        if (truckScroll >= TruckScrollDistance()) {
            OnTruckLeft();
            truckState = kTruckIdle;
            truckTimer = 0;
            // The scene's physics goes first, then the load moves to the trailer, and leaving
            // comes last so that the trailer is already packed when World::LeaveLocation runs.
            DestroyPhysics();
            PackTrailer();
            ReturnToIsland();
        }
    }
}

void Location::ArriveByTruck(bool scroll)
{
    trailerUnloaded = true;
    TrailerGateTimer = 0;
    truckTimer = 0;
    truckState = scroll ? kTruckArriving : kTruckIdle;
    truckScroll = scroll ? TruckScrollDistance() : 0;
    Trailer* trailer = Trailer::instance;
    const b2Vec2 box = trailer ? trailer->boxSize : b2Vec2(kTrailerBoxW, kTrailerBoxH);
    // The box sits in the lower right corner of the view. Its spot must exist before the
    // creatures' homes are fitted to it below.
    AddSpot(kSpotTrailer, viewSize.x - box.x, viewSize.y - box.y, box.x, box.y);
    if (trailer) {
        for (Horse* c : trailer->creatures) {
            c->restPoint = TrailerStandPoint(c, c->restPoint);
            c->SetPosition(c->restPoint);
            creatures.push_back(c);
        }
        // The scene's lists hold these pointers now, so the trailer must let go of them.
        trailer->creatures.clear();
        for (MapActor* item : trailer->items)
            items.push_back(item);
        trailer->items.clear();
    }
    if (scroll)
        PlaySound("TruckEnterLocation", 100, 50, 1.0f, false);
    prizeState = 0;
    flyingIcon = -1;
    // Without scrolling, StepTruck never passes through the arriving state, so its closing steps
    // are done here.
    if (truckState == kTruckIdle) {
        FeedFromBales();
        StartMusic();
    }
}

void Location::LeaveByTruck()
{
    if (GlobalParticles)
        GlobalParticles->Clear();
    StopMusic();
    selectedCreature = -1;
    // An unopened prize is opened now, so that leaving does not lose it.
    if (prizeState == 1)
        OpenPrize();
    if (heldItem >= 0 && heldItem < int(items.size()))
        OnItemDropped(items[size_t(heldItem)], spotUnderCursor);
    heldItem = -1;
    // With no trailer in the scene there is nothing to gather or scroll, so it leaves at once.
    if (!trailerUnloaded) {
        OnTruckLeft();
        DestroyPhysics();
        ReturnToIsland();
        return;
    }
    PlaySound("TruckLeaveLocation", 100, 0, 1.0f, false);
    truckState = kTruckGathering;
    truckTimer = 0;
}

// Gives every creature a home inside the trailer, but moves only the player's creatures that are
// outside it. They are placed there at once, with glideOffset keeping the distance they came.
void Location::GatherPlayerCreatures()
{
    if (spots.empty())
        return;
    for (Horse* c : creatures) {
        if (!InTrailerArea(c->restPoint))
            c->restPoint = RandomTrailerStandPoint(c);
        const b2Vec2 base = c->GetTorsoBase();
        if (c->playerOwned && !InTrailerArea(base)) {
            c->glideOffset = base - c->restPoint;
            c->SetPosition(c->restPoint);
            AddCreaturePhysics(c);
            c->gliding = true;
        }
    }
}

void Location::PackTrailer()
{
    // A second call after packing must stop here, or it would empty the trailer just loaded.
    if (!trailerUnloaded)
        return;
    Trailer* trailer = Trailer::instance;
    if (trailer)
        trailer->creatures.clear();
    std::vector<Horse*> staying;
    for (Horse* c : creatures) {
        bool goes = false;
        // Where a creature stands decides: any creature in the box becomes the player's and goes
        // along, the npc included. The player's others are fetched to their homes unless the scene
        // keeps them.
        if (InTrailerArea(c->GetTorsoBase())) {
            c->playerOwned = true;
            if (c == npc)
                npc = nullptr;
            goes = true;
        } else if (!keepsPlayerCreatures && c->playerOwned) {
            c->SetPosition(c->restPoint);
            goes = true;
        }
        // Without a trailer every creature stays in the scene's list, so none is lost.
        if (!goes || !trailer) {
            staying.push_back(c);
            continue;
        }
        // The trailer has no world: the creature's bodies must not outlive this scene's.
        c->DestroyPhysics();
        if (c == speaker)
            speaker = nullptr;
        trailer->creatures.push_back(c);
    }
    creatures = staying;
    if (trailer && !trailer->creatures.empty())
        trailer->hadCreature = true;

    if (trailer)
        trailer->items.clear();
    std::vector<MapActor*> lying;
    for (MapActor* actor : items) {
        if (!InTrailerArea(actor->centre) || !trailer) {
            lying.push_back(actor);
        } else if (IsTruckUpgrade(actor)) {
            actor->dead = true;
            if (World::instance)
                World::instance->InstallTruckUpgrade(actor->subKind);
            delete actor;
        } else {
            trailer->items.push_back(actor);
        }
    }
    items = lying;
    trailerUnloaded = false;
}

// Does the work of a departure in one go: the player's creatures are set straight at their homes,
// with no gliding, before packing.
void Location::PrepareSave()
{
    Leave();
    if (prizeState == 1)
        OpenPrize();
    if (!keepsPlayerCreatures && !spots.empty()) {
        for (Horse* c : creatures) {
            if (!c->playerOwned)
                continue;
            if (!InTrailerArea(c->restPoint))
                c->restPoint = RandomTrailerStandPoint(c);
            if (!InTrailerArea(c->GetTorsoBase()))
                c->SetPosition(c->restPoint);
        }
    }
    PackTrailer();
    // The lists changed under the hand: nothing it pointed at may be taken for another.
    heldCreature = selectedCreature = pressedCreature = hoveredCreature = -1;
    heldItem = hoveredItem = -1;
    pettingTarget = -1;
    speechEventCreature = speechEventKey = -1;
    grabAllowed = false;
}

void Location::SpawnItemInTrailer(int type, bool silent)
{
    if (spots.empty())
        return;
    const Spot& t = spots[kSpotTrailer];
    const float y = t.y + RandomFloatRange(0.5f, 3);
    // Measured from the trailer's left edge: in a box 10 wide, x falls between 0.5 and 9.
    const float x = t.x + RandomFloatRange(0.5f, t.w - 1);
    Item* item = SpawnItem(type, x, y);
    if (!silent)
        item->PlayGrabSound(false);
}

// Takes over an item that already exists by putting its pointer in the scene's list. Without a
// trailer spot it returns without taking it, and the item remains the caller's.
void Location::AddItemToTrailer(Item* item, bool silent)
{
    if (!item || spots.empty())
        return;
    const Spot& t = spots[kSpotTrailer];
    const float x = t.x + RandomFloatRange(0.5f, t.w - 1);
    const float y = t.y + RandomFloatRange(0.5f, 3);
    item->centre = b2Vec2(x, y);
    items.push_back(item);
    if (!silent)
        item->PlayGrabSound(false);
}

void GoToLocation(int locationId)
{
    if (World::instance)
        World::instance->EnterLocation(locationId, true);
}

void ReturnToIsland()
{
    if (World::instance)
        World::instance->LeaveLocation();
}
