/*
 * Turns the limb list into bodies and joints in a physics world and back again. CreatePhysics
 * builds from the rest poses at the root's position, and DestroyPhysics writes that position back
 * before the bodies go. SetPosition moves a horse by running both, so body and joint pointers
 * taken earlier are dead afterwards. New fixtures collide with nothing until SetCollisionLayer,
 * ResetCollision or MountOn gives them a filter. HasPhysics looks at the root limb's body alone,
 * and the other methods lean on that answer.
 */
#include "creatures/Horse.h"

#include "creatures/Phys.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Sound.h"
#include "scenes/Item.h"

#include <cmath>

// Shared by the horses and created by the first CreatePhysics that needs it. DestroyPhysics leaves
// it alone, unlike the horse's own particles.
ParticleSystem* GlobalParticles = nullptr;

namespace {

constexpr float kOwnParticleGravity = 2.0f;
constexpr float kPupilAngularDamping = 0.1f;
constexpr float kTongueAngularDamping = 4.0f;
constexpr float kSoftRestitution = 0.5f;
constexpr float kFloatGravityScale = -3.0f;
// Where a creature goes when its stored position is unusable.
constexpr float kSafeSpot = 5.0f;
constexpr uint16_t kRiderCategory = 8;
constexpr uint16_t kRiderRootMask = 3;
constexpr uint16_t kRiderLimbMask = 1;
constexpr float kFloppyPull = 200.0f;
constexpr float kFloppyReach = 2.0f;
constexpr float kSpringPull = 1000.0f;
constexpr float kSpringDamping = 100.0f;
// The pull stops growing past this distance (a third of the view): a pointer
// flung across the view in a frame would yank the head off the creature.
constexpr float kSpringReach = 6.0f;
constexpr float kUprightTorque = 100.0f;
constexpr float kUprightDamping = 10.0f;
constexpr int kDragSoundPause = 60;
// A limb without any outline to weigh: a small disc's worth.
constexpr float kWeightlessMass = 0.01f;
constexpr float kWeightlessRadius = 0.1f;

float WrapPi(float a)
{
    // Subtracting a turn from infinity leaves infinity, so without this test the loop below would
    // not end.
    if (!std::isfinite(a))
        return 0.0f;
    // An angle of 7 becomes about 0.717 after one turn is taken off.
    while (a > kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

bool Finite(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// A positive radius makes the shape a circle, otherwise its polygon is used. Returns null if the
// outline was refused, in which case the body simply lacks that fixture.
b2Fixture* AddShapeFixture(b2Body* body, const PartShape& shape)
{
    b2CircleShape circle;
    const b2Shape* geometry = &shape.polygon;
    if (shape.radius > 0) {
        circle.m_p = shape.circleCentre;
        circle.m_radius = shape.radius;
        geometry = &circle;
    }
    float restitution = shape.kind == kShapeSoft ? kSoftRestitution : 0.0f;
    // The helper refuses outlines the library would abort on.
    b2Fixture* fixture = PhysAddFixture(body, geometry, shape.density, shape.friction / 2, restitution);
    if (!fixture)
        return nullptr;
    // The shape kind travels in the fixture's user data as a plain number, not as an address to
    // follow.
    fixture->GetUserData().pointer = uintptr_t(shape.kind);
    // With category and mask at zero the fixture touches nothing. Its real filter is set later for
    // the whole limb.
    PhysSetFixtureFilter(fixture, 0, 0, 0);
    return fixture;
}

bool MotorAllowed(const Horse& h, const Limb& limb, float torque)
{
    return !h.jointsFree && !limb.free && torque > 0;
}

b2Joint* JoinToParent(b2World* world, const Horse& h, const Limb& limb, b2Body* parent, b2Vec2 at)
{
    switch (limb.jointKind) {
    case kLimbJointLimited:
    case kLimbJointFree: {
        b2RevoluteJointDef def;
        // Initialize takes the present angle between the two bodies as the joint's zero, so the
        // limits count from the rest pose. The bodies must therefore already stand at their rest
        // angles.
        def.Initialize(parent, limb.body, at);
        def.enableLimit = limb.jointKind == kLimbJointLimited && !h.jointsFree;
        def.lowerAngle = DegToRad(limb.lowerLimit);
        def.upperAngle = DegToRad(limb.upperLimit);
        def.motorSpeed = 0;
        def.maxMotorTorque = limb.motorTorque[0];
        def.enableMotor = MotorAllowed(h, limb, limb.motorTorque[0]);
        def.collideConnected = false;
        return world->CreateJoint(&def);
    }
    case kLimbJointSliding: {
        b2PrismaticJointDef def;
        def.bodyA = parent;
        def.bodyB = limb.body;
        // The limb slides along its own y axis, anchored at its own origin. Here the limits are
        // distances, not degrees, and the motor uses the second strength value.
        def.localAnchorA = parent->GetLocalPoint(limb.body->GetPosition());
        def.localAnchorB.SetZero();
        def.localAxisA = parent->GetLocalVector(limb.body->GetWorldVector(b2Vec2(0, 1)));
        def.referenceAngle = limb.body->GetAngle() - parent->GetAngle();
        def.enableLimit = true;
        def.lowerTranslation = limb.lowerLimit;
        def.upperTranslation = limb.upperLimit;
        def.motorSpeed = 0;
        def.maxMotorForce = limb.motorTorque[1];
        def.enableMotor = MotorAllowed(h, limb, limb.motorTorque[1]);
        def.collideConnected = false;
        return world->CreateJoint(&def);
    }
    default:
        return nullptr;
    }
}

// The library leaves a dynamic body without mass where it is, whatever pulls on
// it: a limb that is only drawn (an eyebrow has no fixture) would pin its parent
// to the spot, and the hand's pull would tear the parent off the creature. Such a
// limb weighs what its outline would at unit density instead.
void WeighWeightlessLimb(const Limb& limb, bool mirrored)
{
    b2Body* body = limb.body;
    if (!body || body->GetType() != b2_dynamicBody || body->GetMass() > 0)
        return;
    b2MassData total{0, b2Vec2(0, 0), 0};
    for (const PartShape& shape : limb.shapes) {
        b2MassData part{0, b2Vec2(0, 0), 0};
        const bool circle = shape.radius > 0;
        if (circle && std::isfinite(shape.radius) && Finite(shape.circleCentre.x, shape.circleCentre.y)) {
            b2CircleShape disc;
            disc.m_p = shape.circleCentre;
            disc.m_radius = shape.radius;
            disc.ComputeMass(&part, 1.0f);
        } else if (!circle && PhysPolygonUsable(shape.polygon)) {
            shape.polygon.ComputeMass(&part, 1.0f);
        }
        total.mass += part.mass;
        // Centres are summed weighted by mass and divided by the total below: mass 1 at x = 0 and
        // mass 3 at x = 4 give 12 / 4 = 3. The inertias can be added directly, since the library
        // measures them about the body's origin.
        total.center += part.mass * part.center;
        total.I += part.I;
    }
    if (total.mass > 0) {
        total.center *= 1.0f / total.mass;
    } else {
        // Half of mass times radius squared, the inertia of a solid disc: 0.00005 here.
        const float inertia = 0.5f * kWeightlessMass * kWeightlessRadius * kWeightlessRadius;
        total = b2MassData{kWeightlessMass, b2Vec2(0, 0), inertia};
    }
    // The limb's shapes are stored facing right, so the centre has to be flipped by hand for a
    // mirrored body.
    if (mirrored)
        total.center.x = -total.center.x;
    body->SetMassData(&total);
}

void MirrorAbout(b2Body* body, float rootX)
{
    b2Vec2 p = body->GetPosition();
    // With the root at x = 5, a body at 7 moves to 3. The angle changes sign, as it does in any
    // reflection.
    body->SetTransform(b2Vec2(2 * rootX - p.x, p.y), WrapPi(-body->GetAngle()));
    PhysMirrorBodyX(body);
}

} // namespace

uint16_t CollisionCategoryForLayer(int layer)
{
    // Layer 0 gives 2, layer 1 gives 4 and layer 2 gives 6.
    return uint16_t((2 * layer + 2) & 0xFFFF);
}

uint16_t CollisionMaskForLayer(int layer)
{
    // These are the low eight bits of the inverted category: 253 for layer 0 and 251 for layer 1.
    // The mask leaves out the layer's own category, so creatures of one layer pass through each
    // other unless their group says otherwise.
    return uint16_t((-2 * layer - 3) & 255);
}

// Does nothing for a horse without limbs, without a world or with a root body already present, so
// a second call can't build a second set. Besides bodies and joints it resets the counters of
// motion, meals and drinks.
void Horse::CreatePhysics(b2World* world)
{
    if (limbs.empty() || limbs[0].body || !world)
        return;
    physicsBroken = false;
    if (chromoRow >= 0)
        facingLeft = false;
    LimbPose& root = limbs[0].pose;
    // A body at a non-finite place would poison the whole world.
    if (!Finite(root.x, root.y) || !std::isfinite(root.angle))
        root = LimbPose{kSafeSpot, kSafeSpot, 0};
    // Mirroring about the root makes the torso extend to the left, so the root is first moved to
    // the other end. DestroyPhysics takes the same length off again, so the stored pose does not
    // drift.
    if (facingLeft)
        root.x += torsoLength;
    const b2Vec2 rootAt(root.x, root.y);
    const b2Vec2 rootRest(limbs[0].restPose.x, limbs[0].restPose.y);

    for (Limb& limb : limbs) {
        limb.motorCommand = kMotorNone;
        limb.commandTicks = 0;
        limb.commandSpeed = 0;
        if (jointsFree)
            limb.free = true;
        // Limbs are laid out by their rest offset from the root. Their current poses play no part,
        // so the horse comes back in its rest stance.
        b2Vec2 at = rootAt + b2Vec2(limb.restPose.x, limb.restPose.y) - rootRest;
        float angle = DegToRad(limb.restPose.angle);
        // Such a limb gets no body, and limbs attached to it get no joint.
        if (limb.shapes.empty() || !Finite(at.x, at.y) || !std::isfinite(angle))
            continue;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.angle = angle;
        def.allowSleep = true;
        def.awake = true;
        def.enabled = true;
        def.gravityScale = 1;
        def.angularDamping = limb.kind == kLimbPupil ? kPupilAngularDamping : 0.0f;
        limb.body = world->CreateBody(&def);
        for (const PartShape& shape : limb.shapes) {
            // Shapes without density are there to be drawn and add no fixture.
            if (shape.density == 0 || !shape.enabled)
                continue;
            if (!AddShapeFixture(limb.body, shape))
                continue;
            // A negative scale makes the body rise. With several such shapes on one limb, the last
            // fixture decides.
            if (shape.kind == kShapeFloats)
                limb.body->SetGravityScale(kFloatGravityScale);
            else if (shape.kind == kShapeLetterSlot)
                limb.body->SetGravityScale(0);
        }
        if (limb.kind == kLimbTongue)
            limb.body->SetAngularDamping(kTongueAngularDamping);
        // The parent's body must exist by now, so a parent has to come before its children in the
        // list.
        if (limb.parent >= 0 && limb.parent < int(limbs.size()) && limbs[size_t(limb.parent)].body)
            limb.joint = JoinToParent(world, *this, limb, limbs[size_t(limb.parent)].body, at);
    }

    // Everything is built facing right and then reflected in one go, so the joints above need no
    // left-facing case.
    if (facingLeft) {
        for (Limb& limb : limbs)
            if (limb.body)
                MirrorAbout(limb.body, rootAt.x);
    }
    // After the mirroring, which weighs every body anew from its fixtures.
    for (const Limb& limb : limbs)
        WeighWeightlessLimb(limb, facingLeft);
    for (Limb& limb : limbs) {
        if (limb.kind == kLimbJaw) {
            limb.motorCommand = kMotorToZero;
            limb.commandTicks = 0;
            limb.commandSpeed = jawSpeed;
        }
    }

    bodiesMirrored = facingLeft;
    tick = 0;
    motionMode = kMotionIdle;
    gaitTicks = 0;
    carryTicks = 0;
    carryLimb = -1;
    // Together with tick 0 this is 60 ticks ago, beyond the 30 during which EmitFireBreath is
    // active.
    lastVocalTick = -60;
    drinks = 0;
    mealsWhileFull = 0;
    if (!particles)
        particles = new ParticleSystem(kOwnParticleGravity);
    if (!GlobalParticles)
        GlobalParticles = new ParticleSystem(0.0f);
}

void Horse::DestroyPhysics()
{
    if (!HasPhysics())
        return;
    if (loopSound != -1) {
        StopSound(loopSound);
        loopSound = -1;
    }
    // The meal ends first: eating may rebuild the body (and its physics), and the
    // position must be read from the bodies that exist afterwards.
    if (carryTicks > 0 && carried) {
        // Count and item are cleared before Consume. It can reach Rebuild and so this method
        // again, and the inner call must not find the same meal a second time.
        carryTicks = 0;
        Item* meal = carried;
        carried = nullptr;
        Consume(meal, false);
        delete meal;
    }
    if (!HasPhysics())
        return;
    b2Vec2 p = limbs[0].body->GetPosition();
    limbs[0].pose.x = p.x - (facingLeft ? torsoLength : 0.0f);
    limbs[0].pose.y = p.y;
    for (Limb& limb : limbs) {
        // Destroying a body also destroys the joints attached to it, a rider's pin included, so
        // the joint pointers are only cleared.
        if (limb.body)
            limb.body->GetWorld()->DestroyBody(limb.body);
        limb.body = nullptr;
        limb.joint = nullptr;
    }
    delete particles;
    particles = nullptr;
    motionMode = kMotionIdle;
}

// Puts the torso's reference point, torsoHalfLength and torsoHeight from the root, at p. A horse
// with physics is taken apart and built again there, which loses its velocities and collision
// filters; those filters must then be set anew. A position that is not finite is ignored.
void Horse::SetPosition(b2Vec2 p)
{
    if (!Finite(p.x, p.y) || limbs.empty())
        return;
    b2Vec2 q = p - b2Vec2(torsoHalfLength, torsoHeight);
    const LimbPose rootRest = limbs[0].restPose;
    // Has to be read first, since the body that knows the world is gone after DestroyPhysics.
    b2World* world = HasPhysics() ? limbs[0].body->GetWorld() : nullptr;
    if (world)
        DestroyPhysics();
    for (Limb& limb : limbs) {
        limb.pose.x = q.x - rootRest.x + limb.restPose.x;
        limb.pose.y = q.y - rootRest.y + limb.restPose.y;
        if (world)
            limb.pose.angle = limb.restPose.angle;
    }
    if (world)
        CreatePhysics(world);
}

void Horse::PlaceAt(float x, float y)
{
    // SetPosition takes torsoHeight off again, so the root ends at y - bodyMaxY and the lowest
    // point of the body rests on y. For y = 10 and bodyMaxY = 3 the root goes to 7.
    float yAt = y + torsoHeight - bodyMaxY;
    float xAt = facingLeft ? x - torsoHalfLength + torsoLength : x + torsoHalfLength - torsoLength;
    SetPosition(b2Vec2(xAt, yAt));
}

void Horse::SlowDown()
{
    for (Limb& limb : limbs) {
        if (!limb.solid || !limb.body || limb.body->GetType() == b2_staticBody)
            continue;
        b2Vec2 v = 0.5f * limb.body->GetLinearVelocity();
        // Halves the speed on each call; the spin is left as it is.
        limb.body->SetLinearVelocity(v);
        if (v.x != 0 || v.y != 0)
            limb.body->SetAwake(true);
    }
}

// Applies one step's force on the root towards the target, and a torque that turns it upright. It
// has to be called for every step the pull should last.
void Horse::PullToward(b2Vec2 target)
{
    if (!HasPhysics())
        return;
    b2Body* root = limbs[0].body;
    b2Vec2 c = root->GetWorldCenter();
    b2Vec2 d = target - c;
    float r = d.Length();
    b2Vec2 u = d;
    // Too close for a direction: r becomes 0, so the pull vanishes and no division by a tiny
    // length takes place.
    if (r < kPhysFloatEpsilon)
        r = 0;
    else
        u = (1.0f / r) * d;
    // A horse that is not floppy and at rest 10 away is pulled with 1000 * 6 = 6000. Its pull is
    // damped by the root's speed, while a floppy one is pulled in proportion to its area without
    // damping.
    b2Vec2 force = floppy ? (kFloppyPull * totalArea * std::fmin(r, kFloppyReach)) * u
                          : kSpringPull * std::fmin(r, kSpringReach) * u - kSpringDamping * root->GetLinearVelocity();
    root->ApplyForce(force, c, true);
    // Wrapped so that a root which has turned several times rights itself by the shorter way and
    // does not unwind.
    float a = WrapPi(root->GetAngle());
    root->ApplyTorque(-kUprightTorque * a - kUprightDamping * root->GetAngularVelocity(), true);
    contactSoundCooldown = kDragSoundPause;
}

void Horse::ResetCollision()
{
    StopMoving();
    collisionGroup = 0;
    collisionLayer = 0;
    for (Limb& limb : limbs)
        if (limb.solid && limb.body)
            PhysSetFilter(limb.body, 0, CollisionCategoryForLayer(0), CollisionMaskForLayer(0));
}

void Horse::SetCollisionLayer(int group, int layer)
{
    collisionGroup = group;
    // Narrowed before the filter is computed, so layer 257 acts as layer 1 in the stored value and
    // in the filter alike.
    collisionLayer = uint8_t(layer);
    uint16_t category = CollisionCategoryForLayer(collisionLayer);
    uint16_t mask = CollisionMaskForLayer(collisionLayer);
    for (Limb& limb : limbs)
        if (limb.solid && limb.body)
            PhysSetFilter(limb.body, group, category, mask);
}

// Sets this horse on the middle of the mount's torso and pins the two roots together. Returns null
// if either lacks physics or the mount is the horse itself. The pin belongs to the physics world
// and goes when either root body is destroyed.
b2Joint* Horse::MountOn(Horse* mount)
{
    if (!mount || mount == this || !mount->HasPhysics() || !HasPhysics())
        return nullptr;
    b2Body* mountRoot = mount->limbs[0].body;
    b2Vec2 anchor = b2Mul(mountRoot->GetTransform(), b2Vec2(mount->torsoHalfLength, 0));
    // This rebuilds the rider's bodies, so its root may be read only after it, and the filters
    // below must follow it too.
    SetPosition(anchor);
    if (!HasPhysics())
        return nullptr;
    b2Joint* pin = PhysAddRevoluteJoint(mountRoot, limbs[0].body, anchor, 0, 0, true);
    // The mount's group is the one its holder set, whether or not its root has a fixture.
    int group = mount->collisionGroup;
    for (size_t i = 0; i < limbs.size(); ++i) {
        Limb& limb = limbs[i];
        // The rider shares its mount's group. Its root answers to category bits 1 and 2, its other
        // limbs to bit 1 alone.
        if (limb.solid && limb.body)
            PhysSetFilter(limb.body, group, kRiderCategory, i == 0 ? kRiderRootMask : kRiderLimbMask);
    }
    return pin;
}

float Horse::GetCollisionGroup() const
{
    return float(collisionGroup);
}

float Horse::GetBottomY() const
{
    // The result for a horse without a solid limb that has fixtures. The flag lets the first box
    // replace it, so positions above -100 are still reported correctly.
    float bottom = -100.0f;
    bool any = false;
    for (const Limb& limb : limbs) {
        if (!limb.solid || !limb.body)
            continue;
        for (const b2Fixture* f = limb.body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, limb.body->GetTransform(), child);
                // y grows downwards, so the box's upper bound is the lower edge on screen and the
                // largest one wins.
                bottom = any ? std::fmax(bottom, box.upperBound.y) : box.upperBound.y;
                any = true;
            }
        }
    }
    return bottom;
}

bool Horse::HasPhysics() const
{
    return !limbs.empty() && limbs[0].body != nullptr;
}

bool Horse::HasPhysicsIn(const b2World* world) const
{
    // Tells a horse in this world from one whose bodies live in another; a null world gives false.
    return world && HasPhysics() && limbs[0].body->GetWorld() == world;
}
