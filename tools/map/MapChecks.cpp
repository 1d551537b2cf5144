// The layout rules the game's code relies on, checked on the finished map. Each
// broken rule gives one line naming what is wrong and where.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

#include "tools/map/MapBuild.h"

namespace {
// Place kinds a player meets on the island, and the developer rooms the game
// places only in developer mode. The developer lab and the test scene are
// reached by developer keys, not by a building.
const int kPlayerPlaces[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 25, 26, 27, 28, 29, 31, 36, 37};
// CheckPlaces merges this list with kPlayerPlaces, so these kinds too must stand on the map
// exactly once; a kind in neither list is reported as not belonging.
const int kDeveloperPlaces[] = {24, 30};

// Populations by what their creatures are on the island.
const std::set<std::string> kHorsePopulations = {"horse", "wild horse", "pony", "crazy horse", "fest horse"};
const std::set<std::string> kSwimmers = {"moose", "duck", "alligator"};
// The alligator is in both sets. CheckHerds then holds it to the swimmers' rules for its ground
// and looks for a water den, not a land one.
const std::set<std::string> kCarnivores = {"tiger", "bear", "alligator", "dino", "dachshund"};

// A breeder's stable looks for wild horses within 24 cells on both axes first.
constexpr int kHorseReach = 24;
// The vial world takes back everything within 12 cells; keep a margin.
constexpr int kVialClearance = 14;
// Carnivores look for a den within their search radius (8) plus 4.
constexpr int kDenReach = 12;
// A smart creature founds a stable only with no building within 18 cells.
constexpr int kStableClearance = 18;

// A new game's first road: from the truck's start beside Sweetie's house these
// places lie within the given cells across and down (the ground view shows about
// 10 x 5.6 cells), and a road joins them to the start.
struct StartAreaPlace
{
    const char* what;
    // CheckStartArea measures only the one of these that stands nearest the truck, so a far stable
    // does no harm while another is close.
    std::vector<int> kinds;  // any one of them will do
    // Both limits are inclusive and tested apart: with 10 x 5, a place 10 across and 5 down
    // passes, and one 11 across on the same row fails.
    int across, down;
};
const StartAreaPlace kStartArea[] = {
    {"the race track", {13}, 10, 5},
    {"the paddock", {14}, 24, 14},
    {"Rudov-Oduv", {20}, 10, 5},
    {"the saloon", {26}, 24, 14},
    {"a breeder's stable", {1, 2, 3, 4, 5, 6, 7}, 24, 14},
};

// A new player drives from the start straight to these places; nothing on the
// way may turn the truck aside. A new game opens in Sweetie's house, and the
// truck leaves it standing this far from the house's centre, in map units.
constexpr float kLeftHouseX = -9, kLeftHouseY = 23;
struct StartDrive
{
    const char* what;
    int kind;
};
const StartDrive kStartDrives[] = {{"the race track", 13}, {"Rudov-Oduv", 20}, {"the paddock", 14}};

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Places fill the half-open run from kFirstPlace up to the truck's gid, and gid minus kFirstPlace
// is the place kind that CheckPlaces counts.
bool IsPlace(const MapObject& o)
{
    return o.gid >= gid::kFirstPlace && o.gid < gid::kTruck;
}

// Herd gids come in two runs, one strictly between the truck and the vial site and one above the
// marker. The truck, the site and the marker themselves are not herds.
bool IsHerd(const MapObject& o)
{
    return (o.gid > gid::kTruck && o.gid < gid::kVialSite) || o.gid > gid::kMarker;
}

// Kinds after the map reader joins fence posts into fences, and the fence edges.
struct Ground
{
    int width = 0, height = 0;
    std::vector<int> kind;
    // Each flag marks the top or left edge of its own cell. A step down or right therefore asks
    // the cell being entered, and a step up or left asks the cell being left.
    std::vector<char> fenceTop, fenceLeft;
    // There is no bounds check, so ask Inside first wherever x or y may leave the grid.
    int Kind(int x, int y) const { return kind[size_t(y) * width + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Turns each fence post (kind 19) into an edge flag plus ordinary ground. A post with another to
// its right fences its top edge and takes the ground above; one with a post below fences its left
// edge and takes the ground to the left; with both it takes the ground diagonally up and left.
Ground LoadedGround(const IslandMap& map)
{
    Ground g;
    g.width = map.width;
    g.height = map.height;
    g.kind.resize(map.tiles.size());
    g.fenceTop.assign(map.tiles.size(), 0);
    g.fenceLeft.assign(map.tiles.size(), 0);
    for (size_t i = 0; i < map.tiles.size(); ++i)
        g.kind[i] = TileKind(map.tiles[i]);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            size_t i = size_t(y) * g.width + x;
            if (map.Kind(x, y) != 19)
                continue;
            // This is the value a post keeps when it has no post to its right or below, as at the
            // end of a run: sx and sy then still point at the cell itself, and the copy below
            // gives back 0.
            g.kind[i] = 0;
            // The code below reads one cell right, down, left and up, so posts on the outer ring
            // stop here as plain ground without a fence.
            if (x >= g.width - 1 || y >= g.height - 1 || x == 0 || y == 0)
                continue;
            int sx = x, sy = y;
            if (map.Kind(x + 1, y) == 19) {
                g.fenceTop[i] = 1;
                sy = y - 1;
            }
            if (map.Kind(x, y + 1) == 19) {
                g.fenceLeft[i] = 1;
                sx = x - 1;
            }
            // Works only because the scan runs top to bottom and left to right: the cell above,
            // left or diagonal has its final kind by now, even if it was a post itself. In another
            // order a 19 could be copied along.
            g.kind[i] = g.kind[size_t(sy) * g.width + sx];
        }
    return g;
}

bool TruckPasses(int kind)
{
    // Kind 6 is water and 14 a cave. Fences are not covered here, because they lie on edges
    // between cells; callers that care about them test the flags as well.
    return kind != 6 && !KindIsRock(kind) && kind != 14;
}

// Cells the truck can drive to from its start without breaking a fence.
std::vector<char> TruckReach(const Ground& g, int sx, int sy)
{
    std::vector<char> seen(g.kind.size(), 0);
    // Only the bounds of the start are tested. Its own ground is not, so the walk spreads from
    // there even if the truck stands on a blocked cell.
    if (!g.Inside(sx, sy))
        return seen;
    std::deque<int> open{sy * g.width + sx};
    seen[open.front()] = 1;
    while (!open.empty()) {
        int i = open.front();
        open.pop_front();
        int x = i % g.width, y = i / g.width;
        auto go = [&](int nx, int ny, bool fenced) {
            // The outer ring is never entered, as in DriveStopper, and this also keeps the
            // neighbour lookups of the cells that are queued inside the grid.
            if (nx < 1 || ny < 1 || nx >= g.width - 1 || ny >= g.height - 1 || fenced)
                return;
            int j = ny * g.width + nx;
            if (!seen[j] && TruckPasses(g.kind[j])) {
                // Marked when queued, not when taken out, so a cell reached from two sides enters
                // the queue once.
                seen[j] = 1;
                open.push_back(j);
            }
        };
        go(x + 1, y, g.fenceLeft[size_t(y) * g.width + x + 1]);
        go(x - 1, y, g.fenceLeft[i]);
        // The fence argument is worked out before go can test the bounds, so the row below has to
        // be guarded here.
        go(x, y + 1, y + 1 < g.height && g.fenceTop[size_t(y + 1) * g.width + x]);
        go(x, y - 1, g.fenceTop[i]);
    }
    return seen;
}

// The game's truck: a box of 26 x 12 map units on cells of 32, driven to a point
// a unit a frame along the straight line, x then y; an axis is refused where the
// box's leading edge would cross into water, rock or a cave, or over a fence.
constexpr float kCellUnits = 32, kTruckHalfW = 13, kTruckHalfH = 6;

// The cast cuts toward zero: 95 units give cell 2 and 96 give cell 3. Values just below zero also
// give cell 0, which DriveStopper treats as the map's edge when it is stepped into.
int CellOf(float units)
{
    return int(units / kCellUnits);
}

// What stops the truck stepping from one cell into its neighbour, or nothing.
const char* DriveStopper(const Ground& g, int fromX, int fromY, int toX, int toY)
{
    // No boundary is crossed, so the ground already under the truck is not judged, only ground it
    // would enter.
    if (fromX == toX && fromY == toY)
        return nullptr;
    // the game paints the outer ring rock
    if (toX < 1 || toY < 1 || toX >= g.width - 1 || toY >= g.height - 1)
        return "the map's edge";
    // These lookups have no bounds check and rely on the edge test above having run. The caller
    // changes one axis at a time, so one of the four fence cases applies.
    auto at = [&](int x, int y) { return size_t(y) * g.width + x; };
    if ((toX > fromX && g.fenceLeft[at(toX, toY)]) || (toX < fromX && g.fenceLeft[at(fromX, fromY)]) ||
        (toY > fromY && g.fenceTop[at(toX, toY)]) || (toY < fromY && g.fenceTop[at(fromX, fromY)]))
        return "a fence";
    int kind = g.Kind(toX, toY);
    if (kind == 6)
        return "water";
    if (KindIsRock(kind))
        return "rock";
    if (kind == 14)
        return "a cave";
    return nullptr;
}

struct MapPoint
{
    float x, y;
};

// The centre of cell 3 is 3 * 32 + 16 = 112 units.
MapPoint CellCentre(int cellX, int cellY)
{
    return {float(cellX) * kCellUnits + kCellUnits / 2, float(cellY) * kCellUnits + kCellUnits / 2};
}

// Replays the drive one step at a time and returns the first cell that refuses the truck, with the
// reason, or nothing if the way is open. It ends at the first refusal instead of sliding along the
// other axis.
std::optional<DriveStop> DriveStopOnGround(const Ground& g, MapPoint from, MapPoint to)
{
    float x = from.x, y = from.y;
    float dx = to.x - from.x, dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Start and target coincide: there is nothing to drive, and the division below would be by
    // zero.
    if (length < 1.1920929e-7f)
        return std::nullopt;
    float stepX = dx / length, stepY = dy / length;
    // Rounds up to whole steps, apart from a tiny excess: a length of 64 gives 64 steps and 64.5
    // gives 65, so the last step may run a little past the target.
    int steps = int(std::trunc(double(length) + 0.9999));
    for (int i = 0; i < steps; ++i) {
        if (stepX != 0) {
            // Only the side facing the movement can enter a new cell. From the centre of cell 3 at
            // x = 112 driving right, that side starts at 125 and reaches 128, which is cell 4, on
            // the third step.
            float edge = stepX > 0 ? x + kTruckHalfW : x - kTruckHalfW;
            // These two are cell numbers and hide the points of the same name that the function
            // was given.
            int from = CellOf(edge), to = CellOf(edge + stepX);
            // The box is 12 units high and a cell 32, so it touches two rows at most and testing
            // its two corners covers the whole side. The same holds for its width of 26 in the
            // vertical test.
            for (int row : {CellOf(y - kTruckHalfH), CellOf(y + kTruckHalfH)})
                if (const char* stop = DriveStopper(g, from, row, to, row))
                    return DriveStop{to, row, stop};
            // x moves before the vertical test, which then uses the new columns. Swapping the two
            // halves would change which corners the truck clips.
            x += stepX;
        }
        if (stepY != 0) {
            float edge = stepY > 0 ? y + kTruckHalfH : y - kTruckHalfH;
            int from = CellOf(edge), to = CellOf(edge + stepY);
            for (int column : {CellOf(x - kTruckHalfW), CellOf(x + kTruckHalfW)})
                if (const char* stop = DriveStopper(g, column, from, column, to))
                    return DriveStop{column, to, stop};
            y += stepY;
        }
    }
    return std::nullopt;
}

// Where a buried item can be dug up: not water, hard rock, loose rock, pond or cave,
// which swallow it.
bool Diggable(int kind)
{
    // Kind 15 passes this test, so the callers that need ground without it check for 15
    // themselves.
    return kind != 5 && kind != 6 && kind != 14 && kind != 16 && kind != 17 && kind != 18 && kind != 20;
}

// Holds one reading of the map and gathers the problems as text. The checks change nothing but
// problems_, so after the grid check they don't depend on each other's results.
class Checker {
public:
    // Map and populations are kept by reference and must outlive the checker. The fences are
    // worked out once here, and the checks then share ground_.
    Checker(const IslandMap& map, const std::set<std::string>& populations)
        : map_(map), populations_(populations), ground_(LoadedGround(map))
    {
    }

    std::vector<std::string> Run()
    {
        CheckGrid();
        // The checks below index cells by width and height, so a bad grid ends the run with only
        // its own problems. From here on each check runs whatever the others found, and one
        // misplaced object can give several lines.
        if (!problems_.empty())
            return problems_;
        CheckObjects();
        CheckPlaces();
        CheckTruck();
        CheckStartArea();
        CheckStartDrives();
        CheckRoadShoulders();
        CheckPowerCables();
        CheckDigsNorth();
        CheckBobsBoots();
        CheckVialPocket();
        CheckHerds();
        CheckStableRoom();
        CheckPeople();
        CheckItems();
        return problems_;
    }

private:
    void Fail(const std::string& text) { problems_.push_back(text); }

    void CheckGrid()
    {
        // The test uses the poster constants, but the 369 x 211 in the message is plain text and
        // has to be changed by hand along with them.
        if (map_.width < kPosterX + kPosterW || map_.height < kPosterY + kPosterH)
            Fail("the grid is " + std::to_string(map_.width) + " x " + std::to_string(map_.height) +
                 " cells; the zoologist's poster needs at least 369 x 211");
        if (map_.tiles.size() != size_t(map_.width) * map_.height) {
            Fail("the terrain layer does not have one tile per cell");
            // Without one tile per cell, the loop below would read past the layer.
            return;
        }
        for (int y = 0; y < map_.height; ++y)
            for (int x = 0; x < map_.width; ++x) {
                int t = map_.Tile(x, y);
                // The range test comes first, so TileKind is asked here only about numbers that
                // exist. Posts must keep two cells from each edge: on a map 400 wide, columns 2 to
                // 397 are allowed.
                if (t < 1 || t > tile::kCount)
                    Fail("tile number " + std::to_string(t) + " at " + At(x, y) + " is outside 1..70");
                else if (TileKind(t) == 19 && (x < 2 || y < 2 || x > map_.width - 3 || y > map_.height - 3))
                    Fail("fence post at " + At(x, y) + " is too near the map's edge");
            }
    }

    void CheckObjects()
    {
        for (const MapObject& o : map_.objects) {
            if (o.type.empty())
                Fail("object " + o.name + " at " + At(o.cellX, o.cellY) + " has no type");
            // The outermost ring of cells is refused as well: on a map 400 wide, columns 1 to 398
            // are allowed.
            if (o.cellX < 1 || o.cellY < 1 || o.cellX > map_.width - 2 || o.cellY > map_.height - 2)
                Fail("object " + o.name + " at " + At(o.cellX, o.cellY) + " is not inside the map");
            // Only the vial site may lie outside the poster window. The window's right and bottom
            // bounds are exclusive.
            if (o.gid != gid::kVialSite && (o.cellX < kPosterX || o.cellY < kPosterY ||
                                            o.cellX >= kPosterX + kPosterW || o.cellY >= kPosterY + kPosterH))
                Fail("object " + o.name + " at " + At(o.cellX, o.cellY) + " is outside the zoologist's poster");
        }
    }

    void CheckPlaces()
    {
        std::set<int> wanted(std::begin(kPlayerPlaces), std::end(kPlayerPlaces));
        wanted.insert(std::begin(kDeveloperPlaces), std::end(kDeveloperPlaces));
        std::map<int, int> seen;
        for (const MapObject& o : map_.objects)
            if (IsPlace(o))
                ++seen[o.gid - gid::kFirstPlace];
        // Reading seen[kind] adds a zero for a missing kind. That does no harm to the loop after
        // this one, since the added kinds are wanted ones and it reports only the others.
        for (int kind : wanted)
            if (seen[kind] != 1)
                Fail("place kind " + std::to_string(kind) + " has " + std::to_string(seen[kind]) +
                     " buildings, not one");
        for (const auto& [kind, n] : seen)
            if (!wanted.count(kind))
                Fail("place kind " + std::to_string(kind) + " does not belong on the map");
        for (const MapObject& a : map_.objects) {
            if (!IsPlace(a))
                continue;
            // The whole 3 x 3 block around the building must be passable, and each blocked cell
            // gives its own line.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!TruckPasses(ground_.Kind(a.cellX + dx, a.cellY + dy)))
                        Fail(a.name + " at " + At(a.cellX, a.cellY) + " is not on open ground");
            // Comparing addresses takes each pair once and never a place with itself. Centres 5
            // cells apart on either axis are enough: columns 10 and 15 pass, 10 and 14 on the same
            // row fail.
            for (const MapObject& b : map_.objects)
                if (IsPlace(b) && &a < &b && CellDistance(a.cellX, a.cellY, b.cellX, b.cellY) < 5)
                    Fail(a.name + " and " + b.name + " stand on top of each other");
        }
    }

    void CheckTruck()
    {
        const MapObject* truck = nullptr;
        int trucks = 0;
        for (const MapObject& o : map_.objects)
            if (o.gid == gid::kTruck) {
                truck = &o;
                ++trucks;
            }
        if (trucks != 1) {
            Fail("the map needs exactly one truck start, not " + std::to_string(trucks));
            // With no truck there is no start to search from, and with several it would be unclear
            // which one counts.
            return;
        }
        std::vector<char> reach = TruckReach(ground_, truck->cellX, truck->cellY);
        for (const MapObject& o : map_.objects)
            if (IsPlace(o) && !reach[size_t(o.cellY) * map_.width + o.cellX])
                Fail("the truck cannot drive to " + o.name + " at " + At(o.cellX, o.cellY));
    }

    // Gives the first truck found, or null if there is none. Callers leave quietly on null because
    // CheckTruck has already reported it.
    const MapObject* TruckStart() const
    {
        for (const MapObject& o : map_.objects)
            if (o.gid == gid::kTruck)
                return &o;
        return nullptr;
    }

    bool IsRoad(int x, int y) const
    {
        // A road layer of the wrong size counts as no road at all, which also keeps the lookup
        // within the layer.
        return map_.road.size() == map_.tiles.size() && map_.road[size_t(y) * map_.width + x];
    }

    bool InYard(int x, int y) const
    {
        // A yard is the 5 x 5 square around a building. A road needs to reach only its border to
        // be joined to the building.
        for (const MapObject& o : map_.objects)
            if (IsPlace(o) && CellDistance(x, y, o.cellX, o.cellY) <= 2)
                return true;
        return false;
    }

    // Cells reached from the truck's start along road cells and the yards they join.
    std::vector<char> AlongTheRoads(int sx, int sy) const
    {
        std::vector<char> seen(map_.tiles.size(), 0);
        std::deque<std::pair<int, int>> open{{sx, sy}};
        seen[size_t(sy) * map_.width + sx] = 1;
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop_front();
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                // For a cell off the map this index is meaningless, so Inside must stay the first
                // test in the condition below, before seen[j] is read.
                size_t j = size_t(ny) * map_.width + nx;
                if (!ground_.Inside(nx, ny) || seen[j] || !TruckPasses(ground_.Kind(nx, ny)) ||
                    !(IsRoad(nx, ny) || InYard(nx, ny)))
                    continue;
                // Fences are not looked at on this walk, which tells only whether road and yard
                // cells connect; TruckReach is the search that respects them.
                seen[j] = 1;
                open.push_back({nx, ny});
            }
        }
        return seen;
    }

    void CheckStartArea()
    {
        const MapObject* truck = TruckStart();
        if (!truck)
            return;
        std::vector<char> road = AlongTheRoads(truck->cellX, truck->cellY);
        for (const StartAreaPlace& want : kStartArea) {
            const MapObject* nearest = nullptr;
            for (int kind : want.kinds) {
                const MapObject* p = map_.Place(kind);
                // The strict comparison keeps the kind listed first when two stand equally near.
                if (p && (!nearest || CellDistance(p->cellX, p->cellY, truck->cellX, truck->cellY) <
                                          CellDistance(nearest->cellX, nearest->cellY, truck->cellX, truck->cellY)))
                    nearest = p;
            }
            if (!nearest)
                continue;  // the place check names it
            int across = std::abs(nearest->cellX - truck->cellX), down = std::abs(nearest->cellY - truck->cellY);
            if (across > want.across || down > want.down)
                Fail(std::string(want.what) + " at " + At(nearest->cellX, nearest->cellY) + " lies " +
                     std::to_string(across) + " cells across and " + std::to_string(down) +
                     " down from the truck's start; a new player's first road wants it within " +
                     std::to_string(want.across) + " x " + std::to_string(want.down));
            // The search may enter the building's own cell because it lies in its own yard, so a
            // road that touches the yard is enough.
            if (!road[size_t(nearest->cellY) * map_.width + nearest->cellX])
                Fail("no road joins the truck's start to " + std::string(want.what) + " at " +
                     At(nearest->cellX, nearest->cellY));
        }
    }

    void CheckStartDrives()
    {
        const MapObject* truck = TruckStart();
        if (!truck)
            return;
        std::vector<std::pair<std::string, MapPoint>> starts{
            {"the truck's start", CellCentre(truck->cellX, truck->cellY)}};
        if (const MapObject* house = map_.Place(28)) {
            MapPoint centre = CellCentre(house->cellX, house->cellY);
            // The house's centre is 16 units into its cell, so 23 further down is 7 units into the
            // row below. The truck's box, 6 up and down, fits in that row, while 9 to the left
            // makes it straddle the house's column and the one left of it.
            starts.push_back({"beside Sweetie's house", {centre.x + kLeftHouseX, centre.y + kLeftHouseY}});
        }
        for (const auto& [start, from] : starts)
            for (const StartDrive& drive : kStartDrives) {
                const MapObject* place = map_.Place(drive.kind);
                if (!place)
                    continue;  // the place check names it
                // Each drive is tried from each start, so one obstacle near the house can be named
                // several times.
                if (auto stop = DriveStopOnGround(ground_, from, CellCentre(place->cellX, place->cellY)))
                    Fail("the straight drive from " + start + " to " + drive.what + " at " +
                         At(place->cellX, place->cellY) + " meets " + stop->what + " at " +
                         At(stop->cellX, stop->cellY));
            }
    }

    // The truck moves x then y: a road edged with water or rock in steps stops it dead.
    void CheckRoadShoulders()
    {
        if (map_.road.size() != map_.tiles.size())
            return;
        // The loop leaves out the outer ring so that the 3 x 3 block around each cell stays on the
        // map.
        for (int y = 1; y < map_.height - 1; ++y)
            for (int x = 1; x < map_.width - 1; ++x) {
                if (!IsRoad(x, y))
                    continue;
                bool open = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        open = open && TruckPasses(ground_.Kind(x + dx, y + dy));
                // One line for each road cell, however many of its neighbours are blocked.
                if (!open)
                    Fail("the road at " + At(x, y) + " runs against water or rock");
            }
    }

    void CheckPowerCables()
    {
        const MapObject* lab = map_.Place(16);
        const MapObject* plant = map_.Place(27);
        // A missing lab or plant is passed over here, since CheckPlaces requires both kinds.
        // Sharing a column fails too: the lab must be strictly to the left.
        if (lab && plant && (lab->cellY != plant->cellY || lab->cellX >= plant->cellX))
            Fail("the gene lab must stand on the power plant's row, to its left (the cables join them)");
    }

    void CheckDigsNorth()
    {
        // The neighbour and the sweetheart bury things in the cell north of their buildings.
        for (int kind : {31, 28}) {
            const MapObject* place = map_.Place(kind);
            if (!place)
                continue;
            int x = place->cellX, y = place->cellY - 1;
            // The row test comes first and stops the lookup when there is no row above the
            // building.
            if (y < 1 || !Diggable(ground_.Kind(x, y)) || ground_.Kind(x, y) == 15)
                Fail("the cell north of " + place->name + " at " + At(x, y) + " cannot be dug");
        }
    }

    void CheckBobsBoots()
    {
        const MapObject* farm = map_.Place(3);
        if (!farm)
            return;
        std::vector<std::pair<int, int>> trees;
        for (int y = farm->cellY - 10; y <= farm->cellY + 10; ++y)
            for (int x = farm->cellX - 10; x <= farm->cellX + 10; ++x)
                if (ground_.Inside(x, y) && ground_.Kind(x, y) == 10)
                    trees.push_back({x, y});
        // None and several both fail: the boots are looked for under one particular tree, so it
        // must be clear which one is meant.
        if (trees.size() != 1) {
            Fail("Bob's farm needs one apple tree within 10 cells, it has " + std::to_string(trees.size()));
            return;
        }
        auto [tx, ty] = trees[0];
        bool boots = false;
        // One object with a buried kind from 39 to 42 in the cell below the tree is enough; the
        // four kinds are not all required.
        for (const MapObject& o : map_.objects)
            boots = boots || (o.buried >= 39 && o.buried <= 42 && o.cellX == tx && o.cellY == ty + 1);
        if (!boots)
            Fail("Bob's boots are not buried just south of his apple tree at " + At(tx, ty));
        if (!Diggable(ground_.Kind(tx, ty + 1)) || ground_.Kind(tx, ty + 1) == 15)
            Fail("the cell south of Bob's apple tree cannot be dug");
    }

    void CheckVialPocket()
    {
        std::vector<const MapObject*> sites;
        for (const MapObject& o : map_.objects)
            if (o.gid == gid::kVialSite)
                sites.push_back(&o);
        if (sites.size() != 1) {
            Fail("the map needs exactly one vial world site");
            return;
        }
        const MapObject& v = *sites[0];
        // The 20 chromosomes stand up to 21 x 10 map units left and 19 right, 13.6 cells wide.
        for (int y = v.cellY - 5; y <= v.cellY + 4; ++y)
            for (int x = v.cellX - 7; x <= v.cellX + 6; ++x)
                if (!ground_.Inside(x, y) || ground_.Kind(x, y) != 4)
                    Fail("the vial world's ground does not cover " + At(x, y));
        // Sealed: the open cells around the site never reach anything but lab ground,
        // and the ring around them is rock no shovel opens.
        std::vector<char> seen(ground_.kind.size(), 0);
        std::deque<std::pair<int, int>> open{{v.cellX, v.cellY}};
        seen[size_t(v.cellY) * map_.width + v.cellX] = 1;
        bool sealed = true;
        while (!open.empty() && sealed) {
            auto [x, y] = open.front();
            open.pop_front();
            // Neighbours are queued whatever their kind unless they are wall, and judged when
            // taken out. A cell of grass or of loose rock beside the lab ground thus breaks the
            // seal.
            if (ground_.Kind(x, y) != 4) {
                sealed = false;
                break;
            }
            // Eight directions, so two wall cells that touch only at their corners count as a gap.
            const int dx[] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[] = {0, 0, 1, -1, 1, -1, 1, -1};
            for (int k = 0; k < 8; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (!ground_.Inside(nx, ny)) {
                    // Reaching the map's border counts as a leak. The break leaves only the
                    // neighbour loop; the cleared flag ends the outer one.
                    sealed = false;
                    break;
                }
                int kind = ground_.Kind(nx, ny);
                size_t j = size_t(ny) * map_.width + nx;
                if (kind == 16 || kind == 18 || seen[j])
                    continue;
                seen[j] = 1;
                open.push_back({nx, ny});
            }
        }
        if (!sealed)
            Fail("the vial world at " + At(v.cellX, v.cellY) + " is not sealed by hard rock");
        for (const MapObject& o : map_.objects) {
            if (&o == &v)
                continue;
            // A herd is measured from the near side of its scatter. With its centre 20 cells away,
            // radius 5 leaves 15 and passes, while radius 6 leaves 14 and fails.
            int reach = IsHerd(o) ? std::max(o.radius, 0) : 0;
            if (CellDistance(o.cellX, o.cellY, v.cellX, v.cellY) - reach <= kVialClearance)
                Fail(o.name + " is within " + std::to_string(kVialClearance) + " cells of the vial world");
        }
    }

    bool SquareHas(int cx, int cy, int r, bool (*test)(int kind)) const
    {
        // Looks at a square of 2r + 1 cells a side. Cells off the map are skipped, so a square
        // over the border is judged by the part inside.
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if (ground_.Inside(x, y) && test(ground_.Kind(x, y)))
                    return true;
        return false;
    }

    void CheckHerds()
    {
        int total = 0, hunters = 0;
        for (const MapObject& h : map_.objects) {
            if (!IsHerd(h))
                continue;
            if (!populations_.count(h.type)) {
                Fail("herd " + h.name + " names population \"" + h.type + "\", which pop.xml lacks");
                // A herd with an unknown population or a bad count is left out of the totals, so
                // it can also tip the head count and the share of hunters tested at the end.
                continue;
            }
            if (h.count < 1 || h.radius < 0) {
                Fail("herd " + h.name + " needs a count and a radius");
                continue;
            }
            total += h.count;
            bool swimmer = kSwimmers.count(h.type) > 0;
            bool carnivore = kCarnivores.count(h.type) > 0;
            if (carnivore)
                hunters += h.count;
            int r = h.radius;
            if (h.cellX - r < 1 || h.cellY - r < 1 || h.cellX + r > map_.width - 2 || h.cellY + r > map_.height - 2)
                Fail("herd " + h.name + " is scattered past the map's edge");
            if (!swimmer && SquareHas(h.cellX, h.cellY, r, [](int k) { return KindBlocksLand(k) || k == 4; }))
                Fail("herd " + h.name + " at " + At(h.cellX, h.cellY) + " would start in water or rock");
            // Swimmers may start in water, so only rock, caves and the vial world's lab ground
            // rule their square out.
            if (swimmer && SquareHas(h.cellX, h.cellY, r, [](int k) { return KindIsRock(k) || k == 14 || k == 4; }))
                Fail("herd " + h.name + " at " + At(h.cellX, h.cellY) + " would start in rock");
            if (swimmer && !SquareHas(h.cellX, h.cellY, r + 4, KindIsWater))
                Fail("swimming herd " + h.name + " at " + At(h.cellX, h.cellY) + " has no water near");
            if (carnivore) {
                // Neither lambda captures anything, so both convert to the plain function pointer
                // that SquareHas takes.
                auto den = swimmer ? [](int k) { return k == 3 || k == 6 || k == 20; }
                                   : [](int k) { return k == 13 || k == 14; };
                // Measured from the herd's centre without adding its radius, unlike the searches
                // for water and food.
                if (!SquareHas(h.cellX, h.cellY, kDenReach, den))
                    Fail("hunters " + h.name + " at " + At(h.cellX, h.cellY) + " have no den within 12 cells");
            }
            if (!SquareHas(h.cellX, h.cellY, r + 4, KindHasFood))
                Fail("herd " + h.name + " at " + At(h.cellX, h.cellY) + " has nothing to graze near");
        }
        if (total < 300 || total > 700)
            Fail("the herds hold " + std::to_string(total) + " creatures; the island wants 300 to 700");
        // At most one creature in seven may hunt, in whole numbers: with 420 creatures, 60 hunters
        // pass and 61 give 427, which fails.
        if (hunters * 7 > total)
            Fail("too many hunters: " + std::to_string(hunters) + " of " + std::to_string(total));
        // Stables and the track take wild horses from near their buildings; the tent a new zoologist.
        for (int kind : {1, 2, 3, 4, 5, 6, 7, 13, 21}) {
            const MapObject* place = map_.Place(kind);
            if (!place)
                continue;
            bool near = false;
            // The far side of the scatter must be in reach too: 18 cells away with radius 5 makes
            // 23 and passes, radius 6 makes 24 and fails. Kind 21, the tent, accepts a herd of any
            // population.
            for (const MapObject& h : map_.objects)
                near = near || (IsHerd(h) && (kind == 21 || kHorsePopulations.count(h.type)) &&
                                CellDistance(h.cellX, h.cellY, place->cellX, place->cellY) + h.radius < kHorseReach);
            if (!near)
                Fail(place->name + " has no herd of horses within 24 cells");
        }
    }

    // Each of the nine cells must be kind 0 and on the map, so a spot at the border never counts.
    bool PlainClearing(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!ground_.Inside(x + dx, y + dy) || ground_.Kind(x + dx, y + dy) != 0)
                    return false;
        return true;
    }

    // Wild creatures found breeders' stables 8..12 on 3 x 3 plain ground at least 18
    // cells from any building, with a dozen creatures about: there must be room for five.
    void CheckStableRoom()
    {
        // Filled greedily from the top left, each site keeping later ones away. Another choice
        // might fit more, so the number is what surely fits, not the most possible.
        std::vector<std::pair<int, int>> sites;
        for (int y = 4; y <= map_.height - 5; ++y)
            for (int x = 4; x <= map_.width - 5; ++x) {
                if (!PlainClearing(x, y))
                    continue;
                bool clear = true;
                int creatures = 0;
                for (const MapObject& o : map_.objects) {
                    int d = CellDistance(x, y, o.cellX, o.cellY);
                    if (IsPlace(o) && d <= 18)
                        clear = false;
                    // A herd counts in full when its centre is within 24 cells, however widely it
                    // is scattered.
                    if (IsHerd(o) && d <= 24)
                        creatures += o.count;
                }
                // Sites must be more than 12 cells apart on at least one axis: after (10, 10), the
                // next on that row can be at column 23.
                for (const auto& s : sites)
                    clear = clear && CellDistance(x, y, s.first, s.second) > 12;
                if (clear && creatures >= 12)
                    sites.push_back({x, y});
            }
        if (sites.size() < 5)
            Fail("only " + std::to_string(sites.size()) + " places where wild horses can found stables 8..12");
    }

    // Only people found stables: each band lives clear of the buildings, on ground
    // with a plain 3 x 3 clearing to build on.
    void CheckPeople()
    {
        int bands = 0;
        for (const MapObject& h : map_.objects) {
            if (!IsHerd(h) || h.type != "human")
                continue;
            ++bands;
            int r = std::max(h.radius, 0);
            // The near edge of the band's scatter counts: a band 24 cells off passes with radius
            // 5, which leaves 19, and fails with radius 6, which leaves 18.
            for (const MapObject& p : map_.objects)
                if (IsPlace(p) && CellDistance(h.cellX, h.cellY, p.cellX, p.cellY) - r <= kStableClearance)
                    Fail("the people " + h.name + " at " + At(h.cellX, h.cellY) + " live within 18 cells of " +
                         p.name + ", where no stable is founded");
            bool clearing = false;
            // Both loops stop at the first clearing. Only its centre has to lie in the band's
            // square; its border cells may stick out.
            for (int y = h.cellY - r; y <= h.cellY + r && !clearing; ++y)
                for (int x = h.cellX - r; x <= h.cellX + r && !clearing; ++x)
                    clearing = PlainClearing(x, y);
            if (!clearing)
                Fail("the people " + h.name + " at " + At(h.cellX, h.cellY) +
                     " have no plain 3 x 3 clearing to found a stable on");
        }
        // The band is required only if the given populations include people at all.
        if (populations_.count("human") && bands == 0)
            Fail("the island has no band of people to found stables");
    }

    void CheckItems()
    {
        for (const MapObject& o : map_.objects) {
            // A negative number means the object buries nothing, and likewise for item below. An
            // object may have both and is then held to both rules.
            if (o.buried >= 0) {
                if (o.buried > 49)
                    Fail("buried item kind " + std::to_string(o.buried) + " does not exist");
                if (!Diggable(ground_.Kind(o.cellX, o.cellY)) || ground_.Kind(o.cellX, o.cellY) == 15)
                    Fail(o.name + " is buried where no shovel finds it, at " + At(o.cellX, o.cellY));
            }
            if (o.item >= 0) {
                if (o.item > 49)
                    Fail("item kind " + std::to_string(o.item) + " does not exist");
                // This asks only that the truck could stand on the cell, not that a way leads
                // there.
                if (!TruckPasses(ground_.Kind(o.cellX, o.cellY)))
                    Fail(o.name + " lies where the truck cannot fetch it, at " + At(o.cellX, o.cellY));
            }
        }
    }

    const IslandMap& map_;
    const std::set<std::string>& populations_;
    Ground ground_;
    std::vector<std::string> problems_;
};
}

// An empty result means that no rule was broken; otherwise the lines come in the order in which
// Run makes its checks.
std::vector<std::string> CheckIsland(const IslandMap& map, const std::set<std::string>& populations)
{
    return Checker(map, populations).Run();
}

// Gives the same test that CheckStartDrives uses, from cell centre to cell centre. Each call reads
// the whole map again to join the fences, which adds up when many drives are tried.
std::optional<DriveStop> StraightDriveStop(const IslandMap& map, int fromX, int fromY, int toX, int toY)
{
    return DriveStopOnGround(LoadedGround(map), CellCentre(fromX, fromY), CellCentre(toX, toY));
}
