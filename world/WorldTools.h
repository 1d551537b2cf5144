#pragma once
// Pieces of the island's tool machine that live in their own files: the shovel's
// dig and the fence preview and placing. World::UpdateTools calls them.
#include <box2d/b2_math.h>

class World;

// Frames a dig takes before it resolves.
constexpr int kDigFrames = 90;
// Frames an infinite shovel is drawn faded after a dig.
constexpr int kShovelCooldown = 120;

// The dig at frame 90 on the cell under the dig point: terrain changes, finds,
// holes and charges.
void ResolveDig(World& world);

// The dig point is legal: no map object within 14 map units of it.
bool DigPointClear(World& world, b2Vec2 point);

// The fence edge the preview points at, following the pointer with hysteresis.
void UpdateFencePreview(World& world, b2Vec2 pointer);

// Button held with the fence: a fence on the chosen edge when it has none yet.
void PlaceFence(World& world, b2Vec2 pointer);
