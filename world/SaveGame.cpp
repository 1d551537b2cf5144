#include "world/SaveGame.h"

int32_t SaveVersion = kCurrentSaveVersion;

// Until the save file is written, nothing is saved and every start is a new game.
void SaveGame(World*, int) {}

bool LoadGame(World*, int)
{
    return false;
}
