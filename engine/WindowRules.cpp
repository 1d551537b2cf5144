/*
 * Works out window sizes, positions and frame pacing as plain integer arithmetic, with no state
 * kept between calls. At start-up the size comes first, because StartWindowPosition needs it to
 * centre the window and keep it on the desktop.
 */
#include "engine/WindowRules.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kLargestMultiple = 10;
constexpr int kFrameMs = 16;

// Clamps to [low, high]; when the range is empty the low bound wins, so the bounds
// never invert.
int ClampLowWins(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}
} // namespace

WindowSize StartWindowSize(int winW, int winH, int desktopW, int desktopH)
{
    WindowSize size{winW, winH};
    if (winW == 0) {
        size = {kMinWindowW, kMinWindowH};
        // The largest multiple is tried first. On a 1920 x 1080 desktop the limit is 1536 x 864,
        // so 1600 x 900 fails and 1280 x 720 is taken. If none fits, the minimum set above stays.
        for (int k = kLargestMultiple; k >= 1; k--) {
            int w = kMinWindowW * k, h = kMinWindowH * k;
            if (w <= desktopW * 8 / 10 && h <= desktopH * 8 / 10) {
                size = {w, h};
                break;
            }
        }
    }
    size.w = ClampLowWins(size.w, kMinWindowW, desktopW);
    size.h = ClampLowWins(size.h, kMinWindowH, desktopH);
    return size;
}

WindowPoint StartWindowPosition(int winX, int winY, WindowSize size, int desktopW, int desktopH)
{
    int x = winX == -1 ? desktopW / 2 - size.w / 2 : winX;
    int y = winY == -1 ? desktopH / 2 - size.h / 2 : winY;
    return {ClampLowWins(x, 0, desktopW - size.w), ClampLowWins(y, 0, desktopH - size.h)};
}

WindowSize ShrinkToDesktop(int requestW, int requestH, int desktopW, int desktopH)
{
    WindowSize size{requestW, requestH};
    // Both sides shrink together, and the loop ends once either reaches its minimum. A request of
    // 1920 x 1080 on a desktop of that size becomes 1600 x 900.
    while (!(size.w < desktopW && size.h < desktopH) && size.w > kMinWindowW && size.h > kMinWindowH) {
        size.w -= kMinWindowW;
        size.h -= kMinWindowH;
    }
    size.w = std::max(size.w, kMinWindowW);
    size.h = std::max(size.h, kMinWindowH);
    return size;
}

WindowPoint ResizedWindowPosition(WindowPoint current, WindowSize oldSize, WindowSize newSize,
                                  WindowBorders borders, int desktopW, int desktopH)
{
    // Growing from 640 to 1280 wide at x 500 gives 500 + 320 - 640 = 180.
    int x = current.x + oldSize.w / 2 - newSize.w / 2;
    int y = current.y + oldSize.h / 2 - newSize.h / 2;
    x = ClampLowWins(x, borders.left, desktopW - borders.left - newSize.w - borders.right);
    y = ClampLowWins(y, borders.top, desktopH - borders.top - newSize.h - borders.bottom);
    return {x, y};
}

WindowPoint FramePosition(WindowPoint client, WindowBorders borders)
{
    return {client.x - borders.left, client.y - borders.top};
}

int PaceDelayMs(unsigned startTicks, unsigned nowTicks)
{
    // Unsigned subtraction survives the tick counter wrapping: from 0xFFFFFFFA to 4 is 10 ms,
    // leaving 6 to sleep. A start later than now comes out negative and gives no delay.
    int32_t elapsed = int32_t(uint32_t(nowTicks - startTicks));
    if (elapsed < 0 || kFrameMs - elapsed <= 0)
        return 0;
    return kFrameMs - elapsed;
}
