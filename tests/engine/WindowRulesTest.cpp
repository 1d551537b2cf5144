/*
 * Runs tables of worked cases through the rules for window size and place, frame pacing, when
 * frames run and are presented, and the mapping between window and virtual pixels. The virtual
 * screen is 320 x 180, and window sizes chosen by the rules are multiples of it. Most cases pass
 * everything as arguments; the mouse mapping reads the draw size and margins from App, so its test
 * saves and restores them.
 */
#include "engine/App.h"
#include "engine/WindowRules.h"
#include "game/MainLoop.h"

#include <gtest/gtest.h>

// With no size asked for (0 x 0), the result is 320k x 180k for the largest k from 1 to 10 that
// fits in 80 % of the desktop. A size that is asked for is instead limited on each axis on its
// own, so 5000 x 600 becomes 1920 x 600 and loses its shape. Where the desktop is smaller than 320
// x 180, the minimum wins.
TEST(WindowRules, StartSizeFromTheDesktop)
{
    struct Case { int winW, winH, dw, dh, w, h; };
    const Case cases[] = {
        {0, 0, 1920, 1080, 1280, 720},   // 80 % is 1536 x 864: k = 4
        {0, 0, 2560, 1440, 1920, 1080},  // 2048 x 1152: k = 6
        {0, 0, 3840, 2160, 2880, 1620},  // 3072 x 1728: k = 9
        {0, 0, 7680, 4320, 3200, 1800},  // k = 10 is the largest tried
        {0, 0, 1366, 768, 960, 540},     // 1092 x 614: k = 3
        {0, 0, 400, 225, 320, 180},      // 320 x 180 fits exactly
        {0, 0, 399, 224, 320, 180},      // nothing fits: k = 1 is kept
        {0, 0, 300, 150, 320, 180},      // never below 320 x 180
        {5000, 600, 1920, 1080, 1920, 600},
        {100, 50, 1920, 1080, 320, 180},
        {1000, 2000, 1920, 1080, 1000, 1080},
    };
    for (const Case& c : cases) {
        WindowSize size = StartWindowSize(c.winW, c.winH, c.dw, c.dh);
        EXPECT_EQ(size.w, c.w) << c.winW << "x" << c.winH << " on " << c.dw << "x" << c.dh;
        EXPECT_EQ(size.h, c.h) << c.winW << "x" << c.winH << " on " << c.dw << "x" << c.dh;
    }
}

// A coordinate of -1 asks for centring; others are kept between 0 and desktop less window, so x =
// 3000 becomes 1920 - 1280 = 640. Desktop and window are halved separately: 1920 / 2 - 961 / 2 =
// 960 - 480 = 480, where halving the difference would give 479. In the last case the upper bound
// would be 300 - 320 = -20, and 0 is used.
TEST(WindowRules, StartPositionCentresAndStaysOnTheDesktop)
{
    struct Case { int winX, winY, w, h, dw, dh, x, y; };
    const Case cases[] = {
        {-1, -1, 1280, 720, 1920, 1080, 320, 180},
        {-1, -1, 961, 541, 1920, 1080, 480, 270},  // halves round toward zero
        {3000, 50, 1280, 720, 1920, 1080, 640, 50},
        {-20, -5, 640, 360, 1920, 1080, 0, 0},
        {-1, -1, 1920, 1080, 1920, 1080, 0, 0},
        {100, 100, 320, 180, 300, 150, 0, 0},      // window wider than desktop: bounds not inverted
    };
    for (const Case& c : cases) {
        WindowPoint at = StartWindowPosition(c.winX, c.winY, {c.w, c.h}, c.dw, c.dh);
        EXPECT_EQ(at.x, c.x) << c.winX << "," << c.winY << " " << c.w << "x" << c.h;
        EXPECT_EQ(at.y, c.y) << c.winX << "," << c.winY << " " << c.w << "x" << c.h;
    }
}

// A request must be smaller than the desktop on both axes; being equal on one is already too
// large. Width and height come down together, from 1920 x 1080 to 1600 x 900, so the shape is
// kept.
TEST(WindowRules, ResizeRequestShrinksBelowTheDesktop)
{
    struct Case { int rw, rh, dw, dh, w, h; };
    const Case cases[] = {
        {1920, 1080, 1920, 1080, 1600, 900},
        {1280, 720, 1920, 1080, 1280, 720},
        {1920, 1080, 1920, 1200, 1600, 900},  // height fits, width does not
        {1920, 1080, 2560, 1440, 1920, 1080},
        {640, 360, 320, 180, 320, 180},       // never below 320 x 180
        {320, 180, 320, 180, 320, 180},
    };
    for (const Case& c : cases) {
        WindowSize size = ShrinkToDesktop(c.rw, c.rh, c.dw, c.dh);
        EXPECT_EQ(size.w, c.w) << c.rw << "x" << c.rh << " on " << c.dw << "x" << c.dh;
        EXPECT_EQ(size.h, c.h) << c.rw << "x" << c.rh << " on " << c.dw << "x" << c.dh;
    }
}

TEST(WindowRules, ResizedWindowKeepsItsCentreWithinTheBorders)
{
    // The order is top, left, bottom, right: the title bar takes 30 pixels.
    WindowBorders borders{30, 2, 2, 2};
    struct Case { WindowPoint at; WindowSize from, to; int dw, dh; WindowPoint expected; };
    // The corner moves by half the change in size: 320 + (1280 - 960) / 2 = 480. It is then held
    // between the left or top border and the space left over: in the third case x would be 580,
    // but the limit is 1920 - 1600 - 2 - 2 = 316, and y stops at 1080 - 900 - 30 - 2 = 148.
    const Case cases[] = {
        {{320, 180}, {1280, 720}, {960, 540}, 1920, 1080, {480, 270}},
        {{100, 100}, {960, 540}, {1600, 900}, 1920, 1080, {2, 30}},
        {{900, 500}, {960, 540}, {1600, 900}, 1920, 1080, {316, 148}},
        // a window as large as the desktop gets the low bounds, not inverted ones
        {{0, 0}, {320, 180}, {1920, 1080}, 1920, 1080, {2, 30}},
    };
    for (const Case& c : cases) {
        WindowPoint at = ResizedWindowPosition(c.at, c.from, c.to, borders, c.dw, c.dh);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

// The delay is 16 less the time passed, and never negative. Unsigned subtraction keeps the time
// right when the counter wraps: 2 - 0xFFFFFFF0 is 18. A clock going back looks like a huge time
// passed, which also gives 0.
TEST(WindowRules, IterationsTakeAtLeast16Ms)
{
    struct Case { unsigned start, now; int delay; };
    const Case cases[] = {
        {1000, 1000, 16}, {1000, 1005, 11}, {1000, 1015, 1}, {1000, 1016, 0},
        {1000, 1100, 0},  {0xFFFFFFF0u, 0x00000002u, 0},    // 18 ms across the wrap
        {0xFFFFFFFAu, 0xFFFFFFFFu, 11}, {2000, 1990, 0},    // a clock going back sleeps nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaceDelayMs(c.start, c.now), c.delay) << c.start << " -> " << c.now;
}

TEST(WindowRules, FramesRunAndPresentByFocusStoreAndSettings)
{
    // The first two arguments are the store and its overlay, and an open overlay stops the game.
    // After that either of the last two, focus or the setting, is enough.
    EXPECT_TRUE(ShouldRunGameFrame(false, false, true, false));
    EXPECT_TRUE(ShouldRunGameFrame(false, true, true, true)); // no store: its overlay flag means nothing
    EXPECT_FALSE(ShouldRunGameFrame(true, true, true, true));
    EXPECT_TRUE(ShouldRunGameFrame(false, false, false, true));
    EXPECT_FALSE(ShouldRunGameFrame(false, false, false, false));
    EXPECT_TRUE(ShouldPresent(true, false));
    EXPECT_TRUE(ShouldPresent(false, true));
    EXPECT_FALSE(ShouldPresent(false, false));
}

TEST(MouseMapping, WindowPixelsToVirtualPixels)
{
    struct Case { int drawW, drawH, marginX, marginY, wx, wy; float vx, vy; };
    // Margins are in virtual pixels and widen the mapped range on both sides: with 20 at the
    // sides, 1000 window pixels span 360 virtual ones, so wx = 1000 gives 1000 * 360 / 1000 - 20 =
    // 340. Results outside 320 x 180 are valid and mean the margin.
    const Case cases[] = {
        {960, 540, 0, 0, 480, 270, 160.0f, 90.0f},
        {1920, 1080, 0, 0, 0, 0, 0.0f, 0.0f},
        {1920, 1080, 0, 0, 1919, 1079, 1919.0f * 320 / 1920, 1079.0f * 180 / 1080},
        {1000, 500, 20, 0, 0, 250, -20.0f, 90.0f},          // side margins
        {1000, 500, 20, 0, 1000, 0, 340.0f, 0.0f},
        {800, 600, 0, 30, 400, 0, 160.0f, -30.0f},          // top and bottom margins
        {800, 600, 0, 30, 400, 600, 160.0f, 210.0f},
    };
    // These are shared by the whole process. The checks below are EXPECT, which does not leave the
    // test, so the restore at the end is reached.
    int savedW = App::drawW, savedH = App::drawH, savedMX = App::marginX, savedMY = App::marginY;
    for (const Case& c : cases) {
        App::drawW = c.drawW;
        App::drawH = c.drawH;
        App::marginX = c.marginX;
        App::marginY = c.marginY;
        float vx = 0, vy = 0;
        WindowToVirtual(c.wx, c.wy, &vx, &vy);
        EXPECT_FLOAT_EQ(vx, c.vx) << c.wx << " in " << c.drawW;
        EXPECT_FLOAT_EQ(vy, c.vy) << c.wy << " in " << c.drawH;
    }
    App::drawW = 1000;
    App::drawH = 500;
    int wx = 0, wy = 0;
    // marginY is still 30 from the last case and must not count: 90 * 500 / 180 = 250.
    VirtualToWindow(160.0f, 90.0f, &wx, &wy);  // a size: no margins
    EXPECT_EQ(wx, 500);
    EXPECT_EQ(wy, 250);
    VirtualToWindow(1.0f, 1.0f, &wx, &wy);
    EXPECT_EQ(wx, 3);  // 3.125 truncated
    EXPECT_EQ(wy, 2);  // 2.777 truncated
    App::drawW = savedW;
    App::drawH = savedH;
    App::marginX = savedMX;
    App::marginY = savedMY;
}

TEST(WindowRules, FramePositionIsTheClientAreaLessTheBorders)
{
    // A title bar 20 pixels high and 1-pixel sides: the frame's corner is what a new
    // window must be created at to cover the same place.
    EXPECT_EQ(FramePosition({101, 80}, {20, 1, 1, 1}).x, 100);
    EXPECT_EQ(FramePosition({101, 80}, {20, 1, 1, 1}).y, 60);
    EXPECT_EQ(FramePosition({0, 0}, {0, 0, 0, 0}).x, 0);
    EXPECT_EQ(FramePosition({0, 0}, {0, 0, 0, 0}).y, 0);
}
