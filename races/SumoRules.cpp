/*
 * Pure functions that turn a ring level, an angle or a bout position into prizes, names and
 * verdicts, with no state kept between calls. The judging functions chain: degrees from
 * SumoTiltDegrees suit NextSumoFall, whose counter suits JudgeSumoFrame. The table lookups go
 * through LadderIndex, which holds levels outside 1 to 8 at the nearest end of the arrays.
 */
#include "races/SumoRules.h"

#include <cmath>

namespace {
const char* const kChampionPopulations[kSumoBeltLevel] = {
    "fest horse", "crazy horse", "impala", "crazy horse", "crazy horse", "moose", "fest horse", "cow",
};
const int kPrizeLadder[kSumoBeltLevel] = {200, 300, 400, 500, 600, 700, 800, 1000};
const char* const kTitles[kSumoBeltLevel] = {
    "High School", "City", "Regional", "Varsity", "State", "National", "Olympic", "World",
};

int LadderIndex(int level)
{
    if (level < 1)
        return 0;
    return (level > kSumoBeltLevel ? kSumoBeltLevel : level) - 1;
}
} // namespace

int SumoPrizeForLevel(int level)
{
    // Past the table the prize carries on at 200 a level: level 8 pays 1000 and level 9 pays (9 -
    // 3) * 200 = 1200.
    if (level > kSumoBeltLevel)
        return (level - 3) * 200;
    return kPrizeLadder[LadderIndex(level)];
}

std::string SumoChampionPopulation(int level, const std::string& test)
{
    if (test == "Prize" || test == "Apoc")
        return "rabbit";
    return kChampionPopulations[LadderIndex(level)];
}

const char* SumoChampionTitle(int level)
{
    return kTitles[LadderIndex(level)];
}

std::string SumoTitleLine(int level, int championDefences)
{
    std::string line = level > kSumoBeltLevel && championDefences == 0 ? "New " : "";
    return line + SumoChampionTitle(level) + " Champion";
}

float SumoTiltDegrees(float radians)
{
    // An angle that is no number becomes 180, which NextSumoFall counts as down at once for either
    // wrestler.
    if (!std::isfinite(radians))
        return 180;
    // fmod keeps the sign, so one turn either way is enough: 270 becomes -90 and -180 becomes 180.
    float deg = std::fmod(radians * 180.0f / float(M_PI), 360.0f);
    if (deg > 180)
        deg -= 360;
    else if (deg <= -180)
        deg += 360;
    return deg;
}

float NextSumoFall(float fall, float tiltDeg, bool champion)
{
    // The challenger faces right; the champion's limits are the mirror image.
    const float t = champion ? -tiltDeg : tiltDeg;
    if (t > 90 || t < -135)
        return kSumoFallenAtOnce;
    if (t > 45 || t < -90)
        return fall + 1;
    // One upright frame clears the counter, so only an unbroken run of tilted frames reaches the
    // limit.
    return 0;
}

int JudgeSumoFrame(float challengerFront, float challengerFall, float championFront, float championFall)
{
    // The challenger is tested first, so if both fail in one frame the champion wins.
    if (challengerFront < kSumoLeftEdge || challengerFall > kSumoFallLimit)
        return kSumoChampionWon;
    if (championFront > kSumoRightEdge || championFall > kSumoFallLimit)
        return kSumoChallengerWon;
    return 0;
}
