// The saloon's TV: the race track's scene object runs a race without being
// entered; the saloon steps it at the chosen speed and draws it small.
#include "engine/Draw.h"
#include "places/Saloon.h"

namespace {
const uint32_t kDarkScreen = PackColour(17, 11, 3);
} // namespace

// Without a race track the set stays dark.
void Saloon::StartTv()
{
    raceTrack = nullptr;
    tvOn = 0;
}

void Saloon::StepTv() {}

void Saloon::StopTv() {}

bool Saloon::TvRunsWorld()
{
    return false;
}

void Saloon::DrawTv()
{
    FillRect(25, 23, 64, 36, kDarkScreen);
}
