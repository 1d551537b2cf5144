#pragma once
// The window's size and position rules, kept apart from SDL so they can be tested.

constexpr int kMinWindowW = 320;
constexpr int kMinWindowH = 180;

struct WindowSize {
    int w, h;
};

struct WindowPoint {
    int x, y;
};

struct WindowBorders {
    int top, left, bottom, right;
};

// The start-up size: winW 0 picks the largest multiple of 320 x 180 within 80 % of
// the desktop; then clamped to the desktop, never below 320 x 180.
WindowSize StartWindowSize(int winW, int winH, int desktopW, int desktopH);

// The start-up position: -1 centres; then kept on the desktop.
WindowPoint StartWindowPosition(int winX, int winY, WindowSize size, int desktopW, int desktopH);

// A requested size shrinks by 320 x 180 steps until it is strictly smaller than the
// desktop both ways (never below 320 x 180).
WindowSize ShrinkToDesktop(int requestW, int requestH, int desktopW, int desktopH);

// The resized window keeps its centre and stays on the desktop with its borders.
WindowPoint ResizedWindowPosition(WindowPoint current, WindowSize oldSize, WindowSize newSize,
                                  WindowBorders borders, int desktopW, int desktopH);

// Where a new window must be asked for to appear where this one is: a window manager
// puts the corner of its frame, not of the client area, at the asked-for position.
WindowPoint FramePosition(WindowPoint client, WindowBorders borders);

// The main loop's pacing: milliseconds to sleep so an iteration takes at least 16 ms.
int PaceDelayMs(unsigned startTicks, unsigned nowTicks);
