#pragma once
// The island grid's records: one cell of terrain, the terrain table its kind
// indexes, the yearly census, tool slots and buried items.
#include <box2d/b2_math.h>

#include <cstdint>

class MapActor;

constexpr int kCellSize = 32;
constexpr int kTerrainKinds = 21;

// Terrain kinds the code names.
constexpr int kTerrainPlain = 0;
constexpr int kTerrainGrass = 1;
constexpr int kTerrainMutantGrass = 2;
constexpr int kTerrainSwampGrass = 3;
constexpr int kTerrainVialGround = 4;
constexpr int kTerrainWater = 6;
constexpr int kTerrainAppleTree = 10;
constexpr int kTerrainFullPlant = 12;
constexpr int kTerrainDen = 13;
constexpr int kTerrainCave = 14;
constexpr int kTerrainBorderRock = 15;
constexpr int kTerrainFencePost = 19;
constexpr int kTerrainPond = 20;

// Movement mask bits, tested against a terrain's blockFlags and against fences.
constexpr int kMoveWater = 1;
constexpr int kMoveRock = 2;
constexpr int kMoveFences = 4;
constexpr int kMoveBreaksFences = 8;
constexpr int kMoveCave = 16;

struct Cell {
    int32_t kind = 0;
    int32_t food = 0;
    int32_t sprite = -1;
    bool fenceTop = false;
    bool fenceLeft = false;
    MapActor* firstEntity = nullptr;
    int32_t creaturesGrazing = 0;
    int32_t creaturesHeading = 0;
    int32_t plantFood = 0;
    int32_t meatFood = 0;
};

struct TerrainRow {
    int32_t id;
    int32_t blockFlags;
    int32_t maxFood;
    int32_t growStep;
    int32_t growChanceFed;
    int32_t growChanceBare;
};

extern const TerrainRow TerrainTable[kTerrainKinds];

// The row's maxFood; 0 for a kind outside the table.
int TerrainMaxFood(int kind);
// The row's blockFlags; 0 for a kind outside the table. Inline: every search
// step asks it.
inline int TerrainBlockFlags(int kind)
{
    return kind >= 0 && kind < kTerrainKinds ? TerrainTable[kind].blockFlags : 0;
}

struct EcoRecord {
    int32_t totalFood = 0;
    int32_t herbivores = 0;
    int32_t carnivores = 0;
    int32_t geneDiversity = 0;
};

struct ToolSlot {
    int32_t count = 0;
    bool infinite = false;
    bool shown = false;
};

struct BuriedItem {
    int32_t cell = 0;
    int32_t itemKind = -1;
};

// Centre of cell (x, y) in map units.
inline b2Vec2 CellCentre(int x, int y)
{
    return b2Vec2(float(kCellSize * x + kCellSize / 2), float(kCellSize * y + kCellSize / 2));
}
