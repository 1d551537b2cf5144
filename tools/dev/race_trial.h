// Heats of one population on the race track's own race world, headless (its
// step and iterations, no race rules pushing the runners): the developer pace
// measures and the racers' footing test share them.
#pragma once

#include "creatures/Horse.h"

#include <memory>
#include <vector>

constexpr float kTrialLength = 25.0f;
constexpr int kTrialLanes = 6;

struct TrialRunner {
    Genome genome{};
    int finishFrame = -1; // frame its leading edge reached the line
    int frames = 0;       // frames it ran: to the line, or to the end of the heat
    float progress = 0;   // furthest leading edge
    float start = 0;      // leading edge at the start
    float swing = 0;      // units its legs' swing explains at most: every leg's back swing
    float height = 0;     // drawn height standing at the start, units
    bool fell = false;    // its torso went past a quarter turn at some point
    bool stalled = false; // no progress for the stall watch's time
    bool broke = false;   // its physics broke
};

// A three-year-old of the population, fed, rested and far from old age.
std::unique_ptr<Horse> NewTrialHorse(const char* population);
// Six horses of the population started together on a flat track of that kind.
std::vector<TrialRunner> RunTrialHeat(const char* population, int trackKind);
// Units a second: over the whole track for a finisher, else its furthest
// progress over the frames it ran.
float TrialSpeed(const TrialRunner& runner);
// Progress over the most the legs' swing can explain: at most about 1 for a
// runner that steps (well below for feet that slip), above it for one gliding
// on the physics.
float TrialStrideRatio(const TrialRunner& runner);
// Follows the swing of a horse's walking legs: each leg's turn at its hip,
// times its reach from the hip, over two (a leg carries the body on the back
// half of its swing only), added over the legs (legs in turn carry the body
// one after the other).
struct LegSwingMeter {
    std::vector<float> reach, lastAngle, swept;
    void Start(const Horse& horse);
    // Adds this frame's swing; returns what all the legs explain so far.
    float Step(const Horse& horse);
};
