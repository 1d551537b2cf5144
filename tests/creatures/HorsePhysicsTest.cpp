/*
 * Builds the bodies and joints of a hand-built creature in a bare physics world and checks their
 * places, filters, joints and forces. Limb poses are plain data that CreatePhysics turns into
 * bodies; DestroyPhysics removes the bodies and writes the root's place back into its pose. Most
 * checks therefore set a pose or a flag first, create the physics, and read the bodies afterwards.
 * Collision filters are a separate step: new bodies touch nothing until a layer is set.
 */
#include "HandBuiltCreature.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "scenes/Sandbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class CreaturePhysics : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Positive y points down, so this gravity pulls creatures toward larger y.
        world = std::unique_ptr<b2World>(PhysCreateWorld(b2Vec2(0, 10)));
        parts = BuildStandingCreature(h);
    }
    // TearDown runs before the members are destroyed, so the bodies are given back while their
    // world still exists.
    void TearDown() override { h.DestroyPhysics(); }

    // Every fixture of the creature's solid limbs has this filter.
    void ExpectFilter(int group, int category, int mask)
    {
        // The body pointer is followed unchecked, so this helper suits creatures whose limbs all
        // have a body.
        for (const Limb& limb : h.limbs)
            for (b2Fixture* f = limb.body->GetFixtureList(); f; f = f->GetNext()) {
                EXPECT_EQ(f->GetFilterData().groupIndex, group) << "limb " << limb.index;
                EXPECT_EQ(f->GetFilterData().categoryBits, category) << "limb " << limb.index;
                EXPECT_EQ(f->GetFilterData().maskBits, mask) << "limb " << limb.index;
            }
    }

    std::unique_ptr<b2World> world;
    Horse h;
    HandBuiltParts parts;
};

TEST(CollisionLayers, CategoryAndMaskBitsOfALayer)
{
    struct Case {
        int layer;
        uint16_t category, mask;
    };
    // The category is twice the layer plus 2, and the mask is 255 without the category's low bits.
    // Layer 40 gives 82 and 255 - 82 = 173. From layer 127 on, the listed categories, 256 and 512,
    // lie above the low byte, so the mask stays 255.
    const Case cases[] = {{0, 2, 253}, {1, 4, 251}, {2, 6, 249}, {3, 8, 247}, {40, 82, 173}, {127, 256, 255}, {255, 512, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(CollisionCategoryForLayer(c.layer), c.category) << c.layer;
        EXPECT_EQ(CollisionMaskForLayer(c.layer), c.mask) << c.layer;
        // The mask holds every low bit but the category's own.
        EXPECT_EQ(c.mask & CollisionCategoryForLayer(c.layer) & 255, 0) << c.layer;
    }
}

TEST_F(CreaturePhysics, BuildsInRestPoseAndCollidesWithNothingUntilALayerIsSet)
{
    // The root's pose is the offset for the whole body: each limb's body appears at its rest place
    // plus (4, 3).
    h.limbs[0].pose = LimbPose{4, 3, 0};
    h.CreatePhysics(world.get());
    ASSERT_TRUE(h.HasPhysics());
    EXPECT_EQ(h.motionMode, kMotionIdle);
    EXPECT_EQ(h.carryLimb, -1);
    EXPECT_EQ(h.lastVocalTick, -60);
    EXPECT_NE(h.particles, nullptr);
    EXPECT_NE(GlobalParticles, nullptr);
    for (const Limb& limb : h.limbs) {
        ASSERT_NE(limb.body, nullptr);
        EXPECT_EQ(limb.body->GetPosition(), b2Vec2(4 + limb.restPose.x, 3 + limb.restPose.y));
        // The root has no parent and so no joint; each other limb hangs on its parent by one.
        EXPECT_EQ(limb.joint != nullptr, limb.parent >= 0);
    }
    // A zero mask accepts no category, and group 0 leaves the decision to the masks, so the new
    // bodies collide with nothing.
    ExpectFilter(0, 0, 0);
    // The eye is drawn only: no fixture of its own.
    int headFixtures = 0;
    for (b2Fixture* f = h.limbs[size_t(parts.head)].body->GetFixtureList(); f; f = f->GetNext())
        ++headFixtures;
    EXPECT_EQ(headFixtures, 1);
    EXPECT_EQ(h.limbs[size_t(parts.jaw)].motorCommand, kMotorToZero);

    h.SetCollisionLayer(33, 1);
    EXPECT_EQ(h.collisionGroup, 33);
    EXPECT_EQ(h.collisionLayer, 1);
    // Box2D lets a shared non-zero group override the masks, so the group matters as much as the
    // bits here.
    ExpectFilter(33, 4, 251);

    h.motionMode = kMotionGait;
    // ResetCollision goes to group 0 with the bits of layer 0, not back to the all-zero filter of
    // a fresh body. It also ends the gait.
    h.ResetCollision();
    EXPECT_EQ(h.motionMode, kMotionIdle);
    ExpectFilter(0, 2, 253);
}

TEST_F(CreaturePhysics, LimbsWithoutShapesGetNoBodyAndTheirChildrenNoJoint)
{
    // Without shapes the head gets no body. The jaw still gets its own, but has nothing to be
    // joined to, so code walking the limbs must expect null in either field.
    h.limbs[size_t(parts.head)].shapes.clear();
    h.CreatePhysics(world.get());
    EXPECT_EQ(h.limbs[size_t(parts.head)].body, nullptr);
    EXPECT_NE(h.limbs[size_t(parts.jaw)].body, nullptr);
    EXPECT_EQ(h.limbs[size_t(parts.jaw)].joint, nullptr);
}

TEST_F(CreaturePhysics, FreeJointsHaveNoLimitsOrMotorsButSlidesKeepTheirLimits)
{
    // The flag is read while the joints are made, so it has to be set before CreatePhysics.
    h.jointsFree = true;
    h.CreatePhysics(world.get());
    for (const Limb& limb : h.limbs) {
        if (!limb.joint)
            continue;
        EXPECT_TRUE(limb.free);
        if (limb.joint->GetType() == e_revoluteJoint) {
            auto* r = static_cast<b2RevoluteJoint*>(limb.joint);
            EXPECT_FALSE(r->IsLimitEnabled());
            EXPECT_FALSE(r->IsMotorEnabled());
        } else {
            auto* p = static_cast<b2PrismaticJoint*>(limb.joint);
            // A slide without limits could drift apart along its axis, so it loses its motor but
            // keeps its limits.
            EXPECT_TRUE(p->IsLimitEnabled());
            EXPECT_FALSE(p->IsMotorEnabled());
        }
    }
}

TEST_F(CreaturePhysics, PlaceAtPutsTheTorsoFrontAtXAndTheFeetAtY)
{
    for (bool left : {false, true}) {
        h.facingLeft = left;
        // The torso is 2 long. Facing right, a front at x 10 puts the root at 10 - 2 = 8; facing
        // left, the root's body lies at 10 + 2 = 12 while the stored pose stays at 10.
        h.PlaceAt(10, 8);
        h.CreatePhysics(world.get());
        h.SetCollisionLayer(1, 0);
        float rearX = h.limbs[0].body->GetPosition().x;
        // The root is the torso's rear top corner; facing left it lies to the right.
        if (left) {
            EXPECT_NEAR(rearX, 12.0f, 1e-5f);
            EXPECT_NEAR(h.GetLeadingEdgeX(), 10.0f - 0.6f, 0.02f); // the head sticks out
        } else {
            EXPECT_NEAR(rearX, 8.0f, 1e-5f);
            EXPECT_NEAR(h.GetLeadingEdgeX(), 10.0f + 0.6f, 0.02f);
        }
        EXPECT_NEAR(h.GetBottomY(), 8.0f, 0.02f);
        // Destroying takes the mirror shift off again, 12 - 2 = 10. If it did not, each rebuild
        // facing left would move the creature by a torso length.
        h.DestroyPhysics();
        EXPECT_NEAR(h.limbs[0].pose.x, left ? 10.0f : 8.0f, 1e-5f) << "stored without the mirror shift";
    }
}

TEST_F(CreaturePhysics, SetPositionIgnoresNonFiniteAndRebuildsWithPhysics)
{
    h.SetPosition(b2Vec2(5, 5));
    h.CreatePhysics(world.get());
    b2Vec2 before = h.limbs[0].body->GetPosition();
    // One bad coordinate is enough to refuse the whole move, even when the other is usable.
    h.SetPosition(b2Vec2(kNaN, 1));
    h.SetPosition(b2Vec2(1, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(h.limbs[0].body->GetPosition(), before);

    h.SetPosition(b2Vec2(7, 6));
    ASSERT_TRUE(h.HasPhysics());
    // SetPosition names the point below the torso's middle, so the root goes half a torso length
    // back and a torso height up. The body is looked up again because a move may replace it.
    EXPECT_NEAR(h.limbs[0].body->GetPosition().x, 7 - h.torsoHalfLength, 1e-5f);
    EXPECT_NEAR(h.limbs[0].body->GetPosition().y, 6 - h.torsoHeight, 1e-5f);
}

TEST_F(CreaturePhysics, NoBodyIsEverMadeAtANonFinitePlace)
{
    // A single NaN discards both coordinates: the finite y of 2 is dropped too, and the root
    // starts at (5, 5).
    h.limbs[0].pose = LimbPose{kNaN, 2, 0};
    h.CreatePhysics(world.get());
    ASSERT_TRUE(h.HasPhysics());
    for (const Limb& limb : h.limbs) {
        EXPECT_TRUE(std::isfinite(limb.body->GetPosition().x));
        EXPECT_TRUE(std::isfinite(limb.body->GetPosition().y));
    }
    EXPECT_EQ(h.limbs[0].body->GetPosition(), b2Vec2(5, 5));
}

TEST_F(CreaturePhysics, ChromosomeModelsAreAlwaysBuiltFacingRight)
{
    // A chromosome row overrides the facing: CreatePhysics clears facingLeft itself instead of
    // building mirrored bodies.
    h.chromoRow = 4;
    h.facingLeft = true;
    h.CreatePhysics(world.get());
    EXPECT_FALSE(h.facingLeft);
    EXPECT_FALSE(h.bodiesMirrored);
}

TEST_F(CreaturePhysics, GetBottomYWithoutSolidBodies)
{
    // -100 is the answer when there is nothing to measure, both without physics and when no limb
    // is solid. Callers must not take it for a real height.
    EXPECT_EQ(h.GetBottomY(), -100.0f);
    h.CreatePhysics(world.get());
    for (Limb& limb : h.limbs)
        limb.solid = false;
    EXPECT_EQ(h.GetBottomY(), -100.0f);
}

TEST_F(CreaturePhysics, PullTowardSpringsAndUprights)
{
    h.CreatePhysics(world.get());
    b2Body* root = h.limbs[0].body;
    // Tilting the root by half a radian and pulling it to its own centre leaves no distance to
    // cover, so what remains is the turning force.
    root->SetTransform(root->GetPosition(), 0.5f);
    h.PullToward(root->GetWorldCenter());
    EXPECT_EQ(h.contactSoundCooldown, 60);
    // The pull is a force, so it shows in the velocities after a step.
    world->Step(1.0f / 60, 10, 10);
    EXPECT_LT(root->GetAngularVelocity(), 0) << "turned back upright";

    Horse floppy;
    BuildStandingCreature(floppy);
    floppy.floppy = true;
    floppy.CreatePhysics(world.get());
    b2Body* body = floppy.limbs[0].body;
    b2Vec2 c = body->GetWorldCenter();
    floppy.PullToward(c + b2Vec2(10, 0));
    world->Step(1.0f / 60, 10, 10);
    // A bounded pull: 200 x area x 2 at most.
    EXPECT_GT(body->GetLinearVelocity().x, 0);
    // A force adds force / mass / 60 to the speed in one step. The bound of 200 * 3 * 2 = 1200
    // thus allows 20 / mass, plus a little for rounding.
    EXPECT_LT(body->GetLinearVelocity().x, 200 * 3 * 2 / body->GetMass() / 60 + 0.01f);
    floppy.DestroyPhysics();
}

// The pull's horizontal force, read from the momentum the creature gained in one
// step of a world whose only force across is the pull.
float PullForceX(Horse& creature, b2World& world, b2Vec2 target)
{
    creature.PullToward(target);
    const float step = 1.0f / 60;
    world.Step(step, 10, 10);
    // Forces between joined limbs cancel in the sum, and gravity has no horizontal part, so the
    // total momentum comes from the pull. The bodies must start at rest: a force of 2000 gives
    // 2000 / 60 = 33.3 of momentum, and dividing by the step returns 2000.
    float momentum = 0;
    for (const Limb& limb : creature.limbs)
        if (limb.body)
            momentum += limb.body->GetMass() * limb.body->GetLinearVelocity().x;
    return momentum / step;
}

TEST_F(CreaturePhysics, ThePullGrowsWithDistanceOnlyUpToItsReach)
{
    struct Case {
        float distance, force;
    };
    // 1000 per unit of distance, no further than 6 units.
    const Case cases[] = {{0.5f, 500}, {2, 2000}, {5.5f, 5500}, {6.5f, 6000}, {50, 6000}};
    for (const Case& c : cases) {
        h.limbs[0].pose = LimbPose{4, 3, 0};
        // Each case builds new bodies, so no speed is carried over from the case before.
        h.CreatePhysics(world.get());
        const b2Vec2 centre = h.limbs[0].body->GetWorldCenter();
        EXPECT_NEAR(PullForceX(h, *world, centre + b2Vec2(c.distance, 0)), c.force, 0.01f * c.force) << c.distance;
        h.DestroyPhysics();
    }
}

// A limb that is only drawn (an eyebrow: no fixture) still has a body; the
// library would leave a body without mass where it is, pinning the head to it.
TEST_F(CreaturePhysics, ALimbWithoutFixturesFollowsItsParent)
{
    // AddRect works through the shared BuildTransform, so anything left in it by earlier building
    // must be reset first.
    ResetBuildTransform();
    Limb* brow = h.AddLimb(kLimbEyebrow, parts.head, nullptr, 0, 2.3f, -0.6f, 0, 0);
    brow->AddRect(BuildTransform, -0.15f, -0.04f, 0.3f, 0.08f, 4, 0.0f);
    FinishHandBuiltBody(h, 2.0f, -0.65f);
    for (bool left : {false, true}) {
        h.facingLeft = left;
        h.limbs[0].pose = LimbPose{4, 3, 0};
        h.CreatePhysics(world.get());
        b2Body* body = h.limbs[size_t(brow->index)].body;
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetFixtureList(), nullptr) << "drawn only";
        // The brow needs some mass and inertia to move at all, but little enough not to weigh on
        // the head: under a tenth of the head's mass.
        EXPECT_GT(body->GetMass(), 0) << left;
        EXPECT_LT(body->GetMass(), 0.1f * h.limbs[size_t(parts.head)].body->GetMass()) << left;
        EXPECT_GT(body->GetInertia(), 0) << left;

        const float headY = h.limbs[size_t(parts.head)].body->GetPosition().y;
        const float browY = body->GetPosition().y;
        // Thirty steps are half a second, in which a free fall under gravity 10 covers about 10 *
        // 0.5 * 0.5 / 2 = 1.25 units. That is why the head must drop by more than 1.
        for (int i = 0; i < 30; ++i)
            world->Step(1.0f / 60, 10, 10);
        const float fell = h.limbs[size_t(parts.head)].body->GetPosition().y - headY;
        EXPECT_GT(fell, 1.0f) << "the head falls freely, left " << left;
        EXPECT_NEAR(body->GetPosition().y - browY, fell, 0.05f) << "the brow falls with it, left " << left;
        const b2Joint* joint = h.limbs[size_t(brow->index)].joint;
        ASSERT_NE(joint, nullptr);
        // Equal falls alone could hide a gap, so the two anchor points of the joint must also
        // still coincide.
        EXPECT_LT((joint->GetAnchorA() - joint->GetAnchorB()).Length(), 0.01f) << left;
        h.DestroyPhysics();
    }
}

TEST_F(CreaturePhysics, SlowDownHalvesSolidLimbsOnly)
{
    h.CreatePhysics(world.get());
    for (Limb& limb : h.limbs)
        limb.body->SetLinearVelocity(b2Vec2(4, -2));
    // A limb that is not solid keeps its full speed, which shows that SlowDown goes by the flag
    // and not by the presence of a body.
    h.limbs[size_t(parts.head)].solid = false;
    h.SlowDown();
    EXPECT_EQ(h.limbs[0].body->GetLinearVelocity(), b2Vec2(2, -1));
    EXPECT_EQ(h.limbs[size_t(parts.head)].body->GetLinearVelocity(), b2Vec2(4, -2));
}

TEST_F(CreaturePhysics, MountingSeatsTheRiderAndTakesTheMountsGroup)
{
    Horse rider;
    BuildStandingCreature(rider);
    // Mounting needs bodies on both sides; if either creature has none, the result is null and no
    // joint is made.
    EXPECT_EQ(rider.MountOn(&h), nullptr) << "no physics yet";

    h.CreatePhysics(world.get());
    h.SetCollisionLayer(37, 0);
    // The mount's root may have no fixture at all: the group still comes from it.
    for (b2Fixture* f = h.limbs[0].body->GetFixtureList(); f;) {
        // The next fixture is fetched before the current one is destroyed, because destroying it
        // frees the link.
        b2Fixture* next = f->GetNext();
        h.limbs[0].body->DestroyFixture(f);
        f = next;
    }
    EXPECT_EQ(rider.MountOn(&h), nullptr) << "the rider has no physics";
    rider.CreatePhysics(world.get());
    b2Joint* pin = rider.MountOn(&h);
    ASSERT_NE(pin, nullptr);
    // The seat is the middle of the torso's top edge, taken through the mount's transform so that
    // it follows a tilted back.
    b2Vec2 seat = b2Mul(h.limbs[0].body->GetTransform(), b2Vec2(h.torsoHalfLength, 0));
    EXPECT_NEAR(rider.limbs[0].body->GetPosition().x, seat.x - rider.torsoHalfLength, 1e-4f);
    EXPECT_NEAR(rider.limbs[0].body->GetPosition().y, seat.y - rider.torsoHeight, 1e-4f);
    // Box2D stops joined bodies from colliding by default; here the pin leaves contact between
    // mount and rider possible.
    EXPECT_TRUE(pin->GetCollideConnected());
    for (size_t i = 0; i < rider.limbs.size(); ++i)
        for (b2Fixture* f = rider.limbs[i].body->GetFixtureList(); f; f = f->GetNext()) {
            EXPECT_EQ(f->GetFilterData().groupIndex, 37);
            EXPECT_EQ(f->GetFilterData().categoryBits, 8);
            // The rider's root accepts one more category bit than its other limbs: mask 3 against
            // 1.
            EXPECT_EQ(f->GetFilterData().maskBits, i == 0 ? 3 : 1);
        }
    // The rider is a local that TearDown does not know about, so its bodies are removed here while
    // the world exists.
    rider.DestroyPhysics();
}

TEST_F(CreaturePhysics, DestroyStoresTheRootAndIsSafeTwice)
{
    h.CreatePhysics(world.get());
    // The body is moved behind the pose's back, so the pose can hold (3, 4) later only if
    // DestroyPhysics copied it.
    h.limbs[0].body->SetTransform(b2Vec2(3, 4), 0);
    h.DestroyPhysics();
    EXPECT_FALSE(h.HasPhysics());
    EXPECT_EQ(h.particles, nullptr);
    EXPECT_EQ(h.limbs[0].pose.x, 3);
    EXPECT_EQ(h.limbs[0].pose.y, 4);
    EXPECT_EQ(world->GetBodyCount(), 0);
    // The second call finds no bodies and must leave the stored pose alone rather than overwrite
    // it.
    h.DestroyPhysics();
    EXPECT_EQ(h.limbs[0].pose.x, 3);
}

} // namespace
