// Developer measure of how fast the island's horses walk, headless:
//  - on the race track: six at a time on the flat starter track's lanes, in
//    the track's own race world (its step and iterations), no race rules
//    pushing them; the frames each needs for a 25-unit race, its speed and
//    whether it fell over or stalled;
//  - in the power plant's wheel: one runner alone in a copy of the plant's
//    turbine (rim, disc, axle, damping), how fast it turns the wheel.
//
//   gait_run <program folder> [horses per population] [seed] [population ...]
//
// Columns: runners, how many crossed the line within 6000 frames, their median
// frames, the mean speed in units a second (a non-finisher's by its progress),
// the slowest, how many went past a quarter turn, stalled short of the line or
// broke; the median stride ratio (progress over the most the legs' swing can
// explain: 1 at best for a walk) and how many runs glide past 1.1 (speed the legs do not
// make, not to be counted as a faster horse); then the median turn of the wheel
// in degrees a second, how many runners turn it faster than the 10 degrees a
// second the plant's spin needs, and how many ended up on their back in it;
// last, of ten pairs of runners dropped in together, how many bring the
// plant's power on within a minute; how many, alone on a place's floor, walk
// two units in ten seconds; and the median of the pairs' highest spin within
// that minute (the power comes on at 70); last, the runners' median drawn
// height standing at the start, in units (a lane band is 1.875 with four lanes),
// and the median top of their number cloths above their feet there.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "places/PowerPlant.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"
#include "tools/dev/race_trial.h"
#include "scenes/Location.h"
#include "scenes/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWheelFrames = 1800;
constexpr int kWheelSettle = 300;   // the runner finds its feet first
constexpr float kTenDegrees = 0.17453294f;
constexpr int kPlantTries = 10;
constexpr int kPlaceWalkSteps = 600;
constexpr float kPlaceWalkDistance = 2.0f;
constexpr int kPlantMinute = 3600;
const int kPlantRunners = std::getenv("GAIT_PLANT_RUNNERS") ? std::atoi(std::getenv("GAIT_PLANT_RUNNERS")) : 2;
const int kDropGap = std::getenv("GAIT_DROP_GAP") ? std::atoi(std::getenv("GAIT_DROP_GAP")) : 180;
const float kDropOffset = std::getenv("GAIT_DROP_OFFSET") ? float(std::atof(std::getenv("GAIT_DROP_OFFSET"))) : -1.0f;

const char* const kPopulations[] = {"horse", "wild horse", "pony", "fest horse", "crazy horse"};

struct WheelRun {
    float turn = 0;    // degrees a second, after the runner settled
    bool over = false; // its back toward the wheel's axle at the end
    int powerFrame = -1;
    float peakSpin = 0; // the most the plant's spin reached within a minute
};

// Whether the torso's up points away from the axle: a runner on its back.
bool OnItsBack(const Horse& h, b2Vec2 centre)
{
    const b2Body* torso = h.limbs[0].body;
    const b2Vec2 up = torso->GetWorldVector(b2Vec2(0, -1));
    return b2Dot(up, centre - torso->GetPosition()) < 0;
}

// GAIT_TRACE: where the runner is on the rim (degrees from the bottom, + ahead
// of it), how far its torso leans from the rim's up, and the wheel's turn.
void TraceWheel(int frame, const Horse& h, const b2Body& wheel, b2Vec2 centre)
{
    const b2Body* torso = h.limbs[0].body;
    const b2Vec2 d = torso->GetWorldCenter() - centre;
    const float place = std::atan2(d.x, d.y);
    const b2Vec2 up = torso->GetWorldVector(b2Vec2(0, -1));
    const float lean = std::atan2(up.x, -up.y) + place;
    std::printf("  wheel f %4d  place %6.1f  lean %6.1f  turn %6.1f\n", frame, place * 57.29578f,
                lean * 57.29578f, wheel.GetAngularVelocity() * 57.29578f);
}

// Runners in a copy of the power plant's turbine: the first runner's mean turn
// in degrees a second after it has settled, whether it lies on its back at the
// end, and the frame the plant's spin (its own integrator, from rest) first
// reaches the power, -1 never.
WheelRun RunWheel(const char* population, int runners = 1, int frames = kWheelSettle + kWheelFrames)
{
    b2World* world = PhysCreateWorld(b2Vec2(0, 10));
    Location rules;
    world->SetContactFilter(&rules);
    const int group = 1;
    const b2Vec2 centre(PowerPlant::kWheelX, PowerPlant::kWheelY);
    b2Body* ground = PhysCreateBody(world, b2Vec2(0, 0), true);
    b2Body* wheel = PhysCreateBody(world, centre, false);
    constexpr int kRimPoints = 32;
    b2Vec2 rim[kRimPoints];
    for (int i = 0; i < kRimPoints; ++i) {
        const float a = float(i) * 2 * float(M_PI) / kRimPoints;
        rim[i] = b2Vec2(PowerPlant::kWheelRadius * std::cos(a), -PowerPlant::kWheelRadius * std::sin(a));
    }
    if (b2Fixture* f = PhysAddChain(wheel, rim, kRimPoints, 0.65f, 0, true))
        PhysSetFixtureFilter(f, group, 1, 255);
    if (b2Fixture* disc = PhysAddCircle(wheel, b2Vec2(0, 0), PowerPlant::kWheelRadius, 0.4f, 1, 0))
        PhysSetFixtureFilter(disc, 0, 0, 0);
    PhysAddRevoluteJoint(ground, wheel, centre, 0, 0, false);
    wheel->SetAngularDamping(0.13f);

    // A player drops one runner, then the next a few seconds later beside it.
    std::vector<std::unique_ptr<Horse>> horses;
    auto drop = [&](int i) {
        horses.push_back(NewTrialHorse(population));
        Horse& h = *horses.back();
        h.SetPosition(centre + b2Vec2(kDropOffset * float(i), 0));
        h.CreatePhysics(world);
        h.SetCollisionLayer(group, 0);
        h.StartMoving(0);
    };
    WheelRun run;
    float turned = 0, spin = 0;
    const bool trace = std::getenv("GAIT_TRACE") != nullptr;
    for (int f = 0; f < frames; ++f) {
        if (f % kDropGap == 0 && f / kDropGap < runners)
            drop(f / kDropGap);
        if (trace && f % 30 == 0)
            for (auto& h : horses)
                if (h->HasPhysics())
                    TraceWheel(f, *h, *wheel, centre);
        world->Step(kSceneStep, kSceneVelocityIterations, kScenePositionIterations);
        for (auto& h : horses) {
            h->Update(true);
            h->stamina = h->staminaMax; // the plant refills its runners
            if (h->bodyChanged) {
                h->CreatePhysics(world);
                h->SetCollisionLayer(group, 0);
                h->bodyChanged = false;
            }
        }
        spin = StepTurbineSpin(spin, wheel->GetAngularVelocity(), 80);
        if (run.powerFrame < 0 && std::fabs(spin) >= 70)
            run.powerFrame = f;
        if (f < kPlantMinute)
            run.peakSpin = std::max(run.peakSpin, std::fabs(spin));
        if (f >= kWheelSettle && f < kWheelSettle + kWheelFrames)
            turned += wheel->GetAngularVelocity() / 60.0f;
    }
    run.over = horses[0]->HasPhysics() && OnItsBack(*horses[0], centre);
    for (auto& h : horses)
        h->DestroyPhysics();
    delete world;
    run.turn = std::fabs(turned) / (float(kWheelFrames) / 60.0f) / kTenDegrees * 10.0f;
    return run;
}

// One creature alone on a place's flat floor, started as a place starts it:
// whether it walks two units in ten seconds.
bool WalksInAPlace(const char* population)
{
    CreatureSandbox sandbox;
    Horse* h = sandbox.AddFromPopulation(population, 10.0f);
    h->StartMoving(0);
    const float startX = h->limbs[0].body->GetWorldCenter().x;
    for (int i = 0; i < kPlaceWalkSteps; ++i) {
        sandbox.Step();
        if (!h->HasPhysics() || h->physicsBroken)
            return false;
    }
    const float travelled = h->limbs[0].body->GetWorldCenter().x - startX;
    if (std::getenv("GAIT_TRACE"))
        std::printf("  place walk %.2f, torso at %.0f degrees\n", travelled,
                    h->limbs[0].body->GetAngle() * 57.29578f);
    return std::fabs(travelled) >= kPlaceWalkDistance;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gait_run <program folder> [horses per population] [seed] [population ...]\n");
        return 2;
    }
    const int count = argc > 2 ? std::max(kTrialLanes, std::atoi(argv[2])) : 30;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    std::vector<std::string> populations(std::begin(kPopulations), std::end(kPopulations));
    if (argc > 4)
        populations.assign(argv + 4, argv + argc);

    std::printf("%-12s %5s %8s %8s %8s %8s %6s %6s %6s %6s %6s | %9s %9s %5s %6s %6s %5s %6s %6s\n", "population", "n", "finished",
                "frames", "u/s", "u/s min", "fell", "stall", "broke", "stride", "glide", "wheel d/s", "climbs",
                "over", "lit", "walk", "spin", "height", "cloth");
    for (const std::string& name : populations) {
        const char* population = name.c_str();
        // Each population's heats and wheel runs start from the same draw,
        // whichever populations run before it.
        SetRandomSeed(seed);
        TrialTally races;
        for (int heat = 0; heat * kTrialLanes < count; ++heat)
            for (const TrialRunner& r : RunTrialHeat(population, kTrackStandard))
                races.Add(r);
        std::vector<float> turns;
        int climbs = 0, over = 0;
        SetRandomSeed(seed + 1);
        // GAIT_RACES_ONLY=1 skips the wheel, the plant and the places: a quick look at a racer's shape.
        const bool racesOnly = std::getenv("GAIT_RACES_ONLY") != nullptr;
        for (int i = 0; i < (racesOnly ? 0 : count / 2); ++i) {
            const WheelRun run = RunWheel(population);
            turns.push_back(run.turn);
            climbs += run.turn > 10.0f;
            over += run.over;
        }
        // Two runners dropped in together: how often the plant's power comes
        // on within a minute.
        int lit = 0;
        std::vector<float> peaks;
        for (int i = 0; i < (racesOnly ? 0 : kPlantTries); ++i) {
            const WheelRun run = RunWheel(population, kPlantRunners, kPlantMinute);
            lit += run.powerFrame >= 0 && run.powerFrame < kPlantMinute;
            peaks.push_back(run.peakSpin);
            if (std::getenv("GAIT_TRACE"))
                std::printf("  plant pair %d: turn %.1f, power at frame %d\n", i, run.turn, run.powerFrame);
        }
        int placeWalkers = 0;
        for (int i = 0; i < (racesOnly ? 0 : count); ++i)
            placeWalkers += WalksInAPlace(population);
        std::printf("%-12s %5d %8d %8.0f %8.2f %8.2f %6d %6d %6d %6.2f %6d | %9.1f %6d/%-2d %5d %3d/%d %4d/%d %5.0f %6.2f %6.2f\n", population,
                    races.n, races.finished, Median(races.frames), races.MeanSpeed(), races.SlowestSpeed(),
                    races.fell, races.stalled, races.broke, Median(races.strides), races.glides, Median(turns),
                    climbs, int(turns.size()), over, lit, kPlantTries, placeWalkers, count, Median(peaks),
                    Median(races.heights), Median(races.clothTops));
    }
    return 0;
}
