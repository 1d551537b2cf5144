/*
 * Runs the shared life of a scene: set-up, the per-step work, creature removal and teardown. Tick
 * calls the scene's own Update and then moves the truck; UpdateCommon handles items, pointer and
 * speech before it steps the physics and, after that, the creatures. The scene owns its creatures
 * and items through raw pointers, while other fields refer to creatures by index or borrowed
 * pointer, so a creature leaving the list must have those references corrected. The name helpers
 * at the end look a creature up in the RecordBook and fall back to a fixed answer when it has no
 * valid record.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "scenes/Item.h"
#include "world/MapActor.h"

#include <cmath>

namespace {
constexpr int kWakeStep = 60;
// The test against this is strict, so a line queued by the waking at step 60 is spoken at step 121
// at the earliest.
constexpr int kSpeechEventGate = 120;
constexpr int kIdleVoiceEvery = 60;
// Both the cap on the measured silence and the value it must reach, which is why PlayIdleVoice can
// compare with equality.
constexpr int kIdleVoiceQuiet = 300;
constexpr int kIdleVoiceOdds = 20;
constexpr int kCustomHidden = kButtonCustom | kButtonHidden;

// Developer keys that act on the hovered creature, and the one that adds a creature.
constexpr int kKeyStartGait = 'g';
constexpr int kKeyVocalize = 'w';
constexpr int kKeyRefresh = 'v';
constexpr int kKeyScratchPopulation = 'k';
constexpr int kKeyAddCreature = 'n';

// isfinite rejects NaN and both infinities, so an overflowed velocity is caught as well.
bool Finite(b2Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

Location::Location() : backgroundColor(kNamedColours[16]), textColor(kNamedColours[16])
{
    AddButton(kButtonRename, 0, 0, 0, 0, kButtonCustom);
    AddButton(kButtonStats, 0, 0, 0, 0, kButtonCustom);
    AddButton(kButtonPrize, 0, 0, 0, 0, kCustomHidden);
    particles = new ParticleSystem(0.0f);
    truckState = truckTimer = 0;
    truckScroll = 0;
}

Location::~Location()
{
    // The derived part of the object is already gone, so a virtual call made from here reaches
    // Location's own version.
    DestroyBase();
}

void Location::DestroyBase()
{
    // Limbs point into the world: it goes before the creatures do.
    if (physicsWorld)
        DestroyPhysics();
    for (MapActor* item : items)
        delete item;
    items.clear();
    for (Horse* creature : creatures)
        delete creature;
    creatures.clear();
    // These two only borrow creatures from the list just deleted, so they are cleared and not
    // deleted again.
    npc = nullptr;
    speaker = nullptr;
    delete particles;
    particles = nullptr;
    delete[] npcLook;
    npcLook = nullptr;
}

void Location::StartMusic()
{
    PlayMusic(shortName, true);
}

// The scene's character can be grabbed only while it is not awake; the range test also turns away
// -1, the value for no creature.
bool Location::CanGrabCreature(int creature, int spot)
{
    if (creature < 0 || creature >= int(creatures.size()))
        return false;
    Horse* c = creatures[size_t(creature)];
    return !(c == npc && c->IsAwake());
}

bool Location::IsNpcHovered(int creature)
{
    return npc && hoveredCreature >= 0 && hoveredCreature < int(creatures.size()) &&
           creatures[size_t(hoveredCreature)] == npc;
}

void Location::Tick()
{
    Update();
    // The timer advances before the truck is stepped, so a timer that Update sets to 0 already
    // reads 1 in StepTruck.
    truckTimer += 1;
    StepTruck();
}

void Location::UpdateCommon()
{
    frameCounter += 1;
    if (frameCounter == kWakeStep)
        WakeArrivals();
    // Passing false turns decay off, so carcasses do not rot inside a scene.
    for (MapActor* item : items)
        item->Update(false);
    UpdatePointer();
    if (Settings::debug)
        DeveloperKeys();
    SpeakQueuedEvent();
    // Without a working world the creatures are not updated either, though items, pointer and
    // speech have already had their turn.
    if (!physicsWorld || physicsBroken)
        return;
    if (!groundBody || !Finite(groundBody->GetPosition()) || !Finite(groundBody->GetLinearVelocity())) {
        // Nothing in this function clears the flag, so later steps stop at the test above until it
        // is reset elsewhere.
        physicsBroken = true;
        return;
    }
    RescueNonFiniteCreatures();
    physicsWorld->Step(kSceneStep, kSceneVelocityIterations, kScenePositionIterations);
    StepCreatures();
}

// Creatures asleep when the place was entered wake up a second later.
void Location::WakeArrivals()
{
    for (size_t i = 0; i < creatures.size(); ++i) {
        Horse* c = creatures[i];
        if (c->state == kHorseAsleep) {
            // Only a sleeper that is both tired and not too old ages by one; the others just wake.
            if (c->tired && !c->IsTooOld())
                c->age += 1;
            c->SetState(kHorseNormal);
            QueueSpeechEvent(int(i), kSpeechWhereAmI);
        }
        if (c->recordIndex >= 0 && std::string(RecordBook::Name(c->recordIndex)) == "High Achiever")
            UnlockAchievement("name");
    }
}

void Location::DeveloperKeys()
{
    if (hoveredCreature >= 0 && hoveredCreature < int(creatures.size())) {
        Horse* c = creatures[size_t(hoveredCreature)];
        if (Input::keyPressed[kKeyStartGait])
            c->StartMoving(0);
        if (Input::keyPressed[kKeyVocalize])
            c->Vocalize();
        if (Input::keyPressed[kKeyRefresh]) {
            c->SetState(kHorseNormal);
            c->tired = false;
            c->hungry = false;
        }
        if (Input::keyPressed[kKeyScratchPopulation])
            MakeScratchPopulation(&c->genome);
    }
    if (Input::keyPressed[kKeyAddCreature] && !spots.empty()) {
        Horse* c = new Horse;
        c->InitFromPopulation("crazy horse", RandomInt(4) + 1, -1);
        c->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        c->playerOwned = true;
        b2Vec2 p = RandomPointInRect(spots[0], 1.0f);
        c->SetPosition(p);
        // The rest point is kept relative to the spot's corner: with the spot at (4, 2) and the
        // creature at (7, 5) it is (3, 3).
        c->restPoint = p - b2Vec2(spots[0].x, spots[0].y);
        AddCreaturePhysics(c);
        creatures.push_back(c);
    }
}

void Location::SpeakQueuedEvent()
{
    if (speechEventCreature == -1 || speechEventKey == -1 || speechTimeLeft != 0 || frameCounter <= kSpeechEventGate)
        return;
    // Creatures may have left the list since the event was queued.
    if (speechEventCreature >= 0 && speechEventCreature < int(creatures.size())) {
        Horse* c = creatures[size_t(speechEventCreature)];
        Say(c, PickSpeechLine(c->voiceProfile, speechEventKey), false, 120);
    }
    // The key is cleared even when the index no longer fits the list, so a stale event is dropped
    // and not retried each step.
    speechEventKey = -1;
}

namespace {
bool HasNonFiniteBody(const Horse& c)
{
    for (const Limb& limb : c.limbs) {
        if (!limb.body)
            continue;
        // Velocities are checked along with the pose because the next step integrates them into
        // position and angle.
        if (!Finite(limb.body->GetPosition()) || !std::isfinite(limb.body->GetAngle()) ||
            !Finite(limb.body->GetLinearVelocity()) || !std::isfinite(limb.body->GetAngularVelocity()))
            return true;
    }
    return false;
}
} // namespace

// One body gone non-finite would spread through the static ground (0 * NaN) into
// every creature in the next step: such a creature is rebuilt limp before the step.
void Location::RescueNonFiniteCreatures()
{
    for (Horse* c : creatures) {
        if (!HasNonFiniteBody(*c))
            continue;
        c->DestroyPhysics();
        c->jointsFree = true;
        AddCreaturePhysics(c);
    }
}

void Location::StepCreatures()
{
    // Starting at the cap makes this the smaller of 300 and the shortest silence: gaps of 450 and
    // 310 give 300, gaps of 450 and 120 give 120.
    int quietestGap = kIdleVoiceQuiet;
    // The index is unsigned: the test reads it before the decrement, so the loop ends after
    // creature 0 without wrapping.
    for (size_t i = creatures.size(); i-- > 0;) {
        Horse* c = creatures[i];
        c->Update(false);
        if (c->physicsBroken) {
            // A limp rebuild now, so the creature is not left without a body for the visit.
            AddCreaturePhysics(c);
            // Creatures at lower indices miss their update for this step, and no idle voice is
            // tried.
            return;
        }
        quietestGap = std::min(quietestGap, c->tick - c->lastVocalTick);
        if (c->bodyChanged)
            AddCreaturePhysics(c);
    }
    PlayIdleVoice(quietestGap);
}

void Location::PlayIdleVoice(int quietestGap)
{
    if (truckState != kTruckIdle || frameCounter % kIdleVoiceEvery != 0 || quietestGap != kIdleVoiceQuiet ||
        creatures.empty())
        return;
    // One roll serves as both the chance and the choice: with three creatures, 0, 1 or 2 picks one
    // and a higher roll means silence, so a creature's own chance does not grow when the scene is
    // emptier.
    int r = RandomInt(kIdleVoiceOdds);
    if (r >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(r)];
    if (c != speaker && (c->state == kHorseExcited || c->state == kHorseDrunk))
        c->Vocalize();
}

int Location::IndexOfCreature(const Horse* creature) const
{
    for (size_t i = 0; i < creatures.size(); ++i)
        if (creatures[i] == creature)
            return int(i);
    return -1;
}

namespace {
// An index field after creature `removed` left the list.
void ShiftIndex(int& field, int removed)
{
    // With creature 2 removed, a field of 2 becomes -1, 5 becomes 4, and 1 or -1 stays as it is.
    if (field == removed)
        field = -1;
    else if (field > removed)
        field -= 1;
}
} // namespace

// Deletes the creature as well as unlisting it, so pointers to it held elsewhere are dead
// afterwards. A new field that stores a creature index has to be shifted here too.
void Location::RemoveCreature(int index)
{
    if (index < 0 || index >= int(creatures.size()))
        return;
    ShiftIndex(heldCreature, index);
    ShiftIndex(selectedCreature, index);
    ShiftIndex(pressedCreature, index);
    ShiftIndex(speechEventCreature, index);
    ShiftIndex(pettingTarget, index);
    // Must come before hoveredCreature is shifted, since the shift turns a match into -1.
    if (hoveredCreature == index)
        grabAllowed = false;
    ShiftIndex(hoveredCreature, index);
    Horse* c = creatures[size_t(index)];
    if (c == npc)
        npc = nullptr;
    if (c == speaker)
        speaker = nullptr;
    c->DestroyPhysics();
    delete c;
    creatures.erase(creatures.begin() + index);
}

// A null creature or a negative record index is ignored silently.
void SetCreatureName(Horse* creature, const std::string& name)
{
    if (creature && creature->recordIndex >= 0)
        RecordBook::SetName(creature->recordIndex, name);
}

const char* CreatureName(Horse* creature)
{
    if (!creature || !RecordBook::Valid(creature->recordIndex))
        return "Horse";
    return RecordBook::Name(creature->recordIndex);
}

const char* LoggedName(const Horse* creature)
{
    if (!creature || !RecordBook::Valid(creature->recordIndex))
        return "?";
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    // The pointer leads into the record's own string, so use it before the name changes or the
    // record goes.
    return r->unnamed ? "(unnamed)" : r->name.c_str();
}

const char* CreatureDisplayName(Horse* creature)
{
    if (!creature || !RecordBook::Valid(creature->recordIndex))
        return "Horse";
    return RecordBook::DisplayName(creature->recordIndex);
}

// A result of 0 can also mean that the creature has no valid record.
int CreatureBrand(Horse* creature)
{
    if (!creature || !RecordBook::Valid(creature->recordIndex))
        return 0;
    return RecordBook::Get(creature->recordIndex)->brandStable;
}
