#pragma once
// The save file: the whole game in one binary file per slot.
#include <cstdint>

class World;

constexpr int32_t kCurrentSaveVersion = 11;

// Version of the file being read; record readers consult it.
extern int32_t SaveVersion;

void SaveGame(World* world, int slot);
// False when the file cannot be read; the World then builds a new game.
bool LoadGame(World* world, int slot);
