/*
 * Simulates a wheel that creatures turn by running inside it, and switches the power by how much
 * spin has built up. The wheel is a physics body; Update feeds its angular velocity into spin each
 * frame and compares that with the on and off thresholds. The runners list says who drives the
 * wheel: a drop inside it adds a creature, lifting removes it, and KeepRunnersOnWheel corrects the
 * rest. Enter rebuilds the wheel for the new physics world and seats the remaining runners again.
 */
#include "places/PowerPlant.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

float PowerPlantMaxSpin = 80;

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kRimPoints = 32;
// At this rate a wheel turning at about 0.1745 rad/s gains just what kSpinDecay takes away. Faster
// turning builds up spin and slower turning loses it.
constexpr float kDegreesPerFrame = 11.459155f / 60; // rad/s -> degrees a frame, over 5
constexpr float kSpinDecay = 1.0f / 30;
constexpr float kLiftedSpin = 65;
// Lies below the break-even turn of about 0.1745 rad/s, so spin starts to fall as soon as a runner
// is lifted out.
constexpr float kLiftedTurn = 0.15707964f;  // pi/20 rad/s
// Lies above the break-even turn, so a wheel found with runners holds its spin while they get
// going.
constexpr float kRestoredTurn = 0.21816617f; // the wheel's turn when runners are found again
constexpr float kFullVolumeTurn = 0.2617994f;
constexpr float kPitchTurn = 0.17453294f;
constexpr float kDropReach = 3;
constexpr int kRimUserValue = 999;
constexpr int kSparks = 10;
constexpr int kRemarkFrame = 60;
constexpr int kRunnerLogFrames = 300;
const uint32_t kOpaqueBlack = PackColour(0, 0, 0);
const uint32_t kSparkColour = PackColour(255, 240, 120);
const b2Vec2 kWheelCentre(PowerPlant::kWheelX, PowerPlant::kWheelY);
} // namespace

// Adds the wheel's turn, then takes a fixed loss towards zero. With spin 10 and 0.5 rad/s the
// result is 10 + 0.0955 - 0.0333, about 10.062. A value no larger than the loss becomes exactly 0,
// so a still wheel does not flicker between signs.
float StepTurbineSpin(float spin, float angularVelocity, float maxSpin)
{
    float s = spin + angularVelocity * kDegreesPerFrame;
    if (s > kSpinDecay)
        s -= kSpinDecay;
    else if (s < -kSpinDecay)
        s += kSpinDecay;
    else
        s = 0;
    return ClampF(s, -maxSpin, maxSpin);
}

PowerPlant::PowerPlant()
{
    locationId = kPlacePowerPlant;
    title = "Power Plant";
    shortName = "PowerPlant";
    AddExitButton();
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    AddSpot(kSpotNpc, 0, 6, 6, 6);
}

PowerPlant::~PowerPlant()
{
    // The value -1 means that no sound is held; the turbine sound loops and would otherwise
    // outlive the place.
    if (spinSound != -1)
        StopSound(spinSound);
}

void PowerPlant::Populate()
{
    SpawnNpc("Nuclear Physicist", 0, kOpaqueBlack);
    if (Settings::test != "PowerPlant")
        return;
    // The test setup lowers the shared limit, which stays lowered for later visits as well.
    PowerPlantMaxSpin = 25;
    for (float x : {14.0f, 15.0f}) {
        Horse* c = new Horse;
        c->InitFromPopulation("alligator", 1, -1);
        c->SetPosition(b2Vec2(x, 5));
        creatures.push_back(c);
    }
}

bool PowerPlant::IsRunner(const Horse* creature) const
{
    return std::find(runners.begin(), runners.end(), creature) != runners.end();
}

// Puts a creature in the middle of the wheel, in the wheel's collision group and drawn one layer
// back, and starts it running. It needs the creature's body, so Enter calls it after BuildPhysics.
void PowerPlant::SeatRunner(Horse* creature)
{
    creature->SetPosition(kWheelCentre);
    creature->SetCollisionLayer(WheelGroup(), 0);
    creature->drawLayer = -1;
    creature->StartMoving(0);
}

bool PowerPlant::Enter()
{
    ChooseNpc(false);
    ArriveByTruck(true);
    // Runners still in the list; one the player took away is no runner.
    std::vector<Horse*> found;
    for (Horse* c : runners)
        if (IndexOfCreature(c) >= 0 && !c->playerOwned && c != npc)
            found.push_back(c);
    runners = found;
    BuildPhysics(kFloorY, false);
    for (Horse* c : runners)
        SeatRunner(c);
    BuildTurbine();

    const int year = World::instance ? World::instance->year : 0;
    // One plutonium item appears per year: a second visit in the same year finds plutoniumYear
    // equal to year and adds none.
    if (plutoniumYear < year) {
        SpawnItem(kItemPlutonium, RandomFloatRange(7.5f, 8.5f), RandomFloatRange(9.5f, 10.5f));
        plutoniumYear = year;
    }
    // A weak spin is forgotten between visits. A stronger one jumps to the limit in its old
    // direction if runners remain; without them it is kept as it was and runs down in Update.
    if (std::fabs(spin) < kSpinKeptOverVisits) {
        spin = 0;
        powerOn = false;
    } else if (!runners.empty()) {
        const float sign = spin < 0 ? -1.0f : 1.0f;
        spin = sign * PowerPlantMaxSpin;
        if (turbine) {
            turbine->SetAngularVelocity(sign * kRestoredTurn);
            turbine->SetAwake(true);
        }
    }
    // The old loop is stopped before a new one starts, or two would play at once. The new one
    // begins silent and Update raises its volume.
    if (spinSound != -1)
        StopSound(spinSound);
    spinSound = PlaySound("TurbineSpin", 0, 0, 1.0f, true);
    remarkToggle = 0;
    plutoniumRemarkDone = false;
    frames = 0;
    return true;
}

void PowerPlant::BuildTurbine()
{
    // Cleared first, so that a scene without a world or ground is left with no wheel instead of
    // pointers into an earlier one.
    turbine = nullptr;
    turbineRim = nullptr;
    turbineWorld = physicsWorld;
    if (!physicsWorld || !groundBody)
        return;
    turbine = PhysCreateBody(physicsWorld, kWheelCentre, false);
    b2Vec2 rim[kRimPoints];
    for (int i = 0; i < kRimPoints; ++i) {
        const float a = float(i) * 2 * kPi / kRimPoints;
        // The negated sine runs the points clockwise in Box2D's own axes, which turns the solid
        // side of a one-sided chain inward, towards the runners. Reversing the order would turn it
        // outward.
        rim[i] = b2Vec2(kWheelRadius * std::cos(a), -kWheelRadius * std::sin(a));
    }
    turbineRim = PhysAddChain(turbine, rim, kRimPoints, 0.65f, 0, true);
    if (turbineRim) {
        PhysSetFixtureFilter(turbineRim, WheelGroup(), 1, 255);
        turbineRim->GetUserData().pointer = kRimUserValue;
    }
    // Box2D gives chains no mass, so the disc is there to give the wheel its weight. Its zero
    // filter keeps it from colliding with the creatures inside.
    if (b2Fixture* disc = PhysAddCircle(turbine, b2Vec2(0, 0), kWheelRadius, 0.4f, 1, 0))
        PhysSetFixtureFilter(disc, 0, 0, 0);
    // Pinned to the ground at its centre, the wheel can turn but not move away. The damping slows
    // it when nobody runs.
    PhysAddRevoluteJoint(groundBody, turbine, kWheelCentre, 0, 0, false);
    turbine->SetAngularDamping(0.13f);
}

// The developer log's account of a wheel without power: each runner, and
// whether its back is turned to the rim, and any creature standing in the
// wheel without running.
void PowerPlant::LogRunners() const
{
    for (const Horse* c : runners) {
        if (!c->HasPhysics())
            continue;
        const b2Vec2 up = c->limbs[0].body->GetWorldVector(b2Vec2(0, -1));
        // Upright at the bottom of the wheel, the up vector and the direction to the centre agree
        // and the product is positive. A creature lying on its back there gives a negative one.
        const bool onItsBack = b2Dot(up, kWheelCentre - c->limbs[0].body->GetWorldCenter()) < 0;
        LogCreatureAt(onItsBack ? "lies on its back" : "is running", c);
    }
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Horse* c = creatures[i];
        if (c->HasPhysics() && !IsRunner(c) && int(i) != heldCreature &&
            (c->limbs[0].body->GetWorldCenter() - kWheelCentre).Length() < kDropReach)
            LogCreatureAt("stands in the wheel", c);
    }
}

// What a creature in the wheel does, and where its torso is in the view's
// pixels: a refused one stays in the wheel, not running, until the hand takes
// it again.
void PowerPlant::LogCreatureAt(const char* what, const Horse* c) const
{
    if (!c->HasPhysics())
        return;
    const b2Vec2 at = c->limbs[0].body->GetWorldCenter();
    Log("power plant: creature %d %s at %ld,%ld", IndexOfCreature(c), what,
        std::lround((at.x - camera.x) * pixelsPerUnit), std::lround((at.y - camera.y) * pixelsPerUnit));
}

void PowerPlant::PowerOff(bool announce)
{
    if (powerOn)
        Log("power plant: power off");
    powerOn = false;
    if (!announce)
        return;
    PlaySound("PowerOff", 100, 0, 1.0f, false);
    Say(npc, "Power is off again", false, kSpeechWidth);
}

// Only solid limbs meet the rim: a pupil's hanging weight swings past it freely.
bool PowerPlant::ReachesOutOfWheel(const Horse* creature) const
{
    // The test uses the centre of each limb, so a limb may overlap the rim a little before it
    // counts as out.
    for (const Limb& limb : creature->limbs)
        if (limb.body && limb.solid && (limb.body->GetWorldCenter() - kWheelCentre).Length() >= kWheelRadius)
            return true;
    return false;
}

// The pointer hand and a rebuilt body put a creature back on its floor strip:
// runners are set on the wheel's group again. A runner with a limb out across
// the rim hangs on it, neither running nor on the floor: it is set in the
// wheel's middle again, and one too big for the wheel goes down to the floor.
void PowerPlant::KeepRunnersOnWheel()
{
    // Collected first and removed afterwards, because erasing from runners inside the loop over it
    // would invalidate the loop.
    std::vector<Horse*> tooBig;
    for (Horse* c : runners) {
        // A creature in the hand is left alone, or it would be pulled back to the wheel while
        // being carried.
        if (!c->HasPhysics() || IndexOfCreature(c) == heldCreature)
            continue;
        if (c->collisionGroup != WheelGroup())
            c->SetCollisionLayer(WheelGroup(), 0);
        if (!ReachesOutOfWheel(c))
            continue;
        SeatRunner(c);
        // The second test runs right after seating: a creature that still reaches the rim from the
        // middle cannot fit.
        if (ReachesOutOfWheel(c)) {
            tooBig.push_back(c);
            continue;
        }
        LogCreatureAt("is set in the wheel's middle again", c);
    }
    for (Horse* c : tooBig) {
        runners.erase(std::find(runners.begin(), runners.end(), c));
        c->StopMoving();
        c->drawLayer = 0;
        // Marked as the player's, as after an ordinary drop, so Enter will not count it as a
        // runner.
        c->playerOwned = true;
        AddCreaturePhysics(c);
        LogCreatureAt("is too big for the wheel", c);
    }
}

void PowerPlant::Update()
{
    ++frames;
    UpdateButtons();
    UpdateCommon();
    KeepRunnersOnWheel();
    for (Horse* c : creatures)
        c->stamina = c->staminaMax;

    b2Body* wheel = LiveTurbine();
    const float w = wheel ? wheel->GetAngularVelocity() : 0.0f;
    spin = StepTurbineSpin(spin, w, PowerPlantMaxSpin);
    // The power changes at most once a frame. Both tests use the size of spin, so either direction
    // of running works.
    if (powerOn && std::fabs(spin) < kPowerOffSpin) {
        PowerOff(true);
    } else if (!powerOn && std::fabs(spin) >= kPowerOnSpin) {
        powerOn = true;
        restoredOnce = 1;
        PlaySound("PowerOn", 100, 0, 1.0f, false);
        Say(npc, "Power has been restored!", false, kSpeechWidth);
        Log("power plant: power on");
    }
    if (!powerOn && frames % kRunnerLogFrames == 0)
        LogRunners();
    if (frames == kRemarkFrame && npc) {
        npc->WaveExtras();
        Remark();
    }
    if (spinSound != -1) {
        const float turn = std::fabs(w);
        // Volume and pitch follow the wheel's present turn, not the stored spin. At 0.1309 rad/s
        // the volume is 50 and the pitch 0.875; they stop rising at 100 and 4.
        SetSoundVolumePan(spinSound, std::min(turn * 100 / kFullVolumeTurn, 100.0f), 0);
        SetSoundPitch(spinSound, std::min(turn * 0.5f / kPitchTurn + 0.5f, 4.0f));
    }
    if (clickedButton == kButtonExit) {
        if (spinSound != -1)
            StopSound(spinSound);
        // Marked as stopped, so the destructor does not stop the same sound again.
        spinSound = -1;
        LeaveByTruck();
    }
}

// Callers check that the keeper exists. With the power on, two lines take turns; otherwise
// restoredOnce tells a wheel that stopped again from one that has not yet worked.
void PowerPlant::Remark()
{
    if (powerOn) {
        Say(npc, remarkToggle == 0 ? "Power is on" : "Don't worry I buried all the plutonium", false, kSpeechWidth);
        remarkToggle ^= 1;
    } else if (restoredOnce) {
        Say(npc, "The turbine stopped again", false, kSpeechWidth);
    } else {
        Say(npc, "The power plant has malfunctioned", false, kSpeechWidth);
        Say(npc, "How am I going to get the turbine to spin?!", true, kSpeechWidth);
    }
}

void PowerPlant::OnCreatureGrabbed(int creature)
{
    // The keeper answers a grab once his opening remark is due and past, and not while a speech is
    // still running.
    if (speechTimeLeft == 0 && frames > kRemarkFrame && npc && creature >= 0 &&
        creature < int(creatures.size()) && creatures[size_t(creature)] == npc)
        Remark();
}

void PowerPlant::OnCreatureLifted(int creature, int spot)
{
    if (creature < 0 || creature >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(creature)];
    if (!IsRunner(c))
        return;
    runners.erase(std::find(runners.begin(), runners.end(), c));
    // Without power, lifting a runner just takes it off the list. With power, losing one runner
    // cuts it even if others are still running.
    if (!powerOn)
        return;
    PowerOff(true);
    // This value has to stay below kPowerOnSpin, or the next Update would switch the power
    // straight back on.
    spin = spin < 0 ? -kLiftedSpin : kLiftedSpin;
    if (b2Body* wheel = LiveTurbine()) {
        const float w = wheel->GetAngularVelocity();
        // The limit applies in the direction of spin: a wheel at 0.5 rad/s with positive spin
        // drops to about 0.157, while one turning the other way keeps its speed.
        const float limited = spin < 0 ? std::max(w, -kLiftedTurn) : std::min(w, kLiftedTurn);
        wheel->SetAngularVelocity(limited);
        wheel->SetAwake(true);
    }
}

// Looks through the world's contacts for one between the rim and a limb of this creature. It does
// not stop at the first, so each touching contact gives sparks and a sound. The world and the rim
// must exist, which OnCreatureDropped checks beforehand.
bool PowerPlant::TouchesRim(Horse* creature)
{
    bool touching = false;
    for (b2Contact* contact = physicsWorld->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching())
            continue;
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        b2Fixture* other = a == turbineRim ? b : b == turbineRim ? a : nullptr;
        if (!other)
            continue;
        bool ours = false;
        for (const Limb& limb : creature->limbs)
            ours = ours || limb.body == other->GetBody();
        if (!ours)
            continue;
        touching = true;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const b2Vec2 at = manifold.points[0];
        if (GlobalParticles)
            for (int i = 0; i < kSparks; ++i)
                GlobalParticles->Emit(-1, at, RandomVectorUpTo(2), 0, 0, kSparkColour, 30, 0.0625f);
        PlaySound("HorseTouchingTurbine", 100, PanForX(at.x), 1.0f, false);
    }
    return touching;
}

bool PowerPlant::OnCreatureDropped(int creature, int spot)
{
    if (creature < 0 || creature >= int(creatures.size()))
        return true;
    Horse* c = creatures[size_t(creature)];
    // The drop is first treated as an ordinary one on the floor; these values stand unless the
    // creature is accepted as a runner.
    c->drawLayer = 0;
    c->playerOwned = true;
    if ((c->GetTorsoBase() - kWheelCentre).Length() >= kDropReach || !LiveTurbine() || !turbineRim)
        return true;
    c->CreatePhysics(physicsWorld);
    c->SetCollisionLayer(WheelGroup(), 0);
    // Box2D updates contacts while stepping, so a freshly made body needs this before TouchesRim
    // can find anything. The steps move the whole scene on by about a thirtieth of a second.
    for (int i = 0; i < 2; ++i)
        physicsWorld->Step(0.0167f, kSceneVelocityIterations, kScenePositionIterations);
    if (TouchesRim(c)) {
        LogCreatureAt("touches the rim", c);
        return true;
    }
    // The hand lets go here, since KeepRunnersOnWheel passes over the held creature.
    heldCreature = -1;
    c->drawLayer = -1;
    c->playerOwned = false;
    c->StartMoving(0);
    // A second entry for the same creature would survive OnCreatureLifted, which erases just one.
    if (!IsRunner(c))
        runners.push_back(c);
    LogCreatureAt("runs in the wheel", c);
    return true;
}

void PowerPlant::OnItemGrabbed(MapActor* item)
{
    const Item* piece = dynamic_cast<const Item*>(item);
    if (!piece || piece->Type() != kItemPlutonium || plutoniumRemarkDone)
        return;
    Say(npc, "Don't worry I buried all the plutonium", false, kSpeechWidth);
    plutoniumRemarkDone = true;
    // Starts the remarks over, so that with the power on the next one is not the plutonium line
    // just spoken.
    remarkToggle = 0;
}
