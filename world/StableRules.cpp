/*
 * Works out horse prices and a stable's nightly choices from plain facts, without touching live
 * horses. ValueHorse gives the full price, which CrowdedPrice can then cut. For a night,
 * CandidateScore rates each horse, SortIndicesByScore ranks them, and NightCaptures weighs the
 * best two to choose between the wild and a foal. A score of -1 means unfit throughout.
 */
#include "world/StableRules.h"

#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "scenes/ItemKind.h"
#include "world/StableTable.h"

#include <algorithm>
#include <numeric>

// Gives 5 to 15 and repeats for the same pair, so a price does not jump between visits. Hashes 7
// and 8 give 15 % 11 + 5 = 9.
int PriceRandomPart(uint64_t ownerHash, uint64_t horseHash)
{
    return static_cast<int>((ownerHash + horseHash) % 11) + 5;
}

namespace {
std::string DecorationSentence(const std::vector<int>& names)
{
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = ItemKindName(names[i]);
        if (i == 0)
            s = "Including the " + name;
        else if (i + 1 == names.size())
            s += ", and the " + name;
        else
            s += ", " + name;
    }
    return s;
}
} // namespace

HorseValue ValueHorse(const HorseValueFacts& f)
{
    HorseValue v;
    // A tired horse is valued as if already a year older.
    v.ageUsed = f.age + (f.tired ? 1 : 0);
    v.years = std::clamp(f.lifespan - v.ageUsed, 0, 11);
    const int r = PriceRandomPart(f.ownerHash, f.horseHash);
    int nice = 0;
    if (f.likenessCounts && f.idealDistance < 0.1f) {
        nice = static_cast<int>(RemapClamped(f.idealDistance, 0.0f, 0.1f, 50.0f, 20.0f));
        v.nice = true;
        v.perfect = f.idealDistance < 0.01f;
    }
    const int record = f.champion ? 150 : 50 * std::min(f.wins, 3);
    int deco = 0;
    std::vector<int> worn;
    for (int kind : f.worn) {
        if (kind < 0)
            continue;
        deco += ItemKindPrice(kind) / 2;
        worn.push_back(kind);
    }
    v.decoration = DecorationSentence(worn);
    // One win, a random part of 9 and four years left give 5 + (50 + 9) * 4 = 241 without
    // decorations, before the fed bonus and rounding.
    int price = deco + 5 + (nice + record + r) * v.years;
    if (!f.hungry)
        price += 5;
    v.price = std::max(1, RoundNice(price, 2));
    return v;
}

int CrowdingExtra(int othersBesidesOwner) { return std::max(0, othersBesidesOwner - 5); }

int CrowdedPrice(int price, int othersBesidesOwner)
{
    const int extra = CrowdingExtra(othersBesidesOwner);
    // Each horse beyond five takes off a third: a price of 90 falls to 60 with six others and 30
    // with seven. From eight on it is 1.
    return std::max(1, (3 - extra) * price / 3);
}

int BottlesForPrice(int price) { return price / 80 + 1; }

int CandidateBaseScore(const CandidateFacts& c)
{
    if (!c.fit)
        return -1;
    if (c.isOwner)
        return 0;
    if (c.champion)
        return 50;
    if ((c.wins >= 1 && c.yearsLeft >= 6) || (c.wins >= 2 && c.yearsLeft >= 3))
        return 40;
    if (c.wins >= 1)
        return 30;
    if (c.raceBails == 0)
        return 20;
    return 10;
}

int CandidateScore(const CandidateFacts& c, int stableIndex, bool isStud)
{
    if (!c.fit)
        return -1;
    if (c.isOwner)
        return 0;
    // Bob ignores records: any fit horse but the owner lands between 11 and 29.
    if (stableIndex == kStableBob)
        return std::max(1, 20 + RandomInt(19) - 9);
    const int base = CandidateBaseScore(c);
    // Tiers are 10 apart, so adding 0 to 9 never reorders them here. Elsewhere the swing of 9
    // either way lets neighbouring tiers trade places.
    if (stableIndex == kStableMabel || stableIndex == kStableStuds)
        return isStud ? base : base + RandomInt(10);
    return std::max(1, base + RandomInt(19) - 9);
}

int StudBaseScore(bool fit, bool isOwner, int wins, int children, bool champion)
{
    if (!fit || isOwner || wins <= 0)
        return -1;
    return 10 * children + (champion ? 400 : 100 * wins);
}

void SortIndicesByScore(std::vector<int>& indices, const std::vector<int>& scores)
{
    auto scoreOf = [&](int i) { return i >= 0 && i < static_cast<int>(scores.size()) ? scores[i] : -1; };
    // Equal scores keep their earlier order, and an index without a score sorts as -1.
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) { return scoreOf(a) > scoreOf(b); });
}

bool NightCaptures(int stableIndex, int fitCount, int top, int second, int captureChance)
{
    // Breeding needs two fit horses, so fewer always means a capture attempt.
    if (fitCount < 2)
        return true;
    if (stableIndex == kStableMabel || stableIndex == kStableStuds)
        return top < 40 || second < 30;
    if (stableIndex == kStableCircleD)
        return second < 50;
    return RandomInt(100) < captureChance;
}

bool NightHasNewcomer(int creatureCount)
{
    // Up to four horses always leaves room, five is an even chance, and six or more means no
    // newcomer.
    const int free = 6 - creatureCount;
    if (free >= 2)
        return true;
    if (free == 1)
        return RandomInt(2) == 0;
    return false;
}
