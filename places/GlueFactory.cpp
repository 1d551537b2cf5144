/*
 * Carries creatures along a moving belt, pays for each one that passes the mouth, and weighs
 * whatever rests on the pan. Each frame moves the belt first, then reads the physics contacts,
 * which decide whether the belt runs next frame. A creature's sceneMark links the steps: 0 after a
 * drop, -1 once it has lain in the belt zone, and only a marked creature can be processed. The
 * machine bodies exist from Enter until the truck leaves.
 */
#include "places/GlueFactory.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/SpeechTable.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Sound.h"
#include "world/SaveLayout.h"
#include "world/World.h"
#include "world/PlaceKinds.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
constexpr uint32_t kWallColour = PackColour(143, 54, 54);
constexpr uint32_t kSueColour = PackColour(0, 0, 0);
constexpr float kSpeechWidth = 120;
constexpr int kWelcomeFrame = 60;
const b2Vec2 kBeltHome(13, 5.5f);
constexpr float kBeltJumpBackX = 13.1f;
const b2Vec2 kPanPosition(2.5f, 5);
constexpr float kBeltSpeedPixels = 60;
constexpr float kPayPercent = 3.0f;
constexpr float kNeedleStiffness = 80;
constexpr float kNeedleDamping = 0.94f;
constexpr float kItemOutX = 16, kItemOutGap = 0.75f, kItemOutY = 5.5f;

bool TouchesAny(const Horse* c, const std::unordered_set<const b2Body*>& bodies)
{
    for (const Limb& limb : c->limbs)
        if (limb.body && bodies.count(limb.body))
            return true;
    return false;
}

// Gathers the other body of each contact, once however many fixtures meet. Box2D lists a contact
// as soon as bounding boxes overlap, so a body here may be very near rather than touching. A null
// body gives an empty set.
std::unordered_set<const b2Body*> ContactBodies(const b2Body* body)
{
    std::unordered_set<const b2Body*> out;
    if (!body)
        return out;
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        out.insert(e->other);
    return out;
}

// Left and top edges in, right and bottom out.
bool InZone(b2Vec2 p, const Spot& s)
{
    return p.x >= s.x && p.y >= s.y && p.x < s.x + s.w && p.y < s.y + s.h;
}
} // namespace

int GlueFactory::Payout(int weightValue)
{
    // Fractions are dropped towards zero: a weight value of 250 gives 7.5, so 7 is paid. Working
    // in double keeps the product from overflowing an int.
    return int(std::trunc(double(weightValue) * 3.0 / 100));
}

void GlueFactory::StepNeedle(float& value, float& velocity, float weight)
{
    // The pull is the distance to the weight over the stiffness, then damped. From rest at 0 with
    // weight 800, velocity becomes 10 * 0.94 = 9.4 and so does the value; the next frame reaches
    // about 27.5. The needle overshoots before it settles.
    velocity = (velocity - (value - weight) / kNeedleStiffness) * kNeedleDamping;
    value = std::clamp(value + velocity, 0.0f, kNeedleMax);
}

GlueFactory::GlueFactory()
{
    locationId = kPlaceGlueFactory;
    title = "Sue's Glues";
    shortName = "Glue";
    backgroundColor = kWallColour;
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kSpotScale, 1.5f, 1.5f, 5, 3.5f);
    AddSpot(kSpotBelt, 7, 0.5f, 8, 5);
    AddExitButton();
}

GlueFactory::~GlueFactory()
{
    StopLoopSound();
}

void GlueFactory::Populate()
{
    SpawnNpc("Sue", 0, kSueColour);
}

// Saves from before the town's places came with an empty factory: Sue moves in.
void GlueFactory::Load()
{
    if (SaveVersion < kFirstVersionWithTownRecords && creatures.empty())
        Populate();
}

void GlueFactory::BuildMachines()
{
    // Kinematic, so the belt moves by the velocity it is given and no creature's weight can push
    // it.
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = kBeltHome;
    def.angle = 0;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    belt = physicsWorld->CreateBody(&def);
    if (b2Fixture* f = PhysAddBox(belt, b2Vec2(-5.5f, -0.49f), b2Vec2(11, 0.5f), false, 0, 1, 0))
        PhysSetFixtureFilter(f, firstFloorLayer, 1, 255);
    scale = PhysCreateBody(physicsWorld, kPanPosition, true);
    if (b2Fixture* f = PhysAddBox(scale, b2Vec2(0, 0), b2Vec2(3, 0.25f), false, 0, 1, 0))
        PhysSetFixtureFilter(f, firstFloorLayer, 1, 255);
}

bool GlueFactory::Enter()
{
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(kFloorY, false);
    BuildMachines();
    beltLoopSound = -1;
    droppedCreature = -1;
    beltRunning = false;
    scaleWeight = lastScaleWeight = needle = needleVelocity = 0;
    frameCount = 0;
    // Marks from an earlier visit are cleared, so a creature must be seen in the belt zone again
    // before the machine takes it.
    for (Horse* c : creatures)
        c->sceneMark = 0;
    return true;
}

void GlueFactory::OnTruckLeft()
{
    StopLoopSound();
    beltRunning = false;
    // MoveBelt and Update test these pointers, so both skip the machinery until Enter builds it
    // again.
    belt = scale = nullptr;
}

void GlueFactory::StopLoopSound()
{
    if (beltLoopSound != -1)
        StopSound(beltLoopSound);
    beltLoopSound = -1;
}

void GlueFactory::MoveBelt()
{
    if (!belt)
        return;
    if (!beltRunning) {
        belt->SetLinearVelocity(b2Vec2(0, 0));
        return;
    }
    belt->SetAwake(true);
    belt->SetLinearVelocity(b2Vec2(kBeltSpeedPixels / (pixelsPerUnit * 3), 0));
    // The belt creeps a tenth of a unit and jumps home, so it stays in place while its velocity
    // drags what lies on it. At 16 pixels per unit the speed is 60 / 48 = 1.25 units per second.
    if (belt->GetPosition().x > kBeltJumpBackX)
        belt->SetTransform(kBeltHome, 0);
    beltFrames += 1;
}

void GlueFactory::Process(int index)
{
    Horse* c = creatures[size_t(index)];
    const int pay = Payout(c->WeightValue());
    if (World::instance)
        World::instance->GainMoney(pay, false);
    SayF(npc, "%s gets you $%d", CreatureDisplayName(c), pay);
    Log("glue: %s processed for %d, money %d", LoggedName(c), pay, World::instance ? World::instance->money : 0);
    PlaySound("ProcessHorse", 100, 0, 1.0f, false);
    // Worn items come out in a row going left, at x 16, 15.25, 14.5 and so on; empty slots leave
    // no gap.
    int n = 0;
    for (int slot = 0; slot < kWearSlotCount; ++slot)
        if (c->wornItems[slot] >= 0)
            SpawnItem(c->wornItems[slot], kItemOutX - float(n++) * kItemOutGap, kItemOutY);
    // Removal comes last because the name, pay and worn items are read from the creature. It also
    // shifts later indices, so the remembered drop is forgotten.
    RemoveCreature(index);
    droppedCreature = -1;
}

bool GlueFactory::SenseAndProcess()
{
    const auto onPan = ContactBodies(scale);
    const auto onBelt = ContactBodies(belt);
    // The machine takes nothing while Sue cannot pay for it.
    const bool sueAtWork = HasAwakeNpc();
    bool touched = false;
    bool processed = false;
    scaleWeight = 0;
    for (int i = 0; i < int(creatures.size()); ++i) {
        Horse* c = creatures[size_t(i)];
        // One limb on the pan counts the creature's whole weight, and several creatures add up.
        if (TouchesAny(c, onPan))
            scaleWeight += float(c->WeightValue());
        if (TouchesAny(c, onBelt)) {
            touched = true;
            // The creature just dropped speaks once, on its first contact with the belt.
            if (i == droppedCreature) {
                QueueSpeechEvent(i, kSpeechOhWell);
                droppedCreature = -1;
            }
        }
        const b2Vec2 p = c->GetTorsoBase();
        // Marking and processing are separate branches, so they take at least two frames. A
        // creature past the mouth without a mark is left alone, and one still held is not marked.
        if (c->sceneMark == 0 && i != heldCreature && InZone(p, spots[kSpotBelt])) {
            c->sceneMark = -1;
        } else if (c->sceneMark == -1 && p.x > kMouthX && sueAtWork && !processed) {
            Process(i);
            processed = true;
            // The next creature has moved into this index, so step back or it would miss its
            // weighing and belt check this frame.
            --i;
        }
    }
    return touched && sueAtWork;
}

void GlueFactory::StartOrStopBelt(bool touched)
{
    // Acts only when the state changes; otherwise the start sound and a new loop would play every
    // frame.
    if (!beltRunning && touched) {
        beltRunning = true;
        PlaySound("ConveyorStart", 100, 0, 1.0f, false);
        beltLoopSound = PlaySound("ConveyorLoop", 100, 0, 1.0f, true);
    } else if (beltRunning && !touched) {
        StopLoopSound();
        beltRunning = false;
        PlaySound("ConveyorStop", 100, 0, 1.0f, false);
    }
}

void GlueFactory::Update()
{
    frameCount += 1;
    UpdateButtons();
    UpdateCommon();
    // Tested on this one frame only, so if Sue is asleep then, the visit has no welcome.
    if (frameCount == kWelcomeFrame && HasAwakeNpc())
        SayF(npc, "Welcome to %s's Glues", CreatureName(npc));
    MoveBelt();
    if (physicsWorld && belt && scale) {
        StartOrStopBelt(SenseAndProcess());
        if (scaleWeight > lastScaleWeight)
            PlaySound("PlaceOnScale", 100, 0, 1.0f, false);
        else if (scaleWeight < lastScaleWeight)
            PlaySound("RemoveFromScale", 100, 0, 1.0f, false);
        if (scaleWeight != lastScaleWeight)
            Log("glue: the scale weighs %d", int(scaleWeight));
        lastScaleWeight = scaleWeight;
    }
    // Stepped every frame, even when the weight is steady, so the needle can finish its swing.
    StepNeedle(needle, needleVelocity, scaleWeight);
    if (clickedButton == kButtonExit) {
        StopLoopSound();
        if (npc)
            title = std::string(CreatureName(npc)) + "'s Glues";
        LeaveByTruck();
    }
}

void GlueFactory::OnCreatureGrabbed(int index)
{
    // Only grabbing Sue starts the rhyme, and not while speech is running, so repeated grabs don't
    // pile up verses.
    if (!npc || index < 0 || index >= int(creatures.size()) || creatures[size_t(index)] != npc ||
        speechTimeLeft > 0)
        return;
    for (const char* line : {"All creatures plentyful and few", "No questions asked, We'll take the whole zoo",
                             "First, we turn them into stew", "then the stew becomes goo", "Then the goo becomes glue"})
        Say(npc, line, true, kSpeechWidth);
}

bool GlueFactory::OnCreatureDropped(int index, int spot)
{
    selectedCreature = -1;
    // A fresh drop clears the mark, so a creature lifted off the belt and put elsewhere is not
    // taken later by an old mark.
    if (index >= 0 && index < int(creatures.size()))
        creatures[size_t(index)]->sceneMark = 0;
    droppedCreature = index;
    Log("glue: creature %d dropped on spot %d", index, spot);
    return true;
}
