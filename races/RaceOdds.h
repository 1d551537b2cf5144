#pragma once
// Pricing a race and the ticket: the bet levels, the odds ladder, the field's odds
// with ordered picks, the stake raise and the payout. Free of the scene so that the
// booth's arithmetic can be checked on its own.
#include "races/RaceEntry.h"

#include <vector>

struct BetLevelRow {
    int minBet;
    int maxBet;
    int moneyToRise; // 0 at the top level
};
constexpr int kBetLevels = 4;
extern const BetLevelRow BetLevels[kBetLevels];

struct Odds {
    int num = 0;
    int den = 0;
};

constexpr int kOddsRungs = 23;
extern const Odds OddsLadder[kOddsRungs];

// The shortest rung whose bound (1.01 × den / (num + den - 1)) is at least p.
Odds LadderOdds(float p);

// Prices every entry from its rating (ratings[i] for entries[i]) and, with picks,
// the ordered ticket; ticket is left alone without picks. Below tutorial stage 4
// every entrant is priced alike; the error entrant (-1 none) is priced 0.6 short.
void PriceField(const std::vector<int>& ratings, int tutorialStage, int errorEntrant, int picks,
                std::vector<RaceEntry>& entries, Odds& ticket);

// What a winning ticket pays, the stake included.
int TicketPayout(int stake, Odds odds);
// The prize the ticket card shows: stake + stake × num / den.
int TicketPrize(int stake, Odds odds);

// One press of the raise button: the new stake (unchanged at the limit).
int RaisedStake(int stake, int minBet, int maxBet, int money);
// Whether a raise at this frame count of holding the button makes a step.
bool RaiseRepeats(int heldFrames);
