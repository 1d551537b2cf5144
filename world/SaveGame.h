#pragma once
// The save file: the whole game in one binary file per slot.
#include "world/SaveLayout.h"

class World;

// Saves where the player is; inside a place the place is first settled as if
// the player had left. The file before it becomes the backup when the save is
// made on the island or in another place than the previous save of this run.
void SaveGame(World* world, int slot);
// The whole game into the byte stream at its cursor.
void WriteGameTo(const World* world);
// The previous-save place starts the run at -1 (tests start runs of their own).
void ResetPreviousSavePlace();
// Reads the slot's file, or its backup when the file is damaged, and continues
// the game where it was saved. Nothing changes unless the whole file passed its
// check. False when no good file could be read; the World then builds a new game.
bool LoadGame(World* world, int slot);
