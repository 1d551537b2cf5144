/*
 * Draws pseudo-random numbers from the calling thread's gRng. Draws go through Step, which
 * advances the state, and then reduce the new state to an integer, a float or a choice. The number
 * and order of calls therefore decide all later results, and RandomInt and RandomRange take their
 * step even when the range is empty. A pushed seed or a RandomStreamScope swaps the state for a
 * while and then puts the old one back.
 */
#include "engine/Random.h"

#include "engine/Files.h"

#include <cassert>
#include <utility>

thread_local Rng gRng;

namespace {
constexpr float kUnitScale = 1.0f / 65536.0f;

uint64_t Step()
{
    uint64_t x = gRng.state;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    gRng.state = x;
    return x;
}

// The full 64-bit state, never cut to 32 bits first; n >= 1.
int Mod(uint64_t x, int64_t n)
{
    return int(x % uint64_t(n));
}

float UnitFloat(uint64_t x)
{
    // The largest result is 65535 / 65536, which a float holds exactly, so 1 is never reached.
    return float(x & 0xFFFF) * kUnitScale;
}

// A total below 1 cannot be divided by; it chooses as a draw of 0 would.
int WeightedRoll(int64_t total)
{
    uint64_t x = Step();
    return total >= 1 ? Mod(x, total) : 0;
}

// Compares r with the running sums. For weights 2, 3, 4, 1 and r = 5: not below 2, not below 5,
// but below 9, so the answer is 2. With all weights zero, r is 0 and the last choice is taken.
int PickOfFour(int r, int weightA, int weightB, int weightC)
{
    if (r < weightA)
        return 0;
    if (r < weightA + weightB)
        return 1;
    if (r < weightA + weightB + weightC)
        return 2;
    return 3;
}
} // namespace

namespace {
ClockSeedSource gClockSeedSource = nullptr;
} // namespace

ClockSeedSource SetClockSeedSource(ClockSeedSource source)
{
    return std::exchange(gClockSeedSource, source);
}

void SeedRandomFromClock()
{
    SetRandomSeed(gClockSeedSource ? gClockSeedSource() : GetTimeMs());
}

void SetRandomSeed(uint64_t seed)
{
    gRng.state = seed != 0 ? seed : 1;
}

void PushRandomSeed(uint64_t seed)
{
    // Overwriting the saved state would lose the game's ongoing sequence for good.
    assert(!gRng.pushed && "PushRandomSeed twice without PopRandomSeed");
    if (!gRng.pushed)
        gRng.saved = gRng.state;
    gRng.pushed = true;
    gRng.state = seed;
}

uint64_t PopRandomSeed()
{
    gRng.state = gRng.saved;
    gRng.pushed = false;
    return gRng.state;
}

uint64_t GetRandomState()
{
    return gRng.state;
}

uint64_t NextRandom()
{
    return Step();
}

int RandomInt(int n)
{
    uint64_t x = Step();
    return n >= 1 ? Mod(x, n) : 0;
}

int RandomRange(int lo, int hi)
{
    uint64_t x = Step();
    // Widened first, because the span can pass the range of int, for instance from -2000000000 to
    // 2000000000.
    int64_t span = int64_t(hi) - lo + 1;
    if (span < 1)
        return lo;
    return int(lo + int64_t(Mod(x, span)));
}

bool RandomPercent(int percent)
{
    // The roll is 0..99: 30 passes on 0..29, 0 or less never passes, 100 or more always does.
    return Mod(Step(), 100) < percent;
}

bool OneIn(int n)
{
    if (n <= 0)
        return false;
    return Mod(Step(), n) == 0;
}

bool RandomBool()
{
    return (Step() & 1) == 0;
}

int RandomPick2(int a, int b)
{
    return (Step() & 1) == 0 ? a : b;
}

int RandomPick3(int a, int b, int c)
{
    switch (Mod(Step(), 3)) {
    case 0:
        return a;
    case 1:
        return b;
    default:
        return c;
    }
}

int WeightedPick4(int weightA, int valueA, int weightB, int valueB,
                  int weightC, int valueC, int weightD, int valueD)
{
    int64_t total = int64_t(weightA) + weightB + weightC + weightD;
    const int values[4] = {valueA, valueB, valueC, valueD};
    return values[PickOfFour(WeightedRoll(total), weightA, weightB, weightC)];
}

float WeightedPick4F(int weightA, float valueA, int weightB, float valueB,
                     int weightC, float valueC, int weightD, float valueD)
{
    int64_t total = int64_t(weightA) + weightB + weightC + weightD;
    const float values[4] = {valueA, valueB, valueC, valueD};
    return values[PickOfFour(WeightedRoll(total), weightA, weightB, weightC)];
}

int WeightedPick(const int* list, int count)
{
    if (!list || count < 1)
        return 0;
    int64_t total = 0;
    for (int i = 0; i < count - 1; i += 2)
        total += list[i];
    int r = WeightedRoll(total);
    for (int i = 0; i + 1 < count; i += 2) {
        // The list 3, 10, 1, 20 has a total of 4. A roll of 3 is not below 3, drops to 0, is then
        // below 1, and gives 20.
        if (r < list[i])
            return list[i + 1];
        r -= list[i];
    }
    return list[count - 1];
}

float RandomFloat()
{
    return UnitFloat(Step());
}

float RandomFloatRange(float a, float b)
{
    float u = UnitFloat(Step());
    float span = b - a;
    float scaled = u * span;
    return scaled + a;
}

void Shuffle(int* values, int count)
{
    for (int i = count - 1; i >= 1; i--) {
        // j may equal i, which leaves the element in place; without that some orders could never
        // come up.
        int j = Mod(Step(), int64_t(i) + 1);
        std::swap(values[i], values[j]);
    }
}

std::vector<int> ShuffledRange(int n)
{
    std::vector<int> values;
    for (int i = 0; i < n; i++)
        values.push_back(i);
    Shuffle(values.data(), int(values.size()));
    return values;
}

RandomStreamScope::RandomStreamScope(Rng& stream) : stream(stream), threadState(gRng)
{
    // The thread's own state was copied in the initialiser list, before this line replaces it. The
    // whole Rng is swapped, so a pending push goes with its stream.
    gRng = stream;
}

RandomStreamScope::~RandomStreamScope()
{
    // Stored before the thread's state returns, or the stream's progress would be lost.
    stream = gRng;
    gRng = threadState;
}
