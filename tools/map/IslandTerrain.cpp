// The island's ground: the coastline inside the zoologist's poster window, a
// mountain spine with caves, lakes and rivers running to the sea, beaches,
// forests, meadows with food plants, bogs by the water, and the sealed rock
// pocket of the vial world in the northern sea.
#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/map/MapBuild.h"

namespace {
constexpr int kSeed = 1907;

// Land inside the poster window, a few cells off its edges.
constexpr int kLandX0 = kPosterX + 4, kLandX1 = kPosterX + kPosterW - 5;
constexpr int kLandY0 = kPosterY + 3, kLandY1 = kPosterY + kPosterH - 4;

bool IsWaterKind(int kind)
{
    return kind == 6;
}

float Landness(int x, int y)
{
    float u = (float(x) - 190.0f) / 200.0f, v = (float(y) - 131.0f) / 80.0f;
    // the west is fuller, the east end thins into a long arm
    if (u > 0)
        v *= 1.0f + 0.45f * u;
    float d = std::sqrt(u * u + v * v);
    float n = Fbm(float(x), float(y), 44, 4, kSeed) - 0.5f;
    float bays = Fbm(float(x), float(y), 16, 2, kSeed + 7) - 0.5f;
    // the coast bends away from the poster's edges
    int margin = std::min(std::min(x - kLandX0, kLandX1 - x), std::min(y - kLandY0, kLandY1 - y));
    float edge = margin < 10 ? 0.06f * float(10 - margin) : 0.0f;
    return 1.0f - d + 0.7f * n + 0.18f * bays - edge;
}

// Connected groups of cells that pass a test, as lists of cell indices.
template <typename Test>
std::vector<std::vector<int>> Groups(const IslandMap& map, Test test)
{
    std::vector<char> seen(map.tiles.size(), 0);
    std::vector<std::vector<int>> groups;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int start = 0; start < int(map.tiles.size()); ++start) {
        if (seen[start] || !test(start % map.width, start / map.width))
            continue;
        std::vector<int> group;
        std::deque<int> open{start};
        seen[start] = 1;
        while (!open.empty()) {
            int i = open.front();
            open.pop_front();
            group.push_back(i);
            int x = i % map.width, y = i / map.width;
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (!map.Inside(nx, ny))
                    continue;
                int j = ny * map.width + nx;
                if (!seen[j] && test(nx, ny)) {
                    seen[j] = 1;
                    open.push_back(j);
                }
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

void ShapeCoast(IslandMap& map)
{
    for (int y = kLandY0; y <= kLandY1; ++y)
        for (int x = kLandX0; x <= kLandX1; ++x)
            if (Landness(x, y) > 0.12f)
                map.Set(x, y, tile::kGrass);
    // Specks of land and pinholes of water only make noise.
    for (const auto& group : Groups(map, [&](int x, int y) { return map.Kind(x, y) != 6; }))
        if (group.size() < 40)
            for (int i : group)
                map.tiles[i] = tile::kWater;
    for (const auto& group : Groups(map, [&](int x, int y) { return map.Kind(x, y) == 6; }))
        if (group.size() < 60)
            for (int i : group)
                map.tiles[i] = tile::kGrass;
}

// Rock in a few massifs, their flanks broken up by ridged noise.
void RaiseMountains(IslandMap& map, const std::vector<int>& coast)
{
    struct Massif
    {
        float x, y, r;
    };
    const Massif massifs[] = {{248, 98, 24}, {146, 170, 12}, {318, 146, 13}, {84, 100, 10}, {206, 160, 8}};
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            int d = coast[size_t(y) * map.width + x];
            if (d < 5)
                continue;
            float ridge = 1.0f - std::fabs(2.0f * Fbm(float(x), float(y), 26, 3, kSeed + 21) - 1.0f);
            float lift = 0;
            for (const Massif& m : massifs) {
                float q = (std::pow(float(x) - m.x, 2.0f) + std::pow(float(y) - m.y, 2.0f)) / (m.r * m.r);
                lift = std::max(lift, std::exp(-q));
            }
            float score = lift + 0.45f * (ridge - 0.5f) + 0.25f * (Fbm(float(x), float(y), 9, 2, kSeed + 22) - 0.5f);
            if (score > 0.5f) {
                float kindNoise = Fbm(float(x), float(y), 18, 2, kSeed + 23);
                // tiles 17..20 are the four looks of the same rock
                int rock = tile::kRock + int(CellNoise(x, y, kSeed + 24) * 4.0f) % 4;
                if (kindNoise > 0.68f)
                    rock = tile::kBlueRock;
                else if (kindNoise < 0.3f)
                    rock = tile::kRedRock;
                map.Set(x, y, rock);
            }
        }
    // Loose rock to dig through at the foot of the mountains.
    for (int y = 1; y < map.height - 1; ++y)
        for (int x = 1; x < map.width - 1; ++x)
            if (map.Kind(x, y) == 15 && CellNoise(x, y, kSeed + 25) < 0.3f) {
                bool edge = false;
                for (int k = -1; k <= 1; ++k)
                    edge = edge || !KindIsRock(map.Kind(x + k, y)) || !KindIsRock(map.Kind(x, y + k));
                if (edge)
                    map.Set(x, y, tile::kSoftRock);
            }
}

void DigLakes(IslandMap& map, const std::vector<int>& coast, const std::vector<char>& sea)
{
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            if (coast[size_t(y) * map.width + x] < 7 || KindIsRock(map.Kind(x, y)))
                continue;
            if (Fbm(float(x), float(y), 20, 3, kSeed + 31) < 0.2f)
                map.Set(x, y, tile::kWater);
        }
    // Lakes too small to be more than puddles, or touching the rock, go.
    for (const auto& group : Groups(map, [&](int x, int y) { return map.Kind(x, y) == 6 && !sea[size_t(y) * map.width + x]; }))
        if (group.size() < 10)
            for (int i : group)
                map.tiles[i] = tile::kGrass;
}

// A river from a spring to the sea, meandering but drawn toward the coast.
void RunRiver(IslandMap& map, const std::vector<int>& coast, int x, int y, int seed)
{
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    std::vector<char> visited(map.tiles.size(), 0);
    for (int step = 0; step < 600; ++step) {
        int d = coast[size_t(y) * map.width + x];
        if (d == 0)
            return;
        visited[size_t(y) * map.width + x] = 1;
        if (!KindIsRock(map.Kind(x, y)))
            map.Set(x, y, tile::kWater);
        int best = -1;
        float bestScore = 1e9f;
        for (int k = 0; k < 4; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (!map.Inside(nx, ny) || visited[size_t(ny) * map.width + nx])
                continue;
            float score = 0.5f * float(coast[size_t(ny) * map.width + nx]) + 14.0f * ValueNoise(float(nx), float(ny), 11, seed) +
                          (KindIsRock(map.Kind(nx, ny)) ? 20.0f : 0.0f);
            if (score < bestScore) {
                bestScore = score;
                best = k;
            }
        }
        if (best < 0)
            return;
        x += dx[best];
        y += dy[best];
    }
}

void RunRivers(IslandMap& map, const std::vector<int>& coast)
{
    struct Spring
    {
        int x, y;
    };
    const Spring springs[] = {{230, 108}, {270, 84}, {150, 160}, {90, 108}, {306, 140}, {222, 92}};
    int seed = kSeed + 40;
    for (const Spring& s : springs) {
        // start at the nearest open cell to the spring
        int bx = s.x, by = s.y, bestD = 1 << 20;
        for (int y = s.y - 6; y <= s.y + 6; ++y)
            for (int x = s.x - 6; x <= s.x + 6; ++x)
                if (map.Inside(x, y) && map.Kind(x, y) != 6 && !KindIsRock(map.Kind(x, y)) &&
                    coast[size_t(y) * map.width + x] > 4) {
                    int d = std::abs(x - s.x) + std::abs(y - s.y);
                    if (d < bestD) {
                        bestD = d;
                        bx = x;
                        by = y;
                    }
                }
        if (bestD < (1 << 20))
            RunRiver(map, coast, bx, by, seed++);
    }
}

// Sand along the sea, a little wider where the noise says so.
void LayBeaches(IslandMap& map, const std::vector<char>& seaMask)
{
    std::vector<int> sea = DistanceFromMask(map, seaMask, true, 3);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            int d = sea[size_t(y) * map.width + x];
            int kind = map.Kind(x, y);
            if (d == 0 || IsWaterKind(kind))
                continue;
            bool wide = Fbm(float(x), float(y), 10, 2, kSeed + 51) > 0.55f;
            if (d == 1 || (d == 2 && wide))
                map.Set(x, y, tile::kSand);
        }
}

// Forest, bog and meadow on the remaining ground.
void Plant(IslandMap& map)
{
    std::vector<int> water = DistanceField(map, [](int kind) { return kind == 6; });
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            if (map.Tile(x, y) != tile::kGrass)
                continue;
            int wet = water[size_t(y) * map.width + x];
            float moist = Fbm(float(x), float(y), 30, 3, kSeed + 61) + (wet <= 3 ? 0.08f : 0.0f);
            // the east end is drier
            moist -= std::max(0.0f, (float(x) - 290.0f) / 400.0f);
            float r = CellNoise(x, y, kSeed + 63);
            if (wet <= 2 && moist > 0.5f && Fbm(float(x), float(y), 8, 2, kSeed + 65) > 0.55f)
                map.Set(x, y, tile::kBog);
            else if (moist > 0.72f && r < 0.82f)
                map.Set(x, y, tile::kForest);
            // Food plants and grass are kept sparse enough that the herds meet
            // their limits within a few decades, not after the island is eaten bare.
            else if (moist > 0.62f)
                map.Set(x, y, r < 0.1f ? tile::kPine : (r < 0.45f ? tile::kGrass : tile::kPlain + int(r * 16.0f) % 4));
            else if (Fbm(float(x), float(y), 14, 2, kSeed + 67) > 0.5f)
                map.Set(x, y, tile::kPlain + int(r * 4.0f) % 4);
            else if (r < 0.03f)
                map.Set(x, y, r < 0.015f ? tile::kPlum : tile::kOrange);
            else if (r < 0.045f)
                map.Set(x, y, tile::kPine);
        }
    // Lone canopy cells look like holes: they become pines.
    for (int y = 1; y < map.height - 1; ++y)
        for (int x = 1; x < map.width - 1; ++x)
            if (map.Kind(x, y) == 8) {
                int open = 0;
                open += map.Kind(x, y - 1) != 8;
                open += map.Kind(x, y + 1) != 8;
                open += map.Kind(x - 1, y) != 8;
                open += map.Kind(x + 1, y) != 8;
                if (open >= 3)
                    map.Set(x, y, tile::kPine);
            }
}

// Caves in the mountain sides and den ground in the deep forest.
void DigDens(IslandMap& map)
{
    for (int y = 2; y < map.height - 2; ++y)
        for (int x = 2; x < map.width - 2; ++x) {
            int kind = map.Kind(x, y);
            if (kind == 15 && !KindIsRock(map.Kind(x, y + 1)) && map.Kind(x, y + 1) != 6 &&
                CellNoise(x, y, kSeed + 71) < 0.12f)
                map.Set(x, y, tile::kCave);
            else if (kind == 8 && CellNoise(x, y, kSeed + 73) < 0.012f)
                map.Set(x, y, tile::kDen);
        }
}

// The vial world: lab ground sealed in blue rock on an islet north of the island.
void RaiseVialIslet(IslandMap& map)
{
    const int cx = 192, cy = 24, halfW = 14, halfH = 7;
    for (int y = cy - halfH - 5; y <= cy + halfH + 5; ++y)
        for (int x = cx - halfW - 6; x <= cx + halfW + 6; ++x) {
            float u = float(x - cx) / float(halfW + 7), v = float(y - cy) / float(halfH + 6);
            int ring = std::max(std::abs(x - cx) - halfW, std::abs(y - cy) - halfH);
            if (ring > 2 && u * u + v * v > 1.0f + 0.25f * (CellNoise(x, y, kSeed + 81) - 0.5f))
                continue;
            if (ring <= 0)
                map.Set(x, y, tile::kVialGround + ((x + y) % 7 == 0 ? 1 : 0));
            else if (ring <= 2)
                map.Set(x, y, tile::kBlueRock);
            else
                map.Set(x, y, tile::kRock);
        }
}
}

namespace {
// The water that reaches the map's edge.
std::vector<char> SeaMask(const IslandMap& map)
{
    std::vector<char> sea(map.tiles.size(), 0);
    for (const auto& group : Groups(map, [&](int x, int y) { return map.Kind(x, y) == 6; })) {
        bool open = false;
        for (int i : group) {
            int x = i % map.width, y = i / map.width;
            open = open || x == 0 || y == 0 || x == map.width - 1 || y == map.height - 1;
        }
        if (open)
            for (int i : group)
                sea[i] = 1;
    }
    return sea;
}
}

void BuildTerrain(IslandMap& map)
{
    ShapeCoast(map);
    std::vector<char> sea = SeaMask(map);
    std::vector<int> coast = DistanceField(map, [](int kind) { return kind == 6; });
    RaiseMountains(map, coast);
    DigLakes(map, coast, sea);
    RunRivers(map, coast);
    LayBeaches(map, sea);
    Plant(map);
    DigDens(map);
    RaiseVialIslet(map);
}
