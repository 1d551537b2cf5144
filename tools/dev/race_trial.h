// Heats of one population on the race track's own race world, headless (its
// step and iterations, no race rules pushing the runners): the developer pace
// measures and the racers' footing test share them.
#pragma once

#include "creatures/Horse.h"

#include <cstdio>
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
    float clothTop = 0;   // its number cloth's top above its feet at the start, units
    bool fell = false;    // its torso went past a quarter turn at some point
    bool stalled = false; // no progress for the stall watch's time
    bool broke = false;   // its physics broke
};

// A three-year-old of the population, fed, rested and far from old age.
std::unique_ptr<Horse> NewTrialHorse(const char* population);
// Makes any creature a trial horse: three years old, fed, rested, far from old age.
void ReadyForTrial(Horse& horse);
// Six horses of the population started together on a flat track of that kind.
std::vector<TrialRunner> RunTrialHeat(const char* population, int trackKind);
// The given horses (at most six, not owned) started together on a flat track
// of that kind; their physics is gone afterwards.
std::vector<TrialRunner> RunTrialHeat(const std::vector<Horse*>& horses, int trackKind);
// Units a second: over the whole track for a finisher, else its furthest
// progress over the frames it ran.
float TrialSpeed(const TrialRunner& runner);
// Progress over the most the legs' swing can explain: at most about 1 for a
// runner that steps (well below for feet that slip), above it for one gliding
// on the physics.
float TrialStrideRatio(const TrialRunner& runner);
// What a batch of runners did, counted as the pace measures count it: a runner
// stalled only when it also missed the line.
struct TrialTally {
    int n = 0, finished = 0, fell = 0, stalled = 0, broke = 0, glides = 0;
    std::vector<float> frames;  // finishers' frames to the line
    std::vector<float> speeds;  // TrialSpeed
    std::vector<float> strides; // TrialStrideRatio
    std::vector<float> heights; // drawn height standing at the start
    std::vector<float> clothTops; // the number cloth's top above the feet at the start
    void Add(const TrialRunner& runner);
    float MeanSpeed() const;
    float SlowestSpeed() const;
};
// A run's stride ratio above this glides on the physics.
constexpr float kGlideRatio = 1.1f;
// Writes a genome's reduced allele pairs in locus order ("ab " each), the
// developer tools' dump of what a runner carried.
void PrintAllelePairs(FILE* out, const Genome& genome);
// The middle value (the upper one of an even count); 0 for none.
float Median(std::vector<float> values);

// The number cloth's square as the torso draws it (the torso's pose, then
// the glide the drawing adds): its highest and lowest world y (y grows down).
void ClothSpan(const Horse& horse, float* top, float* bottom);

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
