#pragma once
// The near-to-far order of the cells around a centre within 12 rings, which
// every ecosystem search walks, with each cell's neighbours toward the centre.
#include <cstdint>

constexpr int kSpiralRadius = 12;
constexpr int kSpiralSide = 2 * kSpiralRadius + 1;
constexpr int kSpiralEntries = kSpiralSide * kSpiralSide;
constexpr int kSpiralCentre = kSpiralRadius * kSpiralSide + kSpiralRadius;

struct SpiralEntry {
    int32_t position; // (dy + 12) * 25 + (dx + 12)
    int32_t dx, dy;
    int32_t innerA;   // neighbour one step toward the centre along the longer axis
    int32_t innerB;   // diagonal neighbour toward the centre; 0 for none
    int32_t ring;     // max(|dx|, |dy|)
    int32_t innerADx, innerADy, innerBDx, innerBDy;
};

extern SpiralEntry SpiralTable[kSpiralEntries];
// Cells of the running search found unreachable, by grid position.
extern uint8_t SpiralBlocked[kSpiralEntries];

void BuildSpiralTable();
