/*
 * Turns terrain tile numbers into cell kinds through one table, sorts kinds by simple tests, and
 * builds the island by running the passes in order over one shared map.
 */
#include "tools/map/IslandMap.h"

#include "tools/map/MapBuild.h"

namespace {
// Cell kind by tile index (tile number - 1), as the game's map reader assigns them.
const int kKindOfTileIndex[tile::kCount] = {
    0, 0, 0, 0, 1, 3, 11, 12, 6, 20,                // 0..9
    0, 0, 0, 7, 7, 5, 15, 15, 15, 15,               // 10..19
    0, 0, 0, 0, 9, 10, 13, 14, 19, 19,              // 20..29
    0, 0, 17, 7, 7, 7, 7, 7, 7, 7,                  // 30..39
    7, 7, 7, 7, 7, 7, 7, 7, 16, 8,                  // 40..49
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8,                   // 50..59
    8, 8, 8, 8, 4, 4, 18, 0, 0, 2};                 // 60..69
}

int TileKind(int tileNumber)
{
    // Zero and negative numbers read as tile 1; tile 28 gives index 27, kind 14.
    int index = tileNumber > 0 ? tileNumber - 1 : 0;
    return index < tile::kCount ? kKindOfTileIndex[index] : 0;
}

bool KindIsWater(int kind)
{
    return kind == 6 || kind == 20;
}

bool KindIsRock(int kind)
{
    return kind >= 15 && kind <= 18;
}

bool KindBlocksLand(int kind)
{
    return KindIsWater(kind) || KindIsRock(kind) || kind == 14;
}

bool KindHasFood(int kind)
{
    return kind == 1 || kind == 2 || kind == 3 || (kind >= 9 && kind <= 12);
}

// Null when no such place was set down. The pointer aims into objects, so adding an object may
// leave it dangling.
const MapObject* IslandMap::Place(int kind) const
{
    for (const MapObject& o : objects)
        if (o.gid == gid::kFirstPlace + kind)
            return &o;
    return nullptr;
}

IslandMap BuildIsland()
{
    IslandMap map;
    map.width = 384;
    map.height = 224;
    // Sized before any pass runs, since Set writes without a bounds check.
    map.tiles.assign(size_t(map.width) * map.height, tile::kWater);
    BuildTerrain(map);
    // Needs the terrain finished: buildings are placed only on open land, and none would fit on
    // the initial water.
    BuildPlaces(map);
    DressEdges(map);
    return map;
}
