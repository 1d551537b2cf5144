// The saloon's TV: the race track's scene object runs a race without being
// entered; the saloon steps it at the chosen speed, the island along with it
// when the race lets the island run, and draws it a fifth of its size.
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Sound.h"
#include "engine/Transform.h"
#include "places/Saloon.h"
#include "places/SaloonTables.h"
#include "races/RaceTrack.h"
#include "world/World.h"

namespace {
const uint32_t kOrange = PackColour(255, 175, 64);
const uint32_t kDarkScreen = PackColour(17, 11, 3);
constexpr float kTvX = 25, kTvY = 23, kTvW = 64, kTvH = 36;
constexpr float kTvScale = kTvW / 320;
constexpr float kCoverRight = 289;

// Runs its body with sound effects held back, then restores what was before.
template <typename Body>
void Silently(Body body)
{
    const bool was = SoundSuspendFlag();
    SetSoundSuspended(true);
    body();
    SetSoundSuspended(was);
}
} // namespace

void Saloon::StartTv()
{
    tvRestart = false;
    raceTrack = World::instance ? dynamic_cast<RaceTrack*>(World::instance->PlaceAt(kPlaceRaceTrack)) : nullptr;
    if (!raceTrack) {
        tvOn = 0;
        return;
    }
    Silently([this] { raceTrack->StartTvRace(); });
}

void Saloon::StepTv()
{
    if (tvRestart)
        StartTv();
    if (tvOn != 1 || !raceTrack || tvSpeed < 0 || tvSpeed >= kSaloonTvSpeeds)
        return;
    for (int i = 0; i < SaloonTvSteps[tvSpeed]; ++i) {
        if (raceTrack->RunsWorld() && World::instance)
            World::instance->Tick(false);
        Silently([this] { raceTrack->Update(); });
    }
}

void Saloon::StopTv()
{
    if (raceTrack)
        raceTrack->ClearRace();
}

// Runs before every save made in the saloon. The TV's race borrows runners
// that belong to the stables and the island; handed back first, they are not
// written a second time in the race track's record.
void Saloon::Leave()
{
    if (!raceTrack)
        return;
    StopTv();
    tvRestart = true;
}

bool Saloon::TvRunsWorld()
{
    return raceTrack && raceTrack->RunsWorld();
}

void Saloon::DrawTv()
{
    if (tvOn != 1 || !raceTrack) {
        FillRect(kTvX, kTvY, kTvW, kTvH, kDarkScreen);
        return;
    }
    PushTransform(b2Vec2(kTvX, kTvY), 0, b2Vec2(kTvScale, kTvScale));
    raceTrack->Draw();
    PopTransform();
    // Whatever the race drew outside the set is painted over.
    const float left = -float(App::marginX);
    FillRect(left, -177, kCoverRight - left, kTvY + 177, kOrange);
    FillRect(left, kTvY + kTvH, kCoverRight - left, 259 - (kTvY + kTvH), kOrange);
    FillRect(left, kTvY, kTvX - left, kTvH, kOrange);
    FillRect(kTvX + kTvW, kTvY, kCoverRight - (kTvX + kTvW), kTvH, kOrange);
}
