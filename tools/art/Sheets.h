#pragma once
// The contents of every atlas, in the order their entries must appear in the
// texture table, and the stand-alone pictures.
#include <vector>

#include "tools/art/Atlas.h"

std::vector<Sprite> TerrainSprites();    // terrain.xml: 70 map tiles first, then grass, fence, hole
std::vector<Sprite> BuildingSprites();   // locs.xml: the 48 buildings by place kind, then second looks
std::vector<Sprite> LogoSprites();       // biglogo.xml

// sprites.xml, in this order: interface, island objects, items, creature decals.
std::vector<Sprite> InterfaceSprites();
std::vector<Sprite> IslandObjectSprites();
std::vector<Sprite> ItemSprites();
std::vector<Sprite> CreatureSprites();

// furniture.xml: the scenery of the places.
std::vector<Sprite> StableFurniture();
std::vector<Sprite> RaceFurniture();
std::vector<Sprite> SumoAndGarageFurniture();
std::vector<Sprite> CircusFurniture();
std::vector<Sprite> TownFurniture();
std::vector<Sprite> PlaceFurniture();

// Whole pictures loaded by their own names.
Image IslandPicture();
Image ClopPicture();
Image PosterPicture();
Image TreasureMapPicture();
Image FilmsetPicture();
Image InfoPicture();
Image PowerPlantPicture();
// The map editor's tiles for the island map's objects (gid 97 on); the game does not load it.
Image MapObjectTiles(const std::vector<Sprite>& buildings, const std::vector<Sprite>& islandObjects);
