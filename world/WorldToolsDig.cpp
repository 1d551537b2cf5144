// The shovel: whether the pointer may dig, and what a finished dig does to the
// cell under it — water spreading, caves, rock and ponds opened up, buried things,
// the dig table of finds, holes, and the shovel's charges.
#include "world/WorldTools.h"

#include "engine/Achievements.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/MapActor.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <cmath>

namespace {
constexpr float kDigClearance = 14.0f;
constexpr int kBale = 1;
constexpr int kFossil = 6;
constexpr int kBriefcase = 14;
constexpr int kFullGrass = 20;
constexpr int kOpenableRock = 17;
constexpr float kFindLift = 6.0f;
constexpr float kHoleDrop = 1.0f;
// What the ground mostly gives: the briefcase, dung twice, the floppy disk, then
// the clothes and accessories (26..41 without 34).
constexpr int kDigTable[19] = {14, 8, 8, 13, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41};

int CellOf(float v)
{
    return int(std::trunc(v / kCellSize));
}

// Map objects are looked up through the entity list rather than the cell lists:
// those are rebuilt by the island step and may still name objects picked up since.
bool ObjectInCell(World& world, int x, int y)
{
    for (MapActor* object : world.items)
        if (!object->dead && CellOf(object->centre.x) == x && CellOf(object->centre.y) == y &&
            object->centre.x >= 0 && object->centre.y >= 0)
            return true;
    return false;
}

bool WaterBeside(World& world, int x, int y)
{
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int i = 0; i < 4; i++)
        if (world.InMap(x + dx[i], y + dy[i]) && world.CellAt(x + dx[i], y + dy[i])->kind == kTerrainWater)
            return true;
    return false;
}

void Reterrain(Cell* cell, int kind, const char* sprite)
{
    cell->kind = kind;
    cell->food = 0;
    cell->sprite = TextureIndex(sprite);
}

bool IsTree(int kind)
{
    return kind >= 9 && kind <= 13;
}

// What a dig did: whether it spends a charge, counts as a dig, leaves a hole,
// and the item it turned up (-1 none).
struct DigResult {
    bool charge = false;
    bool counts = false;
    bool hole = false;
    int item = -1;
};

// The finds of ordinary ground, in order of precedence.
DigResult Find(World& world, int x, int y, int buried)
{
    DigResult result;
    result.charge = result.counts = result.hole = true;
    Cell* cell = world.CellAt(x, y);
    int r = RandomInt(100);
    if (buried != -1) {
        result.item = buried;
    } else if (cell->kind == kTerrainVialGround) {
        result.item = kItemGuanine + RandomInt(4);
    } else if (world.digCount == 0) {
        result.item = kBriefcase;
    } else if (cell->kind == kTerrainMutantGrass) {
        result.item = kItemPlutonium;
    } else if (r >= 95 && world.digCount > 1) {
        world.SpawnHerd(x, y, "centipede", 1, 0, "centipede");
    } else if (cell->kind == kTerrainGrass || cell->kind == kTerrainSwampGrass) {
        result.item = cell->food == kFullGrass ? kBale : kItemHay;
        Reterrain(cell, kTerrainPlain, "Plain");
        result.hole = false;
        result.charge = RandomInt(5) == 0;
    } else if (IsTree(cell->kind)) {
        Reterrain(cell, kTerrainPlain, "Plain");
        world.EmitGrazeBits(x, y, true);
        world.EmitGrazeBits(x, y, true);
    } else if (r < 70) {
        result.item = kDigTable[RandomInt(19)];
        if (result.item == kBriefcase && world.digCount <= 3)
            result.item = kFossil;
    } else {
        result.item = kFossil;
    }
    return result;
}

// Ground that changes instead of giving something; false when the cell is
// ordinary ground and the find table applies.
bool Transform(World& world, int x, int y, int buried, DigResult& result)
{
    Cell* cell = world.CellAt(x, y);
    if (buried == -1 && !ObjectInCell(world, x, y) && WaterBeside(world, x, y)) {
        Reterrain(cell, kTerrainWater, "Water");
        PlaySound("Splash", 100, 0, 1.0f, false);
        result.charge = RandomInt(5) == 0;
        return true;
    }
    if (buried == -1 && cell->kind == kTerrainBorderRock) {
        bool border = x < 1 || y < 1 || x > world.width - 2 || y > world.height - 2;
        if (!border) {
            Reterrain(cell, kTerrainCave, "Cave");
            world.EmitDust(x, y);
            result.charge = true;
        }
        return true;
    }
    // Opened rock, ponds and caves lose whatever was buried there. These count as
    // digs (they are the fourth case, after which every dig counts) but leave no hole.
    if (cell->kind == kOpenableRock || cell->kind == kTerrainPond || cell->kind == kTerrainCave) {
        if (cell->kind == kTerrainCave)
            world.EmitDust(x, y);
        Reterrain(cell, kTerrainPlain, "Plain");
        result.charge = result.counts = true;
        return true;
    }
    return false;
}

void LeaveHole(World& world, b2Vec2 point, int groundKind)
{
    MapActor* hole = new MapActor(kEntityHole, TextureIndex("Hole") + (groundKind == kTerrainVialGround ? 1 : 0));
    hole->centre = point + b2Vec2(0, kHoleDrop);
    world.items.push_back(hole);
}
} // namespace

bool DigPointClear(World& world, b2Vec2 point)
{
    int cx = CellOf(point.x), cy = CellOf(point.y);
    for (MapActor* object : world.items) {
        if (object->dead || !(object->centre.x >= 0 && object->centre.y >= 0))
            continue;
        int x = CellOf(object->centre.x), y = CellOf(object->centre.y);
        if (std::abs(x - cx) > 1 || std::abs(y - cy) > 1 || !world.InMap(x, y))
            continue;
        if (b2Distance(object->centre, point) < kDigClearance)
            return false;
    }
    return true;
}

void ResolveDig(World& world)
{
    b2Vec2 point = world.toolPoint;
    int x = CellOf(point.x), y = CellOf(point.y);
    bool inside = world.InMap(x, y);
    // Only a cell of the map can hold a buried item (an index computed for a cell
    // outside would name some other cell's).
    int buried = inside ? world.TakeBuriedItem(x, y, true) : -1;
    int kind = world.CellAt(x, y)->kind;
    DigResult result;
    bool barren = !inside || kind == kTerrainWater || kind == 5 || kind == 16 || kind == 18;
    if (!barren && !Transform(world, x, y, buried, result)) {
        result = Find(world, x, y, buried);
        if (result.item == kFossil)
            UnlockAchievement("fossil");
        if (result.item != -1)
            world.SpawnItem(result.item, point.x, point.y - kFindLift);
        if (result.hole)
            LeaveHole(world, point, world.CellAt(x, y)->kind);
    }
    if (result.counts)
        world.digCount = AddWithin(world.digCount, 1, 0, kMaxDeedCount);
    if (result.charge) {
        // An infinite shovel only fades on the tool bar for a while; it may dig
        // again at once.
        world.UseTool(kToolShovel, 1);
        world.selectedTool = -1;
    }
    world.toolState = 7;
    world.heldEntity = -1;
    world.hoveredItem = -1;
    StopSound(world.toolSound);
    world.toolSound = -1;
    PlaySound("DigFinish", 100, 0, 1.0f, false);
}
