// The old track's speed rules: the race track's, without lane drift, handicaps
// or tiredness, and with turning round allowed in any race.
#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/SpeechTable.h"
#include "engine/Random.h"
#include "races/AbandonedTrack.h"
#include "races/RaceTraitSpeed.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kStalledFrames = 180;
} // namespace

void AbandonedTrack::ShowTrait(int i, int bit)
{
    if (i < 0 || i >= int(creatures.size()) || i >= int(entries.size()))
        return;
    AbandonedTrackEntry& e = entries[size_t(i)];
    if (bit != 0 && (e.shownTraits & bit))
        return;
    e.shownTraits |= bit;
    Horse* c = creatures[size_t(i)];
    c->Vocalize();
    EmitExclaim(c);
}

void AbandonedTrack::TurnAround(int i)
{
    Horse* c = creatures[size_t(i)];
    if (!c->HasPhysics())
        return;
    // Position and lowest point come from the body, so both are read before it is destroyed; the
    // new body is then built facing the other way.
    const b2Vec2 root = c->limbs[0].body->GetPosition();
    const float floor = c->GetBottomY();
    c->DestroyPhysics();
    c->facingLeft = !c->facingLeft;
    c->PlaceAt(root.x, floor);
    AddCreaturePhysics(c);
    c->StartMoving(0);
    c->Update(false);
    ShowTrait(i, 0);
}

void AbandonedTrack::ApplyRaceTraits(int i)
{
    // One pass a second: frames 1, 61 and 121 go through and become seconds 0, 1 and 2 below.
    if (stateFrames % 60 != 1 || i < 0 || i >= int(creatures.size()) || i >= int(entries.size()))
        return;
    const int s = (stateFrames - 1) / 60;
    // A world position like progressX, not the length of the track.
    const float L = finishX;
    Horse* c = creatures[size_t(i)];
    AbandonedTrackEntry& e = entries[size_t(i)];
    const float p = e.progressX;
    const uint32_t t = c->traits;

    int ahead = 0, behind = 0;
    float gap = 0;
    const int runners = int(std::min(creatures.size(), entries.size()));
    for (int k = 0; k < runners; k++) {
        if (k == i)
            continue;
        const float d = entries[size_t(k)].progressX - p;
        ahead += d > 1;
        behind += d < -1;
        // The distance to whoever is farthest ahead, 0 for the leader. With this runner at 20 and
        // others at 22, 20.5 and 18, one is ahead, one behind and the gap is 2.
        gap = std::max(gap, d);
    }
    const int others = runners - 1;
    e.activeTraits = 0;

    const bool turned = c->facingLeft;
    // From second 3 on: one chance in 500 while still gaining ground, but one in 10 once turned,
    // so a runner facing back soon turns round again.
    if ((t & kTraitTurnsAround) && s > 2 && (turned || e.stallFrames < 30) && RandomInt(turned ? 10 : 500) == 0) {
        TurnAround(i);
        return;
    }
    const TraitSpeedInput in{t, s, p, L, gap, ahead, behind, others};
    c->speedFactor = TraitSpeed(in, c, e.activeTraits, e.lazySwitched, [this, i](int trait) { ShowTrait(i, trait); });

    if (s == 10 && p > 3 && p < L - 5)
        QueueSpeechEvent(i, e.stallFrames > kStalledFrames ? kSpeechNotGood : kSpeechRacing);
}
