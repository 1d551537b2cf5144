/*
 * Answers read-only questions about a horse: where its mouth, heads and torso are, whether a point
 * hits it, and whether its state, age or genes meet a condition. Positions come from the live
 * Box2D body, from the pose last copied from it, or from the rest pose, so methods can disagree
 * while the horse moves. Those that read a body skip limbs without one. Nothing here changes the
 * horse, but choosing among heads draws a random number.
 */
#include "creatures/Horse.h"

#include "creatures/SpeechTable.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"

#include <cmath>

namespace {

constexpr float kFeedReach = 0.6f;
constexpr float kTouchReach = 0.125f;
constexpr float kHeadLowAbove = 3.75f;
constexpr float kHeadHighAbove = 1.75f;
constexpr int kWeightPerMass = 375;
constexpr int kSpecialLocus = 216;
constexpr uint8_t kSpecialAllele = 3;

b2Transform PoseTransform(const LimbPose& pose)
{
    return b2Transform(b2Vec2(pose.x, pose.y), b2Rot(DegToRad(pose.angle)));
}

// Whether a shape counts for hit tests: drawn closed eyes and drawing-only
// shapes are not hit.
bool Hittable(const PartShape& shape)
{
    return shape.enabled && shape.colourIndex != kColourClosedEye && shape.density != 0;
}

// A radius above zero makes the shape a circle, and a point exactly on its rim is outside. Any
// other shape is tested as a polygon.
bool ShapeHolds(const PartShape& shape, const b2Transform& at, b2Vec2 point, bool mirrored)
{
    if (shape.radius > 0) {
        b2Vec2 c = shape.circleCentre;
        if (mirrored)
            c.x = -c.x;
        return b2Distance(b2Mul(at, c), point) < shape.radius;
    }
    // Flipping x reverses the vertex order, so the mirrored outline is a polygon of its own
    // instead of being worked out here like the circle's centre.
    const b2PolygonShape& poly = mirrored ? shape.mirrorPolygon : shape.polygon;
    // TestPoint looks for an edge with the point on its outer side, so a polygon without vertices
    // would hold every point if the count were not checked first.
    return poly.m_count >= 3 && poly.TestPoint(at, point);
}

} // namespace

// Expects local as laid out for a right-facing horse and flips x for a left-facing one. It
// dereferences limb.body, so check that first.
b2Vec2 Horse::LimbPoint(const Limb& limb, b2Vec2 local) const
{
    if (facingLeft)
        local.x = -local.x;
    return b2Mul(limb.body->GetTransform(), local);
}

b2Vec2 Horse::GetTopPoint() const
{
    if (limbs.empty())
        return b2Vec2(0, 0);
    const LimbPose& root = limbs[0].pose;
    // A foal (age 0) gets half the offset: with bodyMinY at -2 and the root at y 5, the result is
    // 3 for an adult and 4 for a foal. The root's angle is not applied, unlike in GetTorsoBase.
    float rise = age == 0 ? bodyMinY / 2 : bodyMinY;
    return b2Vec2(root.x + (facingLeft ? -torsoHalfLength : torsoHalfLength), root.y + rise);
}

b2Vec2 Horse::GetTorsoBase() const
{
    if (limbs.empty())
        return b2Vec2(0, 0);
    b2Vec2 local(facingLeft ? -torsoHalfLength : torsoHalfLength, torsoHeight);
    return b2Mul(PoseTransform(limbs[0].pose), local);
}

// With several heads each call picks one at random, so repeated calls can give different points.
// Keep the result if one mouth must be used throughout.
b2Vec2 Horse::GetMouthPoint() const
{
    std::vector<const Limb*> heads;
    if (HasPhysics()) {
        for (const Limb& limb : limbs)
            if (limb.kind == kLimbHead && limb.body)
                heads.push_back(&limb);
        if (heads.empty())
            return b2Vec2(limbs[0].pose.x + 2 * torsoHalfLength, limbs[0].pose.y);
        return LimbPoint(*heads[size_t(RandomInt(int(heads.size())))], mouthOffset);
    }
    for (const Limb& limb : limbs)
        if (limb.kind == kLimbHead)
            heads.push_back(&limb);
    if (heads.empty())
        return b2Vec2(0, 0);
    const Limb& head = *heads[size_t(RandomInt(int(heads.size())))];
    return b2Mul(PoseTransform(head.restPose), mouthOffset);
}

// With fallback set, the list is empty only when the horse has no limbs; without it, callers must
// expect an empty list.
std::vector<b2Vec2> Horse::GetHeadPoints(bool fallback) const
{
    std::vector<b2Vec2> points;
    for (const Limb& limb : limbs)
        if (limb.kind == kLimbHead && limb.body)
            points.push_back(LimbPoint(limb, headPointOffset));
    if (points.empty() && fallback && !limbs.empty()) {
        const LimbPose& root = limbs[0].pose;
        points.push_back(b2Vec2(root.x + torsoHalfLength * (facingLeft ? 0.0f : 2.0f), root.y));
    }
    return points;
}

float Horse::GetLeadingEdgeX() const
{
    // The start value lies on the far side so that the first box replaces it. It is also the
    // result when no solid limb has a fixture: 100 facing left, -100 facing right.
    float edge = facingLeft ? 100.0f : -100.0f;
    for (const Limb& limb : limbs) {
        if (!limb.solid || !limb.body)
            continue;
        for (const b2Fixture* f = limb.body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, limb.body->GetTransform(), child);
                edge = facingLeft ? std::fmin(edge, box.lowerBound.x) : std::fmax(edge, box.upperBound.x);
            }
        }
    }
    return edge;
}

bool Horse::HasDiet() const
{
    return diet != 0;
}

bool Horse::HasEyebrows() const
{
    for (const Limb& limb : limbs)
        if (limb.kind == kLimbEyebrow)
            return true;
    return false;
}

// The first head in limb order that is close enough wins, even if a later one is closer. limbOut
// may be null and is left untouched when the answer is false.
bool Horse::MouthNear(b2Vec2 point, float radius, int* limbOut) const
{
    if (!HasDiet())
        return false;
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead || !limb.body)
            continue;
        if (b2Distance(LimbPoint(limb, mouthOffset), point) < radius) {
            if (limbOut)
                *limbOut = limb.index;
            return true;
        }
    }
    return false;
}

void Horse::HeadHeightFlags(bool* low, bool* high) const
{
    *low = *high = false;
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead)
            continue;
        float a = DegToRad(limb.pose.angle);
        float y = limb.pose.y + std::cos(a) * mouthOffset.y + std::sin(a) * mouthOffset.x;
        // The two bands overlap, so one head can set both flags: with bodyMaxY at 10, low needs y
        // above 6.25 and high needs y below 8.25, and a mouth at 7 meets both.
        if (y > bodyMaxY - kHeadLowAbove)
            *low = true;
        if (y < bodyMaxY - kHeadHighAbove)
            *high = true;
    }
}

bool Horse::ContainsPoint(float x, float y, int* limbOut) const
{
    const b2Vec2 point(x, y);
    for (const Limb& limb : limbs) {
        const b2Transform at = PoseTransform(limb.pose);
        for (const PartShape& shape : limb.shapes) {
            if (Hittable(shape) && ShapeHolds(shape, at, point, facingLeft)) {
                if (limbOut)
                    *limbOut = limb.index;
                return true;
            }
        }
    }
    return false;
}

// Tests the unmirrored rest pose with four probes around the point, which lets a near miss count:
// for a circle of radius 0.5 at the origin, (0.6, 0) touches because the left probe lands at
// 0.475.
bool Horse::TouchesPoint(float x, float y) const
{
    const b2Vec2 probes[4] = {{x + kTouchReach, y}, {x - kTouchReach, y}, {x, y + kTouchReach}, {x, y - kTouchReach}};
    for (const Limb& limb : limbs) {
        const b2Transform at = PoseTransform(limb.restPose);
        for (const PartShape& shape : limb.shapes) {
            if (!Hittable(shape))
                continue;
            for (const b2Vec2& p : probes)
                if (ShapeHolds(shape, at, p, false))
                    return true;
        }
    }
    return false;
}

bool Horse::IsAwake() const
{
    // Relies on the numeric order of the states: those below kHorseAsleep count as awake.
    return state < kHorseAsleep;
}

bool Horse::IsFit(bool anyState, bool foalOk) const
{
    return (age > 0 || foalOk) && age < lifespan && !hungry && !tired && (anyState || state < kHorseAsleep);
}

bool Horse::IsTooOld() const
{
    return age >= lifespan;
}

bool Horse::HasPureLocus216() const
{
    return AlleleA(&genome, kSpecialLocus) == kSpecialAllele && AlleleB(&genome, kSpecialLocus) == kSpecialAllele;
}

bool Horse::IsSmart() const
{
    return (traits & kTraitSmart) != 0;
}

bool Horse::IsCooperative() const
{
    return !IsSmart() || state == kHorseExcited || state == kHorseDrunk || IsVoiceAgreeable(voiceProfile);
}

int Horse::WeightValue() const
{
    // The fraction is dropped after the halving: a mass of 1.5 gives 562.5 and so 562, while a
    // foal of that mass gives 281.
    float weight = mass * float(kWeightPerMass);
    if (age == 0)
        weight /= 2;
    return int(std::trunc(weight));
}
