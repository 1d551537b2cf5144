#pragma once
// The stables' arithmetic, free of scenes: what a horse is worth to a stable,
// crowding, hot-sauce bottles, the night's candidate and stud scores, whether a
// night captures, and the ordering of candidates.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kStudFee = 25;

// What the price of a horse rests on.
struct HorseValueFacts {
    int age = 0;
    int lifespan = 0;
    bool tired = false;
    bool hungry = false;
    uint64_t ownerHash = 0; // genome hashes, wrapping sum
    uint64_t horseHash = 0;
    float idealDistance = 1.0f; // GenomeDistance to the stable's ideal genome
    bool likenessCounts = true; // false at the hot-sauce stable
    bool champion = false;
    int wins = 0;
    std::vector<int> worn; // item kinds in wear-slot order
};

struct HorseValue {
    int price = 1;    // rounded to two significant figures, at least 1
    int years = 0;    // years left, 0..11
    int ageUsed = 0;  // age, plus one when tired
    bool nice = false;
    bool perfect = false;
    std::string decoration; // "Including the ..." sentence, empty when nothing is worn
};

// 5..15, fixed for an owner and a horse.
int PriceRandomPart(uint64_t ownerHash, uint64_t horseHash);
HorseValue ValueHorse(const HorseValueFacts& facts);
// Stable creatures besides the owner beyond 5 cut the price in thirds; extra is
// how many beyond 5.
int CrowdingExtra(int othersBesidesOwner);
int CrowdedPrice(int price, int othersBesidesOwner);
// Hot-sauce bottles for a price.
int BottlesForPrice(int price);

// A night's breeding score of a candidate, before the random part; -1 unfit.
struct CandidateFacts {
    bool fit = false;
    bool isOwner = false;
    bool champion = false;
    int wins = 0;
    int yearsLeft = 0;
    int raceBails = 0;
};
int CandidateBaseScore(const CandidateFacts& c);
// The whole score with its draws (stable 3's random score, the base plus a draw
// at stables 4 and 5, plain base for the stud there, base ± 9 elsewhere).
int CandidateScore(const CandidateFacts& c, int stableIndex, bool isStud);

// Stud score before its RandomInt(10); -1 when unfit, the owner, or without wins.
int StudBaseScore(bool fit, bool isOwner, int wins, int children, bool champion);

// Orders indices by descending score; equal scores keep their order, so the
// result is the same for the same input.
void SortIndicesByScore(std::vector<int>& indices, const std::vector<int>& scores);

// Whether a night captures instead of breeding (the capture-chance draw only
// where the fixed rules leave it open).
bool NightCaptures(int stableIndex, int fitCount, int top, int second, int captureChance);
// Whether a newcomer comes to a stable of n creatures.
bool NightHasNewcomer(int creatureCount);
