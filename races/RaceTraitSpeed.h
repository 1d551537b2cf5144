#pragma once
// The speed rules both tracks apply to a runner once a second: its race traits
// (fast or slow starter, closer, catch-up, slacker, quitter, lazy, erratic)
// choose its speed factor for the next second.
#include <cstdint>
#include <functional>

class Horse;

struct TraitSpeedInput {
    uint32_t traits = 0;
    int second = 0;       // whole seconds since the start
    float progress = 0;   // how far the runner has come
    float length = 0;     // where the finish line is
    float gap = 0;        // how far the furthest runner is ahead of it
    int ahead = 0, behind = 0, others = 0;
};

// The speed factor for the next second (1 when no trait acts). The traits that
// act are added to activeTraits; show(trait) marks those the crowd should see.
// A quitter is stopped here.
float TraitSpeed(const TraitSpeedInput& in, Horse* runner, int& activeTraits, bool& lazySwitched,
                 const std::function<void(int)>& show);
