// Where things stand on the island: the buildings with their yards, the sandy
// roads that join them (fording rivers, cutting passes), fenced paddocks by the
// breeders' stables, Bob's apple tree, the people's fenced orchards, the herds,
// and the buried and lying items.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>
#include <string>

#include "tools/map/MapBuild.h"

namespace {
constexpr int kSeed = 2718;
constexpr int kVialX = 192, kVialY = 24;

// Buildings stand this many cells apart, leaving room for roads between their yards.
constexpr int kBuildingRoom = 7;

struct PlaceSpot
{
    int kind;
    int x, y;  // wished cell; the nearest good one is taken
    const char* name;
    int room = kBuildingRoom;  // cells to the nearest building already placed
};

// Place kinds the island shows to players, plus the two developer rooms the
// game places only in developer mode. The town is in the west, where a new game
// begins. The truck starts on the house's lawn with the shop in view to its
// left, yard beside yard, and the race track on its row a screen to the right;
// the paddock, the saloon and Willaby Ranch lie within two screens of it.
const PlaceSpot kPlaces[] = {
    {28, 84, 128, "Sweetie's House"},  {13, 92, 129, "Race Track"},       {20, 79, 130, "Rudov-Oduv", 5},
    {14, 100, 134, "Paddock"},         {26, 92, 119, "Saloon"},            {1, 70, 136, "Willaby Ranch"},
    {0, 86, 145, "My House"},          {18, 126, 118, "Car Lot"},          {36, 112, 142, "Jockey Club"},
    {31, 96, 156, "Neighbour's Garage"}, {22, 72, 110, "Bubber's Hutch"},  {23, 172, 118, "Circus"},
    {21, 192, 136, "Zoologist's Tent"}, {25, 110, 178, "Yonder Acres"},    {29, 166, 96, "Sumo Ring"},
    {17, 188, 182, "Glue Factory"},    {16, 206, 124, "Gene Lab"},         {15, 246, 126, "Hermit's Cave"},
    {37, 300, 118, "Old Track"},       {2, 136, 84, "Circle-D Corral"},    {3, 204, 98, "Bob's Farm"},
    {4, 168, 190, "Mabel's Stables"},  {5, 242, 170, "Surebreed Steeples"}, {6, 286, 176, "Hacienda Picante"},
    {7, 330, 112, "Paradise Pastures"}, {24, 338, 170, "Secret Zoo"},      {30, 64, 176, "Junk Shop"},
};
constexpr int kGeneLab = 16, kPowerPlant = 27;

bool Open(const IslandMap& map, int x, int y)
{
    return map.Inside(x, y) && !KindBlocksLand(map.Kind(x, y)) && map.Kind(x, y) != 19 && map.Kind(x, y) != 4;
}

// Every cell of the square around (x, y) is open land.
bool OpenSquare(const IslandMap& map, int x, int y, int half)
{
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            if (!Open(map, x + dx, y + dy))
                return false;
    return true;
}

int NearestBuilding(const IslandMap& map, int x, int y)
{
    int best = 1 << 20;
    for (const MapObject& o : map.objects)
        if (o.gid >= gid::kFirstPlace && o.gid < gid::kTruck)
            best = std::min(best, CellDistance(x, y, o.cellX, o.cellY));
    return best;
}

// The nearest cell to (x, y), ring by ring, that the test accepts.
template <typename Test>
bool FindNear(int& x, int& y, int maxRing, Test test)
{
    for (int ring = 0; ring <= maxRing; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                if (test(x + dx, y + dy)) {
                    x += dx;
                    y += dy;
                    return true;
                }
            }
    return false;
}

void Yard(IslandMap& map, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            map.Set(x + dx, y + dy, tile::kPlain + (std::abs(dx * 3 + dy * 5 + x) % 4));
}

void AddPlace(IslandMap& map, int kind, int x, int y, const std::string& name)
{
    Yard(map, x, y);
    MapObject o;
    o.gid = gid::kFirstPlace + kind;
    o.cellX = x;
    o.cellY = y;
    o.type = "place";
    o.name = name;
    map.objects.push_back(o);
}

bool GoodBuildingCell(const IslandMap& map, int x, int y, int room = kBuildingRoom)
{
    return OpenSquare(map, x, y, 3) && NearestBuilding(map, x, y) >= room &&
           CellDistance(x, y, kVialX, kVialY) > 30;
}

void PlaceBuildings(IslandMap& map)
{
    for (const PlaceSpot& spot : kPlaces) {
        int x = spot.x, y = spot.y;
        if (spot.kind == kPowerPlant)
            continue;
        if (!FindNear(x, y, 30, [&](int cx, int cy) { return GoodBuildingCell(map, cx, cy, spot.room); }))
            continue;  // the checks report the missing place
        AddPlace(map, spot.kind, x, y, spot.name);
        if (spot.kind == kGeneLab) {
            // The power plant stands on the lab's row, to its right: the cables run between them.
            for (int px = x + 12; px <= x + 30; ++px)
                if (GoodBuildingCell(map, px, y)) {
                    AddPlace(map, kPowerPlant, px, y, "Power Plant");
                    break;
                }
        }
    }
}

// Cheapest path over the island; water and rock cost much, so roads ford rivers
// and cut passes only where they must.
std::vector<int> RoadPath(const IslandMap& map, const std::vector<char>& road, int from, int to)
{
    std::vector<float> cost(map.tiles.size(), 1e30f);
    std::vector<int> prev(map.tiles.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[from] = 0;
    open.push({0, from});
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    while (!open.empty()) {
        auto [c, i] = open.top();
        open.pop();
        if (i == to)
            break;
        if (c > cost[i])
            continue;
        int x = i % map.width, y = i / map.width;
        for (int k = 0; k < 4; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (nx < 2 || ny < 2 || nx >= map.width - 2 || ny >= map.height - 2)
                continue;
            int j = ny * map.width + nx;
            int kind = map.Kind(nx, ny);
            float step = 1.0f;
            if (road[j])
                step = 0.3f;
            else if (kind == 6)
                step = 14.0f;
            else if (KindIsRock(kind) || kind == 14)
                step = 40.0f;
            else if (kind == 8 || kind == 9 || kind == 3)
                step = 2.5f;
            else if (kind == 4 || kind == 19)
                continue;
            step += 0.6f * CellNoise(nx, ny, kSeed);
            if (c + step < cost[j]) {
                cost[j] = c + step;
                prev[j] = i;
                open.push({cost[j], j});
            }
        }
    }
    std::vector<int> path;
    for (int i = to; i != -1; i = prev[i])
        path.push_back(i);
    if (path.back() != from)
        path.clear();
    return path;
}

bool IsYard(const IslandMap& map, int x, int y)
{
    for (const MapObject& o : map.objects)
        if (o.gid >= gid::kFirstPlace && o.gid < gid::kTruck && CellDistance(x, y, o.cellX, o.cellY) <= 2)
            return true;
    return false;
}

// Sandy roads from Sweetie's House to every building.
void LayRoads(IslandMap& map)
{
    const MapObject* hub = map.Place(28);
    if (!hub)
        return;
    std::vector<char> road(map.tiles.size(), 0);
    int from = hub->cellY * map.width + hub->cellX;
    std::vector<const MapObject*> places;
    for (const MapObject& o : map.objects)
        places.push_back(&o);
    // nearest first, so later roads join the earlier ones
    std::sort(places.begin(), places.end(), [&](const MapObject* a, const MapObject* b) {
        return std::abs(a->cellX - hub->cellX) + std::abs(a->cellY - hub->cellY) <
               std::abs(b->cellX - hub->cellX) + std::abs(b->cellY - hub->cellY);
    });
    for (const MapObject* o : places) {
        // a yard beside the hub's needs no road: the truck drives across both
        if (CellDistance(o->cellX, o->cellY, hub->cellX, hub->cellY) <= 5)
            continue;
        // the road arrives below the building, where the truck parks
        int to = (o->cellY + 2) * map.width + o->cellX;
        for (int i : RoadPath(map, road, from, to)) {
            road[i] = 1;
            int x = i % map.width, y = i / map.width;
            if (!IsYard(map, x, y))
                map.Set(x, y, tile::kSand + ((x + y) % 3 == 0 ? 1 : 0));
        }
    }
    map.road = road;
}

// Where a road fords water or cuts through rock, the ground beside it is opened
// too: the truck moves x then y and stops dead on every step of a one-cell
// staircase, so a road keeps a passable cell on each side.
void ClearRoadShoulders(IslandMap& map)
{
    for (int y = 1; y < map.height - 1; ++y)
        for (int x = 1; x < map.width - 1; ++x) {
            if (!map.road[size_t(y) * map.width + x])
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int kind = map.Kind(x + dx, y + dy);
                    if (kind == 6)
                        map.Set(x + dx, y + dy, tile::kSand);
                    else if (KindIsRock(kind) || kind == 14)
                        map.Set(x + dx, y + dy, tile::kPlain + (x + dx + y + dy) % 4);
                }
        }
}

// A fenced pen beside a breeder's stable, with a gate in its lower side.
void FencePaddock(IslandMap& map, const MapObject& stable)
{
    const int w = 8, h = 6;
    // the nearest free ground beside the stable, preferring its sides
    std::vector<std::pair<int, int>> spots;
    for (int dy = -14; dy <= 8; ++dy)
        for (int dx = -18; dx <= 10; ++dx)
            spots.push_back({dx, dy});
    auto gap = [&](const std::pair<int, int>& s) {
        int cx = s.first + w / 2, cy = s.second + h / 2;
        return std::abs(cx) + 2 * std::abs(cy);
    };
    std::stable_sort(spots.begin(), spots.end(), [&](const auto& a, const auto& b) { return gap(a) < gap(b); });
    for (const auto& spot : spots) {
        int x0 = stable.cellX + spot.first;
        int y0 = stable.cellY + spot.second;
        bool fits = true;
        for (int y = y0 - 1; y <= y0 + h + 1 && fits; ++y)
            for (int x = x0 - 1; x <= x0 + w + 1 && fits; ++x)
                fits = Open(map, x, y) && map.Kind(x, y) != 7 && map.Kind(x, y) != 10 && !IsYard(map, x, y);
        if (!fits)
            continue;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                map.Set(x, y, tile::kGrass);
        int gate = x0 + w / 2;
        for (int x = x0; x <= x0 + w; ++x) {
            map.Set(x, y0, tile::kFenceRow);
            if (x < gate - 1 || x > gate + 1)
                map.Set(x, y0 + h, tile::kFenceRow);
        }
        for (int y = y0 + 1; y < y0 + h; ++y) {
            map.Set(x0, y, tile::kFenceColumn);
            map.Set(x0 + w, y, tile::kFenceColumn);
        }
        return;
    }
}

void FencePaddocks(IslandMap& map)
{
    for (int kind = 1; kind <= 7; ++kind)
        if (const MapObject* stable = map.Place(kind))
            FencePaddock(map, *stable);
}

void AddItem(IslandMap& map, int x, int y, int kind, bool buried, const std::string& name)
{
    MapObject o;
    o.gid = gid::kMarker;
    o.cellX = x;
    o.cellY = y;
    o.type = buried ? "buried" : "item";
    o.name = name;
    (buried ? o.buried : o.item) = kind;
    map.objects.push_back(o);
}

// Bob's apple tree stands by his farm; his boots lie buried just south of it.
void PlantBobsAppleTree(IslandMap& map)
{
    const MapObject* farm = map.Place(3);
    if (!farm)
        return;
    int x = farm->cellX + 5, y = farm->cellY - 2;
    if (!FindNear(x, y, 6, [&](int cx, int cy) {
            return OpenSquare(map, cx, cy, 1) && Open(map, cx, cy + 2) && !IsYard(map, cx, cy) &&
                   !IsYard(map, cx, cy + 1) && map.Kind(cx, cy) != 7 && map.Kind(cx, cy + 1) != 7;
        }))
        return;
    map.Set(x, y, tile::kApple);
    map.Set(x, y + 1, tile::kGrass);
    AddItem(map, x, y + 1, 39, true, "Bob's boots");
}

// A little orchard behind the player's house, for apples to feed the horses.
void PlantOrchard(IslandMap& map)
{
    const MapObject* home = map.Place(0);
    const MapObject* farm = map.Place(3);
    if (!home)
        return;
    int x = home->cellX - 8, y = home->cellY - 6;
    auto fits = [&](int cx, int cy) {
        if (farm && CellDistance(cx, cy, farm->cellX, farm->cellY) <= 16)
            return false;
        for (int dy = -1; dy <= 3; ++dy)
            for (int dx = -1; dx <= 5; ++dx)
                if (!Open(map, cx + dx, cy + dy) || map.Kind(cx + dx, cy + dy) == 7 || IsYard(map, cx + dx, cy + dy))
                    return false;
        return true;
    };
    if (!FindNear(x, y, 10, fits))
        return;
    for (int dy = 0; dy <= 2; ++dy)
        for (int dx = 0; dx <= 4; ++dx)
            map.Set(x + dx, y + dy, dx % 2 == 0 && dy % 2 == 0 ? tile::kApple : tile::kPlain + (dx + dy) % 4);
}

bool FarFromVial(int x, int y, int r)
{
    return CellDistance(x, y, kVialX, kVialY) > 15 + r;
}

// Bands of people live in fenced orchards far from the buildings. The trees feed
// them where no other grazer reaches, and the plain gaps between the trees are the
// 3 x 3 clearings where a band may one day found a stable of its own: a stable is
// founded only 18 cells or more from any building.
struct SettlementSpot
{
    const char* herd;
    int x, y;  // wished centre
    int count;
};

const SettlementSpot kSettlements[] = {
    {"Drifters", 281, 84, 8},    // the north-east woods
    {"Wanderers", 273, 141, 8},  // the meadows east of the hermit's cave
};
constexpr int kSettlementHalf = 8;        // the fenced square is 17 x 17 cells
constexpr int kSettlementClearance = 19;  // from any building to the nearest fenced cell
constexpr int kTreeEvery = 4;

// Hunters break through fences, so their herds start well away from the people.
constexpr int kHunterMargin = 24;

bool IsSettlement(const MapObject& o)
{
    return o.gid == gid::kGrazerHerd && o.type == "human";
}

// Inside the fence of a settlement, or `margin` cells around it.
bool InSettlement(const IslandMap& map, int x, int y, int margin)
{
    for (const MapObject& o : map.objects)
        if (IsSettlement(o) && CellDistance(x, y, o.cellX, o.cellY) <= o.radius + 1 + margin)
            return true;
    return false;
}

bool SettlementFits(const IslandMap& map, int x, int y)
{
    const int h = kSettlementHalf;
    if (NearestBuilding(map, x, y) < kSettlementClearance + h || !FarFromVial(x, y, h + 2) ||
        InSettlement(map, x, y, h + 2))
        return false;
    // open land all round, with a ring outside the fence; no road runs through
    for (int dy = -h - 2; dy <= h + 2; ++dy)
        for (int dx = -h - 2; dx <= h + 2; ++dx) {
            int kind = map.Inside(x + dx, y + dy) ? map.Kind(x + dx, y + dy) : 6;
            if (!Open(map, x + dx, y + dy) || kind == 7 || kind == 13 || kind == 2)
                return false;
        }
    return true;
}

void BuildSettlement(IslandMap& map, int x, int y)
{
    const int h = kSettlementHalf;
    // plain ground out to the ring beyond the fence, whose posts take the look of the cells beside them
    for (int dy = -h - 1; dy <= h + 1; ++dy)
        for (int dx = -h - 1; dx <= h + 1; ++dx)
            map.Set(x + dx, y + dy, tile::kPlain + std::abs(dx * 3 + dy * 5 + x) % 4);
    // a pine every fourth cell each way, clear of the fence posts (which take the
    // look of a neighbour): any 5 x 5 patch holds one to four, so the band breeds
    // only where its trees are well stocked and stays fed enough to think of
    // founding a stable
    for (int dy = kTreeEvery / 2 - h; dy < h; dy += kTreeEvery)
        for (int dx = kTreeEvery / 2 - h; dx < h; dx += kTreeEvery)
            map.Set(x + dx, y + dy, tile::kPine);
    // the fence runs along the top and left edges of its post cells: rows y - h and
    // y + h + 1, columns x - h and x + h + 1 close the square x - h .. x + h
    int x0 = x - h, x1 = x + h + 1, y0 = y - h, y1 = y + h + 1;
    for (int px = x0; px <= x1; ++px) {
        map.Set(px, y0, tile::kFenceRow);
        map.Set(px, y1, tile::kFenceRow);
    }
    for (int py = y0 + 1; py < y1; ++py) {
        map.Set(x0, py, tile::kFenceColumn);
        map.Set(x1, py, tile::kFenceColumn);
    }
}

void FoundSettlements(IslandMap& map)
{
    for (const SettlementSpot& s : kSettlements) {
        int x = s.x, y = s.y;
        if (!FindNear(x, y, 30, [&](int cx, int cy) { return SettlementFits(map, cx, cy); }))
            continue;  // the checks report the missing band
        BuildSettlement(map, x, y);
        MapObject o;
        o.gid = gid::kGrazerHerd;
        o.cellX = x;
        o.cellY = y;
        o.type = "human";
        o.name = s.herd;
        o.herd = s.herd;
        o.count = s.count;
        o.radius = kSettlementHalf;
        map.objects.push_back(o);
    }
}

bool IsDen(int kind, bool swimmer)
{
    return swimmer ? (kind == 3 || kind == 6 || kind == 20) : (kind == 13 || kind == 14);
}

struct HerdSpot
{
    const char* population;
    const char* herd;
    int gid;
    int x, y;     // wished centre
    int count, radius;
    bool swimmer;
    int nearPlace;  // -1, or a place kind the herd must stay within 24 cells of
};

const HerdSpot kHerds[] = {
    // horses by the breeders' stables, the track and the tent
    {"wild horse", "Willaby mustangs", gid::kHorseHerd, 74, 148, 14, 6, false, 1},
    {"wild horse", "Corral runners", gid::kHorseHerd, 140, 98, 14, 6, false, 2},
    {"horse", "Bob's strays", gid::kHorseHerd, 212, 110, 12, 6, false, 3},
    {"pony", "Mabel's ponies", gid::kHorseHerd, 160, 178, 12, 5, false, 4},
    {"horse", "Steeple herd", gid::kHorseHerd, 230, 160, 14, 6, false, 5},
    {"wild horse", "Picante band", gid::kHorseHerd, 276, 164, 12, 6, false, 6},
    {"wild horse", "Paradise drifters", gid::kHorseHerd, 320, 122, 12, 6, false, 7},
    {"horse", "Trackside herd", gid::kHorseHerd, 100, 146, 12, 3, false, 13},
    {"crazy horse", "Tent watchers", gid::kHorseHerd, 196, 148, 10, 5, false, 21},
    {"crazy horse", "Hill gang", gid::kHorseHerd, 180, 80, 10, 6, false, -1},
    {"pony", "Meadow ponies", gid::kHorseHerd, 100, 100, 10, 5, false, -1},
    // other grazers; the east end stays quiet
    {"impala", "Plains impala", gid::kGrazerHerd, 160, 126, 16, 7, false, -1},
    {"impala", "South impala", gid::kGrazerHerd, 212, 182, 14, 7, false, -1},
    {"cow", "West cows", gid::kGrazerHerd, 84, 170, 12, 6, false, -1},
    {"cow", "Hill cows", gid::kGrazerHerd, 190, 160, 12, 6, false, -1},
    {"rabbit", "Warren one", gid::kGrazerHerd, 120, 110, 12, 4, false, -1},
    {"rabbit", "Warren two", gid::kGrazerHerd, 260, 146, 12, 4, false, -1},
    {"rabbit", "Warren three", gid::kGrazerHerd, 72, 120, 10, 4, false, -1},
    {"giraffe", "Tall trees", gid::kGrazerHerd, 150, 70, 10, 6, false, -1},
    {"giraffe", "Grove giraffes", gid::kGrazerHerd, 282, 100, 8, 6, false, -1},
    {"moose", "Lake moose", gid::kSwimmerHerd, 170, 76, 10, 6, true, -1},
    {"moose", "River moose", gid::kSwimmerHerd, 124, 176, 10, 6, true, -1},
    {"duck", "Pond ducks", gid::kSwimmerHerd, 136, 120, 12, 5, true, -1},
    {"duck", "Lake ducks", gid::kSwimmerHerd, 310, 96, 10, 5, true, -1},
    // hunters with their dens, by their prey; bears and alligators breed slowly,
    // so three herds of each keep one herd's bad luck from ending the kind
    {"tiger", "Forest tigers", gid::kHunterHerd, 120, 92, 5, 4, false, -1},
    {"tiger", "Southern tigers", gid::kHunterHerd, 100, 186, 5, 4, false, -1},
    {"bear", "Mountain bears", gid::kHunterHerd, 226, 150, 6, 3, false, -1},
    {"bear", "East bears", gid::kHunterHerd, 292, 156, 6, 3, false, -1},
    {"bear", "Hill bears", gid::kHunterHerd, 180, 92, 6, 3, false, -1},
    {"alligator", "Lake gators", gid::kSwimmerHerd, 146, 70, 6, 4, true, -1},
    {"alligator", "River gators", gid::kSwimmerHerd, 280, 186, 6, 4, true, -1},
    {"alligator", "Pond gators", gid::kSwimmerHerd, 200, 176, 6, 4, true, -1},
};

bool HerdSquareFits(const IslandMap& map, int x, int y, int r, bool swimmer)
{
    int water = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            int cx = x + dx, cy = y + dy;
            if (cx < 1 || cy < 1 || cx > map.width - 2 || cy > map.height - 2)
                return false;
            int kind = map.Kind(cx, cy);
            if (KindIsRock(kind) || kind == 14 || kind == 4)
                return false;
            if (KindIsWater(kind)) {
                if (!swimmer)
                    return false;
                ++water;
            }
        }
    // swimmers live where there is water to swim in, but mostly on its shores
    return !swimmer || (water > 0 && water * 2 < (2 * r + 1) * (2 * r + 1));
}

void DigDensNear(IslandMap& map, int x, int y, int r)
{
    // a den for every few hunters, on open ground just outside the herd's square
    int made = 0;
    for (int ring = r + 1; ring <= r + 6 && made < 3; ++ring)
        for (int dy = -ring; dy <= ring && made < 3; ++dy)
            for (int dx = -ring; dx <= ring && made < 3; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring || CellNoise(x + dx, y + dy, kSeed + 5) > 0.08f)
                    continue;
                int cx = x + dx, cy = y + dy;
                if (OpenSquare(map, cx, cy, 1) && !IsYard(map, cx, cy) && map.Kind(cx, cy) != 7 &&
                    !InSettlement(map, cx, cy, 1)) {
                    map.Set(cx, cy, tile::kDen);
                    ++made;
                }
            }
}

// Some grazing within reach of the herd's square.
bool FoodNear(const IslandMap& map, int x, int y, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (map.Inside(x + dx, y + dy) && KindHasFood(map.Kind(x + dx, y + dy)))
                return true;
    return false;
}

void PlaceHerds(IslandMap& map)
{
    for (const HerdSpot& h : kHerds) {
        const MapObject* near = h.nearPlace >= 0 ? map.Place(h.nearPlace) : nullptr;
        int x = h.x, y = h.y;
        bool found = FindNear(x, y, 24, [&](int cx, int cy) {
            if (near && CellDistance(cx, cy, near->cellX, near->cellY) > 22 - h.radius)
                return false;
            return HerdSquareFits(map, cx, cy, h.radius, h.swimmer) && FarFromVial(cx, cy, h.radius) &&
                   !InSettlement(map, cx, cy, h.radius + (h.gid == gid::kHunterHerd ? kHunterMargin : 0)) &&
                   NearestBuilding(map, cx, cy) >= 3 && FoodNear(map, cx, cy, h.radius + 4);
        });
        if (!found)
            continue;  // the checks report a missing herd by its population count
        MapObject o;
        o.gid = h.gid;
        o.cellX = x;
        o.cellY = y;
        o.type = h.population;
        o.name = h.herd;
        o.herd = h.herd;
        o.count = h.count;
        o.radius = h.radius;
        map.objects.push_back(o);
        if (h.gid == gid::kHunterHerd) {
            bool hasDen = false;
            for (int dy = -12; dy <= 12; ++dy)
                for (int dx = -12; dx <= 12; ++dx)
                    hasDen = hasDen || (map.Inside(x + dx, y + dy) && IsDen(map.Kind(x + dx, y + dy), false));
            if (!hasDen)
                DigDensNear(map, x, y, h.radius);
        }
    }
}

struct ItemSpot
{
    int x, y;  // wished cell, or near a place when `place` is not -1
    int place;
    int kind;
    bool buried;
    const char* name;
};

const ItemSpot kItems[] = {
    // lying about
    {0, 4, 1, 1, false, "hay bale"},       {0, 4, 2, 1, false, "hay bale"},      {4, 0, 6, 1, false, "hay bale"},
    {3, 3, 26, 3, false, "beer"},          {-3, 3, 26, 3, false, "beer"},       {3, 4, 6, 4, false, "hot sauce"},
    {-4, 3, 6, 4, false, "hot sauce"},     {0, -4, 7, 2, false, "apple"},       {5, 3, 3, 2, false, "apple"},
    {58, 140, -1, 18, false, "treasure map"}, {330, 140, -1, 17, false, "vase"}, {110, 150, -1, 0, false, "hay"},
    {176, 140, -1, 0, false, "hay"},       {234, 150, -1, 2, false, "apple"},
    // buried for the shovel
    {4, -3, 27, 5, true, "plutonium"},     {-3, 4, 27, 5, true, "plutonium"},   {5, 5, 27, 5, true, "plutonium"},
    {4, 4, 15, 6, true, "fossil"},         {-4, 5, 15, 6, true, "fossil"},      {300, 190, -1, 6, true, "fossil"},
    {340, 100, -1, 6, true, "fossil"},     {70, 190, -1, 15, true, "treasure chest"},
    {350, 130, -1, 15, true, "treasure chest"}, {160, 66, -1, 14, true, "briefcase"},
    {260, 190, -1, 14, true, "briefcase"}, {4, -4, 7, 32, true, "sunglasses"}, {-4, -3, 2, 28, true, "cravat"},
    {210, 170, -1, 17, true, "vase"},      {120, 196, -1, 29, true, "top hat"}, {-3, -3, 37, 6, true, "fossil"},
};

void PlaceItems(IslandMap& map)
{
    for (const ItemSpot& s : kItems) {
        int x = s.x, y = s.y;
        if (s.place >= 0) {
            const MapObject* place = map.Place(s.place);
            if (!place)
                continue;
            x += place->cellX;
            y += place->cellY;
        }
        bool found = FindNear(x, y, 12, [&](int cx, int cy) {
            if (!Open(map, cx, cy) || FarFromVial(cx, cy, 0) == false || InSettlement(map, cx, cy, 2))
                return false;
            for (const MapObject& o : map.objects)
                if ((o.gid == gid::kMarker || (o.gid >= gid::kFirstPlace && o.gid <= gid::kTruck)) &&
                    CellDistance(cx, cy, o.cellX, o.cellY) < 1 + (o.gid == gid::kMarker ? 0 : 1))
                    return false;
            return true;
        });
        if (found)
            AddItem(map, x, y, s.kind, s.buried, s.name);
    }
}

void PlaceTruckAndVial(IslandMap& map)
{
    if (const MapObject* house = map.Place(28)) {
        MapObject truck;
        truck.gid = gid::kTruck;
        truck.cellX = house->cellX - 1;
        truck.cellY = house->cellY + 1;
        truck.type = "truck";
        truck.name = "Truck";
        map.objects.push_back(truck);
    }
    MapObject vial;
    vial.gid = gid::kVialSite;
    vial.cellX = kVialX;
    vial.cellY = kVialY;
    vial.type = "vial";
    vial.name = "Vial world";
    map.objects.push_back(vial);
}

// A few cells of mutant grass in a meadow by the power plant.
void SpillMutantGrass(IslandMap& map)
{
    const MapObject* plant = map.Place(kPowerPlant);
    if (!plant)
        return;
    int x = plant->cellX + 4, y = plant->cellY + 4;
    if (!FindNear(x, y, 6, [&](int cx, int cy) { return OpenSquare(map, cx, cy, 1) && !IsYard(map, cx, cy); }))
        return;
    map.Set(x, y, tile::kMutantGrass);
    map.Set(x + 1, y, tile::kMutantGrass);
    map.Set(x, y + 1, tile::kMutantGrass);
}
}

void BuildPlaces(IslandMap& map)
{
    PlaceBuildings(map);
    LayRoads(map);
    ClearRoadShoulders(map);
    // the orchard first: a pen fenced round it would keep the truck from its apples
    PlantOrchard(map);
    FencePaddocks(map);
    PlantBobsAppleTree(map);
    SpillMutantGrass(map);
    PlaceTruckAndVial(map);
    FoundSettlements(map);
    PlaceHerds(map);
    PlaceItems(map);
}
