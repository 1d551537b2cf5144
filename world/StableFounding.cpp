// Breeders' stables that the wild found and that the yearly step abandons, and
// items set down on the island by the ecosystem and the tools.
#include "world/World.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "world/WildAI.h"

#include <cmath>
#include <vector>

Item* World::SpawnMapItem(int type, float x, float y)
{
    Item* item = new Item(type, x, y);
    items.push_back(item);
    return item;
}

bool World::FoundStable(WildAI* founder)
{
    return false;
}

void World::AbandonFailingStables() {}
