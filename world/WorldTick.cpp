// One island step: regrowth, the map objects' updates, items changing the
// ground under them, the per-cell lists and counters the searches read,
// removing the dead, and once a year the census and the stables' fate.
#include "world/World.h"

#include "creatures/Horse.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Prefetch.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kRegrowEvery = 600;
constexpr int kGroundItemAge = 900;
constexpr int kHistoryCap = 720;
constexpr int kHistoryDrop = 100;
constexpr int kLoci = 240;
constexpr int kDiversityCap = 20;
constexpr int kItemHayBale = 1;
constexpr int kItemApple = 2;
constexpr int kBaleSeedCost = 10;

// Developer statistics: kept for the process, never saved.
int maxCreatureCount = 0;
// 0 means not yet. The first census without carnivores fills it, and later ones leave it, even if
// carnivores return.
int carnivoresGoneYear = 0;

// Rounds toward zero, so -0.5 also lands in cell 0. Callers that must tell the map's outside from
// its first cell have to test the sign themselves.
int CellCoord(float mapUnits)
{
    return int(std::trunc(mapUnits / kCellSize));
}
} // namespace

// Rates variety from 0 to 1000. At each locus the four code counts are capped at h and added,
// giving h when all share one code and 4h at best; taking off h leaves the share of 3h, and 240
// loci make 720h. With 20 creatures and 10 of each code, a locus gives 40, and the result is 4800
// * 1000 / 14400 = 333. From 100 creatures with 50 of each code it is 1000.
int GeneDiversity(const int (*counts)[4], int creatures)
{
    int h = std::min(creatures, kDiversityCap);
    long sum = 0;
    for (int locus = 0; locus < kLoci; locus++)
        for (int code = 0; code < 4; code++)
            sum += std::min(h, counts[locus][code]);
    // An empty island would otherwise divide by zero.
    if (sum == 0 || h == 0)
        return 0;
    return int((sum - long(kLoci) * h) * 1000 / (720L * h));
}

// The objects move first, then the cell lists are brought up to date, and only then does the
// census read the result. Without effects the step runs silently, which the balance test uses.
void World::Tick(bool effects)
{
    effectsOn = effects;
    SetSoundSuspended(!effects);
    tickCount = NextTick(tickCount);
    if (tickCount % kRegrowEvery == 0)
        RegrowFood();
    UpdateObjects();
    // When a rebuild has been asked for, the cheaper update is not even tried; when the update
    // reports failure, the full rebuild follows in the same step.
    bool kept = !rebuildCellLists && UpdateCellLists();
    if (!kept) {
        ClearCellLists();
        for (MapActor* object : items) {
            // Must come before the dead are removed, while the partner's flag can still be read
            // and no pointer leads to a removed object.
            if (object->partner && object->partner->dead)
                object->partner = nullptr;
            object->nextInCell = nullptr;
        }
        RemoveDeadObjects();
        RebuildCellLists();
    }
    // True on the first step of each year rather than the last, so a new island gets its first
    // census at step 1.
    if (tickCount % kStepsPerYear == 1)
        YearlyStep();
    SetSoundSuspended(false);
}

void World::RegrowFood()
{
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            Cell& cell = cells[x + y * width];
            // The kind indexes the terrain table, so values outside it are skipped.
            if (cell.kind < 0 || cell.kind >= kTerrainKinds)
                continue;
            const TerrainRow& row = TerrainTable[cell.kind];
            if (row.maxFood <= 0)
                continue;
            // Chances are in percent and depend on whether anything is left to grow from. Grazing
            // a cell bare therefore changes how fast it recovers.
            int chance = cell.food > 0 ? row.growChanceFed : row.growChanceBare;
            if (RandomInt(100) < chance)
                cell.food = std::min(cell.food + row.growStep, row.maxFood);
        }
    }
}

void World::UpdateObjects()
{
    // Updates may append (births, kills, foundings): index the list and read
    // its size every round, so appended objects are visited in this loop too.
    for (size_t i = 0; i < items.size(); i++) {
        PrefetchAhead(items, i);
        MapActor* object = items[i];
        // The object on the lasso is placed by the tools and must not move by itself; the truck is
        // left out of this loop as well.
        if (int(i) == heldEntity || object->dead || object->kind == kEntityTruck)
            continue;
        object->Update(true);
        if (object->kind == kEntityItem && object->subKind != kItemCarcass && object->ageTimer == kGroundItemAge)
            AgeGroundItem(object);
    }
}

// Lets an item that has lain long enough act on the ground, then restarts its timer so that a
// surviving item acts again after the next 900.
void World::AgeGroundItem(MapActor* item)
{
    int cx = CellCoord(item->centre.x), cy = CellCoord(item->centre.y);
    // The sign is tested on the position itself, because a point just left of the map rounds to
    // cell 0 and would pass InMap.
    if (!(item->centre.x >= 0 && item->centre.y >= 0) || !InMap(cx, cy))
        return;
    item->ageTimer = 0;
    Cell* under = CellAt(cx, cy);
    switch (item->subKind) {
    case kItemHay:
    case kItemHayBale: {
        Cell* target = under;
        // A bale already lying on grass tries one random cell among its own and the eight around
        // it, so the grass spreads outward.
        if (item->subKind == kItemHayBale && under->kind == kTerrainGrass) {
            float tx = std::trunc(float(cx) + float(RandomInt(3) - 1));
            float ty = std::trunc(float(cy) + float(RandomInt(3) - 1));
            if (InMap(int(tx), int(ty)))
                target = CellAt(int(tx), int(ty));
        }
        if (target->kind != kTerrainPlain)
            break;
        target->kind = kTerrainGrass;
        target->sprite = TextureIndex("Grass");
        target->food = 0;
        // A bale with an amount of 35 goes to 25, 15, 5 and -5, so it seeds four cells. Loose hay
        // is gone after one.
        item->amount -= kBaleSeedCost;
        if (item->amount <= 0 || item->subKind == kItemHay)
            item->dead = true;
        break;
    }
    case kItemApple: {
        if (under->kind != kTerrainPlain || RandomInt(5) != 0)
            break;
        // A tree needs plain ground on all nine cells, which keeps new trees apart. The return
        // leaves both loops at once.
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (CellAt(cx + dx, cy + dy)->kind != kTerrainPlain)
                    return;
        under->kind = kTerrainAppleTree;
        under->sprite = TextureIndex("Apple");
        under->food = 0;
        item->dead = true;
        break;
    }
    case kItemPlutonium: {
        // Works only from ground that is not grass, on one random nearby cell, and the item is not
        // used up.
        if (under->kind == kTerrainGrass)
            break;
        int tx = cx + RandomInt(3) - 1;
        int ty = cy + RandomInt(3) - 1;
        if (!InMap(tx, ty))
            break;
        Cell* target = CellAt(tx, ty);
        if (target->kind == kTerrainGrass) {
            target->kind = kTerrainMutantGrass;
            target->sprite = TextureIndex("NGrass");
        }
        break;
    }
    default:
        break;
    }
}

void World::YearlyStep()
{
    int64_t totalFood = 0;
    for (int i = 0; i < width * height; i++)
        totalFood += cells[i].food;
    // Static, so the counts of the last census are still in it and must be cleared first.
    static int counts[kLoci][4];
    std::fill(&counts[0][0], &counts[0][0] + kLoci * 4, 0);
    int herbivores = 0, carnivores = 0;
    for (MapActor* object : items) {
        if (object->kind != kEntityCreature)
            continue;
        Horse* creature = static_cast<WildAI*>(object)->creature;
        if (!creature || creature->state == kHorseDead)
            continue;
        if (creature->diet == 2 && !creature->omnivore)
            carnivores += 1;
        else
            herbivores += 1;
        // The genome holds two copies, the second starting 240 entries after the first, so a
        // creature adds two counts per locus. The mask keeps the index within 0 to 3.
        for (int locus = 0; locus < kLoci; locus++) {
            counts[locus][creature->genome.alleles[locus] & 3] += 1;
            counts[locus][creature->genome.alleles[kLoci + locus] & 3] += 1;
        }
    }
    int creatures = herbivores + carnivores;
    int diversity = GeneDiversity(counts, creatures);
    maxCreatureCount = std::max(maxCreatureCount, creatures);
    if (carnivores == 0 && carnivoresGoneYear == 0)
        carnivoresGoneYear = year;
    if (Settings::logWorld) {
        bool gone = carnivoresGoneYear > 0;
        Log("year %d  herb %d  %s %d  max %d  gendiv %d", year, herbivores, gone ? "carnx" : "carn",
            gone ? carnivoresGoneYear : carnivores, maxCreatureCount, diversity / 10);
    }
    // The food is summed in 64 bits and capped to fit the 32-bit history entry.
    ecoHistory.push_back({int32_t(std::min<int64_t>(totalFood, INT32_MAX)), herbivores, carnivores, diversity});
    // At 721 entries the oldest 100 go, leaving 621.
    if (ecoHistory.size() > size_t(kHistoryCap))
        ecoHistory.erase(ecoHistory.begin(), ecoHistory.begin() + kHistoryDrop);
    year = AddWithin(year, 1, 0, kMaxYear);
    AbandonFailingStables();
    int present = 0;
    for (int slot = 1; slot <= kLastStable; slot++)
        if (locations[slot])
            present += 1;
    // The more stables there are, the later and the more crowded the island must be: with 8
    // present, from year 40 and above 400 creatures. Counted after the failing stables were dealt
    // with, so their slots are seen as they now stand.
    if (present < kLastStable && year >= (present - 6) * 20 && creatures > 50 * present)
        stableRequest = 1;
}
