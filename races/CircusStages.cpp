// The physics stage of each act, built in the scene's own world 12 units above
// its floor: the floor, then the act's props, its performer and any borrowed
// creature.
#include "races/Circus.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "engine/Random.h"

#include <cmath>

namespace {
// Stage coordinates grow downward: the floor's top is at y -2, and a more negative y is higher.
constexpr int kStageGroup = 1;
constexpr uint16_t kStageCategory = 1;
constexpr uint16_t kStageMask = 255;
constexpr uint16_t kPropCategory = 16;
constexpr uint16_t kWaterCategory = 32;
constexpr uint16_t kPerformerOnly = 2;
constexpr int kPerformerLayer = 0;
constexpr int kHelperLayer = 1;
constexpr int kWaterRows = 16, kWaterColumns = 9;
constexpr float kWaterRadius = 0.06f;
constexpr int kBedQuads = 8;
constexpr float kBedThickness = 0.2f;
constexpr int kBedContactKind = 12;
constexpr int kFreakTries = 7;

// Refilters the fixtures the body has at the time of the call, so one added later needs its own
// filter.
void FilterBody(b2Body* body, uint16_t category, uint16_t mask)
{
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        PhysSetFixtureFilter(f, kStageGroup, category, mask);
}
} // namespace

// The old bodies go first, and facing and position are set before CreatePhysics builds new ones in
// the stage's world. The layer is applied last, once there are bodies to carry it.
void Circus::PutOnStage(Horse* h, float x, float y, int layer)
{
    h->StopMoving();
    h->DestroyPhysics();
    h->facingLeft = false;
    h->PlaceAt(x, y);
    h->CreatePhysics(physicsWorld);
    h->SetCollisionLayer(kStageGroup, layer);
}

// The creature may be in the list already, so it is added only when absent; a second entry would
// list it twice.
void Circus::BorrowHelper(Horse* h)
{
    showHelper = h;
    if (IndexOfCreature(h) < 0)
        creatures.push_back(h);
}

void Circus::BuildEvent()
{
    // Recorded before the world check, so the act counts as the last one even when no stage can be
    // built.
    lastEvent = event;
    if (!physicsWorld)
        return;
    // Props on this body use local coordinates 2 below world zero: a local y of -7.25 is -9.25 in
    // the world. Boxes are given as a corner and a size.
    stageGround = PhysCreateBody(physicsWorld, b2Vec2(0, -2), true);
    floorFixture = PhysAddBox(stageGround, b2Vec2(-4, 0), b2Vec2(28, 0.5f), false, 0, 1, 0);
    switch (event) {
    case kCircusDive:
        BuildDive();
        break;
    case kCircusStrong:
        BuildStrong();
        break;
    case kCircusTrampoline:
        BuildTrampoline();
        break;
    case kCircusAcrobats:
        BuildAcrobats();
        break;
    case kCircusFreakTent:
        BuildFreakTent();
        break;
    default:
        break;
    }
    // Runs after the act's builder so that ramps, posts and platforms added to the ground body get
    // the floor's filter too. Separate prop bodies are filtered by their builders.
    FilterBody(stageGround, kStageCategory, kStageMask);
}

// A high platform spans x 4 to 9, and a tub of small balls standing in for water is set at a
// random distance beyond it.
void Circus::BuildDive()
{
    propFixtureA = PhysAddBox(stageGround, b2Vec2(4, -7.25f), b2Vec2(5, 0.25f), false, 1, 1, 0);
    // The tub's left edge lands between x 10 and 11.5, at least 1 unit past the platform's end.
    const float a = 4 + RandomFloatRange(6, 7.5f);
    stageProp = PhysCreateBody(physicsWorld, b2Vec2(a, -2), false);
    PhysAddBox(stageProp, b2Vec2(0, -0.125f), b2Vec2(1.5f, 0.125f), false, 2, 1, 0.25f);
    // Two triangles make one slanted wall, and the next two mirror it. The walls lean outward, so
    // the opening is 1.75 wide at the rim against 1.25 at the bottom.
    PhysAddTriangle(stageProp, b2Vec2(-0.25f, -1.75f), b2Vec2(-0.125f, -1.75f), b2Vec2(0.125f, -0.125f), 2, 0.1f, 0.25f);
    PhysAddTriangle(stageProp, b2Vec2(-0.25f, -1.75f), b2Vec2(0.125f, -0.125f), b2Vec2(0, -0.125f), 2, 0.1f, 0.25f);
    PhysAddTriangle(stageProp, b2Vec2(1.625f, -1.75f), b2Vec2(1.75f, -1.75f), b2Vec2(1.5f, -0.125f), 2, 0.1f, 0.25f);
    PhysAddTriangle(stageProp, b2Vec2(1.625f, -1.75f), b2Vec2(1.5f, -0.125f), b2Vec2(1.375f, -0.125f), 2, 0.1f, 0.25f);
    FilterBody(stageProp, kPropCategory, kStageMask);
    // Added after FilterBody so that it keeps its own narrower mask. As a sensor it reports
    // overlaps inside the tub without blocking anything.
    propFixtureB = PhysAddBox(stageProp, b2Vec2(0, -1.5f), b2Vec2(1.5f, 0.5f), false, 0, 0, 0);
    if (propFixtureB) {
        propFixtureB->SetSensor(true);
        PhysSetFixtureFilter(propFixtureB, kStageGroup, kPropCategory, kPerformerOnly);
    }
    water.clear();
    for (int i = 0; i < kWaterRows; ++i) {
        for (int j = 0; j < kWaterColumns; ++j) {
            // Odd rows shift by half a column, packing the balls like bricks. Columns are 0.125
            // apart for balls 0.12 wide. Rows are about 0.089 apart, so neighbours in adjacent
            // rows start slightly overlapped and the solver pushes them apart. The top row's
            // centres are near y -3.52, below the rim at -3.75.
            const float x = a + 0.1875f + 0.0625f * float(i % 2) + 0.125f * float(j);
            const float y = -2.1875f - 0.0625f * 2 * 0.71f * float(i);
            b2Body* ball = PhysCreateBody(physicsWorld, b2Vec2(x, y), false);
            PhysAddCircle(ball, b2Vec2(0, 0), kWaterRadius, 0.5f, 0, 0);
            FilterBody(ball, kWaterCategory, kStageMask);
            water.push_back(ball);
        }
    }
    // The platform's top is at -9.25, so the performer starts just above it, near the end facing
    // the tub.
    if (performer)
        PutOnStage(performer, 4 + RandomFloatRange(4, 4.5f), -9.375f, kPerformerLayer);
}

// The performer drags a second creature by a rope up a ramp. The ramp climbs 0.75 from x 5 to x 13
// and meets a level deck that runs on to x 22.
void Circus::BuildStrong()
{
    propFixtureA = PhysAddBox(stageGround, b2Vec2(13, -0.75f), b2Vec2(9, 0.75f), false, 1, 1, 0);
    propFixtureB = PhysAddTriangle(stageGround, b2Vec2(5, 0), b2Vec2(13, -0.75f), b2Vec2(13, 0), 1, 1, 0);
    // Progress starts at the foot of the ramp. These resets come before the early returns, so
    // ropeLength stays 0 whenever no rope is made.
    bestPullX = 5;
    stallFrames = 0;
    ropeLength = 0;
    if (!performer)
        return;
    PutOnStage(performer, 4.75f, -2.125f, kPerformerLayer);
    Horse* load = ride ? ride : freak;
    if (!load || performer->limbs.empty() || !performer->limbs[0].body)
        return;
    // The load is placed relative to the performer's root body, which exists only after PutOnStage
    // has built it.
    const float rootX = performer->limbs[0].body->GetPosition().x;
    PutOnStage(load, rootX - 1, -2.125f, kHelperLayer);
    // With their motors off, the load's free joints swing passively instead of driving its limbs.
    // This must follow PutOnStage, which creates the joints.
    for (Limb& limb : load->limbs)
        if (limb.jointKind == kLimbJointFree && limb.joint)
            PhysEnableMotor(limb.joint, false);
    BorrowHelper(load);
    if (load->limbs.empty() || !load->limbs[0].body)
        return;
    b2Joint* rope = PhysAddRopeJoint(performer->limbs[0].body, load->limbs[0].body,
                                     b2Vec2(performer->placeOffset[2] - 0.0625f, 0.0625f),
                                     b2Vec2(load->placeOffset[2] + 0.1875f, 0.125f), 0.5f);
    // The type is checked before the cast, because GetMaxLength belongs to distance joints only.
    if (rope && rope->GetType() == e_distanceJoint)
        ropeLength = static_cast<b2DistanceJoint*>(rope)->GetMaxLength();
}

// The bed is a separate body hung between two posts. It spans x 6 to 14, exactly the gap between
// them, and starts level with their tops at y -4.
void Circus::BuildTrampoline()
{
    propFixtureA = PhysAddBox(stageGround, b2Vec2(5.75f, -2), b2Vec2(0.25f, 2), false, 1, 1, 0);
    propFixtureB = PhysAddBox(stageGround, b2Vec2(14, -2), b2Vec2(0.25f, 2), false, 1, 1, 0);
    propFixtureC = PhysAddCircle(stageGround, b2Vec2(5.875f, -2), 0.125f, 1, 0, 0);
    propFixtureD = PhysAddCircle(stageGround, b2Vec2(14.125f, -2), 0.125f, 1, 0, 0);
    stageProp = PhysCreateBody(physicsWorld, b2Vec2(6, -4), false);
    // The dip follows half a sine wave: 0 at both ends (i = 0 and 8) and 0.2 lower in the middle
    // (i = 4).
    auto sag = [](int i) { return kBedThickness * std::sin(float(i) * b2_pi / kBedQuads); };
    for (int i = 1; i <= kBedQuads; ++i) {
        const float x0 = float(i - 1), x1 = float(i);
        const b2Vec2 quad[4] = {b2Vec2(x0, sag(i - 1) + kBedThickness), b2Vec2(x0, sag(i - 1)), b2Vec2(x1, sag(i)),
                                b2Vec2(x1, sag(i) + kBedThickness)};
        b2Fixture* f = PhysAddPolygon(stageProp, quad, 4, 0.1f, 1, 0);
        // The tag lets contact handling recognise the bed by its fixtures.
        if (f)
            f->GetUserData().pointer = uintptr_t(kBedContactKind);
    }
    // True nine times in ten. A bullet body gets continuous collision against other moving bodies,
    // which keeps a fast faller from passing through the thin bed.
    stageProp->SetBullet(RandomInt(10) > 0);
    // The joint lets the bed slide only up and down and keeps it from tilting. A motor with target
    // speed 0 acts as a brake, resisting movement with a force of at most 200.
    bedJoint = PhysAddPrismaticJoint(stageGround, stageProp, b2Vec2(10, -4), b2Vec2(0, 1), 0, 1);
    if (bedJoint) {
        auto* bed = static_cast<b2PrismaticJoint*>(bedJoint);
        bed->EnableMotor(true);
        bed->SetMotorSpeed(0);
        bed->SetMaxMotorForce(200);
    }
    FilterBody(stageProp, kPropCategory, kPerformerOnly);
    bounceCount = 0;
    if (!performer)
        return;
    // The same steps as PutOnStage, except that the height is worked out from the creature's own
    // offsets against the bed's y of -4. The start is within 0.25 of the bed's middle, x 10.
    performer->StopMoving();
    performer->DestroyPhysics();
    performer->facingLeft = false;
    const float x = 10 + RandomFloatRange(-0.25f, 0.25f);
    performer->SetPosition(b2Vec2(x, -4 + performer->placeOffset[1] - performer->placeOffset[3]));
    performer->CreatePhysics(physicsWorld);
    performer->SetCollisionLayer(kStageGroup, kPerformerLayer);
}

// The order matters: the performer's bodies give the rider its place, the rider must have bodies
// before it is seated, and the hoop is hung from the rider's limb where seating has left it.
void Circus::BuildAcrobats()
{
    if (performer)
        PutOnStage(performer, 8, -2.125f, kPerformerLayer);
    Horse* rider = jockey ? jockey : freak;
    if (!rider || !performer || performer->limbs.empty() || !performer->limbs[0].body)
        return;
    const b2Vec2 root = performer->limbs[0].body->GetPosition();
    PutOnStage(rider, root.x + performer->saddleOffset, root.y - 0.125f, kHelperLayer);
    SeatRider(rider);
    BorrowHelper(rider);
    BuildHoop(rider);
}

// A jockey's frame is made to sit in the saddle, not to stand on a walking
// back: the rider is seated as every rider is, its legs passing the horse's
// body. It keeps the stage rider's category, so the floor still knows when it
// falls.
void Circus::SeatRider(Horse* rider)
{
    // When mounting fails, the rider keeps the filters it got from PutOnStage and still receives
    // its hoop.
    if (!rider->MountOn(performer))
        return;
    const uint16_t category = CollisionCategoryForLayer(kHelperLayer);
    for (const Limb& limb : rider->limbs) {
        if (!limb.solid || !limb.body)
            continue;
        for (b2Fixture* f = limb.body->GetFixtureList(); f; f = f->GetNext()) {
            // The filter is read back first so that only the category changes; the mask and group
            // in force after mounting survive.
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = category;
            f->SetFilterData(filter);
        }
    }
}

// The rider holds a hoop in its frontmost extra limb, rigidly.
void Circus::BuildHoop(Horse* rider)
{
    const Limb* hand = nullptr;
    float bestX = 0;
    b2Vec2 centre(0, 0);
    for (const Limb& limb : rider->limbs) {
        if (limb.kind != kLimbExtra || !limb.body || !limb.body->GetFixtureList())
            continue;
        const b2Fixture* f = limb.body->GetFixtureList();
        b2AABB box;
        // The box is taken in world space from the limb's first fixture, since the body's origin
        // need not lie at the middle of its shape.
        f->GetShape()->ComputeAABB(&box, limb.body->GetTransform(), 0);
        const b2Vec2 c = box.GetCenter();
        // The first candidate is taken whatever its x. After that only a strictly greater x wins,
        // so a tie keeps the earlier limb.
        if (!hand || c.x > bestX) {
            hand = &limb;
            bestX = c.x;
            centre = c;
        }
    }
    if (!hand)
        return;
    // The hoop has radius 1 and its centre lies 1 to the right, so its left rim passes through the
    // hand, where the joint is anchored.
    stageProp = PhysCreateBody(physicsWorld, b2Vec2(centre.x + 1, centre.y), false);
    PhysAddCircle(stageProp, b2Vec2(0, 0), 1, 0.05f, 0, 0);
    FilterBody(stageProp, 2, 1);
    PhysAddRevoluteJoint(hand->body, stageProp, centre, 0, 0, false);
}

void Circus::BuildFreakTent()
{
    propFixtureA = PhysAddBox(stageGround, b2Vec2(7, -3), b2Vec2(6, 1), false, 1, 1, 0);
    propFixtureB = PhysAddBox(stageGround, b2Vec2(0, -2), b2Vec2(20, 1), false, 1, 1, 0);
    // Creatures are drawn until one has a diet, at most seven times. A rejected one is freed
    // before the next is made, and the seventh is kept either way, so freak is not null after the
    // loop.
    for (int tries = 0; tries < kFreakTries; ++tries) {
        if (freak) {
            freak->DestroyPhysics();
            delete freak;
        }
        freak = new Horse;
        freak->InitFromPopulation("freak", 1, -1);
        if (freak->HasDiet())
            break;
    }
    freak->facingLeft = false;
    // The upper platform's top is at local -3, which is -5 in the world, and x 10 is its middle.
    freak->SetPosition(b2Vec2(10, -5 + freak->placeOffset[1] - freak->placeOffset[3]));
    freak->CreatePhysics(physicsWorld);
    freak->SetCollisionLayer(kStageGroup, kHelperLayer);
    BorrowHelper(freak);
}
