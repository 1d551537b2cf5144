/*
 * Adds limbs to a body under construction and keeps the transform that places them. AddChildLimb
 * and PushBuildTransform both save the current transform on a stack, so each call needs its own
 * PopBuildTransform. Limb pointers stay usable during the build because the list is reserved at
 * its full size.
 */
#include "creatures/Horse.h"

#include <cmath>

namespace {

constexpr float kDegToRad = 3.14159265359f / 180.0f;

// Where limbs beyond the body's limit go: built and thrown away, so that the
// pointers the builders hold into the limb list stay valid.
Limb& OverflowLimb()
{
    static Limb overflow;
    return overflow;
}

} // namespace

Limb* Horse::AddLimb(int kind, int parentIndex, const JointSpec* spec, int signalRow, float x,
                     float y, float angleDeg, float breakForce)
{
    Limb* limb;
    if (limbs.size() >= size_t(kMaxLimbs)) {
        // Wiped on each use, so nothing carries over from the last extra limb. The next one
        // overwrites it.
        OverflowLimb() = Limb();
        limb = &OverflowLimb();
        limb->index = kMaxLimbs;
    } else {
        // Growing the vector later would move the limbs and leave the builders' pointers dangling.
        if (limbs.capacity() < size_t(kMaxLimbs))
            limbs.reserve(kMaxLimbs);
        limbs.emplace_back();
        limb = &limbs.back();
        limb->index = int(limbs.size()) - 1;
    }
    limb->kind = kind;
    limb->partKind = kind;
    limb->parent = parentIndex;
    limb->signalRow = signalRow;
    limb->pose = LimbPose{x, y, angleDeg};
    limb->breakForce = breakForce;
    limb->free = false;
    if (spec) {
        for (int d = 0; d < 2; ++d) {
            limb->reactRow[d] = spec->reactRow[d];
            limb->reactColumn[d] = spec->reactColumn[d];
        }
    }
    return limb;
}

Limb* Horse::AddChildLimb(Limb* parent, float x, float y, float angleDeg)
{
    float theta = parent->pose.angle * kDegToRad;
    b2Rot turn(theta);
    // The offset passes through the build transform first and is then turned by the parent's
    // angle.
    b2Vec2 offset = b2Mul(turn, b2Mul(BuildTransform, b2Vec2(x, y)));
    b2Vec2 at = b2Vec2(parent->pose.x, parent->pose.y) + offset;
    // Read everything from the parent before the list can change under it.
    int kind = parent->kind, index = parent->index, row = parent->signalRow;
    float breakForce = parent->breakForce;
    Limb* child = AddLimb(kind, index, nullptr, row, at.x, at.y, angleDeg, breakForce);
    BuildTransformStack.push_back(BuildTransform);
    // The child's own parts start from a fresh frame; the parent's comes back with the pop.
    BuildTransform.SetIdentity();
    return child;
}

void Horse::PushBuildTransform(float x, float y, float angleDeg)
{
    BuildTransformStack.push_back(BuildTransform);
    // The position must be worked out while q still holds the old rotation.
    BuildTransform.p = b2Mul(BuildTransform, b2Vec2(x, y));
    float a = angleDeg * kDegToRad;
    float s = BuildTransform.q.s, c = BuildTransform.q.c;
    float sa = std::sin(a), ca = std::cos(a);
    // Adds the angles by the sum formulas: 30 degrees followed by 60 gives sine 1 and cosine 0.
    BuildTransform.q.s = s * ca + c * sa;
    BuildTransform.q.c = c * ca - s * sa;
}

void Horse::PopBuildTransform()
{
    if (BuildTransformStack.empty()) {
        BuildTransform.SetIdentity();
        return;
    }
    BuildTransform = BuildTransformStack.back();
    BuildTransformStack.pop_back();
}
