#pragma once
// The save file: the whole game in one binary file per slot.
#include "world/SaveLayout.h"

class World;

void SaveGame(World* world, int slot);
// False when no good file could be read; the World then builds a new game.
bool LoadGame(World* world, int slot);
