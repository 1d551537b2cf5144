/*
 * Holds the saloon's names, seats and gossip, and works out TV speeds and the layout of the race
 * standings. The functions keep no state: they work from their arguments and the constant tables.
 * SaloonChatterLine looks a line up by mood and topic, with SaloonChatterCount as its bounds.
 */
#include "places/SaloonTables.h"

#include <algorithm>
#include <numeric>

const char* const SaloonNames[kSaloonNameCount] = {
    "Ned", "Ted", "Jed", "Fred", "Ged", "Red", "Yed", "Sed", "Zed", "Cid", "Pod", "Rod", "Tod", "Dod", "Nod",
    "Bud", "Nud", "Cud", "Lud", "Jud", "Jod", "Rud", "Wad", "Tad", "Yad", "Lad", "Kad", "Jad", "Gad", "Nad",
};

const b2Vec2 SaloonSeats[kSaloonSeatCount] = {{3, 8.5f}, {9, 5}, {14, 5}};

namespace {
const char* const kMood0[] = {
    "Fancy a flutter on the gee-gees?", "What a horse", "I don't like horse racing", "What's the scoop?",
    "Did you see that last race. Wow", "*hic*", "*burp*",
};
const char* const kMood1[] = {
    "That %s is a sure-fire winner",
    "I'm rooting for %s",
    "%s is the one to beat",
    "The smart money is on %s",
    "I tell ya partner, I never did see a horse with the gumption, the spunk, the sheer thigh power of that "
    "horse %s",
    "I once had a horse. %s was its name. Now I'm broke",
    "%s? Baloney!",
    "Whatever you do, don't bet on %s. I lost $100",
    "I hear %s is fast",
    "I hear %s has a lazy shinbone",
    "%s is hooped up on hot sauce",
    "Danged if I never did see a healthier horse than %s",
    "I won $20 on %s",
};
const char* const kMood2[] = {
    "Let me ride that horse",
    "I once had a horse. %s was its name. Now I'm rich",
    "I won $20 on %s, but lost my ticket",
    "%s?\?! Wahoo!",
    "Horse racing isn't a real sport like sumo",
    "Everyone seems to like %s",
    "I hear %s has a strong shinbone",
    "Buy me a beer would ya?",
    "You look rich",
};
const char* const* const kMoods[kSaloonMoods] = {kMood0, kMood1, kMood2};
constexpr int kTopSpeed = kSaloonTvSpeeds - 1;
constexpr int kRowGap = 16;
constexpr int kCrowdedFrom = 9;
} // namespace

// Must match the lengths of kMood0 to kMood2: a count too high would let SaloonChatterLine read
// past an array's end.
const int SaloonChatterCount[kSaloonMoods] = {7, 13, 9};
const int SaloonTvSteps[kSaloonTvSpeeds] = {0, 1, 2, 4, 15, 60};

const char* SaloonChatterLine(int mood, int topic)
{
    if (mood < 0 || mood >= kSaloonMoods || topic < 0 || topic >= SaloonChatterCount[mood])
        return "";
    return kMoods[mood][topic];
}

int FasterTvSpeed(int speed)
{
    if (speed <= 1)
        return 2;
    return std::min(speed + 1, kTopSpeed);
}

std::vector<int> StandingsOrder(const int32_t* championships, const int32_t* wins, int count)
{
    // A negative count gives an empty order. Championships {1, 2, 1} with wins {5, 0, 9} give 1,
    // 2, 0.
    std::vector<int> order(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (championships[a] != championships[b])
            return championships[a] > championships[b];
        return wins[a] > wins[b];
    });
    return order;
}

int StandingsRowGap(int existing)
{
    // The gap shrinks as rows are added, to hold the total height nearly level: 8 rows take 8 * 16
    // = 128, 9 take 9 * 14 = 126.
    return existing >= kCrowdedFrom ? 23 - existing : kRowGap;
}
