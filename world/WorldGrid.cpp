// The World's services on the cell grid: the spiral search, cell lookup,
// placing objects, the movement test across fences, buried items and setting
// creatures and items down on the island.
#include "world/World.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "world/MapActor.h"
#include "world/SpiralTable.h"
#include "world/Truck.h"
#include "world/WildAI.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Answers questions about the cell grid and puts things down on it. SpiralNext and IsBlocked both
// treat a fence as the top or left edge of a cell, so the edge between two cells is stored on the
// lower or right one. PlaceEntity links an object into its cell's list as well as into items,
// while released horses and dropped items are just added to items after their positions are held
// inside the map. Buried items live in a separate list keyed by cell index.
constexpr int kSplinters = 10;
constexpr int kSplinterLife = 45;
constexpr uint32_t kSplinterColour = PackColour(122, 63, 0);
constexpr float kSmashReachCells = 20.0f;
} // namespace

// Finds the next reachable cell of a search outward from (cellX, cellY). Start with prev 0 and
// pass each result back as prev; it is an index into SpiralTable, and -1 ends the search. Entry 0
// is never returned. Blocked marks stay in SpiralBlocked between calls, so a second search begun
// before the first has ended wipes the first one's marks.
int World::SpiralNext(int prev, int cellX, int cellY, int radius, int mask)
{
    if (radius > kSpiralRadius)
        FatalError("radius bigger than spiral!");
    if (prev == 0) {
        std::memset(SpiralBlocked, 0, sizeof SpiralBlocked);
        PrefetchCellBox(cellX, cellY, radius);
    }
    // Stopped by a fence between the candidate (x, y) and its inner cell (ix, iy).
    auto fenced = [&](int x, int y, int ix, int iy) {
        if (iy < y && CellAt(x, y)->fenceTop)
            return true;
        if (iy > y && CellAt(ix, iy)->fenceTop)
            return true;
        if (ix < x && CellAt(x, y)->fenceLeft)
            return true;
        if (ix > x && CellAt(ix, iy)->fenceLeft)
            return true;
        return false;
    };
    for (int i = prev + 1; i < kSpiralEntries; i++) {
        const SpiralEntry& e = SpiralTable[i];
        // Relies on the table being sorted by ring, so the first entry too far out ends the
        // search.
        if (e.ring > radius)
            return -1;
        int x = cellX + e.dx, y = cellY + e.dy;
        // A blocked inner cell blocks the cells behind it, which is how obstacles cast shadows
        // outward; innerB 0 means there is just one inner cell. InMap has to come before CellAt so
        // that no cell outside the grid is read.
        bool skip = SpiralBlocked[e.innerA] || (e.innerB != 0 && SpiralBlocked[e.innerB]) || !InMap(x, y) ||
                    (TerrainBlockFlags(CellAt(x, y)->kind) & mask) != 0;
        if (!skip && (mask & kMoveFences)) {
            skip = fenced(x, y, cellX + e.innerADx, cellY + e.innerADy) ||
                   (e.innerB != 0 && fenced(x, y, cellX + e.innerBDx, cellY + e.innerBDy));
        }
        if (!skip)
            return i;
        // Only rejected cells are marked. A returned cell stays open, so the search goes on
        // through it.
        SpiralBlocked[e.position] = 1;
    }
    return -1;
}

// Hints the cells of the box into the cache, row by row and cut to the map. It changes no result.
void World::PrefetchCellBox(int cellX, int cellY, int radius) const
{
    if (!cells)
        return;
    int x0 = std::max(cellX - radius, 0), x1 = std::min(cellX + radius, width - 1);
    int y0 = std::max(cellY - radius, 0), y1 = std::min(cellY + radius, height - 1);
    if (x0 > x1)
        return;
    for (int y = y0; y <= y1; y++) {
        const char* from = reinterpret_cast<const char*>(&cells[x0 + y * width]);
        const char* to = reinterpret_cast<const char*>(&cells[x1 + y * width] + 1);
        for (const char* line = from; line < to; line += 64)
            __builtin_prefetch(line);
        // The 64-byte steps start at an unaligned address and can miss the last line. A row
        // covering bytes 60 to 129 is touched at 60 and 124, leaving the line at 128 for this
        // call.
        __builtin_prefetch(to - 1);
    }
}

// Puts an object on a cell, kept off the outermost ring, and hands it to items. On a map 100 wide,
// cell (3, 2) gets index 203.
void World::PlaceEntity(MapActor* object, int cellX, int cellY)
{
    cellX = ClampI(cellX, 1, width - 2);
    cellY = ClampI(cellY, 1, height - 2);
    object->PlaceOnCell(cellX, cellY);
    Cell* cell = CellAt(cellX, cellY);
    // The new object stands alone in its cell's list until the step's end.
    placedHeads.emplace_back(cellX + cellY * width, cell->firstEntity);
    cell->firstEntity = object;
    object->cell = cellX + cellY * width;
    items.push_back(object);
}

// Tests a step between neighbouring cells. It is not a pure query: with kMoveBreaksFences it may
// remove a fence from the grid, so call it just for a move that is really being tried.
bool World::IsBlocked(int fromX, int fromY, int toX, int toY, int mask)
{
    if (fromX == toX && fromY == toY)
        return false;
    // Callers keep movers inside the border; a cell outside blocks like rock.
    if (!InMap(fromX, fromY) || !InMap(toX, toY))
        return true;
    // True when the fence stops the move; a fence-breaker may smash it instead.
    auto meetFence = [&](bool& fence, float x, float y, bool horizontal) {
        if (!fence)
            return false;
        if (mask & kMoveFences)
            return true;
        if (!(mask & kMoveBreaksFences))
            return false;
        if (RandomInt(4) > 0)
            return true;
        fence = false;
        SmashFenceEffect(x, y, horizontal);
        return false;
    };
    if (fromX < toX) {
        if (meetFence(CellAt(toX, toY)->fenceLeft, float(kCellSize * toX), float(kCellSize * toY), false))
            return true;
    } else if (fromX > toX) {
        if (meetFence(CellAt(fromX, fromY)->fenceLeft, float(kCellSize * fromX), float(kCellSize * fromY), false))
            return true;
    }
    // A diagonal step has to pass a left edge above and a top edge here.
    if (fromY < toY) {
        if (meetFence(CellAt(toX, toY)->fenceTop, float(kCellSize * toX + 16), float(kCellSize * toY), true))
            return true;
    } else if (fromY > toY) {
        if (meetFence(CellAt(fromX, fromY)->fenceTop, float(kCellSize * fromX + 16), float(kCellSize * fromY),
                      true))
            return true;
    }
    return (TerrainBlockFlags(CellAt(toX, toY)->kind) & mask) != 0;
}

void World::SmashFenceEffect(float x, float y, bool horizontal)
{
    for (int i = 0; i < kSplinters; i++) {
        float along = RandomFloatRange(4, 28);
        float vy = RandomFloatRange(-30, 10);
        float vx = RandomFloatRange(-30, 30);
        float size = float(RandomInt(2) + 2);
        b2Vec2 at = horizontal ? b2Vec2(x + along, y) : b2Vec2(x, y + along);
        particles->Emit(-1, at, b2Vec2(vx, vy), 0, 0, kSplinterColour, kSplinterLife, size);
    }
    PlaySoundAt("SmashFence", 0, b2Vec2(x, y), kSmashReachCells, 100, 1.0f);
}

// Ignores cells off the map, and a cell whose entry already holds an item keeps that one.
void World::AddBuriedItem(int cellX, int cellY, int itemKind)
{
    if (!InMap(cellX, cellY))
        return;
    int index = cellX + cellY * width;
    for (const BuriedItem& entry : buriedItems) {
        if (entry.cell != index)
            continue;
        if (entry.itemKind != -1)
            return;
        break;
    }
    buriedItems.push_back({index, itemKind});
}

// Gives the kind of the first entry for the cell, or -1 when there is none. With remove false it
// is only a look and the entry stays.
int World::TakeBuriedItem(int cellX, int cellY, bool remove)
{
    int index = cellX + cellY * width;
    for (size_t i = 0; i < buriedItems.size(); i++) {
        if (buriedItems[i].cell != index)
            continue;
        int kind = buriedItems[i].itemKind;
        if (remove)
            buriedItems.erase(buriedItems.begin() + long(i));
        return kind;
    }
    return -1;
}

// Turns a creature wild: a new WildAI takes it over and joins items, held at least one cell in
// from the map's edges. A tired creature below its lifespan ages by one.
void World::ReleaseHorse(Horse* creature, b2Vec2 position)
{
    creature->OnRelease();
    creature->playerOwned = false;
    if (creature->tired && creature->age < creature->lifespan)
        creature->age += 1;
    WildAI* wild = new WildAI();
    // A creature whose physics failed carries no finite position: it lands at the corner.
    float x = std::isfinite(position.x) ? position.x : 0.0f;
    float y = std::isfinite(position.y) ? position.y : 0.0f;
    wild->centre = b2Vec2(ClampF(x, float(kCellSize), float(kCellSize * (width - 2))),
                          ClampF(y, float(kCellSize), float(kCellSize * (height - 2))));
    wild->Attach(creature, true);
    if (creature->recordIndex >= 0 && creature->recordIndex < RecordBook::Count()) {
        HorseRecord* record = RecordBook::Get(creature->recordIndex);
        record->unnamed = false;
        if (record->name == "Horse")
            record->name.clear();
    }
    SayOverCreature(wild, kSpeechFree, false);
    items.push_back(wild);
}

void World::DropHorseNearTruck(Horse* creature, b2Vec2 offset)
{
    b2Vec2 at = truck ? truck->centre : b2Vec2(0, 0);
    // A creature whose physics failed has no finite offset: it lands at the truck.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        offset = b2Vec2(0, 0);
    // Offsets are tripled, then limited around the truck: (10, -30) becomes (30, -64), as -90 is
    // cut. ReleaseHorse then keeps the result on the map.
    ReleaseHorse(creature, at + b2Vec2(ClampF(3 * offset.x, -80, 80), ClampF(3 * offset.y, -64, 64)));
}

void World::DropItemNearTruck(MapActor* item, float dx, float dy)
{
    b2Vec2 at = truck ? truck->centre : b2Vec2(0, 0);
    // The upper limit is the centre of the last column inside the border: 98.5 cells on a map 100
    // wide. Here the tripled offset is limited by the map alone, not by distance from the truck.
    item->centre = b2Vec2(ClampF(at.x + 3 * dx, 48, kCellSize * (float(width) - 1.5f)),
                          ClampF(at.y + 3 * dy, 48, kCellSize * (float(height) - 1.5f)));
    item->ageTimer = 0;
    items.push_back(item);
}
