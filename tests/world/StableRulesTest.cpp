/*
 * Checks the stable table, the price rules and the night rules as plain functions of their
 * arguments, with no world or scene built. The price tests start from one plain horse and change a
 * few facts, so a new price can be traced to those facts. Where a rule draws random numbers, the
 * test seeds the generator and checks a range, or picks arguments that leave nothing to chance.
 */
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "world/StableRules.h"
#include "world/StableTable.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StableTableTest, RowsOtherCodeReliesOn)
{
    InitStableTable();
    EXPECT_STREQ(StableTable[0].titleFormat, "My House");
    EXPECT_STREQ(StableTable[0].shortKey, "Home");
    EXPECT_EQ(StableTable[0].favouriteItem, -1);
    EXPECT_STREQ(StableTable[3].ownerName, "Bob");
    EXPECT_EQ(StableTable[3].favouriteItem, 39);
    EXPECT_STREQ(StableTable[4].shortKey, "Mabels");
    EXPECT_STREQ(StableTable[5].shortKey, "Surebreed");
    EXPECT_STREQ(StableTable[6].thanks, "Gracias");
    EXPECT_EQ(StableTable[7].captureChance, 70);
    EXPECT_STREQ(StableTable[12].greeting, "Hi I'm %s and this is my \"Horsery\"");
    for (int i = 0; i < kStableCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(StableTable[i].population, "fest horse");
        EXPECT_EQ(StableTable[i].colourA, PackColour(253, 255, 125));
        EXPECT_EQ(StableTable[i].colourB, PackColour(130, 215, 255));
        // The round trip also proves the short keys distinct: if two rows shared one, the lookup
        // would give the wrong index for one of them.
        EXPECT_EQ(StableIndexForShortKey(StableTable[i].shortKey), i);
    }
    EXPECT_EQ(StableColour(0), PackColour(255, 175, 64));
    EXPECT_EQ(StableColour(12), PackColour(117, 66, 219));
    EXPECT_EQ(StableColour(13), 0u);
    EXPECT_EQ(StableIndexForShortKey("Nowhere"), -1);
}

TEST(StableTableTest, TitlesTakeTheOwnersName)
{
    EXPECT_EQ(FormatStableTitle(3, "Bob"), "Bob's Farm");
    EXPECT_EQ(FormatStableTitle(1, "Dale"), "Willaby Ranch");
    EXPECT_EQ(FormatStableTitle(9, "Nutmeg"), "Nutmeg's Equestrium");
    // A name that looks like a format must come out letter for letter, so it has to be inserted as
    // text and not formatted again.
    EXPECT_EQ(FormatStableTitle(9, "%s%s"), "%s%s's Equestrium");
    EXPECT_EQ(FormatStableTitle(-1, "x"), "");
}

namespace {
// Hashes whose wrapping sum leaves 5 modulo 11, so the random part is 10.
HorseValueFacts PlainTenYearOld()
{
    HorseValueFacts f;
    f.age = 10;
    f.lifespan = 12;
    f.ownerHash = ~uint64_t(0); // wraps: (2^64 - 1 + 6) mod 2^64 = 5
    f.horseHash = 6;
    return f;
}
} // namespace

TEST(StablePriceTest, RandomPartWrapsAndStaysInRange)
{
    EXPECT_EQ(PriceRandomPart(~uint64_t(0), 6), 10);
    EXPECT_EQ(PriceRandomPart(0, 0), 5);
    EXPECT_EQ(PriceRandomPart(10, 0), 15);
    // The sum modulo 11 lies in 0 to 10 and 5 is added, hence the bounds 5 and 15.
    for (uint64_t h = 0; h < 40; ++h) {
        const int r = PriceRandomPart(h * 7919u, h * 104729u);
        EXPECT_GE(r, 5);
        EXPECT_LE(r, 15);
    }
}

TEST(StablePriceTest, PlainOldHorse)
{
    // Two years left at 10 a year from the random part, plus a fixed 10: 10 * 2 + 10 = 30. Tired
    // leaves one year, so 10 * 1 + 10 = 20. At 14 of 12 the years stop at 0 instead of going
    // negative, and just the fixed 10 remains.
    const HorseValue v = ValueHorse(PlainTenYearOld());
    EXPECT_EQ(v.years, 2);
    EXPECT_FALSE(v.nice);
    EXPECT_EQ(v.price, 30);
    EXPECT_EQ(v.price * 2, 60); // what the stable asks for it
    EXPECT_EQ(v.decoration, "");

    HorseValueFacts hungry = PlainTenYearOld();
    hungry.hungry = true;
    EXPECT_EQ(ValueHorse(hungry).price, 25);
    HorseValueFacts tired = PlainTenYearOld();
    tired.tired = true; // counts a year older
    EXPECT_EQ(ValueHorse(tired).price, 20);
    HorseValueFacts tooOld = PlainTenYearOld();
    tooOld.age = 14;
    EXPECT_EQ(ValueHorse(tooOld).years, 0);
    EXPECT_EQ(ValueHorse(tooOld).price, 10);
}

TEST(StablePriceTest, PerfectChampionIsRoundedToTwoFigures)
{
    HorseValueFacts f = PlainTenYearOld();
    f.age = 0;
    f.lifespan = 20;
    f.champion = true;
    f.wins = 5;
    f.idealDistance = 0.0f;
    const HorseValue v = ValueHorse(f);
    EXPECT_TRUE(v.nice);
    EXPECT_TRUE(v.perfect);
    // Twenty years are left, yet 11 are counted. The price before rounding is 210 * 11 + 10 =
    // 2320, which two figures bring to 2300.
    EXPECT_EQ(v.years, 11);
    EXPECT_EQ(v.price, RoundNice((50 + 150 + 10) * 11 + 10, 2));
    EXPECT_EQ(v.price, 2300);

    // The distance is still 0 here, so the flag alone must switch off both nice and perfect.
    f.likenessCounts = false; // the hot-sauce stable
    const HorseValue plain = ValueHorse(f);
    EXPECT_FALSE(plain.nice);
    EXPECT_FALSE(plain.perfect);

    f.likenessCounts = true;
    f.idealDistance = 0.05f; // nice, not perfect: 35
    const HorseValue nice = ValueHorse(f);
    EXPECT_TRUE(nice.nice);
    EXPECT_FALSE(nice.perfect);
    EXPECT_EQ(nice.price, RoundNice((35 + 150 + 10) * 11 + 10, 2));
}

TEST(StablePriceTest, WornItemsAddHalfTheirPriceAndASentence)
{
    HorseValueFacts f = PlainTenYearOld();
    // The -1 entries are empty slots, skipped in both sum and sentence. Half prices add 25 + 100 +
    // 50 to the plain 30, making 205 before rounding.
    f.worn = {-1, 29, -1, 32, 26}; // top hat 50, sunglasses 200, sneakers 100
    const HorseValue v = ValueHorse(f);
    EXPECT_EQ(v.price, RoundNice(30 + 25 + 100 + 50, 2));
    EXPECT_EQ(v.decoration, "Including the top hat, sunglasses, and the sneakers");
    f.worn = {30};
    EXPECT_EQ(ValueHorse(f).decoration, "Including the toque");
    f.worn = {30, 27};
    EXPECT_EQ(ValueHorse(f).decoration, "Including the toque, and the bow tie");
}

TEST(StablePriceTest, CrowdingAndBottles)
{
    EXPECT_EQ(CrowdedPrice(300, 5), 300);
    // Past five, each extra horse takes a third off; from eight on the price is a token 1, not 0.
    EXPECT_EQ(CrowdedPrice(300, 6), 200);
    EXPECT_EQ(CrowdedPrice(300, 7), 100); // a third
    EXPECT_EQ(CrowdedPrice(300, 8), 1);
    EXPECT_EQ(CrowdedPrice(300, 20), 1);
    EXPECT_EQ(CrowdingExtra(7), 2);
    // Whole division by 80, plus one: 250 gives 3 + 1, and 79 gives 0 + 1, so even a low price
    // earns a bottle.
    EXPECT_EQ(BottlesForPrice(250), 4);
    EXPECT_EQ(BottlesForPrice(79), 1);
    EXPECT_EQ(BottlesForPrice(80), 2);
}

TEST(StableNightRulesTest, CandidateBaseScores)
{
    struct Case {
        CandidateFacts facts;
        int base;
    };
    // The facts are filled by position, so a reordered CandidateFacts changes what these rows
    // mean. The first two rows also set the champion flag, which proves that being unfit or the
    // owner is decided before it.
    const Case cases[] = {
        {{false, false, true, 9, 9, 0}, -1}, // unfit
        {{true, true, true, 9, 9, 0}, 0},    // the owner
        {{true, false, true, 0, 0, 3}, 50},  // champion
        {{true, false, false, 1, 6, 0}, 40},
        {{true, false, false, 2, 3, 0}, 40},
        {{true, false, false, 1, 5, 0}, 30},
        {{true, false, false, 2, 2, 0}, 30},
        {{true, false, false, 0, 9, 0}, 20},
        {{true, false, false, 0, 9, 1}, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CandidateBaseScore(c.facts), c.base);
}

TEST(StableNightRulesTest, ScoresByStable)
{
    SetRandomSeed(7);
    const CandidateFacts winner{true, false, false, 1, 6, 0};
    for (int i = 0; i < 200; ++i) {
        const int bob = CandidateScore(winner, kStableBob, false);
        EXPECT_GE(bob, 11);
        EXPECT_LE(bob, 29);
        const int mabel = CandidateScore(winner, kStableMabel, false);
        EXPECT_GE(mabel, 40);
        EXPECT_LE(mabel, 49);
        const int other = CandidateScore(winner, 7, false);
        EXPECT_GE(other, 31);
        EXPECT_LE(other, 49);
    }
    // With the last argument true no random part is added, so the score can be checked exactly;
    // the owner's 0 and the unfit -1 below are exact too.
    EXPECT_EQ(CandidateScore(winner, kStableMabel, true), 40); // the stud's plain base
    EXPECT_EQ(CandidateScore({true, true, false, 0, 0, 0}, kStableBob, false), 0);
    EXPECT_EQ(CandidateScore({false, false, false, 0, 0, 0}, 7, false), -1);
}

TEST(StableNightRulesTest, StudScores)
{
    EXPECT_EQ(StudBaseScore(false, false, 3, 0, false), -1);
    EXPECT_EQ(StudBaseScore(true, true, 3, 0, false), -1);
    EXPECT_EQ(StudBaseScore(true, false, 0, 4, false), -1);
    // Fits 100 for each of the 2 and 10 for each of the 3; the last flag lifts the same horse to
    // 430.
    EXPECT_EQ(StudBaseScore(true, false, 2, 3, false), 230);
    EXPECT_EQ(StudBaseScore(true, false, 2, 3, true), 430);
}

TEST(StableNightRulesTest, SortIsDescendingAndDeterministic)
{
    const std::vector<int> scores = {10, 30, 10, -1, 30, 20};
    std::vector<int> a = {0, 1, 2, 3, 4, 5};
    SortIndicesByScore(a, scores);
    // Equal scores stay in the order given: 1 before 4 at 30, and 0 before 2 at 10.
    EXPECT_EQ(a, (std::vector<int>{1, 4, 5, 0, 2, 3}));
    std::vector<int> b = {0, 1, 2, 3, 4, 5};
    SortIndicesByScore(b, scores);
    EXPECT_EQ(a, b);
    std::vector<int> outside = {9, 1};
    SortIndicesByScore(outside, scores); // an index without a score sorts as unfit
    EXPECT_EQ(outside, (std::vector<int>{1, 9}));
}

TEST(StableNightRulesTest, CaptureRules)
{
    SetRandomSeed(3);
    EXPECT_TRUE(NightCaptures(7, 1, 50, 0, 0));      // fewer than two fit
    EXPECT_TRUE(NightCaptures(kStableCircleD, 2, 45, 0, 0)); // owner's 0 is below 50
    // The edge of the rule above: a runner-up of exactly 50 is not below 50, so nothing is
    // captured.
    EXPECT_FALSE(NightCaptures(kStableCircleD, 3, 60, 50, 0));
    EXPECT_TRUE(NightCaptures(kStableMabel, 2, 45, 0, 0));
    // At the studs 39 captures and 40 does not, which pins the limit on the best score.
    EXPECT_TRUE(NightCaptures(kStableStuds, 3, 39, 35, 0));
    EXPECT_FALSE(NightCaptures(kStableStuds, 3, 40, 30, 0));
    EXPECT_FALSE(NightCaptures(7, 3, 40, 30, 0));  // chance 0
    EXPECT_TRUE(NightCaptures(7, 3, 40, 30, 100)); // chance 100
}

TEST(StableNightRulesTest, NewcomersByCrowding)
{
    SetRandomSeed(11);
    int withFive = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_TRUE(NightHasNewcomer(4));
        EXPECT_FALSE(NightHasNewcomer(6));
        EXPECT_FALSE(NightHasNewcomer(9));
        withFive += NightHasNewcomer(5) ? 1 : 0;
    }
    // A fair chance gives about 200 of 400 with a spread near 10, so these bounds are wide enough
    // for a changed generator.
    EXPECT_GT(withFive, 150);
    EXPECT_LT(withFive, 250);
}
