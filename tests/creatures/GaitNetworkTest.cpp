/*
 * Runs a one-legged creature in a real Box2D world and checks how its gait drives the leg. OneLeg
 * builds the body, wires the leg's two reaction cells and starts the gait without delay. Tests
 * then either call Step, which moves the world and updates the creature, or call Think alone to
 * see one decision with the body at rest. The random seed is set before each rig is built, since a
 * run may depend on it. Limits are given in degrees, while joint angles come back in radians.
 */
#include "HandBuiltCreature.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr float kLower = -30.0f, kUpper = 30.0f;

// A torso held still in the air with one leg hanging from it.
struct OneLeg {
    // Declared before the creature, so it is destroyed after it. The destructor needs the world
    // alive when it removes the bodies. Positive y points down, hence the gravity of +10.
    std::unique_ptr<b2World> world{PhysCreateWorld(b2Vec2(0, 10))};
    Horse h;
    int leg = -1;

    OneLeg(int reactRow0, int reactColumn0, int reactRow1, int reactColumn1, int signalRow, bool facingLeft)
    {
        // The rectangles below are placed through this global transform, so whatever an earlier
        // build left in it must be cleared.
        ResetBuildTransform();
        // Reserving first means that adding a limb does not move the ones already stored, so
        // pointers to them stay good.
        h.limbs.reserve(kMaxLimbs);
        Limb* torso = h.AddLimb(kLimbTorso, -1, nullptr, 0, 0, 0, 0, 0);
        torso->AddRect(BuildTransform, 0, 0, 2, 1, 0, 1.0f);
        Limb* limb = h.AddLimb(kLimbLeg, 0, nullptr, signalRow, 1, 1, 0, 0);
        limb->AddRect(BuildTransform, -0.1f, 0, 0.2f, 1, 1, 1.0f);
        limb->SetJoint(kLimbJointLimited, false, kLower, kUpper, 3, 3, 50, 50);
        limb->reactRow[0] = reactRow0;
        limb->reactColumn[0] = reactColumn0;
        limb->reactRow[1] = reactRow1;
        limb->reactColumn[1] = reactColumn1;
        leg = limb->index;
        h.torsoLength = 2;
        h.torsoHalfLength = 1;
        h.torsoHeight = 1;
        h.staminaMax = 100;
        h.lifespan = 20;
        h.age = 5;
        h.traits = kTraitFastStarter;
        h.facingLeft = facingLeft;
        FinishHandBuiltBody(h, 2, 0);
        h.limbs[0].pose = LimbPose{5, 5, 0};
        h.CreatePhysics(world.get());
        // Only possible once CreatePhysics has made the body. A static torso neither falls nor
        // turns, so the joint angle shows the leg's movement alone.
        h.limbs[0].body->SetType(b2_staticBody);
        h.StartMoving(0);
    }
    ~OneLeg() { h.DestroyPhysics(); }

    // The leg's angle as it would read facing right.
    float Angle() const
    {
        float a = static_cast<b2RevoluteJoint*>(h.limbs[size_t(leg)].joint)->GetJointAngle();
        return h.facingLeft ? -a : a;
    }
    void Step()
    {
        // The world moves first, so the gait decides on the angle the leg has just reached.
        world->Step(1.0f / 60, 10, 10);
        h.Update(true);
    }
};

struct Reversal {
    int from;
    float angle;
};

// Steps the rig and records each change of direction: the direction that was left and the angle
// right after that step. The direction at the start is not counted as a reversal.
std::vector<Reversal> Reversals(OneLeg& rig, int steps)
{
    std::vector<Reversal> seen;
    int direction = rig.h.limbs[size_t(rig.leg)].direction;
    for (int i = 0; i < steps; ++i) {
        rig.Step();
        int now = rig.h.limbs[size_t(rig.leg)].direction;
        if (now != direction)
            seen.push_back({direction, rig.Angle()});
        direction = now;
    }
    return seen;
}

TEST(GaitNetwork, ALegReversesAtEachLimit)
{
    for (bool left : {false, true}) {
        SetRandomSeed(7);
        OneLeg rig(1, 1, 1, 2, 1, left);
        std::vector<Reversal> seen = Reversals(rig, 400);
        ASSERT_GE(seen.size(), 6u) << (left ? "facing left" : "facing right");
        for (size_t i = 0; i < seen.size(); ++i) {
            if (i > 0) {
                EXPECT_NE(seen[i].from, seen[i - 1].from) << "alternates";
            }
            if (seen[i].from == 0) {
                // Direction 0 runs toward the lower limit and must turn within one degree of it,
                // at -29 degrees or below; the last term allows for rounding.
                EXPECT_LE(seen[i].angle, kLower * kOneDegree + kOneDegree + 1e-5f) << i;
            } else {
                EXPECT_GE(seen[i].angle, kUpper * kOneDegree - kOneDegree - 1e-5f) << i;
            }
        }
    }
}

// A creature facing left is the mirror image of one facing right: each stroke
// keeps its own speed and torque, only the joint turns the other way.
TEST(GaitNetwork, ALeftFacingLegDrivesEachStrokeAsItsMirrorImage)
{
    struct Motor {
        float speed, torque; // the speed as it would read facing right
    };
    // Indexed by facing, with left as 1, and then by direction.
    Motor seen[2][2] = {};
    for (bool left : {false, true}) {
        SetRandomSeed(5);
        OneLeg rig(1, 1, 1, 2, 1, left);
        Limb& leg = rig.h.limbs[size_t(rig.leg)];
        leg.motorSpeed[0] = 2;
        leg.motorSpeed[1] = 6;
        leg.motorTorque[0] = 40;
        leg.motorTorque[1] = 80;
        auto* joint = static_cast<b2RevoluteJoint*>(leg.joint);
        for (int direction : {0, 1}) {
            leg.direction = direction;
            // The world is not stepped, so the leg stays away from its limits and the direction
            // just set is the one that is driven.
            rig.h.Think(true);
            const float speed = joint->GetMotorSpeed();
            seen[left][direction] = {left ? -speed : speed, joint->GetMaxMotorTorque()};
        }
    }
    for (int direction : {0, 1}) {
        EXPECT_FLOAT_EQ(seen[1][direction].speed, seen[0][direction].speed) << "direction " << direction;
        EXPECT_FLOAT_EQ(seen[1][direction].torque, seen[0][direction].torque) << "direction " << direction;
    }
    EXPECT_LT(seen[0][0].speed, 0) << "direction 0 turns toward the lower limit";
    EXPECT_GT(seen[0][1].speed, 0);
    // The speeds 2 and 6 differ by a factor of 3. Comparing the ratio cancels the age factor that
    // scales both strokes alike.
    EXPECT_FLOAT_EQ(seen[0][1].speed, 3 * seen[0][0].speed * -1) << "each stroke its own speed";
}

TEST(GaitNetwork, ALegWhoseCellsNeverFireDrivesAgainstItsEnd)
{
    struct Case {
        const char* what;
        int row0, column0, row1, column1, signalRow;
    };
    const Case cases[] = {
        {"touching, in the air", 1, 3, 1, 3, 1},
        {"another row", 2, 1, 2, 2, 1},
        {"cells outside the grid", 7, 1, 1, 9, 1},
        {"reports outside the grid", 1, 1, 1, 2, 6},
        {"negative rows and columns", -1, 1, 1, -2, -3},
    };
    for (const Case& c : cases) {
        SetRandomSeed(3);
        OneLeg rig(c.row0, c.column0, c.row1, c.column1, c.signalRow, false);
        int start = rig.h.limbs[size_t(rig.leg)].direction;
        EXPECT_TRUE(Reversals(rig, 200).empty()) << c.what;
        // The starting direction may be either one, so the expected end follows from it.
        float end = start == 0 ? kLower : kUpper;
        EXPECT_NEAR(rig.Angle(), end * kOneDegree, 2 * kOneDegree) << c.what;
    }
}

TEST(GaitNetwork, AFreeLimbKicksItsParentUnlessNoRecoil)
{
    for (bool noRecoil : {false, true}) {
        SetRandomSeed(11);
        OneLeg rig(1, 4, 1, 4, 1, false);
        // With no gravity and no world step, the spins read below come from the kick alone.
        rig.world->SetGravity(b2Vec2(0, 0));
        rig.h.limbs[0].body->SetType(b2_dynamicBody);
        Limb& leg = rig.h.limbs[size_t(rig.leg)];
        leg.free = true;
        leg.direction = 0;
        leg.ticksSinceReversal = 61; // the cell of column 4 fires
        rig.h.noRecoil = noRecoil;
        rig.h.Think(true);
        EXPECT_EQ(leg.direction, 1);
        EXPECT_LT(leg.body->GetAngularVelocity(), 0);
        float parentSpin = rig.h.limbs[0].body->GetAngularVelocity();
        if (noRecoil) {
            EXPECT_EQ(parentSpin, 0);
        } else {
            EXPECT_GT(parentSpin, 0);
        }
    }
}

TEST(GaitNetwork, NoGaitWithoutAHeadOrWhenLimpUnlessForced)
{
    struct Case {
        uint32_t traits;
        bool runs;
    };
    const Case cases[] = {{kTraitNoHead, false}, {kTraitLimp, false}, {kTraitLimp | kTraitFalseStart, true}, {0, true}};
    for (const Case& c : cases) {
        SetRandomSeed(5);
        OneLeg rig(1, 1, 1, 2, 1, false);
        // Replaces the traits after the rig has already started, so only Think's own check of them
        // is tested.
        rig.h.traits = c.traits | kTraitFastStarter;
        for (int i = 0; i < 10; ++i)
            rig.h.Think(true);
        EXPECT_EQ(rig.h.gaitTicks, c.runs ? 10 : 0) << c.traits;
        EXPECT_EQ(rig.h.stamina < rig.h.staminaMax, c.runs) << c.traits;
    }
}

TEST(GaitNetwork, StartDelayHoldsTheGaitBack)
{
    SetRandomSeed(5);
    OneLeg rig(1, 1, 1, 2, 1, false);
    rig.h.StartMoving(5);
    for (int i = 0; i < 5; ++i)
        rig.h.Think(true);
    EXPECT_EQ(rig.h.gaitTicks, 0);
    // The five earlier calls used up the delay, so the sixth is the first that counts as a gait
    // tick.
    rig.h.Think(true);
    EXPECT_EQ(rig.h.gaitTicks, 1);
}

TEST(GaitNetwork, StaminaSlowsTheDrive)
{
    SetRandomSeed(5);
    OneLeg rig(1, 1, 1, 2, 1, false);
    Limb& leg = rig.h.limbs[size_t(rig.leg)];
    auto* joint = static_cast<b2RevoluteJoint*>(leg.joint);
    struct Case {
        float stamina;
        float factor;
    };
    // Age 5 of 20: index 2, 99 %.
    const Case cases[] = {{50, 1.0f}, {-50, 0.72f}, {-150, 0.48f}};
    for (const Case& c : cases) {
        rig.h.stamina = c.stamina;
        leg.direction = 1;
        // Cleared so that the speed read below must come from this call and not from the previous
        // case.
        joint->SetMotorSpeed(0);
        rig.h.Think(true);
        EXPECT_FLOAT_EQ(rig.h.staminaFactor, c.factor) << c.stamina;
        ASSERT_EQ(leg.direction, 1) << c.stamina;
        // For a stamina of -50 this is 3 x 0.72 x 0.99 = 2.138. The direction is asserted first
        // because a reversal would flip the sign.
        EXPECT_NEAR(joint->GetMotorSpeed(), 3 * c.factor * 0.99f, 1e-4f) << c.stamina;
    }
}

} // namespace
