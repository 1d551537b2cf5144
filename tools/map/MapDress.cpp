// Beach and forest-edge looks: a sand cell shows the water on the sides where
// water lies, a canopy cell opens toward the meadow beside it.
#include "tools/map/MapBuild.h"

namespace {
// Side bits: 1 top, 2 right, 4 bottom, 8 left.
int SidesWhere(const IslandMap& map, int x, int y, bool (*test)(int kind))
{
    // Cells outside the map set no bit, so the map's border counts neither as water nor as meadow.
    // Water above and to the left gives 1 | 8 = 9, which BeachTile turns into kBeach + 8.
    int bits = 0;
    const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (map.Inside(nx, ny) && test(map.Kind(nx, ny)))
            bits |= 1 << k;
    }
    return bits;
}

bool Water(int kind)
{
    return kind == 6;
}

bool NotCanopy(int kind)
{
    return kind != 8;
}

int BeachTile(const IslandMap& map, int x, int y)
{
    // Tile offsets from the first beach tile by the sides that meet the water.
    switch (SidesWhere(map, x, y, Water)) {
    case 1: return tile::kBeach + 1;
    case 2: return tile::kBeach + 2;
    case 4: return tile::kBeach + 3;
    case 8: return tile::kBeach + 4;
    case 3: return tile::kBeach + 5;
    case 6: return tile::kBeach + 6;
    case 12: return tile::kBeach + 7;
    case 9: return tile::kBeach + 8;
    case 5: return tile::kBeach + 14;
    case 0: break;
    // Three or four wet sides, or water on just the left and right (10), land here. DressEdges
    // floods such sand beforehand, but it skips the outermost cells and stops after two passes, so
    // some can remain.
    default: return tile::kBeach;
    }
    // No side is wet from here on, so only a corner can touch water. With several wet corners the
    // first one tested wins.
    auto wet = [&](int dx, int dy) { return map.Inside(x + dx, y + dy) && Water(map.Kind(x + dx, y + dy)); };
    if (wet(-1, -1))
        return tile::kBeach + 9;
    if (wet(1, -1))
        return tile::kBeach + 10;
    if (wet(1, 1))
        return tile::kBeach + 11;
    if (wet(-1, 1))
        return tile::kBeach + 12;
    return (x * 7 + y * 3) % 5 == 0 ? tile::kSand + 1 : tile::kBeach;
}

int ForestTile(const IslandMap& map, int x, int y)
{
    // Openings on two opposite sides, 5 and 10, both have a tile of their own. Three or four open
    // sides do not and fall back to kPine.
    switch (SidesWhere(map, x, y, NotCanopy)) {
    case 1: return tile::kForest + 3;
    case 2: return tile::kForest + 4;
    case 4: return tile::kForest + 5;
    case 8: return tile::kForest + 6;
    case 3: return tile::kForest + 7;
    case 6: return tile::kForest + 8;
    case 12: return tile::kForest + 9;
    case 9: return tile::kForest + 10;
    case 5: return tile::kForest + 11;
    case 10: return tile::kForest + 12;
    case 0: break;
    default: return tile::kPine;
    }
    const int closed[] = {0, 1, 2, 13, 14};
    return tile::kForest + closed[(x * 5 + y * 11) % 5];
}
}

void DressEdges(IslandMap& map)
{
    // Sand that would have water on three sides becomes water first.
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 1; y < map.height - 1; ++y)
            for (int x = 1; x < map.width - 1; ++x) {
                int t = map.Tile(x, y);
                bool sand = t == tile::kSand || (t >= tile::kBeach && t < tile::kBeach + 15);
                // The sides are read from the map while this scan changes it, so direction
                // matters. A one-cell-wide spit pointing left can vanish in a single pass, while
                // one pointing right loses just its tip in each pass.
                int sides = SidesWhere(map, x, y, Water);
                // 10 is listed with the three-sided cases because BeachTile has a strip tile for
                // water above and below (5) but none for water left and right.
                if (sand && (sides == 7 || sides == 11 || sides == 13 || sides == 14 || sides == 15 || sides == 10))
                    map.Set(x, y, tile::kWater);
            }
    // New tiles go into a copy, so a cell picks its look from the flooded map and not from
    // neighbours already dressed in this loop.
    std::vector<int> looks(map.tiles);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            int kind = map.Kind(x, y);
            int t = map.Tile(x, y);
            bool beachSand = kind == 7 && (t == tile::kSand || (t >= tile::kBeach && t < tile::kBeach + 15));
            if (beachSand) {
                bool nearWater = false;
                // Diagonal neighbours count too, since BeachTile has corner tiles. Sand with no
                // water in this block keeps the tile it had.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nearWater = nearWater || (map.Inside(x + dx, y + dy) && Water(map.Kind(x + dx, y + dy)));
                if (nearWater)
                    looks[size_t(y) * map.width + x] = BeachTile(map, x, y);
            } else if (kind == 8) {
                looks[size_t(y) * map.width + x] = ForestTile(map, x, y);
            }
        }
    map.tiles = looks;
}
