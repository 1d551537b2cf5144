// The paddock's rules that need no scene: the champion prize and the dung job's
// heap count.
#include "races/Paddock.h"

namespace {
// Decides from plain values alone, so the callers gather the facts and own the marks passed by
// reference. Both functions change such marks, so call them once per champion win or dung job and
// not to preview a result.
constexpr int kPrizeLasso = 0;
constexpr int kPrizeShovel = 1;
constexpr int kPrizeGun = 2;
constexpr int kPrizeFences = 3;
constexpr int kPrizeWearable = 14;
constexpr int kPrizeRamStick = 15;
constexpr int kDungJobsBeforeGrowth = 5;
constexpr int kRacesBeforeReset = 10;
} // namespace

const int PaddockPrizeLadder[kPaddockLadderLength] = {5, 11, 7, 10, 6, 12};

int NextChampionPrize(const ChampionPrizeFacts& facts, bool& ramPrizeGiven, int32_t& prizeLadderNext)
{
    if (!facts.lassoInfinite)
        return kPrizeLasso;
    if (!facts.shovelInfinite)
        return kPrizeShovel;
    if (facts.zoologistOnSecondGoal && !facts.gunInfinite)
        return kPrizeGun;
    if (facts.zoologistOnSecondGoal && !facts.fencesInfinite)
        return kPrizeFences;
    if (facts.biohackerSimRun && !ramPrizeGiven) {
        ramPrizeGiven = true;
        return kPrizeRamStick;
    }
    // Position 0 gives prize 5 and moves to 1; position 5 gives 12 and moves to 6, after which the
    // wearable is the answer.
    if (prizeLadderNext >= 0 && prizeLadderNext < kPaddockLadderLength)
        return PaddockPrizeLadder[prizeLadderNext++];
    return kPrizeWearable;
}

int NextDungCount(int dungCount, int dungJobs, int& racesAtLastDungJob, int racesRun)
{
    // With five jobs done and the last at race 7, a job at race 8 adds a heap, one at race 17
    // keeps the count and one at race 18 resets it to 3. The mark is moved only after these
    // comparisons.
    if (dungJobs >= kDungJobsBeforeGrowth && racesAtLastDungJob >= racesRun - 1)
        dungCount++;
    else if (racesAtLastDungJob < racesRun - kRacesBeforeReset)
        dungCount = kPaddockStartDung;
    racesAtLastDungJob = racesRun;
    return dungCount;
}
