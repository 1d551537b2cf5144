/*
 * Measures the box around a creature's visible shapes and works out how to shrink and shift that
 * box into a frame. PosedBounds and RestBounds differ only in the pose and facing they hand to
 * AddLimb, which transforms each drawn shape and grows the box through Extend. FitBox then works
 * on a box alone and needs no creature.
 */
#include "creatures/HorseBounds.h"

#include "creatures/Horse.h"
#include "engine/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {
bool Drawn(const PartShape& shape)
{
    return shape.enabled && shape.colourIndex != kColourClosedEye && shape.colourIndex != kColourUnderItem;
}

void Extend(b2AABB& box, bool& any, b2Vec2 p, float r)
{
    const b2Vec2 lo(p.x - r, p.y - r), hi(p.x + r, p.y + r);
    // The first point replaces whatever the caller's box held; without this the old contents would
    // count as part of the creature.
    if (!any) {
        box.lowerBound = lo;
        box.upperBound = hi;
        any = true;
        return;
    }
    box.lowerBound = b2Min(box.lowerBound, lo);
    box.upperBound = b2Max(box.upperBound, hi);
}

void AddLimb(const Limb& limb, const LimbPose& pose, bool mirrored, b2AABB& box, bool& any)
{
    const b2Transform xf(b2Vec2(pose.x, pose.y), b2Rot(DegToRad(pose.angle)));
    for (const PartShape& shape : limb.shapes) {
        if (!Drawn(shape))
            continue;
        if (shape.IsCircle()) {
            b2Vec2 c = shape.circleCentre;
            // Polygons carry a ready mirrored copy, but a circle has just its centre, so that is
            // flipped here before the limb's rotation.
            if (mirrored)
                c.x = -c.x;
            Extend(box, any, b2Mul(xf, c), shape.radius);
            continue;
        }
        const b2PolygonShape& poly = mirrored ? shape.mirrorPolygon : shape.polygon;
        for (int i = 0; i < poly.m_count; i++)
            Extend(box, any, b2Mul(xf, poly.m_vertices[i]), 0);
    }
}

// Shrinks or moves one axis of a drawn span [a, b] into [lo, hi].
float MoveInto(float a, float b, float lo, float hi)
{
    // Too wide to fit, so the middles are aligned: [-1, 13] into [0, 10] moves by 5 - 6 = -1. A
    // span that fits moves just to the edge it crosses: [8, 12] moves by -2.
    if (b - a > hi - lo)
        return (lo + hi) / 2 - (a + b) / 2;
    if (a < lo)
        return lo - a;
    if (b > hi)
        return hi - b;
    return 0;
}
} // namespace

bool PosedBounds(const Horse& creature, b2AABB* box)
{
    bool any = false;
    for (const Limb& limb : creature.limbs)
        AddLimb(limb, limb.pose, creature.facingLeft, *box, any);
    return any;
}

bool RestBounds(const Horse& creature, b2AABB* box)
{
    bool any = false;
    // The root limb is placed at the default pose, whatever its own restPose holds.
    for (size_t i = 0; i < creature.limbs.size(); i++)
        AddLimb(creature.limbs[i], i == 0 ? LimbPose{} : creature.limbs[i].restPose, false, *box, any);
    return any;
}

BoxFit FitBox(const b2AABB& box, b2Vec2 origin, b2Vec2 anchor, float scale, b2Vec2 lo, b2Vec2 hi)
{
    BoxFit fit;
    const float w = (box.upperBound.x - box.lowerBound.x) * std::fabs(scale);
    const float h = (box.upperBound.y - box.lowerBound.y) * std::fabs(scale);
    if (w > 0 && w * fit.scale > hi.x - lo.x)
        fit.scale = (hi.x - lo.x) / w;
    // Tested with the width's shrink already applied, so the tighter axis wins: 20 by 16 in a
    // frame of 15 by 9 gives 0.75, then 16 * 0.75 = 12 is still too tall and the scale becomes 9 /
    // 16 = 0.5625.
    if (h > 0 && h * fit.scale > hi.y - lo.y)
        fit.scale = (hi.y - lo.y) / h;
    const float s = scale * fit.scale;
    const b2Vec2 a = anchor + s * (box.lowerBound - origin);
    const b2Vec2 b = anchor + s * (box.upperBound - origin);
    // A negative scale swaps the two corners, hence the min and max.
    fit.dx = MoveInto(std::min(a.x, b.x), std::max(a.x, b.x), lo.x, hi.x);
    fit.dy = MoveInto(std::min(a.y, b.y), std::max(a.y, b.y), lo.y, hi.y);
    return fit;
}
