/*
 * Turns runner ratings into odds and odds into money. PriceField makes a chance from each rating,
 * has LadderOdds snap it to one of the fixed rungs, then narrows the chances pick by pick until
 * one pair of odds covers the whole ordered ticket. The stake and payout functions work in whole
 * money and keep no state.
 */
#include "races/RaceOdds.h"

#include <algorithm>

const BetLevelRow BetLevels[kBetLevels] = {
    {1, 20, 100},
    {5, 100, 1000},
    {25, 500, 5000},
    {100, 10000, 0},
};

const Odds OddsLadder[kOddsRungs] = {
    {1, 1},   {2, 1},   {3, 1},   {4, 1},   {5, 1},   {6, 1},   {7, 1},   {8, 1},
    {9, 1},   {10, 1},  {12, 1},  {15, 1},  {20, 1},  {25, 1},  {30, 1},  {40, 1},
    {50, 1},  {60, 1},  {80, 1},  {100, 1}, {150, 1}, {200, 1}, {250, 1},
};

// The search starts at the longest odds, so the first rung whose bound reaches p is the longest
// that fits: for p 0.2, 6/1 (0.168) fails and 5/1 (0.202) is returned.
Odds LadderOdds(float p)
{
    for (int i = kOddsRungs - 1; i >= 0; i--) {
        const Odds& rung = OddsLadder[i];
        float bound = 1.01f * float(rung.den) / float(rung.num + rung.den - 1);
        if (bound >= p)
            return rung;
    }
    // Above 1.01 there is no rung; evens is the shortest the booth offers.
    return OddsLadder[0];
}

void PriceField(const std::vector<int>& ratings, int tutorialStage, int errorEntrant, int picks,
                std::vector<RaceEntry>& entries, Odds& ticket)
{
    const int n = int(std::min(ratings.size(), entries.size()));
    if (n < 2) {
        ticket = {0, 1};
        for (RaceEntry& e : entries)
            e.oddsNum = e.oddsDen = 0;
        return;
    }
    // The extra 20 keeps the chances adding up to less than one, and keeps total above zero once
    // the picked ratings are taken off.
    float total = 20;
    for (int i = 0; i < n; i++)
        total += float(ratings[size_t(i)]);
    std::vector<float> p(size_t(n), 0.0f);
    for (int k = 0; k < n; k++) {
        p[size_t(k)] = tutorialStage < 4 ? 1.0f / float(n + 1) : float(ratings[size_t(k)]) / total;
        if (k == errorEntrant)
            p[size_t(k)] *= 0.6f;
        Odds o = LadderOdds(p[size_t(k)]);
        entries[size_t(k)].oddsNum = o.num;
        entries[size_t(k)].oddsDen = o.den;
    }
    if (picks < 1)
        return;
    float combined = 0;
    for (int b = 0; b < picks; b++) {
        int k = -1;
        for (int i = 0; i < n; i++)
            if (entries[size_t(i)].pickOrder == b)
                k = i;
        if (k < 0)
            break;
        // The chance of the picks so far in this order. Ratings 100, 50 and 30 make total 200: the
        // first pick has 0.5, and the second after it 50 * 0.5 / 100 = 0.25, which is 4/1.
        combined = p[size_t(k)];
        total -= float(ratings[size_t(k)]);
        for (int l = 0; l < n; l++) {
            if (l == k)
                continue;
            p[size_t(l)] = float(ratings[size_t(l)]) * combined / total;
            if (l == errorEntrant)
                p[size_t(l)] *= 0.6f;
            Odds o = LadderOdds(p[size_t(l)]);
            entries[size_t(l)].oddsNum = o.num;
            entries[size_t(l)].oddsDen = o.den;
        }
    }
    ticket = LadderOdds(combined);
}

int TicketPayout(int stake, Odds odds)
{
    if (odds.den <= 0)
        return stake;
    return (odds.num + odds.den) * stake / odds.den;
}

int TicketPrize(int stake, Odds odds)
{
    if (odds.den <= 0)
        return stake;
    return stake + stake * odds.num / odds.den;
}

int RaisedStake(int stake, int minBet, int maxBet, int money)
{
    if (stake >= maxBet || stake >= money)
        return stake;
    return std::min({stake + minBet, money, maxBet});
}

// Steps on the press itself, then on every 10th frame from 30 and every 5th from 300.
bool RaiseRepeats(int heldFrames)
{
    if (heldFrames == 0)
        return true;
    if (heldFrames >= 300)
        return heldFrames % 5 == 0;
    return heldFrames >= 30 && heldFrames % 10 == 0;
}
