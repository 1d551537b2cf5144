/*
 * Drives a creature's limbs one tick at a time from its genes. Think counts down the delays, runs
 * kicks, jet and jaw motors, and then, if the gait may run, handles sleep, righting, the head
 * push, stamina and StepGait. StepGait works in two passes over a 5 x 5 grid: limbs first report
 * touching, joint ends and overlong strokes, then reacting limbs read the cells their genes name
 * to decide when to reverse. Speed comes from age, mood, stamina and a start ramp. A joint may
 * break and become null, so code that uses limb joints has to allow for that.
 */
#include "creatures/Horse.h"

#include "creatures/Phys.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"

#include <cmath>

bool ContactSoundsEnabled = true;

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr float kSlideMargin = 0.01f;
// About 1/60. KickFreeLimb multiplies a motor torque by it to get the impulse of one kick.
constexpr float kImpulseStep = 0.01667f;
constexpr int kRestlessTicks = 60;
constexpr int kRampTicks = 30;
constexpr int kRightingStart = 180;
constexpr int kRightingEnd = 200;
constexpr float kTailLimitForRighting = 0.5235988f;
constexpr int kContactPause = 7;
constexpr float kJetThrust = 20.0f;

constexpr int kAgePercent[9] = {90, 95, 99, 100, 99, 96, 94, 92, 90};

constexpr uint32_t kExhaustColours[4] = {PackColour(255, 167, 153), PackColour(219, 120, 48),
                                         PackColour(219, 48, 162), PackColour(253, 255, 125)};
constexpr uint32_t kDustColour = PackColour(255, 175, 64);

// Sound names by a limb's own shape kind; kind 4 plays the creature's own hoof.
constexpr const char* kContactSoundTable[14] = {
    nullptr, nullptr, "HoofStilts", "Hoof", "Hoof", "ImpactHard", "ImpactSquish",
    nullptr, "GrabTrophy", "HoofSneakers", "HoofRollerblades", nullptr, nullptr, nullptr,
};

// The 5 x 5 flags of one step: a row per signal row, a column per event. Rows
// and columns come from genes; anything outside the grid is never set and reads
// as clear.
struct SignalGrid {
    // Columns: 1 lower end, 2 upper end, 3 touching, 4 no reversal for over 60 ticks; free joints
    // use 1 and 2 for their direction. Row 0 and column 0 can be switched on only by the random
    // cell of a drunk creature.
    uint8_t cells[kSignalGridSize * kSignalGridSize] = {};

    static bool Inside(int row, int column)
    {
        return row >= 0 && row < kSignalGridSize && column >= 0 && column < kSignalGridSize;
    }
    bool Get(int row, int column) const { return Inside(row, column) && cells[row * kSignalGridSize + column]; }
    void Set(int row, int column, bool on)
    {
        if (Inside(row, column))
            cells[row * kSignalGridSize + column] = on ? 1 : 0;
    }
};

bool AnyTouching(const b2Body* body)
{
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching())
            return true;
    return false;
}

b2Contact* FirstTouching(b2Body* body)
{
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching())
            return e->contact;
    return nullptr;
}

b2RevoluteJoint* AsRevolute(b2Joint* joint)
{
    return joint && joint->GetType() == e_revoluteJoint ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
}

b2PrismaticJoint* AsPrismatic(b2Joint* joint)
{
    return joint && joint->GetType() == e_prismaticJoint ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
}

void SetJointMotorSpeed(b2Joint* joint, float speed)
{
    if (b2RevoluteJoint* r = AsRevolute(joint))
        r->SetMotorSpeed(speed);
    else if (b2PrismaticJoint* p = AsPrismatic(joint))
        p->SetMotorSpeed(speed);
}

float JointMotorSpeed(b2Joint* joint)
{
    if (b2RevoluteJoint* r = AsRevolute(joint))
        return r->GetMotorSpeed();
    if (b2PrismaticJoint* p = AsPrismatic(joint))
        return p->GetMotorSpeed();
    return 0;
}

// Which end of its travel the joint sits at: 0 lower, 1 upper, -1 neither. The
// joint's own limits are read, so a mirrored body reports mirrored ends.
int JointEnd(const Limb& limb)
{
    if (b2RevoluteJoint* r = AsRevolute(limb.joint)) {
        if (limb.jointKind != kLimbJointLimited)
            return -1;
        float a = r->GetJointAngle();
        if (a >= r->GetUpperLimit() - kOneDegree)
            return 1;
        if (a <= r->GetLowerLimit() + kOneDegree)
            return 0;
        return -1;
    }
    if (b2PrismaticJoint* p = AsPrismatic(limb.joint)) {
        if (limb.jointKind != kLimbJointSliding)
            return -1;
        float t = p->GetJointTranslation();
        if (t >= p->GetUpperLimit() - kSlideMargin)
            return 1;
        if (t <= p->GetLowerLimit() + kSlideMargin)
            return 0;
    }
    return -1;
}

float Trunc(double v)
{
    return float(std::trunc(v));
}

} // namespace

int AgeSpeedPercent(int age, int lifespan)
{
    // A creature without a lifespan counts as past it.
    if (lifespan <= 0)
        return kAgePercent[8];
    // Widened to 64 bits so that age * 9 cannot overflow. Age 7 of 20 gives 63 / 20 = 3, the peak
    // of 100 percent; age 20 gives 9 and is held at the last entry.
    long long index = (long long)age * 9 / lifespan;
    if (index < 0)
        index = 0;
    return index >= 9 ? kAgePercent[8] : kAgePercent[index];
}

void Horse::Think(bool silent)
{
    if (!HasPhysics())
        return;
    bool gaitRuns = (traits & kTraitFalseStart) || !(traits & (kTraitNoHead | kTraitLimp));
    if (startDelay > 0) {
        startDelay -= 1;
        gaitRuns = false;
    }
    // Called even during startDelay, so the kick timer keeps counting. The jet and the jaw motors
    // below likewise run before the gaitRuns check.
    if (!StepKicks())
        gaitRuns = false;
    StepJetEngine();
    if (!(traits & kTraitLimp) && state < kHorseDead && !jointsFree) {
        for (Limb& limb : limbs)
            if (limb.kind == kLimbJaw)
                limb.StepMotor();
    }
    if (!gaitRuns)
        return;
    // Counts only ticks in which the gait may run; the ramp and StepSleep use it. It must rise
    // before StepSleep, otherwise a sleeper would be stuck on one count and could not wake.
    gaitTicks += 1;
    if (!StepSleep())
        return;
    if (genomeHash % 2 == 0)
        StepRighting();
    if ((traits & kTraitKickerA) || genomeHash % 9 == 0 || state == kHorseExcited)
        StepHeadPush();

    float mood = state == kHorseExcited ? 1.25f : state == kHorseDrunk ? 0.7f : 1.0f;
    float g = float(AgeSpeedPercent(age, lifespan)) / 100.0f;
    // At speedFactor 1, normal mood and peak age this costs 1 unit per 60 ticks. Stamina runs on
    // below zero: the factor drops to 0.72 there and to 0.48 once it passes -staminaMax.
    stamina -= g * speedFactor * mood / 60.0f;
    staminaFactor = stamina < -staminaMax ? 0.48f : stamina < 0 ? 0.72f : 1.0f;
    float ramp = (traits & kTraitFastStarter) || gaitTicks >= kRampTicks ? 1.0f : float(gaitTicks) / kRampTicks;
    float drive = speedFactor * staminaFactor * mood * g * ramp;
    // Torque follows age and speedFactor alone, so a tired or drunk creature moves slower but
    // keeps the same torque limit.
    float torqueFactor = g * speedFactor;

    if (stamina < 0 && tick % 60 == 0 && particles && !silent && RandomInt(4) == 0)
        EmitSweat();

    StepGait(drive, torqueFactor);
    if (!silent && ContactSoundsEnabled)
        PlayContactSounds();
}

bool Horse::StepKicks()
{
    if (kickTimer <= 0)
        return true;
    kickTimer -= 1;
    bool gaitRuns = true;
    if ((traits & kTraitKickerA) && kickTimer <= 18) {
        // The timer stands at 15, 11, 7 and 3 when the motors flip, which makes four reversals in
        // the last 18 ticks.
        if (kickTimer % 4 == 3) {
            for (Limb& limb : limbs) {
                if (!limb.body || !limb.joint)
                    continue;
                float speed = limb.motorSpeed[1] * (AsPrismatic(limb.joint) ? 2.0f : 3.0f);
                SetJointMotorSpeed(limb.joint, JointMotorSpeed(limb.joint) > 0 ? -speed : speed);
            }
        }
        gaitRuns = false;
        // Rearms to between 45 and 630 ticks. Left at 0, the early return above would end the
        // kicking for good.
        if (kickTimer == 0)
            kickTimer = 45 + 15 * RandomInt(40);
    }
    if ((traits & kTraitKickerB) && kickTimer <= 90) {
        // The motors are stopped once, at 90, and StepGait cannot restart them while this method
        // returns false. The rearm value below is at least 120, so the count passes through 90
        // again.
        if (kickTimer == 90) {
            for (Limb& limb : limbs)
                if (limb.joint)
                    SetJointMotorSpeed(limb.joint, 0);
        }
        gaitRuns = false;
        if (kickTimer == 0) {
            kickTimer = 120 + 15 * RandomInt(40);
            Vocalize();
        }
    }
    return gaitRuns;
}

void Horse::StepJetEngine()
{
    if (wornItems[kSlotJet] != kItemJetEngine || !HasPhysics())
        return;
    b2Body* root = limbs[0].body;
    if (loopSound == -1)
        loopSound = PlaySound("JetEngineLoop", 100, 0, 1.0f, true);
    b2Vec2 local = jetVertical ? b2Vec2(facingLeft ? 0.25f : -0.25f, 1.0625f)
                               : b2Vec2(facingLeft ? 0.0625f : -0.0625f, -0.25f);
    b2Vec2 at = root->GetWorldPoint(local);
    b2Vec2 direction = jetVertical ? root->GetWorldVector(b2Vec2(0, -1))
                                   : root->GetWorldVector(b2Vec2(facingLeft ? -1.0f : 1.0f, 0));
    // The force acts at the jet's offset point, not at the centre of mass, and along the body's
    // own axes. It can therefore turn the creature as well, and a tilted one is pushed in its
    // tilted direction.
    root->ApplyForce(kJetThrust * direction, at, true);
    if (particles) {
        b2Vec2 velocity = RandomVectorUpTo(4.0f) - 5.0f * direction;
        particles->Emit(-1, at, velocity, 0, 0, kExhaustColours[RandomInt(4)], 15, 0.0625f);
    }
    SetSoundVolumePan(loopSound, 100, PanForX(at.x));
}

bool Horse::StepSleep()
{
    if (!(traits & kTraitSleeper))
        return true;
    // Chances are drawn once per 60 gait ticks: 1 in 30 to fall asleep, 1 in 5 to wake.
    int r = gaitTicks % 60;
    if (state == kHorseAsleep) {
        if (!(r == 0 && RandomInt(5) == 0))
            return false;
        SetState(kHorseNormal);
        return true;
    }
    if (r == 0 && RandomInt(30) == 0) {
        StopMoving();
        motionMode = kMotionGait; // this controller keeps running to wake it
        SetState(kHorseAsleep);
        return false;
    }
    return true;
}

void Horse::StepRighting()
{
    float a = limbs[0].body->GetAngle();
    // Counting begins when the torso leans more than 90 degrees either way. From 180 on, the count
    // goes up whatever the angle, so a push under way is not cut short by the torso coming round.
    if (a > kPi / 2 || a < -kPi / 2 || uprightTicks >= kRightingStart)
        uprightTicks += 1;
    else
        uprightTicks = 0;
    if (uprightTicks < kRightingStart)
        return;
    bool anyTail = false;
    for (Limb& limb : limbs) {
        b2RevoluteJoint* r = AsRevolute(limb.joint);
        if (limb.kind != kLimbTail || !limb.body || !r || limb.jointKind != kLimbJointLimited)
            continue;
        if (r->IsLimitEnabled() && r->GetUpperLimit() <= kTailLimitForRighting)
            continue;
        r->SetMaxMotorTorque(30 * totalArea);
        r->SetMotorSpeed(RandomFloatRange(16, 21));
        // On for counts 180 to 199; at 200 this call switches the motor off, and the reset below
        // starts a new wait.
        r->EnableMotor(uprightTicks < kRightingEnd);
        anyTail = true;
    }
    if (uprightTicks == kRightingEnd || !anyTail)
        uprightTicks = 0;
}

void Horse::StepHeadPush()
{
    headBobTicks += 1;
    // Some head must qualify on each tick from 61 to 180, or the count returns to 0. The push
    // starts at 180 and ends at 200.
    if (headBobTicks >= 61 && headBobTicks <= 180) {
        headBobLimb = -1;
        if (limbs[0].body->GetAngle() > kPi / 4) {
            for (Limb& limb : limbs) {
                b2RevoluteJoint* r = AsRevolute(limb.joint);
                if (limb.kind != kLimbHead || !limb.body || !r || limb.jointKind != kLimbJointLimited)
                    continue;
                if (!limb.body->GetContactList() || !r->IsLimitEnabled() || r->IsMotorEnabled())
                    continue;
                if (limb.body->GetAngle() < r->GetLowerLimit()) {
                    headBobLimb = limb.index;
                    break;
                }
            }
        }
        if (headBobLimb < 0) {
            headBobTicks = 0;
        } else if (headBobTicks == 180) {
            b2RevoluteJoint* r = AsRevolute(limbs[size_t(headBobLimb)].joint);
            r->SetMaxMotorTorque(30 * totalArea);
            r->SetMotorSpeed(RandomFloatRange(13, 18));
            r->EnableMotor(true);
            Vocalize();
        }
    } else if (headBobTicks == 200) {
        // The joint is checked again because StepGait may have broken it since the push began at
        // 180.
        if (headBobLimb >= 0 && headBobLimb < int(limbs.size()) && limbs[size_t(headBobLimb)].joint)
            PhysEnableMotor(limbs[size_t(headBobLimb)].joint, false);
        headBobTicks = RandomInt(4) != 0 ? -600 : 0;
    }
}

void Horse::StepGait(float drive, float torqueFactor)
{
    SignalGrid grid;
    // The grid is filled by all limbs before any limb reacts, so a reaction does not depend on
    // whether the reporting limb comes earlier or later in the list.
    for (Limb& limb : limbs) {
        if (limb.signalRow == 0 || !limb.body || !limb.joint)
            continue;
        const int row = limb.signalRow;
        if (AnyTouching(limb.body))
            grid.Set(row, 3, true);
        if (limb.jointKind == kLimbJointFree) {
            // Free joints report the way they turn.
            if (limb.direction == -1)
                grid.Set(row, 1, true);
            else if (limb.direction == 1)
                grid.Set(row, 2, true);
        } else {
            int end = JointEnd(limb);
            if (end == 1)
                grid.Set(row, 2, true);
            else if (end == 0)
                grid.Set(row, 1, true);
        }
        if (facingLeft && limb.jointKind != kLimbJointSliding) {
            bool lower = grid.Get(row, 1), upper = grid.Get(row, 2);
            grid.Set(row, 1, upper);
            grid.Set(row, 2, lower);
        }
        limb.ticksSinceReversal += 1;
        if (limb.ticksSinceReversal > kRestlessTicks)
            grid.Set(row, 4, true);
    }

    if (state == kHorseDrunk) {
        int row = RandomInt(kSignalGridSize);
        int column = RandomInt(kSignalGridSize);
        grid.Set(row, column, RandomBool());
    }
    // ExpressLegJoint can set this for columns 2 and 3: an event then counts for rows 1 and 2 only
    // if both rows have it, and a lone one is cleared.
    for (int c = 0; c < kSignalColumns; ++c) {
        if (!signalAnd[c])
            continue;
        bool both = grid.Get(1, c) && grid.Get(2, c);
        grid.Set(1, c, both);
        grid.Set(2, c, both);
    }

    for (size_t i = 0; i < limbs.size(); ++i) {
        Limb& limb = limbs[i];
        if (!limb.body || !limb.joint || (limb.reactRow[0] == 0 && limb.reactRow[1] == 0))
            continue;
        if (limb.free) {
            KickFreeLimb(limb, grid.Get(limb.reactRow[0], limb.reactColumn[0]));
            continue;
        }
        int end = -1;
        if (limb.lowerLimit != 0 || limb.upperLimit != 0)
            end = JointEnd(limb);
        if (facingLeft && limb.jointKind != kLimbJointSliding && end != -1)
            end = 1 - end;
        // A limb reverses only at the end it is heading for, and only when the named cell is set.
        // Facing right with direction 1, reactRow[1] = 2 and reactColumn[1] = 3, it waits at its
        // upper end until a limb of row 2 touches something.
        if (end >= 0 && end == limb.direction && grid.Get(limb.reactRow[end], limb.reactColumn[end])) {
            limb.direction = 1 - end;
            limb.ticksSinceReversal = 0;
        }
        // While a limb waits at its end the motor keeps its last settings; after a reversal the
        // new stroke is driven in the same tick.
        if (end != limb.direction)
            DriveMotor(limb, drive, torqueFactor);
        if (limb.breakForce > 0 && BreaksUnderLoad(limb)) {
            limb.joint->GetBodyA()->GetWorld()->DestroyJoint(limb.joint);
            // Box2D frees the joint, so the pointer must be cleared; the other loops skip limbs
            // without one.
            limb.joint = nullptr;
        }
    }
}

void Horse::KickFreeLimb(Limb& limb, bool cellSet)
{
    if (limb.jointKind == kLimbJointFree)
        return;
    // For these limbs direction is a latch: 0 is ready, 1 has kicked. One impulse is given when
    // the cell turns on, and the cell must clear before the next.
    if (limb.parent >= 0 && limb.direction == 0 && cellSet) {
        float impulse = limb.motorTorque[1] * kImpulseStep;
        limb.body->ApplyAngularImpulse(-impulse, true);
        // The parent gets the opposite impulse, so the pair gains no net spin, unless noRecoil is
        // set.
        if (!noRecoil && limb.parent < int(limbs.size()) && limbs[size_t(limb.parent)].body)
            limbs[size_t(limb.parent)].body->ApplyAngularImpulse(impulse, true);
        limb.direction = 1;
    } else if (limb.direction != 0 && !cellSet) {
        limb.direction = 0;
    }
}

void Horse::DriveMotor(Limb& limb, float drive, float torqueFactor)
{
    if (b2RevoluteJoint* r = AsRevolute(limb.joint)) {
        // A creature facing left is the mirror image of one facing right: each
        // stroke keeps its own speed and torque, only the joint turns the other
        // way. (Pairing them by the turn instead gave left-facing walkers the
        // other stroke's strength, and a different, slower walk.)
        const int d = limb.direction == 0 ? 0 : 1;
        const float sign = (d == 0) != facingLeft ? -1.0f : 1.0f;
        r->SetMotorSpeed(sign * limb.motorSpeed[d] * drive);
        r->SetMaxMotorTorque(torqueFactor * limb.motorTorque[d]);
    } else if (b2PrismaticJoint* p = AsPrismatic(limb.joint)) {
        if (limb.kind == kLimbJaw)
            return;
        // Sliding joints do not flip with facing, matching StepGait, which leaves their ends
        // unswapped too.
        int d = limb.direction == 0 ? 0 : 1;
        p->SetMotorSpeed((d == 0 ? -1.0f : 1.0f) * limb.motorSpeed[d] * drive);
        p->SetMaxMotorForce(torqueFactor * limb.motorTorque[d] * 0.5f);
    }
}

bool Horse::BreaksUnderLoad(const Limb& limb) const
{
    // Box2D multiplies the last step's impulse by this argument, so 1.0 yields the impulse itself,
    // and breakForce is compared in those units.
    b2Vec2 force = limb.joint->GetReactionForce(1.0f);
    float torque = PhysJointReactionTorque(limb.joint, 1.0f);
    double limit = double(limb.breakForce);
    // Comparing squares avoids a root, and truncation drops fractions: with a limit of 2, a
    // squared length of 4.9 becomes 4 and does not break the joint.
    return Trunc(double(force.LengthSquared())) > limit * limit || Trunc(std::fabs(double(torque))) > limit;
}

void Horse::PlayContactSounds()
{
    for (Limb& limb : limbs) {
        if (!limb.body)
            continue;
        if (limb.contactCooldown > 0)
            limb.contactCooldown -= 1;
        b2Contact* contact = FirstTouching(limb.body);
        if (!contact)
            continue;
        bool ownIsA = contact->GetFixtureA()->GetBody() == limb.body;
        b2Fixture* own = ownIsA ? contact->GetFixtureA() : contact->GetFixtureB();
        b2Fixture* other = ownIsA ? contact->GetFixtureB() : contact->GetFixtureA();
        uintptr_t ownKind = own->GetUserData().pointer;
        uintptr_t otherKind = other->GetUserData().pointer;
        // A limb that stays in contact has its pause renewed and is silent. Six ticks without
        // contact bring 7 down to 1, and a landing on the next tick reduces it to 0 and can sound.
        if (limb.contactCooldown != 0) {
            limb.contactCooldown = kContactPause;
            continue;
        }
        limb.contactCooldown = kContactPause;
        const char* sound = ownKind < 14 ? kContactSoundTable[ownKind] : nullptr;
        if (!sound)
            continue;
        if (otherKind == 12 && ownKind != kShapeSoft && ownKind != kShapeWheel)
            continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        b2Vec2 p = manifold.points[0];
        b2Vec2 v = limb.body->GetLinearVelocity();
        float w = limb.body->GetAngularVelocity();
        // Vertical speed of the contact point, spin included: v.y = 1, w = 4 and an offset of 0.5
        // give 3, which plays the default shape's impact at volume 40.
        float speed = std::fabs(v.y + w * (p.x - limb.body->GetWorldCenter().x));
        int pan = PanForX(p.x);
        if (ownKind == kShapeFoot)
            PlaySoundIndex(hoofSound, 100, pan, 0.8f + 0.1f * float(limb.index % 5));
        else if (ownKind == kShapeDefault) {
            if (speed > 2)
                PlaySound("ImpactHard", int(RemapClamped(speed, 2, 7, 25, 100)), pan, 1.0f);
        } else
            PlaySound(sound, 100, pan, 1.0f);
        if (otherKind == 0 && particles) {
            for (int i = 0; i < 2; ++i) {
                float vy = RandomFloatRange(-1.0f, -0.25f);
                float vx = RandomFloatRange(-1.0f, 1.0f);
                particles->Emit(-1, p, b2Vec2(vx, vy), 0, 0, kDustColour, 30, 0.0625f);
            }
        }
    }
}
