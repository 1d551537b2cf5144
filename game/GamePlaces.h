#pragma once
// Every place of the game, known to the island through its place catalogue.
class Location;
class SaveCursor;
class World;
struct SaveBounds;

// Registers the game's places with the island; every program that runs the
// island with its places calls it once before the first World.
void UseGamePlaces();

// The place object of each kind; kinds that no place has give nothing.
Location* CreateGamePlace(World* world, int kind);
// A place's own record in a save file as the save check walks it.
bool CheckGamePlaceRecord(SaveCursor& in, int kind, const SaveBounds& bounds);
