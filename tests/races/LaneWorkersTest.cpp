/*
 * Checks that LaneWorkers runs each job of a round once, that its results can be read after
 * Finish, and that an unfinished round is completed by the next Start or by the end of the object.
 */
#include "races/LaneWorkers.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(LaneWorkers, EveryJobOfARoundRunsOnceAndIsSeenAfterFinish)
{
    // 0 helpers: the system refused them all and the caller runs every job.
    for (int helpers : {0, 1, 4}) {
        LaneWorkers workers(helpers);
        EXPECT_EQ(workers.Threads(), helpers);
        for (int round = 0; round < 50; ++round) {
            std::vector<int> runs(6, 0);
            std::vector<std::thread::id> by(6);
            workers.Start(int(runs.size()), [&runs, &by, round](int j) {
                // Each job writes only its own slots, so no lock is needed. Adding instead of
                // assigning exposes a job run twice: round 0 would give 2, not 1.
                runs[size_t(j)] += round + 1;
                by[size_t(j)] = std::this_thread::get_id();
            });
            EXPECT_TRUE(workers.RoundUnderWay());
            workers.Finish();
            EXPECT_FALSE(workers.RoundUnderWay());
            for (int j = 0; j < int(runs.size()); ++j)
                ASSERT_EQ(runs[size_t(j)], round + 1) << helpers << " helpers, round " << round << ", job " << j;
            if (helpers == 0) {
                EXPECT_EQ(std::set<std::thread::id>(by.begin(), by.end()),
                          std::set<std::thread::id>{std::this_thread::get_id()});
            }
        }
    }
}

TEST(LaneWorkers, ANewRoundOrTheEndFinishesTheRoundUnderWay)
{
    // Declared outside the block because the second round may still write here while workers is
    // being destroyed.
    std::vector<int> first(4, 0), second(4, 0);
    {
        LaneWorkers workers(2);
        workers.Start(4, [&first](int j) { first[size_t(j)] = 1; });
        workers.Start(4, [&first, &second](int j) { second[size_t(j)] = first[size_t(j)] + 1; });
        // Left under way: the workers' end waits for it.
    }
    EXPECT_EQ(first, std::vector<int>(4, 1));
    EXPECT_EQ(second, std::vector<int>(4, 2));
}
