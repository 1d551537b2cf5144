#pragma once
// The game side of the main loop: the three calls through which it reaches the game.

// What needs neither window nor OpenGL starts here, before the window opens, and
// runs while it does; GameInit takes it over.
void GameStartLoading();
void GameInit();
void GameFrame();
void GameShutdown();
