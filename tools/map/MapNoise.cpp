/*
 * Gives the map builder repeatable noise and distances between cells. Fbm layers ValueNoise, which
 * blends CellNoise values from the four corners of a grid cell, so the same position and seed give
 * the same result. DistanceField turns a test on cell kinds into a mask and hands it to
 * DistanceFromMask, which spreads outward from the marked cells. Nothing is kept between calls,
 * and the map is only read.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "tools/map/MapBuild.h"

float CellNoise(int x, int y, int seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    // Multiplying carries changes only toward the higher bits, so the shifts fold them back into
    // the low 24 bits, the ones kept below.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise(float x, float y, float cell, int seed)
{
    float fx = x / cell, fy = y / cell;
    // Rounding down, not toward zero, keeps tx and ty within 0 to 1 left of the origin: x = -5
    // with cell = 10 gives ix = -1 and tx = 0.5.
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - float(ix), ty = fy - float(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = CellNoise(ix, iy, seed), b = CellNoise(ix + 1, iy, seed);
    float c = CellNoise(ix, iy + 1, seed), d = CellNoise(ix + 1, iy + 1, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, float cell, int octaves, int seed)
{
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, cell, seed + o * 101) * weight;
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result within 0 to 1. At
    // least one octave is needed, or this becomes 0 / 0.
    return sum / total;
}

int CellDistance(int ax, int ay, int bx, int by)
{
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}

std::vector<int> DistanceFromMask(const IslandMap& map, const std::vector<char>& sources, bool diagonals,
                                  int reach)
{
    std::vector<int> dist(map.tiles.size(), kFarCells);
    std::deque<int> open;
    for (size_t i = 0; i < sources.size() && i < dist.size(); ++i)
        if (sources[i]) {
            dist[i] = 0;
            open.push_back(int(i));
        }
    const int dx[] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[] = {0, 0, 1, -1, 1, -1, 1, -1};
    // The four straight steps must stay first in the offset tables, because without diagonals only
    // that half is used.
    const int neighbours = diagonals ? 8 : 4;
    while (!open.empty()) {
        int i = open.front();
        open.pop_front();
        // A cell at the reach keeps its distance but spreads no further, so cells beyond it stay
        // at kFarCells.
        if (dist[i] >= reach)
            continue;
        int x = i % map.width, y = i / map.width;
        for (int k = 0; k < neighbours; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (!map.Inside(nx, ny))
                continue;
            int j = ny * map.width + nx;
            if (dist[j] > dist[i] + 1) {
                dist[j] = dist[i] + 1;
                open.push_back(j);
            }
        }
    }
    return dist;
}

std::vector<int> DistanceField(const IslandMap& map, bool (*source)(int kind))
{
    std::vector<char> sources(map.tiles.size(), 0);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            sources[size_t(y) * map.width + x] = source(map.Kind(x, y)) ? 1 : 0;
    // With straight steps only, a cell two across and one down from a source is 3 away, where
    // CellDistance would say 2. If no cell passes the test, the whole field stays at kFarCells.
    return DistanceFromMask(map, sources, false, kFarCells);
}
