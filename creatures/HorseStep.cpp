/*
 * Advances a horse by one tick. Update moves the carried item, runs either the gait or the idle
 * behaviour, breaks overloaded joints, plays part effects and finally copies body positions into
 * the limb poses. That order matters: joints broken in a tick are already null when the effects
 * read them, and the final copy may tear down all physics. Without physics only the tick counter
 * advances.
 */
#include "creatures/Horse.h"

#include "creatures/Phys.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "scenes/Item.h"

#include <cmath>

namespace {

constexpr int kChewDone = 180;
constexpr float kCarrySpeed = 0.125f;
constexpr float kBreakLoad = 2500.0f;
constexpr float kStepRate = 60.0f; // inverse time step for reaction forces
constexpr float kWorldEdge = 1000.0f;
constexpr float kRecoveryEdge = 50.0f;
constexpr float kRecoverySpot = 5.0f;
constexpr float kRadToDeg = 180.0f / kPi;

constexpr uint32_t kCrumbColour = PackColour(130, 215, 255);
constexpr uint32_t kSparkleColours[4] = {PackColour(54, 227, 69), PackColour(216, 219, 48), PackColour(232, 58, 87),
                                         PackColour(70, 97, 232)};

bool Finite(float v)
{
    return std::isfinite(v);
}

// Not-a-number fails every comparison, so the distance limits alone would let it through; hence
// the separate finite checks.
bool BodyInTrouble(const b2Body* body, const LimbPose& pose)
{
    b2Vec2 v = body->GetLinearVelocity();
    return !Finite(pose.x) || !Finite(pose.y) || !Finite(pose.angle) || !Finite(v.x) || !Finite(v.y) ||
           !Finite(body->GetAngularVelocity()) || std::fabs(pose.x) > kWorldEdge || std::fabs(pose.y) > kWorldEdge;
}

// Maps a force above the threshold to a volume from 25 to 100. With threshold 5 and span 20, a
// force of 15 gives 62, and 25 or more gives 100.
int PartSoundVolume(float force, float threshold, float span)
{
    return int(std::trunc(std::fmin((force - threshold) / span, 1.0f) * 75 + 25));
}

} // namespace

void Horse::SetMotionMode(int mode)
{
    // Setting the current mode again must not restart the gait's tick count.
    if (mode == motionMode)
        return;
    motionMode = mode;
    gaitTicks = 0;
}

void Horse::OnRelease() {}

void Horse::Update(bool silent)
{
    tick += 1;
    if (!HasPhysics())
        return;
    StepCarriedItem();
    if (motionMode == kMotionGait) {
        Think(silent);
        // Cleared after Think, so Think sees the flag during one update only.
        gaitJustStarted = false;
    } else {
        StepIdle();
    }
    // Checked again because the steps above may have removed the physics that the rest works on.
    if (!HasPhysics())
        return;
    BreakOverloadedJoints();
    if (!silent)
        StepPartEffects();
    SyncPosesOrRecover();
}

// carryTicks holds the phase: 0 is nothing to do, 1 is the item travelling to the mouth, and 2
// upwards is chewing. If the carrying limb loses its body, the count simply stops.
void Horse::StepCarriedItem()
{
    if (carryTicks <= 0 || !carried || carryLimb < 0 || carryLimb >= int(limbs.size()) ||
        !limbs[size_t(carryLimb)].body)
        return;
    b2Vec2 mouth = LimbPoint(limbs[size_t(carryLimb)], mouthOffset);
    carried->WalkTo(mouth.x, mouth.y, kCarrySpeed, 0);
    bool arrived = carried->StepFree();
    if (carryTicks == 1) {
        if (!arrived)
            return;
        carryTicks = 2;
        // Only jaws attached to the carrying head chew, so the other heads of a many-headed horse
        // stay still.
        for (Limb& limb : limbs) {
            if (limb.kind == kLimbJaw && limb.parent == carryLimb) {
                limb.motorCommand = kMotorOscillate;
                limb.commandTicks = kChewDone;
                limb.commandSpeed = jawSpeed;
            }
        }
        return;
    }
    carryTicks += 1;
    // Chewing runs from 2 to 180, which is 178 updates after arrival.
    if (carryTicks >= kChewDone) {
        carryTicks = 0;
        Item* meal = carried;
        // The member is cleared before Consume runs, so the horse no longer points at an item that
        // is about to be deleted.
        carried = nullptr;
        Consume(meal, false);
        delete meal;
    }
}

void Horse::StepIdle()
{
    // The -1 marks that no loop is playing, so the sound is stopped once and not on every idle
    // tick.
    if (loopSound != -1) {
        StopSound(loopSound);
        loopSound = -1;
    }
    if (state == kHorseDrunk)
        StepDrunk();
    else if (state == kHorseExcited)
        StepExcited();
    else if (state == kHorseSpecial)
        StepSpecial();
    if ((traits & kTraitLimp) || state >= kHorseDead || jointsFree)
        return;
    for (Limb& limb : limbs)
        limb.StepMotor();
}

void Horse::StepDrunk()
{
    if (tick % 120 == 0 && !limbs.empty()) {
        Limb& limb = limbs[size_t(RandomInt(int(limbs.size())))];
        if (limb.body && limb.joint) {
            limb.motorCommand = kMotorOscillate;
            // One tick less than the 120 between picks, so a command runs out before the next limb
            // is chosen.
            limb.commandTicks = 119;
            limb.commandSpeed = 0.25f;
            if (RandomInt(3) == 0)
                RandomTwitch();
        }
    }
    // Considered every tenth tick: bubbles appear by a 1 in 20 chance, or surely within 40 ticks
    // of the last vocal sound.
    if (tick % 10 != 0 || !(RandomInt(20) == 0 || tick - lastVocalTick < 40) || !GlobalParticles)
        return;
    static const int bubble = TextureIndex("PoofBubble");
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead || !limb.body)
            continue;
        b2Vec2 at = LimbPoint(limb, mouthOffset);
        at.x += RandomFloatRange(-0.375f, 0.125f);
        at.y -= 0.25f;
        float vy = RandomFloatRange(-1.0f, -0.25f);
        float size = RandomFloatRange(0.5f, 1.5f) * 0.0125f;
        GlobalParticles->Emit(bubble, at, b2Vec2(0, vy), 0, 0, kWhite, 60, size);
    }
}

void Horse::StepExcited()
{
    // Once every 60 ticks, with a 9 in 10 chance, all heads get a short, fast 8-tick nod.
    if (tick % 60 != 0 || RandomInt(10) == 0)
        return;
    for (Limb& limb : limbs) {
        if (limb.kind == kLimbHead) {
            limb.motorCommand = kMotorOscillate;
            limb.commandTicks = 8;
            limb.commandSpeed = 1.0f;
        }
    }
}

void Horse::StepSpecial()
{
    // Works like the drunk bubbles, but every 15 ticks and with a 15-tick window after a vocal
    // sound, so each sound brings at least one burst.
    if (tick % 15 != 0 || !(RandomInt(20) == 0 || tick - lastVocalTick < 15) || !GlobalParticles)
        return;
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead || !limb.body)
            continue;
        b2Vec2 at = LimbPoint(limb, headPointOffset);
        at.y -= 0.125f;
        for (int i = 0; i < 5; ++i) {
            float vy = RandomFloatRange(-1.0f, -0.25f);
            float vx = RandomFloatRange(-0.5f, 0.5f);
            uint32_t colour = kSparkleColours[RandomInt(4)];
            GlobalParticles->Emit(-1, at, b2Vec2(vx, vy), 0, 0, colour, 60, 0.075f);
        }
    }
}

void Horse::BreakOverloadedJoints()
{
    for (Limb& limb : limbs) {
        if (!limb.joint)
            continue;
        float force = limb.joint->GetReactionForce(kStepRate).Length();
        float torque = std::fabs(PhysJointReactionTorque(limb.joint, kStepRate));
        if (force > kBreakLoad || torque > kBreakLoad) {
            Log("reaction force %.2f  reaction torque %.2f", double(force), double(torque));
            limb.joint->GetBodyA()->GetWorld()->DestroyJoint(limb.joint);
            // Box2D has freed the joint, so the pointer must go too; other steps take a null joint
            // as broken.
            limb.joint = nullptr;
        }
    }
}

void Horse::StepPartEffects()
{
    for (Limb& limb : limbs) {
        if (state == kHorseExcited && limb.kind == kLimbHead) {
            // Swings between 1.0 and 1.4 times eyeRadius. It starts from eyeRadius each time, not
            // from the current radius, so the pulse cannot build up.
            float pulse = (std::sin(float(tick) * 0.05f) * 0.2f + 1.2f) * eyeRadius;
            for (PartShape& shape : limb.shapes)
                if (shape.kind == kShapeEye)
                    shape.radius = pulse;
        } else if (limb.partKind == kPartChainEnd && limb.joint) {
            float force = limb.joint->GetReactionForce(kStepRate).Length();
            // The cooldown is shared by all parts of the horse, so a chain that has just rattled
            // also keeps a balloon quiet. It counts down only in updates that are not silent.
            if (force > 5 && contactSoundCooldown == 0) {
                PlaySound("ChainRattle", PartSoundVolume(force, 5, 20), 0, 1.0f);
                contactSoundCooldown = 15;
            }
        } else if (limb.partKind == kPartBalloon && limb.joint) {
            float force = limb.joint->GetReactionForce(kStepRate).Length();
            if (force > 3 && contactSoundCooldown == 0) {
                PlaySound("BalloonBoop", PartSoundVolume(force, 3, 6), 0, 1.0f);
                contactSoundCooldown = 30;
            }
        }
    }
    if (contactSoundCooldown > 0)
        contactSoundCooldown -= 1;
    // Crumbs fall at ticks 9, 19 and so on up to 179, so none appear while the item is still
    // travelling at 1.
    if (carryTicks > 0 && carryTicks % 10 == 9 && carried && particles) {
        float vy = RandomFloatRange(-0.75f, 0.0f);
        float vx = RandomFloatRange(-0.75f, 0.75f);
        particles->Emit(-1, carried->centre, b2Vec2(vx, vy), 0, 0, kCrumbColour, 30, 0.075f);
    }
}

void Horse::SyncPosesOrRecover()
{
    for (Limb& limb : limbs) {
        if (!limb.body)
            continue;
        b2Vec2 p = limb.body->GetPosition();
        // Box2D gives radians while poses hold degrees; PoseTransform converts back.
        limb.pose = LimbPose{p.x, p.y, limb.body->GetAngle() * kRadToDeg};
        if (!BodyInTrouble(limb.body, limb.pose))
            continue;
        // jointsFree is set below, so a horse that breaks down again is not logged again.
        if (!jointsFree)
            Log("critical physics error horse seed: %llu limb %d", (unsigned long long)seed, limb.index);
        // The bodies go first, since tearing them down stores the root's position;
        // only then is an unusable position replaced.
        DestroyPhysics();
        LimbPose& root = limbs[0].pose;
        // This limit is far tighter than the one that detects trouble: a root at x 30 stays where
        // it is, while one at 60 moves to the recovery spot even if another limb caused the
        // failure.
        if (!Finite(root.x) || !Finite(root.y) || !Finite(root.angle) || std::fabs(root.x) > kRecoveryEdge ||
            std::fabs(root.y) > kRecoveryEdge)
            root = LimbPose{kRecoverySpot, kRecoverySpot, 0};
        bodyChanged = true;
        physicsBroken = true;
        jointsFree = true;
        // The bodies are gone, so the remaining limbs have nothing left to copy.
        return;
    }
}
