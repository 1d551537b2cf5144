/*
 * Pins down the arithmetic of betting: a chance becomes odds, a field is priced from its ratings,
 * a ticket pays out, a stake is raised. The tests work on plain values without a world. PriceField
 * hands its results back through the entries and the ticket passed to it, so some tests price the
 * same vector again to show that old odds are replaced. A chance is a rating over the sum of the
 * ratings plus 20, and a pick takes its rating out of that sum for the places after it.
 */
#include "races/RaceOdds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LadderCase {
    float p;
    int num, den;
};

// A chance of 0.16 is 1 in 6.25 and takes 6 to 1; 0 ends on the longest rung, 250 to 1.
TEST(RaceOddsTest, LadderOddsTakesTheShortestRungThatCoversTheChance)
{
    const LadderCase cases[] = {
        {0.6f, 1, 1},  {0.5f, 2, 1},  {0.375f, 2, 1}, {0.25f, 4, 1},   {0.2f, 5, 1},
        {0.16f, 6, 1}, {0.001f, 250, 1}, {1.0f, 1, 1}, {0.505f, 2, 1}, {0.0f, 250, 1},
    };
    for (const LadderCase& c : cases) {
        Odds o = LadderOdds(c.p);
        EXPECT_EQ(o.num, c.num) << "p " << c.p;
        EXPECT_EQ(o.den, c.den) << "p " << c.p;
    }
}

std::vector<RaceEntry> Field(int n)
{
    return std::vector<RaceEntry>(size_t(n));
}

TEST(RaceOddsTest, FieldIsPricedFromRatingsAndRepricedAfterAPick)
{
    std::vector<int> ratings = {60, 30, 30};
    std::vector<RaceEntry> e = Field(3);
    Odds ticket{7, 7};
    PriceField(ratings, 9, -1, 0, e, ticket);
    EXPECT_EQ(e[0].oddsNum, 2);
    EXPECT_EQ(e[1].oddsNum, 4);
    EXPECT_EQ(e[2].oddsNum, 4);
    EXPECT_EQ(ticket.num, 7) << "without picks the ticket keeps its odds";

    e[0].pickOrder = 0;
    // With the first entrant picked, the others show the chance of coming second behind it: 60/140
    // x 30/80 = 0.16, so 6 to 1.
    PriceField(ratings, 9, -1, 1, e, ticket);
    EXPECT_EQ(e[1].oddsNum, 6);
    EXPECT_EQ(e[2].oddsNum, 6);
    EXPECT_EQ(ticket.num, 2);
    EXPECT_EQ(ticket.den, 1);
}

TEST(RaceOddsTest, EvenFieldsAndTheTutorialPriceEveryoneAlike)
{
    std::vector<RaceEntry> two = Field(2);
    Odds ticket;
    PriceField({30, 30}, 9, -1, 0, two, ticket);
    EXPECT_EQ(two[0].oddsNum, 2);
    EXPECT_EQ(two[1].oddsNum, 2);

    std::vector<RaceEntry> four = Field(4);
    for (int stage = 0; stage < 4; stage++) {
        PriceField({500, 10, 30, 80}, stage, -1, 0, four, ticket);
        for (const RaceEntry& r : four)
            EXPECT_EQ(r.oddsNum, 5) << "stage " << stage;
    }
    // 500/640 = 0.78 takes the shortest rung.
    PriceField({500, 10, 30, 80}, 4, -1, 0, four, ticket);
    EXPECT_EQ(four[0].oddsNum, 1) << "from stage 4 the ratings count";
}

TEST(RaceOddsTest, TheOddsmakingErrorLengthensOneEntrant)
{
    std::vector<RaceEntry> e = Field(2);
    Odds ticket;
    // The third argument names the entrant whose chance is cut; -1 in the other tests cuts none.
    PriceField({30, 30}, 9, 1, 0, e, ticket);
    EXPECT_EQ(e[0].oddsNum, 2);
    EXPECT_EQ(e[1].oddsNum, 4) << "0.375 x 0.6 = 0.225";
}

TEST(RaceOddsTest, FewerThanTwoEntrantsHaveNoOdds)
{
    std::vector<RaceEntry> e = Field(1);
    e[0].oddsNum = 3;
    Odds ticket{5, 1};
    PriceField({30}, 9, -1, 0, e, ticket);
    EXPECT_EQ(e[0].oddsNum, 0);
    EXPECT_EQ(e[0].oddsDen, 0);
    EXPECT_EQ(ticket.num, 0);
    EXPECT_EQ(ticket.den, 1);
}

TEST(RaceOddsTest, ThreePickTicketCombinesTheWholeOrder)
{
    std::vector<int> ratings = {30, 30, 30, 30};
    std::vector<RaceEntry> e = Field(4);
    e[2].pickOrder = 0;
    e[0].pickOrder = 1;
    e[3].pickOrder = 2;
    Odds ticket;
    PriceField(ratings, 9, -1, 3, e, ticket);
    // 30/140, then x 30/110, then x 30/80.
    float p = 30.0f / 140.0f * 30.0f / 110.0f * 30.0f / 80.0f;
    EXPECT_EQ(ticket.num, LadderOdds(p).num);
    EXPECT_EQ(ticket.num, 40);
}

TEST(RaceOddsTest, PayoutIncludesTheStake)
{
    // 10 x 6 in winnings plus the 10 staked.
    EXPECT_EQ(TicketPayout(10, {6, 1}), 70);
    EXPECT_EQ(TicketPayout(3, {1, 1}), 6);
    EXPECT_EQ(TicketPrize(10, {6, 1}), 70);
}

TEST(RaceOddsTest, RaisingStepsByTheMinimumUpToTheMoneyOrTheMaximum)
{
    int stake = 5;
    std::vector<int> seen;
    for (int i = 0; i < 3; i++) {
        // 5 goes to 10, then 15 is cut to the 12 in hand, where it stays.
        stake = RaisedStake(stake, 5, 100, 12);
        seen.push_back(stake);
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 12, 12}));
    EXPECT_EQ(RaisedStake(95, 5, 100, 1000), 100);
    EXPECT_EQ(RaisedStake(100, 5, 100, 1000), 100);
    EXPECT_EQ(RaisedStake(0, 1, 20, 0), 0);
}

TEST(RaceOddsTest, HoldingTheRaiseRepeatsAfterHalfASecond)
{
    // Repeats fall on every 10th frame from 30 and every 5th from 300, so 295 is still too early.
    struct Case {
        int frames;
        bool raise;
    } cases[] = {{0, true}, {1, false}, {10, false}, {29, false}, {30, true}, {35, false},
                 {40, true}, {295, false}, {300, true}, {305, true}, {307, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RaiseRepeats(c.frames), c.raise) << c.frames;
}

} // namespace
