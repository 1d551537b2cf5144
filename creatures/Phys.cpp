/*
 * Builds and adjusts Box2D worlds, bodies, fixtures, joints and filters, and redoes some of the
 * library's polygon mathematics so that bad outlines are refused before the library sees them.
 * Shape helpers end in PhysAddFixture; polygon outlines pass through PhysTrySetPolygon on the way
 * and are checked again there. The motor functions wrap a joint in MotorJoint, read its angle or
 * translation and choose a speed; they keep no state of their own, so a swing advances only
 * through repeated calls. The mirroring functions edit live shapes and joints in place, which is
 * why PhysMirrorBodyX takes the body out of the simulation around the edit.
 */
#include "creatures/Phys.h"

#include <cmath>

namespace {

constexpr float kDegToRad = 3.14159265359f / 180.0f;
constexpr uint16_t kDefaultCategory = 1;
constexpr uint16_t kDefaultMask = 0xFFFF;
// The library welds polygon points closer than half its linear slop.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

// Joint fields the library keeps protected; mirroring rewrites them in place so
// that the joint (and every pointer held to it) survives.
struct RevoluteFields : b2RevoluteJoint {
    // The member is declared in the library's class, so this pointer has the base type and works
    // on a plain b2RevoluteJoint without any cast to RevoluteFields.
    static constexpr auto anchorA = &RevoluteFields::m_localAnchorA;
    static constexpr auto anchorB = &RevoluteFields::m_localAnchorB;
    static constexpr auto referenceAngle = &RevoluteFields::m_referenceAngle;
    static constexpr auto lowerAngle = &RevoluteFields::m_lowerAngle;
    static constexpr auto upperAngle = &RevoluteFields::m_upperAngle;
};

// The library stores the perpendicular axis beside the sliding axis, so whoever rewrites xAxis
// must rewrite yAxis as well.
struct PrismaticFields : b2PrismaticJoint {
    static constexpr auto anchorA = &PrismaticFields::m_localAnchorA;
    static constexpr auto anchorB = &PrismaticFields::m_localAnchorB;
    static constexpr auto xAxis = &PrismaticFields::m_localXAxisA;
    static constexpr auto yAxis = &PrismaticFields::m_localYAxisA;
    static constexpr auto referenceAngle = &PrismaticFields::m_referenceAngle;
};

// Accepts null and answers null for it as well as for other joint types, so callers need a single
// test.
b2RevoluteJoint* AsRevolute(b2Joint* joint)
{
    return joint && joint->GetType() == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(joint)
                                                        : nullptr;
}

b2PrismaticJoint* AsPrismatic(b2Joint* joint)
{
    return joint && joint->GetType() == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(joint)
                                                         : nullptr;
}

bool IsFinite(const b2Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The motor-driven joints seen through one face.
struct MotorJoint {
    b2RevoluteJoint* revolute = nullptr;
    b2PrismaticJoint* prismatic = nullptr;

    explicit MotorJoint(b2Joint* joint) : revolute(AsRevolute(joint)), prismatic(AsPrismatic(joint))
    {
    }
    // The accessors below fall through to the prismatic pointer when revolute is null, so this
    // must hold before any of them is called.
    bool Valid() const { return revolute || prismatic; }
    bool MotorOn() const
    {
        return revolute ? revolute->IsMotorEnabled() : prismatic->IsMotorEnabled();
    }
    void EnableMotor(bool on)
    {
        if (revolute)
            revolute->EnableMotor(on);
        else
            prismatic->EnableMotor(on);
    }
    float Speed() const
    {
        return revolute ? revolute->GetMotorSpeed() : prismatic->GetMotorSpeed();
    }
    void SetSpeed(float speed)
    {
        if (revolute)
            revolute->SetMotorSpeed(speed);
        else
            prismatic->SetMotorSpeed(speed);
    }
    float Value() const
    {
        return revolute ? revolute->GetJointAngle() : prismatic->GetJointTranslation();
    }
    float Lower() const
    {
        return revolute ? revolute->GetLowerLimit() : prismatic->GetLowerLimit();
    }
    float Upper() const
    {
        return revolute ? revolute->GetUpperLimit() : prismatic->GetUpperLimit();
    }
};

// Takes the points in the order given, without building a hull, so they must already run
// counter-clockwise. The local shape may die on return because the library clones it into the
// fixture.
b2Fixture* AddPolygonPoints(b2Body* body, const b2Vec2* points, int count, float density,
                            float friction, float restitution)
{
    b2PolygonShape shape;
    if (!PhysTrySetPolygon(&shape, points, count))
        return nullptr;
    shape.m_radius = kPhysSkinRadius;
    return PhysAddFixture(body, &shape, density, friction, restitution);
}

// The library's hull: weld near points, then wrap from the rightmost point.
int ConvexHull(const b2Vec2* points, int count, b2Vec2* hull)
{
    // Room for b2_maxPolygonVertices points only; PhysAddPolygon checks count before calling.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        // Compares with the points kept so far, so the first point of a close cluster survives and
        // the later ones are dropped.
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(points[i], ps[j]) < kWeldDistance * kWeldDistance)
                unique = false;
        if (unique)
            ps[n++] = points[i];
    }
    if (n < 3)
        return 0;
    // The rightmost point, the lowest one on a tie, is certain to be a hull corner, which makes it
    // a valid start and end for the wrap.
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y))
            i0 = i;
    int indices[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        // Stops the wrap, and keeps indices within bounds, if rounding prevents it from ever
        // returning to i0.
        if (m >= b2_maxPolygonVertices)
            return 0;
        indices[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // The candidate may not be the current corner itself, since r would be zero and every
            // cross product with it too.
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[indices[m]];
            b2Vec2 v = ps[j] - ps[indices[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts j clockwise of the candidate, so j replaces it and the
            // hull comes out counter-clockwise. From (1,0) with candidate (0,0), r is (-1,0); the
            // point (1,1) gives v = (0,1) and c = -1, so it becomes the next corner.
            if (c < 0.0f)
                ie = j;
            // Of points in one line the farthest wins, which drops points in the middle of an
            // edge. If all points are in line the wrap goes out and back, giving m = 2, which the
            // caller rejects.
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared())
                ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0)
            break;
    }
    for (int i = 0; i < m; ++i)
        hull[i] = ps[indices[i]];
    return m;
}

// Draws a segment as a rectangle of two triangles. From (0,0) to (4,0) with halfWidth 0.25, n is
// (0,-0.25) and the corners are (0,-0.25), (4,-0.25), (4,0.25) and (0,0.25). A segment of nearly
// no length is skipped, as it has no direction to divide out.
void Band(const b2Vec2& a, const b2Vec2& b, float halfWidth, uint32_t colour,
          const PhysFillSink& sink)
{
    b2Vec2 d = b - a;
    float len = d.Length();
    if (len < kPhysFloatEpsilon)
        return;
    b2Vec2 n(d.y / len * halfWidth, -d.x / len * halfWidth);
    sink.triangle(a + n, b + n, b - n, colour);
    sink.triangle(a + n, b - n, a - n, colour);
}

} // namespace

// The world comes from new and belongs to the caller, who must delete it.
b2World* PhysCreateWorld(const b2Vec2& gravity)
{
    b2World* world = new b2World(gravity);
    world->SetAllowSleeping(true);
    return world;
}

b2Body* PhysCreateBody(b2World* world, const b2Vec2& position, bool isStatic)
{
    b2BodyDef def;
    def.type = isStatic ? b2_staticBody : b2_dynamicBody;
    def.position = position;
    def.angle = 0.0f;
    def.awake = true;
    def.allowSleep = true;
    def.enabled = true;
    def.bullet = false;
    def.fixedRotation = false;
    def.gravityScale = 1.0f;
    return world->CreateBody(&def);
}

// The shape is only read and then cloned by the library, so callers can pass one from the stack.
// Polygons are checked here even when a helper has checked them, because callers can also come
// here directly.
b2Fixture* PhysAddFixture(b2Body* body, const b2Shape* shape, float density, float friction,
                          float restitution)
{
    if (shape->GetType() == b2Shape::e_polygon &&
        !PhysPolygonUsable(*static_cast<const b2PolygonShape*>(shape)))
        return nullptr;
    // A chain has one child per segment, m_count - 1, so it takes two vertices to have anything to
    // collide with.
    if (shape->GetType() == b2Shape::e_chain &&
        static_cast<const b2ChainShape*>(shape)->m_count < 2)
        return nullptr;
    b2FixtureDef def;
    def.shape = shape;
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    def.isSensor = false;
    def.filter.categoryBits = kDefaultCategory;
    def.filter.maskBits = kDefaultMask;
    def.filter.groupIndex = 0;
    return body->CreateFixture(&def);
}

// Position is the middle when centred, otherwise the corner with the smallest coordinates: (2,3)
// with size (4,2) gives a centre of (4,4) and corners from (2,3) to (6,5). A zero side, or exactly
// one negative side, fails the outline check and returns null.
b2Fixture* PhysAddBox(b2Body* body, const b2Vec2& position, const b2Vec2& size, bool centred,
                      float density, float friction, float restitution)
{
    b2Vec2 centre = centred ? position : position + 0.5f * size;
    b2Vec2 h = 0.5f * size;
    b2Vec2 corners[4] = {centre + b2Vec2(-h.x, -h.y), centre + b2Vec2(h.x, -h.y),
                         centre + b2Vec2(h.x, h.y), centre + b2Vec2(-h.x, h.y)};
    return AddPolygonPoints(body, corners, 4, density, friction, restitution);
}

b2Fixture* PhysAddFrame(b2Body* body, const b2Vec2& position, const b2Vec2& size, float thickness,
                        float friction, float restitution)
{
    float x = position.x, y = position.y, w = size.x, h = size.y, t = thickness;
    // The two horizontal bars reach t beyond each end and so fill the corners, while the side bars
    // span only h. For a 10 by 6 rectangle at the origin with t = 1, the bars start at x = -1 and
    // are 12 wide.
    PhysAddBox(body, b2Vec2(x - t, y - t), b2Vec2(w + 2 * t, t), false, 0.0f, friction,
               restitution);
    PhysAddBox(body, b2Vec2(x - t, y + h), b2Vec2(w + 2 * t, t), false, 0.0f, friction,
               restitution);
    PhysAddBox(body, b2Vec2(x - t, y), b2Vec2(t, h), false, 0.0f, friction, restitution);
    return PhysAddBox(body, b2Vec2(x + w, y), b2Vec2(t, h), false, 0.0f, friction, restitution);
}

b2Fixture* PhysAddCircle(b2Body* body, const b2Vec2& centre, float radius, float density,
                         float friction, float restitution)
{
    b2CircleShape shape;
    shape.m_p = centre;
    shape.m_radius = radius;
    return PhysAddFixture(body, &shape, density, friction, restitution);
}

// Goes through the hull, so the corners may come in either winding; three points in line give
// null.
b2Fixture* PhysAddTriangle(b2Body* body, const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& p2,
                           float density, float friction, float restitution)
{
    b2Vec2 points[3] = {p0, p1, p2};
    return PhysAddPolygon(body, points, 3, density, friction, restitution);
}

b2Fixture* PhysAddPolygon(b2Body* body, const b2Vec2* points, int count, float density,
                          float friction, float restitution)
{
    if (count < 3 || count > b2_maxPolygonVertices)
        return nullptr;
    // Comparisons with NaN are false, so the welding and wrapping tests could not sort out such a
    // point.
    for (int i = 0; i < count; ++i)
        if (!IsFinite(points[i]))
            return nullptr;
    b2Vec2 hull[b2_maxPolygonVertices];
    int n = ConvexHull(points, count, hull);
    if (n < 3)
        return nullptr;
    return AddPolygonPoints(body, hull, n, density, friction, restitution);
}

// Two-sided means that the edge collides from either side, unlike the segments of a chain.
b2Fixture* PhysAddEdge(b2Body* body, const b2Vec2& start, const b2Vec2& end, float friction,
                       float restitution)
{
    b2EdgeShape shape;
    shape.SetTwoSided(start, end);
    shape.m_radius = kPhysSkinRadius;
    return PhysAddFixture(body, &shape, 0.0f, friction, restitution);
}

b2Fixture* PhysAddChain(b2Body* body, const b2Vec2* points, int count, float friction,
                        float restitution, bool loop)
{
    if (count < (loop ? 3 : 2))
        return nullptr;
    // The library aborts on neighbouring points closer than its linear slop.
    int pairs = loop ? count : count - 1;
    for (int i = 0; i < pairs; ++i) {
        if (!IsFinite(points[i]))
            return nullptr;
        if (b2DistanceSquared(points[i], points[(i + 1) % count]) <= b2_linearSlop * b2_linearSlop)
            return nullptr;
    }
    b2ChainShape shape;
    if (loop) {
        shape.CreateLoop(points, count);
    } else {
        // Ghost vertices continue the chain straight on at both ends.
        b2Vec2 prev = 2.0f * points[0] - points[1];
        b2Vec2 next = 2.0f * points[count - 1] - points[count - 2];
        shape.CreateChain(points, count, prev, next);
    }
    shape.m_radius = kPhysSkinRadius;
    return PhysAddFixture(body, &shape, 0.0f, friction, restitution);
}

b2Joint* PhysAddRevoluteJoint(b2Body* bodyA, b2Body* bodyB, const b2Vec2& worldAnchor,
                              float lowerDeg, float upperDeg, bool collideConnected)
{
    b2RevoluteJointDef def;
    // Takes the present relative angle as zero, so both bodies must already be posed: the limits
    // count from here.
    def.Initialize(bodyA, bodyB, worldAnchor);
    // Equal limits mean a joint that turns freely, not one locked at that angle.
    def.enableLimit = lowerDeg != upperDeg;
    def.lowerAngle = lowerDeg * kDegToRad;
    def.upperAngle = upperDeg * kDegToRad;
    def.enableMotor = false;
    def.motorSpeed = 0.0f;
    // The mass is read once, so bodyB needs its fixtures before the joint is made; later changes
    // of mass do not alter the torque. A static bodyB has mass 0 and gives a torque of 0.
    def.maxMotorTorque = 25.0f * bodyB->GetMass();
    def.collideConnected = collideConnected;
    return bodyA->GetWorld()->CreateJoint(&def);
}

b2Joint* PhysAddPrismaticJoint(b2Body* bodyA, b2Body* bodyB, const b2Vec2& worldAnchor,
                               const b2Vec2& worldAxis, float lower, float upper)
{
    b2PrismaticJointDef def;
    // Sets translation zero at the present pose, so lower and upper are distances along the axis
    // from there.
    def.Initialize(bodyA, bodyB, worldAnchor, worldAxis);
    def.enableLimit = true;
    def.lowerTranslation = lower;
    def.upperTranslation = upper;
    def.collideConnected = true;
    def.enableMotor = false;
    return bodyA->GetWorld()->CreateJoint(&def);
}

b2Joint* PhysAddRopeJoint(b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                          const b2Vec2& localAnchorB, float slack)
{
    // Measures the anchors where the bodies are now, so place them first. Anchors 3 apart with a
    // slack of 0.5 give a maxLength of 3.5.
    b2Vec2 a = bodyA->GetWorldPoint(localAnchorA);
    b2Vec2 b = bodyB->GetWorldPoint(localAnchorB);
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localAnchorA;
    def.localAnchorB = localAnchorB;
    def.maxLength = b2Distance(a, b) + slack;
    def.minLength = 0.0f;
    def.length = def.maxLength;
    // With no stiffness and minLength below maxLength there is no spring pull, and the joint acts
    // only at its length limits.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = false;
    return bodyA->GetWorld()->CreateJoint(&def);
}

float PhysJointReactionTorque(const b2Joint* joint, float invDt)
{
    float torque = joint->GetReactionTorque(invDt);
    // A revolute motor acts as torque and would be counted in; removing it leaves the share of the
    // angle limits. A prismatic motor pushes with force, so there is nothing to take off.
    if (joint->GetType() == e_revoluteJoint)
        torque -= static_cast<const b2RevoluteJoint*>(joint)->GetMotorTorque(invDt);
    return torque;
}

void PhysEnableMotor(b2Joint* joint, bool on)
{
    MotorJoint m(joint);
    if (m.Valid() && m.MotorOn() != on)
        m.EnableMotor(on);
}

void PhysSetMotorSpeed(b2Joint* joint, float speed)
{
    MotorJoint m(joint);
    if (!m.Valid())
        return;
    if (!m.MotorOn())
        m.EnableMotor(true);
    m.SetSpeed(speed);
}

// Swings the joint between its limits, one decision per call. While finishing it either goes limp
// at once (free) or swings on until it passes close to zero and is held there.
void PhysOscillateMotor(b2Joint* joint, float s, bool finishing, bool free)
{
    MotorJoint m(joint);
    if (!m.Valid())
        return;
    if (finishing && free) {
        // Only the call that switches the motor off clears the speed, and only on a revolute
        // joint; a prismatic one keeps its stored speed.
        if (m.MotorOn()) {
            m.EnableMotor(false);
            if (m.revolute)
                m.SetSpeed(0.0f);
        }
        return;
    }
    if (!m.MotorOn())
        m.EnableMotor(true);
    float value = m.Value();
    // The window is s / 60 to each side: with s = 3 the swing ends once the value lies within 0.05
    // of zero. The motor stays on at speed 0 and so resists further movement.
    if (finishing && -s / 60.0f < value && value < s / 60.0f) {
        m.SetSpeed(0.0f);
        return;
    }
    float speed = m.Speed();
    // A speed strictly inside the range means that the swing has not started or that s has grown,
    // so it sets off toward zero. If s has shrunk, the old faster speed lasts until the next
    // limit.
    if (-s < speed && speed < s) {
        m.SetSpeed(value > 0.0f ? -s : s);
    } else if (speed > 0.0f && value > m.Upper() - 0.01f) {
        m.SetSpeed(-s);
    } else if (speed < 0.0f && value < m.Lower() + 0.01f) {
        m.SetSpeed(s);
    }
}

// Affects revolute joints only. Finishing has no effect without free: the motor then keeps turning
// at s.
void PhysSpinMotor(b2Joint* joint, float s, bool finishing, bool free)
{
    MotorJoint m(joint);
    if (!m.revolute)
        return;
    if (finishing && free) {
        if (m.MotorOn())
            m.EnableMotor(false);
        return;
    }
    if (!m.MotorOn())
        m.EnableMotor(true);
    m.SetSpeed(s);
}

// False is also the answer for null or a joint without a motor, so a caller waiting for true needs
// a valid joint.
bool PhysMotorToZero(b2Joint* joint, float s)
{
    MotorJoint m(joint);
    if (!m.Valid())
        return false;
    float value = m.Value();
    float v = s / 60.0f;
    if (value > v) {
        m.SetSpeed(-s);
        return false;
    }
    if (value < -v) {
        m.SetSpeed(s);
        return false;
    }
    // Inside the window only a faint pull back remains. With s = 3, v is 0.05: a value of 0.2 sets
    // speed -3 and returns false, while 0.03 sets -0.00025 and returns true.
    m.SetSpeed(-value / 60.0f * 0.5f);
    return true;
}

// Returns false whether or not the speed was set. The switch stays as it is, so a speed given to a
// motor that is off waits until it is enabled.
bool PhysSetMotorSpeedRaw(b2Joint* joint, float s)
{
    MotorJoint m(joint);
    if (m.Valid())
        m.SetSpeed(s);
    return false;
}

// Replaces the whole filter. In Box2D two fixtures with the same non-zero group ignore category
// and mask: a positive group collides, a negative one does not. The group must fit in 16 bits.
void PhysSetFixtureFilter(b2Fixture* fixture, int group, uint16_t category, uint16_t mask)
{
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(group);
    filter.categoryBits = category;
    filter.maskBits = mask;
    fixture->SetFilterData(filter);
}

// Reaches only the fixtures present now; ones added later start with the default filter.
void PhysSetFilter(b2Body* body, int group, uint16_t category, uint16_t mask)
{
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        PhysSetFixtureFilter(f, group, category, mask);
}

// Changes only the named bits and keeps category and group. Clearing 0x0004 in 0xFFFF leaves
// 0xFFFB.
void PhysSetMaskBits(b2Body* body, uint16_t bits, bool on)
{
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.maskBits = on ? (filter.maskBits | bits) : (filter.maskBits & ~bits);
        f->SetFilterData(filter);
    }
}

// Returning false ends the library's query, which keeps the first match; true moves on to the next
// fixture.
bool PhysQueryCallback::ReportFixture(b2Fixture* fixture)
{
    if (fixture->GetFilterData().categoryBits & categoryMask) {
        found = fixture->GetBody();
        return false;
    }
    return true;
}

// Searches a square of side 2 * radius and tests bounding boxes, not outlines, so a hit can be a
// near miss. With several matches the result depends on the library's visiting order, not on
// distance; with none it is null.
b2Body* PhysQueryAABB(b2World* world, const b2Vec2& point, float radius, uint16_t categoryMask)
{
    PhysQueryCallback callback(categoryMask);
    b2AABB box;
    box.lowerBound = point - b2Vec2(radius, radius);
    box.upperBound = point + b2Vec2(radius, radius);
    world->QueryAABB(&callback, box);
    return callback.found;
}

void PhysFixtureGeometry(const b2Fixture* fixture, uint32_t colour, const PhysFillSink& sink)
{
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const b2Shape* shape = fixture->GetShape();
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        auto* circle = static_cast<const b2CircleShape*>(shape);
        sink.circle(b2Mul(xf, circle->m_p), circle->m_radius, 16, colour);
        break;
    }
    case b2Shape::e_polygon: {
        auto* poly = static_cast<const b2PolygonShape*>(shape);
        if (poly->m_count >= 3) {
            // A fan from vertex 0 covers the outline because it is convex: five vertices give the
            // triangles 0-1-2, 0-2-3 and 0-3-4.
            b2Vec2 v0 = b2Mul(xf, poly->m_vertices[0]);
            for (int i = 1; i + 1 < poly->m_count; ++i)
                sink.triangle(v0, b2Mul(xf, poly->m_vertices[i]),
                              b2Mul(xf, poly->m_vertices[i + 1]), colour);
        } else if (poly->m_count == 2) {
            Band(b2Mul(xf, poly->m_vertices[0]), b2Mul(xf, poly->m_vertices[1]), 1.0f, colour,
                 sink);
        }
        break;
    }
    case b2Shape::e_edge: {
        auto* edge = static_cast<const b2EdgeShape*>(shape);
        Band(b2Mul(xf, edge->m_vertex1), b2Mul(xf, edge->m_vertex2), 0.25f, colour, sink);
        break;
    }
    // Chains end up here and emit no geometry.
    default:
        break;
    }
}

// Works in the shape's local frame, about x = 0. Edge and chain shapes are left unchanged.
void PhysMirrorShapeX(b2Shape* shape)
{
    if (shape->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.x = -circle->m_p.x;
        return;
    }
    if (shape->GetType() != b2Shape::e_polygon)
        return;
    auto* poly = static_cast<b2PolygonShape*>(shape);
    int n = poly->m_count;
    poly->m_centroid.x = -poly->m_centroid.x;
    b2Vec2 old[b2_maxPolygonVertices];
    for (int i = 0; i < n; ++i)
        old[i] = poly->m_vertices[i];
    for (int i = 0; i < n; ++i) {
        // Negating x turns the winding round, so the order is reversed to stay counter-clockwise:
        // (0,0), (2,0), (0,1) becomes (0,1), (-2,0), (0,0). The copy is needed because the
        // vertices are overwritten from both ends.
        const b2Vec2& v = old[n - 1 - i];
        poly->m_vertices[i].Set(-v.x, v.y);
    }
    for (int i = 0; i < n; ++i) {
        b2Vec2 edge = poly->m_vertices[(i + 1) % n] - poly->m_vertices[i];
        // The edge turned clockwise, which points outward for a counter-clockwise outline. Normals
        // are rebuilt since each belongs to the edge starting at its vertex, and those edges have
        // changed.
        b2Vec2 normal(edge.y, -edge.x);
        float len = normal.Length();
        if (len >= kPhysFloatEpsilon)
            normal *= 1.0f / len;
        poly->m_normals[i] = normal;
    }
}

// Flips the anchors on both bodies, so it suits a pair that is mirrored together. A second call
// undoes the first.
void PhysMirrorJointX(b2Joint* joint)
{
    if (b2RevoluteJoint* r = AsRevolute(joint)) {
        (r->*RevoluteFields::anchorA).x *= -1.0f;
        (r->*RevoluteFields::anchorB).x *= -1.0f;
        r->*RevoluteFields::referenceAngle = -(r->*RevoluteFields::referenceAngle);
        // Angles change sign, so the limits swap as well as negate: -0.2 to 0.8 becomes -0.8 to
        // 0.2. The old lower limit is saved because the next line overwrites it.
        float lower = r->*RevoluteFields::lowerAngle;
        r->*RevoluteFields::lowerAngle = -(r->*RevoluteFields::upperAngle);
        r->*RevoluteFields::upperAngle = -lower;
    } else if (b2PrismaticJoint* p = AsPrismatic(joint)) {
        (p->*PrismaticFields::anchorA).x *= -1.0f;
        (p->*PrismaticFields::anchorB).x *= -1.0f;
        b2Vec2& axis = p->*PrismaticFields::xAxis;
        axis.x = -axis.x;
        // Uses the x already negated above, so the order matters: the axis (0.6,0.8) becomes
        // (-0.6,0.8) and its perpendicular (-0.8,-0.6). The translation limits stay, as travel is
        // measured along the flipped axis.
        p->*PrismaticFields::yAxis = b2Vec2(-axis.y, axis.x);
        p->*PrismaticFields::referenceAngle = -(p->*PrismaticFields::referenceAngle);
    }
}

void PhysMirrorBodyX(b2Body* body)
{
    if (body->GetWorld()->IsLocked())
        return;
    // Disabling drops the body's contacts and collision proxies, and enabling builds new ones from
    // the mirrored shapes. Without this the library would go on using bounds of the old outline.
    body->SetEnabled(false);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        PhysMirrorShapeX(f->GetShape());
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
        if (e->joint->GetBodyA() == body)
            PhysMirrorJointX(e->joint);
    // The centroids have moved, so the body's centre of mass must be worked out again.
    body->ResetMassData();
    body->SetEnabled(true);
}

// Silently does nothing during a step, when the library forbids moving bodies. Velocity is kept.
void PhysSetBodyPosition(b2Body* body, const b2Vec2& position)
{
    if (body->GetWorld()->IsLocked())
        return;
    body->SetTransform(position, body->GetAngle());
}

// Fills the shape directly instead of calling the library's own set-up, which could assert or
// reorder the points. The radius is not touched; callers set it.
bool PhysTrySetPolygon(b2PolygonShape* shape, const b2Vec2* points, int count)
{
    if (count < 3 || count > b2_maxPolygonVertices)
        return false;
    shape->m_count = count;
    for (int i = 0; i < count; ++i)
        shape->m_vertices[i] = points[i];
    for (int i = 0; i < count; ++i) {
        b2Vec2 edge = shape->m_vertices[(i + 1) % count] - shape->m_vertices[i];
        if (edge.LengthSquared() <= kPhysFloatEpsilon * kPhysFloatEpsilon)
            return false;
        b2Vec2 normal(edge.y, -edge.x);
        float len = normal.Length();
        if (len >= kPhysFloatEpsilon)
            normal *= 1.0f / len;
        shape->m_normals[i] = normal;
    }
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = shape->m_vertices[i];
        b2Vec2 edge = shape->m_vertices[(i + 1) % count] - a;
        // Each remaining vertex must lie strictly left of every edge, which rules out clockwise,
        // dented and self-crossing outlines. For the edge (0,0) to (2,0), the vertex (2,2) gives 4
        // and passes, while (1,0) gives 0 and is refused.
        for (int j = 0; j < count; ++j) {
            if (j == i || j == (i + 1) % count)
                continue;
            // NaN fails this test too.
            if (!(b2Cross(edge, shape->m_vertices[j] - a) > 0.0f))
                return false;
        }
    }
    shape->m_centroid = PhysPolygonCentroidUnchecked(shape->m_vertices, count);
    return true;
}

b2Vec2 PhysPolygonCentroidUnchecked(const b2Vec2* points, int count)
{
    b2Vec2 c(0.0f, 0.0f);
    if (count < 3)
        return c;
    float area = 0.0f;
    const float inv3 = 1.0f / 3.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& p2 = points[i];
        const b2Vec2& p3 = points[(i + 1) % count];
        // Signed triangles from the origin, whose parts outside the outline cancel. For (0,0),
        // (3,0), (0,3) only the middle pair counts: area 4.5, sum (4.5,4.5), centroid (1,1).
        float triangleArea = 0.5f * b2Cross(p2, p3);
        area += triangleArea;
        c += triangleArea * inv3 * (p2 + p3);
    }
    // A tiny or negative (clockwise) area skips the division, and the result is then the weighted
    // sum, not a centroid.
    if (2.0f * area > kPhysFloatEpsilon)
        c *= 1.0f / area;
    return c;
}

void PhysPolygonMassUnchecked(const b2PolygonShape* shape, float density, b2MassData* out)
{
    int n = shape->m_count;
    if (n < 3) {
        out->mass = 0.0f;
        return;
    }
    b2Vec2 s(0.0f, 0.0f);
    for (int i = 0; i < n; ++i)
        s += shape->m_vertices[i];
    // Working relative to the vertex average keeps the numbers small, and so the rounding errors,
    // for outlines far from the body origin.
    s *= 1.0f / n;
    const float inv3 = 1.0f / 3.0f;
    b2Vec2 centre(0.0f, 0.0f);
    float area = 0.0f, inertia = 0.0f;
    for (int i = 0; i < n; ++i) {
        b2Vec2 e1 = shape->m_vertices[i] - s;
        b2Vec2 e2 = shape->m_vertices[(i + 1) % n] - s;
        float d = b2Cross(e1, e2);
        float triangleArea = 0.5f * d;
        area += triangleArea;
        centre += triangleArea * inv3 * (e1 + e2);
        float intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
        float inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
        inertia += (0.25f * inv3 * d) * (intx2 + inty2);
    }
    out->mass = density * area;
    if (area > kPhysFloatEpsilon)
        centre *= 1.0f / area;
    out->center = centre + s;
    out->I =
        density * inertia + out->mass * (b2Dot(out->center, out->center) - b2Dot(centre, centre));
}

float PhysPolygonArea(const b2Vec2* points, int count)
{
    float area = 0.0f;
    for (int i = 0; i < count; ++i)
        area += 0.5f * b2Cross(points[i], points[(i + 1) % count]);
    return area;
}

bool PhysPolygonUsable(const b2PolygonShape& shape)
{
    int n = shape.m_count;
    if (n < 3 || n > b2_maxPolygonVertices)
        return false;
    // A scratch shape takes the rebuilt normals and centroid, so the argument stays unchanged and
    // is judged by its vertices alone.
    b2PolygonShape check;
    if (!PhysTrySetPolygon(&check, shape.m_vertices, n))
        return false;
    return PhysPolygonArea(shape.m_vertices, n) > kPhysMinPolygonArea;
}
