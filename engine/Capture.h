#pragma once
// Developer screen captures, written as PNG files into the "capture" folder of the
// working directory (which is not created: without it nothing is written).
#include <string>

struct SDL_Window;

// Numbers of the two kinds of capture, kept for the whole run.
struct CaptureCounters {
    int hiRes = 0;
    int screenshot = 0;
};
extern CaptureCounters gCaptureCounters;

constexpr int kHiResWidth = 1920;
constexpr int kHiResHeight = 1080;

// The whole drawable as it stands, upright, as capture/<w>x<h>-NNNN.png.
void SaveScreenshot();
// One extra frame, drawn by drawFrame off-screen at 1920 x 1080, into
// capture/1920x1080-NNN.png; false when nothing could be drawn.
bool CaptureHiResWith(SDL_Window* window, void (*drawFrame)());
// The file the next high-resolution capture writes; skips names that exist.
std::string NextHiResCaptureName();
