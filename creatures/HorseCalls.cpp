/*
 * Starts and stops the gait and triggers calls, head shakes, twitches and sweat. Most of it moves
 * nothing directly: SetCommand stores a motor command, a duration and a speed on a limb, and a
 * later command on the same limb replaces the earlier one. StartMoving resets the gait state and
 * applies the traits that alter joints, StopMoving brakes the joints that are left, and Vocalize
 * pairs head, jaw and tail motion with sound, limited by lastVocalTick.
 */
#include "creatures/Horse.h"

#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"

namespace {

constexpr int kStartContactPause = 5;
constexpr int kVoicePause = 60;
constexpr float kFoalVoicePitch = 1.5f;
constexpr uint32_t kSweatColour = PackColour(130, 215, 255);

bool ColumnCoupled(const bool* signalAnd, int column)
{
    return column >= 0 && column < kSignalColumns && signalAnd[column];
}

void SetCommand(Limb& limb, int command, int ticks, float speed)
{
    limb.motorCommand = command;
    limb.commandTicks = ticks;
    limb.commandSpeed = speed;
}

} // namespace

void Horse::StartMoving(int delay)
{
    // The comparison also turns away closed eyes, dead and ghost, since their values lie above
    // asleep.
    if (state >= kHorseAsleep || tired || hungry)
        return;
    startDelay = delay;
    stamina = staminaMax;
    motionMode = kMotionGait;
    gaitTicks = 0;
    gaitJustStarted = true;
    kickTimer = 0;
    uprightTicks = 0;
    speedFactor = speedFactorA = staminaFactor = 1.0f;
    headBobTicks = 0;
    headBobLimb = -1;

    for (Limb& limb : limbs) {
        // The starting direction is random only for a jointed limb with neither of its two columns
        // coupled; when both are coupled, the first one decides.
        if (limb.jointKind == kLimbJointFree)
            limb.direction = limb.reactColumn[1] == 2 ? 1 : 0;
        else if (ColumnCoupled(signalAnd, limb.reactColumn[0]))
            limb.direction = 0;
        else if (ColumnCoupled(signalAnd, limb.reactColumn[1]))
            limb.direction = 1;
        else
            limb.direction = RandomInt(2);
        limb.contactCooldown = kStartContactPause;
        // The jaw keeps its command, so a call in progress or a hold on it survives the start.
        if (limb.kind != kLimbJaw)
            SetCommand(limb, kMotorNone, 0, 0);
    }

    if (traits & (kTraitKickerA | kTraitKickerB))
        kickTimer = 15 * (RandomInt(20) + 1);
    if (traits & kTraitLimp) {
        for (Limb& limb : limbs) {
            if (!limb.body || !limb.joint)
                continue;
            if (limb.joint->GetType() == e_revoluteJoint) {
                auto* r = static_cast<b2RevoluteJoint*>(limb.joint);
                // Without limit and motor the joint still holds the limb on, but it swings freely.
                if (r->IsLimitEnabled())
                    r->EnableLimit(false);
                if (r->IsMotorEnabled())
                    r->EnableMotor(false);
            } else if (limb.joint->GetType() == e_prismaticJoint) {
                auto* p = static_cast<b2PrismaticJoint*>(limb.joint);
                if (p->IsMotorEnabled())
                    p->EnableMotor(false);
            }
        }
    }
    if (traits & kTraitFallsApart) {
        for (Limb& limb : limbs) {
            if (!limb.solid || !limb.body || !limb.joint)
                continue;
            limb.body->GetWorld()->DestroyJoint(limb.joint);
            // Box2D frees the joint in DestroyJoint, so the pointer must be cleared; StopMoving
            // and other code test it before use.
            limb.joint = nullptr;
            limb.body->SetLinearVelocity(RandomVectorUpTo(5.0f));
            limb.body->SetAngularVelocity(RandomFloatRange(-kPi, kPi));
        }
    }
}

void Horse::StopMoving()
{
    // Stopping twice is harmless: the second call returns before it can wipe commands given since.
    if (motionMode == kMotionIdle)
        return;
    motionMode = kMotionIdle;
    startDelay = 0;
    for (Limb& limb : limbs) {
        if (!limb.body || !limb.joint)
            continue;
        if (limb.joint->GetType() == e_revoluteJoint) {
            auto* r = static_cast<b2RevoluteJoint*>(limb.joint);
            // A target speed of 0 with a torque limit makes the motor act as a brake rather than
            // let the joint go slack.
            r->SetMotorSpeed(0);
            r->SetMaxMotorTorque(limb.motorTorque[1]);
        } else if (limb.joint->GetType() == e_prismaticJoint) {
            auto* p = static_cast<b2PrismaticJoint*>(limb.joint);
            p->SetMotorSpeed(0);
            p->SetMaxMotorForce(limb.motorTorque[1]);
        }
        // Cleared for each jointed limb first, so the leg command below has to come after it.
        SetCommand(limb, kMotorNone, 0, 0);
        // Legs straighten, except a drunk's, which stay loose.
        if (limb.kind == kLimbLeg && limb.jointKind != kLimbJointFree && !limb.free && state != kHorseDrunk)
            SetCommand(limb, kMotorToZero, 0, 1.0f);
    }
}

void Horse::Vocalize()
{
    if (state >= kHorseAsleep)
        return;
    for (Limb& limb : limbs) {
        if (limb.kind == kLimbHead) {
            SetCommand(limb, kMotorOscillate, 60, 0.5f);
            // lastVocalTick starts at -60, so a new creature can call at tick 0: 0 + 60 reaches
            // the pause of 60. The head moves even when the sound is held back.
            if (voiceSound != -1 && voiceVolume > 0 && tick - lastVocalTick >= kVoicePause) {
                int pan = PanForX(limb.pose.x);
                if (!voiceName.empty())
                    PlaySound(voiceName, voiceVolume, pan, 1.0f);
                else
                    PlaySoundIndex(voiceSound, voiceVolume, pan, voicePitch * (age == 0 ? kFoalVoicePitch : 1.0f));
                if (state == kHorseDrunk)
                    PlaySound("Drunk", voiceVolume, pan, 1.0f);
                else if (state == kHorseExcited)
                    PlaySound("Sauced", voiceVolume, pan, 1.0f);
                // Set inside the loop, so a second head in the same call finds a difference of 0
                // and stays silent.
                lastVocalTick = tick;
            }
        } else if (limb.kind == kLimbJaw) {
            // A jaw holding an item is left alone, since opening and closing it would disturb the
            // grip.
            if (!carried)
                SetCommand(limb, kMotorOscillate, 60, 3 * jawSpeed);
        } else if (limb.kind == kLimbTail && (traits & kTraitTailWag)) {
            SetCommand(limb, kMotorOscillate, 90, 6.0f);
        }
    }
    if (IsSmart() && state < kHorseSpecial)
        WaveExtras();
}

void Horse::WaveExtras()
{
    for (Limb& limb : limbs)
        if (limb.kind == kLimbExtra)
            SetCommand(limb, kMotorOscillate, 45, 1.0f);
}

void Horse::ShakeHead(float speed, int ticks)
{
    for (Limb& limb : limbs)
        if (limb.kind == kLimbHead)
            SetCommand(limb, kMotorOscillate, ticks, speed);
}

void Horse::RandomTwitch()
{
    // Pupils without a body, or with one that is not dynamic, are skipped; the impulse also wakes
    // a sleeping body.
    for (Limb& limb : limbs)
        if (limb.kind == kLimbPupil && limb.body && limb.body->GetType() == b2_dynamicBody)
            limb.body->ApplyAngularImpulse(2 * RandomFloatRange(0.025f, 0.1f), true);
}

void Horse::EmitSweat()
{
    std::vector<b2Vec2> heads = GetHeadPoints(false);
    if (heads.empty() || !particles)
        return;
    b2Vec2 at = heads[size_t(RandomInt(int(heads.size())))];
    // y points down, so this raises the source slightly above the head point, and the negative vy
    // throws the drops upward.
    at.y -= 0.125f;
    // Stamina can run below zero: with a maximum of 100, more drops fly once it is under -100.
    int drops = stamina < -staminaMax ? 7 : 4;
    for (int i = 0; i < drops; ++i) {
        float vy = RandomFloatRange(-0.66f, -0.33f);
        float vx = RandomFloatRange(-0.75f, 0.75f);
        particles->Emit(-1, at, b2Vec2(vx, vy), 0, 0, kSweatColour, 30, 0.075f);
    }
}
