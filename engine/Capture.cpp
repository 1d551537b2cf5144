#include "engine/Capture.h"

// Captures are written by the renderer's capture code; until then a request is dropped.
void SaveScreenshot() {}

void CaptureHiRes(SDL_Window*) {}
