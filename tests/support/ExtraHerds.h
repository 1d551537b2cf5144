#pragma once
// Tests and benchmarks that load the island heavier than the map has it: every
// herd of a map file spawned again, so the island holds `times` its herds.
#include <string>

class World;

// False, with the reason, when the map file cannot be read or parsed.
bool SpawnExtraMapHerds(World& world, const std::string& mapPath, int times, std::string* error);
