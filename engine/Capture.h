#pragma once
// Developer screen captures into the "capture" folder of the working directory.
struct SDL_Window;

// The whole drawable as a PNG.
void SaveScreenshot();
// One extra frame rendered at 1920 x 1080 into a numbered PNG.
void CaptureHiRes(SDL_Window* window);
