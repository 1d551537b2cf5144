#pragma once
// The game's one random generator: a global 64-bit xorshift state (shifts 13, 7, 17).
// Creature bodies, item looks and the dealt names are built under seeds that
// callers set, save and restore, so every draw below advances the state exactly
// the stated number of steps and uses exactly the stated bits.
// Each thread has its own state: the game's thread keeps the game's sequence,
// and work handed to other threads brings its own (see RandomStreamScope).
#include <cstdint>
#include <vector>

struct Rng {
    uint64_t state = 1;
    uint64_t saved = 1;   // one level of PushRandomSeed / PopRandomSeed
    bool pushed = false;  // a push is waiting for its pop
};
extern thread_local Rng gRng;

// State from the 32-bit millisecond clock; 1 when the clock reads 0.
void SeedRandomFromClock();
// A stand-in for the clock above, or nullptr for the clock itself: the unit
// tests count instead, so that a test that loads a game draws the same each run.
// Returns the source it replaces.
using ClockSeedSource = uint64_t (*)();
ClockSeedSource SetClockSeedSource(ClockSeedSource source);
// A seed of 0 becomes 1 (zero is a fixed point of the step).
void SetRandomSeed(uint64_t seed);
// Saves the state and switches to seed as it is, 0 included. One level deep:
// a second push before the pop keeps the first saved state.
void PushRandomSeed(uint64_t seed);
// Back to the saved state; returns it.
uint64_t PopRandomSeed();
uint64_t GetRandomState();

// One step each unless noted. Integer draws take the full 64-bit state modulo n,
// float draws its low 16 bits as k / 65536.
uint64_t NextRandom();
int RandomInt(int n);                // 0..n-1; n below 1 gives 0
int RandomRange(int lo, int hi);     // lo..hi; hi below lo gives lo
bool RandomPercent(int percent);
bool OneIn(int n);                   // n <= 0: false without a step
bool RandomBool();
int RandomPick2(int a, int b);
int RandomPick3(int a, int b, int c);
int WeightedPick4(int weightA, int valueA, int weightB, int valueB,
                  int weightC, int valueC, int weightD, int valueD);
float WeightedPick4F(int weightA, float valueA, int weightB, float valueB,
                     int weightC, float valueC, int weightD, float valueD);
// (weight, value) pairs; with an odd count the last integer is a fallback no weight
// selects. The result is the last integer when no pair is chosen.
int WeightedPick(const int* list, int count);
float RandomFloat();                 // 0 <= u < 1
float RandomFloatRange(float a, float b);

// In place, from the end: count - 1 steps (none below 2 elements).
void Shuffle(int* values, int count);
// 0..n-1 put through Shuffle.
std::vector<int> ShuffledRange(int n);

// Draws on this thread come from stream until the scope ends; the stream then
// holds where it got to and the thread's own state is back. Work that runs the
// same way on any thread draws the same numbers.
class RandomStreamScope {
public:
    explicit RandomStreamScope(Rng& stream);
    ~RandomStreamScope();
    RandomStreamScope(const RandomStreamScope&) = delete;
    RandomStreamScope& operator=(const RandomStreamScope&) = delete;

private:
    Rng& stream;
    Rng threadState;
};
