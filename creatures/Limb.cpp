/*
 * Builds the shapes of a limb and drives its joint motor. The shape builders work out corner
 * points in a given frame and mostly end in AddPolygon, which moves them into limb coordinates and
 * appends a PartShape; circles go through AddShape directly. SetJoint only records settings in the
 * limb, while StepMotor acts on the physics joint once there is one. BuildTransform and its stack
 * are state shared by the whole program, so a leftover frame would displace whatever is built next
 * unless ResetBuildTransform runs first.
 */
#include "creatures/Limb.h"

#include "creatures/Phys.h"

#include <cmath>

b2Transform BuildTransform(b2Vec2(0, 0), b2Rot(0));
std::vector<b2Transform> BuildTransformStack;

namespace {

constexpr float kPi = 3.14159265359f;
constexpr float kMinShapeWeight = 0.01f;

float TriangleArea(b2Vec2 a, b2Vec2 b, b2Vec2 c)
{
    return std::fabs(b2Cross(b - a, c - a)) * 0.5f;
}

} // namespace

void ResetBuildTransform()
{
    BuildTransform.SetIdentity();
    BuildTransformStack.clear();
}

// Raises the density just enough to reach the minimum weight: area 0.02 at density 0.1 weighs
// 0.002, so the result is 0.01 / 0.02 = 0.5. The negated area test also catches NaN.
float FlooredDensity(float density, float area)
{
    // Drawn-only shapes stay drawn-only, and an empty outline has nothing to weigh.
    if (density == 0.0f || !(area > 0.0f))
        return density;
    return area * density < kMinShapeWeight ? kMinShapeWeight / area : density;
}

void Limb::SetJoint(int kind, bool isFree, float lower, float upper, float speed0, float speed1,
                    float torque0, float torque1)
{
    jointKind = kind;
    free = isFree;
    lowerLimit = lower;
    upperLimit = upper;
    motorSpeed[0] = speed0;
    motorSpeed[1] = speed1;
    motorTorque[0] = torque0;
    motorTorque[1] = torque1;
}

void Limb::MakeFree()
{
    SetJoint(kLimbJointFree, true, 0, 0, 0, 0, 0, 0);
}

// The countdown runs before the joint check, so a command's time passes even while the limb has no
// joint or body. With commandTicks at 1 this step brings it to 0 and is already a finishing one,
// as is each later step while it stays 0. A negative count never finishes. The command itself is
// not cleared here.
void Limb::StepMotor()
{
    if (commandTicks > 0)
        --commandTicks;
    bool finishing = commandTicks == 0;
    if (!joint || !body)
        return;
    switch (motorCommand) {
    case kMotorOscillate:
        PhysOscillateMotor(joint, commandSpeed, finishing, free);
        break;
    case kMotorToZero:
        PhysMotorToZero(joint, commandSpeed);
        break;
    case kMotorSpin:
        PhysSpinMotor(joint, commandSpeed, finishing, free);
        break;
    case kMotorSpeedRaw:
        PhysSetMotorSpeedRaw(joint, commandSpeed);
        break;
    default:
        break;
    }
}

PartShape* Limb::AddShape(int colour, float density)
{
    shapes.emplace_back();
    PartShape* shape = &shapes.back();
    shape->colourIndex = colour;
    shape->density = density;
    return shape;
}

// Takes the density as given, so callers that want the minimum weight apply FlooredDensity first.
PartShape* Limb::AddPolygon(const b2Transform& frame, const b2Vec2* points, int count, int colour,
                            float density)
{
    PartShape* shape = AddShape(colour, density);
    b2Vec2 placed[b2_maxPolygonVertices];
    // Capping the copy keeps an oversized outline from overrunning the array. Such an outline is
    // still added, but disabled, and the physics call is skipped.
    int n = count < b2_maxPolygonVertices ? count : b2_maxPolygonVertices;
    for (int i = 0; i < n; ++i)
        placed[i] = b2Mul(frame, points[i]);
    shape->enabled =
        count <= b2_maxPolygonVertices && PhysTrySetPolygon(&shape->polygon, placed, n);
    shape->polygon.m_radius = kPhysSkinRadius;
    return shape;
}

PartShape* Limb::AddCircle(const b2Transform& frame, float x, float y, float radius, int colour,
                           float density)
{
    PartShape* shape = AddShape(colour, FlooredDensity(density, kPi * radius * radius));
    shape->circleCentre = b2Mul(frame, b2Vec2(x, y));
    shape->radius = radius;
    return shape;
}

PartShape* Limb::AddRect(const b2Transform& frame, float x, float y, float w, float h, int colour,
                         float density)
{
    b2Vec2 points[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    return AddPolygon(frame, points, 4, colour, FlooredDensity(density, w * h));
}

// Returns the second piece when the rect is split, so settings made through the pointer reach that
// piece only.
PartShape* Limb::AddTwoToneRect(const b2Transform& frame, float x, float y, float w, float h,
                                float split, bool splitAcross, int colourA, int colourB,
                                float density)
{
    density = FlooredDensity(density, w * h);
    // Equal colours need no cut, and a cut within 1% of either edge would leave a sliver, so a
    // single rect is made.
    if (colourA == colourB || split < 0.01f || split > 0.99f)
        return AddRect(frame, x, y, w, h, split < 0.01f ? colourA : colourB, density);
    if (splitAcross) {
        AddRect(frame, x, y, split * w, h, colourA, 1.0f);
        return AddRect(frame, x + split * w, y, (1 - split) * w, h, colourB, density);
    }
    AddRect(frame, x, y, w, split * h, colourA, 1.0f);
    return AddRect(frame, x, y + split * h, w, (1 - split) * h, colourB, density);
}

// The upper split * h stays straight and the lower piece leans: its bottom edge is moved sideways
// by shear. With h = 2, split = 0.5 and shear = 0.3, the lean starts at y + 1 and ends 0.3 to the
// side at y + 2. The lower piece is returned.
PartShape* Limb::AddSlantedRect(const b2Transform& frame, float x, float y, float w, float h,
                                float split, float shear, int colour, float density)
{
    density = FlooredDensity(density, w * h);
    AddRect(frame, x, y, w, split * h, colour, density);
    b2Vec2 quad[4] = {
        {x, y + split * h}, {x + w, y + split * h}, {x + w + shear, y + h}, {x + shear, y + h}};
    return AddPolygon(frame, quad, 4, colour, density);
}

PartShape* Limb::AddClippedRect(const b2Transform& frame, float clipX, float clipY, float clipW,
                                float clipH, float x, float y, float w, float h, bool clip,
                                int colour)
{
    // With clip set the rect is trimmed to the clip rect; without it, a rect that sticks out at
    // all is dropped whole.
    if (clip) {
        if (x < clipX) {
            // The width shrinks by as much as x moves, which keeps the right edge in place: x =
            // -2, w = 5 against a clip edge of 0 becomes x = 0, w = 3.
            w -= clipX - x;
            x = clipX;
        }
        if (y < clipY) {
            h -= clipY - y;
            y = clipY;
        }
        if (x + w > clipX + clipW)
            w = clipX + clipW - x;
        if (y + h > clipY + clipH)
            h = clipY + clipH - y;
        if (w <= 0 || h <= 0)
            return nullptr;
    } else if (x < clipX || y < clipY || x + w > clipX + clipW || y + h > clipY + clipH) {
        return nullptr;
    }
    b2Vec2 points[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    return AddPolygon(frame, points, 4, colour, 0.0f);
}

// Builds upwards from y = 0 to y = -h, a straight piece first and a narrowing one on top. For w =
// 2, h = 4, taper = 0.5 and straightHeight = 1, f is 0.25: the sides are straight up to y = -1,
// then close in from a half width of 1 to 0.5 at y = -4. The topmost piece made is returned.
PartShape* Limb::AddTaper(const b2Transform& frame, float w, float h, float taper,
                          float straightHeight, int colour, float density)
{
    density = FlooredDensity(density, w * h);
    float f = straightHeight / h;
    if (f < 0.1f)
        f = 0;
    // Near-straight shapes become one rectangle, so no very flat tapered piece is left over.
    if (f > 0.9f) {
        f = 1;
        taper = 0;
    } else if (taper < 0.1f) {
        f = 1;
        taper = 0;
    }
    PartShape* last = nullptr;
    if (f > 0) {
        b2Vec2 quad[4] = {{w / 2, 0}, {-w / 2, 0}, {-w / 2, -f * h}, {w / 2, -f * h}};
        last = AddPolygon(frame, quad, 4, colour, density);
    }
    if (f < 1) {
        float t = taper > 0.95f ? 1.0f : taper;
        b2Vec2 quad[4] = {
            {w / 2, -f * h}, {-w / 2, -f * h}, {-(1 - t) * w / 2, -h}, {(1 - t) * w / 2, -h}};
        // At full taper the two top corners coincide, so only three points are passed.
        last = AddPolygon(frame, quad, taper > 0.95f ? 3 : 4, colour, density);
    }
    return last;
}

PartShape* Limb::AddTriangle(const b2Transform& frame, float x1, float y1, float x2, float y2,
                             float x3, float y3, int colour, float density)
{
    b2Vec2 points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    float area = TriangleArea(points[0], points[1], points[2]);
    return AddPolygon(frame, points, 3, colour, FlooredDensity(density, area));
}

PartShape* Limb::AddBulge(const b2Transform& frame, b2Vec2 start, b2Vec2 end, float bulge,
                          int colour, float density, bool withCircles)
{
    b2Vec2 d = end - start;
    float len = d.Length();
    b2Vec2 normal(0, 0);
    // A near-zero length would make the division below blow up; the normal then stays zero.
    if (len < kPhysFloatEpsilon)
        len = 0;
    else
        normal = b2Vec2(-d.y / len, d.x / len);
    b2Vec2 points[7];
    points[0] = start;
    points[1] = end;
    // Walks back from end to start along a sine arch. From (0, 0) to (6, 0) with bulge 1, u = 1
    // gives (5, 1.5) and the middle, u = 3, gives (3, 3).
    for (int u = 1; u <= 5; ++u)
        points[u + 1] = end - (u / 6.0f) * d + (std::sin(u * kPi / 6) * bulge * (len / 2)) * normal;
    PartShape* outline = AddPolygon(frame, points, 7, colour, density);
    if (!withCircles)
        return outline;
    for (int i = 2; i <= 6; ++i) {
        PartShape* circle = AddShape(colour, density);
        circle->circleCentre = b2Mul(frame, points[i]);
        circle->radius = 0.05f * len;
    }
    // Adding circles may have moved the vector's storage, so outline can no longer be used. The
    // outline is found again as the sixth shape from the end, before its five circles.
    return &shapes[shapes.size() - 6];
}

void Limb::AddSerration(const b2Transform& frame, b2Vec2 start, b2Vec2 end, float step,
                        bool scalloped, int colour, float density)
{
    b2Vec2 d = end - start;
    float len = d.Length();
    if (!(len > 0) || !(step > 0))
        return;
    // The count is checked as a float, before the cast, so a huge or infinite quotient never
    // reaches int. A step longer than the edge gives no teeth.
    float pieces = std::floor(len / step);
    if (!(pieces >= 1) || pieces > kMaxLimbs)
        return;
    int count = (int)pieces;
    b2Vec2 u = (1.0f / len) * d;
    // Widens the step so whole teeth fill the edge: length 10 with step 3 gives 3 teeth of about
    // 3.33.
    float q = len / count;
    auto at = [&](int i) { return start + (i * q) * u; };
    for (int i = 0; i < count; ++i) {
        if (scalloped) {
            // The ends are swapped so the bulge falls on the same side as the triangle tips. A
            // bulge of 2 over length q rises by q, the same depth as a tip.
            AddBulge(frame, at(i + 1), at(i), 2.0f, colour, 1.0f, false);
        } else {
            b2Vec2 tip = 0.5f * (at(i) + at(i + 1)) + q * b2Vec2(u.y, -u.x);
            b2Vec2 a = at(i), b = at(i + 1);
            AddTriangle(frame, a.x, a.y, tip.x, tip.y, b.x, b.y, colour, density);
        }
    }
}

PartShape* Limb::AddDecal(const b2Transform& frame, float x, float y, float size, int sprite)
{
    // A small triangle, with legs of 0.5 for size 8, carries the sprite; zero density keeps it out
    // of the physics.
    b2Vec2 points[3] = {{x, y}, {x + size / 16, y}, {x, y + size / 16}};
    PartShape* shape = AddPolygon(frame, points, 3, 5, 0.0f);
    shape->sprite = sprite;
    return shape;
}
