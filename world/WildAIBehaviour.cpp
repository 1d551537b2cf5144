// What a wild creature does each island step: its beat (hunger, ageing, old
// age, drowning), the states it walks through and the rules that choose the
// next one, fleeing, capture, killing and mating.
#include "world/WildAI.h"

#include "creatures/Horse.h"
#include "creatures/SpeechTable.h"
#include "creatures/RecordBook.h"
#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <cmath>

namespace {
constexpr int kBeat = 60;
constexpr int kLifeTicksPerYear = 120;
constexpr int kCorpseBeats = 30;
constexpr int kLassoBeats = 30;
constexpr int kFishDryLoss = 10;
constexpr uint32_t kTraitSmartBit = 0x1;
constexpr uint32_t kImmobileTraits = 0x10 | 0x40;
constexpr uint32_t kFearlessTrait = 0x400000;
constexpr uint32_t kNeverCarnivoreTrait = 0x800000;
// The same 5.01 that Truck::Update passes to ScareAround as kDriveScare. Flee tests for exact
// equality, so the two constants must be changed together.
constexpr float kPassingTruck = 5.01f;
constexpr int kMotionWalk = 3;
constexpr int kMotionEat = 2;
constexpr int kMotionLassoed = 5;
constexpr int kMotionSleep = 6;
constexpr int kMotionDead = 7;

bool IsWaterKind(int kind)
{
    return kind == kTerrainWater || kind == kTerrainPond;
}

WildAI* AsWild(MapActor* object)
{
    return object && object->kind == kEntityCreature ? static_cast<WildAI*>(object) : nullptr;
}
} // namespace

int WildAI::CellX() const
{
    return int(std::trunc(centre.x / kCellSize));
}

int WildAI::CellY() const
{
    return int(std::trunc(centre.y / kCellSize));
}

bool WildAI::IsAnimal() const
{
    return creature && creature->chromoRow < 0;
}

bool WildAI::IsMobile() const
{
    if (!creature)
        return false;
    bool immobile = IsAnimal() && (creature->traits & kImmobileTraits) != 0;
    return !immobile && speed > 0;
}

// Strength 1 and biteTrait 0.5 give 2 + 1 = 3; the kNeverCarnivoreTrait bit adds 1 more. The same
// number goes to FindPrey for a hunter and sets how hard its chase scares others.
float WildAI::HuntPower() const
{
    if (!creature)
        return 0;
    return 2 * creature->strength + 2 * creature->biteTrait + ((creature->traits & kNeverCarnivoreTrait) ? 1.0f : 0.0f);
}

// Tells whether a threat of this power wins. At power 4, a creature of diet 1 yields with a
// strength of up to 4 and one of another plain diet up to 3, while diet 2 weighs half the power,
// 2, against its whole HuntPower.
bool WildAI::YieldsTo(float power) const
{
    if (!creature)
        return false;
    if (creature->diet == 2)
        return power / 2 > HuntPower();
    if (creature->diet == 1)
        return creature->strength <= power;
    return creature->strength <= 0.75f * power;
}

float WildAI::MoveSpeed() const
{
    return creature && creature->state == kHorseExcited ? 2 * speed : speed;
}

// Half the capacity plus half the present fullness, doubled from age 1: 150 and 60 give 75 + 30 =
// 105, or 210 for a grown animal. Kill uses it as the carcass amount.
int WildAI::MeatValue() const
{
    int grown = creature && creature->age > 0 ? 2 : 1;
    return (maxFullness / 2 + fullness / 2) * grown;
}

// Non-carnivores count as being at home everywhere, which keeps them out of Think's den search.
// Models and water-crossing carnivores are judged by their own cell, other carnivores by the 3 by
// 3 block around them.
bool WildAI::IsInDen() const
{
    if (!creature || !carnivore)
        return true;
    World* world = World::instance;
    int x = CellX(), y = CellY();
    if (!IsAnimal())
        return world->CellAt(x, y)->kind == kTerrainVialGround;
    if (creature->crossesWater) {
        int kind = world->CellAt(x, y)->kind;
        return kind == kTerrainSwampGrass || IsWaterKind(kind);
    }
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int kind = world->CellAt(x + dx, y + dy)->kind;
            if (kind == kTerrainDen || kind == kTerrainCave)
                return true;
        }
    return false;
}

// The seeker must be at four fifths of full, but a partner passes with a third, provided it is in
// its den. With a maxFullness of 150 that is 120 against 50.
bool WildAI::CanMate(bool asPartner) const
{
    if (!creature)
        return false;
    if (asPartner && !IsInDen())
        return false;
    if (!IsAnimal() || (creature->traits & kImmobileTraits))
        return false;
    float need = asPartner ? float(maxFullness) / 3 : float(full80);
    if (float(fullness) < need)
        return false;
    if (creature->age <= 0 || creature->age >= creature->lifespan)
        return false;
    return state == kWildIdle || state == kWildEat || state == kWildWalkTo || state == kWildSleep;
}

// A set bit is a barrier. UpdateBeat calls this once a beat, so a fence bit dropped by Think or a
// chase comes back at the next beat; a grown big roamer loses it here again when below a third of
// full.
void WildAI::RebuildMoveMask()
{
    if (!creature)
        return;
    if (creature->crossesWater)
        moveMask = kMoveRock | kMoveFences | kMoveBreaksFences | kMoveCave;
    else if (carnivore)
        moveMask = kMoveWater | kMoveRock | kMoveFences | kMoveBreaksFences;
    else
        moveMask = kMoveWater | kMoveRock | kMoveFences | kMoveBreaksFences | kMoveCave;
    if (creature->bigRoamer && creature->age > 0 && fullness < maxFullness / 3)
        moveMask &= ~kMoveFences;
}

void WildAI::DropFenceBitForBreaker()
{
    if (creature && creature->bigRoamer)
        moveMask &= ~kMoveFences;
}

// Keeps the map state, the creature's motion and its own condition in step. value is the number of
// beats that idling, sleeping or mating waits. Zeroing ageTimer puts the first beat 60 updates
// after the change.
void WildAI::SetState(int newState, int value)
{
    // Rest is resolved at once: sleep one time in four, idling otherwise, and a fish does not fall
    // asleep this way.
    if (newState == kWildRest) {
        bool sleeps = RandomInt(4) == 0 && !(creature && creature->isFish);
        newState = sleeps ? kWildSleep : kWildIdle;
    }
    state = newState;
    stateValue = value;
    stateTimer = 0;
    ageTimer = 0;
    bool walking = state == kWildWalkTo || state == kWildToStableSite || state == kWildSeekMate ||
                   state == kWildHunt || state == kWildFlee;
    if (!IsMobile() && walking)
        state = kWildIdle;
    if (state == kWildIdle || state == kWildWalkTo || state == kWildToStableSite || state == kWildSleep)
        partner = nullptr;
    if (!creature)
        return;
    int mode = kMotionIdle;
    if (state == kWildWalkTo || state == kWildToStableSite || state == kWildSeekMate || state == kWildHunt ||
        state == kWildFlee)
        mode = kMotionWalk;
    else if (state == kWildEat)
        mode = kMotionEat;
    else if (state == kWildLassoed)
        mode = kMotionLassoed;
    else if (state == kWildSleep)
        mode = kMotionSleep;
    else if (state == kWildDead)
        mode = kMotionDead;
    creature->SetMotionMode(mode);
    // Apart from sleep and death, a change of state returns the creature to normal, ending
    // excitement or drunkenness. Callers that want an excited creature's double MoveSpeed must
    // read it before SetState.
    if (state == kWildDead)
        creature->SetState(kHorseDead);
    else if (state == kWildSleep)
        creature->SetState(kHorseAsleep);
    else if (creature->state != kHorseNormal)
        creature->SetState(kHorseNormal);
    if (state == kWildEat)
        facing = int(std::trunc(centre.x)) % kCellSize < kCellSize / 2 ? 1 : -1;
}

void WildAI::Update(bool)
{
    if (!creature)
        return;
    // A position gone non-finite goes back to where it last was, so the
    // creature is neither lost off the map nor fed NaNs to the grid.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        centre = lastFiniteCentre;
        StopWalking();
    }
    ageTimer = AddWithin(ageTimer, 1, -kMaxObjectAge, kMaxObjectAge);
    bool beat = ageTimer % kBeat == 0;
    if (beat && !UpdateBeat())
        return;
    UpdateByState(beat);
    if (std::isfinite(centre.x) && std::isfinite(centre.y))
        lastFiniteCentre = centre;
    else {
        centre = lastFiniteCentre;
        StopWalking();
    }
}

// False when the update ends with the beat.
bool WildAI::UpdateBeat()
{
    RebuildMoveMask();
    stateTimer += 1;
    lifeTicks = AddWithin(lifeTicks, 1, 0, kMaxObjectAge);
    // A corpse lies for 30 beats, 1800 updates, before it is marked dead for the map; until then a
    // hunter that reaches it can still get a carcass through Kill.
    if (state == kWildDead) {
        if (stateTimer == kCorpseBeats)
            dead = true;
        return false;
    }
    if (state != kWildIdle && state != kWildSleep && state != kWildLassoed)
        fullness -= 1;
    if (fullness <= 0) {
        SetState(kWildDead, 0);
        return false;
    }
    // A year is 120 beats, or 7200 updates. lifeTicks has just been raised, so a newborn's 0 does
    // not count as a birthday.
    if (lifeTicks % kLifeTicksPerYear == 0) {
        creature->age += 1;
        if (creature->state == kHorseExcited || creature->state == kHorseDrunk)
            creature->SetState(kHorseNormal);
    }
    // Old age waits for a quiet moment: a creature past its lifespan finishes its walk, hunt or
    // mating first and dies on a beat when idle or eating.
    if (creature->age >= creature->lifespan && (state == kWildIdle || state == kWildEat)) {
        SetState(kWildDead, 0);
        return false;
    }
    World* world = World::instance;
    bool onWater = IsWaterKind(CellUnder()->kind);
    // crossesWater exempts a creature from drowning, and a fish without it runs a risk of one in
    // four a beat. CryOut wants an awake creature, so it comes before SetState; raising dead at
    // once leaves no corpse lying.
    if (onWater && !creature->crossesWater && (!creature->isFish || RandomInt(4) == 0)) {
        b2Vec2 at(centre.x, centre.y + size.y / 2);
        world->PlaySoundAt("Splash", 0, at, 6, 100, 1.0f);
        world->EmitSplash(at);
        CryOut();
        SetState(kWildDead, 0);
        dead = true;
        return false;
    }
    if (creature->isFish && !onWater) {
        fullness -= kFishDryLoss;
        return false;
    }
    return true;
}

void WildAI::StepWalk()
{
    if (Step())
        Think();
}

void WildAI::UpdateByState(bool beat)
{
    World* world = World::instance;
    switch (state) {
    case kWildWalkTo:
    case kWildWander:
    case kWildToStableSite:
        StepWalk();
        break;
    case kWildFlee:
        if (creature->age > 0)
            DropFenceBitForBreaker();
        StepWalk();
        break;
    // Both sides hold a partner pointer but act on it only with the matching state: the seeker
    // looks for kWildAwaitMate on each update, the waiting one for kWildSeekMate or kWildMating on
    // its beats. If either changes state, the other goes back to Think.
    case kWildSeekMate: {
        WildAI* mate = AsWild(partner);
        if (!mate || mate->state != kWildAwaitMate) {
            Think();
            break;
        }
        b2Vec2 d = mate->centre - centre;
        if (std::fabs(d.x) < size.x / 2 && std::fabs(d.y) < size.y / 2) {
            world->EmitHearts(b2Vec2(centre.x, centre.y - size.y / 2 - 2), 0);
            SetState(kWildMating, 2);
        } else if (StepToward(mate->centre.x, mate->centre.y, MoveSpeed())) {
            Think();
        }
        break;
    }
    case kWildMating: {
        WildAI* mate = AsWild(partner);
        if (!mate || mate->state != kWildAwaitMate) {
            Think();
            break;
        }
        // Two beats after the meeting Mate runs. It can end in a rest of its own, which the
        // SetState below replaces by one beat of idling; the partner then finds the mating over at
        // its next beat and thinks again.
        if (beat && stateTimer >= stateValue) {
            Mate(mate);
            partner = nullptr;
            SetState(kWildIdle, 1);
        }
        break;
    }
    case kWildAwaitMate:
        if (beat) {
            WildAI* mate = AsWild(partner);
            if (!mate || (mate->state != kWildSeekMate && mate->state != kWildMating))
                Think();
        }
        break;
    case kWildHunt: {
        DropFenceBitForBreaker();
        WildAI* prey = AsWild(partner);
        if (!prey) {
            Think();
            break;
        }
        if (StepToward(prey->centre.x, prey->centre.y, 2 * speed)) {
            Think();
            break;
        }
        // A corpse being chased waits to be removed until the chase ends.
        if (prey->state == kWildDead)
            prey->ageTimer -= 1;
        b2Vec2 d = prey->centre - centre;
        // Reach is half of width plus height: at 24 by 16 the prey is caught when the two
        // distances add up to less than 20. Until then the hunter scares creatures along the chase
        // with its plain HuntPower; the kill itself scares in no set direction, at one and a half
        // times that.
        if (std::fabs(d.x) + std::fabs(d.y) < (size.x + size.y) / 2) {
            hasKilled = true;
            b2Vec2 at = prey->centre;
            prey->Kill();
            world->ScareAround(at.x, at.y, 0, 0, 4, 1.5f * HuntPower());
            SetState(kWildIdle, 1);
        } else {
            int sx = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
            int sy = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
            world->ScareAround(centre.x, centre.y, sx, sy, 2, HuntPower());
        }
        break;
    }
    case kWildEat:
        if (beat && stateTimer == eatInterval) {
            Eat();
            Think();
        }
        break;
    case kWildIdle:
    case kWildSleep:
        if (beat && stateTimer >= stateValue)
            Think();
        break;
    case kWildLassoed:
        if (stateTimer > kLassoBeats)
            SetState(kWildIdle, 0);
        break;
    default:
        break;
    }
}

// Takes one bite per meal: from the first item in the cell that the diet allows, or failing that
// from the cell's own growth if the creature eats plants. Wearables met on the way may be put on
// without ending the search.
void WildAI::Eat()
{
    World* world = World::instance;
    Cell* cell = CellUnder();
    bool ate = false;
    for (MapActor* object = cell->firstEntity; object && !ate; object = object->nextInCell) {
        if (object->dead || object->kind != kEntityItem)
            continue;
        Item* item = static_cast<Item*>(object);
        int foodKind = item->FoodKind();
        if (foodKind == 0) {
            // Only a wearable that fits is used up.
            if (ItemKindWearSlot(item->Type()) > 0 && creature->Wear(item->Type()))
                item->dead = true;
            continue;
        }
        if (!creature->omnivore && ((creature->diet == 2 && foodKind == 1) || (creature->diet == 1 && foodKind == 2)))
            continue;
        int bite = std::min(biteSize, item->amount);
        fullness += bite;
        item->amount -= bite;
        if (item->amount <= 0)
            item->dead = true;
        if (item->Type() == kItemCarcass)
            world->EmitMeatBits(item->centre);
        creature->Consume(item, false);
        world->PlaySoundAt(foodKind == 2 ? "WildChompMeat" : "WildChompVeg", 0, centre, 4, 100, 1.0f);
        ate = true;
    }
    int bite = 0;
    if (!ate && (creature->diet == 1 || creature->omnivore)) {
        bite = std::min(biteSize, cell->food);
        cell->food -= bite;
        fullness += bite;
        if (bite > 0 && RandomInt(2) == 0) {
            int kind = cell->kind;
            world->EmitGrazeBits(CellX(), CellY(), kind >= 9 && kind <= kTerrainFullPlant);
            world->PlaySoundAt("WildChompVeg", 0, centre, 4, 100, 1.0f);
        }
    }
    // What counts is the ground, not the food: even an item eaten on mutant grass gives one chance
    // in ten of a mutation.
    if ((ate || bite > 0) && cell->kind == kTerrainMutantGrass && RandomInt(10) == 0) {
        creature->Mutate(4);
        creature->Rebuild();
    }
}

// Chooses the next state by a fixed order of needs, and the first that applies returns: tiredness,
// mating, food in this cell, food within reach, hunting, a den, a stable site, then wandering or
// rest. Lassoed and dead creatures are left alone, so a caller must change the lassoed state
// first, as Resume does.
void WildAI::Think()
{
    if (state == kWildLassoed || state == kWildDead || !creature)
        return;
    World* world = World::instance;
    if (state == kWildToStableSite) {
        if (world->FoundStable(this)) {
            state = kWildIdle;
            dead = true;
            return;
        }
    }
    if (IsAnimal() && (creature->traits & kImmobileTraits)) {
        SetState(kWildIdle, idleTime);
        return;
    }
    // The den search below sets this flag as the walk begins, so that the arrival is followed by a
    // rest instead of a new search.
    if (creature->tired) {
        creature->tired = false;
        SetState(kWildRest, idleTime);
        return;
    }
    int x = CellX(), y = CellY();
    // The signs are tested apart from the cell because truncation towards zero puts a centre at -1
    // in cell 0, which looks like a place on the map.
    if (!world->InMap(x, y) || centre.x < 0 || centre.y < 0) {
        SetState(kWildDead, 0);
        dead = true;
        return;
    }
    bool mobile = IsMobile();
    bool settledState = state == kWildIdle || state == kWildEat || state == kWildWalkTo || state == kWildSleep;
    if (mobile && IsAnimal() && float(fullness) >= float(full80) && creature->age > 0 &&
        creature->age < creature->lifespan && settledState) {
        // One time in ten a big roamer plans with the fences ignored. The bit must go before
        // FindMate, which is given the mask.
        if (creature->bigRoamer && RandomInt(10) == 0)
            moveMask &= ~kMoveFences;
        WildAI* mate = world->FindMate(this, x, y, mateRadius, moveMask, 10, speed);
        if (mate) {
            partner = mate;
            SetState(kWildSeekMate, 0);
            mate->SetState(kWildAwaitMate, 0);
            mate->partner = this;
            world->SayOverCreature(this, kSpeechMate, false);
            return;
        }
    }
    Cell* cell = world->CellAt(x, y);
    if (fullness < maxFullness && creature->diet != 0) {
        bool meat = creature->diet == 2 || creature->omnivore;
        bool plants = creature->diet == 1 || creature->omnivore;
        if ((meat && cell->meatFood > 0) || (plants && cell->plantFood + cell->food > 0)) {
            SetState(kWildEat, 0);
            return;
        }
    }
    if (!mobile) {
        SetState(kWildRest, idleTime);
        return;
    }
    if (fullness <= full90) {
        int siteX = 0, siteY = 0;
        if (world->FindGrazingSite(&siteX, &siteY, x, y, searchRadius, creature->diet, creature->omnivore,
                                   creature->tallHead, creature->crossesWater, moveMask, speed)) {
            b2Vec2 site = CellCentre(siteX, siteY);
            WalkTo(site.x, site.y, MoveSpeed(), 12);
            SetState(kWildWalkTo, 0);
            return;
        }
        // A hunter in its den sets out as soon as it is at nine tenths or less, but away from it
        // waits for half of that: with a full90 of 135, until 67.
        if (creature->diet == 2 && creature->age > 0 && (IsInDen() || fullness <= full90 / 2)) {
            if (creature->bigRoamer && RandomInt(2) == 0)
                moveMask &= ~kMoveFences;
            WildAI* prey = world->FindPrey(this, x, y, searchRadius, moveMask, 2 * speed, HuntPower());
            partner = prey;
            if (prey) {
                world->SayOverCreature(this, kSpeechEatYou, false);
                SetState(kWildHunt, 0);
                partner = prey;
                return;
            }
        }
    }
    if (!IsInDen()) {
        int denX = 0, denY = 0;
        if (world->FindDen(creature->crossesWater, &denX, &denY, x, y, searchRadius + 4, moveMask)) {
            b2Vec2 den = CellCentre(denX, denY);
            WalkTo(den.x, den.y, MoveSpeed(), 8);
            SetState(kWildWalkTo, 0);
            creature->tired = true;
            return;
        }
    }
    // A creature with the smart bit answers the request on one beat in ten, and clearing
    // stableRequest below keeps others from setting out for the same one.
    if (world->stableRequest == 1 && lifeTicks % 10 == 9 && (creature->traits & kTraitSmartBit)) {
        if (Settings::logWorld)
            Log("%s", "Looking for stable site");
        int siteX = 0, siteY = 0;
        if (world->FindStableSite(&siteX, &siteY, x, y, moveMask)) {
            b2Vec2 site = CellCentre(siteX, siteY);
            WalkTo(site.x, site.y, MoveSpeed(), 0);
            SetState(kWildToStableSite, 0);
            world->SayOverCreature(this, kSpeechNewStable, false);
            world->stableRequest = 0;
            return;
        }
    }
    bool wander = RandomInt(100) < 50;
    if (wander || creature->state == kHorseExcited || creature->isFish) {
        // The length is one to searchRadius cells, or a single cell when drunk. WalkTo is given
        // MoveSpeed before SetState ends the excitement that doubles it.
        float length = creature->state == kHorseDrunk ? float(kCellSize) : float((RandomInt(searchRadius) + 1) * kCellSize);
        b2Vec2 to = centre + RandomVector(length);
        WalkTo(to.x, to.y, MoveSpeed(), 0);
        SetState(kWildWander, 0);
        return;
    }
    SetState(kWildRest, idleTime);
}

void WildAI::Flee(float x, float y, float strength)
{
    if (state == kWildDead || state == kWildToStableSite || state == kWildFlee || state == kWildLassoed)
        return;
    if (!creature || !IsMobile() || creature->fearTrait == 0 || (creature->traits & kFearlessTrait))
        return;
    if (strength == kPassingTruck && (creature->traits & kTraitSmartBit))
        return;
    // Sleep cuts a scare to a quarter, and chance adds up to a quarter: strength 10 becomes 10 to
    // 12.5 awake and 2.5 to 3.125 asleep.
    float s = strength * (state == kWildSleep ? 0.25f : 1.0f) * RandomFloatRange(1, 1.25f);
    if (!YieldsTo(s))
        return;
    b2Vec2 away = centre - b2Vec2(x, y);
    float d = away.Length();
    // Written as a negation so that a NaN distance also stops here, along with one too short to
    // give a direction.
    if (!(d > 1))
        return;
    away *= 1.0f / d;
    SetState(kWildFlee, 0);
    b2Vec2 to = centre + float(kCellSize * (RandomInt(3) + 1)) * away;
    WalkTo(to.x, to.y, 2 * speed, 8);
    if (RandomInt(4) == 0)
        CryOut();
    World::instance->SayOverCreature(this, kSpeechRunAway, false);
}

bool WildAI::TryCapture(bool infiniteLasso)
{
    if (!creature)
        return false;
    if (!infiniteLasso && creature->diet == 2 && state != kWildSleep && creature->herd != "fish")
        return false;
    SetState(kWildLassoed, 0);
    return true;
}

void WildAI::Resume()
{
    // Assigned directly because Think turns a lassoed creature away; for a living one Think then
    // goes through SetState, which brings the motion up to date.
    state = creature && creature->state == kHorseDead ? kWildDead : kWildIdle;
    Think();
}

void WildAI::Kill()
{
    // The state changes even when the rest is skipped. The dead flag, raised last, keeps a second
    // call from dropping the carcass, letters and worn items again.
    state = kWildDead;
    if (dead || !creature)
        return;
    World* world = World::instance;
    world->EmitDeathPuff(centre, creature->strength);
    if (IsAnimal()) {
        b2Vec2 at = CellCentre(CellX(), CellY());
        Item* carcass = world->SpawnMapItem(kItemCarcass, at.x, at.y);
        carcass->SetGenome(creature->genome);
        carcass->amount = MeatValue();
    }
    for (const Limb& limb : creature->limbs) {
        if (limb.letter < 0 || limb.letter > 3)
            continue;
        world->SpawnMapItem(kItemGuanine + limb.letter, centre.x + RandomFloatRange(-24, 24),
                            centre.y + RandomFloatRange(-24, 36));
    }
    for (int slot = 0; slot < kWearSlotCount; slot++) {
        int worn = creature->wornItems[slot];
        if (worn < 0 || !IsItemType(worn))
            continue;
        world->SpawnMapItem(worn, centre.x + RandomFloatRange(-32, 32), centre.y + RandomFloatRange(-32, 32));
    }
    dead = true;
}

void WildAI::Mate(WildAI* other)
{
    if (!creature || !other || !other->creature)
        return;
    int n = creature->litterSize;
    // Checked before any food changes hands, and it guards the division by n below.
    if (n <= 0)
        return;
    World* world = World::instance;
    // Each parent gives a third of its fullness to the litter: 90 and 60 give 30 + 20 = 50, so
    // four young start with 12 each and the remainder is lost.
    int ownThird = fullness / 3, otherThird = other->fullness / 3;
    fullness -= ownThird;
    other->fullness -= otherThird;
    int share = (ownThird + otherThird) / n;
    const std::string& herdA = creature->herd;
    const std::string& herdB = other->creature->herd;
    if (Settings::logWorld && !herdA.empty() && !herdB.empty() && herdA != herdB)
        Log("interherd mating!  %s + %s", herdA.c_str(), herdB.c_str());
    auto namedRecord = [](const Horse* h) {
        return h->recordIndex >= 0 && h->recordIndex < RecordBook::Count() &&
               !RecordBook::Get(h->recordIndex)->name.empty();
    };
    bool recorded = namedRecord(creature) || namedRecord(other->creature);
    for (int i = 0; i < n; i++) {
        Horse* foal = new Horse();
        foal->InitFromParents(creature, other->creature);
        if (herdA == herdB)
            foal->herd = herdA;
        if (creature->populationName == other->creature->populationName)
            foal->populationName = creature->populationName;
        WildAI* young = new WildAI();
        // Attach gives an unreleased creature a random fullness and wait, so the litter's share
        // and the idle time are set after it. A share of 0 starves the young at its first beat.
        young->Attach(foal, false);
        b2Vec2 dir = RandomVector(1.0f);
        young->centre = centre + b2Vec2(dir.x * size.x / 2, dir.y * size.y / 2);
        // Without this, a position gone non-finite on the first update would be put back at 0,0
        // instead of beside the parent.
        young->lastFiniteCentre = young->centre;
        young->fullness = share;
        foal->age = 0;
        young->SetState(kWildIdle, young->idleTime);
        if (recorded) {
            int own = creature->recordIndex, theirs = other->creature->recordIndex;
            foal->recordIndex = RecordBook::Add(false, 0, -1, own >= 0 ? own : -1, theirs >= 0 ? theirs : -1);
        }
        world->items.push_back(young);
    }
    world->PlaySoundAt("WildMating", 0, centre, 8, 100, 1.0f);
    matings += 1;
    other->matings += 1;
    CryOut();
    partner = nullptr;
    SetState(kWildRest, idleTime);
}

void WildAI::CryOut()
{
    // A cry needs an awake creature with a voice: a voiceSound of 0 is accepted, a voiceVolume of
    // 0 is not.
    if (!creature || !creature->IsAwake() || creature->voiceSound < 0 || creature->voiceVolume <= 0)
        return;
    World::instance->PlaySoundAt("", creature->voiceSound, centre, 10, creature->voiceVolume, creature->voicePitch);
}
