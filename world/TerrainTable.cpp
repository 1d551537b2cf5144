/*
 * Keeps a constant row of data for each terrain kind and looks up its food limit and block flags,
 * giving 0 for a kind outside the table.
 */
#include "world/Cell.h"

// The lookups go by array position, and each row's first number repeats it, so rows must stay in
// order.
const TerrainRow TerrainTable[kTerrainKinds] = {
    {0, 0, 0, 0, 0, 0},     {1, 0, 20, 5, 10, 10},  {2, 0, 20, 5, 10, 10},  {3, 0, 20, 5, 10, 10},
    {4, 0, 0, 0, 0, 0},     {5, 0, 0, 0, 0, 0},     {6, 1, 0, 0, 0, 0},     {7, 0, 0, 0, 0, 0},
    {8, 0, 0, 0, 0, 0},     {9, 0, 180, 45, 10, 10}, {10, 0, 80, 20, 10, 10}, {11, 0, 120, 30, 10, 10},
    {12, 0, 80, 20, 10, 10}, {13, 0, 0, 0, 0, 0},    {14, 16, 0, 0, 0, 0},   {15, 2, 0, 0, 0, 0},
    {16, 2, 0, 0, 0, 0},    {17, 2, 0, 0, 0, 0},    {18, 2, 0, 0, 0, 0},    {19, 0, 0, 0, 0, 0},
    {20, 0, 0, 0, 0, 0},
};

int TerrainMaxFood(int kind)
{
    return kind >= 0 && kind < kTerrainKinds ? TerrainTable[kind].maxFood : 0;
}

int TerrainBlockFlags(int kind)
{
    return kind >= 0 && kind < kTerrainKinds ? TerrainTable[kind].blockFlags : 0;
}
