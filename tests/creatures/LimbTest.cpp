/*
 * Checks how a limb collects drawn and solid shapes, how child limbs are placed, and how a limb
 * drives its joint. The shape helpers append to the limb's shapes, so the tests count entries and
 * read single vertices; y grows downwards, which makes negative y the upper side. Child limbs also
 * depend on the global BuildTransform and its stack, which have to be reset around the test. The
 * motor test needs a real Box2D world with a jointed body, because StepMotor acts on the joint
 * itself.
 */
#include "creatures/Limb.h"
#include "creatures/Horse.h"
#include "creatures/Phys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const b2Transform kIdentity(b2Vec2(0, 0), b2Rot(0));

TEST(LimbShapes, DensityFloorKeepsEveryShapeAtLeastOneHundredthHeavy)
{
    Limb limb;
    // Area 0.0314 × 0.1 < 0.01, so the density becomes 0.01 / 0.0314.
    PartShape* circle = limb.AddCircle(kIdentity, 0, 0, 0.1f, 3, 0.1f);
    EXPECT_NEAR(circle->density, 0.01f / (3.14159265f * 0.01f), 1e-4f);
    EXPECT_NEAR(circle->density, 0.318f, 1e-3f);
    EXPECT_EQ(circle->colourIndex, 3);
    EXPECT_FLOAT_EQ(circle->radius, 0.1f);

    // An area of 1 × 0.5 already weighs 0.5, so the density stays. The next one would weigh 0.01 ×
    // 0.5 = 0.005 and is raised to 0.01 / 0.01 = 1.
    EXPECT_FLOAT_EQ(limb.AddRect(kIdentity, 0, 0, 1, 1, 0, 0.5f)->density, 0.5f);
    EXPECT_FLOAT_EQ(limb.AddRect(kIdentity, 0, 0, 0.1f, 0.1f, 0, 0.5f)->density, 1.0f);
    // Drawn-only shapes stay drawn-only; an empty outline is not divided by.
    EXPECT_EQ(limb.AddRect(kIdentity, 0, 0, 0.01f, 0.01f, 0, 0.0f)->density, 0.0f);
    // A density of zero is returned before the floor applies, and an area of zero leaves the
    // density as given.
    EXPECT_EQ(FlooredDensity(0.0f, 0.0001f), 0.0f);
    EXPECT_EQ(FlooredDensity(2.0f, 0.0f), 2.0f);
    EXPECT_TRUE(std::isfinite(limb.AddRect(kIdentity, 0, 0, 0, 1, 0, 1.0f)->density));
}

TEST(LimbShapes, OutlinesAreMadeInTheFrameOrDisabled)
{
    Limb limb;
    PartShape* rect = limb.AddRect(kIdentity, 1, 2, 2, 1, 0, 1.0f);
    EXPECT_TRUE(rect->enabled);
    ASSERT_EQ(rect->polygon.m_count, 4);
    // Vertex 2 is the corner opposite the origin: (1 + 2, 2 + 1).
    EXPECT_EQ(rect->polygon.m_vertices[2], b2Vec2(3, 3));
    EXPECT_FLOAT_EQ(rect->polygon.m_radius, 0.01f);
    // A negative width gives a clockwise quad: kept, but disabled.
    PartShape* flipped = limb.AddRect(kIdentity, 0, 0, -1, 1, 0, 1.0f);
    EXPECT_FALSE(flipped->enabled);
    // The disabled shape still takes its place in the list, so indices into shapes count it too.
    EXPECT_EQ(limb.shapes.size(), 2u);

    // A frame moved by (1, 0) and turned by 90 degrees maps (1, 0) to (1, 1).
    b2Transform turned(b2Vec2(1, 0), b2Rot(3.14159265f / 2));
    PartShape* placed = limb.AddTriangle(turned, 0, 0, 1, 0, 0, 1, 0, 1.0f);
    EXPECT_TRUE(placed->enabled);
    EXPECT_NEAR(placed->polygon.m_vertices[1].x, 1.0f, 1e-6f);
    EXPECT_NEAR(placed->polygon.m_vertices[1].y, 1.0f, 1e-6f);
    // Turning (0, 2) by 90 degrees gives (-2, 0), and the move by (1, 0) brings it to (-1, 0).
    PartShape* moved = limb.AddCircle(turned, 0, 2, 0.5f, 0, 1.0f);
    EXPECT_NEAR(moved->circleCentre.x, -1.0f, 1e-6f);
    EXPECT_NEAR(moved->circleCentre.y, 0.0f, 1e-6f);
}

TEST(LimbShapes, TaperTwoToneAndSlantedRects)
{
    {
        Limb limb; // taper above 0.95: a triangle on top of nothing straight
        limb.AddTaper(kIdentity, 1, 2, 0.96f, 0, 0, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 1u);
        EXPECT_EQ(limb.shapes[0].polygon.m_count, 3);
        EXPECT_TRUE(limb.shapes[0].enabled);
    }
    {
        Limb limb; // straight the whole height: only the straight part
        limb.AddTaper(kIdentity, 1, 2, 0.5f, 2, 0, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 1u);
        // The width of 1 is centred on x = 0 and the height of 2 runs up from y = 0, so an upper
        // corner lies at (-0.5, -2).
        EXPECT_EQ(limb.shapes[0].polygon.m_vertices[2], b2Vec2(-0.5f, -2));
    }
    {
        Limb limb; // half straight, then tapering to half width
        limb.AddTaper(kIdentity, 1, 2, 0.5f, 1, 0, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 2u);
        // Half of the width 1 is left at the top, centred, so its edge is at x = 0.25.
        EXPECT_EQ(limb.shapes[1].polygon.m_vertices[3], b2Vec2(0.25f, -2));
        EXPECT_TRUE(limb.shapes[1].enabled);
    }
    {
        Limb limb;
        // A share as small as 0.005 is not worth a second shape; one rectangle in the first colour
        // is made.
        limb.AddTwoToneRect(kIdentity, 0, 0, 1, 1, 0.005f, false, 4, 7, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 1u);
        EXPECT_EQ(limb.shapes[0].colourIndex, 4);
        // Equal colours need no split, whatever the share.
        limb.AddTwoToneRect(kIdentity, 0, 0, 1, 1, 0.5f, false, 7, 7, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 2u);
        EXPECT_EQ(limb.shapes[1].colourIndex, 7);
        limb.AddTwoToneRect(kIdentity, 0, 0, 1, 2, 0.25f, false, 4, 7, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 4u);
        EXPECT_EQ(limb.shapes[2].polygon.m_vertices[2], b2Vec2(1, 0.5f)); // top quarter in A
        EXPECT_EQ(limb.shapes[3].colourIndex, 7);
        // With the flag set the share is taken from the width: 2 × 0.25 = 0.5.
        limb.AddTwoToneRect(kIdentity, 0, 0, 2, 1, 0.25f, true, 4, 7, 1.0f);
        EXPECT_EQ(limb.shapes[4].polygon.m_vertices[1], b2Vec2(0.5f, 0)); // split across
    }
    {
        Limb limb;
        limb.AddSlantedRect(kIdentity, 0, 0, 1, 2, 0.5f, 0.25f, 3, 1.0f);
        ASSERT_EQ(limb.shapes.size(), 2u);
        // The lower right corner is shifted by the slant: 1 + 0.25 = 1.25.
        EXPECT_EQ(limb.shapes[1].polygon.m_vertices[2], b2Vec2(1.25f, 2));
        EXPECT_TRUE(limb.shapes[1].enabled);
    }
}

TEST(LimbShapes, BulgeSerrationDecalAndClippedRect)
{
    Limb limb;
    // A belly below the line from (0, 1) to (2, 1), bowed down by half the length.
    limb.AddBulge(kIdentity, b2Vec2(0, 1), b2Vec2(2, 1), 1.0f, 2, 1.5f, true);
    ASSERT_EQ(limb.shapes.size(), 6u); // the outline and five circles
    const PartShape& outline = limb.shapes[0];
    EXPECT_TRUE(outline.enabled);
    EXPECT_EQ(outline.polygon.m_count, 7);
    // The middle point (u = 3): B - d/2 + sin(90°) × k × L/2 × n = (1, 2).
    EXPECT_NEAR(outline.polygon.m_vertices[4].x, 1.0f, 1e-5f);
    EXPECT_NEAR(outline.polygon.m_vertices[4].y, 2.0f, 1e-5f);
    // Index 0 is the outline, so index 3 is the third of the five circles, sitting on the deepest
    // point of the bow.
    EXPECT_NEAR(limb.shapes[3].radius, 0.1f, 1e-6f);
    EXPECT_NEAR(limb.shapes[3].circleCentre.y, 2.0f, 1e-5f);

    Limb teeth;
    teeth.AddSerration(kIdentity, b2Vec2(0, 0), b2Vec2(1, 0), 0.3f, false, 1, 0.25f);
    // Three teeth share the length of 1, so each is 1/3 wide, and the tip checked below is as high
    // as that.
    ASSERT_EQ(teeth.shapes.size(), 3u); // integer part of 1 / 0.3
    EXPECT_NEAR(teeth.shapes[0].polygon.m_vertices[1].y, -1.0f / 3, 1e-5f); // pointing up
    EXPECT_TRUE(teeth.shapes[0].enabled);
    // A tooth longer than the line gives the integer part of 1 / 2, which is 0, and a length of 0
    // must not be divided by; neither call adds a shape.
    teeth.AddSerration(kIdentity, b2Vec2(0, 0), b2Vec2(1, 0), 2.0f, false, 1, 0.25f);
    teeth.AddSerration(kIdentity, b2Vec2(0, 0), b2Vec2(1, 0), 0.0f, false, 1, 0.25f);
    EXPECT_EQ(teeth.shapes.size(), 3u);
    teeth.AddSerration(kIdentity, b2Vec2(0, 0), b2Vec2(1, 0), 0.5f, true, 1, 0.25f);
    EXPECT_EQ(teeth.shapes.size(), 5u);
    // The flipped teeth must still come out with a valid winding, or they would be disabled.
    EXPECT_TRUE(teeth.shapes[4].enabled);

    Limb decal;
    PartShape* d = decal.AddDecal(kIdentity, 1, 1, 0.5f, 42);
    EXPECT_EQ(d->sprite, 42);
    EXPECT_EQ(d->colourIndex, 5);
    EXPECT_EQ(d->density, 0.0f);
    EXPECT_NEAR(d->polygon.m_vertices[1].x, 1 + 0.5f / 16, 1e-6f);

    Limb clipped;
    // The rectangle covers 0..2 both ways and the window covers x -1..1 and y 1..3, which leaves x
    // 0..1 and y 1..2.
    PartShape* cut = clipped.AddClippedRect(kIdentity, 0, 0, 2, 2, -1, 1, 2, 2, true, 3);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->polygon.m_vertices[0], b2Vec2(0, 1));
    EXPECT_EQ(cut->polygon.m_vertices[2], b2Vec2(1, 2));
    EXPECT_EQ(cut->density, 0.0f);
    EXPECT_EQ(clipped.AddClippedRect(kIdentity, 0, 0, 2, 2, 3, 0, 1, 1, true, 3), nullptr);
    // With the flag off, a window that sticks out is refused instead of cut: 1.5 + 1 passes the
    // edge at 2, while 0.5 + 1 does not.
    EXPECT_EQ(clipped.AddClippedRect(kIdentity, 0, 0, 2, 2, 1.5f, 0, 1, 1, false, 3), nullptr);
    EXPECT_NE(clipped.AddClippedRect(kIdentity, 0, 0, 2, 2, 0.5f, 0, 1, 1, false, 3), nullptr);
}

TEST(LimbChildren, ChildLimbsFollowTheParentAndTheBuildFrame)
{
    // The build frame is global, so it must start as the identity for the positions below to hold.
    ResetBuildTransform();
    Horse horse;
    Limb* root = horse.AddLimb(kLimbTorso, -1, nullptr, 0, 1, 2, 0, 0);
    horse.PushBuildTransform(0, 0, 90);
    // AddChildLimb pushes a frame of its own on top of the 90 degree one, which is why two pops
    // are needed to empty the stack.
    Limb* child = horse.AddChildLimb(root, 1, 0, 0);
    // The offset (1, 0) turned by 90 degrees.
    EXPECT_NEAR(child->pose.x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->pose.y, 3.0f, 1e-5f);
    EXPECT_EQ(child->parent, 0);
    EXPECT_EQ(child->index, 1);
    EXPECT_EQ(child->kind, kLimbTorso);
    // The child's shapes are built in its own frame.
    EXPECT_NEAR(BuildTransform.q.s, 0.0f, 1e-6f);
    EXPECT_EQ(BuildTransform.p, b2Vec2(0, 0));
    horse.PopBuildTransform();
    EXPECT_NEAR(BuildTransform.q.s, 1.0f, 1e-6f);
    horse.PopBuildTransform();
    EXPECT_NEAR(BuildTransform.q.c, 1.0f, 1e-6f);
    EXPECT_TRUE(BuildTransformStack.empty());

    // A turned parent turns the offset too; the child's angle is absolute.
    Limb* turned = horse.AddLimb(kLimbLeg, 0, nullptr, 3, 0, 0, 90, 5);
    horse.PushBuildTransform(0.5f, 0, 0);
    // The frame moves the offset to (1.5, 0), and the parent's 90 degrees turn that to (0, 1.5).
    // Signal row and break force come from the parent.
    Limb* grandchild = horse.AddChildLimb(turned, 1, 0, 30);
    EXPECT_NEAR(grandchild->pose.x, 0.0f, 1e-5f);
    EXPECT_NEAR(grandchild->pose.y, 1.5f, 1e-5f);
    EXPECT_EQ(grandchild->pose.angle, 30.0f);
    EXPECT_EQ(grandchild->signalRow, 3);
    EXPECT_EQ(grandchild->breakForce, 5.0f);
    // Two frames are still on the stack here, one pushed above and one by AddChildLimb.
    ResetBuildTransform();
}

TEST(LimbMotor, CommandRunsThenKeepsFinishing)
{
    std::unique_ptr<b2World> world(PhysCreateWorld(b2Vec2(0, 10)));
    b2Body* a = PhysCreateBody(world.get(), b2Vec2(0, 0), true);
    b2Body* b = PhysCreateBody(world.get(), b2Vec2(1, 0), false);
    PhysAddBox(b, b2Vec2(1, 0), b2Vec2(1, 1), true, 1, 1, 0);
    Limb limb;
    limb.body = b;
    limb.joint = PhysAddRevoluteJoint(a, b, b2Vec2(0, 0), 0, 0, false);
    auto* joint = static_cast<b2RevoluteJoint*>(limb.joint);
    limb.free = true;
    limb.motorCommand = kMotorSpin;
    limb.commandSpeed = 3.0f;
    limb.commandTicks = 3;

    limb.StepMotor();
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_EQ(joint->GetMotorSpeed(), 3.0f);
    limb.StepMotor();
    EXPECT_TRUE(joint->IsMotorEnabled());
    limb.StepMotor(); // the third step finishes: a free joint lets go
    EXPECT_EQ(limb.commandTicks, 0);
    EXPECT_FALSE(joint->IsMotorEnabled());
    limb.StepMotor(); // and goes on finishing
    EXPECT_FALSE(joint->IsMotorEnabled());

    // Without a body nothing runs, but the count still goes down.
    Limb loose;
    loose.motorCommand = kMotorSpin;
    loose.commandTicks = 2;
    loose.StepMotor();
    EXPECT_EQ(loose.commandTicks, 1);
}

} // namespace
