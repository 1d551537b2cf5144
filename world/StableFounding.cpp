// Breeders' stables that the wild found and that the yearly step abandons, and
// items set down on the island by the ecosystem and the tools.
#include "world/World.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Draw.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "world/Stable.h"
#include "world/Trailer.h"
#include "world/WildAI.h"

#include <cmath>
#include <vector>

// The returned pointer is the same object the world's list now holds, not a copy.
Item* World::SpawnMapItem(int type, float x, float y)
{
    Item* item = new Item(type, x, y);
    items.push_back(item);
    return item;
}

namespace {
// Both distances are compared on each axis separately, so the areas are squares around the
// founder, not circles.
constexpr float kPlaceClearance = 384.0f;
constexpr float kFounderCrowdReach = 768.0f;
constexpr int kFounderCrowd = 12;
constexpr uint32_t kSmartTrait = 0x1;
} // namespace

// A null pointer or a location that is not a Stable counts as zero nights, which keeps it from
// being abandoned.
int StableNightsSimulated(const Location* stable)
{
    const Stable* s = dynamic_cast<const Stable*>(stable);
    return s ? s->nightsSimulated : 0;
}

// Tries to settle the founder where it stands. The trait, a free slot, the distance from the map
// edge, the ground, the neighbours and the crowd are all checked before the founder is taken from
// the wild, so a refusal at any of these leaves it roaming.
bool World::FoundStable(WildAI* founder)
{
    Horse* creature = founder ? founder->creature : nullptr;
    if (!creature || !(creature->traits & kSmartTrait))
        return false;
    std::vector<int> freeSlots;
    for (int slot = kLastStable; slot >= kFirstFoundedSlot; slot--)
        if (!locations[slot])
            freeSlots.push_back(slot);
    if (freeSlots.empty())
        return false;
    int cx = int(std::trunc(founder->centre.x / kCellSize)), cy = int(std::trunc(founder->centre.y / kCellSize));
    // Keeps four cells free on every side: a map 100 cells wide allows columns 4 to 95. It also
    // keeps the three by three look at the ground below inside the map.
    if (cx < 4 || cx > width - 5 || cy < 4 || cy > height - 5)
        return false;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (CellAt(cx + dx, cy + dy)->kind != kTerrainPlain)
                return false;
    // Starts at slot 0, so locations below the founded slots also keep newcomers at a distance.
    for (int slot = 0; slot <= kLastStable; slot++) {
        const Location* place = locations[slot];
        if (place && std::fabs(place->mapPosition.x - founder->centre.x) < kPlaceClearance &&
            std::fabs(place->mapPosition.y - founder->centre.y) < kPlaceClearance)
            return false;
    }
    int crowd = 0;
    for (MapActor* object : items) {
        if (crowd >= kFounderCrowd)
            break;
        if (object->kind == kEntityCreature && std::fabs(object->centre.x - founder->centre.x) < kFounderCrowdReach &&
            std::fabs(object->centre.y - founder->centre.y) < kFounderCrowdReach)
            crowd += 1;
    }
    if (crowd < kFounderCrowd)
        return false;
    int slot = freeSlots[size_t(RandomInt(int(freeSlots.size())))];
    // A horse without a valid record gets one here, with -1 for both parents because they are
    // unknown.
    if (creature->recordIndex < 0 || creature->recordIndex >= RecordBook::Count())
        creature->recordIndex = RecordBook::Add(true, slot, slot, -1, -1);
    Location* stable = CreateLocation(this, slot);
    if (!stable)
        return false;
    stable->locationId = slot;
    // The founder is the owner before the stocking, which would otherwise hire one.
    stable->creatures.push_back(founder->LetGo());
    stable->npc = stable->creatures[0];
    stable->Populate();
    stable->MakeNpc(0);
    stable->mapPosition = CellCentre(cx, cy);
    locations[slot] = stable;
    MapActor* building = new MapActor(kEntityBuilding);
    // The slot number ties the building to its stable; AbandonFailingStables finds the building by
    // it.
    building->subKind = slot;
    building->sprite = TextureIndex("locs") + slot + 1;
    building->size = b2Vec2(float(SpriteWidth(building->sprite)), float(SpriteHeight(building->sprite)));
    PlaceEntity(building, cx, cy);
    if (Settings::logWorld)
        Log("%s founded at %d,%d", stable->title.c_str(), cx, cy);
    if (Stable* founded = dynamic_cast<Stable*>(stable)) {
        // Two nights are run at once, so the stable has had its first chances of a newcomer. They
        // already count towards the ten nights after which it may be given up.
        founded->SimulateNight(true);
        founded->SimulateNight(true);
    }
    return true;
}

void World::AbandonFailingStables()
{
    // Founded stables are given up once they have run ten nights with fewer
    // than two creatures; the nights are counted by the stables' own scene.
    for (int slot = kFirstFoundedSlot; slot <= kLastStable; slot++) {
        Location* stable = locations[slot];
        if (!stable || StableNightsSimulated(stable) <= 9 || stable->creatures.size() >= 2)
            continue;
        // The player inside it keeps it until the next year.
        if (currentLocation == slot)
            continue;
        // The building is only marked dead, which leaves the list intact while it is being walked.
        for (MapActor* object : items)
            if (object->kind == kEntityBuilding && object->subKind == slot)
                object->dead = true;
        if (Settings::logWorld)
            Log("%s is picking up sticks", stable->title.c_str());
        for (Horse* creature : stable->creatures) {
            // The player's own creatures go to the trailer, never into the wild.
            if (creature->playerOwned && Trailer::instance) {
                Trailer::instance->creatures.push_back(creature);
                continue;
            }
            ReleaseHorse(creature, stable->mapPosition);
        }
        // The horses have been handed on by now, so the list is emptied before the delete and the
        // dying stable holds no pointers to them.
        stable->creatures.clear();
        // An empty slot is what FoundStable looks for. The win counts go back to zero so that the
        // next stable here does not inherit them.
        locations[slot] = nullptr;
        stableWins[slot] = 0;
        stableChampionships[slot] = 0;
        delete stable;
    }
}
