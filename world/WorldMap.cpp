// The island map read into a new game, and the set-up passes that finish the grid.
#include "world/World.h"

#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "world/MapActor.h"
#include "world/MapFile.h"
#include "world/Truck.h"
#include "world/WildAI.h"

#include <algorithm>

namespace {
// Builds the island from its map file and finishes the grid in separate passes. LoadMap fills the
// cells, then turns the file's objects into places, herds, items and buried items, with SpawnHerd
// scattering the creatures. The other passes work on the finished cells: ApplyFenceTiles turns
// post tiles into fence edges, PaintBorder closes the rim, InitGrass picks sprites and starting
// food, and SetBuildingSprites dresses buildings and holes. Cell kind is the state they share, and
// several passes rewrite it, so their order matters.
constexpr int kRockTile = 16;
constexpr int kRockVariants = 4;
constexpr int kLastItemKind = 49;
constexpr int kSecretZooGid = 121;
constexpr int kJunkShopGid = 127;

// Tile 0 uses the texture directly after the one named "terrain", hence the 1.
int TerrainSprite(int tileIndex)
{
    return TextureIndex("terrain") + 1 + tileIndex;
}

// Handed to ParseMapFile as a callback, so species names can be checked against the populations
// while the map is read.
bool KnownPopulation(const std::string& name)
{
    for (int i = 0; i < PopulationCount(); i++)
        if (name == PopulationName(i))
            return true;
    return false;
}
} // namespace

void World::LoadMap(const std::string& fileName)
{
    int size = 0;
    uint8_t* data = ReadDataFile(fileName, &size);
    if (!data)
        FatalError("Map %s not found", fileName.c_str());
    MapFile map;
    std::string problem;
    bool ok = ParseMapFile(reinterpret_cast<const char*>(data), size, &map, &problem, KnownPopulation);
    // Freed before the result is looked at, so from here on the parsed map is the sole source.
    FreeFileData(data);
    if (!ok)
        FatalError("Map %s: %s", fileName.c_str(), problem.c_str());

    // The old grid goes before the new size is set; pointers to its cells are invalid from here.
    delete[] cells;
    width = map.width;
    height = map.height;
    cells = new Cell[size_t(width) * size_t(height)];

    size_t k = 0;
    for (const MapElement& element : map.elements) {
        for (int n : element.tileNumbers) {
            // File numbers count from 1, and 0 is treated like 1. Number 17 gives j = 16, the rock
            // tile, which is then replaced by a random one of 16 to 19.
            int j = std::max(n - 1, 0);
            if (j == kRockTile)
                j = kRockTile + RandomInt(kRockVariants);
            cells[k].kind = TerrainKindOfTile(j);
            cells[k].sprite = TerrainSprite(j);
            // k runs on across elements, so the tile numbers fill the grid row after row in file
            // order.
            k++;
        }
        for (const MapFileObject& object : element.objects) {
            int count = kDefaultHerdCount, radius = kDefaultHerdRadius;
            std::string herd;
            // Properties are handled before the gid is looked at. A buried or loose item is
            // therefore created even when the object's place is skipped below, while count, radius
            // and herd matter only to herds.
            for (const auto& [name, value] : object.properties) {
                if (name == "count")
                    count = PropertyInt(value);
                else if (name == "radius")
                    radius = PropertyInt(value);
                else if (name == "herd")
                    herd = value;
                else if (name == "buried")
                    buriedItems.push_back(
                        {object.cellY * width + object.cellX, std::clamp(PropertyInt(value), 0, kLastItemKind)});
                else if (name == "item")
                    items.push_back(new Item(std::clamp(PropertyInt(value), 0, kLastItemKind),
                                             float(object.cellX * kCellSize + kCellSize / 2),
                                             float(object.cellY * kCellSize + kCellSize / 2)));
            }
            int gid = object.gid;
            if (gid >= kGidFirstPlace && gid <= kGidLastPlace) {
                if ((gid == kSecretZooGid || gid == kJunkShopGid) && !Settings::debug)
                    continue;
                int kind = gid - kGidFirstPlace;
                // One building per kind: the first object in the file wins and later ones are
                // passed over.
                if (locations[kind])
                    continue;
                locations[kind] = CreateLocation(this, kind);
                if (!locations[kind])
                    continue;
                MapActor* building = new MapActor(kEntityBuilding);
                building->subKind = kind;
                PlaceEntity(building, object.cellX, object.cellY);
                locations[kind]->mapPosition = CellCentre(object.cellX, object.cellY);
            } else if (gid == kGidTruck) {
                // The truck is only moved, not created, so it has to exist before the map is
                // loaded to get its starting cell.
                if (truck)
                    truck->PlaceOnCell(object.cellX, object.cellY);
            } else if (gid == kGidVialSite) {
                // This is the cell's corner, whereas a building's mapPosition is the cell's
                // centre.
                vialSite = b2Vec2(float(object.cellX * kCellSize), float(object.cellY * kCellSize));
            } else if (IsHerdGid(gid)) {
                if (Settings::test != "Apoc")
                    SpawnHerd(object.cellX, object.cellY, object.type, count, radius, herd);
            }
        }
    }
}

// Scatters up to count creatures over a square around the cell. A draw that falls on the border or
// off the map is dropped, not repeated, so a herd near the edge comes out smaller.
void World::SpawnHerd(int cellX, int cellY, const std::string& species, int count, int radius,
                      const std::string& herd)
{
    // A negative radius from a map scatters nothing outside the one cell.
    radius = std::max(radius, 0);
    for (int i = 0; i < count; i++) {
        // 2 * radius + 1 values cover both sides and the middle: radius 2 draws 0 to 4, which puts
        // x between cellX - 2 and cellX + 2.
        int dx = RandomInt(2 * radius + 1);
        int dy = RandomInt(2 * radius + 1);
        int x = cellX - radius + dx, y = cellY - radius + dy;
        if (x < 1 || x > width - 2 || y < 1 || y > height - 2)
            continue;
        Horse* creature = new Horse();
        creature->InitFromPopulation(species, 0, -1);
        // The age is drawn from the creature's own lifespan, so InitFromPopulation has to come
        // first.
        creature->age = RandomInt(creature->lifespan - 1);
        creature->herd = herd;
        creature->populationName = species;
        WildAI* wild = new WildAI();
        wild->Attach(creature, false);
        PlaceEntity(wild, x, y);
    }
}

// Replaces each post tile by fence edges and the ground of a neighbour. The scan goes right and
// down, so the posts it looks ahead to are still unconverted, while the cells it copies from,
// above or to the left, are already finished.
void World::ApplyFenceTiles()
{
    int plain = TerrainSprite(1);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            Cell& cell = cells[x + y * width];
            if (cell.kind != kTerrainFencePost)
                continue;
            // Plain ground is the fallback. It stays for a lone post, whose source is the cell
            // itself, and for posts in the last row or column.
            cell.kind = kTerrainPlain;
            cell.sprite = plain;
            if (x >= width - 1 || y >= height - 1)
                continue;
            int sx = x, sy = y;
            // Posts at (4, 3) and (5, 3) give (4, 3) a top fence and the ground of (4, 2). With a
            // post below as well, both edges are set and the ground comes from (3, 2).
            if (cells[x + 1 + y * width].kind == kTerrainFencePost) {
                cell.fenceTop = true;
                sy -= 1;
            }
            if (cells[x + (y + 1) * width].kind == kTerrainFencePost) {
                cell.fenceLeft = true;
                sx -= 1;
            }
            // The reader rejects posts whose source lies outside the grid.
            if (sx < 0 || sy < 0)
                continue;
            const Cell& source = cells[sx + sy * width];
            cell.kind = source.kind;
            cell.sprite = source.sprite;
        }
    }
}

// Turns the outermost ring into border rock without fences or food. Water keeps its sprite, so the
// sea still looks like sea up to the edge although it now blocks as rock.
void World::PaintBorder()
{
    int plain = TextureIndex("Plain");
    auto paint = [&](int x, int y) {
        Cell& cell = cells[x + y * width];
        cell.fenceTop = cell.fenceLeft = false;
        cell.food = 0;
        // Corners are painted twice. Without this return the second visit would find rock instead
        // of water and give a water corner the plain sprite.
        if (cell.kind == kTerrainBorderRock)
            return;
        if (cell.kind != kTerrainWater)
            cell.sprite = plain;
        cell.kind = kTerrainBorderRock;
    };
    for (int y = 0; y < height; y++)
        paint(0, y);
    for (int y = 0; y < height; y++)
        paint(width - 1, y);
    for (int x = 0; x < width; x++)
        paint(x, 0);
    for (int x = 0; x < width; x++)
        paint(x, height - 1);
}

// Picks the sprites for the grass kinds, five textures to a kind. When loading, the cells' food is
// left untouched; a new game fills it here.
void World::InitGrass(bool loading)
{
    int grass = TextureIndex("Grass");
    for (int i = 0; i < width * height; i++) {
        Cell& cell = cells[i];
        switch (cell.kind) {
        case 1: cell.sprite = grass + 0; break;
        case 3: cell.sprite = grass + 5; break;
        case 9: cell.sprite = grass + 10; break;
        case 10: cell.sprite = grass + 15; break;
        case 11: cell.sprite = grass + 20; break;
        case 12: cell.sprite = grass + 25; break;
        case 2: cell.sprite = grass + 30; break;
        default: break;
        }
        if (loading)
            continue;
        int maxFood = TerrainMaxFood(cell.kind);
        // Full plants start at their maximum, the others at a random amount below it. The check
        // above keeps kinds without food away from RandomInt.
        if (maxFood > 0)
            cell.food = cell.kind == kTerrainFullPlant ? maxFood : RandomInt(maxFood);
    }
}

// Sets sprites from what each object is, for buildings and holes in items. It reads the ground
// under holes, so the grid has to be in place.
void World::SetBuildingSprites()
{
    int firstBuilding = TextureIndex("locs") + 1;
    int hole = TextureIndex("Hole");
    for (MapActor* object : items) {
        if (object->kind == kEntityBuilding) {
            object->sprite = firstBuilding + object->subKind;
            Location* place = object->subKind >= 0 && object->subKind < kLocationSlots ? locations[object->subKind]
                                                                                         : nullptr;
            // The second picture is found by name: a shortName of "Farm" looks up "LocFarm2". A
            // building whose subKind has no place keeps its altSprite unchanged.
            if (place)
                object->altSprite = FindTexture(StrFormat("Loc%s2", place->shortName.c_str()));
        } else if (object->kind == kEntityHole) {
            Cell* under = CellAtPoint(object->centre);
            object->sprite = hole + (under->kind == kTerrainVialGround ? 1 : 0);
        }
    }
}
