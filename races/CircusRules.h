#pragma once
// The circus's fixed tables and the pure rules of its shows: where the tents
// stand, which tent a drop lands in, how a prize is broken into banknotes, what
// the ringmaster says, and the per-frame tests of the acts.
#include "world/PlaceKinds.h"

#include <box2d/b2_math.h>

#include <string>
#include <vector>

// The tent index is the event.
enum CircusEvent : int {
    kCircusDive = 0,
    kCircusStrong = 1,
    kCircusTrampoline = 2,
    kCircusAcrobats = 3,
    kCircusPrizeTent = 4,
    kCircusFreakTent = 5,
};
constexpr int kCircusTents = 6;
constexpr int kCircusLocks = 4;

enum CircusShowState : int {
    kShowIdle = 0,
    kShowEntering = 1,
    kShowLights = 2,
    kShowPerforming = 3,
    kShowSecondPhase = 4,
    kShowThirdPhase = 5,
    kShowSuccess = 6,
    kShowFailure = 7,
    kShowClearing = 8,
};

extern const int CircusPrize[kCircusTents];
extern const char* const CircusAchievement[kCircusLocks];

struct TentRect {
    float x, y, w, h;
};

// Tent i in world units; neighbours overlap by 1/48 unit.
TentRect CircusTent(int i);
bool TentHolds(const TentRect& tent, b2Vec2 p);
// The first tent (in event order) that holds p, or -1.
int FirstTentAt(b2Vec2 p);
b2Vec2 TentCentre(int i);

struct BanknoteCounts {
    int fives = 0, tens = 0, twenties = 0, fifties = 0;
    int Total() const { return 5 * fives + 10 * tens + 20 * twenties + 50 * fifties; }
};
// Five 5s, five 10s and two 20s, and the rest of the prize broken greedily.
BanknoteCounts CircusBanknotes(int prize);

// The ringmaster's remark about the last show when he is clicked while idle.
std::vector<std::string> RingmasterRemark(int lastEvent);
// The adjectives of "That's a %s looking horse!".
extern const char* const HorseCompliments[7];

// What the ringmaster says at the 60th idle frame.
struct IdleGreeting {
    std::vector<std::string> lines;
    int pendingLock = -1;   // the lock that is to break
    bool freakRemark = false; // "Terrifying!" was said: one more freak show counted
};
// locks: true = closed. freakShows: the "Terrifying!" count before this one.
// noPlayerHorse: none of the player's creatures is in the circus.
IdleGreeting CircusIdleGreeting(bool showWon, int lastEvent, const bool locks[kCircusLocks], int showCount,
                                int freakShows, bool noPlayerHorse);

// Strong horse: frames without a new best leading edge before it gives up.
int StrongStallLimit(float leadingEdgeX);
// Acrobats: a horse still this short of the far side at this frame fails.
bool AcrobatsTooSlow(float leadingEdgeX, int showFrame);
// Trampoline: the next bounce count for the torso base's y; restart is set on a
// new high bounce (the 240-frame clock starts again).
int NextBounceCount(int bounceCount, float torsoY, bool* restart);
// The spring's smoothed motor force for the bed's translation t (0 up .. 1 down).
float NextBedForce(float t, float previous);
// Lamps lit on the trampoline's board for a bounce count.
int BounceLampsLit(int bounceCount);

// The rope's points from a to b: two for a taut rope, nine (eight segments)
// sagging by half the slack.
std::vector<b2Vec2> RopePoints(b2Vec2 a, b2Vec2 b, float ropeLength);
// A spectator's seat in screen pixels, row 0..2, seat 0..33.
b2Vec2 SpectatorSeat(int row, int seat);
// The seat moved toward the target by at most half a pixel.
b2Vec2 EyePoint(b2Vec2 seat, b2Vec2 target);
// The freak tent's curtain halves' width factor (1 closed .. 0.25 open).
float CurtainWidth(int showState, int showFrame);
// The corner of a tent drawn zoomed by s (0 = its own size).
b2Vec2 TentZoomCorner(const TentRect& tent, float s);
// Lock n on the prize tent, world units.
b2Vec2 LockPosition(int n);
// The outside sign's light y for a phase number.
float SignLightY(int n);
