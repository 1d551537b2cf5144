#pragma once
// The game side of the main loop: the three calls through which it reaches the game.

void GameInit();
void GameFrame();
void GameShutdown();
