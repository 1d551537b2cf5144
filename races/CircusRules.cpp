/*
 * Turns tent numbers, positions and frame counts into the layout, prize and verdict values that
 * the circus scene acts on. No function here keeps state: a caller passes in the last bounce count
 * or bed force and stores what comes back, as RunTrampoline does each frame. The tent rectangles
 * come from CircusTent alone, so hit tests, centres and lock positions follow any change to it.
 * Both y axes, world and screen, grow downwards.
 */
#include "races/CircusRules.h"

#include <algorithm>
#include <cmath>

// Indexed by event. The last two entries are not paid out: the success steps check for an event
// below kCircusLocks first.
const int CircusPrize[kCircusTents] = {500, 500, 500, 800, -1, 0};
const char* const CircusAchievement[kCircusLocks] = {"dive", "strong", "tramp", "acro"};
const char* const HorseCompliments[7] = {"strong", "sleek", "fine", "fast", "nimble", "talented", "beautiful"};

namespace {
constexpr float kTentPitch = 3.3125f;
constexpr float kTentY = 2.5f;
constexpr float kTentW = 3.3333333f;
constexpr float kTentH = 3;
// The notes every prize starts with: five 5s, five 10s and two 20s.
constexpr int kBaseNotes = 115;
// The gap between this and kBackDownY keeps a torso hovering near one height from being counted as
// several bounces.
constexpr float kHighBounceY = -6.75f;
constexpr float kBackDownY = -6.7f;
constexpr float kMinSag = 0.046875f;
constexpr int kRopeSegments = 8;
} // namespace

TentRect CircusTent(int i)
{
    return TentRect{kTentPitch * float(i), kTentY, kTentW, kTentH};
}

bool TentHolds(const TentRect& t, b2Vec2 p)
{
    return t.x <= p.x && p.x < t.x + t.w && t.y <= p.y && p.y < t.y + t.h;
}

int FirstTentAt(b2Vec2 p)
{
    // Neighbours overlap, so the lower index wins: x = 3.32 lies in tents 0 and 1 and gives 0.
    for (int i = 0; i < kCircusTents; ++i)
        if (TentHolds(CircusTent(i), p))
            return i;
    return -1;
}

b2Vec2 TentCentre(int i)
{
    const TentRect t = CircusTent(i);
    return b2Vec2(t.x + t.w / 2, t.y + t.h / 2);
}

BanknoteCounts CircusBanknotes(int prize)
{
    BanknoteCounts n;
    // 500 leaves 385: seven 50s, then 35 gives one more 20, one more 10 and one more 5. A prize
    // below 115 still yields the base notes.
    const int rest = std::max(0, prize - kBaseNotes);
    n.fifties = rest / 50;
    int r = rest % 50;
    n.twenties = 2 + r / 20;
    r %= 20;
    n.tens = 5 + r / 10;
    r %= 10;
    n.fives = 5 + r / 5;
    return n;
}

std::vector<std::string> RingmasterRemark(int lastEvent)
{
    switch (lastEvent) {
    case kCircusDive: return {"I'm afraid of heights"};
    case kCircusStrong: return {"Strong Horse is sponsored by Duzuz'u Devid"};
    case kCircusTrampoline: return {"Anyone can jump on a trampoline"};
    case kCircusAcrobats: return {"Those jockeys sure are nimble"};
    case kCircusFreakTent: return {"I get the freaks from the \u2164SPLINX\u214F lab", "It's completely ethical"};
    default: return {"Drag a horse into any tent"};
    }
}

IdleGreeting CircusIdleGreeting(bool showWon, int lastEvent, const bool locks[kCircusLocks], int showCount,
                                int freakShows, bool noPlayerHorse)
{
    IdleGreeting g;
    // Must precede the plain showWon case, or a won show would never set pendingLock.
    if (showWon && lastEvent >= 0 && lastEvent < kCircusLocks && locks[lastEvent]) {
        g.lines = {"What a show!"};
        g.pendingLock = lastEvent;
    } else if (noPlayerHorse && showCount == 0) {
        g.lines = {"Bring your horse to the circus!"};
    } else if (showWon) {
        g.lines = {"What a show!"};
    } else if (showCount == 0) {
        g.lines = {"Step right up!"};
    } else if (lastEvent == kCircusFreakTent) {
        g.lines = {"Terrifying!"};
        g.freakRemark = true;
        // True for freakShows 2, 6, 10 and so on, so the thanks come with every fourth scare,
        // first with the third.
        if ((freakShows + 1) % 4 == 3) {
            g.lines.push_back("Freak tent fees help fund the circus");
            g.lines.push_back("Thank you for your support");
        }
    } else {
        g.lines = {showCount % 2 ? "The show must go on" : "Any horse can be a winner"};
    }
    return g;
}

int StrongStallLimit(float leadingEdgeX)
{
    return leadingEdgeX > 13 ? 480 : 360;
}

bool AcrobatsTooSlow(float x, int showFrame)
{
    // The limits tighten with distance: 8.5 by frame 360, 9.75 by frame 1800, and the end for
    // everyone after 3600.
    return showFrame > 3600 || (x < 9.75f && showFrame > 1800) || (x < 8.5f && showFrame > 360);
}

int NextBounceCount(int bounceCount, float torsoY, bool* restart)
{
    *restart = false;
    // An even count waits for a high torso, an odd one for its return, so each full bounce adds
    // two.
    if (bounceCount % 2 == 0 && torsoY < kHighBounceY) {
        *restart = true;
        return bounceCount + 1;
    }
    if (bounceCount % 2 == 1 && torsoY > kBackDownY)
        return bounceCount + 1;
    return bounceCount;
}

float NextBedForce(float t, float previous)
{
    // Averaging with the last force smooths jumps: from 0 with t held at 1 it goes 150, 225,
    // 262.5, towards 300.
    return (t * 290 + 10) * 0.5f + previous * 0.5f;
}

int BounceLampsLit(int bounceCount)
{
    return (bounceCount + 1) / 2;
}

std::vector<b2Vec2> RopePoints(b2Vec2 a, b2Vec2 b, float ropeLength)
{
    const float sag = (ropeLength - b2Distance(a, b)) * 0.5f;
    // Written as a negation so that a NaN sag, like a stretched rope, also gives the straight
    // line.
    if (!(sag >= kMinSag))
        return {a, b};
    std::vector<b2Vec2> points{a};
    for (int n = 1; n <= kRopeSegments; ++n) {
        const float f = float(n) / kRopeSegments;
        b2Vec2 p = a + f * (b - a);
        // The factor is 0 at both ends and 1 at n = 4, so the middle hangs lowest. The 4s are half
        // of kRopeSegments and must change with it.
        p.y += sag * std::sqrt(float(4 - std::abs(n - 4)) / 4);
        points.push_back(p);
    }
    return points;
}

b2Vec2 SpectatorSeat(int row, int seat)
{
    const float r = float(row);
    // Two blocks of 17 face a gap, 136.5 to 183.5 in row 0; each further row moves both blocks 2
    // pixels inwards.
    const float x = seat < 17 ? 8.5f + 8 * float(seat) + 2 * r : 183.5f + 8 * float(seat - 17) - 2 * r;
    return b2Vec2(x, 71 + 10 * r);
}

b2Vec2 EyePoint(b2Vec2 seat, b2Vec2 target)
{
    const b2Vec2 d = target - seat;
    const float length = d.Length();
    // Guards the division by length below.
    if (!(length > 0) || !std::isfinite(length))
        return seat;
    return seat + (std::min(length / 25, 0.5f) / length) * d;
}

float CurtainWidth(int showState, int showFrame)
{
    if (showState != kShowPerforming || showFrame < 150)
        return 1;
    // Frame 180 gives 0.625, halfway through opening. The closing ramp reaches 1 at frame 465.
    if (showFrame < 210)
        return 1 - 0.75f * float(showFrame - 150) / 60;
    if (showFrame < 450)
        return 0.25f;
    return std::min(1.0f, 0.25f + 0.75f * float(showFrame - 450) / 15);
}

b2Vec2 TentZoomCorner(const TentRect& t, float s)
{
    return b2Vec2(t.x - (0.5f + 0.02f * (t.x + t.w - 10)) * t.w * s, t.y - 0.6f * t.h * s);
}

b2Vec2 LockPosition(int n)
{
    const TentRect t = CircusTent(kCircusPrizeTent);
    return b2Vec2(t.x + 1.125f, t.y + float(15 + 9 * n) / 16);
}

float SignLightY(int n)
{
    // Runs 27, 21, 15, 9, 15, 21 and repeats every six phases.
    return 9 + 6 * float(std::abs(n % 6 - 3));
}
