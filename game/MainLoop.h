#pragma once
// The whole program: start-up, the paced frame loop and shut-down.

// Returns -1 when SDL cannot start, else 0.
int RunProgram();

// Whether this iteration runs a game frame, and whether it presents one.
bool ShouldRunGameFrame(bool storeUp, bool overlayActive, bool focused, bool backgroundSim);
bool ShouldPresent(bool focused, bool backgroundDraw);
