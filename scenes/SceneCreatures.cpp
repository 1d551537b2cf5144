/*
 * Places creatures in a scene's spots, picks among them by score or predicate, and sets up the
 * scene's npc. ChooseNpc scores the creatures and hands the winner to MakeNpc, which SpawnNpc also
 * uses for a new one; MakeNpc stores it in npc and keeps an earlier npc's genome in npcLook for
 * later ones to copy. PlaceCreature and StandsIn share StandingRoom, so both judge a spot by the
 * torso base.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/NameList.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kPlaceTries = 20;
constexpr float kPlaceShrink = 0.25f;
constexpr int kFirstHeadLocus = 140;
constexpr int kLastHeadLocus = 174;
constexpr int kNpcMarkLocus = 210;
constexpr float kNpcPostX = 2.25f;
constexpr float kNpcPostY = 10.5f;
constexpr int kSmartNpcScore = 100;
constexpr int kOtherNpcScore = 20;
} // namespace

namespace {
// The torso bases at which a creature's torso and feet (in its rest pose) stay
// inside the rectangle: a spot is meant for where creatures stand, and ours
// are tall. Along an axis where the creature cannot fit, its base keeps to the
// middle.
Rect StandingRoom(const Rect& r, const Horse& c)
{
    const float half = std::max(0.0f, c.torsoHalfLength);
    // Y grows downward, so this is how far the feet hang below the torso base. Only the bottom of
    // the room is raised by it: a spot 4 high and legs of 3 leave 1 for the base.
    const float legs = std::max(0.0f, c.bodyMaxY - c.torsoHeight);
    Rect room = r;
    if (r.w > 2 * half) {
        room.x = r.x + half;
        room.w = r.w - 2 * half;
    } else {
        room.x = r.x + r.w / 2;
        room.w = 0;
    }
    if (r.h > legs) {
        room.h = r.h - legs;
    } else {
        room.y = r.y + r.h / 2;
        room.h = 0;
    }
    return room;
}

// Room for rounding: a creature put on the room's edge stays in it.
constexpr float kStandingSlack = 0.01f;
} // namespace

bool StandsIn(const Horse& creature, const Spot& spot)
{
    const Rect room = StandingRoom(spot, creature);
    const b2Vec2 base = creature.GetTorsoBase();
    return base.x >= room.x - kStandingSlack && base.x <= room.x + room.w + kStandingSlack &&
           base.y >= room.y - kStandingSlack && base.y <= room.y + room.h + kStandingSlack;
}

void Location::PlaceCreature(Horse* creature, int spotIndex)
{
    if (!creature || spotIndex < 0 || spotIndex >= int(spots.size()))
        return;
    const Spot& s = spots[size_t(spotIndex)];
    const Rect r = StandingRoom(
        Rect{s.x + kPlaceShrink, s.y + kPlaceShrink, s.w - 2 * kPlaceShrink, s.h - 2 * kPlaceShrink}, *creature);
    // Each try draws a new point and asks for less distance to the other torso bases, from 1 unit
    // down to 0.05 on the twentieth. When all tries fail the creature stays where it was.
    for (int t = 0; t < kPlaceTries; ++t) {
        const float clearance = 1 - 0.05f * float(t);
        const b2Vec2 p = RandomPointInRect(r, 0);
        bool free = true;
        for (const Horse* other : creatures) {
            if (other == creature)
                continue;
            if ((other->GetTorsoBase() - p).LengthSquared() < clearance * clearance) {
                free = false;
                break;
            }
        }
        if (free) {
            creature->SetPosition(p);
            // A creature facing left is set a torso's length off the point: its base goes there.
            const b2Vec2 off = creature->GetTorsoBase() - p;
            // If p.x is 10 and the base lands at 12, off is 2, and placing at 8 brings the base
            // back to 10.
            if (off.LengthSquared() > 1e-6f)
                creature->SetPosition(p - off);
            return;
        }
    }
}

Horse* Location::PickBestCreature(const std::function<int(Horse*)>& score)
{
    // Starting at 0 keeps negative scores out but lets zeros tie. Scores of 3, 5, 5 and -1 leave
    // the two fives, and one of them is drawn at random.
    int best = 0;
    std::vector<Horse*> candidates;
    for (Horse* c : creatures) {
        const int s = score(c);
        if (s > best) {
            best = s;
            candidates.assign(1, c);
        } else if (s == best) {
            candidates.push_back(c);
        }
    }
    if (candidates.empty())
        return nullptr;
    return candidates[size_t(RandomInt(int(candidates.size())))];
}

Horse* Location::PickRandomCreature(const std::function<bool(Horse*)>& predicate)
{
    std::vector<Horse*> matching;
    for (Horse* c : creatures)
        if (predicate(c))
            matching.push_back(c);
    if (matching.empty())
        return nullptr;
    return matching[size_t(RandomInt(int(matching.size())))];
}

Horse* Location::SpawnNpc(const char* name, int stableIndex, uint32_t avoidColour)
{
    Horse* c = new Horse;
    c->avoidColour = avoidColour;
    c->InitFromPopulation("human", RandomInt(5) + 1, -1);
    c->recordIndex = RecordBook::Add(false, stableIndex, stableIndex, -1, -1);
    c->voiceProfile = 0;
    RecordBook::SetName(c->recordIndex, name ? name : "");
    creatures.push_back(c);
    MakeNpc(int(creatures.size()) - 1);
    return c;
}

void Location::MakeNpc(int index)
{
    if (index < 0 || index >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(index)];
    // The look is copied once, from the npc in place before this call, and the call that takes the
    // copy leaves c's genome alone. Later calls stamp it on creatures that are neither smart nor
    // dead.
    if (!npcLook) {
        if (npc) {
            npcLook = new uint8_t[kGenomeBytes];
            std::memcpy(npcLook, npc->genome.alleles, kGenomeBytes);
        }
    } else if (!c->IsSmart() && c->state != kHorseDead) {
        // Both copies of the genome get loci 140 to 174, which is 35 alleles, and the mark at 210;
        // Rebuild runs once both are written.
        for (int copy = 0; copy < 2; ++copy) {
            uint8_t* alleles = c->genome.alleles + copy * kLocusCount;
            std::memcpy(alleles + kFirstHeadLocus, npcLook + copy * kLocusCount + kFirstHeadLocus,
                        kLastHeadLocus - kFirstHeadLocus + 1);
            alleles[kNpcMarkLocus] = 1;
        }
        c->Rebuild();
    }
    if (std::string(CreatureName(c)) == "Horse" && RecordBook::Valid(c->recordIndex))
        RecordBook::SetName(c->recordIndex, NameList::Next());
    c->playerOwned = false;
    c->hungry = false;
    c->isNpc = true;
    c->tired = false;
    // Bodies built while facing left do not fit the turned creature, so they are made anew. A
    // creature without bodies keeps its facing here.
    if (c->facingLeft && c->HasPhysics()) {
        c->facingLeft = false;
        c->DestroyPhysics();
        AddCreaturePhysics(c);
    }
    npc = c;
}

Horse* Location::ChooseNpc(bool pickIfNone)
{
    if (!npc && pickIfNone && !creatures.empty()) {
        int chosen = -1;
        // Only a score above 0 wins, so smart creatures must be within 100 units of the post and
        // others within 20. A smart one 30 away scores 70 and beats another 5 away with 15.
        float bestScore = 0;
        const b2Vec2 post = spots.size() > kSpotNpc
                                ? b2Vec2(spots[kSpotNpc].x + spots[kSpotNpc].w / 2, spots[kSpotNpc].y + spots[kSpotNpc].h / 2)
                                : b2Vec2(0, 0);
        for (size_t i = 0; i < creatures.size(); ++i) {
            const Horse* c = creatures[i];
            if (c->playerOwned || !c->IsAwake())
                continue;
            float score = float(c->IsSmart() ? kSmartNpcScore : kOtherNpcScore) - (c->GetTorsoBase() - post).Length();
            if (score > bestScore) {
                bestScore = score;
                chosen = int(i);
            }
        }
        if (chosen >= 0) {
            MakeNpc(chosen);
            QueueSpeechEvent(chosen, kSpeechInCharge);
        }
    }
    // Runs on every call, so an npc chosen earlier is also put back at its post with its state
    // reset.
    if (npc) {
        npc->SetState(kHorseNormal);
        npc->hungry = false;
        npc->tired = false;
        npc->isNpc = true;
        npc->facingLeft = false;
        npc->PlaceAt(kNpcPostX, kNpcPostY);
    }
    return npc;
}

bool IsRaceEligible(Horse* creature, int raceType)
{
    if (!creature || !RecordBook::Valid(creature->recordIndex))
        return true;
    const HorseRecord* r = RecordBook::Get(creature->recordIndex);
    const int wins = r->wins, races = r->races;
    if (raceType == 5 || raceType == 6)
        return wins >= 2;
    // With a lifespan of 20, a creature with two wins passes this test at age 17 but not at 18.
    if (wins >= 3 || (wins == 2 && creature->age >= creature->lifespan - 2))
        return false;
    switch (raceType) {
    case 2: return wins >= 1;
    case 3: return wins >= 1 || races == 0;
    case 4: return races >= 2 && wins == 0 && creature->raceBails < 2;
    case 7: return races == 0;
    case 8: return races >= 2 && creature->raceBails >= 2 && wins <= 1;
    default: return true;
    }
}
