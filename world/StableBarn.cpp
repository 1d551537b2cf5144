// The barn at home and at Surebreed Steeples: two horses mate in a short
// cut-scene that yields foals.
#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/Files.h"
#include "engine/Music.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "world/Stable.h"
#include "world/StableRules.h"
#include "world/World.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kFirstRibbon = 43, kLastRibbon = 46;
bool IsRibbon(int kind) { return kind >= kFirstRibbon && kind <= kLastRibbon; }
} // namespace

// Turns the horse toward the barn's middle, checks that it may breed and enters it as one of the
// pair; the scene starts once both places are filled. False means a refusal over the fee or a
// second stud, while an unfit horse gets a notice and true.
bool Stable::DropInBarn(Horse* c, int index)
{
    const Spot& barn = spots[kSpotBarn];
    const float middle = barn.x + barn.w / 2;
    const bool faceLeft = c->GetTorsoBase().x > middle;
    if (c->facingLeft != faceLeft) {
        c->facingLeft = faceLeft;
        // The body was built for the old facing, so it is made anew after the turn.
        if (c->HasPhysics() && physicsWorld) {
            c->DestroyPhysics();
            c->CreatePhysics(physicsWorld);
        }
    }
    const float line = barn.y + barn.h - 0.75f;
    const float bottom = c->GetBottomY();
    // Y grows downward, so this lifts a horse dropped too low. With the barn at y 2 and 3 high the
    // line is 4.25 and the limit 4.1875: a bottom at 4.5 moves up by 0.3125.
    if (bottom > line - 0.0625f && bottom > -100) {
        const b2Vec2 base = c->GetTorsoBase();
        c->SetPosition(base - b2Vec2(0, bottom - (line - 0.0625f)));
    }
    StableFlags.barnHintPending = false;
    if (stableIndex == kStableStuds) {
        if (!World::instance || World::instance->money < kStudFee) {
            SayPrice("Studding service is $%d firm", kStudFee);
            return false;
        }
        const bool studIn = (barnA && !barnA->playerOwned) || (barnB && !barnB->playerOwned);
        if (!c->playerOwned && studIn) {
            SayLine(StableFlags.studLineToggle ? "My barn is for studding only" : "Only one stud at a time please!",
                    false);
            StableFlags.studLineToggle = !StableFlags.studLineToggle;
            return false;
        }
    }
    const char* notice = nullptr;
    // The first reason that fits is the one shown. Living horses may breed from age 1 up to one
    // year before their lifespan.
    if (c->state == kHorseDead)
        notice = "Horse is dead!";
    else if (c->age == 0)
        notice = "Horse is too young!";
    else if (c->age >= c->lifespan)
        notice = "Horse is too old!";
    else if (c->hungry)
        notice = "Horse is too hungry!";
    else if (c->tired)
        notice = "Horse is too tired!";
    if (notice) {
        ShowNotice(14.5f, 5, 10, notice);
        return true;
    }
    if (!barnDoorFlag) {
        PlaySound("BarnDoorClose");
        barnDoorFlag = true;
    }
    const bool left = c->GetTorsoBase().x < middle;
    // These are references to the members, so assigning them fills the barn. The horse takes the
    // place of its own side; if that is taken it goes to the other, replacing whoever was there. A
    // horse already in the barn is not entered twice.
    Horse*& own = left ? barnA : barnB;
    Horse*& other = left ? barnB : barnA;
    if (own != c && other != c) {
        if (!own)
            own = c;
        else
            other = c;
    }
    if (Settings::logStables)
        Log("%s: %s goes into the barn", title.c_str(), LoggedName(c));
    // A third creature dropped on a full barn starts it as well.
    if (barnA && barnB) {
        // The fee was only checked on entry; it is checked again and charged here, when the pair
        // is complete.
        if (stableIndex == kStableStuds && !(World::instance && World::instance->money >= kStudFee))
            return false;
        if (stableIndex == kStableStuds)
            World::instance->GainMoney(-kStudFee, true);
        selectedCreature = -1;
        speechTimeLeft = 0;
        speechQueue.clear();
        state = kStableMating;
        stateFrames = 0;
    } else {
        QueueSpeechEvent(index, 11);
    }
    return true;
}

void Stable::StepBarn()
{
    stateFrames++;
    const bool fast = barnA && barnB &&
                      ((barnA->state == kHorseExcited && (barnB->state == kHorseNormal || barnB->state == kHorseExcited)) ||
                       (barnB->state == kHorseExcited && (barnA->state == kHorseNormal || barnA->state == kHorseExcited)));
    // An eager pair skips one frame in three: 30, 32, 33, 35 and so on, 1.5 times as fast, like
    // the sound. Both 30 and 150 divide by three, so neither key frame is skipped.
    if (stateFrames >= 30 && stateFrames < 150 && fast && stateFrames % 3 == 1)
        stateFrames++;
    if (stateFrames == 1) {
        foalBorn = false;
        for (Horse* c : creatures) {
            if (c == barnA || c == barnB)
                continue;
            const b2Vec2 base = c->GetTorsoBase();
            // Bystanders in front of the barn are moved to the yard. The offset points from the
            // new place back to the old one: a move from x 14 to 4 gives 10.
            if (base.x >= 11 && base.x < 20 && base.y >= 3 && base.y < 6.5f) {
                PlaceCreature(c, kSpotYard);
                c->glideOffset = base - c->GetTorsoBase();
            }
        }
    } else if (stateFrames == 30) {
        SetMusicVolume(0);
        PlaySound("BarnDoorClose");
        barnDoorFlag = false;
        mating = true;
        for (Horse* p : {barnA, barnB}) {
            if (!p) {
                mating = false;
                continue;
            }
            p->hidden = true;
            // A drunk partner falls asleep first and so fails the test below. Without mating the
            // scene still runs on, but brings no foals and tires nobody.
            if (p->state == kHorseDrunk)
                p->SetState(kHorseAsleep);
            if (p->state == kHorseDead || p->state == kHorseAsleep)
                mating = false;
        }
        if (mating)
            PlaySound("BarnMating", 100, 0, fast ? 1.5f : 1.0f);
    } else if (stateFrames == 150) {
        BreedFoals();
    } else if (stateFrames > 150 && stateFrames <= 180) {
        // The music returns over 30 frames: at frame 165 it is at half the player's setting.
        SetMusicVolume((stateFrames - 150) * Settings::music / 30);
    }
    if (stateFrames >= 180) {
        if (foalBorn && !creatures.empty()) {
            // BreedFoals adds the foals at the end of the list, so the last creature is the
            // youngest foal.
            creatures.back()->Vocalize();
            QueueSpeechEvent(int(creatures.size()) - 1, 2);
        }
        state = kStableIdle;
        stateFrames = 0;
    }
}

void Stable::BreedFoals()
{
    const Spot& barn = spots[kSpotBarn];
    const float middle = barn.x + barn.w / 2;
    const float bottom = barn.y + barn.h;
    int foals = 0;
    if (mating && barnA && barnB) {
        // The smaller litter size of the two decides; a lucky draw adds one foal once two nights
        // have passed.
        foals = std::min(barnA->litterSize, barnB->litterSize);
        if (RandomInt(20) == 0 && World::instance && World::instance->nights >= 2)
            foals++;
    }
    bool lost[2] = {false, false};
    Horse* partners[2] = {barnA, barnB};
    for (int k = 0; k < foals; ++k) {
        int given[kWearSlotCount];
        std::fill(given, given + kWearSlotCount, -1); // which partner gave the slot
        int items[kWearSlotCount];
        std::fill(items, items + kWearSlotCount, -1);
        for (int p = 0; p < 2; ++p) {
            Horse* parent = partners[p];
            // A parent in its last breeding year surely offers what it wears; a younger one
            // depends on a draw.
            if (!(parent->age == parent->lifespan - 1 || RandomInt(2) == 0))
                continue;
            for (int slot = 0; slot < kWearSlotCount; ++slot) {
                const int kind = parent->wornItems[slot];
                // Ribbons stay with the parent that wears them.
                if (kind < 0 || IsRibbon(kind))
                    continue;
                // When both parents offer something for a slot, a draw decides whether the second
                // one's item replaces the first's.
                if (items[slot] < 0 || RandomInt(2) == 0) {
                    items[slot] = kind;
                    given[slot] = p;
                }
            }
        }
        Horse* foal = new Horse;
        foal->InitFromParents(barnA, barnB);
        const int recA = barnA->recordIndex, recB = barnB->recordIndex;
        foal->recordIndex = RecordBook::Add(true, 0, 0, recA, recB);
        for (int slot = 0; slot < kWearSlotCount; ++slot)
            if (items[slot] >= 0 && foal->wornItems[slot] < 0 && !foal->Wear(items[slot]))
                given[slot] = -1;
        // Foals stand two units apart around the middle: one at -0.25, two at -1.25 and 0.75.
        foal->PlaceAt(middle - 0.25f - float(foals - 1) + 2.0f * float(k), bottom + 0.75f);
        foal->playerOwned = true;
        foal->tired = true;
        creatures.push_back(foal);
        if (physicsWorld)
            AddCreaturePhysics(foal);
        foalBorn = true;
        if (Settings::logStables)
            Log("%s foals %s from %s and %s", title.c_str(), LoggedName(foal), LoggedName(barnA),
                LoggedName(barnB));
        for (int slot = 0; slot < kWearSlotCount; ++slot) {
            if (given[slot] < 0)
                continue;
            // Taken off before the next foal is made, so one item cannot go to two foals of a
            // litter.
            partners[given[slot]]->wornItems[slot] = -1;
            lost[given[slot]] = true;
        }
    }
    for (int p = 0; p < 2; ++p) {
        Horse* parent = partners[p];
        if (!parent)
            continue;
        if (lost[p])
            parent->Rebuild();
        // Partners came in facing the middle, so the one facing left goes to the right side and
        // they still face each other.
        parent->PlaceAt(middle + (parent->facingLeft ? 2.5f : -2.5f), bottom - 0.75f);
        if (physicsWorld) {
            parent->DestroyPhysics();
            AddCreaturePhysics(parent);
        }
        if (mating) {
            if (parent->state == kHorseAsleep)
                parent->SetState(kHorseNormal);
            // A tired horse is turned away by DropInBarn, so it must sleep before it can breed
            // again.
            parent->MakeTired();
        }
        parent->hidden = false;
    }
    // Cleared only after both parents are placed and shown again; the next drop finds an empty
    // barn.
    barnA = barnB = nullptr;
    if (foals > 0)
        selectedCreature = int(creatures.size()) - 1;
    UnlockAchievement("mate");
    PlaySound("BarnDoorOpen");
    barnDoorFlag = true;
}
