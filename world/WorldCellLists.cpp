// The per-cell lists of map objects and the counters the searches read
// (creatures grazing and heading to a cell, plant and meat lying in it). Each
// list runs in reverse order of the object list. A step either rebuilds them
// all or keeps them up to date: objects that died are taken out, objects that
// moved are moved, newcomers are put in where their place in the object list
// says; both ways give the same lists.
#include "world/World.h"

#include "scenes/ItemKind.h"
#include "world/Prefetch.h"
#include "world/Truck.h"
#include "world/WildAI.h"

#include <vector>

namespace {
// What an object adds to the lists: its cell, the cell it walks to and what it
// adds to its cell's counters. Cell -1 for an object off the map.
struct CellShare {
    int cell = -1;
    int target = -1;
    int grazing = 0;
    int plant = 0;
    int meat = 0;
};

// The index of the cell under a point, -1 off the map, negative coordinates,
// not-a-number and anything past 1e8 included. Every object asks it every step:
// no cell pointer is made and taken back.
inline int CellIndexAt(const World& world, b2Vec2 point)
{
    if (!(point.x >= 0 && point.y >= 0 && point.x <= 1e8f && point.y <= 1e8f) || !world.cells)
        return -1;
    int x = int(point.x / kCellSize), y = int(point.y / kCellSize);
    if (x >= world.width || y >= world.height)
        return -1;
    return x + y * world.width;
}

inline CellShare ShareOf(const World& world, const MapActor* object)
{
    CellShare share;
    share.cell = CellIndexAt(world, object->centre);
    if (share.cell < 0)
        return share;
    if (object->kind == kEntityCreature) {
        if (static_cast<const WildAI*>(object)->IsSettled())
            share.grazing = 1;
        if (object->stepsLeft > 0)
            share.target = CellIndexAt(world, object->walkTarget);
    } else if (object->kind == kEntityItem) {
        int foodKind = ItemKindFoodKind(object->subKind);
        if (foodKind == 1 || foodKind == 3)
            share.plant = object->amount;
        else if (foodKind == 2)
            share.meat = object->amount;
    }
    return share;
}
} // namespace

void World::ClearCellLists()
{
    auto clear = [&](int index) {
        if (index < 0 || index >= width * height)
            return;
        Cell& cell = cells[index];
        cell.firstEntity = nullptr;
        cell.creaturesGrazing = cell.creaturesHeading = cell.plantFood = cell.meatFood = 0;
    };
    for (MapActor* object : items) {
        clear(object->cell);
        clear(object->targetCell);
        object->cell = object->targetCell = -1;
        object->listed = false;
    }
    listedObjects = 0;
    placedHeads.clear();
}

void World::DropDeadObject(MapActor* object, int now)
{
    if (hoveredItem == now)
        hoveredItem = -1;
    else if (hoveredItem > now)
        hoveredItem -= 1;
    if (heldEntity == now)
        heldEntity = -1;
    else if (heldEntity > now)
        heldEntity -= 1;
    if (object == static_cast<MapActor*>(speechActor))
        speechActor = nullptr;
    if (object == truck)
        truck = nullptr;
}

void World::RemoveDeadObjects()
{
    std::vector<MapActor*> kept;
    kept.reserve(items.size());
    int index = 0;
    int removed = 0;
    for (MapActor* object : items) {
        int original = index++;
        // The island never loses its truck, whatever marked it.
        if (object == truck)
            object->dead = false;
        if (!object->dead) {
            kept.push_back(object);
            continue;
        }
        Cell* under = CellAtPoint(object->centre);
        if (under != &outsideCell)
            under->firstEntity = nullptr;
        DropDeadObject(object, original - removed);
        removed += 1;
        delete object;
    }
    if (removed > 0)
        items.swap(kept);
}

void World::RebuildCellLists()
{
    int order = 0;
    for (MapActor* object : items) {
        object->listOrder = order++;
        CellShare share = ShareOf(*this, object);
        object->countedGrazing = object->countedPlant = object->countedMeat = 0;
        if (share.cell < 0)
            continue;
        Cell& cell = cells[share.cell];
        object->cell = share.cell;
        object->nextInCell = cell.firstEntity;
        cell.firstEntity = object;
        object->listed = true;
        listedObjects += 1;
        cell.creaturesGrazing += share.grazing;
        cell.plantFood += share.plant;
        cell.meatFood += share.meat;
        object->countedGrazing = share.grazing;
        object->countedPlant = share.plant;
        object->countedMeat = share.meat;
        if (share.target >= 0) {
            cells[share.target].creaturesHeading += 1;
            object->targetCell = share.target;
        }
    }
    listedCells = cells;
    listedCellCount = width * height;
}

void World::UnlistFromCell(MapActor* object)
{
    if (!object->listed)
        return;
    if (object->cell >= 0 && object->cell < listedCellCount && cells == listedCells) {
        Cell& cell = cells[object->cell];
        auto unlink = [object](MapActor** link) {
            for (; *link; link = &(*link)->nextInCell)
                if (*link == object) {
                    *link = object->nextInCell;
                    return true;
                }
            return false;
        };
        // An object placed in the cell since the last step may hide the list behind it.
        if (!unlink(&cell.firstEntity))
            for (auto& placed : placedHeads)
                if (placed.first == object->cell && unlink(&placed.second))
                    break;
        cell.creaturesGrazing -= object->countedGrazing;
        cell.plantFood -= object->countedPlant;
        cell.meatFood -= object->countedMeat;
    }
    if (object->targetCell >= 0 && object->targetCell < listedCellCount && cells == listedCells)
        cells[object->targetCell].creaturesHeading -= 1;
    object->nextInCell = nullptr;
    object->listed = false;
    object->cell = object->targetCell = -1;
    object->countedGrazing = object->countedPlant = object->countedMeat = 0;
    listedObjects -= 1;
}

void World::ListInCell(MapActor* object)
{
    CellShare share = ShareOf(*this, object);
    // Most objects stay where they were and add what they added: their cells
    // are not touched at all.
    if (object->listed && object->cell == share.cell && object->targetCell == share.target &&
        object->countedGrazing == share.grazing && object->countedPlant == share.plant &&
        object->countedMeat == share.meat)
        return;
    if (object->listed && object->cell != share.cell)
        UnlistFromCell(object);
    if (share.cell < 0) {
        object->cell = -1;
        return;
    }
    Cell& cell = cells[share.cell];
    if (!object->listed) {
        // The list runs from the last object in the object list to the first:
        // those after this one are ahead of it, those before it behind it.
        MapActor** link = &cell.firstEntity;
        while (*link && (*link)->listOrder > object->listOrder)
            link = &(*link)->nextInCell;
        object->nextInCell = *link;
        *link = object;
        object->listed = true;
        object->cell = share.cell;
        object->targetCell = -1;
        listedObjects += 1;
    }
    cell.creaturesGrazing += share.grazing - object->countedGrazing;
    cell.plantFood += share.plant - object->countedPlant;
    cell.meatFood += share.meat - object->countedMeat;
    object->countedGrazing = share.grazing;
    object->countedPlant = share.plant;
    object->countedMeat = share.meat;
    if (object->targetCell != share.target) {
        if (object->targetCell >= 0)
            cells[object->targetCell].creaturesHeading -= 1;
        if (share.target >= 0)
            cells[share.target].creaturesHeading += 1;
        object->targetCell = share.target;
    }
}

// One pass over the object list: partners of the dead let go, the dead taken
// out of the list, and what must change in the cells noted; then, only when the
// lists can be kept (the same grid, and no object left or was reordered behind
// their back), the cells are changed. False otherwise: the step then rebuilds them.
bool World::UpdateCellLists()
{
    if (!cells || cells != listedCells || width * height != listedCellCount)
        return false;
    int expectedListed = listedObjects;
    int seenListed = 0;
    int lastOrder = -1;
    bool inOrder = true;
    // The dead are deleted after the pass: a later object may still ask its partner whether it died.
    std::vector<MapActor*>& doomed = doomedScratch;
    std::vector<MapActor*>& moved = movedScratch;
    doomed.clear();
    moved.clear();
    size_t kept = 0;
    int removed = 0;
    for (size_t i = 0; i < items.size(); i++) {
        PrefetchAhead(items, i);
        MapActor* object = items[i];
        if (object->partner && object->partner->dead)
            object->partner = nullptr;
        // The island never loses its truck, whatever marked it.
        if (object == truck)
            object->dead = false;
        if (object->listed) {
            seenListed += 1;
            inOrder = inOrder && object->listOrder > lastOrder;
            lastOrder = object->listOrder;
        }
        if (object->dead) {
            DropDeadObject(object, int(i) - removed);
            removed += 1;
            doomed.push_back(object);
            continue;
        }
        object->listOrder = int(kept);
        items[kept++] = object;
        CellShare share = ShareOf(*this, object);
        // Most objects stay where they were and add what they added: their cells are not touched.
        bool same = object->listed ? object->cell == share.cell && object->targetCell == share.target &&
                                         object->countedGrazing == share.grazing &&
                                         object->countedPlant == share.plant && object->countedMeat == share.meat
                                   : share.cell < 0;
        if (!same)
            moved.push_back(object);
    }
    items.resize(kept);
    bool keep = inOrder && seenListed == expectedListed;
    if (keep) {
        // Objects placed during the step stood alone in their cells; put the heads back.
        for (auto placed = placedHeads.rbegin(); placed != placedHeads.rend(); ++placed)
            if (placed->first >= 0 && placed->first < listedCellCount)
                cells[placed->first].firstEntity = placed->second;
        placedHeads.clear();
        for (MapActor* object : doomed)
            UnlistFromCell(object);
        for (MapActor* object : moved)
            ListInCell(object);
    } else {
        // The rebuild clears the cells of what is left in the list; clear the dead's too.
        for (MapActor* object : doomed) {
            for (int index : {object->cell, object->targetCell})
                if (index >= 0 && index < width * height) {
                    Cell& cell = cells[index];
                    cell.firstEntity = nullptr;
                    cell.creaturesGrazing = cell.creaturesHeading = cell.plantFood = cell.meatFood = 0;
                }
            Cell* under = CellAtPoint(object->centre);
            if (under != &outsideCell)
                under->firstEntity = nullptr;
        }
    }
    for (MapActor* object : doomed)
        delete object;
    doomed.clear();
    moved.clear();
    return keep;
}
