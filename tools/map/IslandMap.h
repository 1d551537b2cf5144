#pragma once
// The island as the map file describes it: a grid of terrain tile numbers and the
// tile objects standing on it. Built in code from a fixed seed, written as Tiled
// TMX by make_map and drawn as the zoologist's wall map by make_art.
#include <optional>
#include <set>
#include <string>
#include <vector>

// Tile numbers of the terrain layer (tile index + 1; the order of terrain.png).
namespace tile {
constexpr int kPlain = 1;        // 1..4 plain ground variants
constexpr int kGrass = 5;
constexpr int kBog = 6;
constexpr int kPlum = 7;         // food plant (kind 11)
constexpr int kOrange = 8;       // food plant that starts full (kind 12)
constexpr int kWater = 9;
constexpr int kPond = 10;
constexpr int kSand = 14;        // 14, 15
constexpr int kRock = 17;        // kind 15; the game picks one of four looks
constexpr int kPine = 25;        // food plant (kind 9)
constexpr int kApple = 26;
constexpr int kDen = 27;
constexpr int kCave = 28;
constexpr int kFenceRow = 29;    // fence post tiles, joined into fences on load
constexpr int kFenceColumn = 30;
constexpr int kSoftRock = 33;
constexpr int kBeach = 34;       // 34..48: sand with the sea on given sides
constexpr int kBlueRock = 49;
constexpr int kForest = 50;      // 50..64: canopy, open toward given sides
constexpr int kVialGround = 65;  // 65, 66
constexpr int kRedRock = 67;
constexpr int kMutantGrass = 70;
constexpr int kCount = 70;
}

// Cell kinds the game gives each tile number (its terrain table rows).
int TileKind(int tileNumber);
bool KindIsWater(int kind);      // where creatures drown
bool KindBlocksLand(int kind);   // water, rock or cave: stops a walking land creature
bool KindIsRock(int kind);
bool KindHasFood(int kind);

// Object gids of the map file.
namespace gid {
constexpr int kFirstPlace = 97;  // + place kind
constexpr int kTruck = 145;
constexpr int kHorseHerd = 146;
constexpr int kGrazerHerd = 147;
constexpr int kHunterHerd = 148;
constexpr int kSwimmerHerd = 149;
constexpr int kVialSite = 153;
constexpr int kMarker = 154;     // ignored by the game: carries buried and lying items
}

struct MapObject
{
    int gid = 0;
    int cellX = 0, cellY = 0;
    std::string type;   // herds: the population; others name what they are
    std::string name;   // shown in the map editor
    int count = -1;     // herd properties, -1 = not written
    int radius = -1;
    std::string herd;
    int buried = -1;    // item kinds, -1 = none
    int item = -1;
};

struct IslandMap
{
    int width = 0, height = 0;
    std::vector<int> tiles;  // tile numbers, row by row
    std::vector<MapObject> objects;
    std::vector<char> road;  // 1 on the cells of the sandy roads (not written to the file)

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int Tile(int x, int y) const { return tiles[size_t(y) * width + x]; }
    int Kind(int x, int y) const { return TileKind(Tile(x, y)); }
    void Set(int x, int y, int tileNumber) { tiles[size_t(y) * width + x] = tileNumber; }
    const MapObject* Place(int kind) const;
};

// The zoologist's wall picture shows this window of cells (the game dots it).
constexpr int kPosterX = 16, kPosterY = 49, kPosterW = 353, kPosterH = 162;

// The whole island, always the same.
IslandMap BuildIsland();

// Every layout rule the game's code relies on; an empty list means the map is good.
std::vector<std::string> CheckIsland(const IslandMap& map, const std::set<std::string>& populations);

// Where the truck, driven from the centre of one cell straight to the centre of
// another, is first turned aside or stopped: the cell that refused its box, and
// what is there ("water", "rock", "a cave", "a fence" or "the map's edge").
struct DriveStop
{
    int cellX = 0, cellY = 0;
    std::string what;
};
std::optional<DriveStop> StraightDriveStop(const IslandMap& map, int fromX, int fromY, int toX, int toY);

// The map as a Tiled TMX document the game's map reader accepts.
std::string IslandTmx(const IslandMap& map, int terrainImageW, int terrainImageH);
