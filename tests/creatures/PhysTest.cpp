/*
 * Checks the thin layer over Box2D that makes worlds, bodies, fixtures and joints, drives motors,
 * mirrors bodies and hands out geometry for drawing. Many cases feed in outlines, limits or calls
 * on which the library itself would assert, and expect a null result, a false or no effect
 * instead. The tests share a class that gives each one a fresh world with gravity along +y.
 * Several place bodies by hand with SetTransform rather than stepping, so that joint angles are
 * exact. Where fixtures are picked out, the order matters: Box2D puts the newest at the head of a
 * body's list.
 */
#include "creatures/Phys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kPi = 3.14159265359f;

class PhysTest : public ::testing::Test {
protected:
    // The world owns its bodies, fixtures and joints, so the raw pointers in the tests end with it
    // and are not deleted by hand.
    std::unique_ptr<b2World> world{PhysCreateWorld(b2Vec2(0.0f, 10.0f))};

    b2Body* Dynamic(b2Vec2 at = b2Vec2(0, 0)) { return PhysCreateBody(world.get(), at, false); }

    // Gives the bounds in world coordinates, taken from the body's current transform. Child 0 is
    // the whole shape for circles and polygons.
    static b2AABB Box(const b2Fixture* f)
    {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        return box;
    }

    // Advances in ticks of 1/60 second, so 60 steps are one second and 300 are five.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            world->Step(1.0f / 60.0f, 10, 10);
    }
};

void ExpectBox(const b2AABB& box, float x0, float y0, float x1, float y1)
{
    // The skin radius widens the box by 0.01 on every side.
    EXPECT_NEAR(box.lowerBound.x, x0 - 0.01f, 1e-5f);
    EXPECT_NEAR(box.lowerBound.y, y0 - 0.01f, 1e-5f);
    EXPECT_NEAR(box.upperBound.x, x1 + 0.01f, 1e-5f);
    EXPECT_NEAR(box.upperBound.y, y1 + 0.01f, 1e-5f);
}

TEST_F(PhysTest, WorldAllowsSleepingAndBodiesStartWithTheConventions)
{
    EXPECT_TRUE(world->GetAllowSleeping());
    b2Body* body = Dynamic(b2Vec2(3, 4));
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_FALSE(body->IsBullet());
    EXPECT_EQ(body->GetPosition(), b2Vec2(3, 4));
    EXPECT_EQ(PhysCreateBody(world.get(), b2Vec2(0, 0), true)->GetType(), b2_staticBody);

    b2Fixture* f = PhysAddCircle(body, b2Vec2(0, 0), 0.5f, 2.0f, 0.3f, 0.4f);
    ASSERT_NE(f, nullptr);
    // These are Box2D's default filter values: category 1, a mask that meets every category, and
    // no group.
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    EXPECT_FLOAT_EQ(f->GetDensity(), 2.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.3f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.4f);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f);
}

TEST_F(PhysTest, BoxIsPlacedByCornerOrCentre)
{
    b2Body* body = Dynamic();
    // The flag says whether the point is the smallest corner or the centre. From (1, 2) with size
    // (4, 2), the corner form spans x 1..5 and y 2..4, the centred form x -1..3 and y 1..3.
    b2Fixture* corner = PhysAddBox(body, b2Vec2(1, 2), b2Vec2(4, 2), false, 1, 1, 0);
    b2Fixture* centred = PhysAddBox(body, b2Vec2(1, 2), b2Vec2(4, 2), true, 1, 1, 0);
    ASSERT_TRUE(corner && centred);
    ExpectBox(Box(corner), 1, 2, 5, 4);
    ExpectBox(Box(centred), -1, 1, 3, 3);
    EXPECT_FLOAT_EQ(corner->GetShape()->m_radius, 0.01f);
}

TEST_F(PhysTest, FrameSurroundsTheRectangleFromOutside)
{
    b2Body* body = Dynamic();
    // The bars lie outside the 10 × 5 rectangle. Top and bottom run on by the thickness of 1 to
    // fill the corners, so the side bars need just the height of 5.
    b2Fixture* last = PhysAddFrame(body, b2Vec2(0, 0), b2Vec2(10, 5), 1.0f, 0.5f, 0.0f);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        fixtures.insert(fixtures.begin(), f); // the library lists the newest first
    ASSERT_EQ(fixtures.size(), 4u);
    EXPECT_EQ(last, fixtures[3]);
    ExpectBox(Box(fixtures[0]), -1, -1, 11, 0); // top
    ExpectBox(Box(fixtures[1]), -1, 5, 11, 6);  // bottom
    ExpectBox(Box(fixtures[2]), -1, 0, 0, 5);   // left
    ExpectBox(Box(fixtures[3]), 10, 0, 11, 5);  // right
    for (b2Fixture* f : fixtures)
        EXPECT_EQ(f->GetDensity(), 0.0f);
}

TEST_F(PhysTest, PolygonsAreAcceptedOrRefusedWithoutAborting)
{
    b2Body* body = Dynamic();
    // Box2D's own polygon set-up asserts when fewer than three distinct points are left or more
    // than eight are given, so these outlines have to be sorted out before they reach it.
    b2Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b2Vec2 clockwise[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    b2Vec2 collinear[3] = {{0, 0}, {1, 0}, {2, 0}};
    b2Vec2 tiny[3] = {{0, 0}, {1e-4f, 0}, {0, 1e-4f}};
    b2Vec2 nine[9];
    for (int i = 0; i < 9; ++i)
        nine[i] = b2Vec2(std::cos(i * 2 * kPi / 9), std::sin(i * 2 * kPi / 9));

    // The library's set-up takes the hull, so point order does not matter...
    EXPECT_NE(PhysAddPolygon(body, square, 4, 1, 1, 0), nullptr);
    EXPECT_NE(PhysAddPolygon(body, clockwise, 4, 1, 1, 0), nullptr);
    EXPECT_NE(PhysAddTriangle(body, {0, 0}, {0, 1}, {1, 0}, 1, 1, 0), nullptr);
    // ...but degenerate or oversized outlines make no fixture.
    EXPECT_EQ(PhysAddPolygon(body, collinear, 3, 1, 1, 0), nullptr);
    EXPECT_EQ(PhysAddPolygon(body, tiny, 3, 1, 1, 0), nullptr);
    EXPECT_EQ(PhysAddPolygon(body, nine, 9, 1, 1, 0), nullptr);
    EXPECT_EQ(PhysAddTriangle(body, {0, 0}, {0, 0}, {1, 1}, 1, 1, 0), nullptr);

    // A shape handed in directly is checked too.
    b2PolygonShape bad;
    bad.m_count = 3;
    bad.m_vertices[0] = b2Vec2(0, 0);
    bad.m_vertices[1] = b2Vec2(0, 1e-5f);
    bad.m_vertices[2] = b2Vec2(1e-5f, 0);
    EXPECT_EQ(PhysAddFixture(body, &bad, 1, 1, 0), nullptr);
    // Stepping shows that the refused outlines left nothing on the body that would upset the
    // solver.
    Step(5);
}

TEST(PhysPolygon, TrySetPolygonRefusesBadOutlines)
{
    struct Case {
        const char* name;
        std::vector<b2Vec2> points;
        bool ok;
    };
    std::vector<b2Vec2> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back(b2Vec2(std::cos(i * 2 * kPi / 9), std::sin(i * 2 * kPi / 9)));
    // Unlike PhysAddPolygon, this function keeps the points in the order given instead of taking
    // their hull, so clockwise or dented outlines fail here.
    const Case cases[] = {
        {"counter-clockwise square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, false},
        {"three collinear points", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"nine points", nine, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"equal neighbours", {{0, 0}, {2, 0}, {2, 0}, {0, 2}}, false},
        {"not convex", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
    };
    for (const Case& c : cases) {
        b2PolygonShape shape;
        EXPECT_EQ(PhysTrySetPolygon(&shape, c.points.data(), (int)c.points.size()), c.ok) << c.name;
    }
    b2PolygonShape shape;
    b2Vec2 square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    ASSERT_TRUE(PhysTrySetPolygon(&shape, square, 4));
    // Accepting the outline also fills in the centroid and the edge normals; normal 0 belongs to
    // the edge from vertex 0 to vertex 1.
    EXPECT_NEAR(shape.m_centroid.x, 1.0f, 1e-6f);
    EXPECT_NEAR(shape.m_centroid.y, 1.0f, 1e-6f);
    EXPECT_NEAR(shape.m_normals[0].x, 0.0f, 1e-6f); // bottom edge faces -y
    EXPECT_NEAR(shape.m_normals[0].y, -1.0f, 1e-6f);
}

TEST(PhysPolygon, CentroidAndMassWithoutAssertions)
{
    // Two points enclose no area, and the result is the origin rather than a midpoint.
    b2Vec2 line[2] = {{0, 0}, {1, 1}};
    EXPECT_EQ(PhysPolygonCentroidUnchecked(line, 2), b2Vec2(0, 0));
    // A flat outline gives the undivided sum instead of a division by zero.
    b2Vec2 flat[3] = {{0, 0}, {1, 0}, {2, 0}};
    b2Vec2 c = PhysPolygonCentroidUnchecked(flat, 3);
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));

    // A 2 x 1 box from (1, 1) at density 1.5: mass 3, centre (2, 1.5), inertia
    // about the origin m (w² + h²) / 12 + m |c|² = 1.25 + 18.75 = 20.
    b2PolygonShape box;
    b2Vec2 pts[4] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};
    ASSERT_TRUE(PhysTrySetPolygon(&box, pts, 4));
    b2MassData mass;
    PhysPolygonMassUnchecked(&box, 1.5f, &mass);
    EXPECT_NEAR(mass.mass, 3.0f, 1e-5f);
    EXPECT_NEAR(mass.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(mass.center.y, 1.5f, 1e-5f);
    EXPECT_NEAR(mass.I, 20.0f, 1e-4f);

    b2PolygonShape empty;
    // A centre of (7, 7) is planted first to show that an empty shape sets the mass to 0 but
    // leaves the centre untouched.
    mass.center = b2Vec2(7, 7);
    PhysPolygonMassUnchecked(&empty, 1.0f, &mass);
    EXPECT_EQ(mass.mass, 0.0f);
    EXPECT_EQ(mass.center, b2Vec2(7, 7));
}

TEST_F(PhysTest, RevoluteJointLimitsInDegreesAndMotorScaledByMass)
{
    b2Body* a = Dynamic();
    b2Body* b = Dynamic(b2Vec2(1, 0));
    PhysAddBox(a, b2Vec2(0, 0), b2Vec2(1, 1), true, 1, 1, 0);
    PhysAddBox(b, b2Vec2(1, 0), b2Vec2(2, 1), true, 1, 1, 0); // mass 2
    // Degrees go in and radians come out: 30 degrees is pi / 6. The torque cap grows with the
    // mass, here 25 × 2 = 50, and the motor starts switched off.
    auto* limited =
        static_cast<b2RevoluteJoint*>(PhysAddRevoluteJoint(a, b, b2Vec2(0.5f, 0), -30, 30, false));
    EXPECT_TRUE(limited->IsLimitEnabled());
    EXPECT_NEAR(limited->GetLowerLimit(), -kPi / 6, 1e-6f);
    EXPECT_NEAR(limited->GetUpperLimit(), kPi / 6, 1e-6f);
    EXPECT_FALSE(limited->IsMotorEnabled());
    EXPECT_EQ(limited->GetMotorSpeed(), 0.0f);
    EXPECT_NEAR(limited->GetMaxMotorTorque(), 25.0f * 2.0f, 1e-4f);
    EXPECT_FALSE(limited->GetCollideConnected());

    // Equal lower and upper values mean no limit at all, not a joint fixed at 20 degrees. The last
    // argument lets the two bodies collide with each other.
    auto* unlimited =
        static_cast<b2RevoluteJoint*>(PhysAddRevoluteJoint(a, b, b2Vec2(0.5f, 0), 20, 20, true));
    EXPECT_FALSE(unlimited->IsLimitEnabled());
    EXPECT_TRUE(unlimited->GetCollideConnected());
}

TEST_F(PhysTest, PrismaticAndRopeJoints)
{
    b2Body* a = Dynamic();
    b2Body* b = Dynamic(b2Vec2(3, 4));
    PhysAddCircle(a, b2Vec2(0, 0), 0.5f, 1, 1, 0);
    PhysAddCircle(b, b2Vec2(0, 0), 0.5f, 1, 1, 0);
    // The limits are distances along the axis, so this joint may slide back by 0.5 but not
    // forward.
    auto* slide = static_cast<b2PrismaticJoint*>(
        PhysAddPrismaticJoint(a, b, b2Vec2(0, 0), b2Vec2(1, 0), -0.5f, 0));
    EXPECT_TRUE(slide->IsLimitEnabled());
    EXPECT_FLOAT_EQ(slide->GetLowerLimit(), -0.5f);
    EXPECT_FLOAT_EQ(slide->GetUpperLimit(), 0.0f);
    EXPECT_TRUE(slide->GetCollideConnected());
    EXPECT_FALSE(slide->IsMotorEnabled());
    // The slide would go on holding the two bodies to its axis and spoil the rope check that
    // follows.
    world->DestroyJoint(slide);

    // Anchors 5 apart: the rope allows 5 + 1 and never pushes them apart.
    auto* rope =
        static_cast<b2DistanceJoint*>(PhysAddRopeJoint(a, b, b2Vec2(0, 0), b2Vec2(0, 0), 1.0f));
    EXPECT_NEAR(rope->GetMaxLength(), 6.0f, 1e-5f);
    // Box2D does not let the minimum length fall below its linear slop, hence the wide tolerance.
    EXPECT_NEAR(rope->GetMinLength(), 0.0f, 0.01f);
    EXPECT_EQ(rope->GetStiffness(), 0.0f);
    EXPECT_FALSE(rope->GetCollideConnected());
    PhysCreateBody(world.get(), b2Vec2(0, 0), true); // keep a static ground in the world
    // With one end fixed, gravity can pull the other away. If both bodies fell together, their
    // distance would stay at 5 and the rope would not be tested.
    a->SetType(b2_staticBody);
    Step(300); // b falls until the rope holds it
    EXPECT_LE(b2Distance(a->GetPosition(), b->GetPosition()), 6.0f + 0.05f);
    EXPECT_GT(b2Distance(a->GetPosition(), b->GetPosition()), 5.5f);
}

TEST_F(PhysTest, ReactionTorqueLeavesOutTheMotor)
{
    b2Body* ground = PhysCreateBody(world.get(), b2Vec2(0, 0), true);
    b2Body* arm = Dynamic(b2Vec2(1, 0));
    // The arm weighs 0.4 and its centre is 2 from the anchor, so gravity turns it with 0.4 × 10 ×
    // 2 = 8. The motor's cap of 25 × 0.4 = 10 is enough to hold it.
    PhysAddBox(arm, b2Vec2(1, 0), b2Vec2(2, 0.2f), true, 1, 1, 0);
    b2Joint* joint = PhysAddRevoluteJoint(ground, arm, b2Vec2(0, 0), 0, 0, false);
    PhysSetMotorSpeed(joint, 0.0f); // the motor holds the arm up against gravity
    Step(10);
    auto* rev = static_cast<b2RevoluteJoint*>(joint);
    EXPECT_GT(std::fabs(rev->GetMotorTorque(60.0f)), 1.0f);
    // No limit is active, so once the motor's share is left out nothing remains.
    EXPECT_NEAR(PhysJointReactionTorque(joint, 60.0f), 0.0f, 1e-3f);
}

TEST_F(PhysTest, MotorSwitchesAndSpeeds)
{
    b2Body* a = PhysCreateBody(world.get(), b2Vec2(0, 0), true);
    b2Body* b = Dynamic(b2Vec2(1, 0));
    PhysAddBox(b, b2Vec2(1, 0), b2Vec2(1, 1), true, 1, 1, 0);
    auto* joint =
        static_cast<b2RevoluteJoint*>(PhysAddRevoluteJoint(a, b, b2Vec2(0, 0), -30, 30, false));

    PhysEnableMotor(joint, true);
    EXPECT_TRUE(joint->IsMotorEnabled());
    PhysEnableMotor(joint, false);
    EXPECT_FALSE(joint->IsMotorEnabled());
    // Setting a speed this way also switches the motor on.
    PhysSetMotorSpeed(joint, 2.0f);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_EQ(joint->GetMotorSpeed(), 2.0f);

    PhysEnableMotor(joint, false);
    // The raw form stores the speed but leaves the switch as it was.
    EXPECT_FALSE(PhysSetMotorSpeedRaw(joint, 3.0f));
    EXPECT_FALSE(joint->IsMotorEnabled());
    EXPECT_EQ(joint->GetMotorSpeed(), 3.0f);

    PhysSpinMotor(joint, 4.0f, false, false);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_EQ(joint->GetMotorSpeed(), 4.0f);
    // With both flags set the spin is over and the joint goes slack; the speed no longer matters.
    PhysSpinMotor(joint, 4.0f, true, true);
    EXPECT_FALSE(joint->IsMotorEnabled());
}

TEST_F(PhysTest, MotorToZeroDrivesTowardRest)
{
    b2Body* a = PhysCreateBody(world.get(), b2Vec2(0, 0), true);
    b2Body* b = Dynamic(b2Vec2(1, 0));
    PhysAddBox(b, b2Vec2(1, 0), b2Vec2(1, 1), true, 1, 1, 0);
    b2Joint* joint = PhysAddRevoluteJoint(a, b, b2Vec2(0, 0), 0, 0, false);
    auto* rev = static_cast<b2RevoluteJoint*>(joint);

    // Turn b about the anchor to a joint angle of 0.5 rad.
    b->SetTransform(b2Vec2(std::cos(0.5f), std::sin(0.5f)), 0.5f);
    ASSERT_NEAR(rev->GetJointAngle(), 0.5f, 1e-5f);
    // False means that the joint is still away from zero. The sign of the speed is opposite to
    // that of the angle: 0.5 gives -6, and -0.5 gives 6.
    EXPECT_FALSE(PhysMotorToZero(joint, 6.0f));
    EXPECT_EQ(rev->GetMotorSpeed(), -6.0f);
    EXPECT_FALSE(rev->IsMotorEnabled()); // the switch is left alone

    b->SetTransform(b2Vec2(std::cos(-0.5f), std::sin(-0.5f)), -0.5f);
    EXPECT_FALSE(PhysMotorToZero(joint, 6.0f));
    EXPECT_EQ(rev->GetMotorSpeed(), 6.0f);

    b->SetTransform(b2Vec2(std::cos(0.05f), std::sin(0.05f)), 0.05f);
    // Close to zero the full speed would overshoot, so a tiny one in proportion to the angle is
    // used: -0.05 / 60 × 0.5, about -0.0004. True reports that the joint has arrived.
    EXPECT_TRUE(PhysMotorToZero(joint, 6.0f));
    EXPECT_NEAR(rev->GetMotorSpeed(), -0.05f / 60.0f * 0.5f, 1e-6f);
}

TEST_F(PhysTest, OscillateReversesAtTheLimitsAndFinishes)
{
    b2Body* a = PhysCreateBody(world.get(), b2Vec2(0, 0), true);
    b2Body* b = Dynamic(b2Vec2(1, 0));
    PhysAddBox(b, b2Vec2(1, 0), b2Vec2(1, 1), true, 1, 1, 0);
    b2Joint* joint = PhysAddRevoluteJoint(a, b, b2Vec2(0, 0), -30, 30, false);
    auto* rev = static_cast<b2RevoluteJoint*>(joint);
    // Puts b on the unit circle around the anchor at the given angle. No step is taken, so the
    // motor speed stays as the last call left it.
    auto turnTo = [&](float angle) {
        b->SetTransform(b2Vec2(std::cos(angle), std::sin(angle)), angle);
    };

    // Not yet at full speed: pick the direction away from the side it is on.
    turnTo(0.2f);
    PhysOscillateMotor(joint, 2.0f, false, false);
    EXPECT_TRUE(rev->IsMotorEnabled());
    EXPECT_EQ(rev->GetMotorSpeed(), -2.0f);
    // Running and away from the limits: unchanged.
    turnTo(0.0f);
    PhysOscillateMotor(joint, 2.0f, false, false);
    EXPECT_EQ(rev->GetMotorSpeed(), -2.0f);
    // At the lower limit running down: reverse.
    turnTo(-kPi / 6 + 0.005f);
    // The angle is 0.005 rad short of the limit, so the turn must come slightly before the limit
    // is reached.
    PhysOscillateMotor(joint, 2.0f, false, false);
    EXPECT_EQ(rev->GetMotorSpeed(), 2.0f);
    // At the upper limit running up: reverse.
    turnTo(kPi / 6 - 0.005f);
    PhysOscillateMotor(joint, 2.0f, false, false);
    EXPECT_EQ(rev->GetMotorSpeed(), -2.0f);
    // Finishing near zero stops; finishing a free joint switches the motor off.
    turnTo(0.01f);
    // The first flag asks the swing to finish and the second marks a free joint. Without the
    // second, the motor stays in charge with speed 0 and holds the joint.
    PhysOscillateMotor(joint, 2.0f, true, false);
    EXPECT_EQ(rev->GetMotorSpeed(), 0.0f);
    PhysOscillateMotor(joint, 2.0f, true, true);
    EXPECT_FALSE(rev->IsMotorEnabled());
}

TEST_F(PhysTest, FiltersAndQueries)
{
    b2Body* body = Dynamic(b2Vec2(5, 5));
    PhysAddCircle(body, b2Vec2(0, 0), 0.5f, 1, 1, 0);
    PhysAddBox(body, b2Vec2(0, 0), b2Vec2(1, 1), true, 1, 1, 0);
    // The arguments are group, category and mask, and they go to each fixture of the body.
    PhysSetFilter(body, -3, 4, 0x00F0);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
        EXPECT_EQ(f->GetFilterData().categoryBits, 4);
        EXPECT_EQ(f->GetFilterData().maskBits, 0x00F0);
    }
    // The flag adds or removes bits and leaves the others: 0x00F0 with 0x0003 added is 0x00F3, and
    // without 0x0010 it is 0x00E3.
    PhysSetMaskBits(body, 0x0003, true);
    PhysSetMaskBits(body, 0x0010, false);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().maskBits, 0x00E3);
        EXPECT_EQ(f->GetFilterData().categoryBits, 4);
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
    }
    // The head of the list is the box, added last. It moves to category 8 while the circle keeps
    // 4, so the queries below find the same body under either bit.
    PhysSetFixtureFilter(body->GetFixtureList(), 2, 8, 1);
    EXPECT_EQ(body->GetFixtureList()->GetFilterData().categoryBits, 8);

    EXPECT_EQ(PhysQueryAABB(world.get(), b2Vec2(5, 5), 0.1f, 4), body);
    EXPECT_EQ(PhysQueryAABB(world.get(), b2Vec2(5, 5), 0.1f, 8), body);
    // The mask selects by category, and no fixture here has 0x0100, so a body at the right place
    // is still passed over.
    EXPECT_EQ(PhysQueryAABB(world.get(), b2Vec2(5, 5), 0.1f, 0x0100), nullptr);
    EXPECT_EQ(PhysQueryAABB(world.get(), b2Vec2(20, 20), 0.1f, 0xFFFF), nullptr);
}

TEST_F(PhysTest, MirroringTwiceRestoresShapesAndJoints)
{
    b2Body* torso = Dynamic();
    b2Body* leg = Dynamic(b2Vec2(0.5f, 1));
    b2Body* jaw = Dynamic(b2Vec2(1, 0));
    PhysAddBox(torso, b2Vec2(0.2f, 0.1f), b2Vec2(2, 1), false, 1, 1, 0);
    PhysAddCircle(torso, b2Vec2(1.5f, -0.25f), 0.25f, 1, 1, 0);
    PhysAddTriangle(leg, {0, 0}, {0.5f, 0}, {0, 1}, 1, 1, 0);
    PhysAddBox(jaw, b2Vec2(0, 0), b2Vec2(0.5f, 0.2f), true, 1, 1, 0);
    auto* hip = static_cast<b2RevoluteJoint*>(
        PhysAddRevoluteJoint(torso, leg, b2Vec2(0.6f, 1), -20, 45, false));
    auto* slide = static_cast<b2PrismaticJoint*>(
        PhysAddPrismaticJoint(torso, jaw, b2Vec2(1, 0), b2Vec2(0.6f, 0.8f), -0.3f, 0));

    // The circle was added last and heads the list, so the box is the next one.
    auto* poly = static_cast<b2PolygonShape*>(torso->GetFixtureList()->GetNext()->GetShape());
    // A copy is needed because mirroring changes the shape in place; poly goes on pointing at the
    // live one.
    b2PolygonShape before = *poly;
    b2Vec2 hipA = hip->GetLocalAnchorA(), hipB = hip->GetLocalAnchorB();
    b2Vec2 axis = slide->GetLocalAxisA();
    b2Vec2 slideA = slide->GetLocalAnchorA();
    float hipLower = hip->GetLowerLimit(), hipUpper = hip->GetUpperLimit();

    // Mirroring turns the sense of rotation round, so the limits are negated and swapped: -20..45
    // becomes -45..20. Both anchors of the joint change sign in x, also the one on the leg.
    PhysMirrorBodyX(torso);
    EXPECT_NEAR(hip->GetLowerLimit(), -hipUpper, 1e-6f);
    EXPECT_NEAR(hip->GetUpperLimit(), -hipLower, 1e-6f);
    EXPECT_FLOAT_EQ(hip->GetLocalAnchorA().x, -hipA.x);
    EXPECT_FLOAT_EQ(hip->GetLocalAnchorB().x, -hipB.x);
    EXPECT_FLOAT_EQ(slide->GetLocalAxisA().x, -axis.x);
    EXPECT_FLOAT_EQ(poly->m_centroid.x, -before.m_centroid.x);
    // Negating x alone would leave the vertices clockwise, so their order has to be turned round
    // as well.
    EXPECT_TRUE(poly->Validate()); // still counter-clockwise
    EXPECT_TRUE(torso->IsEnabled());

    PhysMirrorBodyX(torso);
    // The vertices are compared index by index, so the second mirroring must bring back the
    // starting vertex as well as the outline.
    ASSERT_EQ(poly->m_count, before.m_count);
    for (int i = 0; i < poly->m_count; ++i) {
        EXPECT_FLOAT_EQ(poly->m_vertices[i].x, before.m_vertices[i].x);
        EXPECT_FLOAT_EQ(poly->m_vertices[i].y, before.m_vertices[i].y);
        EXPECT_NEAR(poly->m_normals[i].x, before.m_normals[i].x, 1e-6f);
        EXPECT_NEAR(poly->m_normals[i].y, before.m_normals[i].y, 1e-6f);
    }
    auto* circle = static_cast<b2CircleShape*>(torso->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(circle->m_p.x, 1.5f);
    EXPECT_FLOAT_EQ(hip->GetLowerLimit(), hipLower);
    EXPECT_FLOAT_EQ(hip->GetUpperLimit(), hipUpper);
    EXPECT_EQ(hip->GetLocalAnchorA(), hipA);
    EXPECT_EQ(hip->GetLocalAnchorB(), hipB);
    EXPECT_EQ(slide->GetLocalAxisA(), axis);
    EXPECT_EQ(slide->GetLocalAnchorA(), slideA);
    Step(5);
}

TEST_F(PhysTest, MirroringKeepsInvertedLimitsWithoutAborting)
{
    b2Body* a = Dynamic();
    b2Body* b = Dynamic(b2Vec2(1, 0));
    PhysAddBox(a, b2Vec2(0, 0), b2Vec2(1, 1), true, 1, 1, 0);
    PhysAddBox(b, b2Vec2(1, 0), b2Vec2(1, 1), true, 1, 1, 0);
    // The lower limit of 40 is above the upper one of 10, which Box2D's SetLimits would refuse
    // with an assertion. Negating and swapping gives -10 and -40, inverted as before.
    auto* joint =
        static_cast<b2RevoluteJoint*>(PhysAddRevoluteJoint(a, b, b2Vec2(0.5f, 0), 40, 10, false));
    PhysMirrorBodyX(a);
    EXPECT_NEAR(joint->GetLowerLimit(), -10 * kPi / 180, 1e-6f);
    EXPECT_NEAR(joint->GetUpperLimit(), -40 * kPi / 180, 1e-6f);
}

// Calls the layer from inside a step, where the library would abort.
class MoveOnContact : public b2ContactListener {
public:
    b2Body* target = nullptr;
    int calls = 0;
    // Box2D calls this while the world is locked. Moving a body or changing its fixtures is not
    // allowed then, so both calls must do nothing.
    void BeginContact(b2Contact*) override
    {
        ++calls;
        PhysSetBodyPosition(target, b2Vec2(100, 100));
        PhysMirrorBodyX(target);
    }
};

TEST_F(PhysTest, MovingWithoutTurningAndNotDuringAStep)
{
    b2Body* body = Dynamic(b2Vec2(0, 0));
    PhysAddBox(body, b2Vec2(0, 0), b2Vec2(1, 1), true, 1, 1, 0);
    body->SetTransform(b2Vec2(0, 0), 0.7f);
    PhysSetBodyPosition(body, b2Vec2(4, -2));
    EXPECT_EQ(body->GetPosition(), b2Vec2(4, -2));
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.7f);
    EXPECT_EQ(body->GetWorldCenter(), b2Vec2(4, -2));
    // The query works on the broad phase, so finding the body shows that its proxies moved along
    // with it.
    EXPECT_EQ(PhysQueryAABB(world.get(), b2Vec2(4, -2), 0.1f, 0xFFFF), body);

    // The ground box spans y -1.5 to -1.3 and already overlaps the body at (4, -2), so contact
    // begins as soon as the world steps.
    b2Body* ground = PhysCreateBody(world.get(), b2Vec2(4, -1.4f), true);
    PhysAddBox(ground, b2Vec2(0, 0), b2Vec2(10, 0.2f), true, 0, 1, 0);
    MoveOnContact listener;
    listener.target = body;
    world->SetContactListener(&listener);
    Step(60);
    // The listener is local and dies before the world does, so the world must not keep pointing at
    // it.
    world->SetContactListener(nullptr);
    EXPECT_GT(listener.calls, 0);
    // Had the move gone through, the body would be near (100, 100); instead it still rests above
    // the ground at about x = 4.
    EXPECT_LT(body->GetPosition().y, 0.0f);
    EXPECT_NEAR(body->GetPosition().x, 4.0f, 0.5f);
}

TEST_F(PhysTest, FixtureGeometryFillsShapes)
{
    b2Body* body = Dynamic(b2Vec2(10, 0));
    std::vector<int> triangles, circles;
    float area = 0;
    PhysFillSink sink;
    sink.triangle = [&](const b2Vec2& a, const b2Vec2& b, const b2Vec2& c, uint32_t colour) {
        triangles.push_back((int)colour);
        // Half the cross product of two edges is a triangle's area. The sum shows whether the
        // pieces cover the shape without gaps or overlaps.
        area += std::fabs(b2Cross(b - a, c - a)) / 2;
    };
    sink.circle = [&](const b2Vec2& centre, float, int segments, uint32_t colour) {
        // Centres arrive in world coordinates: the body at (10, 0) plus the local (1, 0).
        EXPECT_EQ(centre, b2Vec2(11, 0));
        EXPECT_EQ(segments, 16);
        circles.push_back((int)colour);
    };
    b2Vec2 hexagon[6];
    for (int i = 0; i < 6; ++i)
        hexagon[i] = b2Vec2(std::cos(i * kPi / 3), std::sin(i * kPi / 3));
    PhysFixtureGeometry(PhysAddPolygon(body, hexagon, 6, 1, 1, 0), 7, sink);
    // A convex outline of n points splits into n - 2 triangles, so six points give four.
    EXPECT_EQ(triangles.size(), 4u); // a fan from vertex 0
    EXPECT_NEAR(area, 3 * std::sqrt(3.0f) / 2, 1e-4f);

    triangles.clear();
    area = 0;
    PhysFixtureGeometry(PhysAddEdge(body, b2Vec2(0, 0), b2Vec2(2, 0), 1, 0), 3, sink);
    // An edge has no area of its own, so it is drawn as a rectangle of two triangles, 2 long and
    // 0.5 wide.
    EXPECT_EQ(triangles.size(), 2u);
    EXPECT_NEAR(area, 2 * 0.5f, 1e-5f); // a band 0.25 to either side

    PhysFixtureGeometry(PhysAddCircle(body, b2Vec2(1, 0), 0.5f, 1, 1, 0), 9, sink);
    EXPECT_EQ(circles, std::vector<int>{9});
}

TEST_F(PhysTest, ChainsRefuseTooCloseNeighbours)
{
    b2Body* ground = PhysCreateBody(world.get(), b2Vec2(0, 0), true);
    b2Vec2 open[3] = {{0, 0}, {5, 0}, {10, -1}};
    // The first two points are 0.001 apart, less than Box2D's linear slop of 0.005, and its chain
    // shape would assert on them.
    b2Vec2 close[3] = {{0, 0}, {0.001f, 0}, {10, -1}};
    b2Vec2 loop[4] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    EXPECT_NE(PhysAddChain(ground, open, 3, 1, 0, false), nullptr);
    EXPECT_NE(PhysAddChain(ground, loop, 4, 1, 0, true), nullptr);
    EXPECT_EQ(PhysAddChain(ground, close, 3, 1, 0, false), nullptr);
    // A single point makes no segment, so there is nothing to add.
    EXPECT_EQ(PhysAddChain(ground, open, 1, 1, 0, false), nullptr);
    EXPECT_EQ(ground->GetFixtureList()->GetDensity(), 0.0f);
}

} // namespace
