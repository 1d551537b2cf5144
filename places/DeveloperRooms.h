#pragma once
// What the secret zoo and the junk shop share: a plain yellow room under a sky
// band, with the trailer and the exit button.
#include "scenes/Location.h"

// Buttons, the common step, and the exit button leaving by truck.
void UpdateDeveloperRoom(Location& room);
void DrawDeveloperRoom(Location& room);
