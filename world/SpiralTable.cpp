/*
 * Fills the table in grid order, looks up the inner neighbours' offsets while an entry's index
 * still equals its position, and only then sorts it near to far. After the sort, innerA and innerB
 * remain grid positions, not table indices.
 */
#include "world/SpiralTable.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

SpiralEntry SpiralTable[kSpiralEntries];
uint8_t SpiralBlocked[kSpiralEntries];

namespace {
int Position(int dx, int dy)
{
    return (dy + kSpiralRadius) * kSpiralSide + (dx + kSpiralRadius);
}

int TowardZero(int d)
{
    return d > 0 ? d - 1 : d < 0 ? d + 1 : d;
}
} // namespace

void BuildSpiralTable()
{
    for (int dy = -kSpiralRadius; dy <= kSpiralRadius; dy++) {
        for (int dx = -kSpiralRadius; dx <= kSpiralRadius; dx++) {
            SpiralEntry& e = SpiralTable[Position(dx, dy)];
            e = SpiralEntry{};
            e.position = Position(dx, dy);
            e.dx = dx;
            e.dy = dy;
            // From (3, -5) the longer axis gives innerA (3, -4) and innerB (2, -4). A tie steps
            // along x, and the centre takes (-1, 0).
            if (std::abs(dy) > std::abs(dx))
                e.innerA = Position(dx, TowardZero(dy));
            else
                e.innerA = dx == 0 ? Position(-1, dy) : Position(TowardZero(dx), dy);
            e.innerB = dx != 0 && dy != 0 ? Position(TowardZero(dx), TowardZero(dy)) : 0;
            e.ring = std::max(std::abs(dx), std::abs(dy));
        }
    }
    for (SpiralEntry& e : SpiralTable) {
        const SpiralEntry& a = SpiralTable[e.innerA];
        const SpiralEntry& b = SpiralTable[e.innerB];
        e.innerADx = a.dx;
        e.innerADy = a.dy;
        e.innerBDx = b.dx;
        e.innerBDy = b.dy;
    }
    // Comparing the signed offsets last leaves no ties, so the order is fully determined.
    std::sort(SpiralTable, SpiralTable + kSpiralEntries, [](const SpiralEntry& a, const SpiralEntry& b) {
        return std::make_tuple(a.ring, std::abs(a.dx), std::abs(a.dy), a.dx, a.dy) <
               std::make_tuple(b.ring, std::abs(b.dx), std::abs(b.dy), b.dx, b.dy);
    });
}
