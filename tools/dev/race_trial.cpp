#include "tools/dev/race_trial.h"

#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRaceFrames = 6000; // a race nobody finishes ends here
constexpr int kStallFrames = 300; // the track's stall watch
constexpr float kOnItsBack = 1.5707964f;

// One frame of one runner; false once it no longer runs.
bool Follow(Horse* c, TrialRunner& r, int frame, int& still, float& mark)
{
    if (r.finishFrame >= 0 || r.broke)
        return false;
    if (!c->HasPhysics() || c->physicsBroken) {
        r.broke = true;
        return false;
    }
    if (std::fabs(std::remainder(c->limbs[0].body->GetAngle(), 2 * float(M_PI))) > kOnItsBack)
        r.fell = true;
    const float x = c->GetLeadingEdgeX();
    if (std::isfinite(x))
        r.progress = std::max(r.progress, x);
    r.frames = frame;
    if (r.progress >= kTrialLength) {
        r.finishFrame = frame;
        c->DestroyPhysics();
        return false;
    }
    if (r.progress > mark) {
        mark = r.progress + 0.125f;
        still = 0;
    } else if (++still > kStallFrames) {
        r.stalled = true;
    }
    // A stalled runner may still get going while others run.
    return !r.stalled;
}
} // namespace

std::unique_ptr<Horse> NewTrialHorse(const char* population)
{
    auto h = std::make_unique<Horse>();
    h->InitFromPopulation(population, 3, -1);
    h->age = 3;
    h->lifespan = std::max(h->lifespan, 20);
    h->hungry = h->tired = false;
    return h;
}

std::vector<TrialRunner> RunTrialHeat(const char* population, int trackKind)
{
    RaceTrack track;
    std::vector<std::unique_ptr<Horse>> horses;
    std::vector<TrialRunner> out(kTrialLanes);
    for (int i = 0; i < kTrialLanes; ++i) {
        horses.push_back(NewTrialHorse(population));
        track.creatures.push_back(horses.back().get());
        out[size_t(i)].genome = horses.back()->genome;
    }
    track.tvMode = true; // quiet, no name tags
    track.entrantCount = kTrialLanes;
    track.entries.assign(kTrialLanes, RaceEntry{});
    track.trackKind = trackKind;
    track.trackLength = kTrialLength;
    track.BuildRaceWorld();
    for (Horse* c : track.creatures)
        c->StartMoving(0);

    std::vector<int> still(kTrialLanes, 0);
    std::vector<float> mark(kTrialLanes, -1000);
    for (int f = 1; f <= kRaceFrames; ++f) {
        track.StepRaceWorld();
        bool running = false;
        for (size_t i = 0; i < size_t(kTrialLanes); ++i)
            running = Follow(track.creatures[i], out[i], f, still[i], mark[i]) || running;
        if (!running)
            break;
    }
    for (Horse* c : track.creatures)
        c->DestroyPhysics();
    track.creatures.clear();
    return out;
}

float TrialSpeed(const TrialRunner& runner)
{
    if (runner.finishFrame >= 0)
        return kTrialLength * 60.0f / float(runner.finishFrame);
    return runner.progress * 60.0f / float(std::max(1, runner.frames));
}
