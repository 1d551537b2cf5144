#pragma once
// Shared by the steps that build the island: deterministic noise and grid helpers.
#include <cstdint>
#include <vector>

#include "tools/map/IslandMap.h"

// Hash noise in 0..1, the same on every machine.
float CellNoise(int x, int y, int seed);
// Smooth value noise in 0..1 with features about `cell` cells across.
float ValueNoise(float x, float y, float cell, int seed);
// Sum of octaves of value noise, in 0..1.
float Fbm(float x, float y, float cell, int octaves, int seed);

struct Cell2
{
    int x, y;
};

// Chebyshev distance in cells.
int CellDistance(int ax, int ay, int bx, int by);

// Distance in 4-neighbour steps from every cell to the nearest cell the test
// accepts (0 on those cells); cells the walk cannot reach keep a large value.
// Steps from the nearest source cell (kFarCells where none reaches); the search
// stops spreading from cells at `reach` steps.
constexpr int kFarCells = 1 << 20;
std::vector<int> DistanceFromMask(const IslandMap& map, const std::vector<char>& sources, bool diagonals,
                                  int reach);
std::vector<int> DistanceField(const IslandMap& map, bool (*source)(int kind));

// Terrain steps, in order.
void BuildTerrain(IslandMap& map);
// Places, roads, paddocks, herds and items; the terrain around them is prepared here.
void BuildPlaces(IslandMap& map);

// Picks the beach or forest look of sand and canopy cells from their neighbours.
void DressEdges(IslandMap& map);
