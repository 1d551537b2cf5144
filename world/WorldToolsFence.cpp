// The fence tool: the preview that snaps to the nearer edge of the cell under the
// pointer, and placing fences along that edge while the button is held.
#include "world/WorldTools.h"

#include "engine/Sound.h"
#include "world/World.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kEdgeNone = 0;
constexpr int kEdgeLeft = 1;
constexpr int kEdgeTop = 2;
constexpr int kSwitchFar = 10;  // an edge switches only when the pointer is clearly nearer the other
constexpr float kFenceSoundReach = 20.0f;

int CellOf(float v)
{
    return int(std::trunc(v / kCellSize));
}
} // namespace

void UpdateFencePreview(World& world, b2Vec2 pointer)
{
    int cx = CellOf(pointer.x), cy = CellOf(pointer.y);
    world.toolTimer += 1;
    if (world.toolState == 8) {
        // While placing, the preview slides along its line only.
        if (world.toolStep == kEdgeLeft)
            world.toolCell[1] = cy;
        else if (world.toolStep == kEdgeTop)
            world.toolCell[0] = cx;
        return;
    }
    world.toolCell[0] = cx;
    world.toolCell[1] = cy;
    int ox = int(std::floor(pointer.x)) - cx * kCellSize;
    int oy = int(std::floor(pointer.y)) - cy * kCellSize;
    int a = std::abs(ox - kCellSize / 2), b = std::abs(oy - kCellSize / 2);
    if (world.toolStep == kEdgeNone)
        world.toolStep = a <= b ? kEdgeTop : kEdgeLeft;
    else if (world.toolStep == kEdgeLeft && b > kSwitchFar && a < kSwitchFar)
        world.toolStep = kEdgeTop;
    else if (world.toolStep == kEdgeTop && a > kSwitchFar && b < kSwitchFar)
        world.toolStep = kEdgeLeft;
    if (world.toolStep == kEdgeLeft && ox > kCellSize / 2)
        world.toolCell[0] += 1;
    else if (world.toolStep == kEdgeTop && oy > kCellSize / 2)
        world.toolCell[1] += 1;
}

void PlaceFence(World& world, b2Vec2 pointer)
{
    int x = world.toolCell[0], y = world.toolCell[1];
    if (world.tools[kToolFence].count <= 0 || world.toolStep == kEdgeNone || !world.InMap(x, y))
        return;
    Cell* cell = world.CellAt(x, y);
    bool& edge = world.toolStep == kEdgeLeft ? cell->fenceLeft : cell->fenceTop;
    if (edge)
        return;
    edge = true;
    world.UseTool(kToolFence, 1);
    world.PlaySoundAt("FencePlace", 0, pointer, kFenceSoundReach, 100, 1.0f);
    int nx = world.toolStep == kEdgeLeft ? x - 1 : x;
    int ny = world.toolStep == kEdgeTop ? y - 1 : y;
    // Both sides are tried: a pond closed off small enough dries up. On land, or
    // once a pond is closed, the next fence needs a new click; along open water
    // the button may be dragged, fencing each new edge.
    bool closedHere = world.ClearSmallEnclosures(x, y);
    bool closedThere = world.ClearSmallEnclosures(nx, ny);
    if (closedHere || closedThere) {
        PlaySound("Dig", 100, 0, 1.0f, false);
        world.toolState = 0;
    }
}
