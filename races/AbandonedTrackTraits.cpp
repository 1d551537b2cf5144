// The old track's speed rules: the race track's, without lane drift, handicaps
// or tiredness, and with turning round allowed in any race.
#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/SpeechTable.h"
#include "engine/Random.h"
#include "races/AbandonedTrack.h"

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
    if (stateFrames % 60 != 1 || i < 0 || i >= int(creatures.size()) || i >= int(entries.size()))
        return;
    const int s = (stateFrames - 1) / 60;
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
        gap = std::max(gap, d);
    }
    const int others = runners - 1;
    e.activeTraits = 0;

    float speed = 1.0f;
    const bool turned = c->facingLeft;
    if ((t & kTraitTurnsAround) && s > 2 && (turned || e.stallFrames < 30) && RandomInt(turned ? 10 : 500) == 0) {
        TurnAround(i);
        return;
    }
    if ((t & kTraitFastStarter) && s == 0 && RandomInt(2) == 0) {
        speed = RandomFloatRange(1.25f, 1.75f);
        e.activeTraits |= int(kTraitFastStarter);
    } else if ((t & kTraitSlowStarter) && s < 5) {
        speed = float(s + 5) * 0.1f;
        e.activeTraits |= int(kTraitSlowStarter);
    } else if ((t & kTraitCloser) && p > L - 5) {
        speed = RandomFloatRange(1.2f, 1.4f);
        e.activeTraits |= int(kTraitCloser);
        ShowTrait(i, int(kTraitCloser));
    } else if (p > L - 1 && RandomInt(8) == 0) {
        speed = RandomFloatRange(1.5f, 2.5f);
        ShowTrait(i, int(kTraitCloser));
    } else if ((t & kTraitCatchUp) && gap > 0.5f && s > 4) {
        speed = std::min(1 + (gap - 0.5f) * 0.05f, 1.35f);
        e.activeTraits |= int(kTraitCatchUp);
        ShowTrait(i, int(kTraitCatchUp));
    } else if ((t & kTraitSlacker) && s >= 5 && others > 0 && behind == others) {
        speed = RandomFloatRange(0.7f, 0.9f);
        e.activeTraits |= int(kTraitSlacker);
        ShowTrait(i, int(kTraitSlacker));
    } else if ((t & kTraitQuitter) && c->motionMode == kMotionGait &&
               ((s >= 8 && others > 0 && ahead == others) || RandomInt(1000) == 0)) {
        c->StopMoving();
        e.activeTraits |= int(kTraitQuitter);
        ShowTrait(i, int(kTraitQuitter));
    } else if ((t & kTraitLazy) && !e.lazySwitched) {
        speed = 0.75f;
        e.activeTraits |= int(kTraitLazy);
        if (RandomInt(8) == 0)
            e.lazySwitched = true;
    } else if (t & kTraitLazy) {
        ShowTrait(i, int(kTraitLazy));
        speed = 1.1f;
    } else if ((t & kTraitErratic) && RandomInt(2) == 0) {
        speed = RandomBool() ? 0.85f : 1.15f;
    } else if (t & kTraitErratic) {
        speed = c->speedFactor;
    }
    c->speedFactor = speed;

    if (s == 10 && p > 3 && p < L - 5)
        QueueSpeechEvent(i, e.stallFrames > kStalledFrames ? kSpeechNotGood : kSpeechRacing);
}
