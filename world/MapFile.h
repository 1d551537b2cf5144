#pragma once
// Reading the island map, a Tiled .tmx document: the grid size, the terrain
// layer's tile numbers and the tile objects that place buildings, the truck,
// the vial site, herds and items. The reader checks the whole document before
// the World uses any of it, so a damaged map gives one clear message.
#include <string>
#include <utility>
#include <vector>

constexpr int kMapTileCount = 70;
constexpr int kMinMapSide = 3;
constexpr int kMaxMapSide = 4096;

// Object gids.
constexpr int kGidFirstPlace = 97;
constexpr int kGidLastPlace = 144;
constexpr int kGidTruck = 145;
constexpr int kGidVialSite = 153;
constexpr int kGidIgnored = 154;

// A herd without these properties.
constexpr int kDefaultHerdCount = 10;
constexpr int kDefaultHerdRadius = 10;

// (Named apart from the map generator's MapObject: both are linked into the tests.)
struct MapFileObject {
    int x = 0, y = 0; // with the group's offsets added; y is the tile's bottom edge
    int gid = 0;
    std::string type;
    std::vector<std::pair<std::string, std::string>> properties; // name, value
    int cellX = 0, cellY = 0;
};

// One child of the map element that the game reads, in document order.
struct MapElement {
    bool isLayer = false;
    std::vector<int> tileNumbers; // a layer's numbers in row order
    std::vector<MapFileObject> objects;
};

struct MapFile {
    int width = 0, height = 0;
    std::vector<MapElement> elements;
};

// Parses a zero-terminated copy of the text. False with a message naming the
// problem when the map is malformed: among others an object placed beyond any
// grid, a herd scattered wider than the largest grid, herds together larger
// than the grid has cells, or, when knownPopulation is given, a herd of a
// population it denies. The file's own text in a message has its non-printing
// bytes escaped.
bool ParseMapFile(const char* text, int size, MapFile* out, std::string* error,
                  bool (*knownPopulation)(const std::string& population) = nullptr);

// The terrain kind of tile index j (tile number - 1), 0..69.
int TerrainKindOfTile(int tileIndex);

// True for the gids that place a herd of wild creatures.
bool IsHerdGid(int gid);

// A property value as an integer: 0 when it is not a number.
int PropertyInt(const std::string& value);

// A herd object's count and radius properties, or their defaults.
int HerdCount(const MapFileObject& herd);
int HerdRadius(const MapFileObject& herd);

// False with a message when a herd is of a population that known() denies.
bool CheckHerdPopulations(const MapFile& map, bool (*known)(const std::string& population), std::string* error);
