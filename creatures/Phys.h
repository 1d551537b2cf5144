#pragma once
// Thin layer over Box2D that fixes the game's physics conventions in one place:
// polygon, edge and chain shapes get a skin radius of 0.01, fixtures collide in
// category 1 with mask 0xFFFF unless changed, joint limits are given in degrees
// and revolute motors get a torque scaled by the second body's mass.
//
// The library's assertions are live (a failed one aborts the game), so every
// helper here checks what the library would assert on and refuses instead.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>

constexpr float kPhysSkinRadius = 0.01f;
constexpr float kPhysFloatEpsilon = 1.1920929e-7f;
// A polygon at or below this area makes the library's mass computation abort.
constexpr float kPhysMinPolygonArea = 1.2e-7f;

// A world with the given gravity in which bodies may sleep.
b2World* PhysCreateWorld(const b2Vec2& gravity);

// Bodies and fixtures (density, friction, restitution always in this order).
b2Body* PhysCreateBody(b2World* world, const b2Vec2& position, bool isStatic);
// Null when the shape is a polygon the library would abort on (see
// PhysPolygonUsable) or a chain without vertices.
b2Fixture* PhysAddFixture(b2Body* body, const b2Shape* shape, float density, float friction,
                          float restitution);
b2Fixture* PhysAddBox(b2Body* body, const b2Vec2& position, const b2Vec2& size, bool centred,
                      float density, float friction, float restitution);
// Four density-0 boxes around the rectangle from outside; returns the last (right) one.
b2Fixture* PhysAddFrame(b2Body* body, const b2Vec2& position, const b2Vec2& size, float thickness,
                        float friction, float restitution);
b2Fixture* PhysAddCircle(b2Body* body, const b2Vec2& centre, float radius, float density,
                         float friction, float restitution);
b2Fixture* PhysAddTriangle(b2Body* body, const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& p2,
                           float density, float friction, float restitution);
// Takes the convex hull of the points in any order, as the library's own set-up
// does; null when the hull is degenerate.
b2Fixture* PhysAddPolygon(b2Body* body, const b2Vec2* points, int count, float density,
                          float friction, float restitution);
b2Fixture* PhysAddEdge(b2Body* body, const b2Vec2& start, const b2Vec2& end, float friction,
                       float restitution);
// Null when two neighbouring points lie too close together or count is too small.
b2Fixture* PhysAddChain(b2Body* body, const b2Vec2* points, int count, float friction,
                        float restitution, bool loop);

// Joints, made through the world of the first body.
b2Joint* PhysAddRevoluteJoint(b2Body* bodyA, b2Body* bodyB, const b2Vec2& worldAnchor,
                              float lowerDeg, float upperDeg, bool collideConnected);
b2Joint* PhysAddPrismaticJoint(b2Body* bodyA, b2Body* bodyB, const b2Vec2& worldAnchor,
                               const b2Vec2& worldAxis, float lower, float upper);
// A rope: a distance joint that only keeps the anchors from parting further than
// their present distance plus slack.
b2Joint* PhysAddRopeJoint(b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                          const b2Vec2& localAnchorB, float slack);

// The joint's reaction torque without its motor's share; joints break on this.
float PhysJointReactionTorque(const b2Joint* joint, float invDt);

// Motors of revolute and prismatic joints. "Value" is the joint angle (radians)
// or translation.
void PhysEnableMotor(b2Joint* joint, bool on);
void PhysSetMotorSpeed(b2Joint* joint, float speed);
void PhysOscillateMotor(b2Joint* joint, float s, bool finishing, bool free);
void PhysSpinMotor(b2Joint* joint, float s, bool finishing, bool free);
// Drives the joint toward 0; true once it has arrived. Leaves the motor switch alone.
bool PhysMotorToZero(b2Joint* joint, float s);
bool PhysSetMotorSpeedRaw(b2Joint* joint, float s);

// Filters and queries.
void PhysSetFilter(b2Body* body, int group, uint16_t category, uint16_t mask);
void PhysSetFixtureFilter(b2Fixture* fixture, int group, uint16_t category, uint16_t mask);
void PhysSetMaskBits(b2Body* body, uint16_t bits, bool on);
b2Body* PhysQueryAABB(b2World* world, const b2Vec2& point, float radius, uint16_t categoryMask);

// Finds the first fixture whose category shares a bit with the mask.
class PhysQueryCallback : public b2QueryCallback {
public:
    explicit PhysQueryCallback(uint16_t mask) : categoryMask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override;

    b2Body* found = nullptr;
    uint16_t categoryMask;
};

// Drawing. The geometry is handed out as filled triangles (world coordinates) and
// discs so it can be drawn by the renderer or rasterised by tools.
struct PhysFillSink {
    std::function<void(const b2Vec2&, const b2Vec2&, const b2Vec2&, uint32_t colour)> triangle;
    std::function<void(const b2Vec2& centre, float radius, int segments, uint32_t colour)> circle;
};
void PhysFixtureGeometry(const b2Fixture* fixture, uint32_t colour, const PhysFillSink& sink);

// Mirroring in x, moving without turning, and polygon set-up without assertions.
void PhysMirrorShapeX(b2Shape* shape);
void PhysMirrorJointX(b2Joint* joint);
// Does nothing while the world is stepping.
void PhysMirrorBodyX(b2Body* body);
void PhysSetBodyPosition(b2Body* body, const b2Vec2& position);
// False for 3 > count > 8, a too-short edge, or an outline that is not strictly
// convex and counter-clockwise; the shape is then partly written and unusable.
bool PhysTrySetPolygon(b2PolygonShape* shape, const b2Vec2* points, int count);
b2Vec2 PhysPolygonCentroidUnchecked(const b2Vec2* points, int count);
// With fewer than 3 vertices only out->mass is written (0).
void PhysPolygonMassUnchecked(const b2PolygonShape* shape, float density, b2MassData* out);
// Signed area of the outline (positive when counter-clockwise).
float PhysPolygonArea(const b2Vec2* points, int count);
// The polygon may be given to the library: 3..8 finite vertices, strictly convex
// counter-clockwise and of an area above kPhysMinPolygonArea.
bool PhysPolygonUsable(const b2PolygonShape& shape);

// Filled drawing through the renderer, in world units as the caller's transform sets them.
void PhysDrawFixture(const b2Fixture* fixture, uint32_t colour);
void PhysDrawBody(const b2Body* body, uint32_t colour);
