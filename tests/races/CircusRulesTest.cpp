// The circus's pure rules: the banknotes of a prize, the tents' hit tests, the
// ringmaster's lines and the per-frame tests of the acts.
#include "races/CircusRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The split is pinned as well as the sum, since many sets of notes make the same prize. The rows
// fit a floor of five fives, five tens and two twenties (115), with the rest paid in the largest
// notes that fit: 160 leaves 45, so two twenties and a five are added, while 165 leaves 50 and
// gets one fifty.
TEST(CircusRules, BanknotesAddUpToThePrize)
{
    struct Case {
        int prize, fives, tens, twenties, fifties;
    } cases[] = {
        {500, 6, 6, 3, 7},
        {800, 6, 6, 3, 13},
        {115, 5, 5, 2, 0},
        {120, 6, 5, 2, 0},
        {165, 5, 5, 2, 1},
        {160, 6, 5, 4, 0},
    };
    for (const Case& c : cases) {
        const BanknoteCounts n = CircusBanknotes(c.prize);
        EXPECT_EQ(n.fives, c.fives) << c.prize;
        EXPECT_EQ(n.tens, c.tens) << c.prize;
        EXPECT_EQ(n.twenties, c.twenties) << c.prize;
        EXPECT_EQ(n.fifties, c.fifties) << c.prize;
    }
    // The sweep starts at the smallest prize in the table and goes up by the smallest note.
    // Total() is the worth of the notes, not their number.
    for (int prize = 115; prize <= 5000; prize += 5)
        EXPECT_EQ(CircusBanknotes(prize).Total(), prize) << prize;
    for (int event = 0; event < 4; ++event)
        EXPECT_EQ(CircusBanknotes(CircusPrize[event]).Total(), CircusPrize[event]);
}

// Neighbouring tents share a strip 1/48 wide, so a point there is held by both. FirstTentAt
// settles it by order: the lower index wins.
TEST(CircusRules, TentsOverlapByAFortyEighthAndTheFirstTakesTheSeam)
{
    for (int i = 0; i + 1 < kCircusTents; ++i) {
        const TentRect a = CircusTent(i), b = CircusTent(i + 1);
        EXPECT_NEAR(a.x + a.w - b.x, 1.0f / 48, 1e-5f) << i;
        // Half of 1/48 in from the second tent's left edge is the middle of the strip, clear of
        // rounding at either side.
        const b2Vec2 seam(b.x + 1.0f / 96, 4);
        EXPECT_TRUE(TentHolds(a, seam));
        EXPECT_TRUE(TentHolds(b, seam));
        EXPECT_EQ(FirstTentAt(seam), i);
        // 0.1 is wider than the 1/48 strip, so this point has left the first tent and belongs to
        // the second alone.
        EXPECT_EQ(FirstTentAt(b2Vec2(b.x + 0.1f, 4)), i + 1);
    }
    // The edges are half open: x 0 and y 2.5 are inside, x 19.9 and y 5.5 are outside. -1 means no
    // tent.
    struct Case {
        float x, y;
        int tent;
    } cases[] = {
        {0, 2.5f, 0},     {0, 2.49f, -1},     {1, 5.49f, 0},   {1, 5.5f, -1},    {-0.01f, 3, -1},
        {19.89f, 3, 5},   {19.9f, 3, -1},     {14, 4, 4},      {7, 3, 2},        {10.5f, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstTentAt(b2Vec2(c.x, c.y)), c.tent) << c.x << ", " << c.y;
}

// Events 0 to 3 have one line each and event 5 has two. -1, for no last show, and 4 both fall back
// to the invitation.
TEST(CircusRules, RingmasterRemarksByLastEvent)
{
    EXPECT_EQ(RingmasterRemark(0), std::vector<std::string>{"I'm afraid of heights"});
    EXPECT_EQ(RingmasterRemark(1), std::vector<std::string>{"Strong Horse is sponsored by Duzuz'u Devid"});
    EXPECT_EQ(RingmasterRemark(2), std::vector<std::string>{"Anyone can jump on a trampoline"});
    EXPECT_EQ(RingmasterRemark(3), std::vector<std::string>{"Those jockeys sure are nimble"});
    const std::vector<std::string> freak = RingmasterRemark(5);
    ASSERT_EQ(freak.size(), 2u);
    EXPECT_EQ(freak[0], "I get the freaks from the \u2164SPLINX\u214F lab");
    EXPECT_EQ(freak[1], "It's completely ethical");
    for (int e : {-1, 4})
        EXPECT_EQ(RingmasterRemark(e), std::vector<std::string>{"Drag a horse into any tent"});
}

// The rows fix which greeting wins when several could apply. A win comes before the freak tent's
// "Terrifying!", as the row with event 5 and won shows, and a lock is pending only if the won
// event's lock is still closed. In the plain case the show count picks the line: 1 and 3 give one,
// 2 the other.
TEST(CircusRules, IdleGreetingsInTheirOrder)
{
    const bool closed[4] = {true, true, true, true};
    const bool open0[4] = {false, true, true, true};
    struct Case {
        bool won;
        int lastEvent;
        const bool* locks;
        int shows, freakShows;
        bool noHorse;
        const char* first;
        int pending;
    } cases[] = {
        {true, 0, closed, 1, 0, false, "What a show!", 0},
        {true, 0, open0, 1, 0, false, "What a show!", -1},
        {true, 5, closed, 1, 0, false, "What a show!", -1},
        {false, -1, closed, 0, 0, true, "Bring your horse to the circus!", -1},
        {false, -1, closed, 0, 0, false, "Step right up!", -1},
        {false, 5, closed, 1, 0, false, "Terrifying!", -1},
        {false, 2, closed, 1, 0, false, "The show must go on", -1},
        {false, 2, closed, 2, 0, false, "Any horse can be a winner", -1},
        {false, -1, closed, 3, 0, false, "The show must go on", -1},
    };
    for (const Case& c : cases) {
        const IdleGreeting g = CircusIdleGreeting(c.won, c.lastEvent, c.locks, c.shows, c.freakShows, c.noHorse);
        ASSERT_FALSE(g.lines.empty());
        EXPECT_EQ(g.lines[0], c.first) << c.lastEvent << " " << c.shows;
        EXPECT_EQ(g.pendingLock, c.pending) << c.first;
    }
    // The fee lines follow the 3rd, 7th, 11th "Terrifying!".
    for (int before = 0; before < 12; ++before) {
        const IdleGreeting g = CircusIdleGreeting(false, 5, closed, 1, before, false);
        EXPECT_TRUE(g.freakRemark);
        // Counting starts from shows already greeted, so 2 before this one makes it the third.
        // After that the fee lines come back every fourth time.
        const bool fees = before == 2 || before == 6 || before == 10;
        ASSERT_EQ(g.lines.size(), fees ? 3u : 1u) << before;
        if (fees) {
            EXPECT_EQ(g.lines[1], "Freak tent fees help fund the circus");
            EXPECT_EQ(g.lines[2], "Thank you for your support");
        }
    }
}

TEST(CircusRules, StrongHorseAndAcrobatLimits)
{
    // The limit changes just past x 13, with 13 itself still on the shorter one.
    EXPECT_EQ(StrongStallLimit(13), 360);
    EXPECT_EQ(StrongStallLimit(13.01f), 480);
    // Each checkpoint is tested on its last allowed frame and the one after: at x 8.4 frame 360
    // passes and 361 is too slow, but at x 8.5 frame 361 still passes.
    struct Case {
        float x;
        int frame;
        bool tooSlow;
    } cases[] = {
        {8.4f, 360, false}, {8.4f, 361, true},   {8.5f, 361, false},  {9.7f, 1800, false}, {9.7f, 1801, true},
        {9.75f, 1801, false}, {13.9f, 3600, false}, {13.9f, 3601, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcrobatsTooSlow(c.x, c.frame), c.tooSlow) << c.x << " at " << c.frame;
}

// An even count waits for a fast rise and an odd one for the speed to drop again. The two
// thresholds differ (about -6.75 and -6.7), so a speed wavering around one of them is not counted
// over and over. restart is set when a rise is counted.
TEST(CircusRules, TrampolineBouncesAndSpring)
{
    bool restart = false;
    EXPECT_EQ(NextBounceCount(0, -6.74f, &restart), 0);
    EXPECT_FALSE(restart);
    EXPECT_EQ(NextBounceCount(0, -6.76f, &restart), 1);
    EXPECT_TRUE(restart);
    EXPECT_EQ(NextBounceCount(1, -6.71f, &restart), 1);
    EXPECT_EQ(NextBounceCount(1, -6.69f, &restart), 2);
    EXPECT_FALSE(restart);
    // Four high bounces and three landings between them make eight.
    int count = 0;
    // Each pass adds two: -7 takes the even count to odd, then -6 takes it to the next even one.
    // Four passes give 8.
    for (int i = 0; i < 4; ++i) {
        count = NextBounceCount(count, -7, &restart);
        count = NextBounceCount(count, -6, &restart);
    }
    EXPECT_EQ(count, 8);
    EXPECT_EQ(BounceLampsLit(0), 0);
    // A lamp lights on the odd count, the rise, and the following even count adds none: 1 and 2
    // both give one lamp, 7 gives four.
    EXPECT_EQ(BounceLampsLit(1), 1);
    EXPECT_EQ(BounceLampsLit(2), 1);
    EXPECT_EQ(BounceLampsLit(7), 4);
    EXPECT_FLOAT_EQ(NextBedForce(0, 0), 5);
    EXPECT_FLOAT_EQ(NextBedForce(1, 100), 200);
}

TEST(CircusRules, RopeSagsOnlyWithSlack)
{
    const b2Vec2 a(0, 0), b(4, 0);
    // A slack of 0.09 over a span of 4 still counts as taut and gives just the two ends.
    EXPECT_EQ(RopePoints(a, b, 4.09f).size(), 2u);
    const std::vector<b2Vec2> sagging = RopePoints(a, b, 5);
    ASSERT_EQ(sagging.size(), 9u);
    // Nine points make eight pieces, so index 4 is the middle. y grows downwards: the middle hangs
    // 0.5 below the ends, and index 2 must lie between the two heights.
    EXPECT_FLOAT_EQ(sagging[4].x, 2);
    EXPECT_FLOAT_EQ(sagging[4].y, 0.5f);
    EXPECT_FLOAT_EQ(sagging[8].x, 4);
    EXPECT_FLOAT_EQ(sagging[8].y, 0);
    EXPECT_GT(sagging[2].y, 0);
    EXPECT_LT(sagging[2].y, 0.5f);
}

TEST(CircusRules, AudienceEyesAndCurtain)
{
    EXPECT_EQ(SpectatorSeat(0, 0).x, 8.5f);
    // Seats are 8 apart, so seat 16 lies 128 on, and row 2 shifts it by 4. Seat 17 starts the
    // other side at 183.5, where the row shift goes the opposite way.
    EXPECT_EQ(SpectatorSeat(2, 16).x, 8.5f + 128 + 4);
    EXPECT_EQ(SpectatorSeat(1, 17).x, 183.5f - 2);
    EXPECT_EQ(SpectatorSeat(2, 0).y, 91);
    const b2Vec2 seat(100, 80);
    // The eye moves towards its target by a small amount that levels off: 0.4 for a target 10
    // away, 0.5 for one 100 away. A target on the seat itself has no direction and must leave the
    // eye in place.
    EXPECT_FLOAT_EQ(EyePoint(seat, b2Vec2(110, 80)).x, 100.4f);
    EXPECT_FLOAT_EQ(EyePoint(seat, b2Vec2(200, 80)).x, 100.5f);
    EXPECT_FLOAT_EQ(EyePoint(seat, seat).x, 100);
    // In state 3 the curtain narrows from 1 to 0.25 between frames 150 and 210. Frame 180 is
    // halfway, so 1 - 0.75 / 2 = 0.625. It is open again by 465, and state 8 leaves it open at a
    // frame where state 3 would not.
    struct Case {
        int state, frame;
        float width;
    } cases[] = {
        {3, 149, 1}, {3, 180, 0.625f}, {3, 210, 0.25f}, {3, 449, 0.25f}, {3, 465, 1}, {3, 470, 1}, {8, 300, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CurtainWidth(c.state, c.frame), c.width) << c.frame;
    EXPECT_FLOAT_EQ(SignLightY(0), 27);
    EXPECT_FLOAT_EQ(SignLightY(3), 9);
    // With a second argument of 0 the corner is the tent's own, the same (0, 2.5) that the hit
    // tests above use.
    const b2Vec2 corner = TentZoomCorner(CircusTent(0), 0);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 2.5f);
}

} // namespace
