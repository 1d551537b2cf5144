#pragma once
// The island's cells in the save file, run-length coded: a run of open water is
// byte 63 and a count, a plain cell one byte 59..62, any other cell its kind
// byte (0x40 fence on top, 0x80 fence on the left), its sprite byte and, for
// kinds that grow food, a food byte.
#include "world/Cell.h"

#include <cstdint>
#include <vector>

class SaveCursor;

struct CellCode {
    int kind = 0;
    int sprite = -1;
    int food = 0;
    bool fenceTop = false;
    bool fenceLeft = false;
};

// Texture indices of the sprites the coding names (all below 256).
struct TerrainSprites {
    int water = -1;
    int plain = -1;  // the first of the four plain sprites
    int pond = -1;
};

void WriteCells(const std::vector<CellCode>& cells, const TerrainSprites& sprites);
// Fills every cell of the (already sized) list. The caller has checked the file.
void ReadCells(std::vector<CellCode>& cells, const TerrainSprites& sprites);
// The coded cells of a checked file: exactly count cells, kinds inside the table.
bool CheckCells(SaveCursor& in, int64_t count);
